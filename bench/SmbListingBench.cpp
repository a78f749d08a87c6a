// Listing a loopback SMB share of 11,000 entries (100 folders of 109 files) through FindFirstFileW
// with 1 to 8 threads, each borrowing its own helper process, against `smbclient -N -c 'recurse;
// ls'` on the same tree. bench/smb-listing sets up the server and the tree, measures smbclient and
// runs this program with ORVANE_SMB_BENCH_ROOT (the tree's UNC path) and ORVANE_SMBCLIENT_SECONDS.

#include "RatioReporter.h"
#include "platform/kernel/FileAttributes.h"
#include "platform/kernel/FileSearch.h"
#include "platform/net/SmbNetwork.h"

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t kEntries = 11000;

std::wstring BenchRoot() {
    const char* root = std::getenv("ORVANE_SMB_BENCH_ROOT");
    return root ? std::wstring(root, root + std::strlen(root)) : std::wstring();
}

// Walks the tree with the given number of threads, as the engine's folder workers do: each takes a
// folder, lists it and queues its subfolders. Returns the number of entries seen.
std::size_t Walk(const std::wstring& root, int threads) {
    std::mutex lock;
    std::condition_variable wake;
    std::vector<std::wstring> folders{root};
    int busy = 0;
    std::size_t entries = 0;
    auto worker = [&] {
        std::unique_lock guard(lock);
        for (;;) {
            wake.wait(guard, [&] { return !folders.empty() || busy == 0; });
            if (folders.empty())
                return;
            const std::wstring folder = std::move(folders.back());
            folders.pop_back();
            ++busy;
            guard.unlock();
            std::vector<std::wstring> found;
            std::size_t seen = 0;
            WIN32_FIND_DATAW data;
            HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &data);
            if (search != INVALID_HANDLE_VALUE) {
                do {
                    const std::wstring name = data.cFileName;
                    if (name == L"." || name == L"..")
                        continue;
                    ++seen;
                    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                        found.push_back(folder + L"\\" + name);
                } while (FindNextFileW(search, &data));
                FindClose(search);
            }
            guard.lock();
            --busy;
            entries += seen;
            folders.insert(folders.end(), found.begin(), found.end());
            wake.notify_all();
        }
    };
    std::vector<std::thread> pool;
    for (int i = 0; i < threads; ++i)
        pool.emplace_back(worker);
    for (auto& thread : pool)
        thread.join();
    return entries;
}

// The machine's load averages over 1, 5 and 15 minutes: on a shared machine a figure means little
// without them.
std::string LoadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

void BM_ListShare(benchmark::State& state) {
    const std::wstring root = BenchRoot();
    // Helpers are started once and reused across searches: the first walk starts and connects
    // them, and is not measured.
    Walk(root, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const std::size_t entries = Walk(root, static_cast<int>(state.range(0)));
        if (entries != kEntries) {
            state.SkipWithError(("listed " + std::to_string(entries) + " entries, not 11000").c_str());
            return;
        }
    }
}
BENCHMARK(BM_ListShare)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->UseRealTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    const char* baseline = std::getenv("ORVANE_SMBCLIENT_SECONDS");
    if (BenchRoot().empty() || !baseline) {
        std::fprintf(stderr, "SmbListingBench: run it through bench/smb-listing, which starts the server\n");
        return 0;
    }
    platform::net::InstallSmbNetwork();
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double smbclientMs = std::atof(baseline) * 1000.0;
    std::printf("\nsmbclient -N -c 'recurse; ls' on the same tree: %.1f ms (load %s)\n", smbclientMs,
                LoadAverage().c_str());
    for (const auto& [name, ms] : reporter.times)
        std::printf("%-28s best %8.1f ms %.2fx, median %8.1f ms %.2fx smbclient (goal at most 0.5x)\n",
                    name.c_str(), ms.best, ms.best / smbclientMs, ms.median, ms.median / smbclientMs);
    benchmark::Shutdown();
    platform::net::UninstallSmbNetwork();
    return 0;
}
