// A tab window the way its owner and a user meet it: pages added, inserted, removed and hidden
// with the active page kept; notifications to the parent; a click activating a tab, a drag along
// the strip reordering tabs, Ctrl+Page Down cycling, the close button closing the active page, and
// a label edited in place, all through the input queue.

#include "ui/docking/TabWnd.h"
#include "platform/afx/AfxWin.h"
#include "platform/afx/PaintDC.h"
#include "platform/afx/ScriptedUser.h"
#include "platform/kernel/Clock.h"
#include "platform/user/InputDriver.h"
#include "platform/user/WindowApi.h"
#include "tests/support/ui/DockingTestFrame.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/RegisteredMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using dockingtest::CTestDockFrame;
using dockingtest::Pump;
using dockingtest::ScreenRectOf;
namespace input = platform::user::input;
using platform::kernel::Clock;

// The tab window's parent: it records the notifications and can veto a change or a name.
class CTabHost : public CWnd {
public:
    // The index of the newly active tab for each notification, in the order they came; -1 stands
    // for no active tab left. Tests clear it just before the step they measure, because adding the
    // first page can already report a change.
    std::vector<int> changes;
    // The old and the new index of each reported move.
    std::vector<std::pair<int, int>> moves;
    // Given back as the answer to the message sent before a change; anything but zero keeps the
    // old tab.
    BOOL vetoChanging = FALSE;
    BOOL refuseNames = FALSE;
    // The tooltip each tab is given when asked; none past the end.
    std::vector<CString> tips;
    // The bounds a resize drag is given (empty: none), and the rectangles the drags ended with.
    CRect dragBounds;
    // Copies, one for each finished drag; tests that build the windows again in a loop have to
    // clear them, since the host object lives on.
    std::vector<CRect> resized;
    // The codes the shared scroll bar reported.
    std::vector<UINT> scrolls;

protected:
    LRESULT OnChange(WPARAM wParam, LPARAM) {
        changes.push_back(static_cast<int>(wParam));
        return 0;
    }
    LRESULT OnChanging(WPARAM, LPARAM) { return vetoChanging; }
    LRESULT OnMove(WPARAM wParam, LPARAM lParam) {
        moves.emplace_back(static_cast<int>(wParam), static_cast<int>(lParam));
        return 0;
    }
    LRESULT OnRename(WPARAM, LPARAM) { return refuseNames; }
    // The sender passes its own rectangle by pointer and reads the bounds back from it. The answer
    // says whether there are bounds at all, so an empty dragBounds refuses the drag.
    LRESULT OnDragBounds(WPARAM, LPARAM lParam) {
        *reinterpret_cast<CRect*>(lParam) = dragBounds;
        return !dragBounds.IsRectEmpty();
    }
    // The rectangle belongs to the sender, so it is copied and the pointer is not kept.
    LRESULT OnDragComplete(WPARAM, LPARAM lParam) {
        resized.push_back(*reinterpret_cast<CRect*>(lParam));
        return 0;
    }
    // The scroll code is in the low word of wParam, as in WM_HSCROLL.
    LRESULT OnHScrolled(WPARAM wParam, LPARAM) {
        scrolls.push_back(LOWORD(wParam));
        return 0;
    }
    // An index past the end of tips leaves the text as the sender set it. That gives tests two
    // different cases: an empty string as an answer, and no answer.
    LRESULT OnTip(WPARAM, LPARAM lParam) {
        auto* pInfo = reinterpret_cast<CQXVPTabToolTipInfo*>(lParam);
        if (pInfo->m_nTabIndex >= 0 && pInfo->m_nTabIndex < static_cast<int>(tips.size()))
            pInfo->m_strText = tips[static_cast<size_t>(pInfo->m_nTabIndex)];
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// A handler without an entry here is not called, and the message goes on to the base class; a test
// would then see no record and no veto.
BEGIN_MESSAGE_MAP(CTabHost, CWnd)
ON_REGISTERED_MESSAGE(QXVM_ONCHANGE_ACTIVE_TAB, &CTabHost::OnChange)
ON_REGISTERED_MESSAGE(QXVM_ON_CHANGING_ACTIVE_TAB, &CTabHost::OnChanging)
ON_REGISTERED_MESSAGE(QXVM_ON_MOVE_TAB, &CTabHost::OnMove)
ON_REGISTERED_MESSAGE(QXVM_ON_RENAME_TAB, &CTabHost::OnRename)
ON_REGISTERED_MESSAGE(QXVM_ON_GET_TAB_TOOLTIP, &CTabHost::OnTip)
ON_REGISTERED_MESSAGE(QXVM_GETDRAGBOUNDS, &CTabHost::OnDragBounds)
ON_REGISTERED_MESSAGE(QXVM_ON_DRAGCOMPLETE, &CTabHost::OnDragComplete)
ON_REGISTERED_MESSAGE(QXVM_ON_HSCROLL, &CTabHost::OnHScrolled)
END_MESSAGE_MAP()

// A white page showing its name, that counts WM_CLOSE instead of closing.
class CPage : public CWnd {
public:
    int closes = 0;

protected:
    // The base class is not called, because the default handling of WM_CLOSE destroys the window.
    // The page therefore outlives a press of the close button and its counter can be read.
    void OnClose() { ++closes; }
    // The CPaintDC is needed even for so simple a page: it validates the area to be painted,
    // without which WM_PAINT would keep coming.
    void OnPaint() {
        CPaintDC dc(this);
        CRect rect;
        GetClientRect(rect);
        dc.FillSolidRect(rect, RGB(255, 255, 255));
        CString text;
        GetWindowText(text);
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(6, 6, text);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPage, CWnd)
ON_WM_CLOSE()
ON_WM_PAINT()
END_MESSAGE_MAP()

// A page wider than it shows: it scrolls 10 pixels a line over 1000, showing 100 at a time.
class CWidePage : public CPage {
public:
    // A page as wide as it shows (nMax below the page) has nothing to scroll.
    void SetUpScrolling(int nMax = 999) {
        // The range counts both ends, so with nMax 999 and a page of 100 the last position is 999
        // - 100 + 1 = 900. With nMax 50 the range of 51 is smaller than the page and no position
        // but 0 is left.
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, nMax, 100, 0, 0};
        ::SetScrollInfo(m_hWnd, SB_HORZ, &info, FALSE);
    }

protected:
    // Starts from the position stored in the window, so it works whether or not the page shows a
    // bar. Codes not named here leave the position as it was.
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
        int nNew = ::GetScrollPos(m_hWnd, SB_HORZ);
        if (nSBCode == SB_LINERIGHT)
            nNew += 10;
        else if (nSBCode == SB_LINELEFT)
            nNew -= 10;
        else if (nSBCode == SB_THUMBTRACK || nSBCode == SB_THUMBPOSITION)
            nNew = static_cast<int>(nPos);
        ::SetScrollPos(m_hWnd, SB_HORZ, nNew, FALSE);
    }
    DECLARE_MESSAGE_MAP()
};

// The map names CPage as its base, so painting and the counting of WM_CLOSE go on working for the
// wide page.
BEGIN_MESSAGE_MAP(CWidePage, CPage)
ON_WM_HSCROLL()
END_MESSAGE_MAP()

class TabWndTest : public ::testing::Test {
protected:
    // The clock is set by hand before any window exists, so that timers and the times of input
    // events follow the test's own time from the start. The frame comes before the host, which is
    // its child.
    void SetUp() override {
        Clock::SetManual(7'000'000);
        m_pFrame = CTestDockFrame::Make(CRect(100, 100, 700, 500));
        ASSERT_NE(m_pFrame, nullptr);
        // The host stands where the view would be.
        m_pFrame->m_wndView.ShowWindow(SW_HIDE);
        ASSERT_TRUE(
            m_host.Create(nullptr, L"host", WS_CHILD | WS_VISIBLE, CRect(10, 10, 410, 310), m_pFrame, 50));
    }
    // Destroying the frame takes the host, the tab window and the pages with it, as they are its
    // descendants. The C++ objects stay until the fixture goes or m_pages is cleared, and the
    // clock returns to automatic once the windows are gone.
    void TearDown() override {
        m_pFrame->DestroyWindow();
        Clock::SetAutomatic();
    }

    // A tab window of the style in the host, filling it.
    void MakeTabs(int nStyle, int location = 0, BOOL bClose = FALSE) {
        // Location 0 puts the strip at the bottom and 1 at the top. The rectangle matches the
        // host's 400 by 300, and several expected numbers below rest on that size.
        ASSERT_TRUE(m_tabs.Create(nStyle, CRect(0, 0, 400, 300), &m_host, 101, location, bClose));
    }
    // The page is created as a child of the tab window and owned by m_pages, with the number of
    // pages so far making its ID unique. The reference is taken before the pointer is moved into
    // the vector and stays good, because the page itself does not move. A negative nInsertAt
    // appends; anything else is the index to insert at.
    CPage& AddPage(LPCWSTR label, int nInsertAt = -1) {
        auto page = std::make_unique<CPage>();
        const UINT nID = 200 + static_cast<UINT>(m_pages.size());
        EXPECT_TRUE(page->Create(nullptr, label, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &m_tabs, nID));
        CPage& ref = *page;
        m_pages.push_back(std::move(page));
        if (nInsertAt < 0)
            m_tabs.AddTab(&ref, label, static_cast<UINT>(-1), FALSE);
        else
            m_tabs.InsertTab(&ref, label, nInsertAt, static_cast<UINT>(-1), FALSE);
        return ref;
    }
    // Mouse input takes screen coordinates, while the tab's rectangle is in the client area. The
    // point holds for the present layout and has to be asked for again after tabs are moved,
    // renamed or scrolled.
    CPoint TabCenter(int iTab) {
        CRect rect;
        m_tabs.GetTabRect(iTab, rect);
        m_tabs.ClientToScreen(rect);
        return rect.CenterPoint();
    }
    // The labels in index order, which is how the tests see a reordering.
    std::vector<CString> Labels() {
        std::vector<CString> labels;
        for (int i = 0; i < m_tabs.GetTabsNum(); ++i) {
            CString label;
            m_tabs.GetTabLabel(i, label);
            labels.push_back(label);
        }
        return labels;
    }

    CTestDockFrame* m_pFrame = nullptr;
    CTabHost m_host;
    CQXVPTabWnd m_tabs;
    // In order of creation, not of tabs: a page inserted at the front still stands last here.
    std::vector<std::unique_ptr<CPage>> m_pages;
};

// After both insertions the order is Zero, One, Half, Two, so the active page has moved from index
// 1 to 2 and then to 3 without being activated again.
TEST_F(TabWndTest, FirstTabBecomesActiveAndTheActivePageStaysAcrossInsertionsAndRemovals) {
    MakeTabs(0);
    CPage& one = AddPage(L"One");
    EXPECT_EQ(m_tabs.GetActiveTab(), 0);
    CPage& two = AddPage(L"Two");
    EXPECT_EQ(m_tabs.GetActiveTab(), 0);
    ASSERT_TRUE(m_tabs.SetActiveTab(1));
    EXPECT_EQ(m_tabs.GetActiveWnd(), &two);

    // Inserted before the active tab, and at its index: the same page stays active and shown.
    AddPage(L"Zero", 0);
    EXPECT_EQ(m_tabs.GetActiveWnd(), &two);
    EXPECT_EQ(m_tabs.GetActiveTab(), 2);
    AddPage(L"Half", 2);
    EXPECT_EQ(m_tabs.GetActiveWnd(), &two);
    EXPECT_TRUE(two.IsWindowVisible());
    EXPECT_FALSE(one.IsWindowVisible());
    // The third page created is Zero, although it stands first among the tabs.
    EXPECT_FALSE(m_pages[2]->IsWindowVisible());

    // Removed before the active tab: still the same page, without a change notification.
    m_host.changes.clear();
    // The index of the active page drops from 3 to 2 here. The parent hears nothing, since the
    // page shown is the same.
    ASSERT_TRUE(m_tabs.RemoveTab(0));
    EXPECT_EQ(m_tabs.GetActiveWnd(), &two);
    EXPECT_TRUE(m_host.changes.empty());
    // An index past the end is refused and removes nothing.
    EXPECT_FALSE(m_tabs.RemoveTab(9));
}

// With the last tab removed there is none after it, so the one before takes over and its index 1
// is reported.
TEST_F(TabWndTest, RemovingTheActiveTabActivatesANeighbourAndTheLastEmptiesTheWindow) {
    MakeTabs(0);
    AddPage(L"A");
    CPage& b = AddPage(L"B");
    CPage& c = AddPage(L"C");
    m_tabs.SetActiveTab(2);
    m_host.changes.clear();
    ASSERT_TRUE(m_tabs.RemoveTab(2));
    EXPECT_EQ(m_tabs.GetActiveWnd(), &b);
    EXPECT_EQ(m_host.changes, std::vector<int>{1});
    (void)c;

    m_tabs.SetActiveTab(0);
    // With the first tab removed, B slides from index 1 to 0 and becomes active: here the
    // neighbour is the one after.
    ASSERT_TRUE(m_tabs.RemoveTab(0));
    EXPECT_EQ(m_tabs.GetActiveWnd(), &b);
    m_host.changes.clear();
    ASSERT_TRUE(m_tabs.RemoveTab(0));
    EXPECT_EQ(m_tabs.GetTabsNum(), 0);
    EXPECT_EQ(m_tabs.GetActiveTab(), -1);
    EXPECT_EQ(m_host.changes, std::vector<int>{-1});
}

// A and B get 1 and 2. With A removed, C gets 3 and not the free 1, so an ID is not handed out
// twice while tabs remain. Once the window is empty, counting starts at 1 again.
TEST_F(TabWndTest, TabIdsGrowAcrossRemovalsAndStartAgainWhenEmpty) {
    MakeTabs(0);
    AddPage(L"A");
    AddPage(L"B");
    m_tabs.RemoveTab(0);
    AddPage(L"C");
    EXPECT_EQ(m_tabs.GetTabID(0), 2);
    EXPECT_EQ(m_tabs.GetTabID(1), 3);
    m_tabs.RemoveAllTabs();
    AddPage(L"D");
    EXPECT_EQ(m_tabs.GetTabID(0), 1);
    // An index without a tab gives -1.
    EXPECT_EQ(m_tabs.GetTabID(5), -1);
}

// Hiding B at 1 goes on to C at 2. With C hidden too, nothing visible follows, so the search turns
// back, passes over the hidden B and ends at A. With A hidden as well there is no active tab,
// which is -1.
TEST_F(TabWndTest, HidingTheActiveTabActivatesTheNextVisibleElseThePrevious) {
    MakeTabs(0);
    AddPage(L"A");
    AddPage(L"B");
    AddPage(L"C");
    m_tabs.SetActiveTab(1);
    ASSERT_TRUE(m_tabs.ShowTab(1, FALSE));
    EXPECT_EQ(m_tabs.GetActiveTab(), 2);
    ASSERT_TRUE(m_tabs.ShowTab(2, FALSE));
    EXPECT_EQ(m_tabs.GetActiveTab(), 0);
    ASSERT_TRUE(m_tabs.ShowTab(0, FALSE));
    EXPECT_EQ(m_tabs.GetActiveTab(), -1);
    EXPECT_EQ(m_tabs.GetVisibleTabsNum(), 0);
    CRect rect;
    // A hidden tab has no place in the strip: the call fails and also empties the rectangle.
    EXPECT_FALSE(m_tabs.GetTabRect(0, rect));
    EXPECT_TRUE(rect.IsRectEmpty());
}

// The veto is tried on both ways to change tabs, by call and by click. The changes from adding the
// pages are cleared first, so an empty list means that neither attempt was reported.
TEST_F(TabWndTest, AVetoedChangeKeepsTheOldTabAndSendsNoChange) {
    MakeTabs(0);
    AddPage(L"A");
    AddPage(L"B");
    m_host.changes.clear();
    m_host.vetoChanging = TRUE;
    EXPECT_FALSE(m_tabs.SetActiveTab(1));
    EXPECT_EQ(m_tabs.GetActiveTab(), 0);
    input::Click(TabCenter(1));
    Pump();
    EXPECT_EQ(m_tabs.GetActiveTab(), 0);
    EXPECT_TRUE(m_host.changes.empty());
}

// Automatic colours go by the tab's index, and the palette depends on the screen's colour depth,
// so the test asks for the depth before it picks the expected value.
TEST_F(TabWndTest, AutomaticColoursFollowThePalette) {
    MakeTabs(0);
    for (int i = 0; i < 10; ++i)
        AddPage(L"T");
    m_tabs.EnableAutoColor(TRUE);
    const bool bTrueColour = GlobalDataInstance().bitsPerPixel > 8;
    EXPECT_EQ(m_tabs.GetTabBkColor(9), bTrueColour ? 0x75DBFFu : 0x00FFFFu);
    CArray<COLORREF, COLORREF> colours;
    // One colour for ten tabs: the tab at index 4 gets it too, so the list is used again past its
    // end.
    colours.Add(RGB(1, 2, 3));
    m_tabs.SetAutoColors(colours);
    EXPECT_EQ(m_tabs.GetTabBkColor(4), RGB(1, 2, 3));
    m_tabs.EnableAutoColor(FALSE);
    // With automatic colours off, -1 says that the tab has no colour of its own.
    EXPECT_EQ(m_tabs.GetTabBkColor(4), static_cast<COLORREF>(-1));
}

// The rectangles are in the tab window's client area, 400 by 300, so a strip at the bottom ends at
// 300 and one at the top starts at 0.
TEST_F(TabWndTest, StripFollowsTheLocationAndHidesForASingleTab) {
    MakeTabs(0);
    AddPage(L"Alpha");
    AddPage(L"Beta");
    CRect strip;
    m_tabs.GetTabsRect(strip);
    EXPECT_EQ(strip.bottom, 300);
    m_tabs.SetLocation(1);
    m_tabs.GetTabsRect(strip);
    EXPECT_EQ(strip.top, 0);
    CRect page;
    m_tabs.GetWndArea(page);
    EXPECT_GE(page.top, strip.bottom);

    m_tabs.HideSingleTab(TRUE);
    // Going from two tabs to one takes the strip away. The page then gets the whole window less 3
    // pixels on every side, although the location is still the top.
    m_tabs.RemoveTab(1);
    EXPECT_EQ(m_tabs.GetTabsHeight(), 0);
    m_tabs.GetWndArea(page);
    EXPECT_EQ(page, CRect(3, 3, 397, 297));
}

TEST_F(TabWndTest, ClickActivatesATabAndCtrlPageDownCyclesThroughVisibleTabs) {
    MakeTabs(0);
    AddPage(L"First");
    AddPage(L"Second");
    AddPage(L"Third");
    m_host.changes.clear();
    input::MoveMouse(TabCenter(2));
    Pump();
    input::Click(TabCenter(2));
    Pump();
    EXPECT_EQ(m_tabs.GetActiveTab(), 2);
    // One click gives exactly one notification.
    EXPECT_EQ(m_host.changes, std::vector<int>{2});

    m_tabs.ShowTab(0, FALSE);
    ::SetFocus(m_tabs.GetActiveWnd()->GetSafeHwnd());
    // The focus is on the page and not on the tab window, so this also shows that the tab window
    // gets the keys typed in its page. Ctrl has to be down while Page Down is typed. From the last
    // tab the cycle wraps to index 0, which is hidden, and so on to 1.
    input::PressKey(VK_CONTROL);
    input::TypeKey(VK_NEXT);
    input::ReleaseKey(VK_CONTROL);
    Pump();
    EXPECT_EQ(m_tabs.GetActiveTab(), 1) << "the hidden first tab is skipped on the way round";
}

TEST_F(TabWndTest, DraggingATabOntoItsNeighbourSwapsThemAndReportsTheMove) {
    MakeTabs(0);
    AddPage(L"One");
    AddPage(L"Two");
    AddPage(L"Three");
    CWnd* pOne = m_tabs.GetTabWnd(0);
    // Both points are taken before the drag begins, because the tabs change places during it.
    const CPoint from = TabCenter(0);
    const CPoint to = TabCenter(1);
    input::MoveMouse(from);
    Pump();
    input::PressButton();
    Pump();
    for (int i = 1; i <= 4; ++i) {
        // Four steps along the strip at one height, each one pumped so that the tab window sees
        // the movement and not just its end. Multiplying before dividing makes the last step land
        // exactly on the target: a distance of 50 divided first would give 12 a step and stop at
        // 48.
        input::MoveMouse(from + CPoint((to.x - from.x) * i / 4, 0));
        Pump();
    }
    input::ReleaseButton();
    Pump();
    EXPECT_EQ(Labels(), (std::vector<CString>{L"Two", L"One", L"Three"}));
    // The dragged page stays active at its new index, and the whole drag is reported as a single
    // move from 0 to 1.
    EXPECT_EQ(m_tabs.GetActiveWnd(), pOne);
    ASSERT_EQ(m_host.moves.size(), 1u);
    EXPECT_EQ(m_host.moves[0], std::make_pair(0, 1));
}

// The drag goes well to the right of where it began, but there is no neighbour to change places
// with, so neither the order nor the parent's record changes.
TEST_F(TabWndTest, WithOneTabADragAlongTheStripReordersNothing) {
    MakeTabs(0);
    AddPage(L"Only");
    const CPoint from = TabCenter(0);
    input::MoveMouse(from);
    Pump();
    input::Drag(from, from + CPoint(150, 0));
    Pump();
    EXPECT_EQ(Labels(), std::vector<CString>{L"Only"});
    EXPECT_TRUE(m_host.moves.empty());
}

TEST_F(TabWndTest, ScrollButtonsScrollTheStripAndCloseClosesTheActivePage) {
    MakeTabs(3, 0, TRUE);
    for (int i = 0; i < 10; ++i)
        AddPage(L"A rather long label");
    // The labels have to be wider than the strip together, otherwise the scroll buttons would have
    // nothing to do.
    ASSERT_GT(m_tabs.GetMaxScrollOffset(), 0);
    CRect rectFirst;
    m_tabs.GetTabRect(0, rectFirst);
    EXPECT_GT(rectFirst.Width(), 60) << "style 3 keeps the natural width";

    // At offset 0 there is nothing to the left, so that button is disabled; one click to the right
    // scrolls by 20 and enables it.
    EXPECT_FALSE(m_tabs.GetButton(CQXVPTabWnd::kScrollLeft).IsWindowEnabled());
    input::Click(ScreenRectOf(m_tabs.GetButton(CQXVPTabWnd::kScrollRight)).CenterPoint());
    Pump();
    EXPECT_EQ(m_tabs.GetScrollOffset(), 20);
    EXPECT_TRUE(m_tabs.GetButton(CQXVPTabWnd::kScrollLeft).IsWindowEnabled());

    // A tab other than the first is activated, so that closing the active page can be told from
    // closing the first one. The cast holds because every page here comes from AddPage.
    m_tabs.SetActiveTab(3);
    auto* pPage = static_cast<CPage*>(m_tabs.GetActiveWnd());
    input::Click(ScreenRectOf(m_tabs.GetButton(CQXVPTabWnd::kClose)).CenterPoint());
    Pump();
    EXPECT_EQ(pPage->closes, 1);
}

// Both styles run in one test, so the fixture is taken down and set up again in each round. The
// order matters: TearDown destroys the windows, then the page objects are deleted, then SetUp
// builds a new frame. The host and tab window objects are used again with new windows.
TEST_F(TabWndTest, AHeldScrollButtonGoesOnScrollingEveryFiftyMillisecondsExceptInStyleFour) {
    for (int nStyle : {3, 4}) {
        SCOPED_TRACE(nStyle);
        TearDown();
        m_pages.clear();
        SetUp();
        MakeTabs(nStyle);
        for (int i = 0; i < 10; ++i)
            AddPage(L"A rather long label");
        // Holding and then releasing scrolls 5 * 20 = 100 pixels in style 3, so the strip must be
        // able to go further than that, or its end would cut the count short.
        ASSERT_GT(m_tabs.GetMaxScrollOffset(), 100);
        const CPoint ptRight = ScreenRectOf(m_tabs.GetButton(CQXVPTabWnd::kScrollRight)).CenterPoint();
        dockingtest::Press(ptRight);
        dockingtest::RunClock(210);
        if (nStyle == 3) {
            EXPECT_EQ(m_tabs.GetScrollOffset(), 4 * 20) << "a scroll at 50, 100, 150 and 200 ms";
        } else {
            // Style 4 does not scroll while the button is held. It moves on by whole tabs, which
            // is why the first shown tab is checked and not a number of pixels.
            EXPECT_EQ(m_tabs.GetScrollOffset(), 0) << "nothing before the release";
            EXPECT_EQ(m_tabs.GetFirstShownTab(), 0);
        }
        dockingtest::Release();
        Pump();
        if (nStyle == 3) {
            EXPECT_EQ(m_tabs.GetScrollOffset(), 5 * 20) << "and one more for the click";
        } else {
            EXPECT_EQ(m_tabs.GetFirstShownTab(), 1) << "one tab for the click";
        }
        // Moved off the button while held, it stops.
        const int nOffset = m_tabs.GetScrollOffset();
        dockingtest::Press(ptRight);
        // The pointer leaves the button before the first 50 ms have passed. The 200 ms that follow
        // would be worth four scrolls, and the release outside the button is no click either.
        dockingtest::MoveTo(ptRight + CPoint(0, 40));
        dockingtest::RunClock(200);
        dockingtest::Release();
        Pump();
        EXPECT_EQ(m_tabs.GetScrollOffset(), nOffset);
    }
}

TEST_F(TabWndTest, WithCustomTooltipsEachTabShowsWhatItsParentAnswersAndNothingForAnEmptyAnswer) {
    MakeTabs(0);
    AddPage(L"One");
    AddPage(L"Two");
    AddPage(L"Three");
    m_host.tips = {L"The first page", L""};
    // What shows after the pointer rests on a tab; empty when no tooltip is in sight.
    auto tipOver = [this](int iTab) {
        // Time goes on in steps of 10 ms with the queue emptied after each, so that timers due
        // along the way are handled at their own time and not all at once after 1500 ms.
        input::MoveMouse(TabCenter(iTab));
        Pump();
        for (int i = 0; i < 1500; i += 10) {
            Clock::Advance(10);
            Pump();
        }
        CToolTipCtrl& tip = m_tabs.GetToolTip();
        CString strText;
        // The text is read only from a visible tooltip, because a hidden one may still hold the
        // text it showed last.
        if (tip.IsWindowVisible())
            tip.GetWindowText(strText);
        // Away from the strip, so that the next tab starts afresh.
        input::MoveMouse(ScreenRectOf(m_tabs).CenterPoint());
        Pump();
        Clock::Advance(1000);
        Pump();
        return strText;
    };
    EXPECT_TRUE(tipOver(0).IsEmpty()) << "a label shown in full needs no tooltip";
    // With custom tooltips on, the parent is asked even for a label shown in full. The host has
    // texts for two tabs, so the third gets no answer.
    m_tabs.EnableCustomToolTips(TRUE);
    EXPECT_EQ(tipOver(0), CString(L"The first page"));
    EXPECT_TRUE(tipOver(1).IsEmpty()) << "an empty answer";
    EXPECT_TRUE(tipOver(2).IsEmpty()) << "no answer";
    ASSERT_TRUE(m_tabs.SetTabLabel(0, L"Renamed"));
    EXPECT_EQ(tipOver(0), CString(L"The first page")) << "still asked after a rename";
    m_tabs.EnableCustomToolTips(FALSE);
    EXPECT_TRUE(tipOver(0).IsEmpty());
}

TEST_F(TabWndTest, TabImagesComeFromABitmapCutIntoImagesAndAFlatTabWindowRefusesThem) {
    MakeTabs(0);
    AddPage(L"One");
    const int nTextHeight = m_tabs.GetTabsHeight();
    // The centre marker of smart docking: one image 33 pixels square.
    EXPECT_TRUE(m_tabs.LoadImageList(17036, 33, RGB(255, 0, 255)));
    EXPECT_EQ(m_tabs.GetImageSize(), CSize(33, 33));
    ASSERT_NE(m_tabs.GetImageList(), nullptr);
    EXPECT_EQ(m_tabs.GetImageList()->GetImageCount(), 1);
    // The strip is as high as the text needs or the image height plus 7, whichever is more; for
    // this image that is at least 40. The height for text was measured before the images were
    // loaded.
    EXPECT_EQ(m_tabs.GetTabsHeight(), std::max(nTextHeight, 33 + 7));
    EXPECT_FALSE(m_tabs.LoadImageList(4242, 16)) << "no such bitmap";
    EXPECT_EQ(m_tabs.GetImageSize(), CSize(33, 33)) << "the images stay";

    // A second tab window is needed because the one above has style 0; it has an ID of its own
    // under the same host.
    CQXVPTabWnd flat;
    ASSERT_TRUE(flat.Create(1, CRect(0, 0, 200, 100), &m_host, 102, 0, FALSE));
    EXPECT_FALSE(flat.LoadImageList(17036, 33));
    EXPECT_EQ(flat.GetImageSize(), CSize(0, 0));
}

// Mode 1 puts the band at the right edge and mode 2 at the bottom, and bRight picks the side to
// compare. The record of finished drags is cleared in each round, because the host object outlives
// its window and the counts below start from zero.
TEST_F(TabWndTest, TheResizeBandDragsTheEdgeWithinTheParentsBoundsAndTellsTheParentWhereItEnded) {
    for (int nMode : {1, 2}) {
        SCOPED_TRACE(nMode);
        TearDown();
        m_pages.clear();
        m_host.resized.clear();
        SetUp();
        MakeTabs(0);
        AddPage(L"One");
        AddPage(L"Two");
        m_tabs.SetResizeMode(nMode);
        const bool bRight = nMode == 1;
        const CRect rectWindow = ScreenRectOf(m_tabs);
        // The band comes in client coordinates, while the mouse and the parent's bounds work with
        // the screen.
        CRect rectBand = m_tabs.GetResizeArea();
        m_tabs.ClientToScreen(rectBand);
        EXPECT_EQ(bRight ? rectBand.Width() : rectBand.Height(), CQXVPTabWnd::kResizeBand);
        EXPECT_EQ(bRight ? rectBand.right : rectBand.bottom, bRight ? rectWindow.right : rectWindow.bottom);
        CRect rectPage;
        m_tabs.GetWndArea(rectPage);
        m_tabs.ClientToScreen(rectPage);
        EXPECT_LT(bRight ? rectPage.right : rectPage.bottom, bRight ? rectBand.left : rectBand.top)
            << "the page keeps clear of the band";

        // The edge may go 40 pixels further out at most.
        const CPoint ptBand = rectBand.CenterPoint();
        const CPoint ptOut = bRight ? CPoint(40, 0) : CPoint(0, 40);
        m_host.dragBounds = rectWindow;
        (bRight ? m_host.dragBounds.right : m_host.dragBounds.bottom) += 40;
        // The first drag goes 20 pixels, inside the bounds, and the second asks for 120 where 40
        // are allowed. The host records the rectangle without moving the tab window, so both drags
        // start from the same band.
        for (const CPoint& delta : {CPoint(ptOut.x / 2, ptOut.y / 2), CPoint(ptOut.x * 3, ptOut.y * 3)}) {
            dockingtest::Press(ptBand);
            EXPECT_TRUE(m_tabs.IsResizeTracking());
            dockingtest::MoveAlong(ptBand, ptBand + delta, 4);
            dockingtest::Release();
            EXPECT_FALSE(m_tabs.IsResizeTracking());
            // The mouse is captured during a drag and has to be let go at its end, or later input
            // would go on reaching the tab window.
            EXPECT_EQ(::GetCapture(), nullptr);
            // Apart in time, so that the next press is no double click.
            Clock::Advance(1000);
        }
        ASSERT_EQ(m_host.resized.size(), 2u);
        CRect rectHalf = rectWindow;
        (bRight ? rectHalf.right : rectHalf.bottom) += 20;
        EXPECT_TRUE(m_host.resized[0] == rectHalf) << "as far as the mouse went";
        EXPECT_TRUE(m_host.resized[1] == m_host.dragBounds) << "no further than the bounds";

        // A cancelled drag, and one the parent gives no bounds for, tell the parent nothing.
        dockingtest::Press(ptBand);
        dockingtest::MoveTo(ptBand + ptOut);
        // WM_CANCELMODE ends the drag at once, so the release after it finishes nothing.
        m_tabs.SendMessage(WM_CANCELMODE);
        dockingtest::Release();
        Clock::Advance(1000);
        // With empty bounds the host answers zero. The count of two is the one from the finished
        // drags above.
        m_host.dragBounds.SetRectEmpty();
        dockingtest::DragBy(ptBand, ptBand + ptOut, 4);
        EXPECT_EQ(m_host.resized.size(), 2u);
        EXPECT_FALSE(m_tabs.IsResizeTracking());
    }
}

TEST_F(TabWndTest, InStyleTwoTheActivePageScrollsByTheSharedBarAtTheStripsEndWhichTheSplitterBoxSizes) {
    MakeTabs(2);
    // The pages are made here and not by AddPage, because they need a horizontal scroll bar and a
    // range set before they become tabs. The plain pointers stay good while m_pages owns the
    // pages.
    CWidePage* pages[2] = {};
    for (int i = 0; i < 2; ++i) {
        auto wide = std::make_unique<CWidePage>();
        ASSERT_TRUE(wide->Create(nullptr, L"Page", WS_CHILD | WS_VISIBLE | WS_HSCROLL, CRect(0, 0, 10, 10),
                                 &m_tabs, 300 + i));
        wide->SetUpScrolling(i == 0 ? 999 : 50);
        pages[i] = wide.get();
        m_tabs.AddTab(wide.get(), i == 0 ? L"Wide" : L"Narrow", static_cast<UINT>(-1), FALSE);
        m_pages.push_back(std::move(wide));
    }
    CWidePage& page = *pages[0];
    m_tabs.SetActiveTab(0);
    Pump();

    CScrollBar& bar = m_tabs.GetSharedScrollBar();
    ASSERT_TRUE(bar.IsWindowVisible());
    CRect rectBar = ScreenRectOf(bar);
    CRect rectStrip;
    m_tabs.GetTabsRect(rectStrip);
    m_tabs.ClientToScreen(rectStrip);
    // The splitter box may stand between the two, so the strip's end is allowed to lie before the
    // bar and need not touch it.
    EXPECT_LE(rectStrip.right, rectBar.left) << "the tabs end before the bar";
    EXPECT_EQ(page.GetStyle() & WS_HSCROLL, 0u) << "the page shows no bar of its own";

    // The bar's right arrow scrolls the page a line, and the parent hears of it.
    const int cxArrow = ::GetSystemMetrics(SM_CXHSCROLL);
    // The middle of the right arrow: half an arrow and one pixel in from the bar's right edge.
    const CPoint ptRightArrow(rectBar.right - cxArrow / 2 - 1, rectBar.CenterPoint().y);
    input::Click(ptRightArrow);
    Pump();
    // The page moves by its own line of 10, and the bar then shows the page's new position.
    EXPECT_EQ(::GetScrollPos(page.GetSafeHwnd(), SB_HORZ), 10);
    EXPECT_EQ(bar.GetScrollPos(), 10);
    ASSERT_FALSE(m_host.scrolls.empty());
    // The first code is the one that counts; the end of scrolling may be reported after it.
    EXPECT_EQ(m_host.scrolls.front(), static_cast<UINT>(SB_LINERIGHT));

    // A page that cannot scroll leaves the bar without arrows to press.
    Clock::Advance(1000);
    m_tabs.SetActiveTab(1);
    Pump();
    m_host.scrolls.clear();
    // The same point as before, so that nothing but the page's smaller range makes the difference.
    input::Click(ptRightArrow);
    Pump();
    EXPECT_TRUE(m_host.scrolls.empty());

    // The splitter box dragged to the left widens the bar; the bar keeps at least two arrows.
    Clock::Advance(1000);
    CRect rectBox = m_tabs.GetScrollBarSplitter();
    m_tabs.ClientToScreen(rectBox);
    ASSERT_FALSE(rectBox.IsRectEmpty());
    // The bar's right end stays where it is, so 30 pixels to the left make it 30 wider.
    dockingtest::DragBy(rectBox.CenterPoint(), rectBox.CenterPoint() - CPoint(30, 0), 3);
    EXPECT_EQ(ScreenRectOf(bar).Width(), rectBar.Width() + 30);
    Clock::Advance(1000);
    rectBox = m_tabs.GetScrollBarSplitter();
    m_tabs.ClientToScreen(rectBox);
    // The box has moved with the bar and was asked for again. Dragged to the bar's far end it
    // would leave a width of about nothing, and the bar stops at two arrows.
    dockingtest::DragBy(rectBox.CenterPoint(), ScreenRectOf(bar).BottomRight(), 3);
    EXPECT_EQ(ScreenRectOf(bar).Width(), 2 * cxArrow);
}

TEST_F(TabWndTest, LabelsAreEditedInPlaceAndAnEmptyNameIsRefused) {
    MakeTabs(1);
    AddPage(L"Old");
    AddPage(L"Other");
    m_tabs.EnableInPlaceEdit(TRUE);
    // The edit opens on a double click, and one Delete empties it, so the whole old name is
    // selected from the start.
    input::DoubleClick(TabCenter(0));
    Pump();
    ASSERT_NE(m_tabs.GetLabelEdit(), nullptr);

    input::TypeKey(VK_DELETE);
    input::TypeKey(VK_RETURN);
    Pump();
    ASSERT_NE(m_tabs.GetLabelEdit(), nullptr) << "an empty name keeps the edit open";
    // The edit that refused the empty name is still the one with the focus, so typing goes on in
    // it without another double click.
    input::TypeText(L"New");
    input::TypeKey(VK_RETURN);
    Pump();
    EXPECT_EQ(m_tabs.GetLabelEdit(), nullptr);
    EXPECT_EQ(Labels()[0], L"New");

    // The point is worked out anew, as the new name may have changed the tab's width. Escape then
    // closes the edit and drops what was typed.
    input::DoubleClick(TabCenter(0));
    Pump();
    input::TypeText(L"Lost");
    input::TypeKey(VK_ESCAPE);
    Pump();
    EXPECT_EQ(m_tabs.GetLabelEdit(), nullptr);
    EXPECT_EQ(Labels()[0], L"New");
}

// Pictures for looking: build/docking-tabs.png holds, from the top, style 0 with its strip at the
// bottom, style 3 with scroll and close buttons and a resize band at its right edge, the
// overlapping style 4 with its strip at the top, and the flat style 2 with its shared scroll bar.
TEST_F(TabWndTest, PictureOfTheStyles) {
    const int styles[] = {0, 3, 4, 2};
    std::vector<std::unique_ptr<CQXVPTabWnd>> windows;
    for (int n = 0; n < 4; ++n) {
        auto pTabs = std::make_unique<CQXVPTabWnd>();
        // Each window is 72 high and starts 75 below the one before, so all four end at 297 and
        // fit the host's 300. Index 2 gets the strip at the top and index 1 the close button.
        ASSERT_TRUE(pTabs->Create(styles[n], CRect(0, n * 75, 400, n * 75 + 72), &m_host, 110 + n,
                                  n == 2 ? 1 : 0, n == 1));
        if (n == 1)
            pTabs->SetResizeMode(1);
        const wchar_t* labels[] = {L"Folders", L"Results", L"Search log", L"Network"};
        for (int i = 0; i < 4; ++i) {
            auto page = std::make_unique<CPage>();
            // Ten IDs are set aside for each tab window, so no two pages share one.
            ASSERT_TRUE(page->Create(nullptr, labels[i], WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10),
                                     pTabs.get(), 300 + 10 * n + i));
            pTabs->AddTab(page.get(), labels[i], static_cast<UINT>(-1), FALSE);
            m_pages.push_back(std::move(page));
        }
        pTabs->SetActiveTab(1);
        windows.push_back(std::move(pTabs));
    }
    // The painting still waiting in the queue has to be done before the picture is taken.
    Pump();
    EXPECT_TRUE(uitest::SavePicture("docking-tabs.png", ScreenRectOf(m_host)));
    // These tab windows belong to the test and not to the fixture, so they are destroyed here, and
    // their pages' windows with them, while all the C++ objects still exist.
    for (auto& pTabs : windows)
        pTabs->DestroyWindow();
}

} // namespace
