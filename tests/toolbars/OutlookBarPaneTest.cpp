// The outlook bar pane as a user meets it, through the input queue on the test clock: the down
// scroll button comes when the buttons pass the bottom, a press on it scrolls at once and then on
// every tick while it is held with the pointer on it, unequal buttons scroll back to the exact
// place, and while the toolbars are customized only outlook buttons are taken in.

#include "ui/toolbars/OutlookBarPane.h"
#include "platform/afx/ClientDC.h"
#include "platform/afx/ScriptedUser.h"
#include "platform/kernel/Clock.h"
#include "platform/user/Clipboard.h"
#include "platform/user/InputDriver.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/toolbars/RegistryScope.h"
#include "tests/toolbars/ToolbarStateIds.h"
#include "tests/toolbars/ToolbarTestFrame.h"
#include "ui/toolbars/CommandManager.h"
#include "ui/toolbars/OutlookButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace outlookpanetest {

using platform::kernel::Clock;
using toolbartest::CToolbarTestFrame;
using toolbartest::ScreenRectOf;
namespace input = platform::user::input;

// An outlook button of a fixed height, so that the scroll steps are known sums.
class CFixedOutlookButton : public CQXVPOutlookButton {
public:
    explicit CFixedOutlookButton(int nHeight) : m_nHeight(nHeight) {}
    SIZE OnCalculateSize(CDC*, const CSize& sizeDefault, BOOL) override {
        return CSize(sizeDefault.cx, m_nHeight);
    }

private:
    int m_nHeight;
};

// The shared store's first image: a 32 x 32 square of one colour.
void EnsureSharedImage() {
    if (CQXVPOutlookBarPane::GetSharedImages().GetCount() > 0)
        return;
    CClientDC dcScreen(nullptr);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dcScreen, 32, 32);
    CDC dc;
    dc.CreateCompatibleDC(&dcScreen);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 32, 32, RGB(40, 110, 200));
    dc.SelectObject(pOld);
    CQXVPOutlookBarPane::AddSharedImage(static_cast<HBITMAP>(bitmap.GetSafeHandle()));
}

class OutlookBarPaneTest : public dockingtest::FrameTest<CToolbarTestFrame> {
protected:
    OutlookBarPaneTest() : FrameTest(61'000'000) {}

    void SetUp() override {
        FrameTest::SetUp();
        Adopt(CToolbarTestFrame::Make(CRect(100, 80, 900, 600)));
        ASSERT_NE(m_pFrame, nullptr);
        EnsureSharedImage();
        Pump();
    }

    void TearDown() override {
        for (auto& pPane : m_panes)
            pPane->DestroyWindow();
        m_panes.clear();
        FrameTest::TearDown();
    }

    // A pane over the frame's view at the height given, in front of it.
    CQXVPOutlookBarPane& MakePane(int nHeight, int nLeft = 0) {
        auto pPane = std::make_unique<CQXVPOutlookBarPane>();
        EXPECT_TRUE(
            pPane->Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, 700 + m_panes.size(), 0));
        CRect rectView;
        m_pFrame->m_wndView.GetWindowRect(rectView);
        m_pFrame->ScreenToClient(rectView);
        ::SetWindowPos(pPane->GetSafeHwnd(), HWND_TOP, rectView.left + 10 + nLeft, rectView.top + 10, 120,
                       nHeight, SWP_NOACTIVATE);
        m_panes.push_back(std::move(pPane));
        return *m_panes.back();
    }

    void AddFixed(CQXVPOutlookBarPane& pane, std::initializer_list<int> heights) {
        for (int nHeight : heights) {
            auto pButton = std::make_unique<CFixedOutlookButton>(nHeight);
            pButton->m_nID = 900 + static_cast<UINT>(pane.GetCount());
            pButton->SetImage(0);
            pane.InsertButton(std::move(pButton));
        }
        pane.AdjustLocations();
        Pump();
    }

    // The thread's own loop: the pane reads the scroll buttons' mouse before it is dispatched.
    void Pump() { m_user.WaitForIdle(); }

    // The test clock on by so many milliseconds, one at a time, handling what each brings.
    void Run(int ms) {
        for (int i = 0; i < ms; ++i) {
            Clock::Advance(1);
            Pump();
        }
    }

    void MoveTo(CPoint point) {
        input::MoveMouse(point);
        Pump();
    }
    void PressAt(CPoint point) {
        MoveTo(point);
        input::PressButton();
        Pump();
    }
    void Release() {
        input::ReleaseButton();
        Pump();
    }
    void ClickAt(CPoint point) {
        PressAt(point);
        Release();
        Run(600);
    }

    platform::afx::ScriptedUser m_user;
    std::vector<std::unique_ptr<CQXVPOutlookBarPane>> m_panes;
};

TEST_F(OutlookBarPaneTest, TheDownButtonComesWhenTheLastButtonPassesTheBottom) {
    CQXVPOutlookBarPane& pane = MakePane(200);
    AddFixed(pane, {60, 60, 60});
    EXPECT_FALSE(pane.GetScrollDownButton().IsWindowVisible()) << "180 pixels of buttons fit in 200";
    EXPECT_FALSE(pane.GetScrollUpButton().IsWindowVisible());
    AddFixed(pane, {60});
    EXPECT_TRUE(pane.CanScrollDown());
    ASSERT_TRUE(pane.GetScrollDownButton().IsWindowVisible());
    const CRect rectPane = ScreenRectOf(pane);
    const CRect rectDown = ScreenRectOf(pane.GetScrollDownButton());
    EXPECT_EQ(rectPane.right - 5, rectDown.right) << "over the bottom right corner";
    EXPECT_EQ(rectPane.bottom - 5, rectDown.bottom);
    EXPECT_FALSE(pane.GetScrollUpButton().IsWindowVisible()) << "nothing is scrolled away yet";
}

TEST_F(OutlookBarPaneTest, HoldingTheDownButtonScrollsAtOnceThenOnEveryTickWhilePushedAndHot) {
    CQXVPOutlookBarPane& pane = MakePane(150);
    AddFixed(pane, {50, 50, 50, 50, 50, 50, 50, 50, 50, 50});
    const CPoint ptDown = ScreenRectOf(pane.GetScrollDownButton()).CenterPoint();
    PressAt(ptDown);
    EXPECT_EQ(1, pane.GetFirstVisibleButton()) << "the press scrolls at once";
    Run(199);
    EXPECT_EQ(1, pane.GetFirstVisibleButton());
    Run(1);
    EXPECT_EQ(2, pane.GetFirstVisibleButton()) << "one step on the tick";
    Run(200);
    EXPECT_EQ(3, pane.GetFirstVisibleButton());

    MoveTo(ptDown + CPoint(-60, 0));
    Run(600);
    EXPECT_EQ(3, pane.GetFirstVisibleButton()) << "held but not hot: no steps";
    MoveTo(ptDown);
    Run(200);
    EXPECT_EQ(4, pane.GetFirstVisibleButton()) << "hot again";

    Release();
    Run(1000);
    EXPECT_EQ(4, pane.GetFirstVisibleButton()) << "the release stops it";
    EXPECT_EQ(200, pane.GetScrollOffset());
    EXPECT_TRUE(pane.GetScrollUpButton().IsWindowVisible());
}

TEST_F(OutlookBarPaneTest, DownDownUpOverUnequalButtonsComesBackToTheExactPlace) {
    CQXVPOutlookBarPane& pane = MakePane(150);
    AddFixed(pane, {70, 90, 60, 80, 80});
    ClickAt(ScreenRectOf(pane.GetScrollDownButton()).CenterPoint());
    ASSERT_EQ(70, pane.GetScrollOffset());
    ASSERT_EQ(0, pane.GetButton(1)->Rect().top) << "the second button at the top";
    ClickAt(ScreenRectOf(pane.GetScrollDownButton()).CenterPoint());
    ASSERT_EQ(160, pane.GetScrollOffset());
    ClickAt(ScreenRectOf(pane.GetScrollUpButton()).CenterPoint());
    EXPECT_EQ(1, pane.GetFirstVisibleButton());
    EXPECT_EQ(70, pane.GetScrollOffset())
        << "the 90 of the button coming back, not the 60 of the one leaving";
    EXPECT_EQ(0, pane.GetButton(1)->Rect().top) << "uncut at the top";
    ClickAt(ScreenRectOf(pane.GetScrollUpButton()).CenterPoint());
    EXPECT_EQ(0, pane.GetScrollOffset());
    EXPECT_EQ(0, pane.GetButton(0)->Rect().top);
    EXPECT_FALSE(pane.GetScrollUpButton().IsWindowVisible());
}

TEST_F(OutlookBarPaneTest, ATallerPaneScrollsBackUntilTheLastButtonEndsAtTheBottom) {
    CQXVPOutlookBarPane& pane = MakePane(150);
    AddFixed(pane, {50, 50, 50, 50, 50});
    for (int i = 0; i < 2; ++i)
        ClickAt(ScreenRectOf(pane.GetScrollDownButton()).CenterPoint());
    ASSERT_EQ(100, pane.GetScrollOffset());
    pane.SetWindowPos(nullptr, 0, 0, 120, 180, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    EXPECT_EQ(50, pane.GetScrollOffset())
        << "scrolled back as far as the last button still reaches the bottom";
}

// ---- A saved pane and a changed resource ----

class OutlookBarPaneStateTest : public OutlookBarPaneTest {
protected:
    void TearDown() override {
        OutlookBarPaneTest::TearDown();
        CQXVPToolBar::SetKeepResourceItems(FALSE);
    }

    static std::vector<UINT> Commands(const CQXVPToolBar& bar) {
        std::vector<UINT> commands;
        for (int i = 0; i < bar.GetCount(); ++i)
            commands.push_back(bar.GetItemID(i));
        return commands;
    }

    toolbarstest::RegistryScope m_registry;
};

// A pane keeps no places of its own to merge a changed resource into: its saved buttons stay
// while the resource is the one they were saved with, and otherwise the resource's buttons come
// back whole, where a toolbar keeps the user's changes and merges.
TEST_F(OutlookBarPaneStateTest, ASavedPaneWhoseResourceChangedGoesBackToItWhole) {
    constexpr wchar_t kProfile[] = L"Software\\Orvane\\OutlookBarPaneTest\\";
    CQXVPToolBar::SetKeepResourceItems(TRUE);
    CQXVPOutlookBarPane& pane = MakePane(300);
    ASSERT_TRUE(pane.LoadToolBar(IDR_TEST_STATE));
    ASSERT_TRUE(pane.RemoveButton(pane.CommandToIndex(ID_TEST_OPEN)));
    const std::vector<UINT> saved = Commands(pane);
    const UINT uiNextRunId = static_cast<UINT>(pane.GetDlgCtrlID()) + 1;
    ASSERT_TRUE(pane.SaveState(kProfile, static_cast<int>(uiNextRunId)));

    struct Case {
        const char* what;
        UINT uiResID;
        std::vector<UINT> expected;
    };
    const Case cases[] = {
        {"the same resource", IDR_TEST_STATE, saved},
        {"a command gained",
         IDR_TEST_STATE_GROWN,
         {ID_TEST_NEW, ID_TEST_OPEN, ID_TEST_SAVE, 0, ID_TEST_CUT, ID_TEST_COPY, ID_TEST_PASTE, 0,
          ID_TEST_FIND, ID_TEST_PRINT, ID_TEST_BOLD}},
        {"a command lost",
         IDR_TEST_STATE_SHRUNK,
         {ID_TEST_NEW, ID_TEST_OPEN, ID_TEST_SAVE, 0, ID_TEST_CUT, ID_TEST_COPY, 0, ID_TEST_FIND,
          ID_TEST_PRINT}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The next run: a pane built from the resource it has now, then its saved state.
        CQXVPOutlookBarPane& nextRun = MakePane(300);
        ASSERT_EQ(uiNextRunId, static_cast<UINT>(nextRun.GetDlgCtrlID()));
        ASSERT_TRUE(nextRun.LoadToolBar(c.uiResID));
        ASSERT_TRUE(nextRun.LoadState(kProfile));
        EXPECT_EQ(c.expected, Commands(nextRun));
        EXPECT_FALSE(nextRun.IsOriginalItemsChanged()) << "the reset leaves nothing to tell";
        nextRun.DestroyWindow();
        m_panes.pop_back();
    }
}

// ---- Customize mode ----

class OutlookBarPaneCustomizeTest : public OutlookBarPaneTest {
protected:
    void SetUp() override {
        OutlookBarPaneTest::SetUp();
        ASSERT_TRUE(CQXVPToolBar::SetCustomizeMode(TRUE));
        Pump();
    }
    void TearDown() override {
        CQXVPToolBar::SetCustomizeMode(FALSE);
        OutlookBarPaneTest::TearDown();
    }

    // A press at from, a move on the way, a move to the target and a release, queued before the
    // drag loop that the press starts takes them in.
    void Drag(CPoint from, CPoint to) {
        input::MoveMouse(from);
        input::PressButton();
        input::MoveMouse(from + CPoint(0, 12));
        input::MoveMouse(to);
        input::ReleaseButton();
        Pump();
    }
};

TEST_F(OutlookBarPaneCustomizeTest, AnOrdinaryToolbarButtonIsRefusedAnOutlookButtonTaken) {
    CQXVPOutlookBarPane& source = MakePane(300);
    CQXVPOutlookBarPane& target = MakePane(300, 200);
    source.AddButtonImage(0, L"Inbox", 801);
    target.AddButtonImage(0, L"Calendar", 802);
    Pump();
    // Over the lower half of the target's only button: the drop goes after it.
    CPoint ptTarget(target.GetButton(0)->Rect().CenterPoint().x, target.GetButton(0)->Rect().bottom - 4);
    target.ClientToScreen(&ptTarget);

    CQXVPToolBar& standard = m_pFrame->m_wndStandard;
    Drag(toolbartest::ButtonCentre(standard, 1), ptTarget);
    EXPECT_EQ(1, target.GetCount()) << "a toolbar button does not land on a pane";
    EXPECT_EQ(-1, target.CommandToIndex(ID_TEST_OPEN));

    Drag(toolbartest::ButtonCentre(source, 0), ptTarget);
    ASSERT_EQ(2, target.GetCount()) << "an outlook button does";
    EXPECT_EQ(801u, target.GetItemID(1));
    EXPECT_TRUE(target.GetButton(1)->IsKindOf(RUNTIME_CLASS(CQXVPOutlookButton)));
    EXPECT_EQ(0, source.GetCount()) << "moved";
}

// An outlook button is the panes' own: an ordinary toolbar does not take it in, and the images it
// is given are the pane's, which the command manager never hears of.
TEST_F(OutlookBarPaneCustomizeTest, AnOutlookButtonIsNotTakenByAnOrdinaryToolbar) {
    CQXVPOutlookBarPane& source = MakePane(300);
    source.AddButtonImage(0, L"Inbox", 801);
    Pump();
    EXPECT_EQ(-1, GetCommandManager()->GetCmdImage(801, FALSE)) << "no image recorded for its command";
    EXPECT_EQ(-1, GetCommandManager()->GetCmdImage(801, TRUE));

    CQXVPToolBar& standard = m_pFrame->m_wndStandard;
    const int nCount = standard.GetCount();
    CRect rectLast;
    standard.GetItemRect(nCount - 1, rectLast);
    CPoint ptStandard(rectLast.right - 3, rectLast.CenterPoint().y);
    standard.ClientToScreen(&ptStandard);
    Drag(toolbartest::ButtonCentre(source, 0), ptStandard);
    EXPECT_EQ(nCount, standard.GetCount());
    EXPECT_EQ(-1, standard.CommandToIndex(801));
}

// Right-clicked while customizing, a pane's button offers of its editing items only Delete: the
// mnemonic of every other item leaves the button as it was (the menu stays open and Escape closes
// it), and Delete takes the button away.
TEST_F(OutlookBarPaneCustomizeTest, OfTheButtonMenuOnlyDeleteActs) {
    CQXVPOutlookBarPane& pane = MakePane(300);
    pane.AddButtonImage(0, L"Inbox", 801);
    pane.AddButtonImage(1, L"Outbox", 802);
    Pump();
    CPoint ptInbox = pane.GetButton(0)->Rect().CenterPoint();
    pane.ClientToScreen(&ptInbox);
    const auto rightClickThenKeys = [&](std::initializer_list<BYTE> keys) {
        input::MoveMouse(ptInbox);
        input::PressButton(platform::display::MouseButton::Right);
        input::ReleaseButton(platform::display::MouseButton::Right);
        for (BYTE vk : keys)
            input::TypeKey(vk);
        Pump();
    };
    struct Case {
        const char* item;
        BYTE mnemonic;
    };
    const Case greyed[] = {{"Reset to Default", 'R'},
                           {"Copy Button Image", 'C'},
                           {"Button Appearance...", 'B'},
                           {"Image", 'I'},
                           {"Text", 'T'},
                           {"Image and Text", 'A'},
                           {"Start Group", 'S'}};
    const BOOL bText = pane.GetButton(0)->m_bText;
    for (const Case& c : greyed) {
        SCOPED_TRACE(c.item);
        ASSERT_TRUE(::OpenClipboard(nullptr));
        ::EmptyClipboard();
        ::CloseClipboard();
        rightClickThenKeys({c.mnemonic, VK_ESCAPE});
        ASSERT_EQ(2, pane.GetCount());
        EXPECT_EQ(801u, pane.GetItemID(0));
        EXPECT_EQ(0u, pane.GetButtonStyle(0) & TBBS_SEPARATOR);
        EXPECT_TRUE(pane.GetButton(0)->m_bImage);
        EXPECT_EQ(bText, pane.GetButton(0)->m_bText);
        EXPECT_EQ(0, pane.GetButton(0)->GetImage());
        EXPECT_FALSE(::IsClipboardFormatAvailable(CF_BITMAP));
    }
    rightClickThenKeys({'D'});
    ASSERT_EQ(1, pane.GetCount()) << "Delete acts";
    EXPECT_EQ(802u, pane.GetItemID(0));
    EXPECT_TRUE(m_user.Problems().empty());
}

} // namespace outlookpanetest
