// The saved docking layout: its records round-trip through their bytes, damaged bytes (cut short,
// flipped, with huge counts) are refused without touching anything, and a frame's arrangement
// saved to the registry comes back on a frame made again: panes at the same rectangles, in the
// same mode and tab order.

#include "platform/kernel/Clock.h"
#include "platform/registry/Registry.h"
#include "platform/user/InputDriver.h"
#include "tests/docking/PaneGestures.h"
#include "tests/docking/PaneTestFrame.h"
#include "tests/support/TempDir.h"
#include "ui/docking/BarContainerManager.h"
#include "ui/docking/BaseTabbedBar.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/docking/MultiMiniFrameWnd.h"
#include "ui/docking/SavedLayoutStream.h"
#include "ui/docking/Slider.h"
#include "ui/foundation/RegistryHolder.h"
#include "ui/foundation/RegistryPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>

namespace {

using namespace docking::layout;
using dockingtest::CPaneTestFrame;
using dockingtest::ScreenRectOf;
using platform::kernel::Clock;

// A layout with something of every kind: a group of two panes split by a slider with a tabbed
// place, a floating frame, a tabbed bar's tabs and an auto-hidden pane.
SavedLayout SampleLayout() {
    SavedLayout layout;
    TabWndRecord tabs;
    // The two tabs are opposites: both flags and the place of the unset colour differ, so a reader
    // that swapped the two colours or mixed up the tabs would give other bytes when the layout is
    // stored again.
    tabs.tabs.push_back({L"Folders", TRUE, 401, TRUE, static_cast<COLORREF>(-1), RGB(1, 2, 3)});
    tabs.tabs.push_back({L"Results", FALSE, 402, FALSE, RGB(4, 5, 6), static_cast<COLORREF>(-1)});
    tabs.activeTab = 1;
    layout.tabbedBars.push_back({77, tabs});

    auto slider = std::make_unique<SliderRecord>();
    slider->base = {CBRS_ALIGN_LEFT, TRUE};
    slider->id = 5;
    slider->rect = CRect(200, 0, 204, 500);
    slider->isDefault = TRUE;
    slider->manager = std::make_unique<ContainerManagerRecord>();
    ContainerRecord& root = slider->manager->root;
    root.left.id = 401;
    root.right.nested = std::make_unique<NestedTabbedRecord>();
    root.right.nested->tabIds = {402, 403};
    root.right.nested->bar.floating = CRect(10, 10, 300, 300);
    root.right.nested->tabWnd = tabs;
    root.slider = std::make_unique<SliderRecord>();
    root.slider->id = 6;
    root.slider->style = 1;
    // An empty sub-container next to a left side that already has a pane id. What matters is that
    // it comes back as a record that exists, not as null, although nothing in it was filled in.
    root.leftSub = std::make_unique<ContainerRecord>();
    slider->manager->bars = {{401, 0}, {-1, 402}};
    DockedEntry sliderEntry;
    sliderEntry.isSlider = TRUE;
    sliderEntry.slider = std::move(slider);
    layout.docked.push_back(std::move(sliderEntry));
    DockedEntry pane;
    pane.id = 401;
    layout.docked.push_back(std::move(pane));

    FrameRecord frame;
    frame.style = 0x12345678;
    frame.rect = CRect(300, 200, 500, 400);
    frame.visible = TRUE;
    frame.barId = 404;
    layout.frames.push_back(std::move(frame));
    FrameRecord second;
    second.rect = CRect(1, 2, 3, 4);
    layout.frames.push_back(std::move(second));

    AutoHideRecord hidden;
    hidden.paneId = 403;
    hidden.alignment = CBRS_ALIGN_BOTTOM;
    hidden.siblings = {7, 8};
    hidden.rect = CRect(0, 0, 100, 50);
    layout.autoHide.push_back(std::move(hidden));
    return layout;
}

// A failed store is reported but does not stop the caller, since a function that returns a value
// cannot use the ASSERT macros of gtest.
std::vector<BYTE> BytesOf(const SavedLayout& layout) {
    std::vector<BYTE> bytes;
    EXPECT_TRUE(StoreLayout(layout, bytes));
    return bytes;
}

TEST(SavedLayoutStreamTest, EveryRecordRoundTripsThroughItsBytes) {
    const std::vector<BYTE> bytes = BytesOf(SampleLayout());
    SavedLayout read;
    ASSERT_TRUE(LoadLayout(bytes, read));
    // Storing the layout that was read and comparing bytes checks the whole tree at once, without
    // comparing the records field by field. It cannot notice a field that storing leaves out,
    // because both byte strings would lack it; the direct checks that follow cover that for the
    // fields they name.
    EXPECT_EQ(BytesOf(read), bytes);
    ASSERT_EQ(read.tabbedBars.size(), 1u);
    EXPECT_EQ(read.tabbedBars[0].tabWnd.tabs[1].m_strText, L"Results");
    EXPECT_EQ(read.tabbedBars[0].tabWnd.tabs[1].m_clrText, RGB(4, 5, 6));
    ASSERT_TRUE(read.docked[0].isSlider);
    const ContainerRecord& root = read.docked[0].slider->manager->root;
    ASSERT_TRUE(root.right.nested);
    EXPECT_EQ(root.right.nested->tabIds, (std::vector<int>{402, 403}));
    EXPECT_EQ(root.slider->id, 6);
    EXPECT_TRUE(root.leftSub != nullptr);
    EXPECT_FALSE(read.docked[1].isSlider);
    EXPECT_EQ(read.frames[0].rect, CRect(300, 200, 500, 400));
    EXPECT_EQ(read.autoHide[0].siblings, (std::vector<int>{7, 8}));
    // The ids come out ascending and once each, although 401 stands in a tab, in the container
    // tree and as a docked pane. 77 is the tabbed bar, 404 the floating frame's bar. The slider
    // ids 5 and 6, the siblings 7 and 8 and the -1 in the manager's bars are not bar ids to look
    // up, so they must be absent.
    EXPECT_EQ(ReferencedBarIds(read), (std::vector<int>{77, 401, 402, 403, 404}));
}

TEST(SavedLayoutStreamTest, RecordsOfTheirLeastSizeRoundTrip) {
    // Each is the last record before the end: a count that asked for more bytes than the smallest
    // record takes would refuse it.
    SavedLayout withTab;
    withTab.tabbedBars.push_back({3, {}});
    // A tab left at its defaults has no text, which makes it as short as a tab record can be. The
    // frame and the auto-hide record below are left at their defaults for the same reason.
    withTab.tabbedBars[0].tabWnd.tabs.emplace_back();
    SavedLayout withFrame;
    withFrame.frames.emplace_back();
    SavedLayout withAutoHide;
    withAutoHide.autoHide.emplace_back();
    for (const SavedLayout* pLayout : {&withTab, &withFrame, &withAutoHide}) {
        const std::vector<BYTE> bytes = BytesOf(*pLayout);
        SavedLayout read;
        ASSERT_TRUE(LoadLayout(bytes, read));
        EXPECT_EQ(BytesOf(read), bytes);
    }
}

TEST(SavedLayoutStreamTest, AnEmptyArrangementEndsWithTwoZeroCounts) {
    SavedLayout layout;
    DockedEntry pane;
    pane.id = 9;
    layout.docked.push_back(std::move(pane));
    const std::vector<BYTE> bytes = BytesOf(layout);
    // Four bytes for the count of tabbed bars (0), four for the count of docked entries (1), eight
    // for the one pane entry, and eight for the two closing counts, of floating frames and of
    // auto-hidden panes: 24 in all.
    ASSERT_EQ(bytes.size(), 4u + 4u + 8u + 8u);
    EXPECT_TRUE(std::all_of(bytes.end() - 8, bytes.end(), [](BYTE b) { return b == 0; }));
}

TEST(SavedLayoutStreamTest, DamagedBytesAreRefusedAndLeaveTheTargetAsItWas) {
    const std::vector<BYTE> good = BytesOf(SampleLayout());
    SavedLayout target;
    target.frames.emplace_back();
    target.frames[0].barId = 12;
    // The target starts with one frame whose bar id is 12, a value the sample does not hold, so a
    // load that cleared or partly filled the target before refusing would show up here.
    auto unchanged = [&target] { return target.frames.size() == 1 && target.frames[0].barId == 12; };

    // Every proper prefix is tried, from no bytes at all up to one byte short of the whole. The
    // same target serves all of them, so damage done by one cut is caught right at that cut.
    for (size_t n = 0; n < good.size(); ++n) {
        EXPECT_FALSE(LoadLayout(std::span(good.data(), n), target)) << "cut at " << n;
        ASSERT_TRUE(unchanged());
    }
    std::vector<BYTE> longer = good;
    // The loader has to end exactly at the last byte: a complete layout followed by one extra zero
    // is refused like a short one.
    longer.push_back(0);
    EXPECT_FALSE(LoadLayout(longer, target)) << "bytes after the last record";

    // A count claiming far more records than bytes left: the tabbed bars, and the first one's tabs.
    for (size_t offset : {size_t{0}, size_t{8}}) {
        std::vector<BYTE> huge = good;
        // The counts are 32-bit with the low byte first, so offset + 3 is the top byte. One tabbed
        // bar becomes 0x7F000001 of them, and the two tabs, whose count follows the 4-byte bar
        // count and the 4-byte bar id, become 0x7F000002. The loader must weigh such a count
        // against the bytes left before it makes room for the records.
        huge[offset + 3] = 0x7F;
        EXPECT_FALSE(LoadLayout(huge, target));
    }
    // Flipped bits anywhere: refused or read, never a crash; a refusal changes nothing.
    for (size_t i = 0; i < good.size(); ++i) {
        // The lowest and the highest bit of each byte: the first turns a count or an id into its
        // neighbour, the second makes a number very large or negative when it hits the top byte.
        for (BYTE bit : {BYTE{0x01}, BYTE{0x80}}) {
            std::vector<BYTE> flipped = good;
            flipped[i] ^= bit;
            // Each flip gets a fresh target, because a flip inside a colour or a coordinate can
            // still give a well-formed layout, and loading that rightly replaces what the target
            // held. The shared target stays out of this loop, which is why the last check of the
            // test can still expect it unchanged.
            SavedLayout copy;
            copy.frames.emplace_back();
            copy.frames[0].barId = 12;
            if (!LoadLayout(flipped, copy)) {
                EXPECT_EQ(copy.frames.size(), 1u);
            }
        }
    }
    EXPECT_TRUE(unchanged());
}

// Each test gets a frame with four panes: the tree (0), the list (1), the notes (2) and the
// preview (3). The usual course is to arrange them, record States(), save, call Remake() and then
// LoadAndApply(), and compare States() again. Just the registry carries the arrangement across, as
// it would between two runs of a program. Remake replaces the frame, so pane, slider and frame
// pointers taken before it must be fetched again.
class SavedLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock stands still until a test moves it, so slides and other timed steps do not
        // depend on how fast the machine is.
        Clock::SetManual(11'000'000);
        // The directory has to be set before the store is reopened, so that the reopened store
        // works in this test's own directory and a layout saved by one test is not found by
        // another.
        setenv("ORVANE_REGISTRY_DIR", m_dir.Path().c_str(), 1);
        platform::registry::ReopenStore();
        MakeFrame();
    }
    void MakeFrame() {
        m_pFrame = CPaneTestFrame::Make();
        ASSERT_NE(m_pFrame, nullptr);
        // Strips belong to a frame's dock manager, so this is needed again for each new frame.
        // Tests that call CPaneTestFrame::Make themselves to choose a size go without it, and so
        // they pin no pane.
        ASSERT_TRUE(m_pFrame->m_dockManager.EnableAutoHideBars(CBRS_ALIGN_ANY));
    }
    void TearDown() override {
        // gtest runs TearDown even when SetUp failed, so there may be no frame here.
        if (m_pFrame != nullptr)
            m_pFrame->DestroyWindow();
        platform::user::input::PumpUntilIdle();
        // This flag is static and outlives the frame. A test that stopped in the middle of a load
        // would otherwise hand it on to the next test, whose frame would then start out as if a
        // layout were being restored.
        CQXVPDockManager::s_restoringLayout = FALSE;
        platform::registry::ReopenStore();
        Clock::SetAutomatic();
    }

    // What a user sees of each pane: its rectangle, whether it floats, shows, sits in a tab and at
    // which place of its tabs.
    struct PaneState {
        CRect rect;
        BOOL floating;
        BOOL visible;
        BOOL tabbed;
        // Counted from zero; -1 for a pane that has no tab window.
        int tab;
    };
    std::vector<PaneState> States() {
        std::vector<PaneState> states;
        for (int i = 0; i < 4; ++i) {
            CQXVPDockingControlBar* pPane = m_pFrame->Pane(i);
            // GetTabWndInfo fills in the window that the tab is known by, and that handle, not the
            // pane's own, is what the place among the tabs is looked up with.
            HWND hTab = nullptr;
            CQXVPBaseTabWnd* pTabWnd = pPane->GetTabWndInfo(hTab);
            states.push_back({ScreenRectOf(*pPane), pPane->IsFloating(), pPane->IsWindowVisible(),
                              pPane->IsTabbed(), pTabWnd != nullptr ? pTabWnd->GetTabFromHwnd(hTab) : -1});
        }
        return states;
    }
    void Remake() {
        m_pFrame->DestroyWindow();
        // Messages still queued for the old windows are worked off before new ones exist, so
        // nothing left over from the old frame can act while the new one is being made.
        platform::user::input::PumpUntilIdle();
        MakeFrame();
    }
    // Loads the saved layout and puts every pane in place; false when the layout was refused.
    bool LoadAndApply() {
        // Loading and applying are two steps: LoadState reads and checks the stored value, and
        // ApplyLoadedLayout moves the panes. The pump that follows lets queued layout work finish,
        // so that States() measures the final places.
        if (!m_pFrame->m_dockManager.LoadState(L"Layout", 0))
            return false;
        m_pFrame->m_dockManager.ApplyLoadedLayout();
        platform::user::input::PumpUntilIdle();
        return true;
    }
    // The notes (pane 2) and the tree (pane 0) floated by their captions, then the notes' frame
    // dropped beside the tree: one shared frame, which is answered (null when it did not come).
    CQXVPMultiMiniFrameWnd* FloatTreeAndNotesAsOneGroup() {
        const int nSavedMode = CQXVPDockManager::s_dockMode;
        // The dock mode is static, shared by all frames, so it is put back after the last gesture.
        // There is no return between here and that line; one added later would leave the mode
        // changed for the tests that follow.
        CQXVPDockManager::s_dockMode = 2;
        const CRect rectView = ScreenRectOf(m_pFrame->m_wndView);
        // The two drop points lie on opposite sides of the view's centre, so the frames start
        // apart and the second gesture is not taken for a drop onto the first frame.
        dockingtest::FloatByCaption(*m_pFrame->Pane(2), rectView.CenterPoint() + CPoint(-150, -90));
        dockingtest::FloatByCaption(*m_pFrame->Pane(0), rectView.CenterPoint() + CPoint(120, 40));
        CQXVPMiniFrameWnd* pEditFrame = m_pFrame->Pane(2)->GetParentMiniFrame();
        if (pEditFrame != nullptr)
            dockingtest::DropBesideOnTheRight(*pEditFrame, *m_pFrame->Pane(0));
        CQXVPDockManager::s_dockMode = nSavedMode;
        // The downcast gives null both when the tree has no floating frame and when its frame is
        // of a kind that holds one pane. The last line then also asks that the notes sit in the
        // very same frame, so a caller never gets a group with one of the two missing.
        auto* pGroup = DYNAMIC_DOWNCAST(CQXVPMultiMiniFrameWnd, m_pFrame->Pane(0)->GetParentMiniFrame());
        return pGroup != nullptr && m_pFrame->Pane(2)->GetParentMiniFrame() == pGroup ? pGroup : nullptr;
    }
    // The notes (pane 2) docked below the tree (pane 0) in the tree's group at the left, and the
    // slider between them dragged down by the mouse; the slider (null when the group did not come).
    CQXVPSlider* StackNotesBelowTreeAndDragTheSplit(int nBy) {
        m_pFrame->Pane(2)->DockNextToBar(m_pFrame->Pane(0), CBRS_ALIGN_BOTTOM, nullptr);
        m_pFrame->RecalcLayout();
        platform::user::input::PumpUntilIdle();
        // The way to the slider between the panes: the tree's default slider carries the group,
        // its container manager knows the sliders inside. Two panes have exactly one split, so any
        // other count means that the notes did not join the tree's group, and the caller gets
        // null.
        CQXVPSlider* pDefault = m_pFrame->Pane(0)->GetDefaultSlider();
        CQXVPBarContainerManager* pManager = pDefault != nullptr ? pDefault->GetContainerManager() : nullptr;
        if (pManager == nullptr || pManager->GetSliders().GetCount() != 1)
            return nullptr;
        auto* pSlider = static_cast<CQXVPSlider*>(pManager->GetSliders().GetHead());
        const CPoint ptFrom = ScreenRectOf(*pSlider).CenterPoint();
        // DragBy takes the start and the end point, not a distance. A positive nBy moves the split
        // down and makes the tree taller; a negative one moves it up.
        dockingtest::DragBy(ptFrom, ptFrom + CPoint(0, nBy));
        return pSlider;
    }
    // Puts bytes where SaveState(L"Layout", 0) keeps its own, replacing them, so that the next
    // LoadState(L"Layout", 0) meets them. The 0 at the end of the key is the id given to both
    // calls.
    void WriteValue(const std::vector<BYTE>& bytes) {
        CQXVPRegistryHolder holder;
        CQXVPRegistry& reg = holder.Create(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(BuildRegistryPath(L"QXVPDockManagers", L"Layout") + L"QXVPDockManager-0"));
        // Write takes a pointer to non-const bytes, hence the cast.
        ASSERT_TRUE(reg.Write(L"DockingCBAndSliders", const_cast<BYTE*>(bytes.data()),
                              static_cast<UINT>(bytes.size())));
    }

    testsupport::TempDir m_dir;
    CPaneTestFrame* m_pFrame = nullptr;
};

TEST_F(SavedLayoutTest, ASavedArrangementComesBackOnAFrameMadeAgain) {
    CQXVPDockingControlBar* pEdit = m_pFrame->Pane(2);
    ASSERT_TRUE(pEdit->FloatControlBar(CRect(420, 300, 620, 520), QXVP_DM_UNKNOWN));
    m_pFrame->Pane(3)->ShowControlBar(FALSE, FALSE, FALSE);
    // The list joins the tree as its tab, and the tree then moves behind it.
    CQXVPDockingControlBar* pTabbed = nullptr;
    ASSERT_NE(m_pFrame->Pane(1)->AttachToTabWnd(m_pFrame->Pane(0), QXVP_DM_UNKNOWN, TRUE, &pTabbed), nullptr);
    ASSERT_NE(pTabbed, nullptr);
    // The tree starts as tab 0 and -1 sends it to the end, behind the list, so the list becomes 0
    // and the tree 1. Without the move the tabs would stand in the order in which they were
    // joined, and a load that ignored the saved order could pass.
    static_cast<CQXVPBaseTabbedBar*>(pTabbed)->GetTabWnd()->MoveTab(0, -1);
    m_pFrame->RecalcLayout();
    platform::user::input::PumpUntilIdle();
    const std::vector<PaneState> saved = States();
    // These checks make sure that the arrangement really holds a floating, a hidden and two tabbed
    // panes; otherwise the comparison after the load could succeed without proving anything.
    ASSERT_TRUE(saved[2].floating);
    ASSERT_FALSE(saved[3].visible);
    ASSERT_TRUE(saved[0].tabbed && saved[1].tabbed);
    ASSERT_EQ(saved[0].tab, 1);
    ASSERT_TRUE(m_pFrame->m_dockManager.SaveState(L"Layout", 0));

    Remake();
    EXPECT_FALSE(m_pFrame->Pane(2)->IsFloating()) << "the built-in layout docks every pane";
    ASSERT_TRUE(LoadAndApply());
    const std::vector<PaneState> loaded = States();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(loaded[i].rect, saved[i].rect) << "pane " << i;
        EXPECT_EQ(loaded[i].floating, saved[i].floating) << "pane " << i;
        EXPECT_EQ(loaded[i].visible, saved[i].visible) << "pane " << i;
        EXPECT_EQ(loaded[i].tabbed, saved[i].tabbed) << "pane " << i;
        EXPECT_EQ(loaded[i].tab, saved[i].tab) << "pane " << i;
    }
    // Loading again finds the panes where they now are: in tabs and floating frames too.
    EXPECT_TRUE(m_pFrame->m_dockManager.LoadState(L"Layout", 0));
}

TEST_F(SavedLayoutTest, ASplitTheUserDraggedInADockedGroupComesBackAsItWas) {
    // A drag by an uneven number of pixels puts the split where a freshly docked group would
    // hardly have it, so a load that made a new split would be noticed.
    ASSERT_NE(StackNotesBelowTreeAndDragTheSplit(97), nullptr);
    const std::vector<PaneState> saved = States();
    ASSERT_EQ(saved[0].rect.left, saved[2].rect.left) << "the notes stand below the tree";
    ASSERT_TRUE(m_pFrame->m_dockManager.SaveState(L"Layout", 0));

    Remake();
    ASSERT_TRUE(LoadAndApply());
    const std::vector<PaneState> loaded = States();
    for (int i : {0, 2})
        EXPECT_EQ(loaded[i].rect, saved[i].rect) << "pane " << i;
}

TEST_F(SavedLayoutTest, ASplitLoadedIntoASmallerFrameKeepsItsShareAndItsPixelsWhenTheFrameGrowsBack) {
    m_pFrame->DestroyWindow();
    platform::user::input::PumpUntilIdle();
    // The frame from SetUp gives way to a tall one, 860 high, so that the later 523 is a real
    // squeeze for the stacked panes.
    m_pFrame = CPaneTestFrame::Make(CSize(800, 860));
    ASSERT_NE(m_pFrame, nullptr);
    ASSERT_NE(StackNotesBelowTreeAndDragTheSplit(131), nullptr);
    // The size to grow back to is read from the window itself, so the SetWindowPos call below
    // restores the outer size that the saved rectangles were measured in.
    const CRect rectFrame = ScreenRectOf(*m_pFrame);
    const std::vector<PaneState> saved = States();
    ASSERT_TRUE(m_pFrame->m_dockManager.SaveState(L"Layout", 0));

    // The program loads its layout before its window is maximised.
    m_pFrame->DestroyWindow();
    platform::user::input::PumpUntilIdle();
    m_pFrame = CPaneTestFrame::Make(CSize(800, 523));
    ASSERT_NE(m_pFrame, nullptr);
    ASSERT_TRUE(LoadAndApply());
    const std::vector<PaneState> small = States();
    // The tree's share of the whole stack, from the tree's top to the notes' bottom, slider
    // included. In the small frame it may be off by what one pixel is worth there: for a stack 400
    // high, 1 / 400 = 0.0025.
    const double dSaved =
        static_cast<double>(saved[0].rect.Height()) / (saved[2].rect.bottom - saved[0].rect.top);
    const double dSmall =
        static_cast<double>(small[0].rect.Height()) / (small[2].rect.bottom - small[0].rect.top);
    EXPECT_NEAR(dSmall, dSaved, 1.0 / (small[2].rect.bottom - small[0].rect.top));
    // Growing back must give the saved pixels exactly, which whole pixels of the small frame alone
    // cannot do. A split at 300 of 800 is 0.375; in a stack of 463 that is 173.6, drawn at 174,
    // and 174 / 463 of 800 would come back as 301. So the saved share has to survive the small
    // layout.
    m_pFrame->SetWindowPos(nullptr, 0, 0, rectFrame.Width(), rectFrame.Height(),
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    platform::user::input::PumpUntilIdle();
    const std::vector<PaneState> grown = States();
    for (int i : {0, 2})
        EXPECT_EQ(grown[i].rect, saved[i].rect) << "pane " << i;
}

TEST_F(SavedLayoutTest, EverySplitOfADockedGroupSplitInsideASideComesBackAsItWas) {
    CQXVPSlider* pBetween = StackNotesBelowTreeAndDragTheSplit(-61);
    ASSERT_NE(pBetween, nullptr);
    // The preview docked beside the notes splits the notes' side; its slider dragged too.
    ASSERT_TRUE(m_pFrame->Pane(3)->DockNextToBar(m_pFrame->Pane(2), CBRS_ALIGN_RIGHT, nullptr));
    m_pFrame->RecalcLayout();
    platform::user::input::PumpUntilIdle();
    // Both splits belong to the one manager of the docked group: tree above, and below it notes
    // and preview side by side.
    const CObList& sliders = m_pFrame->Pane(0)->GetDefaultSlider()->GetContainerManager()->GetSliders();
    ASSERT_EQ(sliders.GetCount(), 2);
    CQXVPSlider* pBeside = nullptr;
    // The new slider is found by leaving out the one already known, so the test does not depend on
    // the order in which the manager lists them.
    for (POSITION pos = sliders.GetHeadPosition(); pos != nullptr;)
        if (auto* pSlider = static_cast<CQXVPSlider*>(sliders.GetNext(pos)); pSlider != pBetween)
            pBeside = pSlider;
    ASSERT_NE(pBeside, nullptr);
    const CPoint ptFrom = ScreenRectOf(*pBeside).CenterPoint();
    // This slider stands upright between two panes side by side, so it is dragged sideways; the
    // first one was dragged up and down.
    dockingtest::DragBy(ptFrom, ptFrom + CPoint(-23, 0));
    const std::vector<PaneState> saved = States();
    ASSERT_EQ(saved[2].rect.top, saved[3].rect.top) << "the preview stands beside the notes";
    ASSERT_TRUE(m_pFrame->m_dockManager.SaveState(L"Layout", 0));

    Remake();
    ASSERT_TRUE(LoadAndApply());
    const std::vector<PaneState> loaded = States();
    for (int i : {0, 2, 3})
        EXPECT_EQ(loaded[i].rect, saved[i].rect) << "pane " << i;
}

TEST_F(SavedLayoutTest, ASplitSurvivesTheFrameShrinkingAndGrowingBack) {
    m_pFrame->DestroyWindow();
    platform::user::input::PumpUntilIdle();
    m_pFrame = CPaneTestFrame::Make(CSize(800, 860));
    ASSERT_NE(m_pFrame, nullptr);
    ASSERT_NE(StackNotesBelowTreeAndDragTheSplit(143), nullptr);
    const CRect rectFrame = ScreenRectOf(*m_pFrame);
    const std::vector<PaneState> dragged = States();
    // Shrunk by odd amounts and grown back, more than once: no rounding may move the split.
    for (int nBy : {333, 71, 450, 333}) {
        m_pFrame->SetWindowPos(nullptr, 0, 0, rectFrame.Width(), rectFrame.Height() - nBy,
                               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        platform::user::input::PumpUntilIdle();
        m_pFrame->SetWindowPos(nullptr, 0, 0, rectFrame.Width(), rectFrame.Height(),
                               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        platform::user::input::PumpUntilIdle();
        const std::vector<PaneState> back = States();
        for (int i : {0, 2})
            EXPECT_EQ(back[i].rect, dragged[i].rect) << "pane " << i << " after shrinking by " << nBy;
    }
}

TEST_F(SavedLayoutTest, AnAutoHiddenPaneGoesBackToItsStrip) {
    CQXVPDockingControlBar* pPlain = m_pFrame->Pane(3);
    ASSERT_NE(pPlain->SetAutoHideMode(TRUE, CBRS_ALIGN_TOP, nullptr, FALSE), nullptr);
    ASSERT_TRUE(pPlain->IsAutoHideMode());
    m_pFrame->RecalcLayout();
    platform::user::input::PumpUntilIdle();
    ASSERT_TRUE(m_pFrame->m_dockManager.SaveState(L"Layout", 0));
    const std::vector<PaneState> saved = States();

    Remake();
    // The new frame must start with the preview unpinned, or the checks after the load would pass
    // without the load having done anything.
    ASSERT_FALSE(m_pFrame->Pane(3)->IsAutoHideMode());
    ASSERT_TRUE(LoadAndApply());
    EXPECT_TRUE(m_pFrame->Pane(3)->IsAutoHideMode());
    EXPECT_EQ(m_pFrame->Pane(3)->GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_TOP));
    const std::vector<PaneState> loaded = States();
    // The pinned preview is left out of the comparison, since its rectangle behind the strip is
    // not a place on view.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(loaded[i].rect, saved[i].rect) << "pane " << i;
}

// A tab group pinned leaves its tabbed bar empty and hidden, its panes each on a strip: the layout
// saved then comes back whole, the panes on their strips, sliding out where they did, and the rest
// where it was.
TEST_F(SavedLayoutTest, APinnedTabGroupComesBackOnItsStripsWithTheRestOfTheLayout) {
    // Where each pinned pane shows when it slides out; it slides back in after.
    const auto slidOut = [this] {
        std::vector<CRect> rects;
        for (int i : {0, 1}) {
            m_pFrame->Pane(i)->BeginSlide(TRUE, TRUE);
            // With the clock held by hand the slide advances when the test moves time on; after
            // this step the pane is measured fully out.
            dockingtest::RunClock(1000);
            rects.push_back(ScreenRectOf(*m_pFrame->Pane(i)));
            m_pFrame->Pane(i)->BeginSlide(FALSE, FALSE);
            platform::user::input::PumpUntilIdle();
        }
        return rects;
    };
    ASSERT_TRUE(m_pFrame->Pane(2)->FloatControlBar(CRect(420, 300, 620, 520), QXVP_DM_UNKNOWN));
    CQXVPDockingControlBar* pTabbed = nullptr;
    ASSERT_NE(m_pFrame->Pane(1)->AttachToTabWnd(m_pFrame->Pane(0), QXVP_DM_UNKNOWN, TRUE, &pTabbed), nullptr);
    ASSERT_NE(pTabbed, nullptr);
    // The call goes to the tabbed bar, yet the tree and the list are what end up pinned, as the
    // check a few lines below confirms.
    pTabbed->SetAutoHideMode(TRUE, CBRS_ALIGN_RIGHT, nullptr, FALSE);
    m_pFrame->RecalcLayout();
    platform::user::input::PumpUntilIdle();
    ASSERT_TRUE(m_pFrame->Pane(0)->IsAutoHideMode() && m_pFrame->Pane(1)->IsAutoHideMode());
    const std::vector<PaneState> saved = States();
    // Measured before saving. The helper slides each pane back in, so SaveState finds both on
    // their strips again.
    const std::vector<CRect> savedOut = slidOut();
    const CRect rectView = ScreenRectOf(m_pFrame->m_wndView);
    ASSERT_TRUE(m_pFrame->m_dockManager.SaveState(L"Layout", 0));

    Remake();
    ASSERT_TRUE(LoadAndApply()) << "the layout was refused";
    m_pFrame->RecalcLayout();
    platform::user::input::PumpUntilIdle();
    const std::vector<PaneState> loaded = States();
    // The view fills what the docked panes leave over, so an equal rectangle shows that the
    // emptied tabbed bar takes up no room after the load.
    EXPECT_EQ(ScreenRectOf(m_pFrame->m_wndView), rectView);
    for (int i : {0, 1}) {
        EXPECT_TRUE(m_pFrame->Pane(i)->IsAutoHideMode()) << "pane " << i;
        EXPECT_EQ(m_pFrame->Pane(i)->GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_RIGHT))
            << "pane " << i;
    }
    // The slides run after States() was taken, because they move the panes.
    EXPECT_EQ(slidOut(), savedOut);
    for (int i = 0; i < 4; ++i) {
        // A pinned pane's place behind its strip is no place the user sees.
        if (i >= 2) {
            EXPECT_EQ(loaded[i].rect, saved[i].rect) << "pane " << i;
        }
        EXPECT_EQ(loaded[i].floating, saved[i].floating) << "pane " << i;
        EXPECT_EQ(loaded[i].visible, saved[i].visible) << "pane " << i;
        EXPECT_EQ(loaded[i].tabbed, saved[i].tabbed) << "pane " << i;
    }
}

TEST_F(SavedLayoutTest, AFloatingGroupComesBackInOneFrameWithItsSplit) {
    CQXVPMultiMiniFrameWnd* pGroup = FloatTreeAndNotesAsOneGroup();
    ASSERT_NE(pGroup, nullptr);
    ASSERT_EQ(pGroup->GetControlBarCount(), 2);
    // The slider moved off the middle, so that the split is the user's, not one made anew.
    auto* pSlider = static_cast<CQXVPSlider*>(pGroup->GetContainerManager().GetSliders().GetHead());
    pSlider->MoveSlider(CSize(-20, -20));
    platform::user::input::PumpUntilIdle();
    const CRect rectGroup = ScreenRectOf(*pGroup);
    const std::vector<PaneState> saved = States();
    ASSERT_TRUE(m_pFrame->m_dockManager.SaveState(L"Layout", 0));

    Remake();
    ASSERT_FALSE(m_pFrame->Pane(0)->IsFloating()) << "the built-in layout docks every pane";
    ASSERT_TRUE(LoadAndApply());
    pGroup = DYNAMIC_DOWNCAST(CQXVPMultiMiniFrameWnd, m_pFrame->Pane(0)->GetParentMiniFrame());
    ASSERT_NE(pGroup, nullptr) << "the group floats again";
    // Comparing frame pointers, not rectangles, proves that the panes share one frame and do not
    // float in two that merely line up.
    EXPECT_EQ(m_pFrame->Pane(2)->GetParentMiniFrame(), pGroup) << "in one frame";
    EXPECT_EQ(pGroup->GetControlBarCount(), 2);
    EXPECT_EQ(pGroup->GetContainerManager().GetSliders().GetCount(), 1);
    EXPECT_EQ(ScreenRectOf(*pGroup), rectGroup);
    const std::vector<PaneState> loaded = States();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(loaded[i].rect, saved[i].rect) << "pane " << i;
        EXPECT_EQ(loaded[i].floating, saved[i].floating) << "pane " << i;
        EXPECT_EQ(loaded[i].visible, saved[i].visible) << "pane " << i;
    }

    // Loaded again over the group where it floats: the same group, once.
    ASSERT_TRUE(LoadAndApply());
    // The group is fetched again, since the second load may have put the panes into another frame
    // object.
    pGroup = DYNAMIC_DOWNCAST(CQXVPMultiMiniFrameWnd, m_pFrame->Pane(0)->GetParentMiniFrame());
    ASSERT_NE(pGroup, nullptr);
    EXPECT_EQ(m_pFrame->Pane(2)->GetParentMiniFrame(), pGroup);
    EXPECT_EQ(pGroup->GetControlBarCount(), 2);
    int nShown = 0;
    const CObList& frames = m_pFrame->m_dockManager.GetMiniFrames();
    // Visible frames are counted, not the length of the list, so a hidden frame that the manager
    // still lists does no harm. The one that shows must be the group.
    for (POSITION pos = frames.GetHeadPosition(); pos != nullptr;)
        nShown += static_cast<CWnd*>(frames.GetNext(pos))->IsWindowVisible() ? 1 : 0;
    EXPECT_EQ(nShown, 1) << "no frame of the group before stays in sight";
    const std::vector<PaneState> again = States();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(again[i].rect, saved[i].rect) << "pane " << i;
}

TEST_F(SavedLayoutTest, AFloatingGroupSplitInsideASideComesBackWithEverySliderWhereItWas) {
    ASSERT_NE(FloatTreeAndNotesAsOneGroup(), nullptr);
    // The list dropped at the tree's bottom edge splits the tree's side only: (tree / list) | notes.
    const CRect rectView = ScreenRectOf(m_pFrame->m_wndView);
    CQXVPMiniFrameWnd* pListFrame =
        dockingtest::FloatByCaption(*m_pFrame->Pane(1), rectView.CenterPoint() + CPoint(-250, 120));
    ASSERT_NE(pListFrame, nullptr);
    dockingtest::DropBeside(*pListFrame, *m_pFrame->Pane(0), CBRS_ALIGN_BOTTOM);
    platform::user::input::PumpUntilIdle();
    auto* pGroup = DYNAMIC_DOWNCAST(CQXVPMultiMiniFrameWnd, m_pFrame->Pane(0)->GetParentMiniFrame());
    ASSERT_NE(pGroup, nullptr);
    ASSERT_EQ(pGroup->GetControlBarCount(), 3);
    ASSERT_EQ(m_pFrame->Pane(1)->GetParentMiniFrame(), pGroup);
    // Both splits moved off where a new one would stand.
    std::map<int, CRect> sliders;
    for (POSITION pos = pGroup->GetContainerManager().GetSliders().GetHeadPosition(); pos != nullptr;) {
        auto* pSlider = static_cast<CQXVPSlider*>(pGroup->GetContainerManager().GetSliders().GetNext(pos));
        // One slider stands upright and the other lies flat, and the offset has the same amount in
        // both directions, so one value serves both.
        pSlider->MoveSlider(CSize(-15, -15));
    }
    platform::user::input::PumpUntilIdle();
    // A second pass is needed for measuring: moving the split between the two sides also changes
    // the width of the slider inside the tree's side, so no rectangle is final until both have
    // moved.
    for (POSITION pos = pGroup->GetContainerManager().GetSliders().GetHeadPosition(); pos != nullptr;) {
        auto* pSlider = static_cast<CQXVPSlider*>(pGroup->GetContainerManager().GetSliders().GetNext(pos));
        sliders[pSlider->GetSliderID()] = ScreenRectOf(*pSlider);
    }
    ASSERT_EQ(sliders.size(), 2u);
    const CRect rectGroup = ScreenRectOf(*pGroup);
    const std::vector<PaneState> saved = States();
    ASSERT_TRUE(m_pFrame->m_dockManager.SaveState(L"Layout", 0));

    Remake();
    ASSERT_TRUE(LoadAndApply());
    pGroup = DYNAMIC_DOWNCAST(CQXVPMultiMiniFrameWnd, m_pFrame->Pane(0)->GetParentMiniFrame());
    ASSERT_NE(pGroup, nullptr);
    EXPECT_EQ(pGroup->GetControlBarCount(), 3);
    EXPECT_EQ(ScreenRectOf(*pGroup), rectGroup);
    std::map<int, CRect> loadedSliders;
    for (POSITION pos = pGroup->GetContainerManager().GetSliders().GetHeadPosition(); pos != nullptr;) {
        auto* pSlider = static_cast<CQXVPSlider*>(pGroup->GetContainerManager().GetSliders().GetNext(pos));
        loadedSliders[pSlider->GetSliderID()] = ScreenRectOf(*pSlider);
    }
    EXPECT_EQ(loadedSliders, sliders) << "each slider by its id";
    const std::vector<PaneState> loaded = States();
    // The preview stayed docked in the main frame and is not part of the group.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(loaded[i].rect, saved[i].rect) << "pane " << i;
}

TEST_F(SavedLayoutTest, ATabbedPlaceOfAFloatingGroupComesBackWithThePaneBesideIt) {
    ASSERT_NE(FloatTreeAndNotesAsOneGroup(), nullptr);
    // The list joins the tree as its tab inside the shared frame.
    CQXVPDockingControlBar* pTabbed = nullptr;
    ASSERT_NE(m_pFrame->Pane(1)->AttachToTabWnd(m_pFrame->Pane(0), QXVP_DM_UNKNOWN, TRUE, &pTabbed), nullptr);
    m_pFrame->RecalcLayout();
    platform::user::input::PumpUntilIdle();
    ASSERT_TRUE(m_pFrame->Pane(1)->IsTabbed());
    // The list left its place at the frame's edge for good: the frame's layout leaves it in its tab.
    CRect rectInTabs;
    // The overlap of two rectangles equals the first one just when the first lies wholly inside
    // the second, so this says that the list lies within the tabbed bar. An empty rectangle fails
    // too, as IntersectRect then answers zero.
    EXPECT_TRUE(rectInTabs.IntersectRect(ScreenRectOf(*m_pFrame->Pane(1)), ScreenRectOf(*pTabbed)) &&
                rectInTabs == ScreenRectOf(*m_pFrame->Pane(1)));
    EXPECT_EQ(m_pFrame->Pane(1)->GetDefaultSlider(), nullptr);
    const std::vector<PaneState> saved = States();
    ASSERT_TRUE(m_pFrame->m_dockManager.SaveState(L"Layout", 0));

    Remake();
    ASSERT_TRUE(LoadAndApply());
    // The edit goes in beside the tabbed bar that now holds the tree's place, not beside the tree.
    auto* pGroup = DYNAMIC_DOWNCAST(CQXVPMultiMiniFrameWnd, m_pFrame->Pane(2)->GetParentMiniFrame());
    ASSERT_NE(pGroup, nullptr);
    // Three panes but two bars: the tabbed bar with the tree and the list counts as one, the notes
    // as the other.
    EXPECT_EQ(pGroup->GetControlBarCount(), 2);
    EXPECT_EQ(m_pFrame->Pane(0)->GetParentMiniFrame(), pGroup);
    const std::vector<PaneState> loaded = States();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(loaded[i].tabbed, saved[i].tabbed) << "pane " << i;
        EXPECT_EQ(loaded[i].tab, saved[i].tab) << "pane " << i;
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(loaded[i].rect, saved[i].rect) << "pane " << i;
}

TEST_F(SavedLayoutTest, ADamagedOrForeignLayoutIsRefusedAndTheBuiltInLayoutStays) {
    ASSERT_TRUE(m_pFrame->Pane(2)->FloatControlBar(CRect(420, 300, 620, 520), QXVP_DM_UNKNOWN));
    ASSERT_TRUE(m_pFrame->m_dockManager.SaveState(L"Layout", 0));
    std::vector<BYTE> good;
    {
        // The block closes the registry holder before WriteValue opens the same key with its own.
        CQXVPRegistryHolder holder;
        CQXVPRegistry& reg = holder.Create(FALSE, TRUE);
        ASSERT_TRUE(reg.Open(BuildRegistryPath(L"QXVPDockManagers", L"Layout") + L"QXVPDockManager-0"));
        const std::optional<std::vector<BYTE>> stored = reg.Read(L"DockingCBAndSliders");
        ASSERT_TRUE(stored);
        good = *stored;
    }
    Remake();
    const std::vector<PaneState> builtIn = States();

    // Half of a genuine value: refused while its bytes are read. The other refused layouts are
    // well-formed and have to be caught by what they say.
    std::vector<BYTE> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    SavedLayout foreign;
    DockedEntry stranger;
    // No pane of the frame has this id, so the layout belongs to some other program's frame.
    stranger.id = 999;
    foreign.docked.push_back(std::move(stranger));
    // Floating groups the frame cannot make: a pane it lacks, no pane at all, a slider far outside.
    const int idTree = m_pFrame->Pane(0)->GetDlgCtrlID();
    const int idEdit = m_pFrame->Pane(2)->GetDlgCtrlID();
    const struct {
        int left;
        int right;
        CRect slider;
    } groups[] = {{idTree, 999, CRect(100, 0, 104, 200)},
                  {0, 0, CRect(100, 0, 104, 200)},
                  {idTree, idEdit, CRect(100, 0, 104, 1 << 24)}};
    std::vector<std::vector<BYTE>> refused = {cut, BytesOf(foreign)};
    for (const auto& g : groups) {
        SavedLayout layout;
        FrameRecord& frame = layout.frames.emplace_back();
        frame.multi = TRUE;
        frame.rect = CRect(300, 200, 700, 500);
        frame.barId = g.left;
        frame.manager = std::make_unique<ContainerManagerRecord>();
        frame.manager->root.left.id = g.left;
        frame.manager->root.right.id = g.right;
        frame.manager->root.slider = std::make_unique<SliderRecord>();
        frame.manager->root.slider->id = 1;
        frame.manager->root.slider->rect = g.slider;
        refused.push_back(BytesOf(layout));
    }
    // Each case runs on the same frame, one after the other, so a refused layout that moved
    // anything would spoil the following rounds too.
    for (const std::vector<BYTE>& bytes : refused) {
        WriteValue(bytes);
        EXPECT_FALSE(m_pFrame->m_dockManager.LoadState(L"Layout", 0));
        EXPECT_TRUE(m_pFrame->m_dockManager.IsLoadFailed());
        // Applying is called on purpose after the refusal: a caller that does not look at the
        // result of LoadState must still end with the built-in layout.
        m_pFrame->m_dockManager.ApplyLoadedLayout();
        platform::user::input::PumpUntilIdle();
        const std::vector<PaneState> after = States();
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(after[i].rect, builtIn[i].rect) << "pane " << i;
            EXPECT_EQ(after[i].floating, builtIn[i].floating) << "pane " << i;
        }
    }
    // Nothing was ever saved under this name and id; a layout that is missing is answered with
    // FALSE like a damaged one.
    EXPECT_FALSE(m_pFrame->m_dockManager.LoadState(L"Missing", 3));
}

} // namespace
