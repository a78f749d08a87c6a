// A user tool starts the program it names from everywhere its command comes from: its button on a
// toolbar, the chevron's list of the buttons that did not fit, its line of a menu by the mouse and
// by the keys, its shortcut, and its command posted to the frame. The program is a script of the
// test's own, named by its path or by its bare name along PATH, which writes the folder it started
// in and the arguments it was handed; a document goes to a stand-in for the desktop's opener.

#include "tests/customize/SheetFixture.h"

#include "platform/afx/WinApp.h"
#include "platform/base/TextCodec.h"
#include "platform/shell/Launcher.h"
#include "platform/user/AcceleratorApi.h"
#include "tests/app/FakeOpener.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempDir.h"
#include "ui/customize/UserTool.h"
#include "ui/customize/UserToolsManager.h"
#include "ui/toolbars/ContextMenuManager.h"
#include "ui/toolbars/CustomizeButton.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/PopupMenuBar.h"
#include "ui/toolbars/ToolbarButton.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace customizetest;
namespace fs = std::filesystem;
using platform::text::Utf8ToWide;

// Ids of their own: a tool's menu line leaves the command manager an image for its command.
constexpr UINT kToolsPlaceholder = 34500;
constexpr UINT kFirstStartedTool = 34501;
constexpr UINT kLastStartedTool = 34503;
constexpr std::chrono::seconds kStartLimit{10};

// The arguments as the user types them, and as the program receives them.
constexpr wchar_t kTypedArguments[] = L"one \"two words\" \"say \"\"hi\"\"\" back\\slash";
const std::vector<std::string> kReceivedArguments = {"one", "two words", "say \"hi\"", "back\\slash"};

class UserToolStartTest : public SheetFixture<> {
protected:
    UserToolStartTest() : SheetFixture(51'000'000) {}

    void SetUp() override {
        SheetFixture::SetUp();
        fs::create_directories(Folder());
        fs::create_directories(m_dir.Path() / "bin");
        std::ofstream(Script()) << "#!/bin/sh\n"
                                << "{ pwd -P; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" << Log()
                                << "'\n";
        fs::permissions(Script(), fs::perms::owner_all);
        new CQXVPUserToolsManager(kToolsPlaceholder, kFirstStartedTool, kLastStartedTool);
        m_pTool = g_pUserToolsManager->CreateNewTool();
        ASSERT_NE(m_pTool, nullptr);
        m_pTool->m_strLabel = L"Backup";
        m_pTool->SetCommand(Utf8ToWide(Script().string()).c_str());
        m_pTool->m_strArguments = kTypedArguments;
        m_pTool->m_strInitialDirectory = Utf8ToWide(Folder().string()).c_str();
    }

    void TearDown() override {
        EXPECT_TRUE(platform::shell::WaitForLaunched(kStartLimit));
        SheetFixture::TearDown();
        delete g_pUserToolsManager;
    }

    fs::path Folder() const { return m_dir.Path() / "work folder"; }
    fs::path Script() const { return m_dir.Path() / "bin" / "backup-tool"; }
    std::string Log() const { return (m_dir.Path() / "started.log").string(); }

    // What the program wrote since the last look, once every program started has ended: the folder
    // it started in, then its arguments; none when it did not run.
    std::optional<std::vector<std::string>> Started() {
        if (!platform::shell::WaitForLaunched(kStartLimit))
            return std::nullopt;
        std::ifstream in(Log());
        if (!in)
            return std::nullopt;
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        in.close();
        fs::remove(Log());
        return lines;
    }

    std::vector<std::string> Expected() const {
        std::vector<std::string> expected{fs::canonical(Folder()).string()};
        expected.insert(expected.end(), kReceivedArguments.begin(), kReceivedArguments.end());
        return expected;
    }

    CQXVPToolBar& Standard() { return m_pFrame->m_wndStandard; }

    // The tool's button, put at the end of the Standard toolbar, its command-UI run as at idle time.
    void PutToolOnTheToolbar() {
        Standard().InsertButton(std::make_unique<CQXVPToolbarButton>(m_pTool->GetCommandId(), -1, L"Backup"));
        Standard().AdjustLayout();
        m_pFrame->RecalcLayout();
        m_user.WaitForIdle();
        Standard().OnUpdateCmdUI(m_pFrame, TRUE);
    }

    CPoint ButtonCentre(CQXVPToolBar& bar, int iButton) {
        CRect rect = bar.GetButton(iButton)->Rect();
        bar.ClientToScreen(rect);
        return rect.CenterPoint();
    }

    void ClickAt(CPoint point) {
        platform::kernel::Clock::Advance(1000);
        input::Click(point);
        m_user.WaitForIdle();
    }

    testsupport::TempDir m_dir;
    CQXVPUserTool* m_pTool = nullptr;
};

TEST_F(UserToolStartTest, AToolsButtonIsEnabledAndAClickStartsItsProgram) {
    PutToolOnTheToolbar();
    const int iButton = Standard().CommandToIndex(m_pTool->GetCommandId());
    ASSERT_GE(iButton, 0);
    EXPECT_EQ(Standard().GetButton(iButton)->m_nStyle & TBBS_DISABLED, 0u)
        << "no handler of the frame's, yet the tool runs it";
    ClickAt(ButtonCentre(Standard(), iButton));
    EXPECT_EQ(Started(), Expected());
}

TEST_F(UserToolStartTest, AButtonHiddenBehindTheChevronStartsItsProgramFromTheList) {
    PutToolOnTheToolbar();
    CRect rect;
    m_pFrame->GetWindowRect(rect);
    const CCustomizeButton* pChevron = Standard().GetCustomizeButton();
    ASSERT_NE(pChevron, nullptr);
    // The frame narrowed until the tool's button, the bar's last, no longer fits.
    for (int nWidth = rect.Width(); pChevron->GetInvisibleButtons().empty() && nWidth > 120; nWidth -= 8) {
        m_pFrame->SetWindowPos(nullptr, 0, 0, nWidth, rect.Height(), SWP_NOMOVE | SWP_NOZORDER);
        m_pFrame->RecalcLayout();
        m_user.WaitForIdle();
    }
    ASSERT_FALSE(pChevron->GetInvisibleButtons().empty());
    CRect rectChevron = pChevron->Rect();
    Standard().ClientToScreen(rectChevron);
    ClickAt(rectChevron.CenterPoint());
    CQXVPPopupMenu* pPopup = Standard().GetCustomizeButton()->GetPopupMenu();
    ASSERT_NE(pPopup, nullptr);
    CQXVPPopupMenuBar* pBar = pPopup->GetMenuBar();
    const int iLine = pBar->CommandToIndex(m_pTool->GetCommandId());
    ASSERT_GE(iLine, 0) << "listed behind the chevron";
    ClickAt(ButtonCentre(*pBar, iLine));
    EXPECT_EQ(Started(), Expected());
    EXPECT_EQ(CQXVPPopupMenu::GetActiveMenu(), nullptr);
}

// The menu holds the tools' placeholder, which it shows as one line per tool.
TEST_F(UserToolStartTest, AToolsMenuLineIsEnabledAndStartsItsProgramByMouseAndByKeys) {
    CQXVPContextMenuManager contextMenus;
    struct Case {
        const char* how;
        bool bKeys;
    };
    for (const Case& c : {Case{"mouse", false}, Case{"keys", true}}) {
        SCOPED_TRACE(c.how);
        const HMENU hMenu = ::CreatePopupMenu();
        ::AppendMenuW(hMenu, MF_STRING, kToolsPlaceholder, L"Tools");
        CQXVPPopupMenu* pPopup = contextMenus.ShowPopupMenu(hMenu, 300, 200, m_pFrame, FALSE, FALSE);
        ASSERT_NE(pPopup, nullptr);
        m_user.WaitForIdle();
        CQXVPPopupMenuBar* pBar = pPopup->GetMenuBar();
        const int iLine = pBar->CommandToIndex(m_pTool->GetCommandId());
        ASSERT_EQ(iLine, 0) << "the tool in place of the placeholder";
        EXPECT_EQ(pBar->GetButton(iLine)->m_nStyle & TBBS_DISABLED, 0u) << "drawn enabled";
        if (c.bKeys) {
            m_user.PressKeys({}, VK_DOWN);
            m_user.PressKeys({}, VK_RETURN);
            m_user.WaitForIdle();
        } else {
            ClickAt(ButtonCentre(*pBar, iLine));
        }
        EXPECT_EQ(Started(), Expected());
        EXPECT_EQ(CQXVPPopupMenu::GetActiveMenu(), nullptr);
        ::DestroyMenu(hMenu);
    }
}

TEST_F(UserToolStartTest, AShortcutAndAPostedCommandStartTheProgram) {
    const ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'N', ID_CT_NEW},
                          {FVIRTKEY | FCONTROL, 'B', static_cast<WORD>(m_pTool->GetCommandId())}};
    const HACCEL hPrevious = m_pFrame->m_hAccelTable;
    m_pFrame->m_hAccelTable = ::CreateAcceleratorTableW(const_cast<ACCEL*>(keys), 2);
    ::SetFocus(m_pFrame->m_wndView.GetSafeHwnd());
    m_user.PressKeys({VK_CONTROL}, 'B');
    m_user.WaitForIdle();
    EXPECT_EQ(Started(), Expected()) << "by its key";
    ::DestroyAcceleratorTable(m_pFrame->m_hAccelTable);
    m_pFrame->m_hAccelTable = hPrevious;

    m_pFrame->PostMessage(WM_COMMAND, m_pTool->GetCommandId());
    m_user.WaitForIdle();
    EXPECT_EQ(Started(), Expected()) << "posted";
}

// A bare name is the program of that name along PATH; a document goes to the desktop's opener; a
// document with arguments, and a program that is not there, start nothing and are told.
TEST_F(UserToolStartTest, ABareNameRunsAlongPathADocumentGoesToTheOpener) {
    apptest::FakeOpener opener;
    // The tool's failures are told over the program's main window.
    CWinApp app{L"UserToolStartTest"};
    app.m_pMainWnd = m_pFrame;
    const std::string document = (m_dir.Path() / "notes.txt").string();
    std::ofstream(document) << "notes";
    testsupport::ScopedVariable path{"PATH", (m_dir.Path() / "bin").string().c_str()};
    m_pTool->SetCommand(L"backup-tool");
    EXPECT_TRUE(m_pTool->Invoke());
    EXPECT_EQ(Started(), Expected());

    m_pTool->SetCommand(Utf8ToWide(document).c_str());
    m_pTool->m_strArguments.Empty();
    EXPECT_TRUE(m_pTool->Invoke());
    EXPECT_EQ(opener.Opened(), std::vector<std::string>{document});

    m_pTool->m_strArguments = L"--all";
    EXPECT_FALSE(m_pTool->Invoke());
    m_pTool->SetCommand(L"no-such-tool");
    EXPECT_FALSE(m_pTool->Invoke());
    EXPECT_FALSE(opener.Opened()) << "nothing started";
    EXPECT_FALSE(Started());
    ASSERT_EQ(m_boxes.size(), 2u) << "each failure told";
    EXPECT_NE(m_boxes[0].find(Utf8ToWide(document)), std::wstring::npos) << m_boxes[0];
    EXPECT_NE(m_boxes[1].find(L"no-such-tool"), std::wstring::npos) << m_boxes[1];
    app.m_pMainWnd = nullptr;
}

} // namespace
