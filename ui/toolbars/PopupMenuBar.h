#pragma once
// CQXVPPopupMenuBar: the toolbar inside every popup menu. Its buttons are the menu's items, one per
// line top to bottom (in more columns where the menu breaks them); it imports them from a menu
// handle, opens a submenu once the mouse rests on its item for the menu show delay and closes a
// submenu one millisecond sooner after the mouse left its item, answers the menu keys (arrows, Home,
// End, Tab, Enter, mnemonics), and sends the chosen command before it closes the chain of popups.
//
// The two delays run as timers of the bar with ids of their own, apart from the mouse-leave poll of
// hot tracking (id 2), so that neither replaces the other.
//
// Sources: PopupMenuBar.cpp (items, import and export, sizes and layout), PopupMenuBarInput.cpp (hot
// item, delays, mouse, keys and the chosen command), PopupMenuBarDrop.cpp (buttons dropped in while
// customizing), PopupMenuBarCustomize.cpp (an item's context menu while customizing). User-interface
// thread only.

#include "platform/base/UIntArray.h"
#include "ui/toolbars/ToolBar.h"

#include <vector>

class CQXVPPopupMenu;
class CQXVPToolbarMenuButton;

class CQXVPPopupMenuBar : public CQXVPToolBar {
    DECLARE_SERIAL(CQXVPPopupMenuBar)
public:
    // A menu's bar: its image column and the popup holding it, none of a toolbar's sizes.
    QXVBarFacts GetBarFacts() const override;

    CQXVPPopupMenuBar();
    ~CQXVPPopupMenuBar() override;

    static constexpr UINT_PTR kTimerOpenSubMenu = 1;
    static constexpr UINT_PTR kTimerCloseSubMenu = 3;

    // ---- Items (PopupMenuBar.cpp) ----
    // Rebuilds the items from the menu, after the message window had WM_INITMENUPOPUP to update it:
    // separators only between items, a submenu as an item of command -1, disabled and checked
    // states and column breaks from the menu. Without bShowAllCommands, rarely used commands are
    // left out (their mnemonics still run them). FALSE for a null handle or one that is not a menu.
    BOOL ImportFromMenu(HMENU hMenu, BOOL bShowAllCommands = TRUE);
    // A new popup menu of the items, the caller's to destroy.
    HMENU ExportToMenu() const;
    UINT GetDefaultMenuId() const { return m_uiDefaultMenuCmdId; }
    BOOL AreAllCommandsShown() const { return m_bAreAllCommandsShown; }
    int GetOffset() const { return m_iOffset; }
    // Makes the item at the index the first one shown, laying the items out again when it moved.
    void SetOffset(int iOffset);
    CSize GetPopupImageSize() const;
    // A locked bar keeps its own images and sizes and takes no part in customization.
    void SetLocked(BOOL bLocked) { m_bLocked = bLocked; }

    // ---- Sizes and layout (PopupMenuBar.cpp) ----
    // The items stacked in columns: the widest item of each column by the tallest column.
    CSize CalcSize(BOOL bVertDock) override;
    void AdjustLocations() override;
    BOOL IsButtonExtraSizeAvailable() const override { return FALSE; }
    void RecalcLayout() override;
    void RefreshLayout() override;
    void DrawSeparator(CDC* pDC, const CRect& rect, BOOL bHorz) override;
    BOOL OnUserToolTip(CQXVPToolbarButton*, CString&) const override { return FALSE; }
    // Only items with a command of their own have a tip; a submenu item's text is on the screen already.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    // The right edge of each column, as the last layout left them.
    const CUIntArray& GetColumnEdges() const { return m_arColumns; }

    // ---- Shortened menus (PopupMenuBarRarelyUsed.cpp) ----
    // Once a shortened menu shows every item, each run of rarely used items is shaded as one band.
    void OnAfterBackground(CDC* pDC) override;
    virtual void DrawRarelyUsedBands(CDC* pDC);

    // ---- Hot item, delays, mouse, keys (PopupMenuBarInput.cpp) ----
    // Opens the item's submenu after the menu show delay times the factor; asking for the item
    // that waits to close cancels that close instead.
    void SetDelayedSubMenu(CQXVPToolbarMenuButton* pMenuButton, UINT nDelayFactor = 1);
    // Closes the submenu that waits to close, now.
    void CloseDelayedSubMenu();
    // Sets the stay-open flag on this bar and on the bars of every parent popup.
    void SetPropagatedValue(BOOL bValue);
    BOOL GetPropagatedValue() const { return m_bStayOpen; }
    // The bar of the chain (the parent popups' bars, then the owner button's toolbar) whose client
    // area holds the screen point; null when none.
    CQXVPToolBar* FindDestBar(CPoint point) const;
    // Hands a mouse message at a point outside this bar to the bar of the chain under it; FALSE
    // when the point is inside this bar, in customize mode, or over no bar of the chain.
    BOOL ForwardToBarUnder(UINT nMessage, UINT nFlags, CPoint point);
    // Sends the chosen command (0 sends none) and closes the chain of popups.
    void InvokeItem(UINT uiCmd, CQXVPToolbarButton* pButton);
    // The menu keys; FALSE for a key the bar does not take.
    BOOL OnKey(UINT nChar);
    BOOL OnChangeHot(int iHot) override;
    BOOL OnSendCommand(const CQXVPToolbarButton* pButton) override;
    CWnd* GetCommandTarget() const override;

    // ---- An item's context menu while customizing (PopupMenuBarCustomize.cpp) ----
    // A menu item shows text always: "&Image" is disabled, and "&Text" and "Image &and Text" say
    // whether the command's menu items show their image (the command manager's list of commands
    // without menu images); outside customize mode there is no such menu.
    BOOL EnableContextMenuItems(CQXVPToolbarButton* pButton, CMenu* pPopup) override;

    // ---- Buttons dropped in while customizing (PopupMenuBarDrop.cpp) ----
    // The owner button moved into its own popup gets no effect; other drags as on a toolbar.
    DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    // Between the items, by the nearer edge of the item under the point; the marker is 6 pixels high
    // across the bar, centred on that edge.
    int FindDropIndex(CPoint point, CRect& rectMarker) override;
    // A dropped menu button comes in as it is; any other button as a menu item of its command, text
    // and image, or not at all when it gives no text.
    std::unique_ptr<CQXVPToolbarButton> CreateDroppedButton(COleDataObject* pDataObject) override;
    // A horizontal I-beam: two lines through the marker's middle, two-pixel bars at its ends.
    void DrawDragMarker(CDC* pDC) override;
    // Where a drop at y goes among items of the vertical ranges given, and its marker across the
    // client width; a bar without items takes it at its top.
    static int MenuDropPlace(const std::vector<CRect>& items, const CRect& rectClient, int y,
                             CRect& rectMarker);

    // The delay before a submenu opens, in milliseconds: the "MenuShowDelay" setting of the user's
    // desktop, read once.
    static int GetMenuShowDelay();
    // The index of the item chosen last, -1 when none.
    static int GetLastCommandIndex() { return s_iLastCommandIndex; }

    // Shown without an image column: the looks fill none and start separators at the left edge.
    BOOL m_bDisableSideBarInXPMode = FALSE;

protected:
    CQXVPPopupMenu* GetPopupMenu() const;
    // The bar belongs to a modal tracking of the context-menu manager.
    BOOL IsTracking() const;
    // The item whose submenu is open, null when none.
    CQXVPToolbarMenuButton* GetDroppedDownItem() const;
    void CancelDelayedClose();
    // Makes the item hot as a key does, repainting the old and the new one.
    void SelectItem(int iItem);
    // Opens the item's submenu now with its first item hot.
    void OpenSubMenuNow(CQXVPToolbarMenuButton* pMenuButton);
    BOOL IsCursorOn(const CQXVPToolbarButton* pButton) const;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnTimer(UINT_PTR nIDEvent);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnNcPaint();
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    // "&Text" and "Image &and Text" of the context menu: the selected item's command loses or gets
    // back the image of its menu items, and the bar is laid out again.
    void OnMenuItemText();
    void OnMenuItemImageAndText();
    void ShowMenuItemImage(BOOL bShow);

    UINT m_uiDefaultMenuCmdId = 0;
    CQXVPToolbarMenuButton* m_pDelayedPopupMenuButton = nullptr;
    CQXVPToolbarMenuButton* m_pDelayedClosePopupMenuButton = nullptr;
    BOOL m_bFirstClick = TRUE;
    BOOL m_bFirstMove = TRUE;
    int m_iOffset = 0;
    BOOL m_bAreAllCommandsShown = TRUE;
    CUIntArray m_arColumns;
    // The height of each item as measured, for the layout.
    std::vector<int> m_itemHeights;
    CMap<UINT, UINT, UINT, UINT> m_HiddenItemsAccel;
    BOOL m_bStayOpen = FALSE;
    BOOL m_bReleaseInvokes = TRUE;
    BOOL m_bHandlingKey = FALSE;

    static int s_nMenuShowDelay;
    static int s_iLastCommandIndex;

    DECLARE_MESSAGE_MAP()
};
