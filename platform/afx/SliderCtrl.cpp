/*
 * Turns each call into one or two trackbar messages to the control and casts the answer back, so
 * the values come from the control at the time of the call.
 */
#include "platform/afx/SliderCtrl.h"

IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    // Makes the trackbar's window class known, without which the creation below would fail.
    InitCommonControls();
    return CWnd::Create(TRACKBAR_CLASSW, nullptr, dwStyle, rect, pParentWnd, nID);
}

int CSliderCtrl::GetPos() const {
    return static_cast<int>(SendMessage(TBM_GETPOS));
}

void CSliderCtrl::SetPos(int nPos) {
    // TRUE has the thumb redrawn at its new place.
    SendMessage(TBM_SETPOS, TRUE, nPos);
}

void CSliderCtrl::GetRange(int& nMin, int& nMax) const {
    nMin = GetRangeMin();
    nMax = GetRangeMax();
}

int CSliderCtrl::GetRangeMin() const {
    return static_cast<int>(SendMessage(TBM_GETRANGEMIN));
}

int CSliderCtrl::GetRangeMax() const {
    return static_cast<int>(SendMessage(TBM_GETRANGEMAX));
}

void CSliderCtrl::SetRange(int nMin, int nMax, BOOL bRedraw) {
    // Sent without a redraw, so that SetRange(0, 100, TRUE) draws once, after both ends are set.
    SendMessage(TBM_SETRANGEMIN, FALSE, nMin);
    SendMessage(TBM_SETRANGEMAX, bRedraw, nMax);
}

void CSliderCtrl::SetRangeMin(int nMin, BOOL bRedraw) {
    SendMessage(TBM_SETRANGEMIN, bRedraw, nMin);
}

void CSliderCtrl::SetRangeMax(int nMax, BOOL bRedraw) {
    SendMessage(TBM_SETRANGEMAX, bRedraw, nMax);
}

int CSliderCtrl::GetLineSize() const {
    return static_cast<int>(SendMessage(TBM_GETLINESIZE));
}

int CSliderCtrl::SetLineSize(int nSize) {
    // Returns the line size that was in force before; SetPageSize does the same for the page.
    return static_cast<int>(SendMessage(TBM_SETLINESIZE, 0, nSize));
}

int CSliderCtrl::GetPageSize() const {
    return static_cast<int>(SendMessage(TBM_GETPAGESIZE));
}

int CSliderCtrl::SetPageSize(int nSize) {
    return static_cast<int>(SendMessage(TBM_SETPAGESIZE, 0, nSize));
}

BOOL CSliderCtrl::SetTic(int nTic) {
    return static_cast<BOOL>(SendMessage(TBM_SETTIC, 0, nTic));
}

void CSliderCtrl::SetTicFreq(int nFreq) {
    // The frequency travels in wParam, unlike the sizes and positions above. It takes effect on a
    // trackbar with the TBS_AUTOTICKS style: 5 puts a mark at every fifth position.
    SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(nFreq));
}

int CSliderCtrl::GetNumTics() const {
    return static_cast<int>(SendMessage(TBM_GETNUMTICS));
}

void CSliderCtrl::ClearTics(BOOL bRedraw) {
    SendMessage(TBM_CLEARTICS, bRedraw);
}

void CSliderCtrl::GetThumbRect(LPRECT lprc) const {
    // The control writes through the pointer, in its own client coordinates, so it must point to a
    // real RECT.
    SendMessage(TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(lprc));
}

void CSliderCtrl::GetChannelRect(LPRECT lprc) const {
    SendMessage(TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(lprc));
}
