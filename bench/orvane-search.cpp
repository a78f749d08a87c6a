// A measuring tool, not part of the program: one search run headless by the program's engine, with
// the search area held in memory and the results taken from the engine's threads as they come. It
// links the engine and what the engine stands on, nothing that makes windows or draws.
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
// processes are running, as they are in a program that has searched before. Standard error gets the time
// from the start to the end of the search, then the time from the end of the last folder's walk to
// "Search completed".
//
// When folders, shares or servers could not be read, standard error gets their counts after the
// times. Exit status: 0 when the search ran and read everything; 1 when it could not run or could
// not read something; 2 for a command line it cannot take or a folder that does not exist.

#include "OrvaneSearchOptions.h"

#include "engine/MemorySearchTree.h"
#include "engine/ResultSink.h"
#include "engine/Search.h"
#include "platform/base/TextCodec.h"
#include "platform/net/SmbNetwork.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace orvanesearch;

// Takes the rows on whichever engine thread finds them, and notes when the search ends: the
// engine says "Search completed" as its search state ends, and only then adds, as a status text,
// what could not be read.
class PrintingSink : public CResultSink {
public:
    explicit PrintingSink(bool countOnly) : m_countOnly(countOnly) {}

    void AddItem(const CFoundItem& item) override {
        if (m_countOnly) {
            const std::lock_guard<std::mutex> hold(m_lock);
            ++m_count;
            return;
        }
        // Made before the lock is taken: the other engine threads need not wait for it.
        std::string line = platform::text::WideToUtf8(item.GetPath().View());
        line += '\t';
        line += std::to_string(item.GetSize());
        line += '\t';
        line += platform::text::WideToUtf8(item.GetModified().Format(L"%Y-%m-%d %H:%M:%S").View());
        line += '\n';
        const std::lock_guard<std::mutex> hold(m_lock);
        ++m_count;
        m_out += line;
        if (m_out.size() >= kFlushBytes)
            WriteOut();
    }
    bool KeepsRows() const override { return !m_countOnly; }
    void CountItems(std::size_t count) override { m_counted.fetch_add(count, std::memory_order_relaxed); }
    void ClearResults() override {}
    void SetStatusText(const CString&) override {}
    void SetItemCountText(const CString&) override {}
    void SetPercent(int) override {}
    void SetSearchState(BOOL searching) override {
        if (searching)
            return;
        {
            const std::lock_guard<std::mutex> hold(m_lock);
            m_completed = std::chrono::steady_clock::now();
        }
        m_ended.notify_all();
    }
    void ExportResults() override {}

    // Waits for the search's end; its time then.
    std::chrono::steady_clock::time_point WaitForCompletion() {
        std::unique_lock<std::mutex> hold(m_lock);
        m_ended.wait(hold, [this] { return m_completed.has_value(); });
        return *m_completed;
    }
    // Once the search has ended.
    void Flush() {
        const std::lock_guard<std::mutex> hold(m_lock);
        WriteOut();
    }
    long long Count() const { return m_count + static_cast<long long>(m_counted.load()); }

private:
    static constexpr std::size_t kFlushBytes = 1 << 20;

    void WriteOut() {
        std::fwrite(m_out.data(), 1, m_out.size(), stdout);
        m_out.clear();
    }

    const bool m_countOnly;
    std::mutex m_lock; // guards everything below
    std::condition_variable m_ended;
    std::string m_out;
    long long m_count = 0;
    std::atomic<std::size_t> m_counted{0}; // found by a walk without their rows
    std::optional<std::chrono::steady_clock::time_point> m_completed;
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
// the path.
void FillTree(CMemorySearchTree& tree, const Options& options) {
    if (!options.folders.empty()) {
        const HTREEITEM myComputer = tree.AddLocalRoot(L"My Computer", kPartlyChecked);
        for (const std::string& folder : options.folders)
            tree.Add(myComputer, Wide(folder), kTreeLocal, kChecked);
    }
    if (options.uncPaths.empty())
        return;
    const HTREEITEM network = tree.Add(nullptr, L"Network", kTreeContainer, kPartlyChecked);
    for (const CString& path : options.uncPaths) {
        const int slash = path.Find(L'\\', 2);
        const CString computer = slash < 0 ? path : path.Left(slash);
        const HTREEITEM node =
            tree.Add(network, computer, kTreeComputer, slash < 0 ? kChecked : kPartlyChecked);
        if (slash >= 0)
            tree.Add(node, path.Mid(slash + 1), kTreeShare, kChecked);
    }
}

struct SearchTimes {
    std::chrono::steady_clock::time_point start;
    std::chrono::steady_clock::time_point completed;
};

// Runs one search to its end.
std::optional<SearchTimes> RunSearch(SearchRequest request, PrintingSink& printer) {
    request.sink = &printer;
    const auto start = std::chrono::steady_clock::now();
    if (!StartSearch(std::move(request))) {
        std::fprintf(stderr, "orvane-search: the search could not start\n");
        return std::nullopt;
    }
    const auto completed = printer.WaitForCompletion();
    StopSearch(TRUE); // after "Search completed" it only waits for the master to end
    return SearchTimes{start, completed};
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
    // First of all, so that the SMB helper loads its library while the tool makes its tree.
    const bool network = !options->uncPaths.empty() || !options->ipRanges.empty();
    if (network) {
        platform::net::InstallSmbNetwork();
        platform::net::StartSmbHelpers();
    }

    CMemorySearchTree tree;
    FillTree(tree, *options);
    SearchRequest request;
    request.criteria = CriteriaOf(*options);
    request.threadCount = engine::BoundedThreadCount(options->threads);
    request.tree = &tree;
    request.additionalRanges = options->ipRanges;
    if (options->warm) {
        PrintingSink unmeasured(true);
        if (!RunSearch(request, unmeasured))
            return 1;
    }
    PrintingSink printer(options->countOnly);
    const std::optional<SearchTimes> times = RunSearch(request, printer);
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
    const SearchFailures failures = engine::LastFailures();
    if (!failures.Any())
        return 0;
    std::fprintf(stderr, "unreadable: %lld folders, %lld files, %lld shares, %lld servers\n",
                 static_cast<long long>(failures.unreadableFolders),
                 static_cast<long long>(failures.unreadableFiles),
                 static_cast<long long>(failures.unreadableShares),
                 static_cast<long long>(failures.unreadableServers));
    return 1;
}
