// The program once on an X server of the test's own, pictured as a user sees it: at start
// (build/app-start.png), during a search (app-searching.png), with the rows sorted by size
// (app-sorted.png) and with the options pane's groups open (app-options-open.png).

#include "app/ExtendedOptionsPanel.h"
#include "tests/program/GatedSink.h"
#include "tests/program/ProgramX11Fixture.h"
#include "tests/support/ui/Picture.h"
#include "ui/frames/TasksGroup.h"

#include <memory>

namespace programtest {
namespace {

class ProgramPictureTest : public ProgramX11Test {
protected:
    void Picture(const char* name) {
        m_user.WaitForIdle();
        CRect window;
        Frame().GetWindowRect(window);
        EXPECT_TRUE(uitest::SavePicture(m_x->Probe(), name, window));
    }
};

TEST_F(ProgramPictureTest, AtStartSearchingSortedAndWithTheOptionsOpen) {
    Picture("app-start.png");

    // The search is held after its first rows, on their way from the engine to the window, and the
    // window is pictured while it waits for the rest.
    GeneratedTree tree(20, 40);
    TickFolder(tree.Root());
    CResultSink& windowSink = *COrvane::pResultList;
    GatedSink gate(windowSink, 300);
    ASSERT_TRUE(StartHeldAt(gate)) << "the search found too few rows to hold it";
    WaitForRows(300);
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
