// The real program, headless, against the headless engine search (orvane-search, built beside
// this driver) on the same tree in the same run: from Start to "Search completed" with every row
// in the list (goal: at most 1.2x the engine's own search time), what a row of the list costs in
// heap and in resident memory, its texts included (the list keeps its texts in fewer bytes than
// wide characters, so a cost beyond them as such means nothing), the program's
// start to its first painted
// main window (goal under 300 ms), its close with the layout saved (goal under 100 ms) and the
// process's peak resident memory. Each figure is the best of RUNS runs; the ratio is also given as
// the median of each run's own ratio, the engine and the program run one after the other; every run
// is bounded in time. Each run also says when the program's engine walked its last folder, so that
// the time the window takes to show the rows stands apart, and the processor time each search took
// in all its threads: on a machine that others share, the wall times follow their load, while the
// processor time says what each search itself asked for.
//
//   AppSearchBench [TREE]     TREE defaults to /tmp/orvane-compare, the 200,000-file tree that
//                             bench/compare-search generates (../shared/bench/gentree.py TREE 20000 10),
//                             20,000 of them .mp3; the same tree with every file renamed to .mp3
//                             gives 200,000 rows
// How the window answers meanwhile: the longest any one message held the user-interface thread
// during the search, and the oldest a message posted to it every 50 ms by another thread had
// waited when it was handled (goals: both at most 50 ms); then, STOPS times (default 20), a search
// of the same tree stopped with the Stop command once the list holds a quarter of the rows, timed
// from the command to "Search completed" (goal: at most 0.5 s in the worst run).
// THREADS (default: the number of cores), RUNS (default 3) and MASK (default *.mp3; * finds every
// file and folder of the tree) tune it.

#include "TemporaryStore.h"
#include "bench/ResultListRows.h"

#include "app/LeftDocPanel.h"
#include "app/MainFrame.h"
#include "app/MyQXVPListCtrl.h"
#include "app/Orvane2App.h"
#include "app/Resource.h"
#include "engine/Orvane.h"
#include "engine/Search.h"
#include "platform/afx/ComboBox.h"
#include "platform/base/TextCodec.h"
#include "platform/kernel/Thread.h"
#include "platform/user/InputDriver.h"
#include "platform/user/MessageApi.h"
#include "platform/user/WindowApi.h"
#include "tests/program/TreePath.h"
#include "ui/toolbars/ToolBar.h"
#include "ui/toolbars/ToolbarComboBoxButton.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kRunLimit = std::chrono::seconds(120);

const char* Mask() {
    const char* mask = std::getenv("MASK");
    return mask != nullptr && *mask != '\0' ? mask : "*.mp3";
}

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double CpuMs(const rusage& usage) {
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The processor time of the process's threads so far, user and system.
double ProcessCpuMs() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return CpuMs(usage);
}

struct EngineRun {
    double searchMs = 0; // its start to "Search completed", as the tool reports it
    double cpuMs = 0;    // the whole tool's processor time, its start-up included
    long long rows = 0;
};

// The process's resident memory; the paths of found rows lie outside the heap, in blocks of their own.
double ResidentBytes() {
    long pages = 0;
    long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

// One run of the headless engine search, counting its rows; nothing when it failed.
std::optional<EngineRun> RunEngine(const std::filesystem::path& tool, const std::string& tree, int threads) {
    int out[2];
    int err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        for (int fd : {out[0], out[1], err[0], err[1]})
            ::close(fd);
        const std::string threadText = std::to_string(threads);
        ::execl(tool.c_str(), tool.c_str(), "-c", "-m", Mask(), "-j", threadText.c_str(), tree.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    const auto readAll = [](int fd) {
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<size_t>(n));
        ::close(fd);
        return text;
    };
    const std::string counted = readAll(out[0]);
    const std::string timed = readAll(err[0]);
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    EngineRun run;
    run.cpuMs = CpuMs(usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(counted.c_str(), "%lld", &run.rows) != 1 ||
        std::sscanf(timed.c_str(), "%lf ms", &run.searchMs) != 1) {
        std::fprintf(stderr, "AppSearchBench: %s failed: %s\n", tool.c_str(), timed.c_str());
        return std::nullopt;
    }
    return run;
}

double ThreadCpuMs() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// How long the user-interface thread kept others waiting while it pumped.
struct Answering {
    double longestMessageMs = 0; // one message retrieved and handled, sent ones inside it included
    // The processor time the thread had in that message: on a loaded machine much of the wall time
    // may be the scheduler's, not the message's own work.
    double longestMessageCpuMs = 0;
    UINT longestMessage = 0; // which message that was, and the class of its window
    std::wstring longestClass;
    double oldestProbeMs = 0; // a probe's wait from its post to its handling, or to the search's end
};

struct ProgramRun {
    double startMs = 0;             // InitInstance's start to the main window painted and idle
    double searchMs = 0;            // Start to "Search completed" with every row in the list
    double cpuMs = 0;               // the processor time of every thread meanwhile
    double walkedMs = 0;            // Start to the end of the engine's last folder walk
    double closeMs = 0;             // WM_CLOSE to the window gone, the layout saved
    double wholeBytesPerRow = 0;    // all the heap a row took
    double residentBytesPerRow = 0; // all the resident memory a row took, paths' blocks included
    long long rows = 0;
    Answering answering;        // during the search
    std::vector<double> stopMs; // Stop to "Search completed", each stopped search
};

std::wstring StatusText() {
    CString text;
    CMainFrame::pStatusBar->GetWindowText(text);
    return text.Str();
}

// Opens the nodes on the way to the folder and ticks it, with the mouse messages a click sends.
bool TickFolder(CTreeCtrlEx& tree, const std::filesystem::path& folder) {
    HTREEITEM node = nullptr;
    for (const std::string& name : programtest::TreePath(tree, folder)) {
        if (node != nullptr)
            tree.Expand(node, TVE_EXPAND);
        if ((node = programtest::ChildNamed(tree, node, name)) == nullptr)
            return false;
    }
    if (node == nullptr)
        return false;
    tree.EnsureVisible(node);
    const CPoint box = programtest::NodePoint(tree, node, true);
    tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(box.x, box.y));
    tree.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(box.x, box.y));
    return tree.GetCheckState(node) == kChecked;
}

// The message another thread posts to the user-interface thread, carrying when it was posted.
constexpr UINT kProbeMessage = WM_APP + 46;

// Posts a probe to the thread every 50 ms for as long as it lives, as a user's clicks would come.
class Prober {
public:
    explicit Prober(DWORD threadId)
        : m_thread([this, threadId] {
              std::unique_lock<std::mutex> hold(m_lock);
              while (!m_changed.wait_for(hold, std::chrono::milliseconds(50), [this] { return m_stop; })) {
                  const auto posted = Clock::now().time_since_epoch();
                  ::PostThreadMessageW(threadId, kProbeMessage, 0,
                                       static_cast<LPARAM>(std::chrono::nanoseconds(posted).count()));
              }
          }) {}
    ~Prober() {
        {
            const std::lock_guard<std::mutex> hold(m_lock);
            m_stop = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_stop = false;
    std::thread m_thread;
};

// Handles the thread's messages until the condition holds or the run's time is up, noting how
// long each one took and how long each probe had waited.
bool PumpUntil(const std::function<bool()>& done, Clock::time_point deadline,
               Answering* answering = nullptr) {
    MSG msg;
    while (!done()) {
        if (Clock::now() > deadline)
            return false;
        const auto start = Clock::now();
        const double cpuStart = ThreadCpuMs();
        if (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == kProbeMessage && msg.hwnd == nullptr) {
                const Clock::time_point posted{
                    std::chrono::nanoseconds(static_cast<std::int64_t>(msg.lParam))};
                if (answering != nullptr)
                    answering->oldestProbeMs = std::max(answering->oldestProbeMs, Ms(start - posted));
                continue;
            }
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
            if (answering != nullptr && Ms(Clock::now() - start) > answering->longestMessageMs) {
                answering->longestMessageMs = Ms(Clock::now() - start);
                answering->longestMessageCpuMs = ThreadCpuMs() - cpuStart;
                answering->longestMessage = msg.message;
                wchar_t name[64] = {};
                if (msg.hwnd != nullptr)
                    ::GetClassNameW(msg.hwnd, name, 64);
                answering->longestClass = name;
            }
        } else {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        }
    }
    return true;
}

// A search started and stopped with the Stop command once the list holds the rows given: the time
// from the command to "Search completed" with the search's threads ended.
std::optional<double> TimeStop(CMainFrame& frame, CMyQXVPListCtrl& list, long long rows,
                               Clock::time_point deadline) {
    frame.SendMessage(WM_COMMAND, ID_START);
    if (!PumpUntil([&] { return list.GetItemCount() >= rows || !engine::Searching(); }, deadline)) {
        std::fprintf(stderr, "AppSearchBench: the search to stop never reached %lld rows\n", rows);
        return std::nullopt;
    }
    const auto start = Clock::now();
    frame.SendMessage(WM_COMMAND, ID_STOP);
    if (!PumpUntil([&] { return !engine::Searching() && StatusText() == L"Search completed"; }, deadline)) {
        std::fprintf(stderr, "AppSearchBench: the stopped search did not end (\"%ls\")\n",
                     StatusText().c_str());
        return std::nullopt;
    }
    return Ms(Clock::now() - start);
}

std::optional<ProgramRun> RunProgram(COrvane2App& app, const std::filesystem::path& tree, int threads,
                                     long long expectedRows, int stops) {
    namespace input = platform::user::input;
    const auto deadline = Clock::now() + kRunLimit;
    ProgramRun run;
    app.WriteProfileInt(L"thread", L"count", threads);
    const auto start = Clock::now();
    if (!app.InitInstance()) {
        std::fprintf(stderr, "AppSearchBench: the program did not start\n");
        return std::nullopt;
    }
    input::PumpUntilIdle();
    run.startMs = Ms(Clock::now() - start);
    auto* pFrame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
    CMyQXVPListCtrl* pList = pFrame == nullptr ? nullptr : pFrame->GetResultList();
    // Every copy of the mask box shows the one text, which Start reads from the search toolbar's.
    for (CQXVPToolbarComboBoxButton* pMaskBox :
         CQXVPToolBar::GetCommandButtonsOf<CQXVPToolbarComboBoxButton>(ID_FILE_MASK))
        if (CComboBox* pCombo = pMaskBox->GetComboBox();
            pCombo != nullptr && pCombo->GetSafeHwnd() != nullptr)
            pCombo->SetWindowText(CString(platform::text::Utf8ToWide(Mask()).c_str()));
    if (pList == nullptr || !TickFolder(pFrame->GetSearchArea().GetTree(), tree)) {
        std::fprintf(stderr, "AppSearchBench: no result list, or the tree does not reach %s\n", tree.c_str());
        return std::nullopt;
    }
    input::PumpUntilIdle();

    const size_t heapBefore = resultrows::HeapInUse();
    const double residentBefore = ResidentBytes();
    const auto searchStart = Clock::now();
    const double cpuStart = ProcessCpuMs();
    pFrame->SendMessage(WM_COMMAND, ID_START);
    std::optional<Prober> prober(std::in_place, ::GetCurrentThreadId());
    const bool ended = PumpUntil(
        [&] {
            return !engine::Searching() && StatusText() == L"Search completed" &&
                   pList->GetItemCount() == expectedRows;
        },
        deadline, &run.answering);
    prober.reset();
    // Probes still waiting when the search ended waited at least until then.
    const auto end = Clock::now();
    for (MSG probe; ::PeekMessageW(&probe, nullptr, kProbeMessage, kProbeMessage, PM_REMOVE);) {
        const Clock::time_point posted{std::chrono::nanoseconds(static_cast<std::int64_t>(probe.lParam))};
        run.answering.oldestProbeMs = std::max(run.answering.oldestProbeMs, Ms(end - posted));
    }
    run.searchMs = Ms(Clock::now() - searchStart);
    run.cpuMs = ProcessCpuMs() - cpuStart;
    run.walkedMs = Ms(engine::LastWalkEnd() - searchStart);
    run.rows = pList->GetItemCount();
    if (!ended) {
        std::fprintf(stderr,
                     "AppSearchBench: the program's search did not end with %lld rows (%lld, \"%ls\")\n",
                     expectedRows, run.rows, StatusText().c_str());
        return std::nullopt;
    }
    const double rows = static_cast<double>(std::max<long long>(run.rows, 1));
    run.wholeBytesPerRow =
        (static_cast<double>(resultrows::HeapInUse()) - static_cast<double>(heapBefore)) / rows;
    run.residentBytesPerRow = (ResidentBytes() - residentBefore) / rows;

    for (int stop = 0; stop < stops; ++stop) {
        const std::optional<double> ms =
            TimeStop(*pFrame, *pList, expectedRows / 4, Clock::now() + kRunLimit);
        if (!ms)
            return std::nullopt;
        run.stopMs.push_back(*ms);
    }

    const HWND hFrame = pFrame->m_hWnd;
    const auto closeStart = Clock::now();
    pFrame->SendMessage(WM_CLOSE);
    run.closeMs = Ms(Clock::now() - closeStart);
    if (::IsWindow(hFrame)) {
        std::fprintf(stderr, "AppSearchBench: the main window did not close\n");
        return std::nullopt;
    }
    app.m_pMainWnd = nullptr;
    app.ExitInstance();
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        if (msg.message != WM_QUIT)
            ::DispatchMessageW(&msg);
    return run;
}

void Report(const char* what, double value, const char* unit, double goal, const char* goalText) {
    std::printf("%-52s %10.1f %-5s (goal %s)%s\n", what, value, unit, goalText,
                value <= goal ? "" : "  OVER GOAL");
}

} // namespace

int main(int argc, char** argv) {
    const std::string tree = argc > 1 ? argv[1] : "/tmp/orvane-compare";
    if (!std::filesystem::is_directory(tree)) {
        std::fprintf(stderr,
                     "AppSearchBench: no tree at %s; bench/compare-search makes it, or "
                     "python3 ../shared/bench/gentree.py %s 20000 10\n",
                     tree.c_str(), tree.c_str());
        return 2;
    }
    const std::filesystem::path tool =
        std::filesystem::canonical("/proc/self/exe").parent_path() / "orvane-search";
    const int threads = std::getenv("THREADS") ? std::atoi(std::getenv("THREADS"))
                                               : static_cast<int>(std::thread::hardware_concurrency());
    const int runs = std::max(1, std::getenv("RUNS") ? std::atoi(std::getenv("RUNS")) : 3);
    const int stops = std::max(0, std::getenv("STOPS") ? std::atoi(std::getenv("STOPS")) : 20);

    bench::TemporaryStore store;
    COrvane2App app;
    std::optional<EngineRun> engineBest;
    std::optional<ProgramRun> programBest;
    std::vector<double> ratios;
    std::vector<double> cpuRatios;
    std::vector<double> longestMessages;
    std::vector<double> oldestProbes;
    std::vector<double> stopTimes;
    // A first run of each warms the cache; it is not counted.
    for (int i = 0; i <= runs; ++i) {
        const std::optional<EngineRun> engine = RunEngine(tool, tree, threads);
        if (!engine)
            return 1;
        // The stopped searches follow the last run's own.
        const std::optional<ProgramRun> program =
            RunProgram(app, tree, threads, engine->rows, i == runs ? stops : 0);
        if (!program)
            return 1;
        std::printf("run %d: engine %.1f ms, program %.1f ms (its last folder walked at %.1f ms), %.2fx, "
                    "%lld rows; processor time engine %.1f ms, program %.1f ms, %.2fx\n",
                    i, engine->searchMs, program->searchMs, program->walkedMs,
                    program->searchMs / engine->searchMs, program->rows, engine->cpuMs, program->cpuMs,
                    program->cpuMs / engine->cpuMs);
        if (i == 0)
            continue;
        std::printf(
            "run %d: longest message %.1f ms (processor %.1f ms; 0x%04x to %ls), oldest probe %.1f ms\n", i,
            program->answering.longestMessageMs, program->answering.longestMessageCpuMs,
            program->answering.longestMessage, program->answering.longestClass.c_str(),
            program->answering.oldestProbeMs);
        longestMessages.push_back(program->answering.longestMessageMs);
        oldestProbes.push_back(program->answering.oldestProbeMs);
        stopTimes.insert(stopTimes.end(), program->stopMs.begin(), program->stopMs.end());
        ratios.push_back(program->searchMs / engine->searchMs);
        cpuRatios.push_back(program->cpuMs / engine->cpuMs);
        if (!engineBest || engine->searchMs < engineBest->searchMs)
            engineBest = engine;
        if (!programBest) {
            programBest = program;
            continue;
        }
        programBest->startMs = std::min(programBest->startMs, program->startMs);
        programBest->searchMs = std::min(programBest->searchMs, program->searchMs);
        programBest->closeMs = std::min(programBest->closeMs, program->closeMs);
        programBest->wholeBytesPerRow = std::min(programBest->wholeBytesPerRow, program->wholeBytesPerRow);
        programBest->residentBytesPerRow =
            std::min(programBest->residentBytesPerRow, program->residentBytesPerRow);
    }
    const auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        const std::size_t middle = values.size() / 2;
        return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    };
    const double medianRatio = median(ratios);
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    std::printf("\n%s, mask %s, %d threads, %lld rows, best of %d runs\n", tree.c_str(), Mask(), threads,
                programBest->rows, runs);
    std::printf("%-52s %10.1f ms\n", "engine search, headless (orvane-search)", engineBest->searchMs);
    std::printf("%-52s %10.1f ms\n", "program search, Start to Search completed", programBest->searchMs);
    Report("ratio program / engine, best against best", programBest->searchMs / engineBest->searchMs, "x",
           1.2, "<= 1.2x");
    Report("ratio program / engine, median of the runs", medianRatio, "x", 1.2, "<= 1.2x");
    std::printf("%-52s %10.2f x\n", "processor time program / engine, median of the runs", median(cpuRatios));
    std::printf("%-52s %10.1f bytes\n", "a result row's heap, texts included", programBest->wholeBytesPerRow);
    std::printf("%-52s %10.1f bytes\n", "a result row's resident memory, paths included",
                programBest->residentBytesPerRow);
    std::printf("%-52s %10.1f MiB\n", "peak resident memory, every run",
                static_cast<double>(usage.ru_maxrss) / 1024);
    Report("longest message during the search, worst run",
           *std::max_element(longestMessages.begin(), longestMessages.end()), "ms", 50, "<= 50 ms");
    std::printf("%-52s %10.1f ms\n", "  median of the runs", median(longestMessages));
    Report("oldest waiting posted message, worst run",
           *std::max_element(oldestProbes.begin(), oldestProbes.end()), "ms", 50, "<= 50 ms");
    std::printf("%-52s %10.1f ms\n", "  median of the runs", median(oldestProbes));
    if (!stopTimes.empty()) {
        Report("Stop to Search completed, worst run", *std::max_element(stopTimes.begin(), stopTimes.end()),
               "ms", 500, "<= 500 ms");
        std::printf("%-52s %10.1f ms (%zu runs)\n", "  median of the runs", median(stopTimes),
                    stopTimes.size());
    }
    Report("start to the first painted main window", programBest->startMs, "ms", 300, "< 300 ms");
    Report("close with the layout saved", programBest->closeMs, "ms", 100, "< 100 ms");
    return 0;
}
