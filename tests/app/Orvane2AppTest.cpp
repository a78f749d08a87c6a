// The application's start and end: the main window maximised and titled with the product's name,
// the result list's pop-up menus registered before the layout loads, and start, close and end
// twice with the same object in one process. The program itself refuses to run without a display.

#include "app/Orvane2App.h"
#include "app/BatchingResultSink.h"
#include "app/MainFrame.h"
#include "app/Orvane2Doc.h"
#include "app/Orvane2View.h"
#include "app/Resource.h"
#include "engine/Orvane.h"
#include "platform/base/StringList.h"
#include "platform/base/TextCodec.h"
#include "platform/controls/MessageBox.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/kernel/Clock.h"
#include "platform/registry/Registry.h"
#include "platform/user/EndSignals.h"
#include "platform/user/InputDriver.h"
#include "platform/user/MessageApi.h"
#include "tests/registry/StoreLockHolder.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/RectPrinter.h"
#include "tests/toolbars/RegistryScope.h"
#include "ui/toolbars/ContextMenuManager.h"

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace input = platform::user::input;

std::set<std::wstring> ContextMenuNames() {
    std::set<std::wstring> names;
    CQXVPContextMenuManager* pManager = CQXVPWorkspace::GetInstance()->GetContextMenuManager();
    CStringList list;
    pManager->GetMenuNames(list);
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        names.insert(list.GetNext(pos).GetString());
    return names;
}

// The text of a message box: its static that is no icon.
std::wstring BoxText(HWND box) {
    for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[32] = {};
        ::GetClassNameW(child, className, 32);
        if (std::wstring(className) == L"Static" && ::GetWindowTextLengthW(child) > 0) {
            std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(child)) + 1, L'\0');
            text.resize(static_cast<std::size_t>(
                ::GetWindowTextW(child, text.data(), static_cast<int>(text.size()))));
            return text;
        }
    }
    return {};
}

class Orvane2AppTest : public testing::Test {
protected:
    void SetUp() override { platform::kernel::Clock::SetManual(20'000'000); }
    void TearDown() override {
        input::PumpUntilIdle();
        platform::kernel::Clock::SetAutomatic();
    }

    // The user closes the main window; the application ends as its loop would end it.
    void Close() {
        const HWND hFrame = m_app.m_pMainWnd->m_hWnd;
        m_app.m_pMainWnd->PostMessage(WM_CLOSE);
        input::PumpUntilIdle();
        EXPECT_FALSE(::IsWindow(hFrame)) << "the main window did not close";
        End();
    }

    // The application ends as its loop would once the main window has gone.
    void End() {
        m_app.m_pMainWnd = nullptr;
        // The loop ends on the closed window's quit message, which is gone when ExitInstance runs.
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        m_app.ExitInstance();
    }

    toolbarstest::RegistryScope m_registry;
    COrvane2App m_app;
};

// The first start fills the work area; each later one comes back as the window was closed: restored
// where it was put, or maximised. Three starts and closes with the same object in one process.
TEST_F(Orvane2AppTest, StartsMaximisedFirstAndThenAsTheWindowWasClosed) {
    const CRect rectPut(100, 80, 900, 600);
    struct Round {
        const char* name;
        BOOL bZoomedAtStart;
        // What the user leaves the window as: restored at rectPut, or maximised.
        BOOL bLeftZoomed;
    };
    const Round rounds[] = {
        {"the first start", TRUE, FALSE},
        {"after closing it restored", FALSE, TRUE},
        {"after closing it maximised", TRUE, TRUE},
    };
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.name);
        ASSERT_TRUE(m_app.InitInstance());
        auto* pFrame = dynamic_cast<CMainFrame*>(m_app.m_pMainWnd);
        ASSERT_NE(pFrame, nullptr);
        input::PumpUntilIdle();
        // The program's loop gives its idle time after the messages.
        for (LONG count = 0; m_app.OnIdle(count); ++count) {
        }
        EXPECT_EQ(::IsZoomed(pFrame->m_hWnd), round.bZoomedAtStart);
        CRect rect;
        pFrame->GetWindowRect(rect);
        if (!round.bZoomedAtStart) {
            EXPECT_EQ(rect, rectPut) << "restored where it was";
        }
        CRect rectWork;
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
        EXPECT_LE(rect.Width(), rectWork.Width() + 2 * ::GetSystemMetrics(SM_CXFRAME));
        EXPECT_LE(rect.Height(), rectWork.Height() + 2 * ::GetSystemMetrics(SM_CYFRAME));
        CString title;
        pFrame->GetWindowText(title);
        EXPECT_EQ(title, L"Orvane");

        auto* pView = dynamic_cast<COrvane2View*>(pFrame->GetActiveView());
        ASSERT_NE(pView, nullptr);
        EXPECT_EQ(pView->GetDocument()->GetResultView(), pView);
        EXPECT_EQ(COrvane::pResultList, static_cast<CResultSink*>(pView->GetEngineSink()));
        EXPECT_EQ(ContextMenuNames(), (std::set<std::wstring>{L"Tree Menu", L"PopUp Menu"}));

        pFrame->ShowWindow(SW_RESTORE);
        pFrame->MoveWindow(rectPut);
        if (round.bLeftZoomed)
            pFrame->ShowWindow(SW_MAXIMIZE);
        input::PumpUntilIdle();
        Close();
        EXPECT_EQ(COrvane::pResultList, nullptr);
    }
}

// The settings file as the program meets it at its start and end: damaged, or held by another
// running instance. What the user is told comes in a message box, once.
class Orvane2AppSettingsFileTest : public Orvane2AppTest {
protected:
    void SetUp() override {
        Orvane2AppTest::SetUp();
        m_previousHook =
            platform::controls::SetMessageBoxHook([this](HWND, LPCWSTR text, LPCWSTR caption, UINT) {
                boxes.emplace_back(text);
                captions.emplace_back(caption != nullptr ? caption : L"");
                return IDOK;
            });
    }
    void TearDown() override {
        platform::controls::SetMessageBoxHook(m_previousHook);
        Orvane2AppTest::TearDown();
    }
    static std::filesystem::path StoreFile() {
        return std::filesystem::path(std::getenv("ORVANE_REGISTRY_DIR")) / "registry.db";
    }
    void StartAndClose() {
        ASSERT_TRUE(m_app.InitInstance());
        input::PumpUntilIdle();
        Close();
    }

    std::vector<std::wstring> boxes;
    std::vector<std::wstring> captions;
    platform::controls::MessageBoxHook m_previousHook;
};

TEST_F(Orvane2AppSettingsFileTest, ADamagedSettingsFileIsToldOnceAtTheStartWithWhereItWent) {
    std::ofstream(StoreFile(), std::ios::binary) << std::string(3000, '\x7f');
    platform::registry::ReopenStore();
    StartAndClose();
    std::filesystem::path moved;
    for (const auto& entry : std::filesystem::directory_iterator(StoreFile().parent_path()))
        if (entry.path().filename().string().starts_with("registry.db.damaged-"))
            moved = entry.path();
    ASSERT_FALSE(moved.empty()) << "the damaged file is kept";
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(L"was damaged and could not be read"), std::wstring::npos) << boxes[0];
    EXPECT_NE(boxes[0].find(platform::text::Utf8ToWide(moved.string())), std::wstring::npos) << boxes[0];
    EXPECT_EQ(captions[0], L"Orvane") << "a box is titled with the product's name, not the program file's";

    StartAndClose();
    EXPECT_EQ(boxes.size(), 1u) << "told once: the new file is sound";
}

TEST_F(Orvane2AppSettingsFileTest, SettingsAnotherInstanceKeepsFromBeingSavedToTheEndAreToldThen) {
    StartAndClose();
    ASSERT_TRUE(boxes.empty());
    ASSERT_TRUE(m_app.InitInstance());
    input::PumpUntilIdle();
    registrytest::StoreLockHolder holder(StoreFile());
    ASSERT_TRUE(holder.Hold());
    Close();
    holder.Die();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(L"could not save"), std::wstring::npos) << boxes[0];
    EXPECT_NE(boxes[0].find(StoreFile().wstring()), std::wstring::npos) << boxes[0];
    // Each kind of setting is named as the user knows it.
    EXPECT_NE(boxes[0].find(L"the layout of bars and panes"), std::wstring::npos) << boxes[0];
    EXPECT_EQ(captions[0], L"Orvane");

    StartAndClose();
    EXPECT_EQ(boxes.size(), 1u) << "saved as usual once the other instance let go";
}

// A box shown as the program shows it, the user pressing a key once it is up: its text and answer.
class KeyedBox {
public:
    explicit KeyedBox(BYTE key) {
        s_key = key;
        WNDCLASSW wc{};
        wc.lpfnWndProc = &KeyedBox::HandProc;
        wc.lpszClassName = L"KeyedBoxHand";
        ::RegisterClassW(&wc);
        m_hand = ::CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                                   nullptr);
        m_previous = platform::controls::SetMessageBoxHook(
            [this](HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
                platform::controls::SetMessageBoxHook(m_previous);
                // Handled by the box's own loop, once it is up and waiting.
                ::PostMessageW(m_hand, WM_APP, 0, 0);
                answer = ::MessageBoxW(owner, text, caption, type);
                return answer;
            });
    }
    ~KeyedBox() {
        platform::controls::SetMessageBoxHook(m_previous);
        ::DestroyWindow(m_hand);
    }

    static inline std::wstring text;
    int answer = -1;

private:
    static LRESULT HandProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message != WM_APP)
            return ::DefWindowProcW(hwnd, message, wParam, lParam);
        const HWND box = ::GetActiveWindow();
        text = BoxText(box);
        // For looking: build/app-unsaved-settings.png.
        ::UpdateWindow(box);
        std::string error;
        EXPECT_TRUE(platform::display::SaveWindowPng(
            box, (dockingtest::BuildDir() / "app-unsaved-settings.png").string(), &error))
            << error;
        input::TypeKey(s_key);
        return 0;
    }

    static inline BYTE s_key = 0;
    HWND m_hand = nullptr;
    platform::controls::MessageBoxHook m_previous;
};

// The box at the end, once the main window has gone, as the user meets it: it answers the key that
// presses its focused button, and names the settings as the user knows them, not by their keys in
// the store.
TEST_F(Orvane2AppTest, TheUnsavedSettingsBoxAtTheEndAnswersAKeyAndNamesTheSettings) {
    const std::filesystem::path store =
        std::filesystem::path(std::getenv("ORVANE_REGISTRY_DIR")) / "registry.db";
    // A first start and close writes every setting; the next close, shut out, only those it changes.
    ASSERT_TRUE(m_app.InitInstance());
    input::PumpUntilIdle();
    Close();
    {
        const BYTE key = VK_SPACE;
        ASSERT_TRUE(m_app.InitInstance());
        input::PumpUntilIdle();
        registrytest::StoreLockHolder holder(store);
        ASSERT_TRUE(holder.Hold());
        KeyedBox box(key);
        KeyedBox::text.clear();
        Close();
        holder.Die();
        EXPECT_EQ(box.answer, IDOK) << "the box did not answer the key";
        const std::string shown = platform::text::WideToUtf8(KeyedBox::text);
        EXPECT_NE(KeyedBox::text.find(L"could not save"), std::wstring::npos) << shown;
        for (const wchar_t* setting : {L"the layout of bars and panes", L"the window's place and size"})
            EXPECT_NE(KeyedBox::text.find(setting), std::wstring::npos) << shown;
        EXPECT_EQ(KeyedBox::text.find(L"QXV"), std::wstring::npos) << shown;
    }
}

// An export a killed program left under its temporary name (on a file system that holds no unnamed
// file) is gone once the program starts again; the note of it is kept beside the settings.
TEST_F(Orvane2AppTest, ATemporaryFileLeftByAKilledProgramGoesAtTheStart) {
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ASSERT_GT(ended, 0);
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    const std::string suffix = std::to_string(ended) + "-0";
    const std::filesystem::path folder = std::filesystem::path(std::getenv("ORVANE_REGISTRY_DIR"));
    const std::filesystem::path left = folder / ("results.html.tmp-" + suffix);
    std::ofstream(left) << "half an export";
    std::filesystem::create_directories(folder / "unfinished-files");
    ASSERT_EQ(::symlink(left.c_str(), (folder / "unfinished-files" / suffix).c_str()), 0);
    ASSERT_TRUE(m_app.InitInstance());
    input::PumpUntilIdle();
    EXPECT_FALSE(std::filesystem::exists(left));
    EXPECT_FALSE(std::filesystem::exists(folder / "unfinished-files" / suffix));
    Close();
}

TEST_F(Orvane2AppSettingsFileTest, ASettingsFileThatCannotBeWrittenIsToldOnceAtTheStartWithWhy) {
    StartAndClose();
    ASSERT_TRUE(boxes.empty());
    platform::registry::ReopenStore();
    ASSERT_TRUE(std::filesystem::create_directory(StoreFile().string() + "-wal"));
    StartAndClose();
    std::filesystem::remove(StoreFile().string() + "-wal");
    ASSERT_EQ(boxes.size(), 1u) << "told at the start, not again at the end";
    EXPECT_NE(boxes[0].find(L"cannot save its settings in " + StoreFile().wstring()), std::wstring::npos)
        << boxes[0];
    EXPECT_NE(boxes[0].find(L"will not be there at its next start"), std::wstring::npos) << boxes[0];
}

// A signal that asks the program to end (a logout's or kill's SIGTERM, a terminal's SIGINT or
// SIGHUP) closes the main window as a close from the window manager does, so that the settings of
// the session are saved; it killed the program at once.
TEST_F(Orvane2AppSettingsFileTest, ASignalToEndClosesTheMainWindowAndSavesTheSettings) {
    for (const int signal : CEndSignals::kSignals) {
        SCOPED_TRACE(strsignal(signal));
        platform::registry::ReopenStore();
        std::filesystem::remove(StoreFile());
        ASSERT_TRUE(m_app.InitInstance());
        input::PumpUntilIdle();
        const HWND hFrame = m_app.m_pMainWnd->m_hWnd;
        ASSERT_EQ(raise(signal), 0);
        // The close is posted from the signals' own thread: the test waits for that message, within
        // a bound.
        for (int wait = 0; wait < 100 && ::IsWindow(hFrame); ++wait) {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
            input::PumpUntilIdle();
        }
        ASSERT_FALSE(::IsWindow(hFrame)) << "the main window did not close";
        End();
        CRect placed;
        int nFlags = 0;
        int nShowCmd = 0;
        EXPECT_TRUE(m_app.LoadWindowPlacement(placed, nFlags, nShowCmd)) << "the placement a close saves";
        EXPECT_EQ(nShowCmd, SW_SHOWMAXIMIZED);
    }
    EXPECT_TRUE(boxes.empty());
}

// The program as a user starts it, in a child process whose environment has DISPLAY as given.
int RunProgram(const char* display, std::string& output) {
    std::vector<std::string> variables;
    for (char** at = environ; *at != nullptr; ++at)
        if (std::string(*at).rfind("DISPLAY=", 0) != 0)
            variables.emplace_back(*at);
    if (display != nullptr)
        variables.push_back(std::string("DISPLAY=") + display);
    std::vector<char*> environment;
    for (std::string& variable : variables)
        environment.push_back(variable.data());
    environment.push_back(nullptr);
    char program[] = ORVANE_PROGRAM;
    char* arguments[] = {program, nullptr};
    std::array<int, 2> pipeEnds{};
    if (::pipe(pipeEnds.data()) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::dup2(pipeEnds[1], STDERR_FILENO);
        ::close(pipeEnds[0]);
        ::execve(program, arguments, environment.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    char buffer[256];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(got));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(OrvaneProgram, WithoutADisplayItSaysItNeedsOneAndFails) {
    const struct {
        const char* display;
        const char* lastLine;
    } cases[] = {
        {nullptr, "orvane: needs an X display, and DISPLAY is not set\n"},
        {"", "orvane: needs an X display, and DISPLAY is not set\n"},
        // No server listens there: its socket does not exist. The display layer's own line says so
        // first.
        {":4711", "orvane: needs an X display, and the one DISPLAY names (:4711) cannot be used\n"},
    };
    for (const auto& c : cases) {
        std::string output;
        EXPECT_NE(RunProgram(c.display, output), 0) << output;
        EXPECT_TRUE(output.ends_with(c.lastLine)) << output;
        if (c.display == nullptr || *c.display == '\0') {
            EXPECT_EQ(output, c.lastLine) << "one line";
        }
    }
}

} // namespace
