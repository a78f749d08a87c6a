// A measuring tool, not part of the program: one search run headless over local folders, as the
// program runs it (the engine's threads and a tree of checked folders), printing what it finds.
//
//   orvane-search [-m MASKS] [-t TEXT] [--min-size N | --max-size N] [--after DATE] [--before DATE]
//                 [-j THREADS] [-c] FOLDER...
//
// Each found item is printed as "path<TAB>size<TAB>modified" (local time), or with -c only their
// number. The time from the start to the end of the search goes to standard error. DATE is
// YYYY-MM-DD and bounds the modified time, both days included.

#include "engine/MemorySearchTree.h"
#include "engine/Orvane.h"
#include "engine/ResultSink.h"
#include "platform/base/TextCodec.h"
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

struct Options {
    CString masks = L"*";
    std::optional<CString> text;
    std::optional<long long> minSize;
    std::optional<long long> maxSize;
    std::optional<COleDateTime> after;
    std::optional<COleDateTime> before;
    int threads = 8;
    bool countOnly = false;
    std::vector<std::string> folders;
};

CString Wide(const std::string& text) {
    return CString(platform::text::Utf8ToWide(text).c_str());
}

std::optional<COleDateTime> ParseDay(const std::string& text, int hour, int minute, int second) {
    int year = 0;
    int month = 0;
    int day = 0;
    if (std::sscanf(text.c_str(), "%d-%d-%d", &year, &month, &day) != 3)
        return std::nullopt;
    COleDateTime date(year, month, day, hour, minute, second);
    if (date.GetStatus() != COleDateTime::valid)
        return std::nullopt;
    return date;
}

int Usage() {
    std::fprintf(stderr, "usage: orvane-search [-m MASKS] [-t TEXT] [--min-size N | --max-size N] "
                         "[--after YYYY-MM-DD] [--before YYYY-MM-DD] [-j THREADS] [-c] FOLDER...\n");
    return 2;
}

std::optional<Options> ParseArguments(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "-c") {
            options.countOnly = true;
        } else if (arg.starts_with("-") && !hasValue) {
            return std::nullopt;
        } else if (arg == "-m") {
            options.masks = Wide(argv[++i]);
        } else if (arg == "-t") {
            options.text = Wide(argv[++i]);
        } else if (arg == "--min-size") {
            options.minSize = std::atoll(argv[++i]);
        } else if (arg == "--max-size") {
            options.maxSize = std::atoll(argv[++i]);
        } else if (arg == "--after") {
            if (!(options.after = ParseDay(argv[++i], 0, 0, 0)))
                return std::nullopt;
        } else if (arg == "--before") {
            if (!(options.before = ParseDay(argv[++i], 23, 59, 59)))
                return std::nullopt;
        } else if (arg == "-j") {
            options.threads = std::atoi(argv[++i]);
        } else if (arg.starts_with("-")) {
            return std::nullopt;
        } else {
            options.folders.push_back(std::filesystem::absolute(arg).lexically_normal().string());
        }
    }
    if (options.folders.empty() || (options.minSize && options.maxSize))
        return std::nullopt;
    return options;
}

SearchCriteria CriteriaOf(const Options& options) {
    SearchCriteria criteria;
    criteria.strFileMask = options.masks;
    if (options.text) {
        criteria.bTextFilter = TRUE;
        criteria.strText = *options.text;
    }
    if (options.minSize || options.maxSize) {
        criteria.bSizeFilter = TRUE;
        criteria.nSizeMode = options.minSize ? SearchCriteria::kAtLeast : SearchCriteria::kAtMost;
        criteria.nSizeLimit = options.minSize ? *options.minSize : *options.maxSize;
    }
    if (options.after || options.before) {
        criteria.bDateFilter = TRUE;
        criteria.dateFilter.nWhichTime = CFindDate::kModified;
        criteria.dateFilter.dateFrom = options.after.value_or(COleDateTime(100, 1, 1, 0, 0, 0));
        criteria.dateFilter.dateTo = options.before.value_or(COleDateTime(9999, 12, 31, 23, 59, 59));
    }
    return criteria;
}

// Prints the rows as they come (always under the engine's result lock, so one at a time) and
// says when the search has ended.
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
        if (searching)
            return;
        {
            const std::lock_guard<std::mutex> hold(m_lock);
            m_ended = true;
        }
        m_endedChanged.notify_all();
    }
    void ExportResults() override {}

    void WaitForEnd() {
        std::unique_lock<std::mutex> hold(m_lock);
        m_endedChanged.wait(hold, [&] { return m_ended; });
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
    bool m_ended = false;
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

    CMemorySearchTree tree;
    const HTREEITEM myComputer = tree.Add(nullptr, L"My Computer", kTreeContainer, kPartlyChecked);
    for (const std::string& folder : options->folders)
        tree.Add(myComputer, Wide(folder), kTreeLocal, kChecked);
    PrintingSink sink(options->countOnly);
    COrvane::SetTreeCtrl(&tree);
    COrvane::SetListCtrl(&sink);
    COrvane::searchCriteria = CriteriaOf(*options);

    const auto start = std::chrono::steady_clock::now();
    if (!StartSearch()) {
        std::fprintf(stderr, "orvane-search: the search could not start\n");
        return 1;
    }
    sink.WaitForEnd();
    const auto ended = std::chrono::steady_clock::now();
    StopSearch(TRUE); // only waits for the master, which has said its last
    sink.Flush();
    if (options->countOnly)
        std::printf("%lld\n", sink.Count());
    std::fflush(stdout);
    std::fprintf(stderr, "%.1f ms\n", std::chrono::duration<double, std::milli>(ended - start).count());
    return 0;
}
