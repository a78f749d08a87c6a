// The framework's property sheet with its pages behind the framework's tab window: pages switched
// by clicks on the tabs and by the sheet's keys, the tabs following a page chosen from code, a page
// that refuses to be left, a page added while the sheet is shown, and the strip's scroll arrows,
// there only while the tabs overflow, scrolling the last tab into sight and back. Pictures of the
// sheet in each look, build/uicontrols-sheet-<look>.png.

#include "ui/controls/PropertySheet.h"
#include "platform/display/HeadlessDisplay.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/Picture.h"
#include "tests/support/xvfb/X11Screen.h"
#include "tests/support/xvfb/XvfbDisplay.h"
#include "tests/support/xvfb/XvfbServer.h"
#include "tests/uicontrols/ControlsTestWindow.h"
#include "tests/uicontrols/SheetTestPages.h"
#include "ui/foundation/GlobalData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using dockingtest::BuildDir;
using dockingtest::DockingLook;
using uicontrolstest::ClientOnScreen;
using uicontrolstest::CTestPage;
namespace input = platform::user::input;

// Drives a modeless property sheet in the tab window look with simulated mouse and keys, and
// checks that the sheet's active index, the tab window's active tab and the visible page window
// agree. The fixture prepares a sheet with two pages but does not create its window, so a test can
// add pages first and then call Show, or add one afterwards to see a live sheet change. Clicks go
// to screen points worked out from the current tab rectangles. The parameterized class reuses the
// fixture for one picture per look, while the last test builds its own owner, pages and sheet on
// an X server under a manual clock.
class PropertySheetTest : public uicontrolstest::ControlsTest {
protected:
    // The look and the first two pages are set before any window exists. m_network is left out on
    // purpose of the page count: tests that want three tabs add it themselves, before or after
    // Show.
    void SetUp() override {
        ControlsTest::SetUp();
        uicontrolstest::AddSheetPageResources();
        m_sheet.SetLook(CQXVPPropertySheet::PropSheetLook_OneNoteTabs);
        m_sheet.AddPage(&m_general);
        m_sheet.AddPage(&m_folders);
    }

    // Some tests destroy the sheet's window themselves, so the handle is checked first. The sheet
    // goes before the base's TearDown because it was created with m_parent as its parent.
    void TearDown() override {
        if (m_sheet.GetSafeHwnd() != nullptr)
            m_sheet.DestroyWindow();
        ControlsTest::TearDown();
    }

    // The ASSERT ends only this helper when creation fails, not the calling test. Calling it again
    // after DestroyWindow creates the window anew with the pages the sheet has by then.
    void Show() {
        ASSERT_TRUE(m_sheet.Create(&m_parent, WS_POPUP | WS_CAPTION | WS_VISIBLE | WS_SYSMENU));
        // SWP_NOSIZE makes the two zeros meaningless, so the sheet keeps the size it worked out
        // for its pages and only moves.
        m_sheet.SetWindowPos(nullptr, kLeft + 40, kTop + 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        input::PumpUntilIdle();
    }

    // GetTabRect answers in the tab window's client coordinates, while clicks need screen
    // coordinates. The rectangle is read at each call, so call this right before the click, as
    // tabs can move when the strip scrolls or changes.
    CPoint TabCenter(int iTab) const {
        CRect rect;
        m_sheet.GetTab().GetTabRect(iTab, rect);
        m_sheet.GetTab().ClientToScreen(rect);
        return rect.CenterPoint();
    }

    // Which page shows, as the user sees it: the visible page window.
    int ShownPage() const {
        // -1 means that no page is visible; the first visible one sets its index, and a further
        // one turns the result into -2, which then stays. Two pages showing at once therefore
        // never pass for a valid index.
        int shown = -1;
        for (int i = 0; i < m_sheet.GetPageCount(); ++i)
            if (const CPropertyPage* pPage = m_sheet.GetPage(i);
                pPage->GetSafeHwnd() != nullptr && pPage->IsWindowVisible())
                shown = shown == -1 ? i : -2;
        return shown;
    }

    // The shown page lies inside the tab window's page area.
    void ExpectPageInTabArea(int iPage) const {
        // The area comes in the tab window's client coordinates and GetWindowRect in screen
        // coordinates, so the area is converted before the two are compared for exact equality.
        CRect area;
        m_sheet.GetTab().GetWndArea(area);
        m_sheet.GetTab().ClientToScreen(area);
        CRect page;
        m_sheet.GetPage(iPage)->GetWindowRect(page);
        EXPECT_EQ(page, area) << "page " << iPage << " fills the tab window's page area";
    }

    // The pages are declared before the sheet, so they are destroyed after it; the sheet is given
    // only their addresses.
    CTestPage m_general{uicontrolstest::kGeneralPageId};
    CTestPage m_folders{uicontrolstest::kFoldersPageId};
    CTestPage m_network{uicontrolstest::kNetworkPageId};
    CQXVPPropertySheet m_sheet{L"Options", &m_parent};
};

// The platform's tab control stays as a hidden window that still has a rectangle, and the tab
// window is measured against it: a control from 10 to 300 across gives a tab window from 8 to 302,
// with the same top and bottom. Without WS_TABSTOP, the Tab key passes the hidden control by.
TEST_F(PropertySheetTest, TheTabWindowTakesThePlaceOfThePlatformTabRow) {
    Show();
    ASSERT_NE(m_sheet.GetTab().GetSafeHwnd(), nullptr);
    EXPECT_TRUE(m_sheet.GetTab().IsWindowVisible());
    EXPECT_FALSE(m_sheet.GetTabControl()->IsWindowVisible());
    EXPECT_EQ(m_sheet.GetTabControl()->GetStyle() & WS_TABSTOP, 0u);
    EXPECT_EQ(m_sheet.GetTab().GetDlgCtrlID(), static_cast<int>(CQXVPPropertySheet::kTabWndId));
    EXPECT_EQ(m_sheet.GetTab().GetTabsNum(), 2);
    CRect tabWnd;
    m_sheet.GetTab().GetWindowRect(tabWnd);
    CRect tabCtrl;
    m_sheet.GetTabControl()->GetWindowRect(tabCtrl);
    EXPECT_EQ(tabWnd, CRect(tabCtrl.left - 2, tabCtrl.top, tabCtrl.right + 2, tabCtrl.bottom))
        << "two pixels wider than the platform's tab control on each side";
    EXPECT_EQ(m_sheet.GetTab().GetActiveTab(), 0);
    EXPECT_EQ(ShownPage(), 0);
    ExpectPageInTabArea(0);
}

TEST_F(PropertySheetTest, PagesSwitchByClicksOnTabsByKeysAndFromCode) {
    m_sheet.AddPage(&m_network);
    Show();
    struct Step {
        const char* what;
        std::function<void()> act;
        int page;
    };
    // The steps build on one another, so their order matters: from page 0 they go to 1, 2, 0, 2, 1
    // and 0. Each one changes the page, so a step that does nothing fails its own check.
    const Step steps[] = {
        {"a click on the second tab", [&] { ClickAt(TabCenter(1)); }, 1},
        {"a click on the third tab", [&] { ClickAt(TabCenter(2)); }, 2},
        {"Ctrl+Tab wraps round to the first",
         [&] {
             // Ctrl goes down before Tab and up after it, so that the key arrives as Ctrl+Tab. The
             // pump with pre-translation follows, as the sheet takes such keys before ordinary
             // dispatch.
             input::PressKey(VK_CONTROL);
             input::TypeKey(VK_TAB);
             input::ReleaseKey(VK_CONTROL);
             uicontrolstest::PumpWithPreTranslation(m_sheet.GetSafeHwnd());
         },
         0},
        {"Ctrl+Shift+Tab goes back to the last",
         [&] {
             // Shift is held inside Ctrl, which reverses the direction: from page 0 the sheet
             // wraps back to page 2.
             input::PressKey(VK_CONTROL);
             input::PressKey(VK_SHIFT);
             input::TypeKey(VK_TAB);
             input::ReleaseKey(VK_SHIFT);
             input::ReleaseKey(VK_CONTROL);
             uicontrolstest::PumpWithPreTranslation(m_sheet.GetSafeHwnd());
         },
         2},
        {"the page chosen from code", [&] { m_sheet.SetActivePage(1); }, 1},
        {"a click on the first tab", [&] { ClickAt(TabCenter(0)); }, 0},
    };
    // Index, tab and visible window are checked separately, because a switch could update one and
    // leave another behind.
    for (const Step& step : steps) {
        step.act();
        input::PumpUntilIdle();
        EXPECT_EQ(m_sheet.GetActiveIndex(), step.page) << step.what;
        EXPECT_EQ(m_sheet.GetTab().GetActiveTab(), step.page) << step.what;
        EXPECT_EQ(ShownPage(), step.page) << step.what;
        ExpectPageInTabArea(step.page);
    }
}

// The same click is made twice and only allowLeave differs, so the second one shows that the
// page's refusal, and not a missed tab, stopped the first.
TEST_F(PropertySheetTest, APageThatWillNotBeLeftKeepsItsTab) {
    Show();
    m_general.allowLeave = FALSE;
    ClickAt(TabCenter(1));
    input::PumpUntilIdle();
    EXPECT_EQ(m_sheet.GetActiveIndex(), 0);
    EXPECT_EQ(m_sheet.GetTab().GetActiveTab(), 0);
    EXPECT_EQ(ShownPage(), 0);
    m_general.allowLeave = TRUE;
    ClickAt(TabCenter(1));
    EXPECT_EQ(m_sheet.GetTab().GetActiveTab(), 1);
    EXPECT_EQ(ShownPage(), 1);
}

// The tab count is read straight after AddPage without pumping messages, so the tab has to be
// added within the call itself. The new page becomes index 2, behind the two from SetUp.
TEST_F(PropertySheetTest, APageAddedWhileShownGetsItsTabAtOnce) {
    Show();
    m_sheet.AddPage(&m_network);
    ASSERT_EQ(m_sheet.GetTab().GetTabsNum(), 3);
    CString label;
    m_sheet.GetTab().GetTabLabel(2, label);
    EXPECT_EQ(label, CString(L"Network"));
    EXPECT_EQ(ShownPage(), 0) << "adding a page does not show it";
    ClickAt(TabCenter(2));
    EXPECT_EQ(m_sheet.GetActiveIndex(), 2);
    EXPECT_EQ(ShownPage(), 2);
    ExpectPageInTabArea(2);
}

TEST_F(PropertySheetTest, TheStripShowsScrollArrowsOnlyWhileItsTabsOverflowAndThenTheyScrollIt) {
    Show();
    // The reference stays usable across the DestroyWindow and the second Show below, since it
    // names the sheet's tab object and not its window.
    CQXVPTabWnd& tabs = m_sheet.GetTab();
    const auto shown = [&tabs](UINT nID) {
        return tabs.GetButton(nID).GetSafeHwnd() != nullptr && tabs.GetButton(nID).IsWindowVisible();
    };
    EXPECT_FALSE(shown(CQXVPTabWnd::kScrollLeft)) << "two tabs fit: no arrows";
    EXPECT_FALSE(shown(CQXVPTabWnd::kScrollRight)) << "two tabs fit: no arrows";
    m_sheet.DestroyWindow();

    // Enough pages that their tabs reach past the strip.
    std::vector<std::unique_ptr<CTestPage>> more;
    // Eight pages on top of the fixture's two make ten tabs. The sheet gets raw addresses, which
    // stay valid while the vector grows because each page is allocated on its own.
    for (int i = 0; i < 8; ++i) {
        more.push_back(std::make_unique<CTestPage>(uicontrolstest::kNetworkPageId));
        m_sheet.AddPage(more.back().get());
    }
    Show();
    ASSERT_TRUE(shown(CQXVPTabWnd::kScrollLeft)) << "the tabs overflow: arrows";
    ASSERT_TRUE(shown(CQXVPTabWnd::kScrollRight)) << "the tabs overflow: arrows";
    CRect strip;
    tabs.GetTabsRect(strip);
    CRect last;
    tabs.GetTabRect(tabs.GetTabsNum() - 1, last);
    ASSERT_GT(last.right, strip.right) << "the last tab lies beyond the strip";
    // These are screen rectangles, unlike strip and last, which are in the tab window's client
    // coordinates. They are read once and used for all the clicks below, so the arrows must stay
    // where they are while the tabs scroll.
    CRect arrows[2];
    tabs.GetButton(CQXVPTabWnd::kScrollLeft).GetWindowRect(arrows[0]);
    tabs.GetButton(CQXVPTabWnd::kScrollRight).GetWindowRect(arrows[1]);
    for (const CRect& arrow : arrows) {
        // A copy is converted to screen coordinates, as strip itself is still needed in client
        // coordinates further down.
        CRect tabsOnScreen = strip;
        tabs.ClientToScreen(tabsOnScreen);
        CRect both;
        EXPECT_FALSE(both.IntersectRect(arrow, tabsOnScreen)) << "the arrows take room of their own";
    }

    // The right arrow brings the tabs beyond the strip into sight, the left one takes them back.
    int nClicks = 0;
    // last is read again after each click, since scrolling moves it. The bound of one click per
    // tab, ten here, ends the loop if the arrow does nothing, and the check after it then fails.
    for (; last.right > strip.right && nClicks < tabs.GetTabsNum(); ++nClicks) {
        ClickAt(arrows[1].CenterPoint());
        tabs.GetTabRect(tabs.GetTabsNum() - 1, last);
    }
    EXPECT_LE(last.right, strip.right) << "the last tab came into sight";
    EXPECT_GT(tabs.GetFirstShownTab(), 0);
    // As many clicks to the left as were made to the right must lead back to the first tab.
    for (int i = 0; i < nClicks; ++i)
        ClickAt(arrows[0].CenterPoint());
    EXPECT_EQ(tabs.GetFirstShownTab(), 0);
    CRect first;
    tabs.GetTabRect(0, first);
    EXPECT_GE(first.left, strip.left) << "the first tab back in sight";
    // The window is destroyed here because the pages in the local vector are gone before TearDown
    // runs.
    m_sheet.DestroyWindow();
}

class PropertySheetLookTest : public PropertySheetTest, public ::testing::WithParamInterface<DockingLook> {};

// The click makes the second tab active, then the pointer moves to the third without pressing, so
// one picture holds an active tab and one under the pointer.
TEST_P(PropertySheetLookTest, PictureOfTheSheetOnItsSecondPage) {
    m_sheet.AddPage(&m_network);
    Show();
    dockingtest::UseLook(GetParam(), m_sheet.GetSafeHwnd());
    ClickAt(TabCenter(1));
    dockingtest::MoveTo(TabCenter(2));
    input::PumpUntilIdle();
    EXPECT_EQ(ShownPage(), 1);
    CRect area;
    m_sheet.GetWindowRect(area);
    const std::string name = std::string("uicontrols-sheet-") + GetParam().name + ".png";
    EXPECT_TRUE(uitest::SavePicture(name, area));
}

// The look's name becomes the test's suffix, so names must be unique and made of characters that
// GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Looks, PropertySheetLookTest, ::testing::ValuesIn(dockingtest::DockingLooks()),
                         [](const ::testing::TestParamInfo<DockingLook>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

namespace {

// The sheet once on an X server of the test's own, its second tab clicked there:
// build/uicontrols-sheet-x11.png.
TEST(PropertySheetX11Test, TheSheetSwitchesPagesOnAnXServer) {
    if (displaytest::XvfbServer::Binary().empty())
        GTEST_SKIP() << "Xvfb is not installed; the sheet is not shown on X11";
    auto x = std::make_unique<displaytest::XvfbDisplay>();
    ASSERT_EQ(x->Failure(), "");
    // The clock is set only after the display has been checked, so a skipped or failed start
    // leaves it alone. The block below ends the sheet, its pages and the owner before the clock is
    // switched back.
    platform::kernel::Clock::SetManual(30'000'000);
    {
        uicontrolstest::AddSheetPageResources();
        uicontrolstest::CCommandRecorder owner;
        ASSERT_TRUE(owner.Make(CRect(40, 40, 560, 400)));
        CTestPage general{uicontrolstest::kGeneralPageId};
        CTestPage folders{uicontrolstest::kFoldersPageId};
        CQXVPPropertySheet sheet{L"Options", &owner};
        sheet.SetLook(CQXVPPropertySheet::PropSheetLook_OneNoteTabs);
        sheet.AddPage(&general);
        sheet.AddPage(&folders);
        ASSERT_TRUE(sheet.Create(&owner, WS_POPUP | WS_CAPTION | WS_VISIBLE | WS_SYSMENU));
        sheet.SetWindowPos(nullptr, 80, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        input::PumpUntilIdle();
        CRect tab;
        sheet.GetTab().GetTabRect(1, tab);
        sheet.GetTab().ClientToScreen(tab);
        // The clock is under manual control, so it is moved on by hand before the press.
        platform::kernel::Clock::Advance(1000);
        dockingtest::Press(tab.CenterPoint());
        dockingtest::Release();
        input::PumpUntilIdle();
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        EXPECT_TRUE(folders.IsWindowVisible());

        CRect edit;
        folders.GetDlgItem(21)->GetWindowRect(edit);
        const COLORREF window = ::GetSysColor(COLOR_WINDOW);
        // Drawing reaches the server with a delay, so the pixel is waited for. It lies 4 pixels in
        // from the edit field's bottom right corner: a field ending at (300, 200) is probed at
        // (296, 196), inside its border.
        EXPECT_EQ(displaytest::WaitForScreenPixel(x->Probe(), edit.BottomRight() + CPoint(-4, -4), window),
                  window)
            << "the second page reached the server";
        CRect area;
        sheet.GetWindowRect(area);
        EXPECT_TRUE(uitest::SavePicture(x->Probe(), "uicontrols-sheet-x11.png", area));
        // The sheet goes before its owner, and the pump handles what is left over while the
        // display still exists.
        sheet.DestroyWindow();
        owner.DestroyWindow();
        input::PumpUntilIdle();
    }
    // The clock is shared by the whole process, so later tests need it back on automatic.
    platform::kernel::Clock::SetAutomatic();
}

} // namespace
