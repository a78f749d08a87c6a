// The program's main window on the headless display, worked by a user who knows nothing of it:
// thousands of clicks, double clicks, drags, wheel turns and keys (Alt and Ctrl combinations
// among them, so menus and accelerators run) at random places of the window, of its menus, panes
// and dialogs, from fixed seeds on the program's clock. The program must neither crash, nor hang,
// nor leave a window behind once it is closed.
//
// What the input may reach is made safe first: the program sees a temporary tree of files as its
// only drive (with a folder of names in several scripts, emoji and other characters beyond the
// first plane, right to left, with combining characters and as long as a name may be, ticked as a
// drive of its own, which the list holds from a first search, for the find dialog, the find box, the
// sort, Unique Results and the exports to work over), no network, a settings store and a home of its
// own, and the tests' fake opener in place of the desktop's; a file or folder picker is cancelled as
// soon as it opens, but for the exports the hand asks for, which go into the home, so no file
// outside the tree and the home is ever written, moved or deleted. Modal dialogs, and menus that run in loops
// of their own (a bar's menu), are worked by the same random input through their loops, and closed after a
// bounded number of events.
//
// A failure names the seed and the event; ORVANE_RANDOM_SEED=<seed> runs that seed alone and
// ORVANE_RANDOM_LAST_EVENT=<n> stops it after event n, to replay a fault up to where it shows.

#include "app/LeftDocPanel.h"
#include "engine/SearchTree.h"
#include "platform/controls/FileDialog.h"
#include "platform/controls/FolderBrowseDialog.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/kernel/Thread.h"
#include "platform/user/Focus.h"
#include "platform/user/Hook.h"
#include "platform/user/Keyboard.h"
#include "tests/app/FakeOpener.h"
#include "tests/program/GeneratedTree.h"
#include "tests/program/ProgramFixture.h"
#include "tests/program/TreePath.h"
#include "tests/support/SanitizerBuild.h"
#include "tests/support/TempDir.h"
#include "ui/controls/HeaderCtrl.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#ifdef ORVANE_ADDRESS_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace programtest {
namespace {

// Seeds of 1,200 events each, under a minute under AddressSanitizer.
constexpr unsigned kSeeds[] = {1, 2, 3, 4, 7};
// These run on a screen of 1.5 times the density, where every window draws onto surfaces that many
// times larger and edges fall between device pixels.
constexpr unsigned kDenseSeeds[] = {4, 7};
bool IsDense(unsigned seed) {
    return std::find(std::begin(kDenseSeeds), std::end(kDenseSeeds), seed) != std::end(kDenseSeeds);
}
constexpr long kEventsPerSeed = 1200;
// Events a modal dialog or a menu's own loop is worked with before it is closed.
constexpr int kModalBudget = 25;
// The real time without a handled event after which the program is taken as hung.
constexpr auto kHangLimit = std::chrono::seconds(30);
// The real time without a handled event after which the hand presses Escape.
constexpr auto kNudgeAfter = std::chrono::milliseconds(150);

// Where the run is, for the crash and hang reports (read from a signal handler).
std::atomic<unsigned> g_seed{0};
std::atomic<long> g_event{-1};

void ReportWhere() {
    char line[128];
    const int length = std::snprintf(line, sizeof line,
                                     "\nrandom input: seed %u, event %ld (replay with "
                                     "ORVANE_RANDOM_SEED=%u ORVANE_RANDOM_LAST_EVENT=%ld)\n",
                                     g_seed.load(), g_event.load(), g_seed.load(), g_event.load());
    if (length > 0)
        (void)!::write(STDERR_FILENO, line, static_cast<size_t>(length));
}

void OnFatalSignal(int signal) {
    ReportWhere();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// The seed and event are told whatever ends the process: a fatal signal, or the sanitizer's report.
void ReportWhereOnDeath() {
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        std::signal(signal, OnFatalSignal);
#ifdef ORVANE_ADDRESS_SANITIZED
    __sanitizer_set_death_callback(&ReportWhere);
#endif
}

std::optional<long> NumberFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0')
        return std::nullopt;
    return std::strtol(value, nullptr, 10);
}

// Watches the user-interface thread on the real clock. A loop that tells no one it waits would hold
// the input forever: after a short stall the hand presses Escape, as a user would. A stall past the
// limit ends the process, telling where.
class Watchdog {
public:
    explicit Watchdog(DWORD uiThread)
        : m_thread([this, uiThread] {
              std::unique_lock lock(m_mutex);
              long seen = g_event.load();
              auto since = std::chrono::steady_clock::now();
              bool nudged = false;
              while (!m_done) {
                  m_wake.wait_for(lock, kNudgeAfter);
                  const auto stalled = std::chrono::steady_clock::now() - since;
                  if (g_event.load() != seen) {
                      seen = g_event.load();
                      since = std::chrono::steady_clock::now();
                      nudged = false;
                  } else if (stalled > kNudgeAfter && !nudged) {
                      nudged = true;
                      const HWND target = platform::user::KeyTargetOf(uiThread);
                      platform::user::PostKeyInput(target, VK_ESCAPE, false);
                      platform::user::PostKeyInput(target, VK_ESCAPE, true);
                  } else if (stalled > kHangLimit) {
                      std::fputs("\nrandom input: the program hung", stderr);
                      ReportWhere();
                      std::_Exit(3);
                  }
              }
          }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_thread;
};

int CountTopLevelWindows() {
    int count = 0;
    for (HWND top = ::GetWindow(::GetDesktopWindow(), GW_CHILD); top != nullptr;
         top = ::GetWindow(top, GW_HWNDNEXT))
        ++count;
    return count;
}

// The visible top-level windows of the thread, the main window's owned ones among them.
std::vector<HWND> ShownTopLevelWindows() {
    std::vector<HWND> shown;
    for (HWND top = ::GetWindow(::GetDesktopWindow(), GW_CHILD); top != nullptr;
         top = ::GetWindow(top, GW_HWNDNEXT))
        if (::IsWindowVisible(top) && ::GetWindowThreadProcessId(top, nullptr) == ::GetCurrentThreadId())
            shown.push_back(top);
    return shown;
}

// A picker of files or folders, which could write, move or delete outside the test's tree.
// Names in several scripts: beyond the first plane (emoji, a flag, Deseret), right to left (Hebrew and
// Arabic, with their vowel marks, and mixed with left-to-right text and digits), with combining
// characters (accents stacked on a letter, Devanagari's vowel signs), and as long as a name may be,
// 255 bytes, in letters of one, two and four bytes.
std::vector<std::string> NamesOfTheWorld() {
    std::vector<std::string> names = {"🚀rocket🚀.txt",
                                      "жёлтый.txt",
                                      "Москва.mp3",
                                      "東京.mp3",
                                      "שלום.mp3",
                                      "مرحبا.mp3",
                                      "𐐀𐐁.txt",
                                      "👩‍💻 e\u0301.txt",
                                      "🇫🇷.mp3",
                                      "🚀rocket🚀.txt.bak",
                                      "שָׁלוֹם עוֹלָם.txt",
                                      "مَرْحَبًا بِكُم.mp3",
                                      "track 12 שיר 3 (live).mp3",
                                      "a\u0300\u0301\u0302\u0303\u0304 zalgo.txt",
                                      "नमस्ते दुनिया.mp3"};
    const auto longName = [](const std::string& letter, std::size_t count, const std::string& end) {
        std::string name;
        for (std::size_t i = 0; i < count; ++i)
            name += letter;
        return name + end;
    };
    names.push_back(longName("n", 251, ".mp3"));
    names.push_back(longName("ש", 125, "a.mp3"));
    names.push_back(longName("🚀", 62, "abc.txt"));
    return names;
}

bool IsPicker(HWND hDlg) {
    return ::GetDlgItem(hDlg, platform::controls::kFileListId) != nullptr ||
           ::GetDlgItem(hDlg, platform::controls::kBrowseTreeId) != nullptr;
}

class ProgramRandomInputTest : public ProgramTest, public testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override {
        ReportWhereOnDeath();
        if (IsDense(GetParam()))
            Headless().SetScale(platform::gdi::DeviceScale::FromQuarters(6));
        for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
            const std::filesystem::path dir = m_home / variable;
            std::filesystem::create_directories(dir);
            ::setenv(variable, dir.c_str(), 1);
        }
        std::filesystem::current_path(m_home.Path());
        std::filesystem::create_directories(Names());
        for (const std::string& name : NamesOfTheWorld())
            std::ofstream(Names() / name) << name;
        // One life of the program first: what stays of it after it closes is no leak of the input.
        ProgramTest::SetUp();
        Close();
        m_windowsBefore = CountTopLevelWindows();
        StartSafely();
        // The names go into the list; a start after the input closed the program may find its
        // mask box or Start out of sight, where the input left them.
        TypeMask(L"*");
        StartAndWait();
    }
    void TearDown() override {
        if (m_pFrame != nullptr)
            Close();
        EXPECT_EQ(CountTopLevelWindows(), m_windowsBefore)
            << "windows are left after the program closed; seed " << GetParam() << ", last event "
            << g_event.load();
        std::filesystem::current_path(m_previousFolder);
        Headless().SetScale({});
    }

    static platform::display::HeadlessDisplay& Headless() {
        return dynamic_cast<platform::display::HeadlessDisplay&>(platform::display::Current());
    }

    // The program starts with the test's tree as its only drive.
    void StartSafely() {
        Start();
        m_hFrame = Frame().m_hWnd;
        CTreeCtrlEx& tree = Frame().GetSearchArea().GetTree();
        const HTREEITEM computer = ChildNamed(tree, nullptr, "My Computer");
        ASSERT_NE(computer, nullptr);
        while (const HTREEITEM drive = tree.GetChildItem(computer))
            tree.DeleteItem(drive);
        // The tree as a drive, and the folder of names beside it as a second one, ticked as a user
        // ticks it, so that "My Computer" above it shows partly ticked and the search goes in.
        for (const std::filesystem::path& folder : {m_tree.Root(), Names()}) {
            const HTREEITEM drive = tree.InsertFolderItem(Wide(folder.string() + "/"), computer);
            tree.SetItemData(drive, kTreeLocal);
            tree.SetCheckState(drive, kUnchecked);
            if (folder == Names())
                tree.ToggleCheck(drive);
        }
        m_user.WaitForIdle();
    }
    std::filesystem::path Names() const { return m_tree.Root() / "names"; }

    // The user closed the program (its close box, Exit, Alt+F4): it is started again, as a user
    // would; a minimised window is brought back, as its task bar button would.
    void KeepProgramUp() {
        // The frame's object went with its window: only the handle kept aside says so.
        if (m_pFrame != nullptr && !::IsWindow(m_hFrame)) {
            m_pFrame = nullptr;
            TheApp().m_pMainWnd = nullptr;
            TheApp().ExitInstance();
            MSG msg;
            while (::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
            }
            StartSafely();
        } else if (m_pFrame != nullptr && ::IsIconic(m_pFrame->m_hWnd)) {
            m_pFrame->ShowWindow(SW_RESTORE);
            m_user.WaitForIdle();
        }
    }

    // A point in the window, or anywhere on the screen now and then.
    POINT PointIn(HWND hWnd) {
        CRect rect;
        if (hWnd == nullptr || !::GetWindowRect(hWnd, rect) || rect.IsRectEmpty() || Chance(8))
            rect = CRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
        return POINT{Between(rect.left, rect.right - 1), Between(rect.top, rect.bottom - 1)};
    }
    // The window the next event goes to: mostly the main window, else any shown window of ours
    // (a menu, a floating pane, the find dialog).
    HWND Target() {
        const std::vector<HWND> shown = ShownTopLevelWindows();
        if (shown.empty() || Chance(50))
            return m_hFrame;
        return shown[static_cast<size_t>(Between(0, static_cast<int>(shown.size()) - 1))];
    }

    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    bool Chance(int percent) { return Between(0, 99) < percent; }

    BYTE RandomKey() {
        static constexpr BYTE kKeys[] = {
            VK_RETURN, VK_ESCAPE, VK_TAB,  VK_SPACE, VK_BACK,  VK_DELETE, VK_INSERT,   VK_LEFT,    VK_RIGHT,
            VK_UP,     VK_DOWN,   VK_HOME, VK_END,   VK_PRIOR, VK_NEXT,   VK_F1,       VK_F2,      VK_F3,
            VK_F4,     VK_F5,     VK_F6,   VK_F10,   VK_MENU,  VK_ADD,    VK_SUBTRACT, VK_MULTIPLY};
        if (Chance(55))
            return static_cast<BYTE>(Chance(80) ? Between('A', 'Z') : Between('0', '9'));
        return kKeys[Between(0, static_cast<int>(std::size(kKeys)) - 1)];
    }

    // The hand aims at the rows: a column's heading, Find In Result List or Unique Results on the
    // "Result List" toolbar, or its find box, typing a text of the names. Where the toolbar is out
    // of sight behind another's tab, the hand clicks its tab; where the input has taken the list or
    // the toolbar away, it does nothing.
    void ActOnRows() {
        static constexpr const wchar_t* kTexts[] = {
            L"\U0001F680", L"ЖЁЛ",     L"\U00010428", L"東",     L"r",   L"\U0001F469\u200D",
            L"שָׁל",         L"ب\u0650", L"e\u0301",    L"\u0301", L"ששש", L"nnnnnnnn",
            L"ते"};
        const wchar_t* text = kTexts[Between(0, static_cast<int>(std::size(kTexts)) - 1)];
        // Now and then the rows are saved, in a form the file's extension chooses, into the test's
        // home: the picker is answered with that file.
        if (Chance(20)) {
            static constexpr const char* kForms[] = {".m3u", ".html", ".xml", ".txt"};
            m_exportTo = m_home / ("results" + std::string(kForms[Between(0, 3)]));
            input::PressKey(VK_CONTROL);
            input::TypeKey('S');
            input::ReleaseKey(VK_CONTROL);
            return;
        }
        if (Chance(25)) {
            const HWND hList = platform::afx::ScriptedUser::FindControl(m_hFrame, IDC_RESULT_LIST);
            auto* pList = dynamic_cast<CMyQXVPListCtrl*>(CWnd::FromHandlePermanent(hList));
            if (pList == nullptr || !::IsWindowVisible(hList) || pList->GetHeaderCtrl().GetItemCount() == 0)
                return;
            CQXVPHeaderCtrl& header = pList->GetHeaderCtrl();
            CRect heading;
            if (!header.GetItemRect(Between(0, header.GetItemCount() - 1), heading))
                return;
            header.ClientToScreen(heading);
            input::Click(heading.CenterPoint());
            return;
        }
        const UINT nID = Chance(50) ? ID_FIND_COMBO : Chance(50) ? ID_FIND_IN_RESULT_LIST : ID_UNIQUE_RESULTS;
        const CRect button = CommandButtonOnScreen(nID);
        if (button.IsRectEmpty()) {
            ClickResultListTab();
            return;
        }
        input::Click(button.CenterPoint());
        if (nID != ID_UNIQUE_RESULTS) {
            input::TypeText(text);
            input::TypeKey(VK_RETURN);
        }
    }

    void ClickResultListTab() {
        for (CQXVPBaseTabWnd* pTabs : WindowsOf<CQXVPBaseTabWnd>(Frame())) {
            CString label;
            CRect tab;
            for (int i = 0; i < pTabs->GetTabsNum(); ++i)
                if (pTabs->IsWindowVisible() && pTabs->GetTabLabel(i, label) && label == L"Result List" &&
                    pTabs->GetTabRect(i, tab)) {
                    pTabs->ClientToScreen(tab);
                    input::Click(tab.CenterPoint());
                    return;
                }
        }
    }

    // One event of the user's at the window, then the program takes it.
    void Act(HWND hTarget) {
        g_event.fetch_add(1);
        // The hand rests a moment, sometimes long enough that two clicks are not a double click.
        platform::kernel::Clock::Advance(
            static_cast<ULONGLONG>(Chance(30) ? Between(0, 40) : Between(200, 900)));
        const int kind = Between(0, 99);
        if (kind < 28) {
            input::Click(PointIn(hTarget));
        } else if (kind < 36) {
            input::Click(PointIn(hTarget), platform::display::MouseButton::Right);
        } else if (kind < 42) {
            input::DoubleClick(PointIn(hTarget));
        } else if (kind < 52) {
            input::Drag(PointIn(hTarget), PointIn(hTarget), Between(1, 8));
        } else if (kind < 58) {
            input::Wheel(PointIn(hTarget), Chance(50) ? WHEEL_DELTA : -WHEEL_DELTA);
        } else if (kind < 62) {
            input::MoveMouse(PointIn(hTarget));
        } else if (kind < 66) {
            input::TypeText(Chance(50) ? L"*.mp3" : Chance(50) ? L"a b" : L"\U0001F680ж\U00010428");
        } else if (kind < 70) {
            ActOnRows();
        } else {
            std::vector<BYTE> modifiers;
            if (Chance(20))
                modifiers.push_back(VK_CONTROL);
            if (Chance(15))
                modifiers.push_back(VK_SHIFT);
            if (Chance(12))
                modifiers.push_back(VK_MENU);
            const BYTE vk = RandomKey();
            for (const BYTE modifier : modifiers)
                input::PressKey(modifier);
            input::TypeKey(vk);
            for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
                input::ReleaseKey(*it);
        }
    }

    // Each time a modal dialog goes idle: one more event at it, until its budget is spent; then it
    // is closed. A picker is cancelled at once.
    void DriveModal(HWND hDlg) {
        m_user.WhenModal([this](HWND hNext) { DriveModal(hNext); });
        int& count = m_modalEvents[hDlg];
        ++count;
        if (IsPicker(hDlg) && m_exportTo && !Finished() &&
            ::GetDlgItem(hDlg, platform::controls::kFileNameId) != nullptr) {
            ::SetDlgItemTextW(hDlg, platform::controls::kFileNameId, Wide(m_exportTo->string()));
            m_exportTo.reset();
            m_user.Click(hDlg, IDOK);
            return;
        }
        if (IsPicker(hDlg) || Finished() || count > kModalBudget + 2) {
            // A framework dialog's loop ends by its window object; the wake-up lets the loop see it.
            if (CWnd* pDlg = CWnd::FromHandlePermanent(hDlg))
                pDlg->EndModalLoop(IDCANCEL);
            ::EndDialog(hDlg, IDCANCEL);
            ::PostMessageW(hDlg, WM_NULL, 0, 0);
            return;
        }
        if (count > kModalBudget) {
            ::PostMessageW(hDlg, WM_CLOSE, 0, 0);
            return;
        }
        Act(Chance(85) ? hDlg : Target());
    }

    bool Finished() const { return g_event.load() >= m_lastEvent; }

    // Each time a menu's own loop waits for the user: one more event at the menu, until its budget
    // is spent; then the wait goes on to the scripted user, who closes a menu nobody asked it to
    // work with Escape.
    static LRESULT WatchMenuLoop(int code, WPARAM wParam, LPARAM lParam) {
        const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
        ProgramRandomInputTest* pTest = s_pRunning;
        if (code == HC_ACTION && pTest != nullptr && cwp->message == WM_ENTERIDLE &&
            cwp->wParam == MSGF_MENU && HIWORD(::GetQueueStatus(QS_INPUT | QS_POSTMESSAGE)) == 0 &&
            !pTest->Finished() &&
            ++pTest->m_modalEvents[reinterpret_cast<HWND>(cwp->lParam)] <= kModalBudget) {
            const HWND hMenu = reinterpret_cast<HWND>(cwp->lParam);
            pTest->Act(pTest->Chance(85) && ::IsWindow(hMenu) ? hMenu : pTest->Target());
            return 0;
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }

    void Run() {
        const unsigned seed = GetParam();
        g_seed = seed;
        g_event = -1;
        m_random.seed(seed);
        m_lastEvent = NumberFromEnvironment("ORVANE_RANDOM_LAST_EVENT").value_or(kEventsPerSeed - 1);
        Watchdog watchdog(::GetCurrentThreadId());
        m_user.WhenModal([this](HWND hDlg) { DriveModal(hDlg); });
        s_pRunning = this;
        const HHOOK hMenuHook = ::SetWindowsHookExW(WH_CALLWNDPROC, &WatchMenuLoop, nullptr, 0);
        while (!Finished() && !HasFatalFailure()) {
            KeepProgramUp();
            Act(Target());
            m_user.WaitForIdle();
        }
        // What the input left open closes before the program does: its menus and modeless
        // dialogs go with the main window.
        KeepProgramUp();
        m_user.WaitForIdle();
        ::UnhookWindowsHookEx(hMenuHook);
        s_pRunning = nullptr;
    }

    static inline ProgramRandomInputTest* s_pRunning = nullptr;

    std::filesystem::path m_previousFolder = std::filesystem::current_path();
    testsupport::TempDir m_home;
    GeneratedTree m_tree{3, 4};
    apptest::FakeOpener m_opener;
    std::mt19937 m_random;
    long m_lastEvent = 0;
    int m_windowsBefore = 0;
    HWND m_hFrame = nullptr;
    std::map<HWND, int> m_modalEvents;
    // Where the rows go when the next picker asks: the hand chose Save Results.
    std::optional<std::filesystem::path> m_exportTo;
};

TEST_P(ProgramRandomInputTest, NeitherCrashesNorHangsNorLeavesAWindow) {
    SCOPED_TRACE(testing::Message() << "seed " << GetParam());
    Run();
    EXPECT_TRUE(::IsWindow(Frame().m_hWnd));
}

std::vector<unsigned> Seeds() {
    if (const std::optional<long> only = NumberFromEnvironment("ORVANE_RANDOM_SEED"))
        return {static_cast<unsigned>(*only)};
    return std::vector<unsigned>(std::begin(kSeeds), std::end(kSeeds));
}

INSTANTIATE_TEST_SUITE_P(Seeds, ProgramRandomInputTest, testing::ValuesIn(Seeds()),
                         [](const testing::TestParamInfo<unsigned>& info) {
                             return "Seed" + std::to_string(info.param) +
                                    (IsDense(info.param) ? "AtScale150" : "");
                         });

} // namespace
} // namespace programtest
