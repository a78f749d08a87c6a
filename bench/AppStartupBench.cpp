// The program's start as a user waits for it: from launching a process to its main window painted.
//  - headless: this benchmark started again as a child that runs the program's application object
//    on the memory display, as the program's main does, and tells when no window needs painting
//    any more (the whole first picture drawn);
//  - on X11: the program itself on an Xvfb of the benchmark's own, watched from outside: when its
//    main window is mapped, when the first pixels reach it, and when the last of its first picture
//    did (the last paint before it stayed still for half a second, that half second not counted),
//    and the processor time all its threads had used when it was mapped, which a loaded machine
//    stretches far less than the wall time.
// Each figure is printed for the first measured run and as the best and the median of RUNS runs,
// with the load
// of the machine; a first run of each kind warms the caches and writes the settings a later start
// reads, and is not counted. Every run is bounded in time. Goal: the window mapped and painted
// within 150 ms in the median run.
//
//   AppStartupBench [PROGRAM]   PROGRAM defaults to app/orvane of this build; its SMB helper is the
//                               one beside it unless ORVANE_SMB_HELPER names another.
// RUNS (default 10) tunes it.

#include "RatioReporter.h"
#include "TemporaryStore.h"

#include "app/Orvane2App.h"
#include "platform/net/SmbNetwork.h"
#include "platform/user/InputDriver.h"
#include "platform/user/MessageApi.h"
#include "tests/support/xvfb/XvfbServer.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kRunLimit = std::chrono::seconds(30);
constexpr auto kExitLimit = std::chrono::seconds(10);
// A window that took no paint for this long has its first picture.
constexpr auto kStill = std::chrono::milliseconds(500);
constexpr double kGoalMs = 150;
constexpr const char* kHeadlessChild = "--headless-child";

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

std::string LoadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// The headless child: the program's start as its main makes it, on the memory display, then one
// line on the report descriptor once every window is painted, then the program's close. A timer's
// message comes only when no window waits for a paint, so the first one, or an empty queue, marks
// the first picture drawn.
int RunHeadlessChild(int report) {
    COrvane2App app;
    platform::net::InstallSmbNetwork();
    if (!app.InitApplication() || !app.InitInstance())
        return 1;
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE) && msg.message != WM_TIMER) {
        ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    const char line[] = "painted\n";
    if (::write(report, line, sizeof line - 1) != static_cast<ssize_t>(sizeof line - 1))
        return 1;
    ::close(report);
    platform::user::input::PumpUntilIdle();
    app.m_pMainWnd->SendMessage(WM_CLOSE);
    app.m_pMainWnd = nullptr;
    const int exitCode = app.ExitInstance();
    platform::net::UninstallSmbNetwork();
    return exitCode;
}

// Starts the program with the arguments and the environment's DISPLAY set as given (unset when
// empty); -1 when it could not start.
pid_t Launch(const std::vector<std::string>& arguments, const std::string& display,
             const posix_spawn_file_actions_t* actions = nullptr) {
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable)
        if (std::strncmp(*variable, "DISPLAY=", 8) != 0)
            environment.emplace_back(*variable);
    if (!display.empty())
        environment.push_back("DISPLAY=" + display);
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawn(&pid, argv[0], actions, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    return pid;
}

// Waits for the child's end, at most kExitLimit, then kills it; true when it ended by itself
// with status 0.
bool Reap(pid_t pid) {
    const auto deadline = Clock::now() + kExitLimit;
    int status = 0;
    while (Clock::now() < deadline) {
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == pid)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return false;
}

// Launch to the first picture drawn, headless; nothing when the child failed.
std::optional<double> RunHeadless(const std::string& self) {
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, report[1], 3);
    const auto start = Clock::now();
    const pid_t child = Launch({self, kHeadlessChild, "3"}, "", &actions);
    posix_spawn_file_actions_destroy(&actions);
    ::close(report[1]);
    std::optional<double> painted;
    if (child > 0) {
        pollfd ready{report[0], POLLIN, 0};
        char line[16] = {};
        if (::poll(&ready, 1, static_cast<int>(std::chrono::milliseconds(kRunLimit).count())) > 0 &&
            ::read(report[0], line, sizeof line) > 0)
            painted = Ms(Clock::now() - start);
    }
    ::close(report[0]);
    if (child <= 0 || !Reap(child) || !painted) {
        std::fprintf(stderr, "AppStartupBench: the headless start failed\n");
        return std::nullopt;
    }
    return painted;
}

struct X11Run {
    double mappedMs = 0;
    double processorAtMapMs = 0; // of every thread of the program
    double firstPaintMs = 0;
    double pictureMs = 0; // the last paint of the first picture
};

// The processor time the process's threads have used so far, from the scheduler's own count; 0 when
// it cannot be read.
double ProcessorMs(pid_t pid) {
    std::error_code error;
    double total = 0;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream stat(task.path() / "schedstat");
        unsigned long long ns = 0;
        if (stat >> ns)
            total += static_cast<double>(ns) / 1e6;
    }
    return total;
}

int IgnoreErrors(::Display*, XErrorEvent*) {
    // A window gone between its creation and the damage watch asked of it.
    return 0;
}

// Watches top-level windows on the display as they are made, mapped and painted.
class WindowWatch {
public:
    explicit WindowWatch(const std::string& name) : m_display(XOpenDisplay(name.c_str())) {
        if (m_display == nullptr || !XDamageQueryExtension(m_display, &m_damageEvent, &m_damageError)) {
            m_failure = "the damage extension of " + name + " is not there";
            return;
        }
        XSetErrorHandler(IgnoreErrors);
        m_deleteWindow = XInternAtom(m_display, "WM_DELETE_WINDOW", False);
        m_protocols = XInternAtom(m_display, "WM_PROTOCOLS", False);
        XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
        XSync(m_display, False);
    }
    ~WindowWatch() {
        if (m_display != nullptr)
            XCloseDisplay(m_display);
    }
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;

    const std::string& Failure() const { return m_failure; }

    // From start: the first framed top-level window mapped, with the processor time the process had
    // used by then, its first paint and its last before it stayed still; nothing when it was not
    // painted within the run's time.
    std::optional<X11Run> Follow(Clock::time_point start, pid_t pid) {
        const auto deadline = start + kRunLimit;
        std::optional<Clock::time_point> mapped, firstPaint, lastPaint;
        double processorAtMap = 0;
        m_main = 0;
        while (Clock::now() < deadline) {
            if (lastPaint && Clock::now() - *lastPaint >= kStill)
                return X11Run{Ms(*mapped - start), processorAtMap, Ms(*firstPaint - start),
                              Ms(*lastPaint - start)};
            if (XPending(m_display) == 0) {
                pollfd ready{ConnectionNumber(m_display), POLLIN, 0};
                ::poll(&ready, 1, 20);
                continue;
            }
            XEvent event;
            XNextEvent(m_display, &event);
            const auto now = Clock::now();
            if (event.type == CreateNotify && !event.xcreatewindow.override_redirect) {
                m_damages[event.xcreatewindow.window] =
                    XDamageCreate(m_display, event.xcreatewindow.window, XDamageReportNonEmpty);
            } else if (event.type == MapNotify && !event.xmap.override_redirect && m_main == 0) {
                m_main = event.xmap.window;
                mapped = now;
                processorAtMap = ProcessorMs(pid);
            } else if (event.type == m_damageEvent + XDamageNotify) {
                const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
                XDamageSubtract(m_display, damage.damage, None, None);
                if (mapped && damage.drawable == m_main) {
                    firstPaint = firstPaint.value_or(now);
                    lastPaint = now;
                }
            }
        }
        return std::nullopt;
    }

    // Asks the main window to close as a window manager's close button does.
    void CloseMain() {
        if (m_main != 0) {
            XEvent close{};
            close.xclient.type = ClientMessage;
            close.xclient.window = m_main;
            close.xclient.message_type = m_protocols;
            close.xclient.format = 32;
            close.xclient.data.l[0] = static_cast<long>(m_deleteWindow);
            close.xclient.data.l[1] = CurrentTime;
            XSendEvent(m_display, m_main, False, NoEventMask, &close);
        }
        for (const auto& [window, damage] : m_damages)
            XDamageDestroy(m_display, damage);
        m_damages.clear();
        XSync(m_display, False);
    }

private:
    ::Display* m_display;
    int m_damageEvent = 0;
    int m_damageError = 0;
    Atom m_deleteWindow = None;
    Atom m_protocols = None;
    ::Window m_main = 0;
    std::map<::Window, Damage> m_damages;
    std::string m_failure;
};

std::optional<X11Run> RunOnX11(WindowWatch& watch, const std::string& program, const std::string& display) {
    const auto start = Clock::now();
    const pid_t child = Launch({program}, display);
    if (child <= 0) {
        std::fprintf(stderr, "AppStartupBench: %s could not start\n", program.c_str());
        return std::nullopt;
    }
    const std::optional<X11Run> run = watch.Follow(start, child);
    watch.CloseMain();
    const bool ended = Reap(child);
    if (!run || !ended) {
        std::fprintf(stderr, "AppStartupBench: %s %s\n", program.c_str(),
                     run ? "did not close when asked" : "did not paint its window in time");
        return std::nullopt;
    }
    return run;
}

// The figure of the first measured run, and the best and the median of them all; the goal stands
// beside the figures it is for.
void Report(const char* what, const std::vector<double>& all, bool goal) {
    const bench::Figure figure = bench::BestAndMedian(all);
    std::printf("%-46s %8.1f ms one run %8.1f ms best %8.1f ms median of %zu%s\n", what, all.front(),
                figure.best, figure.median, all.size(),
                !goal                      ? ""
                : figure.median <= kGoalMs ? "  (goal < 150 ms)"
                                           : "  OVER GOAL (< 150 ms)");
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], kHeadlessChild) == 0)
        return RunHeadlessChild(std::atoi(argv[2]));
    const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe");
    const std::filesystem::path program =
        argc > 1 ? std::filesystem::absolute(argv[1]) : self.parent_path().parent_path() / "app" / "orvane";
    if (!std::filesystem::is_regular_file(program)) {
        std::fprintf(stderr, "AppStartupBench: no program at %s\n", program.c_str());
        return 2;
    }
    // The headless child and the program find the helper the program would.
    setenv("ORVANE_SMB_HELPER", platform::net::HelperPathFor(program.string()).c_str(), 0);
    const int runs = std::max(1, std::getenv("RUNS") ? std::atoi(std::getenv("RUNS")) : 10);
    const bench::TemporaryStore store;
    setenv("XDG_CONFIG_HOME", store.Folder().c_str(), 1);

    std::printf("start-up of %s, load %s\n", program.c_str(), LoadAverage().c_str());
    std::vector<double> headless;
    for (int i = 0; i <= runs; ++i) {
        const std::optional<double> painted = RunHeadless(self.string());
        if (!painted)
            return 1;
        std::printf("headless run %d: %.1f ms\n", i, *painted);
        if (i > 0)
            headless.push_back(*painted);
    }

    const displaytest::XvfbServer server;
    if (server.Name().empty()) {
        std::fprintf(stderr, "AppStartupBench: %s\n", server.Failure().c_str());
        return 1;
    }
    WindowWatch watch(server.Name());
    if (!watch.Failure().empty()) {
        std::fprintf(stderr, "AppStartupBench: %s\n", watch.Failure().c_str());
        return 1;
    }
    std::vector<X11Run> x11;
    for (int i = 0; i <= runs; ++i) {
        const std::optional<X11Run> run = RunOnX11(watch, program.string(), server.Name());
        if (!run)
            return 1;
        std::printf(
            "X11 run %d: mapped %.1f ms (processor %.1f ms), first paint %.1f ms, picture whole %.1f ms\n", i,
            run->mappedMs, run->processorAtMapMs, run->firstPaintMs, run->pictureMs);
        if (i > 0)
            x11.push_back(*run);
    }

    const auto each = [&x11](double X11Run::*figure) {
        std::vector<double> all;
        for (const X11Run& run : x11)
            all.push_back(run.*figure);
        return all;
    };
    std::printf("load %s at the end\n", LoadAverage().c_str());
    Report("headless: launch to every window painted", headless, false);
    Report("X11: launch to the main window mapped", each(&X11Run::mappedMs), true);
    Report("X11: processor time until mapped", each(&X11Run::processorAtMapMs), false);
    Report("X11: launch to its first paint", each(&X11Run::firstPaintMs), true);
    Report("X11: launch to its first picture whole", each(&X11Run::pictureMs), false);
    return 0;
}
