// The model a program builds in a tasks pane and the page history: what the operations answer,
// which entries Back and Forward reach, and what the caption shows for one page and for several.

#include "tests/frames/TasksPaneFixture.h"

#include "platform/base/Exception.h"
#include "ui/docking/CaptionButton.h"
#include "ui/frames/TasksPanePage.h"

#include <string>

namespace {

using framestest::kGroupCommands;
using framestest::kGroupHelp;

// Drives a live pane through its public calls and checks the answers, the page history, group
// placement and caption state. The first fixture starts each test with a frame of several pages
// and turns the history into one string, so a single comparison covers both the order of the
// entries and the current position. The second fixture starts with one page, so that its tests can
// watch what changes when another is added. Each test gets a new frame from SetUp, so no history
// or groups carry over.
class TasksPaneHistoryTest : public framestest::TasksPaneFixture<> {
protected:
    void SetUp() override {
        TasksPaneFixture::SetUp();
        MakeFrame();
    }

    // The page names of the history, the current one in brackets.
    std::string History() {
        std::string text;
        CStringList before;
        CStringList after;
        Pane().GetPreviousPages(before);
        Pane().GetNextPages(after);
        // GetPreviousPages lists the nearest entry first, so the list is walked from its tail to
        // print the oldest first. On the third page visited it holds "Results", "Search options"
        // and prints as "Search options Results".
        for (POSITION pos = before.GetTailPosition(); pos != nullptr;)
            text += Narrow(before.GetPrev(pos)) + " ";
        text += "[" + Narrow(Pane().GetPage(Pane().GetActivePage())->m_strName) + "]";
        for (POSITION pos = after.GetHeadPosition(); pos != nullptr;)
            text += " " + Narrow(after.GetNext(pos));
        return text;
    }

    // Each character is cut to one char, so this suits only names in plain ASCII, as the ones here
    // are.
    static std::string Narrow(const CString& str) {
        std::string text;
        for (int i = 0; i < str.GetLength(); ++i)
            text += static_cast<char>(str[i]);
        return text;
    }
};

TEST_F(TasksPaneHistoryTest, BackAndForwardMoveAlongTheHistoryAndANewPageDropsWhatLayAhead) {
    EXPECT_EQ(History(), "[Search options]");
    Pane().SetActivePage(1);
    Pane().SetActivePage(2);
    EXPECT_EQ(History(), "Search options Results [Help]");
    Pane().GoBack();
    Pane().GoBack();
    EXPECT_EQ(History(), "[Search options] Results Help");
    Pane().GoBack();
    EXPECT_EQ(History(), "[Search options] Results Help") << "nothing before the first entry";
    Pane().GoForward();
    EXPECT_EQ(History(), "Search options [Results] Help");
    // Choosing the page already shown adds no entry and, unlike a move to another page, leaves
    // "Help" ahead.
    Pane().SetActivePage(1);
    EXPECT_EQ(History(), "Search options [Results] Help") << "the page shown already";
    Pane().GoBack();
    Pane().SetActivePage(2);
    EXPECT_EQ(History(), "Search options [Help]") << "the entries ahead are dropped";
    // Home is a new visit, not a move back to the first entry: its page is appended and so appears
    // twice.
    Pane().GoHome();
    EXPECT_EQ(History(), "Search options Help [Search options]");
}

TEST_F(TasksPaneHistoryTest, ElevenPagesVisitedKeepOnlyTheLastTenEntries) {
    for (int i = 3; i < 11; ++i) {
        CString strName;
        strName.Format(L"P%d", i);
        Pane().AddPage(strName);
    }
    // With the starting page this makes eleven visits, one over the limit. The oldest entry,
    // "Search options", falls out and the position ends at 9, the last of ten.
    for (int i = 1; i < 11; ++i)
        Pane().SetActivePage(i);
    EXPECT_EQ(Pane().GetHistoryCount(), 10);
    EXPECT_EQ(Pane().GetHistoryPos(), 9);
    EXPECT_EQ(History(), "Results Help P3 P4 P5 P6 P7 P8 P9 [P10]");
}

TEST_F(TasksPaneHistoryTest, TheOperationsAnswerIndexesAndRefuseGroupsAndPagesThatDoNotExist) {
    // Indexes start at 0, so the count itself is the first index that does not exist. A bad group
    // index is answered with -1, a bad page index with an exception.
    const int nGroups = Pane().GetGroupCount();
    EXPECT_EQ(Pane().AddTask(nGroups, L"Lost"), -1);
    EXPECT_EQ(Pane().AddWindowTask(nGroups, m_pFrame->m_wndTasks.m_wndEdit.GetSafeHwnd(), 20), -1);
    EXPECT_EQ(Pane().AddTask(-1, L"Lost"), -1);
    EXPECT_EQ(Pane().GetGroup(nGroups), nullptr);
    EXPECT_THROW(Pane().AddGroup(Pane().GetPagesCount(), L"Nowhere"), CInvalidArgException);
    EXPECT_THROW(Pane().SetActivePage(Pane().GetPagesCount()), CInvalidArgException);

    Pane().SetActivePage(2);
    // A null name makes a separator. It still takes a task index, here 1, after the group's one
    // existing task.
    EXPECT_EQ(Pane().AddTask(kGroupHelp, nullptr), 1);
    const CQXVPTask& separator = *Pane().GetTask(kGroupHelp, 1);
    EXPECT_TRUE(separator.m_bIsSeparator);
    EXPECT_TRUE(separator.m_strName.IsEmpty());
    EXPECT_GE(separator.m_rect.Height(), 10);
    // Group indexes run on across pages, and the refused calls above added nothing, so the new
    // group gets the old count.
    EXPECT_EQ(Pane().AddGroup(2, L"More"), nGroups);
}

TEST_F(TasksPaneHistoryTest, OnlyTheLastGroupAddedToAPageMaySitAtItsBottom) {
    const int nFirst = Pane().AddGroup(1, L"Bottom", TRUE);
    EXPECT_TRUE(Group(nFirst).m_bIsBottom);
    const int nOther = Pane().AddGroup(2, L"Elsewhere");
    EXPECT_TRUE(Group(nFirst).m_bIsBottom) << "another page's group changes nothing";
    // Any later group on the same page clears the flag, even one that does not ask for the bottom
    // itself.
    const int nSecond = Pane().AddGroup(1, L"Last");
    EXPECT_FALSE(Group(nFirst).m_bIsBottom);
    EXPECT_FALSE(Group(nSecond).m_bIsBottom);
    EXPECT_FALSE(Group(nOther).m_bIsBottom);

    // A bottom group with a visible task sits at the pane's bottom while nothing scrolls.
    const int nBottom = Pane().AddGroup(1, L"Footer", TRUE);
    Pane().AddTask(nBottom, L"At the bottom");
    Pane().SetActivePage(1);
    // The bottom position is expected only without scrolling, so this is checked before the
    // rectangles are compared.
    EXPECT_EQ(Pane().GetScrollMax(), 0);
    EXPECT_EQ(Group(nBottom).m_rectGroup.bottom,
              Pane().GetTasksArea().bottom - Pane().GetTasksPaneVertMargin());
}

class TasksPaneOnePageTest : public framestest::TasksPaneFixture<> {
protected:
    void SetUp() override {
        TasksPaneFixture::SetUp();
        MakeFrame(CSize(640, 480), 0, FALSE);
    }

    CString WindowText() {
        CString str;
        Pane().GetWindowText(str);
        return str;
    }
};

TEST_F(TasksPaneOnePageTest, OnePageShowsItsNameAndNoNavigationUntilASecondPageComes) {
    // Both pointers are read again after AddPage, so the test relies on the pane keeping the same
    // button objects.
    const CQXVPCaptionButton* pBack = Pane().FindCaptionButton(QXVP_HTLEFTBUTTON);
    const CQXVPCaptionButton* pMenu = Pane().FindCaptionButton(QXVP_HTMENUBUTTON);
    ASSERT_NE(pBack, nullptr);
    ASSERT_NE(pMenu, nullptr);
    EXPECT_TRUE(pBack->m_bHidden);
    EXPECT_TRUE(pMenu->m_bHidden);
    EXPECT_FALSE(Pane().GetNavToolbar().IsWindowVisible());

    Pane().GetPage(0)->m_strName = L"Options";
    // The name was written straight into the page, so the window text has to be refreshed by hand.
    Pane().UpdateCaption();
    EXPECT_EQ(WindowText(), CString(L"Options")) << "one page: the page's name";

    Pane().AddPage(L"More");
    platform::user::input::PumpUntilIdle();
    // The page is called "Options" by now, so this text can only be the pane's own caption.
    EXPECT_EQ(WindowText(), CString(L"Search options")) << "several pages: the pane's caption";
    EXPECT_FALSE(pBack->m_bHidden);
    EXPECT_FALSE(pMenu->m_bHidden);
    EXPECT_FALSE(pBack->m_bEnabled) << "nowhere to go back to yet";
}

// Showing a page's name as the window text does not make it the pane's caption.
TEST_F(TasksPaneOnePageTest, ANewCaptionStaysWhileThePageNameIsShown) {
    Pane().SetCaption(L"Find options");
    EXPECT_EQ(Pane().GetCaption(), CString(L"Find options"));
    Pane().AddPage(L"More");
    EXPECT_EQ(WindowText(), CString(L"Find options"));
}

} // namespace
