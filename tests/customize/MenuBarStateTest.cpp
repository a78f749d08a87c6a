// The menu bar's layouts between runs and its reset, on the customization tests' frame with a
// document type whose windows share a menu of their own: each menu changed comes back after a save
// and a load in a new run, a damaged stored layout leaves the menu as it was, and the Toolbars
// page's Reset of the menu bar, after asking, brings back every menu's own items.

#include "tests/customize/SheetFixture.h"

#include "platform/afx/MultiDocTemplate.h"
#include "platform/afx/WinApp.h"
#include "tests/toolbars/RegistryScope.h"
#include "ui/foundation/Registry.h"
#include "ui/toolbars/MenuHash.h"
#include "ui/toolbars/ToolbarButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace customizetest;

constexpr wchar_t kMenuStateProfile[] = L"Software\\Orvane\\MenuBarStateTest\\";
const std::vector<std::wstring> kStateDefaultTitles = {L"&File", L"&Edit", L"&View"};

class MenuBarStateTest : public SheetFixture<::testing::Test> {
protected:
    MenuBarStateTest() : SheetFixture(51'000'000) {}
    void SetUp() override {
        m_pTemplate = new CMultiDocTemplate(IDR_CT_DOCUMENT, nullptr, nullptr, nullptr);
        m_app.AddDocTemplate(m_pTemplate);
        SheetFixture::SetUp();
    }
    void TearDown() override {
        SheetFixture::TearDown();
        MenuHashInstance().CleanUp();
    }

    CQXVPMenuBar& Bar() { return m_pFrame->m_wndMenuBar; }
    std::vector<std::wstring> Titles() {
        std::vector<std::wstring> titles;
        for (int i = 0; i < Bar().GetCount(); ++i)
            titles.emplace_back(Bar().GetButton(i)->m_strText.GetString());
        return titles;
    }
    // The default menu changed (View gone) and the document's menu changed (a Find command added),
    // the default menu shown.
    void ChangeBothMenus() {
        const HMENU hDefault = Bar().GetMenu();
        Bar().RemoveButton(2);
        Bar().CreateFromMenu(m_pTemplate->m_hMenuShared);
        Bar().InsertButton(std::make_unique<CQXVPToolbarButton>(ID_CT_FIND, -1, L"&Find"));
        Bar().CreateFromMenu(hDefault);
    }
    // Where the menu bar stores the layout of the menu of the id.
    static CString SectionOf(UINT uiID) {
        CString strSection;
        strSection.Format(L"%sQXVToolBar-%d%x", kMenuStateProfile, ID_CT_MENUBAR, uiID);
        return strSection;
    }
    // A new run: no layouts kept in memory, a new frame.
    void Restart() {
        m_pFrame->DestroyWindow();
        input::PumpUntilIdle();
        MenuHashInstance().CleanUp();
        MakeFrame();
    }

    toolbarstest::RegistryScope m_registry;
    CWinApp m_app{L"MenuBarStateTest"};
    CMultiDocTemplate* m_pTemplate = nullptr;
};

TEST_F(MenuBarStateTest, EachChangedMenuComesBackInTheNextRun) {
    ChangeBothMenus();
    ASSERT_TRUE(Bar().SaveState(kMenuStateProfile));
    EXPECT_EQ(Titles(), (std::vector<std::wstring>{L"&File", L"&Edit"})) << "the menu shown stays";

    Restart();
    EXPECT_EQ(Titles(), kStateDefaultTitles);
    ASSERT_TRUE(Bar().LoadState(kMenuStateProfile));
    EXPECT_EQ(Titles(), (std::vector<std::wstring>{L"&File", L"&Edit"}));
    Bar().CreateFromMenu(m_pTemplate->m_hMenuShared);
    EXPECT_EQ(Titles(), (std::vector<std::wstring>{L"&Document", L"&Find"}));
}

TEST_F(MenuBarStateTest, ADamagedStoredLayoutLeavesTheMenuAsItWas) {
    ChangeBothMenus();
    ASSERT_TRUE(Bar().SaveState(kMenuStateProfile));
    Restart();
    // The user's menus of this run: View gone from the default menu, nothing changed in the other.
    Bar().RemoveButton(2);
    for (UINT uiID : {0u, static_cast<UINT>(IDR_CT_DOCUMENT)}) {
        CQXVPRegistry reg;
        ASSERT_TRUE(reg.Open(SectionOf(uiID)));
        std::vector<BYTE> bytes = reg.Read(L"Buttons").value_or(std::vector<BYTE>{});
        ASSERT_GT(bytes.size(), 8u);
        bytes.resize(bytes.size() / 2);
        ASSERT_TRUE(reg.Write(L"Buttons", bytes.data(), static_cast<UINT>(bytes.size())));
    }
    Bar().LoadState(kMenuStateProfile);
    EXPECT_EQ(Titles(), (std::vector<std::wstring>{L"&File", L"&Edit"}));
    Bar().CreateFromMenu(m_pTemplate->m_hMenuShared);
    EXPECT_EQ(Titles(), std::vector<std::wstring>{L"&Document"});
}

TEST_F(MenuBarStateTest, TheToolbarsPageResetsEveryMenuAfterAsking) {
    ChangeBothMenus();
    ASSERT_NE(OpenSheet(), nullptr);
    const HWND hSheet = SheetWindow();
    ASSERT_TRUE(m_user.SelectTab(hSheet, L"Toolbars"));
    m_user.WaitForIdle();
    CListBox* pToolbars = ListOf(16611);
    ASSERT_NE(pToolbars, nullptr);
    const std::vector<std::wstring> names = Texts(*pToolbars);
    const auto found = std::find(names.begin(), names.end(), L"Menu Bar");
    ASSERT_NE(found, names.end());
    ClickItem(*pToolbars, static_cast<int>(found - names.begin()), 60);
    ASSERT_TRUE(::IsWindowEnabled(platform::afx::ScriptedUser::FindControl(hSheet, 16613)));
    ASSERT_TRUE(m_user.Click(hSheet, 16613));
    m_user.WaitForIdle();
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0],
              L"All your changes will be lost! Do you really want to reset the toolbar 'Menu Bar'?");
    EXPECT_EQ(Titles(), kStateDefaultTitles);
    Bar().CreateFromMenu(m_pTemplate->m_hMenuShared);
    EXPECT_EQ(Titles(), std::vector<std::wstring>{L"&Document"});
}

} // namespace
