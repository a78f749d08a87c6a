// The main window's commands that open something: the three links of the Help menu through the
// desktop's opener, saving the result list through the save dialog (refused while a search runs),
// opening it again (the load shown in the status bar as a search is), and connecting a network
// drive, whose failure is told and whose cancel is not.

#include "app/Resource.h"
#include "engine/Orvane.h"
#include "platform/afx/ScriptedUser.h"
#include "platform/base/TextCodec.h"
#include "platform/controls/FileDialog.h"
#include "platform/controls/MessageBoxRecorder.h"
#include "platform/shell/ConnectionDialog.h"
#include "platform/user/InputDriver.h"
#include "tests/app/FakeOpener.h"
#include "tests/app/MainFrameFixture.h"
#include "tests/app/ResultTestItems.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using mainframetest::MainFrameTest;
namespace input = platform::user::input;

class MainFrameCommandsTest : public MainFrameTest {
protected:
    // The text of a message box or dialog's static line, if it shows the text.
    static bool Shows(HWND hDlg, const wchar_t* text) {
        return platform::afx::ScriptedUser::FindControl(hDlg, text) != nullptr;
    }
    static CString CaptionOf(HWND hDlg) {
        wchar_t caption[128] = {};
        ::GetWindowTextW(hDlg, caption, 128);
        return caption;
    }
};

TEST_F(MainFrameCommandsTest, TheHelpMenuLinksOpenTheirAddresses) {
    apptest::FakeOpener opener;
    const std::pair<UINT, std::string> links[] = {
        {ID_HOME_PAGE, "https://orvane.example/"},
        {ID_SEND_MAIL, "mailto:support@orvane.example?subject=Orvane%202%20support"},
        {ID_APP_HELP, "https://orvane.example/manual/"},
    };
    for (const auto& [nID, address] : links) {
        ASSERT_TRUE(ChooseMenuLine('H', nID)) << nID;
        const auto opened = opener.Opened();
        ASSERT_TRUE(opened.has_value()) << nID;
        EXPECT_EQ(opened->back(), address);
    }
    // With nothing to open them, each address is told to the user.
    opener.Break();
    platform::controls::MessageBoxRecorder boxes;
    for (const auto& [nID, address] : links) {
        ASSERT_TRUE(ChooseMenuLine('H', nID)) << nID;
        ASSERT_FALSE(boxes.Texts().empty()) << "nothing told for " << address;
        const std::wstring told = boxes.Texts().back();
        EXPECT_NE(told.find(L"could not be opened"), std::wstring::npos) << address;
        EXPECT_NE(told.find(platform::text::Utf8ToWide(address)), std::wstring::npos) << address;
    }
    EXPECT_EQ(boxes.Texts().size(), std::size(links));
}

TEST_F(MainFrameCommandsTest, AnAddressTheOpenerTakesAndFailsToOpenIsToldOnceItEnds) {
    apptest::FakeOpener opener;
    opener.EndWith(1, "no browser");
    platform::controls::MessageBoxRecorder boxes;
    ASSERT_TRUE(ChooseMenuLine('H', ID_HOME_PAGE));
    EXPECT_EQ(boxes.Texts(), std::vector<std::wstring>{}) << "told before the opener ended";
    opener.Release();
    ASSERT_TRUE(platform::shell::WaitForLaunched(std::chrono::seconds(10)));
    Pump();
    EXPECT_EQ(boxes.Texts(),
              std::vector<std::wstring>{L"\"https://orvane.example/\" could not be opened.\n\n"
                                        L"The desktop's opener ended with exit status 1: no browser"});
}

TEST_F(MainFrameCommandsTest, SaveResultsWritesTheChosenFileAndWaitsForARunningSearch) {
    testsupport::TempDir dir;
    for (const auto& name : {L"a.mp3", L"b.mp3"})
        List().AddItem(resulttest::Found(L"/music", name, 100));
    Pump();
    const std::string path = (dir.Path() / "list.m3u").string();
    platform::afx::ScriptedUser user;
    user.WhenModal([&](HWND hDlg) {
        const std::wstring wide(path.begin(), path.end());
        user.TypeInto(hDlg, platform::controls::kFileNameId, wide.c_str());
        input::TypeKey(VK_RETURN);
    });
    user.PressKeys({VK_CONTROL}, 'S');
    user.WaitForIdle();
    std::ifstream in(path);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(written.find("/music/a.mp3"), std::string::npos) << written;
    EXPECT_NE(written.find("/music/b.mp3"), std::string::npos) << written;

    // While a search runs the list is not written: the user is asked to wait.
    SearchTheSlowServer();
    ASSERT_TRUE(ClickSearchButton(ID_START));
    ASSERT_TRUE(PumpUntil([this] { return m_pNetwork->m_bAsked.load(); }));
    List().AddItem(resulttest::Found(L"/music", L"c.mp3", 100));
    bool bAskedToWait = false;
    user.WhenModal([&](HWND hDlg) {
        bAskedToWait = Shows(hDlg, L"Please wait until the search process is completed!");
        user.Click(hDlg, IDOK);
    });
    user.PressKeys({VK_CONTROL}, 'S');
    user.WaitForIdle();
    EXPECT_TRUE(bAskedToWait);
    EXPECT_EQ(user.PendingSteps(), 0u);
    EXPECT_EQ(user.Problems(), std::vector<std::string>{});
}

TEST_F(MainFrameCommandsTest, ResultsSavedAsXmlOpenAgainWithTheFilesThatStillExist) {
    testsupport::TempDir dir;
    for (const char* name : {"a.mp3", "b.mp3"})
        std::ofstream(dir / name) << name;
    const std::wstring folder = dir.Path().wstring();
    for (const auto& name : {L"a.mp3", L"b.mp3"})
        List().AddItem(resulttest::Found(folder, name, 2));
    Pump();
    const std::wstring path = (dir.Path() / "results.xml").wstring();
    platform::afx::ScriptedUser user;
    user.WhenModal([&](HWND hDlg) {
        user.TypeInto(hDlg, platform::controls::kFileNameId, path.c_str());
        input::TypeKey(VK_RETURN);
    });
    ASSERT_TRUE(ChooseMenuLine('F', ID_SAVE_RESULTS));
    user.WaitForIdle();
    std::filesystem::remove(dir / "b.mp3");
    List().ClearResults();

    user.WhenModal([&](HWND hDlg) {
        user.TypeInto(hDlg, platform::controls::kFileNameId, path.c_str());
        input::TypeKey(VK_RETURN);
    });
    ASSERT_TRUE(ChooseMenuLine('F', ID_OPEN_RESULTS));
    user.WaitForIdle();
    EXPECT_EQ(resulttest::Names(List()), std::vector<std::wstring>{L"a.mp3"});
    EXPECT_EQ(user.Problems(), std::vector<std::string>{});
    // The load ran as a search runs, and ends the same way.
    EXPECT_EQ(StatusText(), CString((L"Results loaded: 1 (from " + path + L")").c_str()));
    EXPECT_NE(SearchButtonStyle(ID_STOP) & TBBS_DISABLED, 0u);
    EXPECT_EQ(SearchButtonStyle(ID_START) & TBBS_DISABLED, 0u);
    // For looking: the main window after the load, build/app-open-results.png.
    CRect area;
    m_pFrame->GetWindowRect(area);
    EXPECT_TRUE(uitest::SavePicture("app-open-results.png", area));
}

TEST_F(MainFrameCommandsTest, MapNetworkDriveTellsAFailureAndNotACancel) {
    platform::afx::ScriptedUser user;
    user.Answer(IDCANCEL);
    m_pFrame->PostMessage(WM_COMMAND, ID_MAP_NETWORK_DRIVE);
    user.WaitForIdle();
    EXPECT_EQ(user.Problems(), std::vector<std::string>{}) << "nothing after the cancel";
    EXPECT_TRUE(m_pFrame->IsWindowEnabled()) << "the window works again";

    // The test's network connects no share: the system's text for that comes back, under the
    // product's name.
    CString strCaption;
    user.WhenModal(
        [&](HWND hDlg) { user.TypeInto(hDlg, platform::shell::kConnectionShareId, L"\\\\SLOW\\music"); });
    user.WhenModal([&](HWND hDlg) { user.Click(hDlg, IDOK); });
    user.WhenModal([&](HWND hDlg) {
        strCaption = CaptionOf(hDlg);
        user.Click(hDlg, IDOK);
    });
    m_pFrame->PostMessage(WM_COMMAND, ID_MAP_NETWORK_DRIVE);
    user.WaitForIdle();
    EXPECT_EQ(strCaption, CString(L"Orvane"));
    EXPECT_EQ(user.PendingSteps(), 0u);
    EXPECT_EQ(user.Problems(), std::vector<std::string>{});
}

} // namespace
