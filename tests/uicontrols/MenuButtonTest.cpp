// The menu button under the mouse and the keys, through the input queue on the test clock: a click
// or Space or Down drops its menu under it (at its right with the right arrow), a chosen item
// reaches the parent as BN_CLICKED with the command kept in the button, and a dismissed menu tells
// the parent nothing. Pictures of the button with its menu open and the button held down, in each
// look, build/uicontrols-menubutton-<look>.png, and once on an X server, build/uicontrols-menubutton-x11.png.

#include "ui/controls/MenuButton.h"
#include "platform/afx/ScriptedUser.h"
#include "platform/user/MenuApi.h"
#include "platform/user/PopupMenu.h"
#include "platform/user/PopupMenuLayout.h"
#include "platform/user/PopupMenuTesting.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/Picture.h"
#include "tests/support/ui/X11LookSession.h"
#include "tests/toolbars/ScriptedApp.h"
#include "tests/uicontrols/ControlsTestWindow.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/GlyphImages.h"
#include "ui/toolbars/ContextMenuManager.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/PopupMenuBar.h"
#include "ui/toolbars/ToolbarButton.h"

#include <functional>
#include <memory>
#include <string>

namespace {

using uicontrolstest::ClientOnScreen;
using uicontrolstest::Command;
namespace input = platform::user::input;
using platform::kernel::Clock;
using Commands = std::vector<Command>;

constexpr UINT kMenuButtonId = 510;
constexpr UINT kMenuCopy = 1001, kMenuMove = 1002, kMenuDelete = 1003;

class MenuButtonTest : public uicontrolstest::ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        m_hMenu = ::CreatePopupMenu();
        ::AppendMenuW(m_hMenu, MF_STRING, kMenuCopy, L"&Copy here");
        ::AppendMenuW(m_hMenu, MF_STRING, kMenuMove, L"&Move here");
        ::AppendMenuW(m_hMenu, MF_STRING, kMenuDelete, L"&Delete");
    }
    void TearDown() override {
        ControlsTest::TearDown();
        ::DestroyMenu(m_hMenu);
    }

    void Make(CQXVPMenuButton& button, HMENU hMenu = nullptr) {
        ASSERT_TRUE(button.Create(L"Action", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                                  CRect(20, 20, 160, 46), &m_parent, kMenuButtonId));
        button.m_hMenu = hMenu != nullptr ? hMenu : m_hMenu;
        input::PumpUntilIdle();
    }

    // A click on the button queued, the menu's loop taking whatever is queued after it.
    static void QueueClickOn(const CWnd& button) {
        Clock::Advance(1000);
        input::MoveMouse(ClientOnScreen(button).CenterPoint());
        input::PressButton();
        input::ReleaseButton();
    }

    // The middle of the item on the screen, for the platform's menu opened at the corner.
    CPoint ItemOnScreen(CPoint ptMenu, int iItem) const {
        const auto layout = platform::user::MeasurePopup(platform::user::ReadPopupItems(m_hMenu));
        const RECT& r = layout.items[static_cast<size_t>(iItem)];
        return ptMenu + CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }

    static CPoint BottomLeft(const CWnd& button) {
        CRect rect;
        button.GetWindowRect(rect);
        return CPoint(rect.left, rect.bottom);
    }

    HMENU m_hMenu = nullptr;
};

TEST_F(MenuButtonTest, AClickDropsTheMenuAndTheItemChosenReachesTheParentWithItsCommandKept) {
    CQXVPMenuButton button;
    Make(button);
    QueueClickOn(button);
    input::MoveMouse(ItemOnScreen(BottomLeft(button), 1));
    input::PressButton();
    input::ReleaseButton();
    input::PumpUntilIdle();

    const platform::user::ShownPopupMenu shown = platform::user::LastPopupMenu();
    EXPECT_EQ(shown.menu, m_hMenu);
    EXPECT_EQ(CPoint(shown.at), BottomLeft(button)) << "the menu drops under the button";
    EXPECT_EQ(shown.owner, button.GetSafeHwnd());
    EXPECT_EQ(m_parent.commands, (Commands{{kMenuButtonId, BN_CLICKED}}));
    EXPECT_EQ(button.m_nMenuResult, static_cast<int>(kMenuMove));
    EXPECT_EQ(::GetFocus(), button.GetSafeHwnd());
    EXPECT_FALSE(button.IsMenuOpen());
    EXPECT_FALSE(button.IsPushed());
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_TRUE(::IsMenu(m_hMenu)) << "the menu stays the caller's";
}

TEST_F(MenuButtonTest, EscapeOrAClickBesideTheMenuGivesTheParentNothingAndForgetsTheLastCommand) {
    CQXVPMenuButton button;
    Make(button);
    const std::function<void()> dismissals[] = {
        [] { input::TypeKey(VK_ESCAPE); },
        [&] {
            input::MoveMouse(ClientOnScreen(m_parent).BottomRight() + CPoint(-10, -10));
            input::PressButton();
            input::ReleaseButton();
        },
    };
    for (const auto& dismiss : dismissals) {
        button.m_nMenuResult = static_cast<int>(kMenuDelete);
        QueueClickOn(button);
        dismiss();
        input::PumpUntilIdle();
        EXPECT_TRUE(m_parent.commands.empty());
        EXPECT_EQ(button.m_nMenuResult, 0);
        EXPECT_FALSE(button.IsMenuOpen());
    }
}

TEST_F(MenuButtonTest, SpaceOrDownOpensTheMenuWhereTheArrowPoints) {
    struct Case {
        BYTE key;
        BOOL rightArrow;
    };
    const Case cases[] = {{VK_SPACE, FALSE}, {VK_DOWN, FALSE}, {VK_SPACE, TRUE}, {VK_DOWN, TRUE}};
    for (const Case& c : cases) {
        CQXVPMenuButton button;
        button.m_bRightArrow = c.rightArrow;
        Make(button);
        ::SetFocus(button.GetSafeHwnd());
        input::PumpUntilIdle();
        m_parent.commands.clear();
        EXPECT_EQ(button.SendMessage(WM_GETDLGCODE) & DLGC_WANTARROWS, DLGC_WANTARROWS);

        input::TypeKey(c.key);
        input::TypeKey(VK_DOWN); // in the menu: its first item
        input::TypeKey(VK_RETURN);
        input::PumpUntilIdle();
        CRect rect;
        button.GetWindowRect(rect);
        const CPoint corner = c.rightArrow ? CPoint(rect.right, rect.top) : CPoint(rect.left, rect.bottom);
        EXPECT_EQ(CPoint(platform::user::LastPopupMenu().at), corner) << "key " << int(c.key);
        EXPECT_EQ(m_parent.commands, (Commands{{kMenuButtonId, BN_CLICKED}})) << "key " << int(c.key);
        EXPECT_EQ(button.m_nMenuResult, static_cast<int>(kMenuCopy));
        button.DestroyWindow();
    }
}

TEST_F(MenuButtonTest, AButtonWithoutAMenuDoesNothingOnAClick) {
    CQXVPMenuButton button;
    Make(button);
    button.m_hMenu = nullptr;
    const HMENU hLastShown = platform::user::LastPopupMenu().menu;
    ::DestroyMenu(m_hMenu);
    m_hMenu = nullptr;
    ClickAt(ClientOnScreen(button).CenterPoint());
    EXPECT_TRUE(m_parent.commands.empty());
    EXPECT_EQ(platform::user::LastPopupMenu().menu, hLastShown) << "no menu was tracked";
    EXPECT_FALSE(button.IsPushed());
}

TEST_F(MenuButtonTest, TheArrowSitsInItsOwnStripAtTheRightAndSizeToContentMakesRoomForIt) {
    CQXVPButton plain;
    ASSERT_TRUE(
        plain.Create(L"Action", WS_CHILD | WS_VISIBLE, CRect(20, 60, 160, 86), &m_parent, kMenuButtonId + 1));
    CQXVPMenuButton button;
    Make(button);
    const CSize sizePlain = plain.SizeToContent(TRUE);
    const CSize size = button.SizeToContent();
    EXPECT_GT(size.cx, sizePlain.cx);
    EXPECT_EQ(size.cy, sizePlain.cy);
    CRect rect;
    button.GetWindowRect(rect);
    EXPECT_EQ(rect.Size(), size);
    EXPECT_EQ(CPoint(rect.left, rect.top), ClientOnScreen(m_parent).TopLeft() + CPoint(20, 20))
        << "sized where it stands";
    input::PumpUntilIdle();

    // The arrow's dark ink lies in the strip at the right, the text's left of it.
    const CRect area = ClientOnScreen(button);
    const int nStrip = CQXVPGlyphImages::GetImageSize().cx + 10;
    CRect strip(area.right - 2 - nStrip, area.top + 3, area.right - 3, area.bottom - 3);
    EXPECT_GT(uicontrolstest::CountScreenPixels(strip, uicontrolstest::IsDark), 3);
    button.EnableWindow(FALSE);
    input::PumpUntilIdle();
    EXPECT_EQ(uicontrolstest::CountScreenPixels(strip, uicontrolstest::IsDark), 0) << "greyed when disabled";
}

// The middle of a framework popup's item on the screen.
CPoint PopupItemCenter(CQXVPPopupMenu& popup, int iItem) {
    CRect rect = popup.GetMenuBar()->GetButton(iItem)->Rect();
    popup.GetMenuBar()->ClientToScreen(rect);
    return rect.CenterPoint();
}

// The framework's menu open under its button, held down for as long as the menu is open, the
// pointer resting on its second item; the scene is pictured in each look and on an X server.
class MenuButtonSceneTest : public uicontrolstest::ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        m_bSavedLook = CQXVPButton::IsVisualManagerLook();
        CQXVPButton::EnableVisualManagerLook(TRUE);
        m_app.m_pMainWnd = &m_parent;
        m_pManager = std::make_unique<CQXVPContextMenuManager>();
    }
    void TearDown() override {
        m_pManager.reset();
        m_app.m_pMainWnd = nullptr;
        ControlsTest::TearDown();
        CQXVPButton::EnableVisualManagerLook(m_bSavedLook);
    }

    // Opens the menu by a press on the button and hands the parent's screen area to save while
    // the menu shows, then dismisses it.
    void PictureTheOpenMenu(const std::function<void(const CRect&)>& save);

    // The framework's menu gives the program its idle time while it waits: the user's steps.
    toolbarstest::CScriptedApp m_app{L"MenuButtonPictures"};
    std::unique_ptr<CQXVPContextMenuManager> m_pManager;
    BOOL m_bSavedLook = FALSE;
};

void MenuButtonSceneTest::PictureTheOpenMenu(const std::function<void(const CRect&)>& save) {
    const HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, kMenuCopy, L"&Copy here");
    ::AppendMenuW(hMenu, MF_STRING, kMenuMove, L"&Move here");
    ::AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(hMenu, MF_STRING, kMenuDelete, L"&Delete");
    CQXVPMenuButton button;
    ASSERT_TRUE(button.Create(L"Action", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                              CRect(20, 20, 150, 46), &m_parent, kMenuButtonId));
    button.m_hMenu = hMenu;
    button.m_bOSMenu = FALSE;
    button.m_bStayPressed = TRUE;
    CQXVPMenuButton right;
    ASSERT_TRUE(right.Create(L"More", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                             CRect(300, 20, 400, 46), &m_parent, kMenuButtonId + 1));
    right.m_bRightArrow = TRUE;
    input::PumpUntilIdle();

    BOOL bPushedWhileOpen = FALSE;
    BOOL bPopupUnder = FALSE;
    m_app.m_steps = {
        // The hand lets go once the menu is up.
        [] { input::ReleaseButton(); },
        [&] {
            bPushedWhileOpen = button.IsPushed() && button.IsMenuOpen();
            CQXVPPopupMenu* pPopup = CQXVPPopupMenu::GetActiveMenu();
            if (pPopup == nullptr)
                return;
            CRect rectPopup;
            pPopup->GetWindowRect(rectPopup);
            bPopupUnder = rectPopup.top >= ClientOnScreen(button).bottom - 1;
            // The pointer comes to rest on the second item, which the look shows highlighted.
            input::MoveMouse(PopupItemCenter(*pPopup, 1) + CPoint(1, 0));
        },
        [&] {
            if (CQXVPPopupMenu* pPopup = CQXVPPopupMenu::GetActiveMenu())
                input::MoveMouse(PopupItemCenter(*pPopup, 1));
        },
        [&] {
            save(ClientOnScreen(m_parent));
            input::TypeKey(VK_ESCAPE);
        },
    };
    Clock::Advance(1000);
    input::MoveMouse(ClientOnScreen(button).CenterPoint());
    input::PressButton();
    dockingtest::Pump();
    EXPECT_TRUE(bPushedWhileOpen) << "held down while its menu is open";
    EXPECT_TRUE(bPopupUnder);
    EXPECT_TRUE(m_app.m_steps.empty());
    EXPECT_FALSE(m_app.m_bUnanswered);
    EXPECT_FALSE(button.IsPushed()) << "up again once the menu went";
    EXPECT_TRUE(m_parent.commands.empty());
    ::DestroyMenu(hMenu);
}

class MenuButtonPictureTest : public MenuButtonSceneTest,
                              public ::testing::WithParamInterface<dockingtest::DockingLook> {
protected:
    void SetUp() override {
        MenuButtonSceneTest::SetUp();
        dockingtest::UseLook(GetParam(), m_parent.GetSafeHwnd());
    }
};

TEST_P(MenuButtonPictureTest, TheMenuOpenUnderTheButtonHeldDown) {
    PictureTheOpenMenu([&](const CRect& area) {
        const std::string name = std::string("uicontrols-menubutton-") + GetParam().name + ".png";
        EXPECT_TRUE(uitest::SavePicture(name, area));
    });
}

// The same scene once on an X server of the test's own, in the 2003 look the program uses:
// build/uicontrols-menubutton-x11.png.
class MenuButtonX11Test : public dockingtest::OnXServer<MenuButtonSceneTest, 20'000'000> {
protected:
    void SetUp() override {
        OnXServer::SetUp();
        if (!IsSkipped() && !HasFatalFailure())
            dockingtest::UseLook(dockingtest::DockingLooks()[2], m_parent.GetSafeHwnd());
    }
};

TEST_F(MenuButtonX11Test, TheMenuOpenUnderTheButtonHeldDown) {
    PictureTheOpenMenu([&](const CRect& area) {
        m_x->Settle();
        EXPECT_TRUE(uitest::SavePicture(m_x->Probe(), "uicontrols-menubutton-x11.png", area));
    });
}

INSTANTIATE_TEST_SUITE_P(Looks, MenuButtonPictureTest, ::testing::ValuesIn(dockingtest::DockingLooks()),
                         [](const ::testing::TestParamInfo<dockingtest::DockingLook>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
