// The application: start-up through RunApplication, the message loop with its idle passes, the
// command line and the profile.

#include "tests/afx/AfxTestWindows.h"
#include "tests/support/Printers.h"
#include "tests/support/TempDir.h"

#include "platform/base/TextCodec.h"
#include "platform/controls/MessageBoxRecorder.h"
#include "platform/kernel/Thread.h"
#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

#include <cctype>

#include <cstdlib>
#include <thread>

using afxtest::Log;

namespace {

// The command id and the thread message are private to these tests; WM_APP_STEP carries no data
// and serves to wake the loop.
constexpr UINT ID_ITEM = 600;
constexpr UINT WM_APP_STEP = WM_APP + 10;

// The main window: counts the update passes that reach it and its child.
class CMainWindow : public CWnd {
public:
    int updates = 0;

protected:
    // Run by the framework's idle pass, so the count tells how many passes updated this window.
    LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM) {
        ++updates;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(CMainWindow, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CMainWindow::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()
// clang-format on

class CLoopTestApp : public CWinApp {
public:
    CLoopTestApp() : CWinApp(L"AfxTestApp") {}

    // Two windows of the same class, parent and child, so the update passes can be counted for
    // each.
    CMainWindow mainWnd;
    CMainWindow childWnd;
    std::vector<LONG> idleCounts;
    Log log;
    BOOL initResult = TRUE;
    int quitAfterIdlePasses = 3; // each pass ends when OnIdle has nothing more to do
    int exitCode = 7;

    // Makes both windows before it returns `initResult`, so a run told to fail still has a main
    // window that must be taken down.
    BOOL InitInstance() override {
        log.push_back("init");
        if (!AfxOleInit()) {
            return FALSE;
        }
        AfxEnableControlContainer();
        if (!mainWnd.CreateEx(0, AfxRegisterWndClass(0), L"main", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200,
                              nullptr, nullptr) ||
            !afxtest::CreateChild(childWnd, mainWnd, 1)) {
            return FALSE;
        }
        // The loop depends on this pointer: the end of the window it names also ends the loop.
        m_pMainWnd = &mainWnd;
        mainWnd.ShowWindow(m_nCmdShow);
        return initResult;
    }
    // Notes each count and lets CWinApp do the work. When that returns FALSE the pass is over: one
    // more pass is started by a message, or the loop is told to quit. With 3 passes allowed, the
    // first two post a step and the third posts the quit message.
    BOOL OnIdle(LONG lCount) override {
        idleCounts.push_back(lCount);
        const BOOL more = CWinApp::OnIdle(lCount);
        // A message between passes starts the next pass from count 0.
        if (!more && --quitAfterIdlePasses > 0) {
            // The message goes to the thread, not to a window, so it arrives through
            // ON_THREAD_MESSAGE in OnStep.
            PostThreadMessageW(GetCurrentThreadId(), WM_APP_STEP, 0, 0);
        } else if (!more) {
            PostQuitMessage(exitCode);
        }
        return more;
    }
    // Runs after a failed InitInstance too, and destroys the main window in either case; the child
    // goes with its parent.
    int ExitInstance() override {
        log.push_back("exit");
        mainWnd.DestroyWindow();
        return CWinApp::ExitInstance();
    }

protected:
    void OnStep(WPARAM, LPARAM) { log.push_back("step"); }
    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(CLoopTestApp, CWinApp)
    ON_THREAD_MESSAGE(WM_APP_STEP, &CLoopTestApp::OnStep)
END_MESSAGE_MAP()
// clang-format on

class WinAppTest : public ::testing::Test {
protected:
    // Messages left over from another test would start extra idle passes and upset the counts.
    void SetUp() override { afxtest::DrainQueue(); }
    void TearDown() override { afxtest::DrainQueue(); }
};

TEST_F(WinAppTest, RunApplicationInitialisesRunsTheLoopAndReturnsTheExitCode) {
    CLoopTestApp app;
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_EQ(CString(app.m_pszAppName), CString(L"AfxTestApp"));
    // An array, since argv takes writable strings and a literal is const.
    char program[] = "orvane";
    char* argv[] = {program};

    // The 7 is the app's `exitCode`, carried by the quit message through the loop and
    // ExitInstance.
    EXPECT_EQ(platform::afx::RunApplication(1, argv), 7);
    EXPECT_EQ(app.log, (Log{"init", "step", "step", "exit"}));
    // CWinApp::OnIdle asks for more at count 0 and is done at count 1, so each of the three passes
    // leaves 0, 1. The two steps in the log are the messages between them.
    EXPECT_EQ(app.idleCounts, (std::vector<LONG>{0, 1, 0, 1, 0, 1}));
    // Count 0 of each pass updated the main window and, directly, its child.
    EXPECT_EQ(app.mainWnd.updates, 3);
    EXPECT_EQ(app.childWnd.updates, 3);
    EXPECT_EQ(app.m_pMainWnd, nullptr) << "the main window's end let go of it";
}

// InitInstance logs "init", builds its windows and then returns FALSE. OnIdle is never reached, so
// no quit message carries the 7 and the result is 0.
TEST_F(WinAppTest, AFailedInitInstanceSkipsTheLoopButStillExits) {
    CLoopTestApp app;
    app.initResult = FALSE;
    char program[] = "orvane";
    char* argv[] = {program};
    EXPECT_EQ(platform::afx::RunApplication(1, argv), 0);
    EXPECT_EQ(app.log, (Log{"init", "exit"}));
    EXPECT_TRUE(app.idleCounts.empty());
    // The window did exist, since InitInstance made it before failing, and is gone after the run.
    EXPECT_EQ(app.mainWnd.m_hWnd, nullptr);
}

// A plain CWinApp creates no window in its InitInstance, so there is nothing to run a loop for.
TEST_F(WinAppTest, AnApplicationWithoutAMainWindowEndsAtOnce) {
    CWinApp app(L"AfxTestApp");
    char program[] = "orvane";
    char* argv[] = {program};
    EXPECT_EQ(platform::afx::RunApplication(1, argv), 0);
}

TEST_F(WinAppTest, DestroyingTheMainWindowEndsTheLoop) {
    CLoopTestApp app;
    // High enough that the idle passes do not quit first: had they done so, Run would return 7 and
    // not 0.
    app.quitAfterIdlePasses = 1000;
    // The test calls InitInstance and Run itself, so that it can post the close message between
    // them.
    ASSERT_TRUE(app.InitInstance());
    app.mainWnd.PostMessage(WM_CLOSE); // the default closing destroys the window
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.mainWnd.m_hWnd, nullptr);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
}

TEST_F(WinAppTest, IdleMessagesAreTheOnesThatCanChangeWhatTheUserSees) {
    // The thread object remembers the last mouse position from call to call, so the order of these
    // checks matters: (5, 5) is new, the same point again is not, and (6, 5) is new once more.
    CWinThread thread;
    MSG msg{};
    msg.message = WM_MOUSEMOVE;
    msg.pt = {5, 5};
    EXPECT_TRUE(thread.IsIdleMessage(&msg));
    EXPECT_FALSE(thread.IsIdleMessage(&msg)) << "the mouse did not move";
    msg.pt = {6, 5};
    EXPECT_TRUE(thread.IsIdleMessage(&msg));
    // These are no reason for an idle pass, whatever the mouse position still held in `msg`.
    for (UINT message : {WM_PAINT, 0x0118u}) {
        msg.message = message;
        EXPECT_FALSE(thread.IsIdleMessage(&msg)) << message;
    }
    msg.message = WM_KEYDOWN;
    EXPECT_TRUE(thread.IsIdleMessage(&msg));
}

// One command line and all that parsing must make of it. The program's name is not among the
// arguments.
struct CommandLineCase {
    std::vector<CString> arguments;
    int shellCommand;
    CString fileName;
    BOOL showSplash;
    BOOL embedded;
    BOOL automated;
    CString printer;
};

class ParseCommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

// Each case checks all the fields, so a switch that changed something besides its own field would
// be noticed.
TEST_P(ParseCommandLineTest, StandardMeaningsOnly) {
    const CommandLineCase& c = GetParam();
    CWinApp app(L"AfxTestApp");
    app.SetArguments(c.arguments);
    CCommandLineInfo info;
    app.ParseCommandLine(info);
    EXPECT_EQ(info.m_nShellCommand, c.shellCommand);
    EXPECT_EQ(info.m_strFileName, c.fileName);
    EXPECT_EQ(info.m_bShowSplash, c.showSplash);
    EXPECT_EQ(info.m_bRunEmbedded, c.embedded);
    EXPECT_EQ(info.m_bRunAutomated, c.automated);
    EXPECT_EQ(info.m_strPrinterName, c.printer);
}

// The arguments as typed: "/p doc.txt".
std::string Arguments(const CommandLineCase& c) {
    std::string line;
    for (const CString& argument : c.arguments) {
        // Puts a space before each argument but the first.
        line += (line.empty() ? "" : " ") + platform::text::WideToUtf8(argument.View());
    }
    return line;
}

// Googletest finds this function through the type's namespace and prints the command line when a
// case fails, instead of the raw bytes of the struct.
void PrintTo(const CommandLineCase& c, std::ostream* os) {
    *os << '"' << Arguments(c) << '"';
}

// The arguments with each run of other characters than letters and digits as one '_':
// "p_doc_txt"; "none" without arguments.
std::string CaseName(const ::testing::TestParamInfo<CommandLineCase>& info) {
    // Googletest accepts just letters, digits and underscores in a case name, and no name twice.
    // Leading signs are dropped because `name` is still empty: "-pt doc.txt Printer Driver"
    // becomes "pt_doc_txt_Printer_Driver".
    std::string name;
    for (const char ch : Arguments(info.param)) {
        // The cast is needed because std::isalnum is undefined for negative values, which a plain
        // char of a UTF-8 text can have.
        if (std::isalnum(static_cast<unsigned char>(ch)) != 0) {
            name += ch;
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    return name.empty() ? "none" : name;
}

using CLI = CCommandLineInfo;
// Switches start with '/' or '-'. The print switch is matched by case: "-pt" prints, while "/PT"
// is unknown and its file is simply opened; "-Automation" and "/Regserver" are accepted with their
// capitals. The first argument that is no switch is the file, and after "-pt" the second is the
// printer. An unknown switch is passed over, and a further plain argument such as "b" does not
// replace the file.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseCommandLineTest,
    ::testing::Values(
        CommandLineCase{{}, CLI::FileNew, L"", TRUE, FALSE, FALSE, L""},
        CommandLineCase{{L"doc.txt"}, CLI::FileOpen, L"doc.txt", TRUE, FALSE, FALSE, L""},
        CommandLineCase{{L"/p", L"doc.txt"}, CLI::FilePrint, L"doc.txt", TRUE, FALSE, FALSE, L""},
        CommandLineCase{{L"-pt", L"doc.txt", L"Printer", L"Driver"},
                        CLI::FilePrintTo,
                        L"doc.txt",
                        TRUE,
                        FALSE,
                        FALSE,
                        L"Printer"},
        CommandLineCase{{L"/PT", L"doc.txt"}, CLI::FileOpen, L"doc.txt", TRUE, FALSE, FALSE, L""},
        CommandLineCase{{L"/dde"}, CLI::FileDDE, L"", TRUE, FALSE, FALSE, L""},
        CommandLineCase{{L"/embedding"}, CLI::FileNew, L"", FALSE, TRUE, FALSE, L""},
        CommandLineCase{{L"-Automation"}, CLI::FileNew, L"", FALSE, FALSE, TRUE, L""},
        CommandLineCase{{L"/Regserver"}, CLI::AppRegister, L"", TRUE, FALSE, FALSE, L""},
        CommandLineCase{{L"/unregister"}, CLI::AppUnregister, L"", TRUE, FALSE, FALSE, L""},
        CommandLineCase{{L"/nosuchswitch", L"a", L"b"}, CLI::FileOpen, L"a", TRUE, FALSE, FALSE, L""}),
    CaseName);

// Records which of the document calls the shell command made.
class CShellApp : public CWinApp {
public:
    CShellApp() : CWinApp(L"AfxTestApp") {}
    Log log;
    CWnd frame;
    // What OpenDocumentFile answers; null, the default, stands for a document that could not be
    // opened. The app does not own it.
    CDocument* openResult = nullptr;

    // Gives the app a main window, which a new document needs to count as a success; the test
    // after next's plain CWinApp has none and fails.
    void OnFileNew() override {
        log.push_back("new");
        if (afxtest::CreateTopLevel(frame)) {
            m_pMainWnd = &frame;
        }
    }
    CDocument* OpenDocumentFile(LPCTSTR lpszFileName) override {
        log.push_back("open " + platform::text::WideToUtf8(lpszFileName));
        return openResult;
    }
};

TEST(ProcessShellCommandTest, NewAndOpenGoToTheDocumentCalls) {
    CShellApp app;
    CCommandLineInfo info;
    // A fresh CCommandLineInfo asks for a new document.
    EXPECT_TRUE(app.ProcessShellCommand(info));
    EXPECT_EQ(app.log, (Log{"new"}));

    app.log.clear();
    info.m_nShellCommand = CCommandLineInfo::FileOpen;
    info.m_strFileName = L"x.txt";
    EXPECT_FALSE(app.ProcessShellCommand(info)) << "nothing opened";
    // The same command again, now with a document to return: the result turns to TRUE, while the
    // log shows the same call a second time.
    CDocument opened;
    app.openResult = &opened;
    EXPECT_TRUE(app.ProcessShellCommand(info));
    EXPECT_EQ(app.log, (Log{"open x.txt", "open x.txt"}));

    // FALSE tells the caller not to go on with starting up; unregistering is a job done without a
    // window.
    info.m_nShellCommand = CCommandLineInfo::AppUnregister;
    EXPECT_FALSE(app.ProcessShellCommand(info));
    // A start by DDE succeeds but keeps the window hidden, which the SW_HIDE in m_nCmdShow shows.
    info.m_nShellCommand = CCommandLineInfo::FileDDE;
    EXPECT_TRUE(app.ProcessShellCommand(info));
    EXPECT_EQ(app.m_nCmdShow, SW_HIDE);
}

// The default OnFileNew leaves m_pMainWnd null here, and the command reports failure for that
// reason.
TEST(ProcessShellCommandTest, WithoutAMainWindowANewDocumentFails) {
    CWinApp app(L"AfxTestApp");
    CCommandLineInfo info;
    EXPECT_FALSE(app.ProcessShellCommand(info));
}

TEST(WinAppProfileTest, ValuesLiveUnderTheRegistryKeyAndTheApplicationName) {
    testsupport::TempDir dir;
    // The variable must be set before the store is reopened, for it to take up the temporary
    // directory. `dir` is declared first and so outlives the app and the last reopening.
    setenv("ORVANE_REGISTRY_DIR", dir.Path().c_str(), 1);
    platform::registry::ReopenStore();
    {
        CWinApp app(L"AfxTestApp");
        app.SetRegistryKey(L"Maker");
        EXPECT_EQ(CString(app.m_pszRegistryKey), CString(L"Maker"));
        EXPECT_EQ(CString(app.m_pszProfileName), CString(L"AfxTestApp"));
        EXPECT_TRUE(app.WriteProfileInt(L"Settings", L"Count", 40));
        EXPECT_TRUE(app.WriteProfileString(L"Settings", L"Name", L"value"));
        // The defaults differ from the stored values, 1 against 40, so a read that fell back on
        // its default would fail; the missing entry below has to give exactly its default, 9.
        EXPECT_EQ(app.GetProfileInt(L"Settings", L"Count", 1), 40u);
        EXPECT_EQ(app.GetProfileString(L"Settings", L"Name"), CString(L"value"));
        EXPECT_EQ(app.GetProfileInt(L"Settings", L"Missing", 9), 9u);

        HKEY key = nullptr;
        // Reads the key through the registry API to fix the layout: Software, the registry key,
        // the profile name, then the section.
        ASSERT_EQ(
            RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Maker\\AfxTestApp\\Settings", 0, KEY_READ, &key),
            ERROR_SUCCESS);
        RegCloseKey(key);
    }
    platform::registry::ReopenStore();
}

TEST(AfxMessageBoxTest, TheBoxHasTheApplicationsTitleAndTheMainWindowAsOwner) {
    CWinApp app(L"AfxTestApp");
    CWnd main;
    ASSERT_TRUE(afxtest::CreateTopLevel(main));
    app.m_pMainWnd = &main;
    // With no active window to take, the owner has to come from the app's main window.
    SetActiveWindow(nullptr);
    // Stands in for the user: boxes are noted and answered with IDNO. It must exist before
    // AfxMessageBox is called.
    platform::controls::MessageBoxRecorder recorder(IDNO);
    EXPECT_EQ(AfxMessageBox(L"Delete?", MB_YESNO | MB_ICONQUESTION), IDNO);
    const auto boxes = recorder.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"Delete?");
    EXPECT_EQ(boxes[0].caption, L"AfxTestApp");
    EXPECT_EQ(boxes[0].type, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(boxes[0].owner, main.m_hWnd);
    // Cleared before the window is destroyed, so that its end is not taken for the end of the main
    // window, which would tell the message loop to quit.
    app.m_pMainWnd = nullptr;
    main.DestroyWindow();
    afxtest::DrainQueue();
}

} // namespace

namespace {

// A user-interface thread of its own: its windows and handle maps are its own.
class CUiThread : public CWinThread {
public:
    CMainWindow wnd;
    int idlePasses = 0;

    // Must run on the thread that later calls Run, because a window belongs to the thread that
    // creates it and gets its messages there.
    BOOL InitInstance() override {
        if (!wnd.CreateEx(0, AfxRegisterWndClass(0), L"worker", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 50, 50,
                          nullptr, nullptr)) {
            return FALSE;
        }
        m_pMainWnd = &wnd;
        return TRUE;
    }
    BOOL OnIdle(LONG lCount) override {
        const BOOL more = CWinThread::OnIdle(lCount);
        // `!more` is tested first, so the counter grows only when a pass is over. The first
        // finished pass falls through to the branch below, which posts a message to start the
        // second; the second destroys the window.
        if (!more && ++idlePasses == 2) {
            wnd.DestroyWindow(); // the main window's end ends this thread's loop
        } else if (!more) {
            PostThreadMessageW(GetCurrentThreadId(), WM_APP_STEP, 0, 0);
        }
        return more;
    }
};

TEST(WinThreadTest, EachThreadRunsItsOwnLoopWithItsOwnWindows) {
    // Built on the test's thread but worked on the other one; the test looks at it again only
    // after the join, so no lock is needed.
    CUiThread ui;
    HWND worker = nullptr;
    // A value that Run is not expected to return, so a failed InitInstance cannot pass for a clean
    // end with 0.
    int exitCode = -1;
    std::thread thread([&] {
        if (ui.InitInstance()) {
            worker = ui.wnd.m_hWnd;
            exitCode = ui.Run();
        }
    });
    thread.join();
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(ui.idlePasses, 2);
    // Two passes with one update each: the worker thread's idle work reached its own window.
    EXPECT_EQ(ui.wnd.updates, 2);
    EXPECT_EQ(ui.m_pMainWnd, nullptr);
    // The handle was copied while the window existed, because `wnd` no longer holds it after the
    // window's end.
    EXPECT_FALSE(IsWindow(worker));
    EXPECT_EQ(CWnd::FromHandlePermanent(worker), nullptr);
}

} // namespace
