// The customization sheet's Mouse page, worked by mouse through the input queue: it lists the mouse
// manager's views by name, shows what the selected one's double click runs, associates a command
// with it and switches it off again, each at once in the manager. Pictures for looking, in each
// look: build/customize-mouse-page-<look>.png, a view associated with a command and its prompt.

#include "tests/customize/SheetFixture.h"

#include "platform/afx/ListCtrl.h"
#include "platform/controls/CommCtrl.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"
#include "ui/customize/MouseManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace customizetest;
using dockingtest::BuildDir;
using dockingtest::DockingLook;

constexpr int kPageResultsView = 7;
constexpr int kPageFoldersView = 8;

class MousePageTest : public SheetFixture<::testing::TestWithParam<DockingLook>> {
protected:
    MousePageTest() : SheetFixture(47'000'000) {}
    void SetUp() override {
        CQXVPVisualManager::SetDefaultManager(GetParam().runtimeClass());
        SheetFixture::SetUp();
        auto* pMouse = new CQXVPMouseManager;
        pMouse->AddView(kPageResultsView, L"Results", 0);
        pMouse->AddView(kPageFoldersView, L"Folders", 0);
        pMouse->SetViewCommand(kPageFoldersView, ID_CT_CUT);
    }
    void TearDown() override {
        SheetFixture::TearDown();
        delete g_pMouseManager;
        CQXVPVisualManager::SetDefaultManager(nullptr);
    }
    CListCtrl* Views() const {
        return dynamic_cast<CListCtrl*>(
            CWnd::FromHandlePermanent(platform::afx::ScriptedUser::FindControl(SheetWindow(), 16631)));
    }
    void ClickView(int iItem) {
        CRect rect;
        Views()->GetItemRect(iItem, rect, LVIR_LABEL);
        Views()->ClientToScreen(rect);
        platform::kernel::Clock::Advance(1000);
        input::Click(rect.CenterPoint());
        m_user.WaitForIdle();
    }
    BOOL IsChecked(int nID) const { return ::IsDlgButtonChecked(PageWindow(), nID) == BST_CHECKED; }
    HWND PageWindow() const {
        return ::GetParent(platform::afx::ScriptedUser::FindControl(SheetWindow(), 16631));
    }
    // The command list's entry of the command.
    int EntryOf(UINT uiCmd) const {
        const CListBox* pCommands = ListOf(16634);
        for (int i = 0; i < pCommands->GetCount(); ++i) {
            if (pCommands->GetItemData(i) == uiCmd)
                return i;
        }
        return -1;
    }
};

TEST_P(MousePageTest, AViewIsAssociatedWithACommandAndSwitchedOffByMouse) {
    const HWND hSheet = OpenSheetOn(L"Mouse");
    ASSERT_NE(hSheet, nullptr);
    ASSERT_NE(Views(), nullptr);
    ASSERT_EQ(Views()->GetItemCount(), 2);
    EXPECT_EQ(Views()->GetItemText(0, 0), L"Folders");
    EXPECT_EQ(Views()->GetItemText(1, 0), L"Results");

    // The first view is selected, with its command shown.
    CListBox* pCommands = ListOf(16634);
    ASSERT_NE(pCommands, nullptr);
    EXPECT_TRUE(IsChecked(16633));
    EXPECT_TRUE(pCommands->IsWindowEnabled());
    EXPECT_EQ(pCommands->GetCurSel(), EntryOf(ID_CT_CUT));
    wchar_t description[80] = {};
    ::GetDlgItemTextW(PageWindow(), 16514, description, 80);
    EXPECT_STREQ(description, L"Cuts the selection to the clipboard");

    // A view without a command: no double-click event, no command to choose.
    ClickView(1);
    EXPECT_TRUE(IsChecked(16632));
    EXPECT_FALSE(pCommands->IsWindowEnabled());

    ASSERT_TRUE(m_user.Click(hSheet, 16633));
    m_user.WaitForIdle();
    EXPECT_TRUE(pCommands->IsWindowEnabled());
    const int iFind = EntryOf(ID_CT_FIND);
    ASSERT_GE(iFind, 0);
    ClickItem(*pCommands, iFind);
    EXPECT_EQ(g_pMouseManager->GetViewCommand(kPageResultsView), static_cast<UINT>(ID_CT_FIND));

    // Associate clicked again keeps the command.
    ASSERT_TRUE(m_user.Click(hSheet, 16633));
    m_user.WaitForIdle();
    EXPECT_EQ(g_pMouseManager->GetViewCommand(kPageResultsView), static_cast<UINT>(ID_CT_FIND));
    EXPECT_EQ(pCommands->GetCurSel(), iFind);

    ClickView(0);
    const CRect area = WindowRectOf(*CWnd::FromHandle(hSheet));
    EXPECT_TRUE(uitest::SavePicture(std::string("customize-mouse-page-") + GetParam().name + ".png", area));

    ClickView(1);
    ASSERT_TRUE(m_user.Click(hSheet, 16632));
    m_user.WaitForIdle();
    EXPECT_EQ(g_pMouseManager->GetViewCommand(kPageResultsView), 0u);
    EXPECT_FALSE(pCommands->IsWindowEnabled());
    EXPECT_EQ(g_pMouseManager->GetViewCommand(kPageFoldersView), static_cast<UINT>(ID_CT_CUT))
        << "the other view's stays";
}

INSTANTIATE_TEST_SUITE_P(Looks, MousePageTest, ::testing::ValuesIn(dockingtest::DockingLooks()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
