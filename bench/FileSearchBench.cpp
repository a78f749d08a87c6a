// How fast the search engine can list folders: 200 folders of 500 files each, listed with every
// name wanted ("*") and with a mask that rejects nine names in ten, whose entries are never
// examined further; and the engine's walk of them all as one entry on 1, 8 and 40 workers.

#include "engine/FolderQueue.h"
#include "engine/FolderWalk.h"
#include "engine/ResultSink.h"
#include "engine/SearchCriteria.h"
#include "engine/SearchFailures.h"
#include "platform/base/TextCodec.h"
#include "platform/kernel/FileSearch.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kFolders = 200;
constexpr int kFilesPerFolder = 500;

class Tree {
public:
    Tree() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvane-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary folder from " + pattern);
        }
        m_root = pattern;
        for (int d = 0; d < kFolders; ++d) {
            const std::string folder = m_root + "/folder" + std::to_string(d);
            mkdir(folder.c_str(), 0755);
            for (int f = 0; f < kFilesPerFolder; ++f) {
                const char* extension = f % 10 == 0 ? ".mp3" : ".txt";
                const std::string file = folder + "/file" + std::to_string(f) + extension;
                close(open(file.c_str(), O_CREAT | O_WRONLY, 0644));
            }
        }
    }
    ~Tree() { std::filesystem::remove_all(m_root); }
    std::wstring Root() const { return platform::text::Utf8ToWide(m_root); }

private:
    std::string m_root;
};

const Tree& TheTree() {
    static const Tree tree;
    return tree;
}

// Counts the entries one listing yields, as the engine's workers read them.
std::size_t List(const std::wstring& pattern) {
    std::size_t entries = 0;
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(pattern.c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) {
        return 0;
    }
    do {
        ++entries;
    } while (FindNextFileW(search, &data));
    FindClose(search);
    return entries;
}

std::size_t ListEachFolder(const std::wstring& root, const std::wstring& mask) {
    std::size_t entries = 0;
    for (int d = 0; d < kFolders; ++d) {
        entries += List(root + L"/folder" + std::to_wstring(d) + L"/" + mask);
    }
    return entries;
}

void BM_ListEverything(benchmark::State& state) {
    const std::wstring root = TheTree().Root();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ListEachFolder(root, L"*"));
    }
    state.SetItemsProcessed(state.iterations() * kFolders * kFilesPerFolder);
}
BENCHMARK(BM_ListEverything)->Unit(benchmark::kMillisecond);

void BM_ListMatchingMask(benchmark::State& state) {
    const std::wstring root = TheTree().Root();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ListEachFolder(root, L"*.mp3"));
    }
    state.SetItemsProcessed(state.iterations() * kFolders * kFilesPerFolder);
}
BENCHMARK(BM_ListMatchingMask)->Unit(benchmark::kMillisecond);

// Rows counted from every walking thread at once.
class CountingSink : public CResultSink {
public:
    void AddItem(const CFoundItem&) override { rows.fetch_add(1, std::memory_order_relaxed); }
    void ClearResults() override {}
    void SetStatusText(const CString&) override {}
    // The program's sink shows one text per batch: most are never made.
    bool WantsStatusText() const override { return false; }
    void SetItemCountText(const CString&) override {}
    void SetPercent(int) override {}
    void SetSearchState(BOOL) override {}
    void ExportResults() override {}

    std::atomic<std::size_t> rows{0};
};

// The whole tree as one queue entry, walked by the number of workers given, which hand folders
// to each other: more workers must never make it slower.
void BM_WalkOneEntry(benchmark::State& state) {
    const CString root(TheTree().Root().c_str());
    const int workers = static_cast<int>(state.range(0));
    SearchCriteria criteria;
    criteria.strFileMask = L"*.mp3";
    for (auto _ : state) {
        CountingSink sink;
        engine::FailureCounter failures;
        std::promise<void> dry;
        CFolderQueue queue([&] { dry.set_value(); }, [](int) {});
        queue.BeginProducing();
        queue.Push(root);
        std::vector<std::thread> threads;
        for (int i = 0; i < workers; ++i)
            threads.emplace_back([&] {
                CFolderWalk walk(criteria, sink, queue.StopFlag(), failures);
                while (const std::optional<CQueuedFolder> entry = queue.Take()) {
                    walk.WalkQueued(*entry, queue);
                    queue.Release(entry->path);
                }
            });
        queue.EndProducing();
        dry.get_future().wait();
        queue.Stop();
        for (std::thread& thread : threads)
            thread.join();
        benchmark::DoNotOptimize(sink.rows.load());
    }
    state.SetItemsProcessed(state.iterations() * kFolders * kFilesPerFolder);
}
BENCHMARK(BM_WalkOneEntry)->Arg(1)->Arg(8)->Arg(40)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
