// The program's popup menus closed the way a user closes any menu: Escape, or a click outside the
// menu, whether the menu runs in a loop of its own (a pane's menu, from a right click on its
// caption) or in the program's loop (a menu of the menu bar). A menu in a loop of its own takes its
// keys wherever the focus is: a right click on an open menu leaves the focus in the mask box, which
// took Escape for itself, so the menu stayed open.

#include "app/LeftDocPanel.h"
#include "tests/program/DockingHand.h"
#include "tests/program/MenuLoopUser.h"
#include "tests/program/ProgramFixture.h"
#include "ui/toolbars/MenuBar.h"

#include <deque>

namespace programtest {
namespace {

enum class Closing { Escape, ClickOutside };

struct ClosingCase {
    const char* name;
    Closing how;
};

const ClosingCase kClosings[] = {{"Escape", Closing::Escape}, {"ClickOutside", Closing::ClickOutside}};

class ProgramContextMenuTest : public ProgramTest, public testing::WithParamInterface<ClosingCase> {
protected:
    HWND MaskEdit() { return Frame().FindComboButton(ID_FILE_MASK)->GetEditCtrl()->m_hWnd; }

    // What the user does to close the open menu: a key, or a click on the result list.
    void CloseByHand() {
        if (GetParam().how == Closing::Escape) {
            input::TypeKey(VK_ESCAPE);
            return;
        }
        CRect list;
        List().GetWindowRect(list);
        input::Click(list.CenterPoint());
    }
};

TEST_P(ProgramContextMenuTest, APaneMenuInItsOwnLoopClosesWithTheFocusInTheMaskBox) {
    bool bOpen = false;
    MenuLoopUser hand({[&] {
                           bOpen = CQXVPPopupMenu::GetActiveMenu() != nullptr;
                           ::SetFocus(MaskEdit());
                       },
                       [this] { CloseByHand(); }});
    input::Click(CaptionOf(Frame().GetSearchArea()), platform::display::MouseButton::Right);
    m_user.WaitForIdle();
    ASSERT_TRUE(bOpen) << "no menu opened on the pane's caption";
    EXPECT_FALSE(hand.Unanswered()) << "the pane's menu stayed open";
    EXPECT_EQ(hand.PendingSteps(), 0u);
    EXPECT_EQ(CQXVPPopupMenu::GetActiveMenu(), nullptr);
    EXPECT_TRUE(m_user.Problems().empty()) << m_user.Problems().front();
}

TEST_P(ProgramContextMenuTest, AMenuOfTheMenuBarCloses) {
    CQXVPMenuBar* pMenuBar = Frame().GetMenuBar();
    ASSERT_NE(pMenuBar, nullptr);
    CRect first;
    pMenuBar->GetItemRect(0, first);
    pMenuBar->ClientToScreen(first);
    input::Click(first.CenterPoint());
    m_user.WaitForIdle();
    ASSERT_NE(CQXVPPopupMenu::GetActiveMenu(), nullptr) << "the menu bar's first menu did not open";
    CloseByHand();
    m_user.WaitForIdle();
    EXPECT_EQ(CQXVPPopupMenu::GetActiveMenu(), nullptr) << "the menu stayed open";
}

INSTANTIATE_TEST_SUITE_P(Closings, ProgramContextMenuTest, testing::ValuesIn(kClosings),
                         [](const testing::TestParamInfo<ClosingCase>& info) { return info.param.name; });

} // namespace
} // namespace programtest
