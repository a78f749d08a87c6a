// A measuring tool, not part of the program: one search run headless as the program runs it. This
// thread is the user-interface thread: it owns the search area's tree control, which the master
// reads through messages, and takes the results through the batching sink, as the result list does.
//
//   orvane-search [-m MASKS] [-s SHARE-MASKS] [-t TEXT] [--min-size N | --max-size N]
//                 [--after DATE] [--before DATE] [-j THREADS] [-c] [--warm] [--port PORT]
//                 FOLDER | \\HOST\SHARE[\DIR] ...
//   orvane-search [options] --ip FROM[-TO] ...
//
// Each found item is printed as "path<TAB>size<TAB>modified" (local time), or with -c only their
// number. DATE is YYYY-MM-DD and bounds the modified time, both days included. UNC paths and IP
// ranges go through the program's SMB network (the helper named by ORVANE_SMB_HELPER, the server
// port by --port or ORVANE_SMB_PORT); --warm searches once unmeasured first, so that the helper
// processes are running, as they are in a program that has searched before. Standard error gets the time from
// the start to the end of the search, then the time from the end of the last folder's walk to "Search
// completed".
//
// When folders, shares or servers could not be read, standard error gets their counts after the
// times. Exit status: 0 when the search ran and read everything; 1 when it could not run or could
// not read something; 2 for a command line it cannot take or a folder that does not exist. Ended by SIGINT,
// SIGTERM or SIGHUP, it still removes its scratch registry.

#include "OrvaneSearchOptions.h"

#include "app/BatchingResultSink.h"
#include "app/SearchStart.h"
#include "app/TreeCtrlEx.h"
#include "app/TreeSearchAdapter.h"
#include "engine/Orvane.h"
#include "engine/ResultSink.h"
#include "engine/Search.h"
#include "platform/afx/AfxWin.h"
#include "platform/base/TextCodec.h"
#include "platform/net/SmbNetwork.h"
#include "platform/registry/Profile.h"
#include "platform/registry/Registry.h"
#include "platform/user/MessageApi.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <pthread.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace orvanesearch;

// Takes the rows on the user-interface thread, as the batching sink hands them over, and notes
// when the search ends there: the program says "Search completed" as its search state ends, and
// only then adds, as a status text, what could not be read.
class PrintingSink : public CResultSink {
public:
    explicit PrintingSink(bool countOnly) : m_countOnly(countOnly) {}

    void AddItem(const CFoundItem& item) override {
        ++m_count;
        if (m_countOnly)
            return;
        m_out += platform::text::WideToUtf8(item.GetPath().View());
        m_out += '\t';
        m_out += std::to_string(item.GetSize());
        m_out += '\t';
        m_out += platform::text::WideToUtf8(item.GetModified().Format(L"%Y-%m-%d %H:%M:%S").View());
        m_out += '\n';
        if (m_out.size() >= kFlushBytes)
            Flush();
    }
    void ClearResults() override {}
    void SetStatusText(const CString&) override {}
    void SetItemCountText(const CString&) override {}
    void SetPercent(int) override {}
    void SetSearchState(BOOL searching) override {
        if (!searching)
            m_completed = std::chrono::steady_clock::now();
    }
    void ExportResults() override {}

    const std::optional<std::chrono::steady_clock::time_point>& Completed() const { return m_completed; }
    void Flush() {
        std::fwrite(m_out.data(), 1, m_out.size(), stdout);
        m_out.clear();
    }
    long long Count() const { return m_count; }

private:
    static constexpr std::size_t kFlushBytes = 1 << 20;

    const bool m_countOnly;
    std::string m_out;
    long long m_count = 0;
    std::optional<std::chrono::steady_clock::time_point> m_completed;
};

// The thread count goes through a registry of the tool's own, so the user's settings stay as
// they are. The ending signals are taken by a thread of its own, which removes the registry before
// the signal ends the process: a handler could not remove a folder safely, and a tool stopped with
// Ctrl-C must not leave its scratch folders behind. The registry is made in memory (/dev/shm)
// where there is one: writing the thread count waits for the disk elsewhere, a cost of the tool,
// not of the search it measures.
class ScratchRegistry {
public:
    explicit ScratchRegistry(int threads) {
        std::string pattern = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        pattern += "/orvane-search-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr)
            m_folder = pattern;
        // Blocked before any other thread starts, so every thread inherits the mask and only the
        // watcher takes the signals.
        sigemptyset(&m_signals);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&m_signals, signal);
        pthread_sigmask(SIG_BLOCK, &m_signals, nullptr);
        m_watcher = std::thread([this] { Watch(); });
        setenv("ORVANE_REGISTRY_DIR", m_folder.c_str(), 1);
        platform::registry::ReopenStore();
        platform::registry::Profile profile(L"Orvane");
        profile.SetRegistryKey(L"Orvane");
        profile.WriteProfileInt(L"thread", L"count", threads);
    }
    ~ScratchRegistry() {
        m_finished = true;
        pthread_kill(m_watcher.native_handle(), SIGTERM);
        m_watcher.join();
        Remove();
    }
    ScratchRegistry(const ScratchRegistry&) = delete;
    ScratchRegistry& operator=(const ScratchRegistry&) = delete;

private:
    std::filesystem::path m_folder;
    sigset_t m_signals{};
    std::atomic<bool> m_finished{false};
    std::thread m_watcher;

    void Remove() {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    void Watch() {
        int signal = 0;
        if (sigwait(&m_signals, &signal) != 0 || m_finished)
            return;
        Remove();
        // Ended by the signal itself, so that whoever started the tool sees how it ended.
        std::signal(signal, SIG_DFL);
        sigset_t only;
        sigemptyset(&only);
        sigaddset(&only, signal);
        pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
        pthread_kill(pthread_self(), signal);
    }
};

// The first local folder given that is not a folder, if any: searching it would look like
// "nothing found".
std::optional<std::string> MissingFolder(const Options& options) {
    for (const std::string& folder : options.folders) {
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error))
            return folder;
    }
    return std::nullopt;
}

// The searched places as the search area's tree: local folders as checked drives under "My
// Computer", UNC paths under a network node, each as a checked share whose text holds the rest of
// the path. Each node comes with its data and check in one insertion: every change repaints the tree,
// and thousands of folders given as entries would otherwise pay for three repaints each.
HTREEITEM AddNode(CTreeCtrlEx& tree, HTREEITEM parent, const CString& text, DWORD_PTR data, int check) {
    return tree.InsertItem(TVIF_TEXT | TVIF_PARAM | TVIF_STATE, text, 0, 0,
                           INDEXTOSTATEIMAGEMASK(static_cast<UINT>(check)), TVIS_STATEIMAGEMASK,
                           static_cast<LPARAM>(data), parent, TVI_LAST);
}

void FillTree(CTreeCtrlEx& tree, const Options& options) {
    if (!options.folders.empty()) {
        const HTREEITEM myComputer = tree.InsertLocalRoot(L"My Computer");
        tree.SetCheckState(myComputer, kPartlyChecked);
        for (const std::string& folder : options.folders)
            AddNode(tree, myComputer, Wide(folder), kTreeLocal, kChecked);
    }
    if (options.uncPaths.empty())
        return;
    const HTREEITEM network = AddNode(tree, TVI_ROOT, L"Network", kTreeContainer, kPartlyChecked);
    for (const CString& path : options.uncPaths) {
        const int slash = path.Find(L'\\', 2);
        const CString computer = slash < 0 ? path : path.Left(slash);
        const HTREEITEM node =
            AddNode(tree, network, computer, kTreeComputer, slash < 0 ? kChecked : kPartlyChecked);
        if (slash >= 0)
            AddNode(tree, node, path.Mid(slash + 1), kTreeShare, kChecked);
    }
}

struct SearchTimes {
    std::chrono::steady_clock::time_point start;
    std::chrono::steady_clock::time_point completed;
};

// Runs one search to its end, this thread taking its messages, as the Start command and the
// message loop of the program do.
std::optional<SearchTimes> RunSearch(PrintingSink& printer) {
    CBatchingResultSink sink(printer);
    COrvane::SetListCtrl(&sink);
    const auto start = std::chrono::steady_clock::now();
    if (!StartSearch()) {
        std::fprintf(stderr, "orvane-search: the search could not start\n");
        return std::nullopt;
    }
    MSG msg;
    while (!printer.Completed() && GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    StopSearch(TRUE); // after "Search completed" it only waits for the master to end
    sink.Flush();
    COrvane::SetListCtrl(nullptr);
    if (!printer.Completed()) {
        std::fprintf(stderr, "orvane-search: the message loop ended before the search\n");
        return std::nullopt;
    }
    return SearchTimes{start, *printer.Completed()};
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 1) {
        Usage();
        return 0; // run bare by the benchmark script: nothing to measure
    }
    const std::optional<Options> options = ParseArguments(argc, argv);
    if (!options)
        return Usage();
    if (const std::optional<std::string> missing = MissingFolder(*options)) {
        std::fprintf(stderr, "orvane-search: no such folder: %s\n", missing->c_str());
        return 2;
    }
    if (options->port)
        setenv("ORVANE_SMB_PORT", options->port->c_str(), 1);
    // First of all, so that the SMB helper loads its library while the tool makes its registry and
    // its window.
    const bool network = !options->uncPaths.empty() || !options->ipRanges.empty();
    if (network) {
        platform::net::InstallSmbNetwork();
        platform::net::StartSmbHelpers();
    }
    const ScratchRegistry registry(options->threads);

    // The tree is never shown: made with no area, it repaints nothing as thousands of folders given
    // as entries go in.
    CWnd pane;
    CTreeCtrlEx treeCtrl;
    if (!pane.CreateEx(0, AfxRegisterWndClass(0), L"Search area", WS_OVERLAPPEDWINDOW, 0, 0, 300, 400,
                       nullptr, nullptr) ||
        !treeCtrl.Create(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, CRect(0, 0, 0, 0), &pane, 1)) {
        std::fprintf(stderr, "orvane-search: the search area's tree could not be made\n");
        return 1;
    }
    FillTree(treeCtrl, *options);
    CTreeSearchAdapter tree(treeCtrl);
    for (const CIPRange& range : options->ipRanges)
        COrvane::additionalRanges.Add(range);
    COrvane::SetTreeCtrl(&tree);
    COrvane::searchCriteria = CriteriaOf(*options);
    if (options->warm) {
        PrintingSink unmeasured(true);
        if (!RunSearch(unmeasured))
            return 1;
    }
    PrintingSink printer(options->countOnly);
    const std::optional<SearchTimes> times = RunSearch(printer);
    if (!times)
        return 1;
    printer.Flush();
    if (options->countOnly)
        std::printf("%lld\n", printer.Count());
    std::fflush(stdout);
    const auto walkEnd = engine::LastWalkEnd();
    std::fprintf(stderr, "%.1f ms\n",
                 std::chrono::duration<double, std::milli>(times->completed - times->start).count());
    if (walkEnd > times->start)
        std::fprintf(stderr, "last folder to Search completed: %.3f ms\n",
                     std::chrono::duration<double, std::milli>(times->completed - walkEnd).count());
    if (network)
        platform::net::UninstallSmbNetwork();
    const SearchFailures& failures = COrvane::failures;
    if (!failures.Any())
        return 0;
    std::fprintf(stderr, "unreadable: %lld folders, %lld files, %lld shares, %lld servers\n",
                 static_cast<long long>(failures.unreadableFolders),
                 static_cast<long long>(failures.unreadableFiles),
                 static_cast<long long>(failures.unreadableShares),
                 static_cast<long long>(failures.unreadableServers));
    return 1;
}
