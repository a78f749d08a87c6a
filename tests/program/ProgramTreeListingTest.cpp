// The network tree lists a folder into the result list when the user opens its node or
// double-clicks it, but only while the list holds no results: a search's rows stay when a node is
// opened or double-clicked (the node opens all the same), and a listing comes again over an earlier
// listing or once the rows are gone.

#include "app/LeftDocPanel.h"
#include "tests/program/ProgramFixture.h"
#include "tests/program/TreePath.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <fstream>

namespace programtest {
namespace {

class ProgramTreeListingTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        for (const char* folder : {"a", "b/inner"})
            std::filesystem::create_directories(m_dir / folder);
        for (const char* file : {"found.mp3", "a/x.mp3", "b/y.mp3"})
            std::ofstream(m_dir / file) << file;
    }

    CTreeCtrlEx& Tree() { return Frame().GetSearchArea().GetTree(); }
    HTREEITEM Node(const std::filesystem::path& folder) {
        HTREEITEM node = nullptr;
        for (const std::string& name : TreePath(Tree(), folder))
            node = ChildNamed(Tree(), node, name);
        return node;
    }
    // The user clicks the node's label, then opens it with the right arrow or double-clicks it.
    void OpenNode(const std::filesystem::path& folder, bool doubleClick = false) {
        const HTREEITEM node = Node(folder);
        ASSERT_NE(node, nullptr) << "the tree does not show " << folder;
        Tree().EnsureVisible(node);
        m_user.WaitForIdle();
        CPoint point = NodePoint(Tree(), node, false);
        Tree().ClientToScreen(&point);
        Wait(::GetDoubleClickTime() + 1);
        if (doubleClick) {
            input::DoubleClick(point);
        } else {
            input::Click(point);
            m_user.WaitForIdle();
            input::TypeKey(VK_RIGHT);
        }
        m_user.WaitForIdle();
    }
    std::vector<std::string> Paths(std::initializer_list<const char*> names) {
        std::vector<std::string> paths;
        for (const char* name : names)
            paths.push_back((m_dir / name).string());
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    testsupport::TempDir m_dir;
};

TEST_F(ProgramTreeListingTest, OpeningANodeKeepsASearchsRowsAndListsOverNoneOrAListing) {
    TickFolder(m_dir.Path());
    OpenNode(m_dir.Path());
    EXPECT_EQ(RowPaths(), Paths({"a", "b", "found.mp3"})) << "an earlier listing gives way";
    OpenNode(m_dir / "a");
    EXPECT_EQ(RowPaths(), Paths({"a/x.mp3"}));

    StartAndWait();
    const std::vector<std::string> found = Paths({"a/x.mp3", "b/y.mp3", "found.mp3"});
    ASSERT_EQ(RowPaths(), found);
    OpenNode(m_dir / "b");
    EXPECT_EQ(RowPaths(), found) << "opening a node replaced the search's rows";
    EXPECT_NE(ChildNamed(Tree(), Node(m_dir / "b"), "inner"), nullptr) << "the node did not open";
    OpenNode(m_dir / "a", true);
    EXPECT_EQ(RowPaths(), found) << "a double click replaced the search's rows";

    // The user takes every row away: the list holds nothing a listing could lose.
    ASSERT_TRUE(m_user.Click(List().m_hWnd));
    m_user.PressKeys({VK_CONTROL}, 'A');
    input::TypeKey(VK_DELETE);
    m_user.WaitForIdle();
    ASSERT_EQ(List().GetItemCount(), 0);
    OpenNode(m_dir / "b", true);
    EXPECT_EQ(RowPaths(), Paths({"b/inner", "b/y.mp3"}));
}

} // namespace
} // namespace programtest
