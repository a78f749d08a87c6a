#pragma once
// CQXVPOutlookBar: a docking bar whose pages are stacked as full-width page buttons. Clicking a
// button makes its page active: the buttons up to it stay at the top, the others go to the bottom,
// and the page fills the space between (CQXVPOutlookWnd). Pages are other bars, mostly outlook bar
// panes. In the 2003 mode the bar shows a caption with the active page's name, a splitter, a number
// of large page buttons the user chooses and a small toolbar of page icons; no bar can be dropped
// on it then and pages cannot be detached.
//
// The bar owns the custom pages its saved state made (outlook bar panes), and saves them with the
// number of large buttons the 2003 mode shows under "QXVPOutlookBars" in the profile.
//
// Sources: OutlookBar.cpp (creation, painting, docking questions), OutlookBarState.cpp (the saved
// state). User-interface thread only.

#include "ui/docking/BaseTabbedBar.h"

#include <memory>
#include <vector>

class CQXVPOutlookBarPane;
class CQXVPOutlookWnd;

class CQXVPOutlookBar : public CQXVPBaseTabbedBar {
    DECLARE_SERIAL(CQXVPOutlookBar)
public:
    CQXVPOutlookBar();
    ~CQXVPOutlookBar() override;

    // The docking bar with the outlook tabbed style; with control-bar style 4 (floating) it docks
    // on every side through the frame, else the dock manager takes it directly.
    using CQXVPDockingControlBar::Create;
    BOOL Create(LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, UINT nID, DWORD dwStyle,
                DWORD dwControlBarStyle = 0x1, CCreateContext* pContext = nullptr);

    // ---- Overrides, in their fixed order ----
    void Serialize(CArchive& ar) override { CQXVPBaseTabbedBar::Serialize(ar); }
    BOOL CanAcceptBar(const CQXVPBaseControlBar* pBar) const override;
    BOOL LoadState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1,
                   UINT uiID = static_cast<UINT>(-1)) override;
    BOOL SaveState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1,
                   UINT uiID = static_cast<UINT>(-1)) override;
    void GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const override;
    int HitTest(CPoint point, int nSensitivity) override;
    BOOL AllowDestroyEmptyTabbedBar() const override { return CanFloat(); }
    BOOL IsCaptionFromActiveTab() const override {
        return m_bMode2003 || CQXVPBaseTabbedBar::IsCaptionFromActiveTab();
    }
    // The page window's up (FALSE) or down (TRUE) scroll button was pressed; the toolbox scrolls its
    // page, the plain bar does nothing.
    virtual void OnScrollPage(BOOL /*bDown*/) {}
    // Asked before every page change; the answer changes nothing.
    virtual BOOL OnBeforePageAnimation(int /*nPage*/) { return TRUE; }
    virtual void OnAfterPageAnimation(int /*nPage*/) {}

    // ---- The 2003 mode ----
    void SetMode2003(BOOL bMode2003 = TRUE);
    BOOL IsMode2003() const { return m_bMode2003; }

    // The outlook window holding the pages.
    CQXVPOutlookWnd* GetOutlookWnd() const;
    // The pages the saved state made, in their order.
    const std::vector<std::unique_ptr<CQXVPOutlookBarPane>>& GetCustomPages() const {
        return m_lstCustomPages;
    }

    // The ids custom pages are made with: from 0xF000, one slot each, marked while in use.
    static constexpr UINT kFirstCustomPageId = 0xF000;
    static constexpr int kMaxCustomPages = 256;
    // The window style the custom pages are made with.
    static constexpr DWORD kCustomPageStyle = 0x50402808;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnPaint();

    // The section of the profile the bar's own values go to.
    CString StateSection(LPCTSTR lpszProfileName, int nIndex, UINT uiID) const;
    // One saved page made, loaded and added; FALSE, with nothing made, for an id that is refused.
    BOOL AddCustomPage(UINT uiID, const CString& strName, LPCTSTR lpszProfileName);

    std::vector<std::unique_ptr<CQXVPOutlookBarPane>> m_lstCustomPages;
    BOOL m_bMode2003 = FALSE;

    static std::vector<bool>& CustomPageIds();

    DECLARE_MESSAGE_MAP()
};
