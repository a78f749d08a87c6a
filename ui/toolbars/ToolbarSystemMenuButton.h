#pragma once
// CQXVPToolbarSystemMenuButton: the icon of a document window at the left end of the menu bar that
// opens the window's system menu. Its lines are taken once from the system menu when it is made;
// each time it opens, they show the system menu's current checked, grayed and disabled states. It is
// neither stored with the toolbar state nor editable, and its popup is not joined to it.

#include "ui/toolbars/ToolbarMenuButton.h"

class CQXVPToolbarSystemMenuButton : public CQXVPToolbarMenuButton {
    DECLARE_SERIAL(CQXVPToolbarSystemMenuButton)
public:
    CQXVPToolbarSystemMenuButton();
    CQXVPToolbarSystemMenuButton(HMENU hSystemMenu, HICON hSystemIcon);

    // Nothing of the button goes into a stored toolbar.
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CQXVPToolbarButton& src) override;
    // The icon at the left edge, vertically centred, at the menu-button size of the system.
    void OnDraw(CDC* pDC, const CRect& rect, CQXVPToolBarImages* pImages, BOOL bHorz, BOOL bCustomizeMode,
                BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons) override;
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    BOOL IsEditable() const override { return FALSE; }
    BOOL CanBeStored() const override { return FALSE; }
    // Only remembers the menu: the lines were taken when the button was made.
    void CreateFromMenu(HMENU hMenu) override;
    HMENU CreateMenu() const override;
    BOOL IsPopupBorderJoined() const override { return FALSE; }
    BOOL CanConnectMenu() const override { return FALSE; }
    // Outside customize mode: closes the document, as a double click on a window's own icon does,
    // unless its system menu greys Close.
    void OnDblClk(CWnd* pWnd) override;

    HMENU GetSysMenu() const { return m_hSysMenu; }
    HICON GetSysIcon() const { return m_hSysIcon; }

protected:
    HICON m_hSysIcon = nullptr;
    HMENU m_hSysMenu = nullptr;
};
