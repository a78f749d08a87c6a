/*
 * Gives a trackbar the interface of a framework window. The class adds no fields of its own:
 * range, position, step sizes and tick marks belong to the control, so Create or another way of
 * attaching a window has to come before the other calls.
 */
#pragma once
// CSliderCtrl: the framework's object for a trackbar.

#include "platform/afx/Wnd.h"
#include "platform/controls/CommCtrl.h"

class CSliderCtrl : public CWnd {
    DECLARE_DYNAMIC(CSliderCtrl)
public:
    CSliderCtrl() = default;

    // Registers the common controls first.
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetPos() const;
    void SetPos(int nPos);
    void GetRange(int& nMin, int& nMax) const;
    int GetRangeMin() const;
    int GetRangeMax() const;
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
    // Moves one end and leaves the redraw off unless asked for, whereas SetPos has no such choice.
    void SetRangeMin(int nMin, BOOL bRedraw = FALSE);
    void SetRangeMax(int nMax, BOOL bRedraw = FALSE);
    int GetLineSize() const;
    int SetLineSize(int nSize);
    int GetPageSize() const;
    int SetPageSize(int nSize);
    BOOL SetTic(int nTic);
    void SetTicFreq(int nFreq);
    int GetNumTics() const;
    void ClearTics(BOOL bRedraw = FALSE);
    void GetThumbRect(LPRECT lprc) const;
    void GetChannelRect(LPRECT lprc) const;
};
