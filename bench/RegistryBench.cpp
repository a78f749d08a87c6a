// The settings load of a session: many small values written one by one (each its own
// transaction), then read back. Goal: 10,000 writes and 10,000 reads in under a second.

#include "platform/registry/Registry.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kValues = 10000;

// A store of the benchmark's own in a fresh temporary folder, removed afterwards.
class TemporaryStore {
public:
    TemporaryStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvane-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        m_folder = pattern;
        setenv("ORVANE_REGISTRY_DIR", m_folder.c_str(), 1);
        platform::registry::ReopenStore();
    }
    ~TemporaryStore() {
        platform::registry::ReopenStore();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    TemporaryStore(const TemporaryStore&) = delete;
    TemporaryStore& operator=(const TemporaryStore&) = delete;

private:
    std::filesystem::path m_folder;
};

std::vector<std::wstring> ValueNames() {
    std::vector<std::wstring> names;
    names.reserve(kValues);
    for (int i = 0; i < kValues; ++i)
        names.push_back(L"Value" + std::to_wstring(i));
    return names;
}

void SetThenQuery(benchmark::State& state) {
    const TemporaryStore store;
    const std::vector<std::wstring> names = ValueNames();
    const std::wstring text = L"C:\\share\\folder";
    int round = 0;
    std::chrono::duration<double, std::milli> setting{0}, querying{0};
    for (auto _ : state) {
        state.PauseTiming();
        HKEY key = nullptr;
        const std::wstring path = L"Software\\Bench\\Round" + std::to_wstring(round++);
        if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                            nullptr) != ERROR_SUCCESS) {
            state.SkipWithError("cannot create the benchmark key");
            break;
        }
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kValues; ++i) {
            const LONG result = i % 2 == 0
                                    ? RegSetValueExW(key, names[i].c_str(), 0, REG_DWORD,
                                                     reinterpret_cast<const BYTE*>(&i), sizeof(i))
                                    : RegSetValueExW(key, names[i].c_str(), 0, REG_SZ,
                                                     reinterpret_cast<const BYTE*>(text.c_str()),
                                                     static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
            if (result != ERROR_SUCCESS)
                state.SkipWithError("RegSetValueExW failed");
        }
        const auto written = std::chrono::steady_clock::now();
        wchar_t buffer[64];
        for (int i = 0; i < kValues; ++i) {
            DWORD size = sizeof(buffer);
            if (RegQueryValueExW(key, names[i].c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(buffer),
                                 &size) != ERROR_SUCCESS)
                state.SkipWithError("RegQueryValueExW failed");
            benchmark::DoNotOptimize(buffer);
        }
        querying += std::chrono::steady_clock::now() - written;
        setting += written - start;
        RegCloseKey(key);
    }
    state.SetItemsProcessed(state.iterations() * 2 * kValues);
    state.counters["set_ms"] = setting.count() / static_cast<double>(state.iterations());
    state.counters["query_ms"] = querying.count() / static_cast<double>(state.iterations());
}

BENCHMARK(SetThenQuery)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
