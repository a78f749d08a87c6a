// The customization sheet's Tools page, worked by mouse and keys through the input queue: New makes a
// tool named as typed, its command typed as a bare name is found along PATH and brings the program's
// icon, and Delete takes the tool away again. Pictures for looking, in each look:
// build/customize-tools-page-<look>.png, a tool with its command.

#include "tests/customize/SheetFixture.h"

#include "platform/afx/ClientDC.h"
#include "platform/controls/FileDialog.h"
#include "tests/customize/ToolDesktop.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"
#include "ui/controls/EditListBase.h"
#include "ui/customize/UserTool.h"
#include "ui/customize/UserToolsManager.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/PopupMenuBar.h"
#include "ui/toolbars/ToolbarButton.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace customizetest;
using dockingtest::BuildDir;
using dockingtest::DockingLook;

constexpr UINT kFirstPageTool = 34401;

// A new tool in the Tools page's list, made as a user makes one: New by its key in the list, the
// tool's name typed, Enter. The list, or null when it is not there or takes no click.
CQXVPEditListBase* AddToolByKeys(platform::afx::ScriptedUser& user, HWND hToolList, const wchar_t* name) {
    auto* pList = dynamic_cast<CQXVPEditListBase*>(CWnd::FromHandlePermanent(hToolList));
    if (pList == nullptr || !user.Click(pList->GetListHwnd()))
        return nullptr;
    user.WaitForIdle();
    user.PressKeys({}, VK_INSERT);
    user.WaitForIdle();
    input::TypeText(name);
    user.PressKeys({}, VK_RETURN);
    user.WaitForIdle();
    return pList;
}

class ToolsPageTest : public SheetFixture<::testing::TestWithParam<DockingLook>> {
protected:
    ToolsPageTest() : SheetFixture(49'000'000) {}
    void SetUp() override {
        CQXVPVisualManager::SetDefaultManager(GetParam().runtimeClass());
        SheetFixture::SetUp();
        new CQXVPUserToolsManager(34400, kFirstPageTool, kFirstPageTool + 1, nullptr, IDR_CT_TOOL_ARGUMENTS,
                                  IDR_CT_TOOL_FOLDERS);
    }
    void TearDown() override {
        SheetFixture::TearDown();
        delete g_pUserToolsManager;
        CQXVPVisualManager::SetDefaultManager(nullptr);
    }
    HWND Control(int nID) const { return platform::afx::ScriptedUser::FindControl(SheetWindow(), nID); }

    ToolDesktop m_desktop;
};

TEST_P(ToolsPageTest, NewMakesAToolWhoseBareCommandFindsItsProgramAndDeleteTakesItAway) {
    const HWND hSheet = OpenSheetOn(L"Tools");
    ASSERT_NE(hSheet, nullptr);
    EXPECT_FALSE(::IsWindowEnabled(Control(16922))) << "no tool, nothing to edit";

    // New, by its key in the list, then the tool's name typed and Enter.
    CQXVPEditListBase* pList = AddToolByKeys(m_user, Control(16921), L"Backup");
    ASSERT_NE(pList, nullptr);
    ASSERT_EQ(g_pUserToolsManager->GetUserTools().size(), 1u);
    CQXVPUserTool* pTool = g_pUserToolsManager->FindTool(kFirstPageTool);
    ASSERT_NE(pTool, nullptr);
    EXPECT_EQ(pTool->m_strLabel, L"Backup");
    ASSERT_TRUE(::IsWindowEnabled(Control(16922)));

    ASSERT_TRUE(m_user.TypeInto(hSheet, 16922, L"backup.sh"));
    ASSERT_TRUE(m_user.TypeInto(hSheet, 16924, L"--all"));
    m_user.WaitForIdle();
    EXPECT_EQ(pTool->GetCommand(), L"backup.sh");
    EXPECT_EQ(pTool->m_strArguments, L"--all");
    EXPECT_EQ(ToolDesktop::MiddleOf(pTool->GetIcon()), kScriptRed) << "found along PATH, with its icon";

    const CRect area = WindowRectOf(*CWnd::FromHandle(hSheet));
    EXPECT_TRUE(uitest::SavePicture(std::string("customize-tools-page-") + GetParam().name + ".png", area));

    // Each label stands whole on one line, left of its box.
    for (const wchar_t* label : {L"&Command:", L"&Arguments:", L"&Initial directory:"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(label)));
        const HWND hLabel = platform::afx::ScriptedUser::FindControl(hSheet, label);
        ASSERT_NE(hLabel, nullptr);
        CRect rectLabel;
        ::GetClientRect(hLabel, rectLabel);
        CClientDC dc(CWnd::FromHandle(hLabel));
        const HGDIOBJ hOld = ::SelectObject(
            dc.GetSafeHdc(), reinterpret_cast<HGDIOBJ>(::SendMessageW(hLabel, WM_GETFONT, 0, 0)));
        const CSize sizeText = dc.GetTextExtent(CString(label).Mid(1));
        ::SelectObject(dc.GetSafeHdc(), hOld);
        EXPECT_LE(sizeText.cx, rectLabel.Width());
    }

    // The caption's Delete button, the second, with the tool selected.
    ASSERT_NE(pList->GetButton(1), nullptr);
    platform::kernel::Clock::Advance(1000);
    ASSERT_TRUE(m_user.Click(pList->GetButton(1)->GetSafeHwnd()));
    m_user.WaitForIdle();
    EXPECT_EQ(g_pUserToolsManager->GetUserTools().size(), 0u);
    EXPECT_FALSE(::IsWindowEnabled(Control(16922)));
}

// The menus beside the arguments and the initial folder type their items' texts into the boxes
// at the caret, and the tool takes them.
TEST_P(ToolsPageTest, TheMenusBesideArgumentsAndFolderTypeTheirTextsAtTheCaret) {
    const HWND hSheet = OpenSheetOn(L"Tools");
    ASSERT_NE(hSheet, nullptr);
    EXPECT_FALSE(::IsWindowEnabled(Control(16989))) << "no tool";
    ASSERT_NE(AddToolByKeys(m_user, Control(16921), L"Edit"), nullptr);
    CQXVPUserTool* pTool = g_pUserToolsManager->FindTool(kFirstPageTool);
    ASSERT_NE(pTool, nullptr);
    ASSERT_TRUE(::IsWindowVisible(Control(16989)) && ::IsWindowVisible(Control(16997)));
    ASSERT_TRUE(::IsWindowEnabled(Control(16989)) && ::IsWindowEnabled(Control(16997)));
    ASSERT_TRUE(m_user.TypeInto(hSheet, 16924, L"-n "));
    m_user.WaitForIdle();

    // The second item of the arguments' menu, chosen by keys once the button dropped it.
    const auto choose = [&](int nID, int iItem) {
        platform::kernel::Clock::Advance(1000);
        ASSERT_TRUE(m_user.Click(Control(nID)));
        for (int i = 0; i <= iItem; ++i)
            input::TypeKey(VK_DOWN);
        input::TypeKey(VK_RETURN);
        m_user.WaitForIdle();
    };
    choose(16989, 1);
    EXPECT_EQ(pTool->m_strArguments, L"-n +$(Line)");
    choose(16997, 0);
    EXPECT_EQ(pTool->m_strInitialDirectory, L"$(Home)");
    EXPECT_TRUE(m_user.Problems().empty());
}

INSTANTIATE_TEST_SUITE_P(Looks, ToolsPageTest, ::testing::ValuesIn(dockingtest::DockingLooks()),
                         [](const auto& info) { return std::string(info.param.name); });

// A program's own sheet: a tool without a command may not stand, and the hooks are counted.
class CStrictToolsSheet : public CQXVPToolbarCustomize {
public:
    explicit CStrictToolsSheet(CFrameWnd* pFrame) : CQXVPToolbarCustomize(pFrame, TRUE, 0) {}

    void ToolsPageInitHook() override { ++m_nInits; }
    void BeforeToolSelectionChange(CQXVPUserTool*) override { ++m_nBefore; }
    void AfterToolSelectionChange(CQXVPUserTool* pSelTool) override { m_pAfter = pSelTool; }
    BOOL ValidateTools(const CObList& lstTools) override {
        for (POSITION pos = lstTools.GetHeadPosition(); pos != nullptr;) {
            if (static_cast<CQXVPUserTool*>(lstTools.GetNext(pos))->GetCommand().IsEmpty())
                return FALSE;
        }
        return TRUE;
    }

    int m_nInits = 0;
    int m_nBefore = 0;
    CQXVPUserTool* m_pAfter = nullptr;
};

class ToolsHooksTest : public SheetFixture<> {
protected:
    ToolsHooksTest() : SheetFixture(49'500'000) {}
    void SetUp() override {
        SheetFixture::SetUp();
        new CQXVPUserToolsManager(34400, kFirstPageTool, kFirstPageTool + 1);
    }
    void TearDown() override {
        SheetFixture::TearDown();
        delete g_pUserToolsManager;
    }
    HWND Control(int nID) const { return platform::afx::ScriptedUser::FindControl(SheetWindow(), nID); }

    ToolDesktop m_desktop;
};

TEST_F(ToolsHooksTest, ASheetThatRefusesTheToolsKeepsTheToolsPageAndStaysOpenUntilTheyAreMended) {
    auto* pSheet = new CStrictToolsSheet(m_pFrame);
    ASSERT_TRUE(pSheet->Create());
    m_user.WaitForIdle();
    const HWND hSheet = SheetWindow();
    ASSERT_EQ(hSheet, pSheet->GetSafeHwnd());
    ASSERT_TRUE(m_user.SelectTab(hSheet, L"Tools"));
    m_user.WaitForIdle();
    EXPECT_EQ(pSheet->m_nInits, 1);

    // A new tool, named and left without a command.
    ASSERT_NE(AddToolByKeys(m_user, Control(16921), L"Backup"), nullptr);
    CQXVPUserTool* pTool = g_pUserToolsManager->FindTool(kFirstPageTool);
    ASSERT_NE(pTool, nullptr);
    EXPECT_GT(pSheet->m_nBefore, 0);
    EXPECT_EQ(pSheet->m_pAfter, pTool) << "the sheet heard of the new selection";

    // Neither another page nor Close leaves the tool so.
    EXPECT_TRUE(m_user.SelectTab(hSheet, L"Commands"));
    m_user.WaitForIdle();
    EXPECT_EQ(pSheet->GetActivePage()->GetTitle(), L"Tools") << "the Tools page stays";
    ASSERT_TRUE(m_user.Click(hSheet, L"Close"));
    m_user.WaitForIdle();
    ASSERT_EQ(CQXVPToolbarCustomize::GetOpen(), pSheet) << "the sheet stays open";
    EXPECT_EQ(pSheet->GetActivePage()->GetTitle(), L"Tools");

    // With a command the tool may stand, and Close closes.
    ASSERT_TRUE(m_user.TypeInto(hSheet, 16922, L"backup.sh"));
    m_user.WaitForIdle();
    ASSERT_TRUE(m_user.Click(hSheet, L"Close"));
    m_user.WaitForIdle();
    EXPECT_EQ(CQXVPToolbarCustomize::GetOpen(), nullptr);
}

// The browse button offers the manager's filter, its first entry chosen, and a name typed without
// an extension takes the manager's.
TEST_F(ToolsHooksTest, BrowseOffersTheManagersFilterAndExtension) {
    g_pUserToolsManager->SetFilter(L"Scripts (*.sh)|*.sh|All Files (*)|*||", L"sh");
    const HWND hSheet = OpenSheetOn(L"Tools");
    ASSERT_NE(hSheet, nullptr);
    ASSERT_NE(AddToolByKeys(m_user, Control(16921), L"Backup"), nullptr);
    CQXVPUserTool* pTool = g_pUserToolsManager->FindTool(kFirstPageTool);
    ASSERT_NE(pTool, nullptr);
    std::vector<std::wstring> types;
    m_user.WhenModal([&types](HWND hDlg) {
        const HWND hTypes = ::GetDlgItem(hDlg, platform::controls::kFileTypeId);
        for (LRESULT i = 0; i < ::SendMessageW(hTypes, CB_GETCOUNT, 0, 0); ++i) {
            wchar_t text[MAX_PATH] = {};
            ::SendMessageW(hTypes, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            types.emplace_back(text);
        }
        input::PressKey(VK_MENU);
        input::TypeKey('N');
        input::ReleaseKey(VK_MENU);
    });
    const std::wstring typed = (m_desktop.Dir() / "bin" / "backup").wstring();
    m_user.WhenModal([&typed](HWND) {
        input::TypeText(typed.c_str());
        input::TypeKey(VK_RETURN);
    });
    ASSERT_TRUE(m_user.Click(Control(16923)));
    m_user.WaitForIdle();
    EXPECT_EQ(types, (std::vector<std::wstring>{L"Scripts (*.sh)", L"All Files (*)"}));
    EXPECT_EQ(std::wstring(pTool->GetCommand().GetString()), typed + L".sh");
    EXPECT_TRUE(m_user.Problems().empty());
}

TEST_F(ToolsHooksTest, APopupListsTheToolsInPlaceOfTheirPlaceholder) {
    const auto linesOf = [](CQXVPPopupMenu& popup) {
        std::vector<std::wstring> lines;
        CQXVPPopupMenuBar* pBar = popup.GetMenuBar();
        for (int i = 0; i < pBar->GetCount(); ++i) {
            const CQXVPToolbarButton* pItem = pBar->GetButton(i);
            lines.push_back((pItem->m_nStyle & TBBS_SEPARATOR) != 0 ? L"-" : pItem->m_strText.GetString());
        }
        return lines;
    };
    const auto popupLines = [&] {
        CMenu menu;
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING, ID_CT_OPEN, L"&Open...");
        menu.AppendMenu(MF_STRING, 34400, L"Tools");
        menu.AppendMenu(MF_STRING, ID_CT_CUT, L"Cu&t");
        auto* pPopup = new CQXVPPopupMenu;
        EXPECT_TRUE(pPopup->Create(m_pFrame, 200, 200, menu.Detach(), FALSE, TRUE));
        m_user.WaitForIdle();
        const std::vector<std::wstring> lines = linesOf(*pPopup);
        pPopup->SendMessage(WM_CLOSE);
        m_user.WaitForIdle();
        return lines;
    };
    EXPECT_EQ(popupLines(), (std::vector<std::wstring>{L"&Open...", L"Cu&t"})) << "no tools, no item";
    for (const wchar_t* name : {L"Backup", L"Clean"})
        g_pUserToolsManager->CreateNewTool()->m_strLabel = name;
    EXPECT_EQ(popupLines(),
              (std::vector<std::wstring>{L"&Open...", L"-", L"Backup", L"Clean", L"-", L"Cu&t"}));
}

// A tool made on the Tools page stands in the catalogue in place of the menu's stand-in for the
// tools, once the sheet opens again: on the Commands page under the menu that holds the stand-in.
TEST_F(ToolsHooksTest, AToolMadeOnTheToolsPageIsACommandOfTheCatalogueWhenTheSheetOpensAgain) {
    HMENU hTools = ::CreatePopupMenu();
    ::AppendMenuW(hTools, MF_STRING, ID_CT_CUT, L"Cu&t");
    ::AppendMenuW(hTools, MF_STRING, 34400, L"External Tools");
    // The frame's menu, which its menu bar holds.
    ASSERT_TRUE(::AppendMenuW(m_pFrame->GetFrameImpl().GetDefaultMenu(), MF_POPUP,
                              reinterpret_cast<UINT_PTR>(hTools), L"&Tools"));
    const HWND hSheet = OpenSheetOn(L"Tools");
    ASSERT_NE(hSheet, nullptr);
    ASSERT_NE(AddToolByKeys(m_user, Control(16921), L"Backup"), nullptr);
    ASSERT_TRUE(m_user.TypeInto(hSheet, 16922, L"backup.sh"));
    m_user.WaitForIdle();
    ASSERT_TRUE(m_user.Click(hSheet, L"Close"));
    m_user.WaitForIdle();
    ASSERT_EQ(CQXVPToolbarCustomize::GetOpen(), nullptr);

    ASSERT_NE(OpenSheetOn(L"Commands"), nullptr);
    CListBox* pCategories = ListOf(16601);
    ASSERT_NE(pCategories, nullptr);
    const int iTools = pCategories->FindStringExact(-1, L"Tools");
    ASSERT_GE(iTools, 0);
    ClickItem(*pCategories, iTools);
    EXPECT_EQ(Texts(*ListOf(16602)), (std::vector<std::wstring>{L"Cut", L"Backup"}));
}

} // namespace
