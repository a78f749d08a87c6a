// The MDI client area's document tabs and tab groups worked by a user through the input queue: new
// documents open as tabs, a click on a tab shows its document, a right click activates it before
// any menu, Ctrl+F6 goes through the tabs, a tab dragged to the client's right or bottom edge makes
// a new group there, and closing a group's last document gives its room to the neighbour.

#include "tests/frames/MDITabsFixture.h"

#include "platform/user/InputDriver.h"

namespace {

using mditabstest::MDITabsFixture;
using mditabstest::Pump;
namespace input = platform::user::input;

class MDITabsTest : public MDITabsFixture<> {};

TEST_F(MDITabsTest, DocumentsOpenAsTabsAndAClickOnATabShowsItsDocument) {
    Area().EnableMDITabs(TRUE, CQXVPMDITabParams());
    const std::vector<HWND> docs = Open({L"/docs/alpha.txt", L"/docs/beta.txt", L"/docs/gamma.txt"});
    ASSERT_EQ(docs.size(), 3u);
    CQXVPTabWnd& strip = Area().GetMDITabs();
    EXPECT_EQ(Labels(strip), (std::vector<std::wstring>{L"alpha.txt", L"beta.txt", L"*gamma.txt"}));
    EXPECT_EQ(Frame().ActiveDocument(), docs[2]);
    EXPECT_TRUE(strip.IsWindowVisible());
    // The strip lies above the client, along the top.
    EXPECT_LE(OnScreen(strip.GetSafeHwnd()).top, ClientOnScreen().top);

    input::Click(TabOnScreen(strip, 0).CenterPoint());
    Pump();
    EXPECT_EQ(Frame().ActiveDocument(), docs[0]);
    EXPECT_EQ(Labels(strip), (std::vector<std::wstring>{L"*alpha.txt", L"beta.txt", L"gamma.txt"}));

    // Ctrl+F6 goes on to the next tab.
    input::PressKey(VK_CONTROL);
    input::TypeKey(VK_F6);
    input::ReleaseKey(VK_CONTROL);
    Pump();
    EXPECT_EQ(Frame().ActiveDocument(), docs[1]);
    EXPECT_EQ(strip.GetActiveTab(), 1);

    // A document that goes takes its tab with it.
    ::SendMessageW(docs[1], WM_CLOSE, 0, 0);
    Pump();
    EXPECT_EQ(strip.GetTabsNum(), 2);
    EXPECT_EQ(strip.GetTabFromHwnd(docs[1]), -1);
}

TEST_F(MDITabsTest, ARightClickOnATabActivatesItsDocumentBeforeAnyMenu) {
    Area().EnableMDITabbedGroups(TRUE, CQXVPMDITabParams());
    const std::vector<HWND> docs = Open({L"/docs/alpha.txt", L"/docs/beta.txt"});
    ASSERT_EQ(Area().GetMDITabGroups().size(), 1u);
    CQXVPTabWnd& group = *Area().GetMDITabGroups().front();
    ASSERT_EQ(Frame().ActiveDocument(), docs[1]);

    input::Click(TabOnScreen(group, 0).CenterPoint(), platform::display::MouseButton::Right);
    Pump();
    EXPECT_EQ(Frame().ActiveDocument(), docs[0]);
    EXPECT_EQ(group.GetActiveTab(), 0);
    for (HWND hActive : Frame().m_contextMenuActive)
        EXPECT_EQ(hActive, docs[0]) << "the menu came for the tab's document";
}

struct EdgeCase {
    const char* name;
    // Where the tab is let go, as fractions of the client's width and height.
    double x, y;
    int orientation;
};

class MDITabsEdgeTest : public MDITabsFixture<::testing::TestWithParam<EdgeCase>> {};

TEST_P(MDITabsEdgeTest, ATabDraggedToTheClientsEdgeMakesANewGroupThere) {
    Area().EnableMDITabbedGroups(TRUE, CQXVPMDITabParams());
    const std::vector<HWND> docs = Open({L"/docs/alpha.txt", L"/docs/beta.txt", L"/docs/gamma.txt"});
    ASSERT_EQ(Area().GetMDITabGroups().size(), 1u);
    CQXVPTabWnd& first = *Area().GetMDITabGroups().front();
    EXPECT_EQ(Labels(first), (std::vector<std::wstring>{L"alpha.txt", L"beta.txt", L"*gamma.txt"}));
    EXPECT_EQ((::GetWindowLongW(docs[0], GWL_STYLE) & (WS_CAPTION | WS_SYSMENU)), 0)
        << "a grouped document has no caption of its own";

    const CRect client = ClientOnScreen();
    const CPoint drop(client.left + static_cast<int>(client.Width() * GetParam().x),
                      client.top + static_cast<int>(client.Height() * GetParam().y));
    const CPoint from = TabOnScreen(first, 2).CenterPoint();
    dockingtest::Press(from);
    dockingtest::MoveAlong(from, drop, 8);
    EXPECT_FALSE(Area().GetDropMarker().IsRectEmpty()) << "a marker shows where the group goes";
    dockingtest::Release();
    Pump();

    const auto groups = Area().GetMDITabGroups();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_TRUE(Area().GetDropMarker().IsRectEmpty());
    EXPECT_EQ(Area().GetGroupOrientation(), GetParam().orientation);
    EXPECT_EQ(Labels(*groups[0]).size(), 2u);
    EXPECT_EQ(Labels(*groups[1]), (std::vector<std::wstring>{L"*gamma.txt"}));
    EXPECT_EQ(Frame().ActiveDocument(), docs[2]);
    const CRect rect0 = OnScreen(groups[0]->GetSafeHwnd());
    const CRect rect1 = OnScreen(groups[1]->GetSafeHwnd());
    CRect both;
    both.UnionRect(rect0, rect1);
    EXPECT_EQ(both, client) << "the two groups fill the client";
    if (GetParam().orientation == CQXVPMainClientAreaWnd::kSideBySide) {
        EXPECT_EQ(rect0.right, rect1.left);
        EXPECT_EQ(rect1.right, client.right);
    } else {
        EXPECT_EQ(rect0.bottom, rect1.top);
        EXPECT_EQ(rect1.bottom, client.bottom);
    }
    // The moved document fills its new group's page area.
    CRect area;
    groups[1]->GetWndArea(area);
    groups[1]->ClientToScreen(area);
    EXPECT_EQ(OnScreen(docs[2]), area);
}

INSTANTIATE_TEST_SUITE_P(Edges, MDITabsEdgeTest,
                         ::testing::Values(EdgeCase{"Right", 0.97, 0.5, CQXVPMainClientAreaWnd::kSideBySide},
                                           EdgeCase{"Bottom", 0.3, 0.97, CQXVPMainClientAreaWnd::kStacked}),
                         [](const auto& info) { return std::string(info.param.name); });

// Escape while a tab is dragged to the client's edge gives the drag up: no group is made, the
// marker goes and the tab stays where it was, even once the button is let go.
TEST_F(MDITabsTest, EscapeGivesUpATabDragBeforeItMakesAGroup) {
    Area().EnableMDITabbedGroups(TRUE, CQXVPMDITabParams());
    const std::vector<HWND> docs = Open({L"/docs/alpha.txt", L"/docs/beta.txt", L"/docs/gamma.txt"});
    CQXVPTabWnd& first = *Area().GetMDITabGroups().front();
    const CRect client = ClientOnScreen();
    const CPoint from = TabOnScreen(first, 2).CenterPoint();
    const CPoint edge(client.right - 10, client.CenterPoint().y);
    dockingtest::Press(from);
    dockingtest::MoveAlong(from, edge, 8);
    ASSERT_FALSE(Area().GetDropMarker().IsRectEmpty()) << "the drag reached the edge";
    input::TypeKey(VK_ESCAPE);
    Pump();
    EXPECT_TRUE(Area().GetDropMarker().IsRectEmpty());
    dockingtest::Release();
    Pump();
    EXPECT_EQ(Area().GetMDITabGroups().size(), 1u);
    EXPECT_EQ(Labels(first), (std::vector<std::wstring>{L"alpha.txt", L"beta.txt", L"*gamma.txt"}));
    EXPECT_EQ(Frame().ActiveDocument(), docs[2]);
}

TEST_F(MDITabsTest, ClosingAGroupsLastDocumentGivesItsRoomToTheNeighbour) {
    Area().EnableMDITabbedGroups(TRUE, CQXVPMDITabParams());
    const std::vector<HWND> docs = Open({L"/docs/alpha.txt", L"/docs/beta.txt"});
    CQXVPTabWnd* pFirst = Area().GetMDITabGroups().front();
    const CRect client = ClientOnScreen();
    const CPoint from = TabOnScreen(*pFirst, 1).CenterPoint();
    dockingtest::DragBy(from, CPoint(client.right - 10, client.CenterPoint().y), 8);
    Pump();
    ASSERT_EQ(Area().GetMDITabGroups().size(), 2u);
    CQXVPTabWnd* pSecond = Area().GetMDITabGroups()[1];

    // The second group's close button closes its only document.
    CRect rectClose;
    pSecond->GetButton(CQXVPTabWnd::kClose).GetWindowRect(rectClose);
    ASSERT_FALSE(rectClose.IsRectEmpty());
    input::Click(rectClose.CenterPoint());
    Pump();
    EXPECT_FALSE(::IsWindow(docs[1]));
    ASSERT_EQ(Area().GetMDITabGroups().size(), 1u);
    EXPECT_EQ(Area().GetMDITabGroups().front(), pFirst);
    EXPECT_EQ(OnScreen(pFirst->GetSafeHwnd()), client) << "the neighbour has the whole client";
    EXPECT_EQ(Area().GetGroupOrientation(), CQXVPMainClientAreaWnd::kNoSplit);
    EXPECT_EQ(Frame().ActiveDocument(), docs[0]);
}

TEST_F(MDITabsTest, OnlyTheActiveGroupShowsItsActiveTabInBold) {
    Area().EnableMDITabbedGroups(TRUE, CQXVPMDITabParams());
    const std::vector<HWND> docs = Open({L"/docs/alpha.txt", L"/docs/beta.txt"});
    CQXVPTabWnd* pFirst = Area().GetMDITabGroups().front();
    const CRect client = ClientOnScreen();
    dockingtest::DragBy(TabOnScreen(*pFirst, 1).CenterPoint(),
                        CPoint(client.right - 10, client.CenterPoint().y), 8);
    Pump();
    ASSERT_EQ(Area().GetMDITabGroups().size(), 2u);
    CQXVPTabWnd* pSecond = Area().GetMDITabGroups()[1];
    ASSERT_EQ(Frame().ActiveDocument(), docs[1]);
    EXPECT_TRUE(pSecond->IsActiveInMDITabGroup());
    EXPECT_FALSE(pFirst->IsActiveInMDITabGroup());
    const int nAlphaPlain = TabOnScreen(*pFirst, 0).Width();
    const int nBetaBold = TabOnScreen(*pSecond, 0).Width();

    // A click on the first group's tab moves the mark: its label turns bold and the other's plain,
    // each tab measured again for its font.
    input::Click(TabOnScreen(*pFirst, 0).CenterPoint());
    Pump();
    EXPECT_EQ(Frame().ActiveDocument(), docs[0]);
    EXPECT_TRUE(pFirst->IsActiveInMDITabGroup());
    EXPECT_FALSE(pSecond->IsActiveInMDITabGroup());
    EXPECT_GT(TabOnScreen(*pFirst, 0).Width(), nAlphaPlain);
    EXPECT_LT(TabOnScreen(*pSecond, 0).Width(), nBetaBold);
}

TEST_F(MDITabsTest, TheBorderBetweenTwoGroupsDragsWithinTheMargins) {
    Area().EnableMDITabbedGroups(TRUE, CQXVPMDITabParams());
    Open({L"/docs/alpha.txt", L"/docs/beta.txt"});
    CQXVPTabWnd* pFirst = Area().GetMDITabGroups().front();
    const CRect client = ClientOnScreen();
    dockingtest::DragBy(TabOnScreen(*pFirst, 1).CenterPoint(),
                        CPoint(client.right - 10, client.CenterPoint().y), 8);
    Pump();
    ASSERT_EQ(Area().GetMDITabGroups().size(), 2u);
    CQXVPTabWnd* pSecond = Area().GetMDITabGroups()[1];

    // The first group's resize band, dragged far to the right, stops the margin short of the edge.
    CRect band = pFirst->GetResizeArea();
    pFirst->ClientToScreen(band);
    ASSERT_FALSE(band.IsRectEmpty());
    dockingtest::DragBy(band.CenterPoint(), CPoint(client.right + 50, band.CenterPoint().y), 6);
    Pump();
    const CRect rect0 = OnScreen(pFirst->GetSafeHwnd());
    const CRect rect1 = OnScreen(pSecond->GetSafeHwnd());
    EXPECT_EQ(rect0.right, rect1.left);
    EXPECT_EQ(rect1.right, client.right);
    EXPECT_EQ(rect1.Width(), Area().m_nResizeMargin) << "the second group keeps its margin";
}

} // namespace
