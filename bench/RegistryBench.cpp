// The settings load of a session: many small values written one by one (each its own
// transaction), then read back. Goal: 10,000 writes and 10,000 reads in under a second.
// Start-up while another instance is in the middle of a write: opening the store and reading the
// settings never waits for it (goal: under 10 ms), and a write gives up within 200 ms.

#include "TemporaryStore.h"

#include "platform/registry/Registry.h"

#include <benchmark/benchmark.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Measures the registry store in two situations: writing and reading back many values, and opening
// it while another process holds its write lock. Both benchmarks work through the registry calls
// on a temporary store of their own. For the second, a forked child takes the lock directly
// through SQLite and reports over a pipe, so the timed loop starts only once the lock is known to
// be held. The settings have to be written before that point, because later writes are expected to
// be refused.
constexpr int kValues = 10000;

// Another instance of the program holding the store's write lock until it is killed.
class LockHolder {
public:
    // Forks a child that takes the lock, then blocks until the child has sent one byte: 'y' if it
    // holds the lock, 'n' if not. If the pipe or the fork fails, m_held stays false, so callers
    // must check Held() before relying on the lock.
    explicit LockHolder(const std::filesystem::path& file) {
        int ready[2];
        if (pipe(ready) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            sqlite3* db = nullptr;
            // BEGIN IMMEDIATE takes SQLite's write lock at once, where a plain BEGIN would wait
            // for the first write. The transaction is never committed, so the lock lasts as long
            // as the child.
            const char held =
                sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK
                    ? 'y'
                    : 'n';
            // The child sleeps here with the connection open, since closing it or exiting would
            // release the lock.
            if (write(ready[1], &held, 1) == 1)
                pause();
            // _exit skips the exit handlers and stream flushing that the child inherited from the
            // benchmark process.
            _exit(0);
        }
        char held = 0;
        m_held = m_pid > 0 && read(ready[0], &held, 1) == 1 && held == 'y';
        close(ready[0]);
        close(ready[1]);
    }
    ~LockHolder() {
        // The test matters beyond skipping a child that was never made: kill with a pid of -1
        // would signal every process this one may signal. SIGKILL ends the pause, and waitpid
        // reaps the child, so the lock is gone when the destructor returns.
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool Held() const { return m_held; }

private:
    pid_t m_pid = -1;
    bool m_held = false;
};

std::vector<std::wstring> ValueNames() {
    std::vector<std::wstring> names;
    names.reserve(kValues);
    for (int i = 0; i < kValues; ++i)
        names.push_back(L"Value" + std::to_wstring(i));
    return names;
}

void SetThenQuery(benchmark::State& state) {
    const bench::TemporaryStore store;
    const std::vector<std::wstring> names = ValueNames();
    const std::wstring text = L"C:\\share\\folder";
    int round = 0;
    std::chrono::duration<double, std::milli> setting{0}, querying{0};
    for (auto _ : state) {
        state.PauseTiming();
        HKEY key = nullptr;
        // Each iteration gets a new key, Round0, Round1 and so on, so its writes create values and
        // do not replace those of the iteration before.
        const std::wstring path = L"Software\\Bench\\Round" + std::to_wstring(round++);
        if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                            nullptr) != ERROR_SUCCESS) {
            state.SkipWithError("cannot create the benchmark key");
            break;
        }
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kValues; ++i) {
            // Even indexes store the index itself as a DWORD, odd ones the text. A REG_SZ size
            // counts bytes and includes the terminator: 15 characters plus one, times the size of
            // wchar_t.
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
            // The call overwrites size with the length of the value it read, so the buffer's full
            // size has to be set again for each value.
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
    // One iteration counts as 20,000 items, 10,000 writes and 10,000 reads.
    state.SetItemsProcessed(state.iterations() * 2 * kValues);
    // The counters split the iteration into its two halves as means: 900 ms of writing over 3
    // iterations shows as 300.
    state.counters["set_ms"] = setting.count() / static_cast<double>(state.iterations());
    state.counters["query_ms"] = querying.count() / static_cast<double>(state.iterations());
}

BENCHMARK(SetThenQuery)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void StartUpWhileAnotherInstanceWrites(benchmark::State& state) {
    const bench::TemporaryStore store;
    const std::vector<std::wstring> names = ValueNames();
    constexpr int kSettings = 6;
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Bench", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
        state.SkipWithError("cannot create the benchmark key");
        return;
    }
    // These writes must come before the lock is taken.
    for (int i = 0; i < kSettings; ++i)
        RegSetValueExW(key, names[i].c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&i), sizeof(i));
    RegCloseKey(key);
    // A connection must not cross a fork.
    platform::registry::ReopenStore();
    // Declared after store, so it is destroyed first: the child is dead before the temporary store
    // is torn down.
    const LockHolder holder(store.Folder() / "registry.db");
    if (!holder.Held()) {
        state.SkipWithError("the other instance could not take the lock");
        return;
    }

    for (auto _ : state) {
        // Reopening inside the loop makes the opening of the store part of each timed start-up,
        // along with the six reads.
        platform::registry::ReopenStore();
        if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Bench", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr) != ERROR_SUCCESS) {
            state.SkipWithError("the settings key did not open under the other instance's lock");
            break;
        }
        for (int i = 0; i < kSettings; ++i) {
            DWORD value = 0;
            DWORD size = sizeof(value);
            if (RegQueryValueExW(key, names[i].c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(&value),
                                 &size) != ERROR_SUCCESS)
                state.SkipWithError("a setting could not be read under the other instance's lock");
            benchmark::DoNotOptimize(value);
        }
        RegCloseKey(key);
    }

    const DWORD value = 1;
    const auto start = std::chrono::steady_clock::now();
    // This write runs once, after the loop, so its wait is not part of the start-up time. Only
    // ERROR_LOCK_VIOLATION is accepted; success would mean that the lock was not in force. The
    // wait is reported as a counter.
    const LONG refused = RegSetValueExW(HKEY_CURRENT_USER, L"Refused", 0, REG_DWORD,
                                        reinterpret_cast<const BYTE*>(&value), sizeof(value));
    const std::chrono::duration<double, std::milli> waited = std::chrono::steady_clock::now() - start;
    if (refused != ERROR_LOCK_VIOLATION)
        state.SkipWithError("a write under the other instance's lock did not fail as locked");
    state.counters["write_refused_ms"] = waited.count();
}

BENCHMARK(StartUpWhileAnotherInstanceWrites)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
