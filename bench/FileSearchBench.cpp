// How fast the search engine can list folders: 200 folders of 500 files each, listed with every
// name wanted ("*") and with a mask that rejects nine names in ten, whose entries are never
// examined further.

#include "platform/base/TextCodec.h"
#include "platform/kernel/FileSearch.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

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

} // namespace

BENCHMARK_MAIN();
