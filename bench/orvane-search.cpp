// A measuring tool, not part of the program: one search run headless, as the program runs it (the
// engine's threads and a tree of checked folders, or IP ranges), printing what it finds.
//
//   orvane-search [-m MASKS] [-s SHARE-MASKS] [-t TEXT] [--min-size N | --max-size N]
//                 [--after DATE] [--before DATE] [-j THREADS] [-c] [--port PORT]
//                 FOLDER | \\HOST\SHARE[\DIR] ...
//   orvane-search [options] --ip FROM[-TO] ...
//
// Each found item is printed as "path<TAB>size<TAB>modified" (local time), or with -c only their
// number. DATE is YYYY-MM-DD and bounds the modified time, both days included. UNC paths and IP
// ranges go through the program's SMB network (the helper named by ORVANE_SMB_HELPER, the server
// port by --port or ORVANE_SMB_PORT). Standard error gets the time from the start to the end of
// the search, then the time from the end of the last folder's walk to "Search completed".

#include "OrvaneSearchOptions.h"

#include "engine/MemorySearchTree.h"
#include "engine/Orvane.h"
#include "engine/ResultSink.h"
#include "platform/base/TextCodec.h"
#include "platform/net/SmbNetwork.h"
#include "platform/registry/Profile.h"
#include "platform/registry/Registry.h"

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

// Prints the rows as they come (always under the engine's result lock, so one at a time) and
// notes when "Search completed" arrives.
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
    void SetStatusText(const CString& text) override {
        if (text != L"Search completed")
            return;
        {
            const std::lock_guard<std::mutex> hold(m_lock);
            m_completed = std::chrono::steady_clock::now();
        }
        m_endedChanged.notify_all();
    }
    void SetItemCountText(const CString&) override {}
    void SetPercent(int) override {}
    void SetSearchState(BOOL) override {}
    void ExportResults() override {}

    std::chrono::steady_clock::time_point WaitForEnd() {
        std::unique_lock<std::mutex> hold(m_lock);
        m_endedChanged.wait(hold, [&] { return m_completed.has_value(); });
        return *m_completed;
    }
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
    std::mutex m_lock;
    std::condition_variable m_endedChanged;
    std::optional<std::chrono::steady_clock::time_point> m_completed;
};

// The thread count goes through a registry of the tool's own, so the user's settings stay as
// they are.
class ScratchRegistry {
public:
    explicit ScratchRegistry(int threads) {
        char pattern[] = "/tmp/orvane-search-XXXXXX";
        if (mkdtemp(pattern) != nullptr)
            m_folder = pattern;
        setenv("ORVANE_REGISTRY_DIR", m_folder.c_str(), 1);
        platform::registry::ReopenStore();
        platform::registry::Profile profile(L"Orvane");
        profile.SetRegistryKey(L"Orvane");
        profile.WriteProfileInt(L"thread", L"count", threads);
    }
    ~ScratchRegistry() {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

private:
    std::filesystem::path m_folder;
};

// The searched places as the search area's tree: local folders under "My Computer", UNC paths
// under a network node, each as a checked share whose text holds the rest of the path.
void FillTree(CMemorySearchTree& tree, const Options& options) {
    if (!options.folders.empty()) {
        const HTREEITEM myComputer = tree.Add(nullptr, L"My Computer", kTreeContainer, kPartlyChecked);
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

} // namespace

int main(int argc, char** argv) {
    if (argc == 1) {
        Usage();
        return 0; // run bare by the benchmark script: nothing to measure
    }
    const std::optional<Options> options = ParseArguments(argc, argv);
    if (!options)
        return Usage();
    const ScratchRegistry registry(options->threads);
    if (options->port)
        setenv("ORVANE_SMB_PORT", options->port->c_str(), 1);
    const bool network = !options->uncPaths.empty() || !options->ipRanges.empty();
    if (network)
        platform::net::InstallSmbNetwork();

    CMemorySearchTree tree;
    FillTree(tree, *options);
    for (const CIPRange& range : options->ipRanges)
        COrvane::additionalRanges.Add(range);
    PrintingSink sink(options->countOnly);
    COrvane::SetTreeCtrl(&tree);
    COrvane::SetListCtrl(&sink);
    COrvane::searchCriteria = CriteriaOf(*options);

    const auto start = std::chrono::steady_clock::now();
    if (!StartSearch()) {
        std::fprintf(stderr, "orvane-search: the search could not start\n");
        return 1;
    }
    const auto completed = sink.WaitForEnd();
    StopSearch(TRUE); // only waits for the master, which has said its last
    sink.Flush();
    if (options->countOnly)
        std::printf("%lld\n", sink.Count());
    std::fflush(stdout);
    const auto walkEnd = engine::LastWalkEnd();
    std::fprintf(stderr, "%.1f ms\n", std::chrono::duration<double, std::milli>(completed - start).count());
    if (walkEnd > start)
        std::fprintf(stderr, "last folder to Search completed: %.3f ms\n",
                     std::chrono::duration<double, std::milli>(completed - walkEnd).count());
    if (network)
        platform::net::UninstallSmbNetwork();
    return 0;
}
