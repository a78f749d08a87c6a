// The customization sheet's Menu page, worked by mouse through the input queue: choosing a menu in
// "Show Menus for:" shows it in the frame's menu bar, each menu keeps its layout as the user moves
// between them, Reset asks and brings back the menu's own items, a context menu chosen opens as a
// popup, and the animation and shadow options take effect as the sheet closes. Pictures for
// looking, in each look: build/customize-menu-page-<look>.png, the document's menu shown in the menu
// bar beside the page (the sheet's pictures on Xvfb show it as build/customize-menu-x11.png).

#include "tests/customize/SheetFixture.h"

#include "platform/afx/ComboBox.h"
#include "platform/afx/MultiDocTemplate.h"
#include "platform/afx/WinApp.h"
#include "platform/controls/ListBoxApi.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"
#include "ui/toolbars/ContextMenuManager.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/ToolbarButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace customizetest;
using dockingtest::BuildDir;
using dockingtest::DockingLook;

constexpr int kPageShowMenusFor = 16621;
constexpr int kPageContextMenus = 16622;
constexpr int kPageResetContext = 16623;
constexpr int kPageResetFrame = 16624;
constexpr int kPageAnimations = 16625;
constexpr int kPageShadows = 16626;
constexpr int kPageDescription = 16506;
const std::vector<std::wstring> kPageDefaultTitles = {L"&File", L"&Edit", L"&View"};

// The sheet's page, opened the way the program opens it, with a document type whose windows share a
// menu of their own.
template <class Base> class MenuPageFixture : public SheetFixture<Base> {
protected:
    MenuPageFixture() : SheetFixture<Base>(49'000'000) {}
    void SetUp() override {
        m_nAnimation = CQXVPPopupMenu::s_nAnimationType;
        m_bShadows = CQXVPPopupMenu::s_bMenuShadows;
        m_app.AddDocTemplate(new CMultiDocTemplate(IDR_CT_DOCUMENT, nullptr, nullptr, nullptr));
        SheetFixture<Base>::SetUp();
    }
    void TearDown() override {
        SheetFixture<Base>::TearDown();
        CQXVPPopupMenu::s_nAnimationType = m_nAnimation;
        CQXVPPopupMenu::s_bMenuShadows = m_bShadows;
    }

    // The sheet on the Menu page, beside the frame's bars.
    HWND OpenMenuPage() { return this->OpenSheetOn(L"Menu"); }
    HWND Control(int nID) const { return platform::afx::ScriptedUser::FindControl(this->SheetWindow(), nID); }
    std::wstring TextOf(int nID) const {
        wchar_t text[128] = {};
        ::GetWindowTextW(Control(nID), text, 128);
        return text;
    }
    CComboBox* Combo(int nID) const {
        return dynamic_cast<CComboBox*>(CWnd::FromHandlePermanent(Control(nID)));
    }
    std::vector<std::wstring> Entries(int nID) const {
        std::vector<std::wstring> entries;
        const CComboBox* pCombo = Combo(nID);
        for (int i = 0; i < pCombo->GetCount(); ++i) {
            CString strEntry;
            pCombo->GetLBText(i, strEntry);
            entries.emplace_back(strEntry.GetString());
        }
        return entries;
    }
    // A click that drops the combo box's list, and one on the entry there.
    void Choose(int nID, int iEntry) {
        platform::kernel::Clock::Advance(1000);
        ASSERT_TRUE(this->m_user.Click(Control(nID)));
        this->m_user.WaitForIdle();
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        ASSERT_TRUE(Combo(nID)->GetComboBoxInfo(&info));
        ASSERT_TRUE(::IsWindowVisible(info.hwndList)) << "the list drops";
        CRect rect;
        ::SendMessageW(info.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(iEntry),
                       reinterpret_cast<LPARAM>(&rect));
        ::ClientToScreen(info.hwndList, reinterpret_cast<POINT*>(&rect.left));
        ::ClientToScreen(info.hwndList, reinterpret_cast<POINT*>(&rect.right));
        platform::kernel::Clock::Advance(1000);
        input::Click(rect.CenterPoint());
        this->m_user.WaitForIdle();
        EXPECT_FALSE(::IsWindowVisible(info.hwndList)) << "the choice closes the list";
    }
    void ClickButton(int nID) {
        platform::kernel::Clock::Advance(1000);
        ASSERT_TRUE(this->m_user.Click(Control(nID)));
        this->m_user.WaitForIdle();
    }
    // The titles the menu bar shows.
    std::vector<std::wstring> Titles() const {
        std::vector<std::wstring> titles;
        const CQXVPMenuBar& bar = this->m_pFrame->m_wndMenuBar;
        for (int i = 0; i < bar.GetCount(); ++i)
            titles.emplace_back(bar.GetButton(i)->m_strText.GetString());
        return titles;
    }
    // The title dragged off the menu bar onto the view, which takes it away while customizing.
    void DragTitleAway(int iTitle) {
        CQXVPMenuBar& bar = this->m_pFrame->m_wndMenuBar;
        CRect rect;
        bar.GetItemRect(iTitle, rect);
        bar.ClientToScreen(rect);
        CRect rectView;
        this->m_pFrame->m_wndView.GetWindowRect(rectView);
        platform::kernel::Clock::Advance(1000);
        // Queued whole: the drag runs a loop of its own that takes the moves as they come.
        input::MoveMouse(rect.CenterPoint());
        input::PressButton();
        input::MoveMouse(rect.CenterPoint() + CPoint(0, 30));
        input::MoveMouse(CPoint(rectView.left + 60, rectView.bottom - 60));
        input::ReleaseButton();
        this->m_user.WaitForIdle();
    }

    CWinApp m_app{L"MenuPageTest"};
    int m_nAnimation = 0;
    BOOL m_bShadows = TRUE;
};

// With the program's context menus, so that the page shows all it has.
class MenuPageTest : public MenuPageFixture<::testing::TestWithParam<DockingLook>> {
protected:
    void SetUp() override {
        CQXVPVisualManager::SetDefaultManager(GetParam().runtimeClass());
        ASSERT_TRUE(m_contextMenus.AddMenu(L"Results", IDR_CT_CONTEXT));
        MenuPageFixture::SetUp();
    }
    void TearDown() override {
        MenuPageFixture::TearDown();
        CQXVPVisualManager::SetDefaultManager(nullptr);
    }
    CQXVPContextMenuManager m_contextMenus;
};

TEST_P(MenuPageTest, AChosenMenuIsShownKeepsItsChangesAndIsResetAfterAsking) {
    const HWND hSheet = OpenMenuPage();
    ASSERT_NE(hSheet, nullptr);
    EXPECT_EQ(Entries(kPageShowMenusFor), (std::vector<std::wstring>{L"Results", L"Default Menu"}));
    EXPECT_EQ(Combo(kPageShowMenusFor)->GetCurSel(), 1);
    EXPECT_EQ(TextOf(kPageDescription), L"Default application menu. Appears when no documents are open.");
    EXPECT_EQ(Titles(), kPageDefaultTitles);

    // The document's menu in the menu bar, described by its document type.
    Choose(kPageShowMenusFor, 0);
    EXPECT_EQ(Titles(), std::vector<std::wstring>{L"&Document"});
    EXPECT_EQ(TextOf(kPageDescription), L"Search results");
    const CRect area = WindowRectOf(*CWnd::FromHandle(hSheet)) | WindowRectOf(m_pFrame->m_wndMenuBar);
    EXPECT_TRUE(uitest::SavePicture(std::string("customize-menu-page-") + GetParam().name + ".png", area));

    // View taken off the default menu stays off while the user looks at the other menu and back.
    Choose(kPageShowMenusFor, 1);
    EXPECT_EQ(Titles(), kPageDefaultTitles);
    DragTitleAway(2);
    EXPECT_EQ(Titles(), (std::vector<std::wstring>{L"&File", L"&Edit"}));
    Choose(kPageShowMenusFor, 0);
    Choose(kPageShowMenusFor, 1);
    EXPECT_EQ(Titles(), (std::vector<std::wstring>{L"&File", L"&Edit"}));

    // Reset asks; No keeps the changes, Yes brings the menu's own items back.
    m_nBoxAnswer = IDNO;
    ClickButton(kPageResetFrame);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0],
              L"All your changes will be lost! Do you really want to reset the menu 'Default Menu'?");
    EXPECT_EQ(Titles(), (std::vector<std::wstring>{L"&File", L"&Edit"}));
    m_nBoxAnswer = IDYES;
    ClickButton(kPageResetFrame);
    EXPECT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(Titles(), kPageDefaultTitles);

    // Closed on the document's menu: the frame's own menu shows again, as reset.
    Choose(kPageShowMenusFor, 0);
    ClickButton(IDCANCEL);
    EXPECT_EQ(CQXVPToolbarCustomize::GetOpen(), nullptr);
    EXPECT_EQ(Titles(), kPageDefaultTitles);
}

INSTANTIATE_TEST_SUITE_P(Looks, MenuPageTest, ::testing::ValuesIn(dockingtest::DockingLooks()),
                         [](const auto& info) { return std::string(info.param.name); });

using MenuPageOptionsTest = MenuPageFixture<::testing::Test>;

TEST_F(MenuPageOptionsTest, TheAnimationAndShadowsChosenTakeEffectAsTheSheetCloses) {
    CQXVPPopupMenu::s_nAnimationType = popupmenu::kAnimationNone;
    CQXVPPopupMenu::s_bMenuShadows = TRUE;
    ASSERT_NE(OpenMenuPage(), nullptr);
    EXPECT_EQ(Entries(kPageAnimations), (std::vector<std::wstring>{L"None", L"Unfold", L"Slide", L"Fade"}));
    EXPECT_EQ(Combo(kPageAnimations)->GetCurSel(), 0);
    EXPECT_EQ(::IsDlgButtonChecked(::GetParent(Control(kPageShadows)), kPageShadows), BST_CHECKED);
    // Without a context-menu manager the page offers no context menus.
    EXPECT_FALSE(::IsWindowVisible(Control(kPageContextMenus)));

    Choose(kPageAnimations, 3);
    EXPECT_EQ(Combo(kPageAnimations)->GetCurSel(), 3);
    ClickButton(kPageShadows);
    EXPECT_EQ(Combo(kPageAnimations)->GetCurSel(), 3);
    EXPECT_EQ(CQXVPPopupMenu::s_nAnimationType, popupmenu::kAnimationNone) << "not before the page goes";
    ClickButton(IDCANCEL);
    EXPECT_EQ(CQXVPPopupMenu::s_nAnimationType, popupmenu::kAnimationFade);
    EXPECT_FALSE(CQXVPPopupMenu::s_bMenuShadows);
}

TEST_F(MenuPageOptionsTest, AContextMenuChosenOpensForEditingAndIsResetAfterAsking) {
    CQXVPContextMenuManager manager;
    ASSERT_TRUE(manager.AddMenu(L"Results", IDR_CT_CONTEXT));
    ASSERT_NE(OpenMenuPage(), nullptr);
    EXPECT_EQ(Entries(kPageContextMenus).size(), 2u);
    EXPECT_EQ(Entries(kPageContextMenus)[1], L"Results");
    EXPECT_TRUE(::IsWindowEnabled(Control(kPageContextMenus)));
    EXPECT_FALSE(::IsWindowEnabled(Control(kPageResetContext)));

    Choose(kPageContextMenus, 1);
    CQXVPPopupMenu* pPopup = CQXVPPopupMenu::GetActiveMenu();
    ASSERT_NE(pPopup, nullptr);
    ASSERT_TRUE(::IsWindowVisible(pPopup->GetSafeHwnd()));
    CQXVPPopupMenuBar* pItems = pPopup->GetMenuBar();
    ASSERT_EQ(pItems->GetCount(), 2);
    EXPECT_TRUE(::IsWindowEnabled(Control(kPageResetContext)));

    // The user's change, then Reset: asked with the menu's name, the items come back.
    pItems->RemoveButton(0);
    ClickButton(kPageResetContext);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0], L"All your changes will be lost! Do you really want to reset the menu 'Results'?");
    EXPECT_EQ(pItems->GetCount(), 2);

    // The first entry closes the popup.
    Choose(kPageContextMenus, 0);
    EXPECT_EQ(CQXVPPopupMenu::GetActiveMenu(), nullptr);
    EXPECT_FALSE(::IsWindowEnabled(Control(kPageResetContext)));
}

} // namespace
