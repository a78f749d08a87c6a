// Shortened (personalised) menus as the user meets them in the menu bar test frame: once the program
// names basic commands, a menu dropped from the menu bar leaves out the commands never run and ends
// with the show-all item; clicking that item, resting on it, Ctrl+Down, resting on the open menu's
// title and double-clicking the title each show every item in place. Mouse and keys go through the
// input queue, delays run on the test clock. A picture of a shortened menu in each look is saved as
// build/toolbars-showall-<look>.png.

#include "platform/base/TextCodec.h"
#include "platform/controls/ToolTipTypes.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/kernel/Clock.h"
#include "platform/user/MenuApi.h"
#include "platform/user/MouseApi.h"
#include "platform/user/User.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"
#include "tests/toolbars/BasicCommands.h"
#include "tests/toolbars/MenuBarTestFrame.h"
#include "ui/toolbars/CmdUsageCount.h"
#include "ui/toolbars/MenuBar.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/ShowAllButton.h"
#include "ui/toolbars/ToolbarMenuButton.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace toolbartest;
namespace input = platform::user::input;

using toolbarstest::BasicCommands;

template <typename Base = ::testing::Test>
class ShortenedMenus : public dockingtest::FrameTest<CMenuBarTestFrame, Base> {
protected:
    using Fixture = dockingtest::FrameTest<CMenuBarTestFrame, Base>;
    ShortenedMenus() : Fixture(5000) {}

    void SetUp() override {
        Fixture::SetUp();
        // New and Open of the File menu and Copy of the Edit menu are the program's basic commands.
        BasicCommands::Set({ID_TEST_NEW, ID_TEST_OPEN, ID_TEST_COPY});
        CQXVPToolBar::GetUsageCount().Reset();
        input::MoveMouse(CPoint(5, 5));
        this->Adopt(CMenuBarTestFrame::Make(CRect(40, 40, 640, 440)));
        ASSERT_NE(this->m_pFrame, nullptr);
        ::SetFocus(this->m_hFrame);
        Pump();
    }

    void TearDown() override {
        Fixture::TearDown();
        BasicCommands::Set({});
        CQXVPToolBar::GetUsageCount().Reset();
        CQXVPMenuBar::SetRecentlyUsedMenus(TRUE);
        CQXVPMenuBar::SetShowAllMenusAfterDelay(TRUE);
        CQXVPMenuBar::SetShowAllCommands(FALSE);
    }

    void Pump() { toolbartest::Pump(this->m_hFrame); }
    void Type(BYTE vk) {
        input::TypeKey(vk);
        Pump();
    }
    void MoveTo(CPoint point) {
        input::MoveMouse(point);
        Pump();
    }
    // The mouse arrives at the point (a popup's bar ignores the first move it sees) and rests there.
    void ArriveAt(CPoint point) {
        MoveTo(point + CPoint(1, 0));
        MoveTo(point);
    }
    // A click of its own: the clock stands still in a test, so a click comes well after the one
    // before it, or the two would make a double-click.
    void Click(CPoint point) {
        platform::kernel::Clock::Advance(::GetDoubleClickTime() + 1);
        ArriveAt(point);
        input::PressButton();
        Pump();
        input::ReleaseButton();
        Pump();
    }

    CQXVPMenuBar& Bar() { return this->m_pFrame->m_wndMenuBar; }
    CPoint Title(int iItem) { return ButtonCentre(Bar(), iItem); }
    CQXVPPopupMenu* Popup(int iItem) {
        auto* pButton = DYNAMIC_DOWNCAST(CQXVPToolbarMenuButton, Bar().GetButton(iItem));
        return pButton != nullptr ? pButton->GetPopupMenu() : nullptr;
    }
    // The texts of the popup's items without their keys, "-" for a separator and "(show all)" for the
    // show-all item.
    std::vector<std::string> Lines(CQXVPPopupMenu* pPopup) {
        std::vector<std::string> lines;
        CQXVPPopupMenuBar* pBar = pPopup->GetMenuBar();
        for (int i = 0; i < pBar->GetCount(); ++i) {
            const CQXVPToolbarButton* pButton = pBar->GetButton(i);
            if ((pButton->m_nStyle & TBBS_SEPARATOR) != 0)
                lines.emplace_back("-");
            else if (pButton->IsKindOf(RUNTIME_CLASS(CQXVPShowAllButton)))
                lines.emplace_back("(show all)");
            else
                lines.push_back(platform::text::WideToUtf8(pButton->m_strText.SpanExcluding(L"\t").View()));
        }
        return lines;
    }
    CPoint LineCentre(CQXVPPopupMenu* pPopup, int iLine) {
        CRect rect = pPopup->GetMenuBar()->GetButton(iLine)->Rect();
        pPopup->GetMenuBar()->ClientToScreen(rect);
        return rect.CenterPoint();
    }
    CPoint TopLeft(CQXVPPopupMenu* pPopup) {
        CRect rect;
        pPopup->GetWindowRect(rect);
        return rect.TopLeft();
    }
    // Clicks the open menu's title to close it and moves away: the menu loop is over.
    void CloseMenus(int iItem) {
        if (Popup(iItem) != nullptr)
            Click(Title(iItem));
        MoveTo(CPoint(300, 300));
    }
};

using ShortenedMenuTest = ShortenedMenus<>;

const std::vector<std::string> kShortFile = {"&New", "&Open...", "(show all)"};
const std::vector<std::string> kWholeFile = {"&New", "&Open...", "&Save", "-", "&Print..."};

TEST_F(ShortenedMenuTest, AMenuLeavesOutTheCommandsNeverRunAndTheShowAllItemEndsIt) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        int iMenu;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"basic commands stay, commands never run go", [] {}, kFileMenu, kShortFile},
        {"a command run once stays",
         [] { CQXVPToolBar::AddCommandUsage(ID_TEST_PASTE); },
         kEditMenu,
         {"&Copy", "&Paste", "(show all)"}},
        {"a submenu always stays", [] {}, kViewMenu, {"&Toolbars", "(show all)"}},
        {"without basic commands (the program's own case) nothing goes", [] { BasicCommands::Set({}); },
         kFileMenu, kWholeFile},
        {"with the recently-used mode off nothing goes", [] { CQXVPMenuBar::SetRecentlyUsedMenus(FALSE); },
         kFileMenu, kWholeFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BasicCommands::Set({ID_TEST_NEW, ID_TEST_OPEN, ID_TEST_COPY});
        CQXVPToolBar::GetUsageCount().Reset();
        CQXVPMenuBar::SetRecentlyUsedMenus(TRUE);
        c.arrange();
        Click(Title(c.iMenu));
        ASSERT_NE(Popup(c.iMenu), nullptr);
        EXPECT_EQ(Lines(Popup(c.iMenu)), c.lines);
        CloseMenus(c.iMenu);
    }
}

TEST_F(ShortenedMenuTest, AHiddenCommandRunByItsMnemonicIsShownFromThenOn) {
    Click(Title(kFileMenu));
    ASSERT_EQ(Lines(Popup(kFileMenu)), kShortFile);
    Type('S');
    EXPECT_EQ(m_pFrame->CommandCount(ID_TEST_SAVE), 1);
    EXPECT_EQ(Popup(kFileMenu), nullptr);
    MoveTo(CPoint(300, 300));
    Click(Title(kFileMenu));
    ASSERT_NE(Popup(kFileMenu), nullptr);
    EXPECT_EQ(Lines(Popup(kFileMenu)), (std::vector<std::string>{"&New", "&Open...", "&Save", "(show all)"}));
}

TEST_F(ShortenedMenuTest, AContextMenuShowsEveryItem) {
    auto* pPopup = new CQXVPPopupMenu;
    ASSERT_TRUE(pPopup->Create(m_pFrame, 200, 200, ::GetSubMenu(MakeTestMenu(), 0), FALSE, TRUE));
    Pump();
    EXPECT_EQ(Lines(pPopup), kWholeFile);
    Type(VK_ESCAPE);
}

TEST_F(ShortenedMenuTest, EachWayOfAskingShowsEveryItemInPlace) {
    const int nHover = 2 * CQXVPPopupMenuBar::GetMenuShowDelay();
    struct Case {
        const char* how;
        // The menu is open and shortened before the user asks.
        BOOL bOpenFirst;
        std::function<void()> ask;
        BOOL bExpands;
    };
    const std::vector<Case> cases = {
        {"a click on the show-all item", TRUE, [&] { Click(LineCentre(Popup(kFileMenu), 2)); }, TRUE},
        {"Enter on the show-all item", TRUE, [&] { Type(VK_UP), Type(VK_RETURN); }, TRUE},
        {"resting on the show-all item for twice the menu show delay", TRUE,
         [&] {
             ArriveAt(LineCentre(Popup(kFileMenu), 2));
             dockingtest::RunClock(nHover - 1);
             ASSERT_EQ(Lines(Popup(kFileMenu)), kShortFile);
             dockingtest::RunClock(1);
         },
         TRUE},
        {"resting on the show-all item while menus expand on a click only", TRUE,
         [&] {
             CQXVPMenuBar::SetShowAllMenusAfterDelay(FALSE);
             ArriveAt(LineCentre(Popup(kFileMenu), 2));
             dockingtest::RunClock(2 * nHover);
         },
         FALSE},
        {"Ctrl+Down", TRUE,
         [&] {
             input::PressKey(VK_CONTROL);
             Pump();
             Type(VK_DOWN);
             input::ReleaseKey(VK_CONTROL);
             Pump();
         },
         TRUE},
        {"resting 5 seconds on the open menu's title", TRUE,
         [&] {
             dockingtest::RunClock(4999);
             ASSERT_EQ(Lines(Popup(kFileMenu)), kShortFile);
             dockingtest::RunClock(1);
         },
         TRUE},
        {"a double-click on the title", FALSE,
         [&] {
             ArriveAt(Title(kFileMenu));
             input::DoubleClick(Title(kFileMenu));
             Pump();
         },
         TRUE},
    };
    CPoint ptShortMenu;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        CQXVPMenuBar::SetShowAllMenusAfterDelay(TRUE);
        CQXVPPopupMenu* pShort = nullptr;
        if (c.bOpenFirst) {
            // Every menu loop starts with the menu shortened again.
            Click(Title(kFileMenu));
            pShort = Popup(kFileMenu);
            ASSERT_NE(pShort, nullptr);
            ASSERT_EQ(Lines(pShort), kShortFile);
            ptShortMenu = TopLeft(pShort);
        }
        c.ask();
        CQXVPPopupMenu* pPopup = Popup(kFileMenu);
        ASSERT_NE(pPopup, nullptr);
        if (!c.bExpands) {
            EXPECT_EQ(Lines(pPopup), kShortFile);
            // A click still expands it.
            Click(LineCentre(pPopup, 2));
        }
        EXPECT_EQ(Lines(Popup(kFileMenu)), kWholeFile);
        if (pShort != nullptr) {
            EXPECT_EQ(Popup(kFileMenu), pShort);
        }
        EXPECT_EQ(TopLeft(Popup(kFileMenu)), ptShortMenu);
        EXPECT_EQ(CQXVPPopupMenu::GetActiveMenu(), Popup(kFileMenu));
        // The next menu of the same loop shows every item at once.
        MoveTo(Title(kEditMenu));
        ASSERT_NE(Popup(kEditMenu), nullptr);
        EXPECT_EQ(Lines(Popup(kEditMenu)), (std::vector<std::string>{"Cu&t", "&Copy", "&Paste"}));
        CloseMenus(kEditMenu);
        EXPECT_FALSE(CQXVPMenuBar::IsShowAllCommands());
    }
}

TEST_F(ShortenedMenuTest, AnExpandedMenuChoosesItsFormerlyHiddenCommandOnce) {
    Click(Title(kFileMenu));
    ASSERT_NE(Popup(kFileMenu), nullptr);
    Click(LineCentre(Popup(kFileMenu), 2));
    ASSERT_EQ(Lines(Popup(kFileMenu)), kWholeFile);
    Click(LineCentre(Popup(kFileMenu), 4));
    EXPECT_EQ(m_pFrame->CommandCount(ID_TEST_PRINT), 1);
    EXPECT_EQ(Popup(kFileMenu), nullptr);
    EXPECT_EQ(CQXVPPopupMenu::GetActiveMenu(), nullptr);
}

TEST_F(ShortenedMenuTest, TheShowAllItemsTipNamesTheKeyThatExpandsTheMenu) {
    // Resting on the item then only shows its tip.
    CQXVPMenuBar::SetShowAllMenusAfterDelay(FALSE);
    Click(Title(kFileMenu));
    CQXVPPopupMenu* pPopup = Popup(kFileMenu);
    ASSERT_NE(pPopup, nullptr);
    ASSERT_EQ(Lines(pPopup), kShortFile);
    ArriveAt(LineCentre(pPopup, 2));
    for (int ms = 0; ms < 1000; ms += 10) {
        platform::kernel::Clock::Advance(10);
        Pump();
    }
    HWND hTip = nullptr;
    while ((hTip = ::FindWindowExW(nullptr, hTip, TOOLTIPS_CLASSW, nullptr)) != nullptr &&
           !::IsWindowVisible(hTip)) {
    }
    ASSERT_NE(hTip, nullptr) << "a tip shows";
    wchar_t text[64] = {};
    ::GetWindowTextW(hTip, text, 64);
    EXPECT_STREQ(text, L"Expand (Ctrl+Down)");
    EXPECT_EQ(Lines(pPopup), kShortFile);
    CloseMenus(kFileMenu);
}

class ShortenedMenuPicture : public ShortenedMenus<::testing::TestWithParam<dockingtest::DockingLook>> {
protected:
    void Save(CQXVPPopupMenu* pPopup, const std::string& name) {
        CRect rectPopup;
        pPopup->GetWindowRect(rectPopup);
        const RECT area{rectPopup.left - 40, rectPopup.top - 40, rectPopup.right + 40, rectPopup.bottom + 20};
        EXPECT_TRUE(uitest::SavePicture(name, area));
    }
};

// The shortened menu with its expander hot, then the whole menu with its rarely used lines shaded as
// one band, the separator between them included: build/toolbars-showall-<look>.png and
// build/toolbars-showall-expanded-<look>.png.
TEST_P(ShortenedMenuPicture, AShortenedMenuEndsInTheLooksExpanderAndShadesWhatItLeftOut) {
    dockingtest::UseLook(GetParam(), m_hFrame);
    Click(Title(kFileMenu));
    CQXVPPopupMenu* pPopup = Popup(kFileMenu);
    ASSERT_NE(pPopup, nullptr);
    ArriveAt(LineCentre(pPopup, 2) + CPoint(0, 2));
    Save(pPopup, std::string("toolbars-showall-") + GetParam().name + ".png");

    Click(LineCentre(pPopup, 2));
    ASSERT_EQ(Lines(pPopup), kWholeFile);
    MoveTo(Title(kFileMenu));
    Save(pPopup, std::string("toolbars-showall-expanded-") + GetParam().name + ".png");
    // Read beside the lines, where no text falls: New is used, Save, the separator and Print are
    // one band.
    CRect rectBar;
    pPopup->GetMenuBar()->GetWindowRect(rectBar);
    const auto besideLine = [&](int iLine) {
        return dockingtest::ScreenPixel(CPoint(rectBar.left + 2, LineCentre(pPopup, iLine).y));
    };
    EXPECT_NE(besideLine(2), besideLine(0));
    EXPECT_EQ(besideLine(3), besideLine(2));
    EXPECT_EQ(besideLine(4), besideLine(2));
}

INSTANTIATE_TEST_SUITE_P(Looks, ShortenedMenuPicture, ::testing::ValuesIn(dockingtest::DockingLooks()),
                         [](const auto& info) {
                             return std::string(info.param.name == std::string("2003") ? "Look2003"
                                                                                       : info.param.name);
                         });

} // namespace
