// Pictures of the tasks pane for a person to judge, in each look (base, XP, 2003): the pane docked
// at the left of its frame with the "Size" group collapsed by a click and the others expanded, the
// pointer on a task: build/frames-taskspane-<look>.png. Shown once on an Xvfb of the test's own
// too: build/frames-taskspane-x11.png. Each checks a few facts that prove the scene is the one named.

#include "platform/display/HeadlessDisplay.h"
#include "tests/frames/TasksPaneFixture.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/Picture.h"
#include "tests/support/xvfb/X11Screen.h"
#include "tests/support/xvfb/XvfbDisplay.h"
#include "tests/support/xvfb/XvfbServer.h"

#include <gtest/gtest.h>
// After the test library, whose names the X headers would clash with.

#include <memory>
#include <string>

namespace {

using dockingtest::BuildDir;
using dockingtest::DockingLook;
using framestest::kGroupCommands;
using framestest::kGroupControls;
namespace input = platform::user::input;
using platform::kernel::Clock;

// The scene: back from the "Results" page, "Size" collapsed by a click, its animation run out, the
// pointer on "Find Now".
template <class Fixture> void CollapseSizeGroup(Fixture& test) {
    test.Pane().SetActivePage(1);
    test.Pane().GoBack();
    test.ClickCaption(kGroupControls);
    test.RunAnimation(30);
    const CQXVPTask& task = *test.Pane().GetTask(kGroupCommands, 0);
    dockingtest::MoveTo(framestest::ToScreen(test.Pane(), task.m_rect.CenterPoint()));
}

class TasksPanePictureTest : public framestest::TasksPaneFixture<::testing::TestWithParam<DockingLook>> {
protected:
    void SetUp() override {
        TasksPaneFixture::SetUp();
        CQXVPVisualManager::SetDefaultManager(GetParam().runtimeClass());
        MakeFrame(CSize(520, 420));
    }

    void TearDown() override {
        TasksPaneFixture::TearDown();
        CQXVPVisualManager::SetDefaultManager(nullptr);
    }

    template <class Fixture> friend void CollapseSizeGroup(Fixture& test);
};

TEST_P(TasksPanePictureTest, OneGroupCollapsedAndTheOthersExpanded) {
    CollapseSizeGroup(*this);
    ASSERT_TRUE(Group(kGroupControls).m_bIsCollapsed);
    ASSERT_FALSE(Group(kGroupCommands).m_bIsCollapsed);
    EXPECT_FALSE(m_pFrame->m_wndTasks.m_wndEdit.IsWindowVisible());
    EXPECT_EQ(Pane().GetHotTask(), Pane().GetTask(kGroupCommands, 0));
    input::PumpUntilIdle();
    CRect area = dockingtest::ScreenRectOf(*m_pFrame);
    area.InflateRect(20, 20);
    const std::string name = std::string("frames-taskspane-") + GetParam().name + ".png";
    EXPECT_TRUE(uitest::SavePicture(name, area));
}

INSTANTIATE_TEST_SUITE_P(Looks, TasksPanePictureTest, ::testing::ValuesIn(dockingtest::DockingLooks()),
                         [](const auto& info) { return std::string(info.param.name); });

class TasksPaneX11Test : public framestest::TasksPaneFixture<> {
protected:
    template <class Fixture> friend void CollapseSizeGroup(Fixture& test);
};

// The same scene once on an X server of the test's own, made with the mouse there.
TEST_F(TasksPaneX11Test, OneGroupCollapsedOnAnXServer) {
    if (displaytest::XvfbServer::Binary().empty())
        GTEST_SKIP() << "Xvfb is not installed; the tasks pane is not shown on X11";
    auto x = std::make_unique<displaytest::XvfbDisplay>();
    ASSERT_EQ(x->Failure(), "");
    MakeFrame(CSize(520, 420));
    CollapseSizeGroup(*this);
    ASSERT_TRUE(Group(kGroupControls).m_bIsCollapsed);
    // The pane's margin beside the collapsed group shows the look's background once the pane
    // reached the server.
    const CPoint probe = framestest::ToScreen(Pane(), CPoint(4, Group(kGroupControls).m_rect.bottom + 6));
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);
    EXPECT_EQ(displaytest::WaitForScreenPixel(x->Probe(), probe, window), window)
        << "the pane reached the server";
    CRect area = dockingtest::ScreenRectOf(*m_pFrame);
    area.InflateRect(20, 20);
    EXPECT_TRUE(uitest::SavePicture(x->Probe(), "frames-taskspane-x11.png", area));
    m_pFrame->DestroyWindow();
    input::PumpUntilIdle();
}

} // namespace
