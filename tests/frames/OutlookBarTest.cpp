// The outlook bar as a user meets it, through the input queue on the test clock: a click on a page
// button brings its page up between the buttons above and below it; in the 2003 layout the
// splitter dragged up shows more large buttons; the options dialog reorders and hides pages; custom
// pages come back from the registry; a bar that cannot float takes only outlook bars and panes.

#include "platform/afx/ScriptedUser.h"
#include "platform/base/Archive.h"
#include "platform/controls/BasicControls.h"
#include "platform/user/InputDriver.h"
#include "tests/frames/OutlookBarTestFrame.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/toolbars/RegistryScope.h"
#include "ui/foundation/FrameworkNames.h"
#include "ui/foundation/RegistryForm.h"
#include "ui/foundation/RegistryHolder.h"
#include "ui/frames/OutlookBarDockingPane.h"
#include "ui/frames/OutlookLayoutMath.h"
#include "ui/frames/OutlookOptionsDlg.h"
#include "ui/toolbars/DataVersion.h"
#include "ui/toolbars/ToolBar.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace outlookbartest {

using framestest::COutlookTestFrame;
using framestest::PageButtonCentre;
using platform::afx::ScriptedUser;
namespace input = platform::user::input;

// Fixture for the tests that drive a real outlook bar frame. Each test makes its own frame with
// MakeFrame, as the layout and the bar's style are fixed there, and reaches the bar's tabs through
// Pages.
class OutlookBarTest : public dockingtest::FrameTest<COutlookTestFrame> {
protected:
    OutlookBarTest() : FrameTest(71'000'000) {}

    void TearDown() override {
        // A test that stops in the middle of a drag leaves the button down. It is let go, and the
        // messages that causes are handled, while the frame still exists.
        input::ReleaseButton();
        input::PumpUntilIdle();
        FrameTest::TearDown();
    }

    void MakeFrame(BOOL bMode2003 = FALSE, DWORD dwControlBarStyle = 0) {
        Adopt(COutlookTestFrame::Make(CSize(640, 480), bMode2003, dwControlBarStyle));
        ASSERT_NE(m_pFrame, nullptr);
        // The first layout is finished here, so tests can read rectangles straight away.
        input::PumpUntilIdle();
    }

    CQXVPOutlookWnd& Pages() { return m_pFrame->Pages(); }
    CRect TabRect(int iTab) {
        CRect rect;
        Pages().GetTabRect(iTab, rect);
        return rect;
    }
    void ClickPage(int iTab) {
        // Moves the test clock past the double click time. Otherwise a press soon after an earlier
        // one at the same spot could count as a double click.
        platform::kernel::Clock::Advance(::GetDoubleClickTime() + 1);
        dockingtest::Press(PageButtonCentre(Pages(), iTab));
        dockingtest::Release();
    }
    // The labels in the present tab order, which is how the tests see pages being reordered, moved
    // away or added. Hidden pages are listed as well.
    std::vector<CString> Labels() {
        std::vector<CString> labels;
        for (int i = 0; i < Pages().GetTabsNum(); ++i) {
            CString strLabel;
            Pages().GetTabLabel(i, strLabel);
            labels.push_back(strLabel);
        }
        return labels;
    }
};

// With page 2 of five active, buttons 0 to 2 are stacked from the top, buttons 3 and 4 stand at
// the bottom, and the page fills the space between buttons 2 and 3.
TEST_F(OutlookBarTest, AClickedPageKeepsTheButtonsUpToItOnTopAndTheRestAtTheBottom) {
    MakeFrame();
    ClickPage(2);
    ASSERT_EQ(2, Pages().GetActiveTab());
    CRect rectClient;
    Pages().GetClientRect(rectClient);
    const int h = TabRect(0).Height();
    ASSERT_GT(h, 0);
    // The buttons start one pixel inside the client area, and they end one pixel inside it at the
    // bottom.
    EXPECT_EQ(rectClient.top + 1, TabRect(0).top);
    EXPECT_EQ(TabRect(0).bottom, TabRect(1).top);
    EXPECT_EQ(TabRect(1).bottom, TabRect(2).top);
    EXPECT_EQ(rectClient.bottom - 1, TabRect(4).bottom) << "the last button at the bottom";
    EXPECT_EQ(TabRect(3).bottom, TabRect(4).top);
    EXPECT_EQ(TabRect(2).bottom, Pages().GetPageRect().top) << "the page under its button";
    EXPECT_EQ(TabRect(3).top, Pages().GetPageRect().bottom) << "and over the next";

    CQXVPOutlookBarPane& contacts = m_pFrame->m_panes[2];
    EXPECT_TRUE(contacts.IsWindowVisible());
    EXPECT_FALSE(m_pFrame->m_panes[0].IsWindowVisible());
    CRect rectPane;
    contacts.GetWindowRect(rectPane);
    // GetWindowRect answers in screen coordinates while the page rectangle is in the client
    // coordinates of the tab window, so one is converted before they are compared.
    Pages().ScreenToClient(rectPane);
    EXPECT_EQ(Pages().GetPageRect(), rectPane);

    // The last page has no button below it, so all five are stacked on top and the page runs down
    // to the one pixel margin.
    ClickPage(4);
    EXPECT_EQ(4, Pages().GetActiveTab());
    EXPECT_EQ(rectClient.bottom - 1, Pages().GetPageRect().bottom) << "the last page reaches the bottom";
    EXPECT_EQ(TabRect(3).bottom, TabRect(4).top);
    EXPECT_EQ(TabRect(4).bottom, Pages().GetPageRect().top);
}

// One large button is showing at first. A drag of three button heights makes it 1 + 3 = 4, and a
// second such drag would make it 7 but stops at the five pages there are.
TEST_F(OutlookBarTest, In2003DraggingTheSplitterUpByThreeButtonsShowsUpToThreeMore) {
    MakeFrame(TRUE);
    Pages().SetVisiblePageButtons(1);
    Pages().RecalcLayout();
    input::PumpUntilIdle();
    // A page shown only as an icon has an empty tab rectangle, so counting the others gives the
    // large buttons really laid out, independently of GetVisiblePageButtons.
    const auto largeButtons = [this] {
        int n = 0;
        for (int i = 0; i < Pages().GetTabsNum(); ++i)
            n += TabRect(i).IsRectEmpty() ? 0 : 1;
        return n;
    };
    ASSERT_EQ(1, largeButtons());
    // Without room for four buttons the drag would stop early for lack of height, and the count
    // below would prove nothing.
    ASSERT_GE(Pages().GetMaxVisiblePageButtons(), 4) << "room for more";
    const int h = TabRect(0).Height();
    CPoint ptSplitter = Pages().GetSplitterRect().CenterPoint();
    Pages().ClientToScreen(&ptSplitter);
    dockingtest::DragBy(ptSplitter, ptSplitter - CPoint(0, 3 * h), 3);
    EXPECT_EQ(4, Pages().GetVisiblePageButtons());
    EXPECT_EQ(4, largeButtons());
    // Five pages less four large buttons leave one icon, and the drop-down makes two.
    EXPECT_EQ(2, Pages().GetToolBar().GetCount()) << "the fifth page's icon and the drop-down";

    // The splitter moved with the first drag, so its position has to be read again.
    CPoint ptAgain = Pages().GetSplitterRect().CenterPoint();
    Pages().ClientToScreen(&ptAgain);
    dockingtest::DragBy(ptAgain, ptAgain - CPoint(0, 3 * h), 3);
    EXPECT_EQ(framestest::kOutlookPages, Pages().GetVisiblePageButtons())
        << "never more than there are pages";
    EXPECT_EQ(framestest::kOutlookPages, largeButtons());
}

TEST_F(OutlookBarTest, TheOptionsDialogMovesPagesAndOkReordersThem) {
    // The program's application object registers the window system's controls; a test does it.
    platform::controls::RegisterBasicControls();
    MakeFrame(TRUE);
    ScriptedUser user;
    std::vector<bool> upEnabled;
    // The first state of Move Up is read before the selection changes, so it belongs to the item
    // the dialog selects by itself. LB_SETCURSEL sends no notification, which is why LBN_SELCHANGE
    // is sent by hand to let the dialog update its buttons.
    user.WhenModal([&](HWND hDlg) {
        upEnabled.push_back(::IsWindowEnabled(ScriptedUser::FindControl(hDlg, IDC_QXV_OUTLOOK_MOVE_UP)) !=
                            FALSE);
        // "Contacts" down once, then up twice: it ends first.
        HWND hList = ScriptedUser::FindControl(hDlg, IDC_QXV_OUTLOOK_PAGES);
        ::SendMessageW(hList, LB_SETCURSEL, 2, 0);
        ::SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(IDC_QXV_OUTLOOK_PAGES, LBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(hList));
    });
    // The steps run one after another in the order they are queued. "Contacts" goes from index 2
    // to 3 here, and the three moves up then take it to 2, 1 and 0.
    user.WhenModal([&](HWND hDlg) { user.Click(hDlg, IDC_QXV_OUTLOOK_MOVE_DOWN); });
    user.WhenModal([&](HWND hDlg) { user.Click(hDlg, IDC_QXV_OUTLOOK_MOVE_UP); });
    user.WhenModal([&](HWND hDlg) { user.Click(hDlg, IDC_QXV_OUTLOOK_MOVE_UP); });
    user.WhenModal([&](HWND hDlg) { user.Click(hDlg, IDC_QXV_OUTLOOK_MOVE_UP); });
    // "Contacts" is now the first item, so Move Up has to be disabled again. OK must come last,
    // since it ends the dialog the earlier steps work on.
    user.WhenModal([&](HWND hDlg) {
        upEnabled.push_back(::IsWindowEnabled(ScriptedUser::FindControl(hDlg, IDC_QXV_OUTLOOK_MOVE_UP)) !=
                            FALSE);
        user.Click(hDlg, IDOK);
    });
    // Posted rather than sent: the command runs a modal dialog, and a sent message would not
    // return until that closed. The steps are already queued when WaitForIdle lets the dialog
    // open.
    Pages().PostMessage(WM_COMMAND, ID_QXV_OUTLOOK_OPTIONS);
    user.WaitForIdle();
    EXPECT_TRUE(user.Problems().empty());
    EXPECT_EQ((std::vector<bool>{false, false}), upEnabled) << "Move Up is disabled on the first item";
    EXPECT_EQ((std::vector<CString>{L"Contacts", L"Mail", L"Calendar", L"Tasks", L"Notes"}), Labels());
}

// The middle of a list item, or of its check box, on the screen.
POINT ListItemPoint(HWND hList, int iItem, bool bCheckBox = false) {
    RECT rect{};
    ::SendMessageW(hList, LB_GETITEMRECT, static_cast<WPARAM>(iItem), reinterpret_cast<LPARAM>(&rect));
    // The check box is hit 8 pixels from the item's left edge. For an item from 0 to 100 that
    // gives x = 8, against 50 for its middle.
    POINT point{bCheckBox ? rect.left + 8 : (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ::ClientToScreen(hList, &point);
    return point;
}

TEST_F(OutlookBarTest, TheOptionsDialogWorksByMouseAndKeys) {
    platform::controls::RegisterBasicControls();
    MakeFrame(TRUE);
    ScriptedUser user;
    const auto list = [](HWND hDlg) { return ScriptedUser::FindControl(hDlg, IDC_QXV_OUTLOOK_PAGES); };
    const auto enabled = [](HWND hDlg, int nID) {
        return ::IsWindowEnabled(ScriptedUser::FindControl(hDlg, nID)) != FALSE;
    };
    // Gets two entries at each of two stops, Move Up and then Move Down: both enabled for "Tasks"
    // in the middle of the list, and only Move Up for "Notes" at its end.
    std::vector<bool> upDown;
    // "Tasks" clicked and moved up twice by mouse; "Notes" clicked, where Move Down is disabled;
    // "Calendar" unticked on its box and "Contacts" with Space; Enter ends the dialog with OK.
    user.WhenModal([&](HWND hDlg) { input::Click(ListItemPoint(list(hDlg), 3)); });
    user.WhenModal([&](HWND hDlg) {
        upDown.insert(upDown.end(),
                      {enabled(hDlg, IDC_QXV_OUTLOOK_MOVE_UP), enabled(hDlg, IDC_QXV_OUTLOOK_MOVE_DOWN)});
        user.Click(hDlg, IDC_QXV_OUTLOOK_MOVE_UP);
    });
    // After this second move the list reads Mail, Tasks, Calendar, Contacts, Notes. The item
    // numbers in the steps below refer to this order, so "Calendar" is 2 and "Contacts" is 3.
    user.WhenModal([&](HWND hDlg) { user.Click(hDlg, IDC_QXV_OUTLOOK_MOVE_UP); });
    user.WhenModal([&](HWND hDlg) {
        // The clicks in the list are kept apart by more than the double click time, so that none
        // is joined with the one before it.
        platform::kernel::Clock::Advance(::GetDoubleClickTime() + 1);
        input::Click(ListItemPoint(list(hDlg), 4));
    });
    user.WhenModal([&](HWND hDlg) {
        upDown.insert(upDown.end(),
                      {enabled(hDlg, IDC_QXV_OUTLOOK_MOVE_UP), enabled(hDlg, IDC_QXV_OUTLOOK_MOVE_DOWN)});
        platform::kernel::Clock::Advance(::GetDoubleClickTime() + 1);
        input::Click(ListItemPoint(list(hDlg), 2, true));
    });
    // The click lands on the middle of the item, away from its box, and so only selects it. Space
    // then unticks the selected item.
    user.WhenModal([&](HWND hDlg) {
        platform::kernel::Clock::Advance(::GetDoubleClickTime() + 1);
        input::Click(ListItemPoint(list(hDlg), 3));
        input::TypeKey(VK_SPACE);
    });
    user.WhenModal([&](HWND) { input::TypeKey(VK_RETURN); });
    Pages().PostMessage(WM_COMMAND, ID_QXV_OUTLOOK_OPTIONS);
    user.WaitForIdle();
    EXPECT_TRUE(user.Problems().empty());
    EXPECT_EQ((std::vector<bool>{true, true, true, false}), upDown)
        << "Move Down is disabled on the last item";
    EXPECT_EQ((std::vector<CString>{L"Mail", L"Tasks", L"Calendar", L"Contacts", L"Notes"}), Labels());
    // Unticked pages keep their place among the tabs, so this has five entries in the same order
    // as the labels above.
    const std::vector<bool> visible = [this] {
        std::vector<bool> shown;
        for (int i = 0; i < Pages().GetTabsNum(); ++i)
            shown.push_back(Pages().IsTabVisible(i) != FALSE);
        return shown;
    }();
    EXPECT_EQ((std::vector<bool>{true, true, false, false, true}), visible) << "unticked pages are hidden";
}

// ---- Pages of bars that float ----

constexpr DWORD kFloatingBar = QXVP_CBRS_FLOAT | QXVP_CBRS_RESIZE;

// In a bar that floats, GetTabWnd gives the docking pane put around the page, and
// GetTabWndNoWrapper gives the application's own pane inside it. Code that compares a tab with a
// pane needs the second.
TEST_F(OutlookBarTest, APlainPageOfABarThatFloatsIsWrappedInAnOutlookDockingPane) {
    MakeFrame(FALSE, kFloatingBar);
    for (int i = 0; i < framestest::kOutlookPages; ++i) {
        SCOPED_TRACE(i);
        auto* pWrapper = DYNAMIC_DOWNCAST(CQXVPOutlookBarDockingPane, Pages().GetTabWnd(i));
        ASSERT_NE(pWrapper, nullptr);
        EXPECT_EQ(&m_pFrame->m_panes[static_cast<size_t>(i)], Pages().GetTabWndNoWrapper(i));
        EXPECT_EQ(RUNTIME_CLASS(CQXVPOutlookBar), pWrapper->GetTabbedControlBarRTC())
            << "tabbed with another pane it makes an outlook bar";
        CString strCaption;
        pWrapper->GetWindowText(strCaption);
        EXPECT_EQ(Labels()[static_cast<size_t>(i)], strCaption);
    }
    // The page is brought up first, because its size and visibility are compared as shown on the
    // screen.
    ClickPage(3);
    CRect rectWrapper;
    Pages().GetTabWnd(3)->GetWindowRect(rectWrapper);
    EXPECT_EQ(rectWrapper, dockingtest::ScreenRectOf(m_pFrame->m_panes[3])) << "the pane fills its wrapper";
    EXPECT_TRUE(m_pFrame->m_panes[3].IsWindowVisible());
}

// The left bar goes from five pages to four and the right one from two to three, so the moved page
// lands at index 2 there. The pane object stays the same and only its bar changes.
TEST_F(OutlookBarTest, APageDraggedOntoAnotherBarBecomesItsLastActivePage) {
    MakeFrame(FALSE, kFloatingBar);
    ASSERT_TRUE(m_pFrame->AddRightBar(kFloatingBar));
    input::PumpUntilIdle();
    CQXVPOutlookWnd& right = *m_pFrame->m_wndOutlookRight.GetOutlookWnd();
    ASSERT_EQ(2, right.GetTabsNum());
    ClickPage(2);
    ASSERT_EQ(2, Pages().GetActiveTab());
    // "Contacts" by its page button over the other bar's page buttons.
    dockingtest::DragBy(PageButtonCentre(Pages(), 2), PageButtonCentre(right, 1), 12);
    input::PumpUntilIdle();

    EXPECT_EQ((std::vector<CString>{L"Mail", L"Calendar", L"Tasks", L"Notes"}), Labels()) << "it left";
    ASSERT_EQ(3, right.GetTabsNum());
    CString strLabel;
    right.GetTabLabel(2, strLabel);
    EXPECT_EQ(CString(L"Contacts"), strLabel) << "the last page, named after the pane";
    EXPECT_EQ(2, right.GetActiveTab());
    EXPECT_NE(nullptr, right.GetTabHicon(2)) << "its icon came along";
    CQXVPOutlookBarPane& contacts = m_pFrame->m_panes[2];
    EXPECT_EQ(&contacts, right.GetTabWndNoWrapper(2));
    EXPECT_TRUE(contacts.IsWindowVisible());
    CRect rectPage = right.GetPageRect();
    // The page rectangle is relative to the right bar's tab window, so it is moved to screen
    // coordinates for the comparison.
    right.ClientToScreen(rectPage);
    EXPECT_EQ(rectPage, dockingtest::ScreenRectOf(contacts)) << "its page shows in the other bar";
}

// The same kind of bar as in the drag above, but in the 2003 layout: dragging a page button out
// over the view neither removes the page nor makes it float.
TEST_F(OutlookBarTest, In2003ThePagesOfABarThatFloatsStayWhereTheyAre) {
    MakeFrame(TRUE, kFloatingBar);
    Pages().SetVisiblePageButtons(3);
    Pages().RecalcLayout();
    input::PumpUntilIdle();
    ASSERT_FALSE(TabRect(0).IsRectEmpty());
    ASSERT_EQ(0, Pages().GetActiveTab());
    dockingtest::DragBy(PageButtonCentre(Pages(), 0),
                        dockingtest::ScreenRectOf(m_pFrame->m_wndView).CenterPoint(), 12);
    input::PumpUntilIdle();
    EXPECT_EQ(framestest::kOutlookPages, Pages().GetTabsNum());
    // A pane that had been torn off would have a mini frame as its parent.
    EXPECT_EQ(nullptr, m_pFrame->m_panes[0].GetParentMiniFrame());
}

// ---- Custom pages in the registry ----

constexpr wchar_t kProfile[] = L"Software\\Orvane\\OutlookBarTest\\";

// Adds saved state to the fixture: WritePages puts a value in the registry, the bar reads it with
// LoadState, and CustomNames tells which pages came of it.
class OutlookBarStateTest : public OutlookBarTest {
protected:
    void TearDown() override {
        OutlookBarTest::TearDown();
        // The data version is global, so it is put back for the tests that follow.
        QXVSetDataVersion(-1);
    }

    // Has to name the same key the bar uses when it is given kProfile, including the bar's control
    // ID, or LoadState would not find what WritePages stored.
    CString Section() const {
        CString strSection;
        // An explicit profile path is the whole path.
        strSection.Format(L"%sQXVPOutlookBar-%d", kProfile, static_cast<int>(framestest::kOutlookBarID));
        return strSection;
    }

    // The saved custom pages as another run left them.
    void WritePages(const std::vector<std::pair<int, CString>>& pages, std::optional<int> nCount = {}) {
        registryform::Bytes bytes;
        ASSERT_TRUE(registryform::Store(
            [&](CArchive& ar) {
                // The stored order is the count, then an ID and a name for each page, then the
                // number of visible buttons. A given nCount replaces the true count, so a value
                // can claim 100000 pages and hold one.
                ar << nCount.value_or(static_cast<int>(pages.size()));
                for (const auto& [nID, strName] : pages)
                    ar << nID << strName;
                // The number of visible page buttons, which a test reads back after loading.
                ar << 2;
            },
            bytes));
        CQXVPRegistryHolder holder;
        CQXVPRegistry& reg = holder.Create(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(Section()));
        ASSERT_TRUE(reg.Write(QXVRegOutlookCustomPages, bytes.data(), static_cast<UINT>(bytes.size())));
    }

    // Reads the window texts of the custom pages and not the tab labels, so a test can check the
    // two separately.
    std::vector<CString> CustomNames() {
        std::vector<CString> names;
        for (const auto& pPage : m_pFrame->m_wndOutlook.GetCustomPages()) {
            CString strName;
            pPage->GetWindowText(strName);
            names.push_back(strName);
        }
        return names;
    }

    // Ends one run of the program, so that the next MakeFrame starts with a new bar that knows
    // only what the registry holds.
    void CloseFrame() {
        m_pFrame->DestroyWindow();
        input::PumpUntilIdle();
    }

    // As a member it is there before SetUp and goes after TearDown, so it covers the closing of
    // the frame too.
    toolbarstest::RegistryScope m_registry;
};

// Two runs: the first loads pages written by hand, renames one and saves, and the second has to
// find the new name.
TEST_F(OutlookBarStateTest, CustomPagesSurviveASaveAndALoad) {
    WritePages({{0xF000, L"Favourites"}, {0xF001, L"Archive"}});
    MakeFrame();
    QXVSetDataVersion(QXVDataVersionOf(1, 80));
    ASSERT_TRUE(m_pFrame->m_wndOutlook.LoadState(kProfile));
    ASSERT_EQ((std::vector<CString>{L"Favourites", L"Archive"}), CustomNames());
    EXPECT_EQ(framestest::kOutlookPages + 2, Pages().GetTabsNum());
    EXPECT_EQ(2, Pages().GetVisiblePageButtons());
    // The new name is set on the page's window only. After the second load it has to appear both
    // as the window text and as the tab label.
    m_pFrame->m_wndOutlook.GetCustomPages()[1]->SetWindowText(L"Old Mail");
    ASSERT_TRUE(m_pFrame->m_wndOutlook.SaveState(kProfile));
    CloseFrame();

    MakeFrame();
    ASSERT_TRUE(m_pFrame->m_wndOutlook.LoadState(kProfile));
    EXPECT_EQ((std::vector<CString>{L"Favourites", L"Old Mail"}), CustomNames());
    CString strLabel;
    // Custom pages follow the application's five, so the second one is tab 5 + 1 = 6.
    Pages().GetTabLabel(framestest::kOutlookPages + 1, strLabel);
    EXPECT_EQ(CString(L"Old Mail"), strLabel);
}

TEST_F(OutlookBarStateTest, WithoutTheValueOnlyTheApplicationsPagesStay) {
    MakeFrame();
    EXPECT_FALSE(m_pFrame->m_wndOutlook.LoadState(kProfile));
    EXPECT_TRUE(CustomNames().empty());
    EXPECT_EQ(framestest::kOutlookPages, Pages().GetTabsNum());
}

// A refused ID costs only its own page, so "Kept" still arrives after "Low" is dropped. A refused
// count costs them all, even where the page behind it is valid. IDs start at 0xF000, and 0xF000 +
// 256 = 0xF100 is already too high.
TEST_F(OutlookBarStateTest, ACountOrAnIdOutOfBoundsIsRefused) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, CString>> pages;
        std::optional<int> nCount;
        std::vector<CString> expected;
    };
    const Case cases[] = {
        {"an id below the table", {{0xEFFF, L"Low"}, {0xF002, L"Kept"}}, {}, {L"Kept"}},
        {"an id beyond the table", {{0xF000 + 256, L"High"}}, {}, {}},
        {"an id taken twice", {{0xF003, L"First"}, {0xF003, L"Again"}}, {}, {L"First"}},
        {"a count beyond the table", {{0xF004, L"One"}}, 100000, {}},
        {"a negative count", {{0xF004, L"One"}}, -5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WritePages(c.pages, c.nCount);
        // Each case has a frame of its own, so pages loaded for an earlier case cannot add to its
        // count.
        MakeFrame();
        m_pFrame->m_wndOutlook.LoadState(kProfile);
        EXPECT_EQ(c.expected, CustomNames());
        // The application's pages stay whatever the value holds: 5 + 1 = 6 tabs in the first case,
        // and 5 where everything is refused.
        EXPECT_EQ(framestest::kOutlookPages + static_cast<int>(c.expected.size()), Pages().GetTabsNum());
        CloseFrame();
    }
}

// ---- What a bar that cannot float takes ----

TEST_F(OutlookBarTest, ABarThatCannotFloatAcceptsOnlyOutlookBarsAndPanes) {
    // The default style has no float flag, which is the condition this test is about.
    MakeFrame();
    CQXVPOutlookBar& bar = m_pFrame->m_wndOutlook;
    ASSERT_FALSE(bar.CanFloat());
    // None of these gets a window, so the bar has to answer from the objects alone.
    CQXVPOutlookBarPane pane;
    CQXVPOutlookBar otherBar;
    CQXVPOutlookBarDockingPane wrapper;
    CQXVPDockingControlBar dockingPane;
    CQXVPToolBar toolBar;
    EXPECT_TRUE(bar.CanAcceptBar(&pane));
    EXPECT_TRUE(bar.CanAcceptBar(&otherBar));
    EXPECT_TRUE(bar.CanAcceptBar(&wrapper));
    EXPECT_FALSE(bar.CanAcceptBar(&dockingPane));
    EXPECT_FALSE(bar.CanAcceptBar(&toolBar));
    // The layout comes before the kind of bar: the pane accepted a moment ago is now refused.
    bar.SetMode2003(TRUE);
    EXPECT_FALSE(bar.CanAcceptBar(&pane)) << "nothing in the 2003 layout";
}

// ---- The layout as arithmetic ----

TEST(OutlookLayoutMathTest, In2003TheButtonsThatFitAreNeverFewerThanNone) {
    outlook::LayoutInput in;
    in.b2003 = TRUE;
    in.nButtonHeight = 24;
    in.nToolbarHeight = 28;
    in.nTextHeight = 13;
    in.visible = {true, true, true};
    // Even at 60 no button fits: the toolbar's 28 and the text's 13 leave 19, less than the 24 one
    // button needs. No button may then get a rectangle, and the count must not drop below zero.
    for (int nHeight : {0, 10, 40, 60}) {
        in.rect = CRect(0, 0, 150, nHeight);
        const outlook::Layout layout = outlook::Arrange(in);
        EXPECT_EQ(0, layout.nFit) << nHeight;
        for (const CRect& rect : layout.buttons)
            EXPECT_TRUE(rect.IsRectEmpty()) << nHeight;
    }
    // Three buttons need only 72 of these 400, so it is the number of pages that limits the
    // result.
    in.rect = CRect(0, 0, 150, 400);
    EXPECT_EQ(3, outlook::Arrange(in).nFit) << "no more than there are pages";
}

TEST(OutlookLayoutMathTest, ClassicScrollButtonsTakeTheRightEndsOfTheActiveButtonAndTheNext) {
    outlook::LayoutInput in;
    in.rect = CRect(0, 0, 150, 300);
    in.nButtonHeight = 20;
    in.visible = {true, true, true};
    // With the first page active, button 0 is at the top and the other two are stacked at the
    // bottom, so button 1 starts at 300 - 2 * 20 = 260.
    in.nActive = 0;
    in.bScrollButtons = TRUE;
    outlook::Layout layout = outlook::Arrange(in);
    EXPECT_EQ(CRect(0, 0, 131, 20), layout.buttons[0]);
    // The scroll button is 20 wide and ends one past the area's right edge of 150, which leaves
    // its page button the width up to 131.
    EXPECT_EQ(CRect(131, 0, 151, 20), layout.scrollUp);
    EXPECT_EQ(CRect(0, 260, 131, 280), layout.buttons[1]);
    EXPECT_EQ(CRect(131, 260, 151, 280), layout.scrollDown);
    // All three buttons are now on top, 3 * 20 = 60 high. There is no next button to share a row
    // with the down button, so the page ends at 280 and leaves it the last 20.
    in.nActive = 2;
    layout = outlook::Arrange(in);
    EXPECT_EQ(CRect(0, 60, 150, 280), layout.page) << "the last page leaves the down button a strip";
    EXPECT_EQ(CRect(131, 280, 151, 300), layout.scrollDown);
}

} // namespace outlookbartest
