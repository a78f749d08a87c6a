// The property sheet's outlook look as a user meets it: an outlook bar of page buttons at the left,
// the page frame beside it with its tab row out of sight; pages chosen by clicks on the buttons, by
// the sheet's keys and from code, the active page's button highlighted and scrolled into view; a
// page that will not be left; a page added while the sheet is shown. Pictures of the sheet in each
// look, build/uicontrols-sheet-outlook-<look>.png, and once on an X server,
// build/uicontrols-sheet-outlook-x11.png.

#include "platform/afx/PropSheetTypes.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"
#include "tests/support/ui/X11LookSession.h"
#include "tests/uicontrols/ControlsTestWindow.h"
#include "tests/uicontrols/SheetTestPages.h"
#include "ui/controls/PropertySheet.h"
#include "ui/toolbars/ToolbarButton.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using uicontrolstest::CTestPage;
namespace input = platform::user::input;

constexpr UINT kPageTemplates[] = {uicontrolstest::kGeneralPageId, uicontrolstest::kFoldersPageId,
                                   uicontrolstest::kNetworkPageId};

class PropertySheetOutlookTest : public uicontrolstest::ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        uicontrolstest::AddSheetPageResources();
    }
    void TearDown() override {
        if (m_sheet.GetSafeHwnd() != nullptr)
            m_sheet.DestroyWindow();
        ControlsTest::TearDown();
    }

    // The sheet in the outlook look with nPages pages (the three templates in turn), shown.
    void Show(int nPages) {
        for (int i = 0; i < nPages; ++i)
            m_pages.push_back(std::make_unique<CTestPage>(kPageTemplates[i % 3]));
        m_sheet.SetLook(CQXVPPropertySheet::PropSheetLook_OutlookBar, 120);
        for (auto& pPage : m_pages)
            m_sheet.AddPage(pPage.get());
        ASSERT_TRUE(m_sheet.Create(&m_parent, WS_POPUP | WS_CAPTION | WS_VISIBLE | WS_SYSMENU));
        m_sheet.SetWindowPos(nullptr, kLeft + 40, kTop + 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        input::PumpUntilIdle();
    }

    CQXVPPropSheetPane& Pane() { return m_sheet.GetPagesPane(); }
    CRect ButtonRect(int nButton) {
        CRect rect;
        Pane().GetItemRect(nButton, rect);
        return rect;
    }
    void ClickButton(int nButton) {
        CRect rect = ButtonRect(nButton);
        Pane().ClientToScreen(rect);
        ClickAt(rect.CenterPoint());
        input::PumpUntilIdle();
    }
    void PressCtrlAnd(BYTE vk) {
        input::PressKey(VK_CONTROL);
        input::TypeKey(vk);
        input::ReleaseKey(VK_CONTROL);
        uicontrolstest::PumpWithPreTranslation(m_sheet.GetSafeHwnd());
        input::PumpUntilIdle();
    }
    // Which page shows, as the user sees it: the visible page window.
    int ShownPage() const {
        int nShown = -1;
        for (int i = 0; i < m_sheet.GetPageCount(); ++i)
            if (const CPropertyPage* pPage = m_sheet.GetPage(i);
                pPage->GetSafeHwnd() != nullptr && pPage->IsWindowVisible())
                nShown = nShown == -1 ? i : -2;
        return nShown;
    }
    // The highlighted button is the page's, alone, and wholly inside the pane.
    void ExpectHighlighted(int nPage, const char* what) {
        EXPECT_EQ(Pane().GetHighlightedPageButton(), nPage) << what;
        for (int i = 0; i < Pane().GetCount(); ++i)
            EXPECT_EQ((Pane().GetButtonStyle(i) & TBBS_CHECKED) != 0, i == nPage) << what << ", button " << i;
        CRect rectClient;
        Pane().GetClientRect(rectClient);
        const CRect rectButton = ButtonRect(nPage);
        EXPECT_GE(rectButton.top, rectClient.top) << what;
        EXPECT_LE(rectButton.bottom, rectClient.bottom) << what;
    }

    std::vector<std::unique_ptr<CTestPage>> m_pages;
    CQXVPPropertySheet m_sheet{L"Options", &m_parent};
};

// The bar stands in the strip at the left, one button per page with the page's title; the page
// frame lies beside it with the tab row out of sight, and the first page's button is highlighted.
TEST_F(PropertySheetOutlookTest, TheBarStandsLeftOfThePagesWithOneButtonPerPage) {
    Show(3);
    CQXVPOutlookBar& bar = m_sheet.GetOutlookBar();
    ASSERT_NE(bar.GetSafeHwnd(), nullptr);
    EXPECT_EQ(bar.GetDlgCtrlID(), 0xE800);
    ASSERT_EQ(Pane().GetCount(), 3);
    EXPECT_EQ(Pane().GetButton(0)->m_strText, L"General");
    EXPECT_EQ(Pane().GetButton(2)->m_strText, L"Network");

    CRect rectTab;
    m_sheet.GetTabControl()->GetWindowRect(rectTab);
    m_sheet.ScreenToClient(rectTab);
    EXPECT_LT(rectTab.top, 0) << "the tab row above the client area";
    EXPECT_EQ(rectTab.left, 120);
    CRect rectBar;
    bar.GetWindowRect(rectBar);
    m_sheet.ScreenToClient(rectBar);
    EXPECT_EQ(rectBar, CRect(1, 1, 119, rectTab.bottom - 1));
    CRect rectPage;
    m_pages[0]->GetWindowRect(rectPage);
    m_sheet.ScreenToClient(rectPage);
    EXPECT_GE(rectPage.left, rectBar.right) << "the page took its new place";
    EXPECT_EQ(ShownPage(), 0);
    ExpectHighlighted(0, "at the start");
}

// Pages are chosen by clicks on their buttons, by Ctrl+Tab and Ctrl+PgDn and from code; the
// highlighted button follows each time.
TEST_F(PropertySheetOutlookTest, PagesSwitchByClicksByKeysAndFromCode) {
    Show(3);
    struct Step {
        const char* what;
        std::function<void()> act;
        int page;
    };
    // Each step's button is in view when it is clicked: the active page's button is scrolled into
    // view after each change.
    const Step steps[] = {
        {"a click on the second button", [&] { ClickButton(1); }, 1},
        {"Ctrl+Tab goes on to the third", [&] { PressCtrlAnd(VK_TAB); }, 2},
        {"Ctrl+PgUp goes back to the second", [&] { PressCtrlAnd(VK_PRIOR); }, 1},
        {"Ctrl+PgDn goes on to the third", [&] { PressCtrlAnd(VK_NEXT); }, 2},
        {"Ctrl+Tab wraps round to the first", [&] { PressCtrlAnd(VK_TAB); }, 0},
        {"the page chosen from code", [&] { m_sheet.SetActivePage(2); }, 2},
        {"a click on the second button", [&] { ClickButton(1); }, 1},
    };
    for (const Step& step : steps) {
        step.act();
        input::PumpUntilIdle();
        EXPECT_EQ(m_sheet.GetActiveIndex(), step.page) << step.what;
        EXPECT_EQ(ShownPage(), step.page) << step.what;
        ExpectHighlighted(step.page, step.what);
    }
}

// A page that will not be left keeps the highlight on its own button.
TEST_F(PropertySheetOutlookTest, APageThatWillNotBeLeftKeepsItsButton) {
    Show(3);
    m_pages[0]->allowLeave = FALSE;
    ClickButton(1);
    EXPECT_EQ(ShownPage(), 0);
    ExpectHighlighted(0, "refused");
    m_pages[0]->allowLeave = TRUE;
    ClickButton(1);
    EXPECT_EQ(ShownPage(), 1);
    ExpectHighlighted(1, "allowed");
}

// With more pages than the bar shows, the button of a page chosen by keys is scrolled into view,
// and back when the first page is chosen again.
TEST_F(PropertySheetOutlookTest, TheActivePagesButtonIsScrolledIntoView) {
    Show(14);
    CRect rectClient;
    Pane().GetClientRect(rectClient);
    ASSERT_GT(ButtonRect(13).bottom, rectClient.bottom) << "the last button starts out of view";
    PressCtrlAnd(VK_PRIOR);
    EXPECT_EQ(m_sheet.GetActiveIndex(), 13);
    ExpectHighlighted(13, "the last page");
    EXPECT_GT(Pane().GetFirstVisibleButton(), 0);
    PressCtrlAnd(VK_TAB);
    EXPECT_EQ(m_sheet.GetActiveIndex(), 0);
    ExpectHighlighted(0, "the first page again");
}

TEST_F(PropertySheetOutlookTest, APageAddedWhileShownGetsItsButtonAtOnce) {
    Show(2);
    CTestPage extra{uicontrolstest::kNetworkPageId};
    m_sheet.AddPage(&extra);
    input::PumpUntilIdle();
    ASSERT_EQ(Pane().GetCount(), 3);
    EXPECT_EQ(Pane().GetButton(2)->m_strText, L"Network");
    PressCtrlAnd(VK_PRIOR);
    EXPECT_EQ(ShownPage(), 2) << "Ctrl+PgUp wraps round to the new page";
    ExpectHighlighted(2, "the new page");
    m_sheet.DestroyWindow();
}

// ---- Pictures ----

class PropertySheetOutlookLookTest : public PropertySheetOutlookTest,
                                     public ::testing::WithParamInterface<dockingtest::DockingLook> {};

// The sheet in each look, its second page chosen by a click on its button.
TEST_P(PropertySheetOutlookLookTest, PictureOfTheSheetOnItsSecondPage) {
    Show(3);
    dockingtest::UseLook(GetParam(), m_sheet.GetSafeHwnd());
    ClickButton(1);
    EXPECT_EQ(ShownPage(), 1);
    ExpectHighlighted(1, GetParam().name);
    CRect area;
    m_sheet.GetWindowRect(area);
    area.InflateRect(4, 4);
    const std::string name = std::string("uicontrols-sheet-outlook-") + GetParam().name + ".png";
    EXPECT_TRUE(uitest::SavePicture(name, area));
}

INSTANTIATE_TEST_SUITE_P(Looks, PropertySheetOutlookLookTest,
                         ::testing::ValuesIn(dockingtest::DockingLooks()),
                         [](const auto& info) { return std::string(info.param.name); });

// The sheet once on an X server of the test's own, in the 2003 look the program uses, its second
// page chosen by a click on its button.
using PropertySheetOutlookX11Test = dockingtest::OnXServer<PropertySheetOutlookTest, 20'000'000>;

TEST_F(PropertySheetOutlookX11Test, TheSheetOnItsSecondPage) {
    Show(3);
    dockingtest::UseLook(dockingtest::DockingLooks()[2], m_sheet.GetSafeHwnd());
    ClickButton(1);
    EXPECT_EQ(ShownPage(), 1);
    m_x->Settle();
    CRect area;
    m_sheet.GetWindowRect(area);
    area.InflateRect(4, 4);
    EXPECT_TRUE(uitest::SavePicture(m_x->Probe(), "uicontrols-sheet-outlook-x11.png", area));
}

} // namespace
