// Buttons dropped into an open popup menu while the toolbars are customized: the user drags a button
// off the Standard toolbar with Ctrl held (a copy) and lets go between two items of the menu, all
// through the input queue; the menu gains an item of the button's command with its menu text. Where
// drops land between items, and their markers, as arithmetic over the items' rectangles. An item's
// context menu chooses whether its command's menu items show their image.

#include "platform/afx/Menu.h"
#include "platform/user/InputDriver.h"
#include "platform/user/MenuApi.h"
#include "platform/user/PopupMenuTesting.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/toolbars/CustomizeModeTest.h"
#include "tests/toolbars/ToolbarTestFrame.h"
#include "ui/toolbars/CommandManager.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/PopupMenuBar.h"
#include "ui/toolbars/ToolBarCustomizeIds.h"
#include "ui/toolbars/ToolbarMenuButton.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using toolbartest::ButtonCentre;
using toolbartest::CToolbarTestFrame;
namespace input = platform::user::input;

// The Standard toolbar's Print button.
constexpr int kPrintIndex = 8;

class PopupMenuBarDropTest : public toolbartest::CustomizeModeTest {
protected:
    PopupMenuBarDropTest() : CustomizeModeTest(23'000'000) {}

    // A popup of Open and Save in the frame's view.
    CQXVPPopupMenu* OpenMenu() {
        const HMENU hMenu = ::CreatePopupMenu();
        ::AppendMenuW(hMenu, MF_STRING, ID_TEST_OPEN, L"&Open");
        ::AppendMenuW(hMenu, MF_STRING, ID_TEST_SAVE, L"&Save");
        auto* pPopup = new CQXVPPopupMenu;
        if (!pPopup->Create(m_pFrame, 400, 300, hMenu, FALSE, TRUE))
            return nullptr;
        input::PumpUntilIdle();
        return pPopup;
    }
};

TEST_F(PopupMenuBarDropTest, AButtonDroppedIntoAnOpenMenuBecomesAMenuItem) {
    CQXVPPopupMenu* pPopup = OpenMenu();
    ASSERT_NE(pPopup, nullptr);
    CQXVPPopupMenuBar* pBar = pPopup->GetMenuBar();
    ASSERT_EQ(2, pBar->GetCount());
    // Just above the middle of Save: the drop goes before it.
    CRect rectSave = pBar->GetButton(1)->Rect();
    pBar->ClientToScreen(rectSave);
    const CPoint to(rectSave.CenterPoint().x, rectSave.top + 2);

    input::PressKey(VK_CONTROL);
    const CPoint from = ButtonCentre(m_pFrame->m_wndStandard, kPrintIndex);
    input::MoveMouse(from);
    input::PressButton();
    input::MoveMouse(from + CPoint(0, 20));
    input::MoveMouse(to + CPoint(0, 1));
    input::MoveMouse(to);
    input::ReleaseButton();
    input::PumpUntilIdle();
    input::ReleaseKey(VK_CONTROL);
    input::PumpUntilIdle();

    ASSERT_EQ(3, pBar->GetCount());
    const CQXVPToolbarButton* pItem = pBar->GetButton(1);
    EXPECT_EQ(UINT{ID_TEST_PRINT}, pItem->m_nID);
    EXPECT_TRUE(pItem->IsKindOf(RUNTIME_CLASS(CQXVPToolbarMenuButton)));
    EXPECT_EQ(CString(L"Print"), pItem->m_strText) << "the command's menu text";
    EXPECT_TRUE(pItem->m_bText);
    EXPECT_EQ(UINT{ID_TEST_SAVE}, pBar->GetButton(2)->m_nID);
    EXPECT_EQ(UINT{ID_TEST_PRINT}, m_pFrame->m_wndStandard.GetItemID(kPrintIndex))
        << "a copy: the bar keeps it";
    EXPECT_EQ(nullptr, ::GetCapture());
    pPopup->SendMessage(WM_CLOSE);
    input::PumpUntilIdle();
}

TEST(PopupMenuBarDropPlaceTest, ADropGoesToTheNearerEdgeOfTheItemUnderIt) {
    const CRect client(0, 0, 120, 64);
    const std::vector<CRect> items = {CRect(0, 1, 120, 21), CRect(0, 21, 120, 29), CRect(0, 29, 120, 49)};
    struct Case {
        const char* what;
        int y;
        int index;
        int edge;
    };
    const Case cases[] = {
        {"upper half of the first item", 5, 0, 1},
        {"lower half of the first item", 15, 1, 21},
        {"a separator's upper half", 22, 1, 21},
        {"a separator's lower half", 27, 2, 29},
        {"the middle of an item goes before it", 39, 2, 29},
        {"below the last item", 60, 3, 49},
    };
    for (const Case& c : cases) {
        CRect marker;
        EXPECT_EQ(c.index, CQXVPPopupMenuBar::MenuDropPlace(items, client, c.y, marker)) << c.what;
        EXPECT_EQ(CRect(0, c.edge - 3, 120, c.edge + 3), marker) << c.what;
    }
    CRect marker;
    EXPECT_EQ(0, CQXVPPopupMenuBar::MenuDropPlace({}, client, 30, marker)) << "an empty menu";
    EXPECT_EQ(CRect(0, 0, 120, 6), marker);
}

// An item's context menu while customizing: its command's menu items show text always, and their
// image as the user chooses with "&Text" or "Image &and Text".
TEST_F(PopupMenuBarDropTest, TextOrImageAndTextChoosesWhetherTheCommandsMenuItemsShowTheirImage) {
    CQXVPPopupMenu* pPopup = OpenMenu();
    ASSERT_NE(pPopup, nullptr);
    CQXVPPopupMenuBar* pBar = pPopup->GetMenuBar();
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_QXV_BUTTON_MENU));
    CMenu* pContext = menu.GetSubMenu(0);
    ASSERT_NE(pContext, nullptr);
    const auto state = [&](UINT uiCmd) {
        return ::GetMenuState(pContext->m_hMenu, uiCmd, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED);
    };
    const auto openOn = [&](UINT uiAnswer) {
        CRect rect = pBar->GetButton(0)->Rect();
        pBar->ClientToScreen(rect);
        platform::user::SetPopupMenuAnswer(uiAnswer);
        input::MoveMouse(rect.CenterPoint());
        input::PressButton(platform::display::MouseButton::Right);
        input::ReleaseButton(platform::display::MouseButton::Right);
        input::PumpUntilIdle();
    };
    const struct {
        UINT uiAnswer;
        BOOL bWithoutImage;
    } steps[] = {{ID_QXV_TOOLBAR_TEXT, TRUE}, {ID_QXV_TOOLBAR_IMAGE_AND_TEXT, FALSE}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.uiAnswer);
        openOn(step.uiAnswer);
        ASSERT_EQ(pBar->GetSelectedButton(), 0);
        EXPECT_EQ(GetCommandManager()->IsMenuItemWithoutImage(ID_TEST_OPEN), step.bWithoutImage);
        ASSERT_TRUE(pBar->EnableContextMenuItems(pBar->GetButton(0), pContext));
        EXPECT_EQ(state(ID_QXV_TOOLBAR_IMAGE), static_cast<UINT>(MF_GRAYED));
        EXPECT_EQ(state(ID_QXV_TOOLBAR_TEXT), step.bWithoutImage ? static_cast<UINT>(MF_CHECKED) : 0u);
        EXPECT_EQ(state(ID_QXV_TOOLBAR_IMAGE_AND_TEXT),
                  step.bWithoutImage ? 0u : static_cast<UINT>(MF_CHECKED));
    }
    EXPECT_FALSE(GetCommandManager()->IsMenuItemWithoutImage(ID_TEST_SAVE)) << "only the item chosen";
}

} // namespace
