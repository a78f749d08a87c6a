// The search as the user runs it from the main window: the mask box's history, Start and Stop
// enabling each other, the progress pane on its timer, a second Start ignored, the criteria a
// closed options pane leaves alone, closing the window during a search and the scheduled start.

#include "app/DragDrop.h"
#include "app/Options.h"
#include "app/Resource.h"
#include "engine/Orvane.h"
#include "engine/Search.h"
#include "platform/afx/ScriptedUser.h"
#include "platform/controls/CommCtrl.h"
#include "platform/controls/MessageBoxRecorder.h"
#include "platform/user/InputDriver.h"
#include "tests/app/MainFrameFixture.h"
#include "tests/support/Printers.h"
#include "ui/frames/TasksGroup.h"
#include "ui/toolbars/ToolBar.h"
#include "ui/toolbars/ToolbarComboBoxButton.h"

#include <gtest/gtest.h>

namespace {

using mainframetest::MainFrameTest;
namespace input = platform::user::input;
using History = std::vector<std::wstring>;

class MainFrameSearchTest : public MainFrameTest {
protected:
    // Enter in the mask box, then the search's end.
    void SearchFor(const wchar_t* mask) {
        TypeMask(mask);
        input::TypeKey(VK_RETURN);
        Pump();
        ASSERT_TRUE(PumpUntil([] { return CMainFrame::bIdle.load() && !engine::Searching(); }))
            << "the search did not end";
    }
    long Progress() { return m_pFrame->GetStatusBar().GetPane(2)->nProgressCurr; }
};

TEST_F(MainFrameSearchTest, TheMaskBoxKeepsNewTextsOnTopOfItsHistory) {
    struct Case {
        const wchar_t* typed;
        const wchar_t* searched;
        History history;
    };
    const Case cases[] = {
        {L"*.mp", L"*.mp", {L"*.mp3"}}, // begins an entry: not added
        {L"", L"*", {L"*.mp3"}},        // empty: every file, not added
        {L"*.doc;*.txt", L"*.doc;*.txt", {L"*.doc;*.txt", L"*.mp3"}},
        {L"*.MP3", L"*.MP3", {L"*.doc;*.txt", L"*.mp3"}}, // the same letters in capitals
        {L"song", L"song", {L"song", L"*.doc;*.txt", L"*.mp3"}},
    };
    for (const Case& c : cases) {
        SearchFor(c.typed);
        EXPECT_EQ(COrvane::searchCriteria.strFileMask, CString(c.searched)) << c.searched;
        EXPECT_EQ(MaskHistory(), c.history) << c.searched;
    }
}

// The texts a mask box keeps: its own items and its drop-down list's.
std::pair<History, History> ItemsAndListOf(CQXVPToolbarComboBoxButton& box) {
    History items;
    History list;
    for (int i = 0; i < box.GetCount(); ++i)
        items.emplace_back(box.GetItem(i));
    if (CComboBox* pCombo = box.GetComboBox(); pCombo != nullptr) {
        for (int i = 0; i < pCombo->GetCount(); ++i) {
            CString item;
            pCombo->GetLBText(i, item);
            list.emplace_back(item.GetString());
        }
    }
    return {items, list};
}

TEST_F(MainFrameSearchTest, EveryCopyOfTheMaskBoxKeepsTheOneHistoryInItsItemsAndItsList) {
    // The user has put a copy of the mask box at the front of the Standard toolbar, and types into
    // that copy, the first one found.
    CQXVPToolBar* pStandard = nullptr;
    for (POSITION pos = CQXVPToolBar::GetAllToolbars().GetHeadPosition(); pos != nullptr;) {
        auto* pBar = static_cast<CQXVPToolBar*>(CQXVPToolBar::GetAllToolbars().GetNext(pos));
        if (pBar->CommandToIndex(ID_LOAD_SEARCH_PARAMETERS) >= 0 && pStandard == nullptr)
            pStandard = pBar;
    }
    ASSERT_NE(pStandard, nullptr);
    ASSERT_GE(pStandard->InsertButtonCopy(*m_pFrame->FindComboButton(ID_FILE_MASK), 0), 0);
    pStandard->RecalcLayout();
    m_pFrame->RecalcLayout();
    Pump();
    for (const wchar_t* mask : {L"*.doc", L"*.do", L"", L"song"})
        SearchFor(mask);
    const History history{L"song", L"*.doc", L"*.mp3"};
    CObList boxes;
    ASSERT_EQ(CQXVPToolBar::GetCommandButtons(ID_FILE_MASK, boxes), 2);
    for (POSITION pos = boxes.GetHeadPosition(); pos != nullptr;) {
        auto* pBox = DYNAMIC_DOWNCAST(CQXVPToolbarComboBoxButton, boxes.GetNext(pos));
        ASSERT_NE(pBox, nullptr);
        ASSERT_NE(pBox->GetComboBox(), nullptr) << "the copy has its windows";
        EXPECT_EQ(ItemsAndListOf(*pBox), std::make_pair(history, history));
    }
}

TEST_F(MainFrameSearchTest, TheItemCountStaysInSightInANarrowWindowBeforeAndAfterASearch) {
    CQXVPStatusBar& status = m_pFrame->GetStatusBar();
    // Each pane's width with its border, and whether the count pane lies whole inside the bar.
    auto widths = [&status] {
        std::vector<int> cx;
        for (int i = 0; i < status.GetCount(); ++i)
            cx.push_back(status.GetPane(i)->rect.Width());
        return cx;
    };
    auto countInSight = [&status] {
        CRect rectBar;
        status.GetClientRect(&rectBar);
        const CRect& rectCount = status.GetPane(3)->rect;
        return rectCount.Width() == status.GetPane(3)->cxText + 4 && rectCount.right <= rectBar.right;
    };
    m_pFrame->SetWindowPos(nullptr, 0, 0, 1600, 600, SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    const std::vector<int> wide = widths();
    ASSERT_TRUE(countInSight());
    EXPECT_GT(wide[0], 4) << "a wide window leaves the message pane room";

    // As narrow as the window goes: the message pane gives way first, the progress pane after it.
    MINMAXINFO info{};
    m_pFrame->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    for (const bool searched : {false, true}) {
        if (searched) {
            // A search turns the progress pane into a progress bar, which stays after it.
            m_pFrame->SetWindowPos(nullptr, 0, 0, 1600, 600, SWP_NOZORDER | SWP_NOACTIVATE);
            SearchFor(L"*.doc");
            Advance(200);
            ASSERT_GT(status.GetPane(2)->nProgressTotal, 0);
        }
        for (const int cxWindow : {800, static_cast<int>(info.ptMinTrackSize.x)}) {
            SCOPED_TRACE(testing::Message()
                         << (searched ? "after" : "before") << " a search, " << cxWindow << " wide");
            m_pFrame->SetWindowPos(nullptr, 0, 0, cxWindow, 600, SWP_NOZORDER | SWP_NOACTIVATE);
            Pump();
            EXPECT_TRUE(countInSight());
            EXPECT_EQ(widths()[1], wide[1]) << "the schedule keeps its words";
            if (widths()[0] > 4) {
                EXPECT_EQ(widths()[2], wide[2]) << "the progress gave way while the messages had room";
            } else {
                EXPECT_LE(widths()[2], wide[2]);
            }
        }
    }
}

TEST_F(MainFrameSearchTest, StartAndStopEnableEachOtherAndTheProgressFollowsTheTimer) {
    SearchTheSlowServer();
    EXPECT_EQ(SearchButtonStyle(ID_START) & TBBS_DISABLED, 0u);
    EXPECT_NE(SearchButtonStyle(ID_STOP) & TBBS_DISABLED, 0u);

    TypeMask(L"*.flac");
    ASSERT_TRUE(ClickSearchButton(ID_START));
    EXPECT_EQ(COrvane::searchCriteria.strFileMask, CString(L"*.flac")) << "Start reads the typed text";
    ASSERT_TRUE(PumpUntil([this] { return m_pNetwork->m_bAsked.load(); }));
    EXPECT_TRUE(CMainFrame::bRunning && !CMainFrame::bIdle);
    EXPECT_NE(SearchButtonStyle(ID_START) & TBBS_DISABLED, 0u);
    EXPECT_EQ(SearchButtonStyle(ID_STOP) & TBBS_DISABLED, 0u);
    EXPECT_EQ(m_pFrame->GetStatusBar().GetPane(2)->nProgressTotal, 100) << "pane 2 became a progress bar";

    // The engine's share of work done reaches the pane at the timer's next tick, not before.
    CMainFrame::nPercent = 37;
    Advance(100);
    EXPECT_EQ(Progress(), 0);
    Advance(100);
    EXPECT_EQ(Progress(), 37);

    ASSERT_TRUE(ClickSearchButton(ID_STOP));
    EXPECT_FALSE(engine::Searching());
    EXPECT_TRUE(CMainFrame::bIdle && !CMainFrame::bRunning);
    EXPECT_EQ(StatusText().Left(16), CString(L"Search completed"));
    EXPECT_EQ(SearchButtonStyle(ID_START) & TBBS_DISABLED, 0u);
    EXPECT_NE(SearchButtonStyle(ID_STOP) & TBBS_DISABLED, 0u);
    // The bar stays, full, after the search.
    Advance(200);
    EXPECT_EQ(Progress(), 100);
}

TEST_F(MainFrameSearchTest, EnterWhileASearchRunsChangesNothing) {
    SearchTheSlowServer();
    TypeMask(L"*.ogg");
    input::TypeKey(VK_RETURN);
    Pump();
    ASSERT_TRUE(PumpUntil([this] { return m_pNetwork->m_bAsked.load(); }));
    TypeMask(L"*.wav");
    input::TypeKey(VK_RETURN);
    Pump();
    EXPECT_EQ(COrvane::searchCriteria.strFileMask, CString(L"*.ogg"));
    EXPECT_EQ(MaskHistory(), (History{L"*.ogg", L"*.mp3"}));
    EXPECT_TRUE(engine::Searching()) << "the first search goes on";
}

TEST_F(MainFrameSearchTest, ClosingTheWindowDuringASearchStopsItFirst) {
    SearchTheSlowServer();
    ASSERT_TRUE(ClickSearchButton(ID_START));
    ASSERT_TRUE(PumpUntil([this] { return m_pNetwork->m_bAsked.load(); }));
    CloseFrame();
    EXPECT_FALSE(engine::Searching());
    EXPECT_TRUE(CMainFrame::bIdle && !CMainFrame::bRunning);
    EXPECT_EQ(m_pSink->m_strEndText.Left(16), CString(L"Search completed")) << "said while the window stood";
    EXPECT_EQ(COrvane::pResultList, nullptr) << "the engine lets go of the list";
    EXPECT_EQ(CMainFrame::pStatusBar, nullptr);
}

TEST_F(MainFrameSearchTest, TheSearchAreaFollowsThePageShownAndAnIpSearchTakesTheTypedRange) {
    SearchTheSlowServer();
    CLeftDocPanel& area = m_pFrame->GetSearchArea();
    CQXVPTabWnd& tabs = area.GetTabWnd();
    // The user shows the "IP Range" page and types one address of this machine into its range.
    const int iIpTab = tabs.GetTabFromHwnd(area.GetIpRangeView().GetSafeHwnd());
    ASSERT_GE(iIpTab, 0);
    CRect rectTab;
    ASSERT_TRUE(tabs.GetTabRect(iIpTab, rectTab));
    tabs.ClientToScreen(rectTab);
    input::Click(rectTab.CenterPoint());
    Pump();
    ASSERT_EQ(area.GetActiveTab(), 1);
    CIPRangeView& ipView = area.GetIpRangeView();
    for (UINT nID : {CIPRangeView::kFromAddressId, CIPRangeView::kToAddressId})
        ::SendMessageW(::GetDlgItem(ipView.GetSafeHwnd(), nID), IPM_SETADDRESS, 0,
                       MAKEIPADDRESS(127, 0, 0, 1));

    ASSERT_TRUE(ClickSearchButton(ID_START));
    EXPECT_EQ(COrvane::searchCriteria.nSearchArea, SearchCriteria::kAreaIpRanges);
    ASSERT_TRUE(PumpUntil([this] { return m_pNetwork->m_bAsked.load(); })) << "the typed computer was asked";
    ASSERT_TRUE(ClickSearchButton(ID_STOP));

    // Back on the tree, the next search walks the tree.
    const int iTreeTab = tabs.GetTabFromHwnd(area.GetTree().GetSafeHwnd());
    ASSERT_TRUE(tabs.GetTabRect(iTreeTab, rectTab));
    tabs.ClientToScreen(rectTab);
    input::Click(rectTab.CenterPoint());
    Pump();
    m_pNetwork->m_bAsked = false;
    ASSERT_TRUE(ClickSearchButton(ID_START));
    EXPECT_EQ(COrvane::searchCriteria.nSearchArea, SearchCriteria::kAreaNetworkTree);
    ASSERT_TRUE(PumpUntil([this] { return m_pNetwork->m_bAsked.load(); })) << "the ticked server was asked";
    ASSERT_TRUE(ClickSearchButton(ID_STOP));
}

TEST_F(MainFrameSearchTest, AClosedOptionsPaneLeavesThePreviousCriteriaInForce) {
    ASSERT_FALSE(m_pFrame->GetOptionsPane().IsVisible());
    SearchCriteria& criteria = COrvane::searchCriteria;
    criteria.bSizeFilter = TRUE;
    criteria.nSizeLimit = 4096;
    criteria.bTextFilter = TRUE;
    criteria.strText = L"chorus";
    criteria.bDateFilter = TRUE;
    criteria.strShareMask = L"music";
    SearchFor(L"");
    EXPECT_TRUE(criteria.bSizeFilter && criteria.bTextFilter && criteria.bDateFilter);
    EXPECT_EQ(criteria.nSizeLimit, 4096);
    EXPECT_EQ(criteria.strText, CString(L"chorus"));
    EXPECT_EQ(criteria.strShareMask, CString(L"music"));
    EXPECT_EQ(criteria.strFileMask, CString(L"")) << "a share mask alone lists the shares it names";

    // Shown, the pane's groups (all collapsed at first) decide; a collapsed share mask is the
    // pane's own choice to keep.
    ASSERT_TRUE(ClickSearchButton(ID_ADVANCED_SEARCH_OPTIONS));
    ASSERT_TRUE(m_pFrame->GetOptionsPane().IsVisible());
    SearchFor(L"");
    EXPECT_FALSE(criteria.bSizeFilter || criteria.bTextFilter || criteria.bDateFilter);
}

TEST_F(MainFrameSearchTest, AShareMaskTypedForThisSearchKeepsTheEmptyFileMask) {
    // The user shows the options, opens the share mask's group with a click on its caption and
    // types a mask there.
    ASSERT_TRUE(ClickSearchButton(ID_ADVANCED_SEARCH_OPTIONS));
    CExtendedOptionsPanel& pane = m_pFrame->GetOptionsPane();
    ASSERT_TRUE(pane.IsVisible());
    ASSERT_GT(pane.GetGroupCount(), 0);
    CRect caption = pane.GetGroup(0)->m_rect;
    pane.ClientToScreen(caption);
    input::MoveMouse(caption.CenterPoint() + CPoint(1, 0));
    Pump();
    input::Click(caption.CenterPoint());
    Pump();
    Advance(1000); // the group opens in steps
    platform::afx::ScriptedUser user;
    ASSERT_TRUE(user.TypeInto(m_hFrame, IDC_SHARE_MASK, L"music"));
    user.WaitForIdle();
    // The very first search with it already lists the shares it names, not every file.
    SearchFor(L"");
    EXPECT_EQ(COrvane::searchCriteria.strShareMask, CString(L"music"));
    EXPECT_EQ(COrvane::searchCriteria.strFileMask, CString(L""));
}

// A list of masks pasted whole into the mask box is taken up to the box's limit, and the user hears
// of the limit when the paste reaches it, where the rest went without a word; a paste that fits
// says nothing. The search takes what the box holds.
TEST_F(MainFrameSearchTest, APasteBeyondTheMaskBoxsLimitIsToldAndOneThatFitsIsNot) {
    platform::controls::MessageBoxRecorder boxes;
    CQXVPToolbarComboBoxButton* pBox = m_pFrame->FindComboButton(ID_FILE_MASK);
    ASSERT_NE(pBox, nullptr);
    const HWND hEdit = pBox->GetEditCtrl()->GetSafeHwnd();
    const auto limit = static_cast<std::size_t>(::SendMessageW(hEdit, EM_GETLIMITTEXT, 0, 0));
    std::wstring masks;
    while (masks.size() < limit + 40)
        masks += L"*.m" + std::to_wstring(masks.size()) + L";";
    for (const std::size_t length : {std::size_t{2000}, masks.size()}) {
        SCOPED_TRACE(length);
        ASSERT_TRUE(CDragDrop().CopyTextToClipboard(m_hFrame, masks.substr(0, length)));
        TypeMask(L"");
        input::PressKey(VK_CONTROL);
        input::TypeKey('V');
        input::ReleaseKey(VK_CONTROL);
        Pump();
        CString held;
        pBox->GetEditCtrl()->GetWindowText(held);
        EXPECT_EQ(std::wstring(held.View()), masks.substr(0, std::min(length, limit)));
    }
    EXPECT_EQ(boxes.Texts(),
              std::vector<std::wstring>{L"The file mask box holds at most " + std::to_wstring(limit) +
                                        L" characters: what went beyond that was left out of the "
                                        L"masks."});
    input::TypeKey(VK_RETURN);
    Pump();
    ASSERT_TRUE(PumpUntil([] { return CMainFrame::bIdle.load() && !engine::Searching(); }))
        << "the search did not end";
    EXPECT_EQ(COrvane::searchCriteria.strFileMask.GetLength(), static_cast<int>(limit));
}

TEST_F(MainFrameSearchTest, AStartTheEngineRefusesLeavesTheWindowIdleAndSaysSo) {
    // No result list: the engine starts nothing.
    COrvane::SetListCtrl(nullptr);
    TypeMask(L"*.mp3");
    input::TypeKey(VK_RETURN);
    Pump();
    EXPECT_FALSE(engine::Searching());
    EXPECT_TRUE(CMainFrame::bIdle && !CMainFrame::bRunning);
    EXPECT_EQ(StatusText(), CString(L"The search could not be started"));
    EXPECT_EQ(SearchButtonStyle(ID_START) & TBBS_DISABLED, 0u);
    EXPECT_NE(SearchButtonStyle(ID_STOP) & TBBS_DISABLED, 0u);
}

TEST_F(MainFrameSearchTest, AScheduleDueStartsTheSearchAtTheNextTickAndOnlyOnce) {
    SearchTheFolder();
    theOptions.bScheduled = TRUE;
    theOptions.timeScheduled = COleDateTime::GetCurrentTime() - COleDateTimeSpan(1, 0, 0, 0);
    theOptions.bSaveResults = TRUE;
    theOptions.strResultPath = L"results.txt";
    m_pFrame->ArmSchedule();
    EXPECT_EQ(m_pFrame->GetStatusBar().GetPane(1)->strText,
              theOptions.timeScheduled.Format(L"Scheduled search at: %H:%M %d/%m/%Y"));

    Advance(9'999);
    EXPECT_FALSE(CMainFrame::bRunning) << "not before the tick";
    Advance(1);
    // Idle alone is also the state before the tick's message is handled, and the export reaches
    // the window after the search has said it ended: wait for all three.
    ASSERT_TRUE(PumpUntil([this] {
        return !theOptions.bScheduled && CMainFrame::bIdle.load() && !engine::Searching() &&
               m_pSink->m_nExports > 0;
    })) << "the schedule fired and its search ended with the results sent to the chosen file";
    EXPECT_EQ(m_pSink->m_nExports, 1);
    EXPECT_EQ(COrvane::searchCriteria.strFileMask, CString(L"*.mp3")) << "the mask box's first text";
    EXPECT_EQ(List().GetItemCount(), 2);

    Advance(10'000);
    EXPECT_FALSE(CMainFrame::bRunning) << "a schedule fires once";
    EXPECT_EQ(m_pSink->m_nExports, 1);
}

TEST_F(MainFrameSearchTest, AScheduledSearchStoppedByTheUserStillExportsItsResults) {
    SearchTheSlowServer();
    theOptions.bScheduled = TRUE;
    theOptions.timeScheduled = COleDateTime::GetCurrentTime();
    theOptions.bSaveResults = TRUE;
    theOptions.strResultPath = L"results.txt";
    m_pFrame->ArmSchedule();
    Advance(10'000);
    ASSERT_TRUE(PumpUntil([this] { return m_pNetwork->m_bAsked.load(); }));
    EXPECT_EQ(m_pSink->m_nExports, 0);
    ASSERT_TRUE(ClickSearchButton(ID_STOP));
    EXPECT_EQ(m_pSink->m_nExports, 1);
    EXPECT_FALSE(COrvane::bExportAfterSearch) << "the next search exports only when asked again";
}

} // namespace
