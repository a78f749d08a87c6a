/*
 * Helpers that drive the program's window as a user does, with commands, clicks and keys, each
 * followed by a wait until the program is idle. A failed ASSERT here returns from the helper
 * alone, so the calling test runs on unless it checks for the failure.
 */
#include "tests/program/ProgramFixture.h"

#include "app/ExtendedOptionsPanel.h"
#include "app/LeftDocPanel.h"
#include "tests/program/TreePath.h"
#include "ui/frames/TasksGroup.h"

namespace programtest {

COrvane2App& TheApp() {
    // Built on the first call and shared by every later caller in the process.
    static COrvane2App app;
    return app;
}

void ProgramTest::ShowOptionsPane() {
    if (!m_pFrame->GetOptionsPane().IsVisible())
        ClickCommand(ID_ADVANCED_SEARCH_OPTIONS);
    ASSERT_TRUE(m_pFrame->GetOptionsPane().IsVisible()) << "the options pane did not show";
}

void ProgramTest::ClickGroupCaption(const wchar_t* name) {
    ShowOptionsPane();
    CExtendedOptionsPanel& pane = m_pFrame->GetOptionsPane();
    CQXVPTasksGroup* pGroup = nullptr;
    // With no break, the last of several groups with the same name wins.
    for (int i = 0; i < pane.GetGroupCount(); ++i)
        if (pane.GetGroup(i)->m_strName == name)
            pGroup = pane.GetGroup(i);
    ASSERT_NE(pGroup, nullptr) << "no group " << Narrow(name) << " in the options pane";
    CPoint point = pGroup->m_rect.CenterPoint();
    pane.ClientToScreen(&point);
    // Outlasts the double-click time, so this click cannot pair with an earlier one.
    Wait(::GetDoubleClickTime() + 1);
    input::Click(point);
    m_user.WaitForIdle();
    // Waits out the group's animation, for at most 100 steps of 20 ms, 2 seconds in all.
    for (int i = 0; i < 100 && pane.GetAnimatedGroup() != nullptr; ++i)
        Wait(20);
}

void ProgramTest::TickFolder(const std::filesystem::path& folder) {
    CTreeCtrlEx& tree = m_pFrame->GetSearchArea().GetTree();
    const auto click = [&](HTREEITEM item, bool checkBox) {
        // Scrolling moves the rows, so the point is taken only afterwards.
        tree.EnsureVisible(item);
        m_user.WaitForIdle();
        CPoint point = NodePoint(tree, item, checkBox);
        tree.ClientToScreen(&point);
        Wait(::GetDoubleClickTime() + 1);
        input::Click(point);
        m_user.WaitForIdle();
    };
    const std::vector<std::string> names = TreePath(tree, folder);
    ASSERT_FALSE(names.empty()) << "no drive under \"My Computer\" holds " << folder;
    HTREEITEM node = nullptr;
    for (const std::string& name : names) {
        // For names A, B, C this opens A, then B, and ticks only C.
        if (node != nullptr) {
            // The user opens the node on the way: selects it and presses the right arrow.
            click(node, false);
            input::TypeKey(VK_RIGHT);
            m_user.WaitForIdle();
        }
        const HTREEITEM child = ChildNamed(tree, node, name);
        ASSERT_NE(child, nullptr) << "the tree does not show " << name << " on the way to " << folder;
        node = child;
    }
    click(node, true);
    ASSERT_EQ(tree.GetCheckState(node), kChecked) << "the box of " << folder << " did not tick";
}

} // namespace programtest
