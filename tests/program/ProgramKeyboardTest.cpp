// The program worked with the keyboard alone, as a user without a mouse works it: the mask box has
// the focus at start, F6 and Shift+F6 go from place to place, Tab from control to control and out
// of the tree, Space ticks the tree's focused box, the window's accelerators work from the mask box,
// Escape closes the find dialog whatever was pressed in it last, Shift+F10 and the Menu key open
// the selected rows' menu at the focused row, and a whole search runs from the mask to a found file
// opened with Enter.

#include "app/LeftDocPanel.h"
#include "platform/controls/FindDialog.h"
#include "tests/app/FakeOpener.h"
#include "tests/program/ProgramFixture.h"
#include "tests/program/TreePath.h"
#include "tests/support/TempDir.h"
#include "ui/toolbars/MenuBar.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/PopupMenuBar.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace programtest {
namespace {

class ProgramKeyboardTest : public ProgramTest {
protected:
    HWND MaskEdit() { return Frame().FindComboButton(ID_FILE_MASK)->GetEditCtrl()->m_hWnd; }
    CTreeCtrlEx& Tree() { return Frame().GetSearchArea().GetTree(); }

    void Type(BYTE vk) {
        input::TypeKey(vk);
        m_user.WaitForIdle();
    }
    void Press(std::initializer_list<BYTE> modifiers, BYTE vk) {
        m_user.PressKeys(modifiers, vk);
        m_user.WaitForIdle();
    }
    // The user goes down the tree with the arrows to the folder: Right opens the node the caret is
    // on, Down walks to the child of the next name. Whether the caret got there.
    bool WalkTreeTo(const std::filesystem::path& folder) {
        const std::vector<std::string> names = TreePath(Tree(), folder);
        if (names.empty())
            return false;
        Type(VK_HOME);
        HTREEITEM node = nullptr;
        for (const std::string& name : names) {
            if (node != nullptr)
                Type(VK_RIGHT);
            const HTREEITEM target = ChildNamed(Tree(), node, name);
            if (target == nullptr)
                return false;
            // A shared temporary folder may hold hundreds of names before the test's own: the walk
            // is bounded by the tree's items, each passed at most once.
            for (UINT i = 0; i < Tree().GetCount() && Tree().GetSelectedItem() != target; ++i)
                Type(VK_DOWN);
            if (Tree().GetSelectedItem() != target)
                return false;
            node = target;
        }
        return true;
    }
};

TEST_F(ProgramKeyboardTest, TheMaskBoxHasTheFocusAtStartAndF6GoesFromPlaceToPlace) {
    EXPECT_EQ(::GetFocus(), MaskEdit()) << "the mask box does not have the focus at start";
    // The options pane is hidden at first: the places are the mask box, the tree and the list.
    const HWND places[] = {MaskEdit(), Tree().m_hWnd, List().m_hWnd};
    for (int i = 1; i <= 3; ++i) {
        Type(VK_F6);
        EXPECT_EQ(::GetFocus(), places[i % 3]) << "F6 number " << i;
    }
    for (int i = 2; i >= 0; --i) {
        Press({VK_SHIFT}, VK_F6);
        EXPECT_EQ(::GetFocus(), places[i]) << "Shift+F6 back to place " << i;
    }
}

TEST_F(ProgramKeyboardTest, TabLeavesTheTreeForTheNextControlAndShiftTabComesBack) {
    Type(VK_F6);
    ASSERT_EQ(::GetFocus(), Tree().m_hWnd);
    Type(VK_TAB);
    EXPECT_EQ(::GetFocus(), List().m_hWnd) << "Tab stayed in the tree";
    Press({VK_SHIFT}, VK_TAB);
    EXPECT_EQ(::GetFocus(), Tree().m_hWnd);
    Press({VK_SHIFT}, VK_TAB);
    EXPECT_EQ(::GetFocus(), MaskEdit());
}

TEST_F(ProgramKeyboardTest, SpaceTicksTheFocusedBoxAndItsAncestorsFollow) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir / "a");
    std::filesystem::create_directories(dir / "b");
    Type(VK_F6);
    ASSERT_TRUE(WalkTreeTo(dir / "a")) << "the arrows did not reach the folder";
    const HTREEITEM a = Tree().GetSelectedItem();
    const HTREEITEM parent = Tree().GetParentItem(a);
    Type(VK_SPACE);
    EXPECT_EQ(Tree().GetCheckState(a), kChecked);
    EXPECT_EQ(Tree().GetCheckState(parent), kPartlyChecked) << "the folder's sibling b is not ticked";
    Type(VK_SPACE);
    EXPECT_EQ(Tree().GetCheckState(a), kUnchecked);
    EXPECT_EQ(Tree().GetCheckState(parent), kUnchecked);
}

TEST_F(ProgramKeyboardTest, ASearchIsDoneWithKeysAloneFromTheMaskToAnOpenedFile) {
    testsupport::TempDir dir;
    for (const char* name : {"one.ogg", "two.ogg", "three.ogg", "skipped.txt"})
        std::ofstream(dir / name) << name;
    apptest::FakeOpener opener;

    ASSERT_EQ(::GetFocus(), MaskEdit());
    Type(VK_END);
    Press({VK_SHIFT}, VK_HOME);
    input::TypeText(L"*.ogg");
    m_user.WaitForIdle();
    Type(VK_F6);
    ASSERT_EQ(::GetFocus(), Tree().m_hWnd);
    ASSERT_TRUE(WalkTreeTo(dir.Path())) << "the arrows did not reach the folder";
    Type(VK_SPACE);
    ASSERT_EQ(Tree().GetCheckState(Tree().GetSelectedItem()), kChecked);
    Press({VK_SHIFT}, VK_F6);
    ASSERT_EQ(::GetFocus(), MaskEdit());
    Type(VK_RETURN);
    WaitForSearchEnd();
    ASSERT_EQ(RowPaths(), (std::vector<std::string>{(dir / "one.ogg").string(), (dir / "three.ogg").string(),
                                                    (dir / "two.ogg").string()}));

    Type(VK_F6);
    Type(VK_F6);
    ASSERT_EQ(::GetFocus(), List().m_hWnd);
    Type(VK_HOME);
    Type(VK_DOWN);
    const int row = List().GetNextItem(-1, LVNI_SELECTED);
    ASSERT_EQ(row, 1) << "the arrows did not move in the list";
    const std::string path = Narrow(List().GetItemText(row, CMyQXVPListCtrl::kPath) +
                                    List().GetItemText(row, CMyQXVPListCtrl::kName));
    Type(VK_RETURN);
    EXPECT_EQ(opener.Opened(), std::optional<std::vector<std::string>>(std::vector<std::string>{path}));
}

TEST_F(ProgramKeyboardTest, TheWindowsAcceleratorsWorkFromTheMaskBoxButNotItsOwnKeys) {
    testsupport::TempDir dir;
    std::ofstream(dir / "found.mp3") << "x";
    TickFolder(dir.Path());
    StartAndWait();
    ASSERT_EQ(List().GetItemCount(), 1);
    ASSERT_TRUE(m_user.Click(MaskEdit()));
    m_user.WaitForIdle();
    ASSERT_EQ(::GetFocus(), MaskEdit());

    // Ctrl+A selects the box's text and Delete takes it away: the rows stay as they were.
    Press({VK_CONTROL}, 'A');
    Type(VK_DELETE);
    EXPECT_EQ(List().GetItemCount(), 1) << "Delete in the mask box took the rows away";
    CString text;
    ::GetWindowTextW(MaskEdit(), text.GetBuffer(64), 64);
    text.ReleaseBuffer();
    EXPECT_EQ(text.Str(), L"") << "the box's own keys did not reach it";

    // Ctrl+S saves the results: the file dialog opens, and the user cancels it.
    CString caption;
    m_user.WhenModal([&](HWND hDlg) { CWnd::FromHandle(hDlg)->GetWindowText(caption); });
    m_user.Answer(IDCANCEL);
    Press({VK_CONTROL}, 'S');
    EXPECT_EQ(m_user.PendingSteps(), 0u) << "Ctrl+S in the mask box did not save the results";
    EXPECT_FALSE(caption.IsEmpty());
}

TEST_F(ProgramKeyboardTest, EscapeClosesTheFindDialogWhateverWasPressedInItLast) {
    testsupport::TempDir dir;
    for (const char* name : {"alpha.mp3", "beta.mp3"})
        std::ofstream(dir / name) << name;
    TickFolder(dir.Path());
    StartAndWait();
    for (const int button : {0, IDOK}) {
        SCOPED_TRACE(button == 0 ? "nothing pressed" : "after Find Next");
        Press({VK_CONTROL}, 'F');
        HWND hFind = nullptr;
        for (HWND top = ::GetWindow(::GetDesktopWindow(), GW_CHILD); top != nullptr;
             top = ::GetWindow(top, GW_HWNDNEXT))
            if (::GetWindow(top, GW_OWNER) == Frame().m_hWnd && ::IsWindowVisible(top))
                hFind = top;
        ASSERT_NE(hFind, nullptr) << "Ctrl+F did not open the find dialog";
        if (button != 0) {
            ::SetDlgItemTextW(hFind, platform::controls::kFindWhatId, L"beta");
            ASSERT_TRUE(m_user.Click(hFind, button));
            m_user.WaitForIdle();
            const int found = List().GetNextItem(-1, LVNI_SELECTED);
            ASSERT_GE(found, 0) << "Find Next found no row";
            EXPECT_EQ(Narrow(List().GetItemText(found, CMyQXVPListCtrl::kName)), "beta.mp3");
        }
        Type(VK_ESCAPE);
        EXPECT_FALSE(::IsWindow(hFind)) << "Escape did not close the find dialog";
    }
}

TEST_F(ProgramKeyboardTest, ShiftF10AndTheMenuKeyOpenTheRowsMenuAtTheFocusedRow) {
    testsupport::TempDir dir;
    for (const char* name : {"alpha.mp3", "beta.mp3", "gamma.mp3", "delta.mp3"})
        std::ofstream(dir / name) << name;
    TickFolder(dir.Path());
    StartAndWait();
    ASSERT_EQ(List().GetItemCount(), 4);
    CRect first;
    List().GetItemRect(0, first, LVIR_LABEL);
    List().ClientToScreen(first);
    input::Click(first.CenterPoint());
    m_user.WaitForIdle();
    // Shift+Down takes the second row into the selection, and the focus with it.
    Press({VK_SHIFT}, VK_DOWN);
    ASSERT_EQ(List().GetSelectedCount(), 2u);
    const int focused = List().GetNextItem(-1, LVNI_FOCUSED);
    ASSERT_EQ(focused, 1);
    CRect row;
    List().GetItemRect(focused, row, LVIR_BOUNDS);
    List().ClientToScreen(row);

    struct Case {
        const char* name;
        std::initializer_list<BYTE> modifiers;
        BYTE vk;
    };
    const Case cases[] = {{"Shift+F10", {VK_SHIFT}, VK_F10}, {"Menu key", {}, VK_APPS}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(::GetFocus(), List().m_hWnd);
        Press(c.modifiers, c.vk);
        CQXVPPopupMenu* pMenu = CQXVPPopupMenu::GetActiveMenu();
        ASSERT_NE(pMenu, nullptr) << "no menu opened";
        bool bProperties = false;
        for (int i = 0; i < pMenu->GetMenuItemCount(); ++i)
            bProperties = bProperties || pMenu->GetMenuBar()->GetItemID(i) == ID_PROPERTIES;
        EXPECT_TRUE(bProperties) << "the menu that opened is not the rows' menu";
        CRect menu;
        pMenu->GetWindowRect(menu);
        EXPECT_TRUE(row.PtInRect(menu.TopLeft()) || row.PtInRect(CPoint(menu.left, menu.bottom - 1)))
            << "the menu does not open at the focused row";
        EXPECT_NE(::GetFocus(), Frame().GetMenuBar()->m_hWnd) << "the menu bar took the keys";
        Type(VK_ESCAPE);
        EXPECT_EQ(CQXVPPopupMenu::GetActiveMenu(), nullptr);
        EXPECT_EQ(List().GetSelectedCount(), 2u) << "the menu's keys changed the selection";
    }
}

} // namespace
} // namespace programtest
