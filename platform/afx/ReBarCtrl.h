#pragma once
// CReBarCtrl: the framework's object for a rebar control, its band list through RB_ messages.

#include "platform/afx/Wnd.h"
#include "platform/controls/CommCtrl.h"

class CReBarCtrl : public CWnd {
    DECLARE_DYNAMIC(CReBarCtrl)
public:
    CReBarCtrl() = default;

    // Registers the rebar's class first.
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    UINT GetBandCount() const;
    UINT GetRowCount() const;
    UINT GetBarHeight() const;
    BOOL GetBandInfo(UINT uBand, REBARBANDINFO* prbbi) const;
    BOOL SetBandInfo(UINT uBand, REBARBANDINFO* prbbi);
    // At the end for -1.
    BOOL InsertBand(UINT uIndex, REBARBANDINFO* prbbi);
    BOOL DeleteBand(UINT uBand);
    BOOL MoveBand(UINT uFrom, UINT uTo);
    void GetRect(UINT uBand, LPRECT prc) const;
    int IDToIndex(UINT uBandID) const;
};
