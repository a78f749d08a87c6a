#pragma once
// The toolbar test frame with a menu bar docked in a row of its own above its toolbars, routing the
// keys to the menu bar and its menus the way the program's frames do: Alt or F10 released alone
// moves the focus into the menu bar and back, Alt with a letter drops the menu of that mnemonic, and
// while a menu is open every key goes to it. Its menu ("&File", "&Edit", "&View", "&Help" and a
// top-level command "&Run") uses the toolbar test commands, so the frame's update handlers disable
// and check its items. Messages are handled through Pump, which lets the frame see the keys first
// as the program's message loop does.

#include "tests/toolbars/ToolbarTestFrame.h"
#include "ui/toolbars/MenuBar.h"
#include "ui/toolbars/PopupMenu.h"

#include <vector>

namespace toolbartest {

// The menu bar's items, by index.
enum MenuBarItem { kFileMenu = 0, kEditMenu, kViewMenu, kHelpMenu, kRunCommand, kMenuBarItems };

// The frame's menu: File (New, Open, Save, a separator, Print), Edit (Cut, Copy, Paste), View (Bold,
// Italic, Underline, a separator, a "Toolbars" submenu of Start and Stop), Help, and the top-level
// command Run (the Find command). The frame's accelerator table gives most commands a key.
HMENU MakeTestMenu();

class CMenuBarTestFrame : public CToolbarTestFrame, public CQXVPPopupMenuSite {
public:
    // A visible frame at the rectangle with the menu bar above the toolbars; null when a window could
    // not be made.
    static CMenuBarTestFrame* Make(const RECT& rect) {
        return uitest::MakeFrame<CMenuBarTestFrame>(rect, &CMenuBarTestFrame::CreateWithToolbars);
    }

    BOOL DockBarsAbove() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL ShowPopupMenu(CQXVPPopupMenu* pMenuPopup) override;
    void OnClosePopupMenu(CQXVPPopupMenu* pMenuPopup) override;

    CQXVPMenuBar m_wndMenuBar;
    // The resource ids the menu bar sent with QXVTOOLBAR_RESETMENU, in order.
    std::vector<UINT> m_resetMenus;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // A key went down since Alt did.
    BOOL m_bKeyWithAlt = FALSE;
};

// Handles the waiting messages, the frame's routing first, until none is left.
void Pump(HWND hFrame);

} // namespace toolbartest
