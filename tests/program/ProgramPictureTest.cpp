// The program once on an X server of the test's own, pictured as a user sees it: at start
// (build/app-start.png), during a search (app-searching.png), with the rows sorted by size
// (app-sorted.png) and with the options pane's groups open (app-options-open.png).

#include "app/ExtendedOptionsPanel.h"
#include "engine/ResultSink.h"
#include "tests/docking/X11LookSession.h"
#include "tests/program/ProgramFixture.h"
#include "ui/frames/TasksGroup.h"

#include <condition_variable>
#include <memory>
#include <mutex>

namespace programtest {
namespace {

// Hands the engine's calls on to the window's sink, but holds the engine's threads at the row after
// the first `open` until released: a running search stopped where the test wants it.
class GatedSink : public CResultSink {
public:
    GatedSink(CResultSink& target, int open) : m_target(target), m_open(open) {}

    void AddItem(const CFoundItem& item) override {
        {
            std::unique_lock<std::mutex> hold(m_lock);
            if (m_passed == m_open)
                m_holding = true;
            m_changed.wait(hold, [&] { return m_passed < m_open || m_released; });
            ++m_passed;
        }
        m_target.AddItem(item);
    }
    void ClearResults() override { m_target.ClearResults(); }
    void SetStatusText(const CString& text) override { m_target.SetStatusText(text); }
    bool WantsStatusText() const override { return m_target.WantsStatusText(); }
    void SetItemCountText(const CString& text) override { m_target.SetItemCountText(text); }
    void SetPercent(int percent) override { m_target.SetPercent(percent); }
    void SetSearchState(BOOL searching) override { m_target.SetSearchState(searching); }
    void ExportResults() override { m_target.ExportResults(); }

    bool Holding() {
        const std::lock_guard<std::mutex> hold(m_lock);
        return m_holding;
    }
    void Release() {
        {
            const std::lock_guard<std::mutex> hold(m_lock);
            m_released = true;
        }
        m_changed.notify_all();
    }

private:
    CResultSink& m_target;
    const int m_open;
    std::mutex m_lock;
    std::condition_variable m_changed;
    int m_passed = 0;
    bool m_holding = false;
    bool m_released = false;
};

class ProgramPictureTest : public ProgramTest {
protected:
    void SetUp() override {
        if (!dockingtest::X11LookSession::Available())
            GTEST_SKIP() << "Xvfb is not installed; the program is not shown on X11";
        m_x = std::make_unique<dockingtest::X11LookSession>(40'000'000);
        ASSERT_EQ(m_x->Failure(), "");
        ProgramTest::SetUp();
    }
    void TearDown() override {
        if (m_x == nullptr)
            return;
        ProgramTest::TearDown();
        m_x.reset();
    }

    void Picture(const char* name) {
        m_user.WaitForIdle();
        CRect window;
        Frame().GetWindowRect(window);
        EXPECT_EQ(m_x->SavePicture(name, window), "");
    }

    std::unique_ptr<dockingtest::X11LookSession> m_x;
};

TEST_F(ProgramPictureTest, AtStartSearchingSortedAndWithTheOptionsOpen) {
    Picture("app-start.png");

    // The search is held after its first rows, on their way from the engine to the window, and the
    // window is pictured while it waits for the rest.
    GeneratedTree tree(20, 40);
    TickFolder(tree.Root());
    CResultSink& windowSink = *COrvane::pResultList;
    GatedSink gate(windowSink, 300);
    COrvane::SetListCtrl(&gate);
    ClickCommand(ID_START);
    for (int i = 0; i < 600 && !gate.Holding(); ++i) {
        Wait(20);
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
    ASSERT_TRUE(gate.Holding()) << "the search found too few rows to hold it";
    Wait(CMainFrame::kProgressPeriod);
    EXPECT_TRUE(CMainFrame::bRunning);
    EXPECT_EQ(List().GetItemCount(), 300);
    Picture("app-searching.png");
    gate.Release();
    WaitForSearchEnd();
    COrvane::SetListCtrl(&windowSink);

    CRect heading;
    List().GetHeaderCtrl().GetItemRect(CMyQXVPListCtrl::kSize, heading);
    List().GetHeaderCtrl().ClientToScreen(heading);
    Wait(::GetDoubleClickTime() + 1);
    input::Click(heading.CenterPoint());
    Picture("app-sorted.png");

    for (const wchar_t* group : {L"Share mask", L"Containing Text", L"Date", L"File Size"})
        ClickGroupCaption(group);
    Picture("app-options-open.png");
}

} // namespace
} // namespace programtest
