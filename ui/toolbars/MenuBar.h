#pragma once
// CQXVPMenuBar: the frame's menu shown as a dockable toolbar. One menu button per top-level item of
// the frame's menu (a plain button for a top-level command); it follows the frame's menu as it
// changes and keeps the layout of every menu it showed in the saved-menu store, so that switching
// back shows that menu as it was left. It always takes a dock row of its own.
//
// The keys reach it the way the frame routes them: Alt or F10 released alone gives the bar the focus
// with its first item hot; Left and Right move along the items (wrapping), Down and Enter drop the hot
// item's menu (Enter runs a top-level command), a mnemonic drops its item, Escape gives the focus
// back. While a menu is dropped, Left and Right in it move to the neighbouring item's menu, and a
// mouse moving onto another item switches the open menu to that item's.
//
// Menus dropped from the bar may be shortened to the commands the user runs (the recently-used mode,
// once the program names basic commands): resting the mouse 5 seconds on the title of an open
// shortened menu, or double-clicking a title, shows every item, and every menu of the same menu loop
// shows all its items from then on.
//
// While the active document window of an MDI frame is maximised, the bar shows that window's icon at
// its left end, which opens the window's system menu, and its minimise, restore and close buttons at
// its right end; the buttons send their system command to the active document window.
//
// Sources: MenuBar.cpp (creation, the items from the menu, sizes), MenuBarKeys.cpp (focus, keys,
// dropping and switching menus), MenuBarState.cpp (the layout between runs), MenuBarShowAll.cpp (the
// shortened menus), MenuBarMDI.cpp (the maximised document window's buttons, the help combo box).
// User-interface thread only.

#include "ui/toolbars/ToolBar.h"

#include <vector>

class CDocTemplate;
class CFrameWnd;
class CHelpComboBoxButton;
class CMultiDocTemplate;
class CQXVPToolbarSystemMenuButton;

// The customization sheet's Menu page, as the menu bar knows it while the page is open: after a reset
// has given the bar new menus, the page shows again the menu of the template (null: the default
// menu), forgetting the one it showed, which is gone.
class CQXVPMenuBarPage {
public:
    virtual ~CQXVPMenuBarPage() = default;
    virtual BOOL SelectMenu(CDocTemplate* pTemplate, BOOL bSaveMenu) = 0;
};

class CQXVPMenuBar : public CQXVPToolBar {
    DECLARE_SERIAL(CQXVPMenuBar)
public:
    // The menu bar draws as a dock site rather than as a toolbar.
    QXVBarFacts GetBarFacts() const override {
        QXVBarFacts facts = CQXVPToolBar::GetBarFacts();
        facts.kind = QXVBarFacts::Kind::MenuBar;
        return facts;
    }

    CQXVPMenuBar();
    ~CQXVPMenuBar() override;

    // Remember the frame, then the toolbar's creation.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                UINT nID = AFX_IDW_TOOLBAR) override;
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(1, 1, 1, 1),
                  UINT nID = AFX_IDW_TOOLBAR) override;

    // Shows the menu: the layout the saved-menu store keeps for it, else items built from it (always
    // with bForce). The bar owns the menus it is given: the default menu goes with the bar, any other
    // when another replaces it. A handle that is not a menu leaves the bar as it was,
    // after the layout of the old menu was kept.
    virtual void CreateFromMenu(HMENU hMenu, BOOL bDefaultMenu = FALSE, BOOL bForceUpdate = FALSE);
    HMENU GetMenu() const { return m_hMenu; }
    HMENU GetDefaultMenu() const { return m_hDefaultMenu; }
    // The resource the default menu comes from, which the owner hears when its stored layout is
    // given up.
    void SetDefaultMenuResId(UINT uiResId) { m_uiDefaultMenuResId = uiResId; }
    UINT GetDefaultMenuResId() const { return m_uiDefaultMenuResId; }
    // The Menu page while it is open, null otherwise.
    void SetMenuPage(CQXVPMenuBarPage* pMenuPage) { m_pMenuPage = pMenuPage; }
    CQXVPMenuBarPage* GetMenuPage() const { return m_pMenuPage; }
    // No item is hot any more.
    void ClearHot();
    // The application's multi-document templates that share a menu, in their order.
    static std::vector<CMultiDocTemplate*> GetMenuTemplates();
    // Every document window of the template shares the menu from now on.
    static void ShareMenuWithDocuments(CMultiDocTemplate& docTemplate, HMENU hMenu);

    // The font the menu bar's items are written in, across the bar or down it.
    static CFont& GetMenuFont(BOOL bHorz = TRUE);

    // ---- State between runs and resets (MenuBarState.cpp) ----
    // The layout of each document template's menu under the template's resource id, and of the
    // default menu under id 0, whatever id is asked; the menu shown stays shown.
    BOOL SaveState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
    // The stored layout of each template's menu and of the default menu. A menu whose layout is
    // missing or whose resource changed is built from its menu (its owner then hears
    // QXVTOOLBAR_RESETMENU with the menu's resource id); a damaged value leaves the menu as it was.
    // FALSE when the default menu's layout was not loaded.
    BOOL LoadState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
    // A stored layout with a button missing leaves the bar as it was, as a damaged one does: one
    // menu's bad layout does not reset every menu.
    void Serialize(CArchive& ar) override;
    BOOL CanBeRestored() const override { return TRUE; }
    // Every template's menu and the default menu loaded again from their resources, with their
    // customised layouts forgotten; the menu that was shown is shown again in its new form.
    BOOL RestoreOriginalState() override;
    // Every menu's buttons take their commands' images from the resources again.
    void ResetImagesToDefault() override;

    // ---- Sizes ----
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    int GetRowHeight() const override;
    int GetColumnWidth() const override;
    BOOL IsButtonExtraSizeAvailable() const override { return FALSE; }
    BOOL CanBeClosed() const override { return FALSE; }
    BOOL IsMenuMode() const override { return TRUE; }
    void OnSetDefaultButtonText(CQXVPToolbarButton* pButton) override;

    // ---- Keys, focus and the dropped menu (MenuBarKeys.cpp) ----
    // The frame hands the bar the key messages while the bar has the focus and no menu is open.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The item whose mnemonic is the character drops its menu (or runs its command); FALSE when no
    // item has it.
    BOOL TranslateChar(UINT nChar) override;
    // Closes the open menu and drops the menu of the previous (or next) item, wrapping at the ends,
    // with its first item selected.
    BOOL PrevMenu() override;
    BOOL NextMenu() override;
    void Deactivate() override;
    // Drops the item's menu with its first item selected; a top-level command runs instead when
    // bRunCommand is set. FALSE when the item neither opens a menu nor runs.
    BOOL DropDownMenu(CQXVPToolbarButton* pButton, BOOL bRunCommand = FALSE);
    BOOL OnChangeHot(int iHot) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

    // ---- The maximised document window's buttons (MenuBarMDI.cpp) ----
    // bMax with a document window: its system-menu icon goes first, its minimise and restore buttons
    // (as its style has the boxes) and its close button last, the close button disabled when the
    // window's system menu has no enabled close. Otherwise the buttons go. Nothing when the mode
    // stays as it is.
    void SetMaximizeMode(BOOL bMax, CWnd* pWnd = nullptr, BOOL bRecalcLayout = TRUE);
    // The buttons back after a state load, save or reset took them, for the MDI frame's active
    // document window, from the system menu and icon they had.
    void RestoreMaximizeMode(BOOL bRecalcLayout);
    BOOL IsMaximizeMode() const { return m_bMaximizeMode; }
    // The maximised document window's icon, null outside the maximize mode.
    CQXVPToolbarSystemMenuButton* GetSystemMenuButton() const;
    // A help combo box of the command at the bar's right end, with its width and the prompt it shows
    // while empty; the bar builds it with its items from then on.
    void EnableHelpCombobox(UINT uiID, LPCTSTR lpszPrompt = nullptr, int nComboBoxWidth = 150);
    CHelpComboBoxButton* GetHelpCombobox() const;
    // The document window's buttons send their system command to the active document window.
    BOOL OnSendCommand(const CQXVPToolbarButton* pButton) override;
    void AdjustLocations() override;

    // ---- Shortened menus (MenuBarShowAll.cpp) ----
    // The recently-used mode: menus dropped from a button leave out the rarely used commands.
    static void SetRecentlyUsedMenus(BOOL bOn = TRUE) { s_bRecentlyUsedMenus = bOn; }
    static BOOL IsRecentlyUsedMenus() { return s_bRecentlyUsedMenus; }
    // Set once the user asked for every item; every menu of the same menu loop then shows all.
    static void SetShowAllCommands(BOOL bShowAll = TRUE) { s_bShowAllCommands = bShowAll; }
    static BOOL IsShowAllCommands() { return s_bShowAllCommands; }
    // Resting on a menu's show-all item expands the menu.
    static void SetShowAllMenusAfterDelay(BOOL bOn = TRUE) { s_bShowAllMenusAfterDelay = bOn; }
    static BOOL IsShowAllMenusAfterDelay() { return s_bShowAllMenusAfterDelay; }
    // Whether menus leave rarely used commands out now: the recently-used mode is on, nobody asked
    // for every item, and the usage counts hold enough data.
    static BOOL IsShorteningMenus();
    // The wait for the mouse to rest on the open menu's title.
    static constexpr UINT_PTR kTimerShowAll = 1;

protected:
    // The item the keys start from and move through: every button but separators.
    int NextItem(int iFrom, int iStep) const;
    // Makes the item hot as the keys do, repainting the old and the new one.
    void SetHot(int iItem);
    // The index of the item whose menu is open, -1 when none.
    int DroppedIndex() const;
    // Closes the menu of the item at iFrom and drops the one iStep items on that is not disabled.
    BOOL MoveMenu(int iFrom, int iStep);
    // Builds the items afresh from the menu.
    void BuildItems(HMENU hMenu);
    // The shared menu of one of the application's document templates, which the bar never destroys.
    static BOOL IsTemplateMenu(HMENU hMenu);
    // Shows the layout kept for the menu (built afresh when none is kept) and lays the frame out.
    void ShowKeptLayout(HMENU hMenu);
    // Loads the menu's layout stored under the id over its kept (or built) layout and keeps the
    // result for the menu; FALSE when no layout was stored.
    BOOL LoadMenuState(HMENU hMenu, UINT uiStateId, UINT uiResId, LPCTSTR lpszProfileName, int nIndex);
    // Saves the menu's kept layout under the id; FALSE when none is kept.
    BOOL SaveMenuState(HMENU hMenu, UINT uiStateId, LPCTSTR lpszProfileName, int nIndex);
    // The menu loaded again from its resource replaces the old one, shown and kept; the old menu's
    // layout is forgotten. Null when the resource has no menu.
    HMENU ReloadMenu(HMENU hOldMenu, UINT uiResId);

    // The document window's buttons (MenuBarMDI.cpp): their size from the system's metrics, and the
    // buttons themselves.
    void MeasureMDIButtons();
    void AddMDIButtons(HMENU hSysMenu, HICON hSysIcon, DWORD dwChildStyle);
    // A system command to the MDI frame's active document window; a beep without one.
    void SendToActiveChild(UINT uiSysCommand) const;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSetFocus(CWnd* pOldWnd);
    void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    void OnTimer(UINT_PTR nIDEvent);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    // Waits afresh for the mouse to rest on the open menu's title; without an open menu the menu
    // loop is over and so is its show-all request.
    void RestartShowAllWait();

    CFrameWnd* m_pParentFrame = nullptr;
    HMENU m_hMenu = nullptr;
    HMENU m_hDefaultMenu = nullptr;
    UINT m_uiDefaultMenuResId = 0;
    CQXVPMenuBarPage* m_pMenuPage = nullptr;
    // Set while a stored layout is read.
    BOOL m_bLoadingLayout = FALSE;
    // The class of the items made from submenus.
    CRuntimeClass* m_pMenuItemRTC = nullptr;
    // Set while the bar moves from one open menu to the next, so that closing the old one does not
    // end the bar's menu mode.
    BOOL m_bSwitchingMenus = FALSE;
    // The maximised document window's buttons: on the bar, their number at its end, and the system
    // menu and icon they were made of.
    BOOL m_bMaximizeMode = FALSE;
    int m_nSystemButtonsNum = 0;
    int m_nSystemButtonsNumSaved = 0;
    HMENU m_hSysMenu = nullptr;
    HICON m_hSysIcon = nullptr;
    int m_nMDIChildButtonWidth = 0;
    int m_nMDIChildButtonHeight = 0;
    UINT m_uiHelpComboID = 0;
    int m_nHelpComboWidth = 0;
    CString m_strHelpComboPrompt;

    static BOOL s_bRecentlyUsedMenus;
    static BOOL s_bShowAllCommands;
    static BOOL s_bShowAllMenusAfterDelay;

    DECLARE_MESSAGE_MAP()
};
