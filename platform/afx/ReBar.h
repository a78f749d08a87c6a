#pragma once
// CReBar: a rebar as a frame's bar. Its window is the rebar control itself; it takes its height
// across the frame's client area, at the top or the bottom, in the frame's bar layout
// (WM_SIZEPARENT), and adds other windows as its bands.

#include "platform/afx/BarStyles.h"
#include "platform/afx/ReBarCtrl.h"

constexpr UINT AFX_IDW_REBAR = 0xE804;

class CReBar : public CReBarCtrl {
    DECLARE_DYNAMIC(CReBar)
public:
    CReBar() = default;

    // dwStyle holds the window's style and the bar's alignment (CBRS_ALIGN_TOP or _BOTTOM).
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwCtrlStyle = RBS_BANDBORDERS,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_TOP,
                        UINT nID = AFX_IDW_REBAR);
    using CReBarCtrl::Create;
    CReBarCtrl& GetReBarCtrl() { return *this; }
    // A band at the end holding the window, as wide as the window wants and at least as tall; the
    // band's id is the window's control id.
    BOOL AddBar(CWnd* pBar, LPCTSTR pszText = nullptr, DWORD dwStyle = RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP);

protected:
    // A window is about to become a band: answers the size it wants, by default the size it has.
    virtual CSize OnAddBar(CWnd* pBar);
    LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    DWORD m_dwAlign = CBRS_ALIGN_TOP;
};
