/*
 * Wraps a rebar control window: Create registers the class and makes the window, and the other
 * methods each send one RB_ message and convert its result. No band state is kept here, so the
 * answers come from the control itself and the window must exist first.
 */
#include "platform/afx/ReBarCtrl.h"

IMPLEMENT_DYNAMIC(CReBarCtrl, CWnd)

BOOL CReBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    // The class must be registered before CWnd::Create names it.
    const INITCOMMONCONTROLSEX icc{sizeof(INITCOMMONCONTROLSEX), ICC_COOL_CLASSES};
    InitCommonControlsEx(&icc);
    return CWnd::Create(REBARCLASSNAMEW, nullptr, dwStyle, rect, pParentWnd, nID);
}

UINT CReBarCtrl::GetBandCount() const {
    return static_cast<UINT>(SendMessage(RB_GETBANDCOUNT));
}

UINT CReBarCtrl::GetRowCount() const {
    return static_cast<UINT>(SendMessage(RB_GETROWCOUNT));
}

UINT CReBarCtrl::GetBarHeight() const {
    return static_cast<UINT>(SendMessage(RB_GETBARHEIGHT));
}

BOOL CReBarCtrl::GetBandInfo(UINT uBand, REBARBANDINFO* prbbi) const {
    // The caller sets cbSize and fMask beforehand; fMask selects the fields that are filled in.
    return static_cast<BOOL>(SendMessage(RB_GETBANDINFOW, uBand, reinterpret_cast<LPARAM>(prbbi)));
}

BOOL CReBarCtrl::SetBandInfo(UINT uBand, REBARBANDINFO* prbbi) {
    return static_cast<BOOL>(SendMessage(RB_SETBANDINFOW, uBand, reinterpret_cast<LPARAM>(prbbi)));
}

BOOL CReBarCtrl::InsertBand(UINT uIndex, REBARBANDINFO* prbbi) {
    return static_cast<BOOL>(SendMessage(RB_INSERTBANDW, uIndex, reinterpret_cast<LPARAM>(prbbi)));
}

BOOL CReBarCtrl::DeleteBand(UINT uBand) {
    return static_cast<BOOL>(SendMessage(RB_DELETEBAND, uBand));
}

BOOL CReBarCtrl::MoveBand(UINT uFrom, UINT uTo) {
    return static_cast<BOOL>(SendMessage(RB_MOVEBAND, uFrom, static_cast<LPARAM>(uTo)));
}

void CReBarCtrl::GetRect(UINT uBand, LPRECT prc) const {
    SendMessage(RB_GETRECT, uBand, reinterpret_cast<LPARAM>(prc));
}

int CReBarCtrl::IDToIndex(UINT uBandID) const {
    // Band indexes shift when bands are moved or deleted, while ids stay; -1 means no band has the
    // id.
    return static_cast<int>(SendMessage(RB_IDTOINDEX, uBandID));
}
