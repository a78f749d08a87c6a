/*
 * Declares a thin wrapper that holds no state of its own beyond the window it inherits from CWnd.
 */
#pragma once
// CProgressCtrl: the framework's object for a progress bar.

#include "platform/afx/Wnd.h"
#include "platform/controls/CommCtrl.h"

class CProgressCtrl : public CWnd {
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    // Makes no window; Create does that.
    CProgressCtrl() = default;

    // Registers the common controls first.
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Limits must fit 16 bits; SetRange32 takes full ints.
    void SetRange(short nLower, short nUpper);
    void SetRange32(int nLower, int nUpper);
    void GetRange(int& nLower, int& nUpper) const;
    int GetPos() const;
    int SetPos(int nPos);
    int OffsetPos(int nPos);
    int SetStep(int nStep);
    int StepIt();
    COLORREF SetBarColor(COLORREF clrBar);
    COLORREF SetBkColor(COLORREF clrNew);
};
