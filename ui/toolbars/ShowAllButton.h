#pragma once
// CQXVPShowAllButton: the line at the foot of a shortened menu that shows the commands it hides. It
// is as wide as a short menu line and as high as the look makes its expander row, and draws the
// look's expander with a border while it is hot or pressed. Clicking it shows every item of its menu;
// so does resting on it for twice the menu show delay while the menus expand after a delay.

#include "ui/toolbars/ToolbarMenuButton.h"

class CQXVPShowAllButton : public CQXVPToolbarMenuButton {
    DECLARE_DYNCREATE(CQXVPShowAllButton)
public:
    QXVButtonFacts GetButtonFacts() const override {
        QXVButtonFacts facts = CQXVPToolbarMenuButton::GetButtonFacts();
        facts.kind = QXVButtonFacts::Kind::ShowAll;
        return facts;
    }

    CQXVPShowAllButton();

    void OnDraw(CDC* pDC, const CRect& rect, CQXVPToolBarImages* pImages, BOOL bHorz, BOOL bCustomizeMode,
                BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons) override;
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    // Only inside a popup menu: a click asks the popup to show every item; a hover (bDelay) waits
    // twice the menu show delay first, and not at all while the menus expand only on a click.
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    // The tip names the key that expands the menu too: "Expand (Ctrl+Down)", with tool id 0.
    int OnToolHitTest(const CWnd* pWnd, TTTOOLINFOW* pTI) override;
    // Opening the item is clicking it.
    BOOL OpenPopupMenu(CWnd* pWnd = nullptr) override;
};
