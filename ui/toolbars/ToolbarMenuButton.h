#pragma once
// CQXVPToolbarMenuButton: a button that owns a menu: an item of the menu bar, every line of a popup
// menu, a toolbar button with a drop-down menu, and the base of the framework's special menu
// buttons. Its submenu is a list of sub-items, each a menu button of the same class that the button
// owns; it builds a menu handle from them and back, opens its popup at the right place and stores
// its sub-items with the toolbar state.
//
// Sources: ToolbarMenuButton.cpp (the sub-items, copies and storage), ToolbarMenuButtonSize.cpp
// (measuring), ToolbarMenuButtonDraw.cpp (painting on a bar and as a menu line),
// ToolbarMenuButtonPopup.cpp (clicks and the popup). User-interface thread only.

#include "platform/base/ObList.h"
#include "ui/toolbars/ToolbarButton.h"

class CQXVPPopupMenu;

class CQXVPToolbarMenuButton : public CQXVPToolbarButton {
    DECLARE_SERIAL(CQXVPToolbarMenuButton)
    // The popup forgets itself in its button when its window goes, whatever closed it.
    friend class CQXVPPopupMenu;

public:
    QXVButtonFacts GetButtonFacts() const override;

    CQXVPToolbarMenuButton();
    // The sub-items are built from the menu (none for a null menu).
    CQXVPToolbarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCTSTR lpszText = nullptr,
                           BOOL bUserButton = FALSE);
    ~CQXVPToolbarMenuButton() override;

    // After the base's fields: the tear-off id, the palette mode and rows (from data version 1.52,
    // but not in 2.0), and the sub-items.
    void Serialize(CArchive& ar) override;
    // The base's copy, the menu flags, the tear-off id and a deep copy of the sub-items.
    void CopyFrom(const CQXVPToolbarButton& src) override;
    // A menu line in a popup; on a bar, the button with its arrow part.
    using CQXVPToolbarButton::OnDraw;
    void OnDraw(CDC* pDC, const CRect& rect, CQXVPToolBarImages* pImages, BOOL bHorz, BOOL bCustomizeMode,
                BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons) override;
    // The base's size with the arrow part, and in a popup the image column and the accelerator text.
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    // TRUE when the click opens or closes the popup rather than running the command.
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    // The bar decides whether the button is a menu line, a menu-bar item or a toolbar button.
    void OnChangeParentWnd(CWnd* pWndParent) override;
    void OnCancelMode() override;
    virtual BOOL OpenPopupNow(CWnd* pWnd);
    // A button with a submenu shows the menu arrow at the row's right.
    int OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) override;
    BOOL IsDroppedDown() const override;
    virtual BOOL CloseOpenPopup();
    void ResetImageToDefault() override;
    // The same command and pairwise equal sub-items.
    BOOL CompareWith(const CQXVPToolbarButton& other) const override;
    void SetRadio() override;

    // The new virtual operations.

    // Opens the popup of the sub-items beside the button, at PopupPlaceOf; FALSE when one is open
    // already, when there is nothing to show or when the popup cannot be made.
    virtual BOOL OpenPopupMenu(CWnd* pWnd = nullptr);

    // Replaces the sub-items by one per position of the menu, each a new object of this class.
    virtual void CreateFromMenu(HMENU hMenu);
    // A popup menu of the sub-items, the caller's to destroy; null for a plain command button
    // without sub-items, and when an item cannot be appended.
    virtual HMENU CreateMenu() const;
    virtual BOOL IsEmptyMenuAllowed() const;
    virtual BOOL IsPopupBorderJoined() const;
    virtual BOOL OnClickMenuItem();
    virtual BOOL IsExclusive() const;
    virtual BOOL IsTearOffMenu() const;
    virtual void SetTearOff(UINT uiBarID);
    // The looks may join the frame of the button's open popup to the button.
    virtual BOOL CanConnectMenu() const { return TRUE; }

    // The submenu, owned by the button.
    const CObList& GetCommands() const { return m_listCommands; }
    UINT GetTearOffBarID() const { return m_uiTearOffBarID; }
    CQXVPPopupMenu* GetPopupMenu() const { return m_pPopupMenu; }
    CWnd* GetParentWnd() const { return m_pWndParent; }
    BOOL IsMenuMode() const { return m_bMenuMode; }
    BOOL IsDefault() const { return m_bDefault; }
    BOOL IsClickedOnArrow() const { return m_bClickedOnArrow; }
    // The item's image column on its parent: after the look's menu padding, one menu image wide.
    CRect GetImageRect() const;
    // The arrow part at the right (horizontal) or bottom of a button's rectangle: the glyph's width
    // (doubled with large icons) and 2 pixels.
    static CRect ArrowPartOf(const CRect& rectButton, BOOL bHorz);

    // Where a popup opens beside the button, and which way it drops (1 below, 3 right, 4 left).
    struct PopupPlace {
        CPoint point;
        int nDirection;
    };
    // rectButton and rectBar are on the screen. A submenu opens right of its popup's bar (left of it
    // right to left); a vertical menu bar's item at its right; any other below the button, at its
    // right edge when asked to, or its right-aligned popup ending there.
    static PopupPlace PopupPlaceOf(const CRect& rectButton, const CRect& rectBar, BOOL bInPopupBar,
                                   BOOL bVerticalMenuBar, BOOL bOpenAtRight, BOOL bRightAligned, BOOL bRTL);

    // The item draws a separate arrow part beside its main part (a command button with a menu); in a
    // popup menu, the item opens a submenu.
    BOOL m_bDrawDownArrow = FALSE;
    // The button opens its popup even though it has a command and no arrow part.
    BOOL m_bMenuOnly = FALSE;
    // A checked item shows a radio dot instead of a check mark.
    BOOL m_bIsRadio = FALSE;
    // The window that receives the popup's commands; null inherits the holding popup's.
    CWnd* m_pWndMessage = nullptr;
    // The popup shows the sub-items as a grid of image buttons with this many rows.
    BOOL m_bMenuPaletteMode = FALSE;
    int m_nPaletteRows = 1;
    // In a popup the item shows a down arrow instead of the right arrow.
    BOOL m_bDropDownArrowInMenu = FALSE;
    // The popup opens at the button's right edge, top-aligned.
    BOOL m_bShowAtRightSide = FALSE;
    // Set by the popup bar while this item's submenu waits to close.
    BOOL m_bDelayedClose = FALSE;

    // The column-break style of an item that starts a new menu column.
    static constexpr UINT kColumnBreak = 0x20000000;

protected:
    // A new popup for the sub-items, the caller's; buttons that show a popup of their own kind or
    // filled beforehand give that.
    virtual CQXVPPopupMenu* CreatePopupMenu();
    // Repaints the button on its bar, with room for the shadow of its popup.
    void RepaintOnParent();
    // The command has a real id (not 0, not -1).
    BOOL HasCommand() const { return m_nID != 0 && m_nID != static_cast<UINT>(-1); }
    // The item as a line of a popup menu: image column, check mark, text, accelerator and arrow.
    void DrawMenuItem(CDC* pDC, const CRect& rect, CQXVPToolBarImages* pImages, BOOL bCustomizeMode,
                      BOOL bHighlight, BOOL bGrayDisabledButtons);
    // The glyph size of the framework's glyph set, doubled with large icons.
    static CSize GlyphSize();
    // The sub-items of another button, each copied into a new object of its own class.
    void CopySubItems(const CObList& source);
    void DeleteSubItems();

    CObList m_listCommands;
    BOOL m_bMenuMode = FALSE;
    CQXVPPopupMenu* m_pPopupMenu = nullptr;
    CWnd* m_pWndParent = nullptr;
    BOOL m_bDefault = FALSE;
    BOOL m_bClickedOnArrow = FALSE;
    // The last size was measured for a horizontal bar (arrow at the right, else at the bottom).
    BOOL m_bSizeHorz = TRUE;
    UINT m_uiTearOffBarID = 0;
};
