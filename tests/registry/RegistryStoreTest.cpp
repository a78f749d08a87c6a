/*
 * Checks the store beneath the registry calls: where its file lies, what survives a reopen, and
 * how it fares with a second process, a second thread, a newer layout or an unusable folder.
 * ReopenStore is the hinge of most tests: it ends the current connection and its handles, and the
 * next registry call opens whatever the environment then names. Some tests open the file with
 * SQLite directly, to see or change what the registry calls do not show.
 */
#include "tests/registry/RegistryFixture.h"

#include <gmock/gmock.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

namespace {

// Sets or clears an environment variable for one scope.
class EnvOverride {
public:
    EnvOverride(const char* name, const char* value) : m_name(name) {
        // The old value is copied, because the pointer from getenv may not outlast the change
        // below. An unset variable leaves m_old empty, which tells the destructor to unset it
        // again.
        if (const char* old = std::getenv(name))
            m_old = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~EnvOverride() { m_old ? setenv(m_name, m_old->c_str(), 1) : unsetenv(m_name); }

private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass literals.
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST_F(RegistryTest, ValuesPersistAcrossAReopenOfTheStore) {
    HKEY user = Create(L"Software\\Persist");
    ASSERT_EQ(SetString(user, L"Name", L"kept"), ERROR_SUCCESS);
    HKEY machine = Create(L"Software\\Persist", HKEY_LOCAL_MACHINE);
    ASSERT_EQ(SetDword(machine, L"Count", 3), ERROR_SUCCESS);
    RegCloseKey(machine);

    platform::registry::ReopenStore();
    // Handles do not survive a reopen: they could name keys of another store.
    EXPECT_EQ(SetDword(user, L"Count", 1), ERROR_INVALID_HANDLE);

    // The stale handle is simply overwritten, as the reopen has already ended it.
    ASSERT_EQ(Open(L"Software\\Persist", user, KEY_READ), ERROR_SUCCESS);
    EXPECT_EQ(QueryString(user, L"Name"), L"kept");
    ASSERT_EQ(Open(L"Software\\Persist", machine, KEY_READ, HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
    EXPECT_EQ(QueryDword(machine, L"Count"), 3u);
    RegCloseKey(user);
    RegCloseKey(machine);
}

TEST_F(RegistryTest, TheStoreIsAWriteAheadLoggedDatabaseInTheChosenFolder) {
    RegCloseKey(Create(L"Touch"));
    const auto file = m_dir / "registry.db";
    ASSERT_TRUE(std::filesystem::exists(file));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

TEST_F(RegistryTest, WithoutItsOwnVariableTheStoreFollowsTheConfigFolders) {
    // The store's own variable takes precedence, and SetUp has set it, so it must go before the
    // config folders can count.
    const EnvOverride noDir("ORVANE_REGISTRY_DIR", nullptr);
    const std::string home = (m_dir / "home").string();
    const std::string config = (m_dir / "config").string();
    struct {
        const char* xdg;
        std::filesystem::path expected;
    } const cases[] = {
        {config.c_str(), m_dir / "config" / "orvane" / "registry.db"},
        {nullptr, m_dir / "home" / ".config" / "orvane" / "registry.db"},
        {"relative/is/ignored", m_dir / "home" / ".config" / "orvane" / "registry.db"},
    };
    const EnvOverride homeOverride("HOME", home.c_str());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.string());
        // The second and third cases expect the same file. Without this, the third would pass on
        // the one the second left behind.
        std::filesystem::remove_all(m_dir / "home");
        const EnvOverride xdg("XDG_CONFIG_HOME", c.xdg);
        platform::registry::ReopenStore();
        RegCloseKey(Create(L"Located"));
        EXPECT_TRUE(std::filesystem::exists(c.expected));
    }
    platform::registry::ReopenStore();
}

TEST_F(RegistryTest, TwoProcessesWritingToOneStoreAtOnceBothLand) {
    constexpr int kWriters = 2;
    constexpr int kValuesEach = 300;
    RegCloseKey(Create(L"Shared"));
    // A connection must not cross a fork; each writer opens the store itself.
    platform::registry::ReopenStore();

    pid_t children[kWriters];
    for (int writer = 0; writer < kWriters; ++writer) {
        // Both children start from a closed store and use names of their own, "w0_..." and
        // "w1_...", so neither overwrites the other's values.
        children[writer] = fork();
        ASSERT_NE(children[writer], -1);
        if (children[writer] == 0) {
            HKEY key = nullptr;
            bool ok = Open(L"Shared", key, KEY_WRITE) == ERROR_SUCCESS;
            for (int i = 0; ok && i < kValuesEach; ++i) {
                const std::wstring name = L"w" + std::to_wstring(writer) + L"_" + std::to_wstring(i);
                ok = SetDword(key, name.c_str(), static_cast<DWORD>(i)) == ERROR_SUCCESS;
            }
            // As the program does at its end: what waited for the other writer's lock is written now.
            ok = ok && platform::registry::FinishPendingWrites(10'000).empty();
            // Leaves at once, without running the destructors and test teardown copied from the
            // parent, which would act on the folder still in use.
            _exit(ok ? 0 : 1);
        }
    }

    // One deadline serves both children, so a hung writer cannot stall the test run for longer
    // than about a minute.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (pid_t child : children) {
        int status = 0;
        // With WNOHANG the call returns 0 while the child runs and its id once it has ended.
        while (waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(child, SIGKILL);
                // Collects the killed child. Its status then shows a signal and not an exit, so
                // the check below fails for it.
                waitpid(child, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writer " << child << " failed";
    }

    HKEY key = nullptr;
    ASSERT_EQ(Open(L"Shared", key, KEY_READ), ERROR_SUCCESS);
    DWORD values = 0;
    ASSERT_EQ(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr,
                               nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    // All names differ, so 2 * 300 = 600 values must be there; one lost write would show in the
    // count.
    EXPECT_EQ(values, static_cast<DWORD>(kWriters * kValuesEach));
    EXPECT_EQ(QueryDword(key, L"w0_299"), 299u);
    EXPECT_EQ(QueryDword(key, L"w1_299"), 299u);
    RegCloseKey(key);
}

// The program runs on its defaults in memory, and says why.
TEST_F(RegistryTest, AStoreLaidOutByANewerProgramIsLeftAlone) {
    RegCloseKey(Create(L"Old"));
    // Ends the store's own connection before the file is altered through another; the next
    // registry call then meets the new number.
    platform::registry::ReopenStore();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((m_dir / "registry.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version=2", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    HKEY key = nullptr;
    // The key is in the file, yet it is not found: nothing is read from a store with a layout this
    // program does not know.
    EXPECT_EQ(Open(L"Old", key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(SetDword(HKEY_CURRENT_USER, L"v", 1), ERROR_SUCCESS);
    EXPECT_NE(platform::registry::TakeUnwritableStore().find(L"has a newer layout (2)"), std::wstring::npos);
    EXPECT_TRUE(platform::registry::TakeMovedAsideStore().empty()) << "not damaged: it stays where it is";
    platform::registry::ReopenStore();
    ASSERT_EQ(sqlite3_open((m_dir / "registry.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* version = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &version, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(version), SQLITE_ROW);
    // Still 2 after the write above, so opening the store did not set the number back to its own.
    EXPECT_EQ(sqlite3_column_int(version, 0), 2);
    sqlite3_finalize(version);
    sqlite3_close(db);
}

TEST_F(RegistryTest, AFolderThatCannotBeCreatedKeepsTheSettingsInMemory) {
    { std::ofstream(m_dir / "file") << "not a folder"; }
    // The parent of "sub" is an ordinary file, so the folder cannot be made and the store has
    // nowhere to go.
    UseStoreIn(m_dir / "file" / "sub");
    EXPECT_EQ(SetDword(HKEY_CURRENT_USER, L"v", 1), ERROR_SUCCESS);
    EXPECT_EQ(QueryDword(HKEY_CURRENT_USER, L"v"), 1u);

    // Once the variable names a usable folder the store opens again, without what memory held.
    UseStoreIn(m_dir.Path());
    HKEY key = nullptr;
    // With neither a buffer nor a size, the call only asks whether the value exists.
    EXPECT_EQ(RegQueryValueExW(HKEY_CURRENT_USER, L"v", nullptr, nullptr, nullptr, nullptr),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(SetDword(HKEY_CURRENT_USER, L"v", 1), ERROR_SUCCESS);
    EXPECT_EQ(Open(L"", key), ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST_F(RegistryTest, OneThreadWritesWhileAnotherReads) {
    constexpr DWORD kRounds = 300;
    HKEY key = Create(L"Engine");
    // Written before the reader starts, so that its very first query finds a value.
    ASSERT_EQ(SetDword(key, L"Threads", 0), ERROR_SUCCESS);
    std::atomic<bool> readerFailed = false;
    std::atomic<bool> writing = true;

    // The writer only ever raises the number, so a reader that sees it fall has read something
    // stale. Each round opens and closes a handle of its own, which also sets opening against
    // writing.
    std::thread reader([&] {
        DWORD last = 0;
        while (writing) {
            HKEY own = nullptr;
            DWORD value = 0;
            DWORD size = sizeof(value);
            if (Open(L"Engine", own, KEY_READ) != ERROR_SUCCESS ||
                RegQueryValueExW(own, L"Threads", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size) !=
                    ERROR_SUCCESS ||
                value < last)
                readerFailed = true;
            last = value;
            RegCloseKey(own);
        }
    });
    for (DWORD i = 1; i <= kRounds; ++i)
        EXPECT_EQ(SetDword(key, L"Threads", i), ERROR_SUCCESS);
    // Must come before the join, since the reader loops until it sees this.
    writing = false;
    reader.join();
    EXPECT_FALSE(readerFailed);
    EXPECT_EQ(QueryDword(key, L"Threads"), kRounds);
    RegCloseKey(key);
}

} // namespace
