#include "platform/kernel/LastError.h"
#include "tests/registry/RegistryFixture.h"

#include <gmock/gmock.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

using ::testing::HasSubstr;

namespace {

using Clock = std::chrono::steady_clock;

// Generous against a loaded machine, yet far below the seconds a stalled call used to take.
constexpr auto kFailsWithin = std::chrono::milliseconds(900);

// Another running instance in the middle of a write: a process with a connection of its own that
// takes the write lock when told, changes the "Threads" value to 42 without committing, and keeps
// the lock until told to commit or until it is killed. Commands and answers go over pipes, so
// nothing waits on the clock.
class LockHolder {
public:
    explicit LockHolder(const std::filesystem::path& file) {
        int toChild[2];
        int fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            close(toChild[1]);
            close(fromChild[0]);
            Serve(file, toChild[0], fromChild[1]);
        }
        close(toChild[0]);
        close(fromChild[1]);
        m_commands = toChild[1];
        m_answers = fromChild[0];
    }
    ~LockHolder() {
        Die();
        close(m_commands);
        close(m_answers);
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool Hold() { return Ask('h'); }
    bool Commit() { return Ask('c'); }
    void Die() {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    [[noreturn]] static void Serve(const std::filesystem::path& file, int commands, int answers) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            _exit(1);
        char command = 0;
        while (read(commands, &command, 1) == 1) {
            const char* sql = command == 'h' ? "BEGIN IMMEDIATE; UPDATE vals SET data = x'2A000000' "
                                               "WHERE name = 'Threads'"
                                             : "COMMIT";
            const char answer = sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK ? 'y' : 'n';
            if (write(answers, &answer, 1) != 1)
                break;
        }
        _exit(0);
    }

    bool Ask(char command) {
        if (m_pid <= 0 || write(m_commands, &command, 1) != 1)
            return false;
        pollfd answer{m_answers, POLLIN, 0};
        char reply = 0;
        return poll(&answer, 1, 10'000) == 1 && read(m_answers, &reply, 1) == 1 && reply == 'y';
    }

    pid_t m_pid = -1;
    int m_commands = -1;
    int m_answers = -1;
};

enum class Ending { Commits, Dies };

enum class Write { SetsAValue, CreatesAKey };

struct LockCase {
    const char* name;
    bool openedBeforeTheLock; // else the program starts while the other instance writes
    Write lockedOut;
    Ending ending;
};

void PrintTo(const LockCase& c, std::ostream* out) {
    *out << c.name;
}

class RegistryLockTest : public RegistryTest {
protected:
    // The program's settings as an earlier session left them; the store is closed afterwards,
    // since a connection must not cross a fork.
    void SetUp() override {
        RegistryTest::SetUp();
        HKEY key = Create(L"Software\\Settings");
        ASSERT_EQ(SetDword(key, L"Threads", 8), ERROR_SUCCESS);
        ASSERT_EQ(SetString(key, L"Name", L"kept"), ERROR_SUCCESS);
        RegCloseKey(key);
        platform::registry::ReopenStore();
    }

    std::filesystem::path StoreFile() const { return m_dir / "registry.db"; }

    // A write while the lock is held fails within the bound, says so, and changes nothing.
    template <typename Operation> void ExpectLockedOut(Operation&& write) {
        SetLastError(ERROR_SUCCESS);
        const auto start = Clock::now();
        EXPECT_EQ(write(), ERROR_LOCK_VIOLATION);
        EXPECT_LT(Clock::now() - start, kFailsWithin);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_LOCK_VIOLATION));
        const std::wstring text = platform::registry::StoreFailureText();
        EXPECT_THAT(text, HasSubstr(StoreFile().wstring()));
        EXPECT_THAT(text, HasSubstr(L"locked by another running instance"));
    }
};

class RegistryLockCaseTest : public RegistryLockTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(RegistryLockCaseTest, ReadsGoOnAndWritesFailPromptlyWhileAnotherInstanceHoldsTheLock) {
    LockHolder holder(StoreFile());
    HKEY key = nullptr;
    if (GetParam().openedBeforeTheLock) {
        ASSERT_EQ(Open(L"Software\\Settings", key), ERROR_SUCCESS);
    }
    ASSERT_TRUE(holder.Hold());
    if (!GetParam().openedBeforeTheLock) {
        // At start-up the program creates its key, which exists: that is a read.
        DWORD disposition = 0;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Settings", 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &key, &disposition),
                  ERROR_SUCCESS);
        EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    }

    // The other instance's change is not committed, so the last committed values are read.
    EXPECT_EQ(QueryDword(key, L"Threads"), 8u);
    EXPECT_EQ(QueryString(key, L"Name"), L"kept");
    HKEY software = nullptr;
    ASSERT_EQ(Open(L"Software", software, KEY_READ), ERROR_SUCCESS);
    EXPECT_EQ(SubKeys(software), std::vector<std::wstring>{L"Settings"});
    RegCloseKey(software);

    ExpectLockedOut([&] {
        if (GetParam().lockedOut == Write::SetsAValue)
            return SetDword(key, L"Threads", 9);
        HKEY created = nullptr;
        return RegCreateKeyExW(key, L"New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &created, nullptr);
    });

    if (GetParam().ending == Ending::Commits)
        ASSERT_TRUE(holder.Commit());
    else
        holder.Die();
    const DWORD threads = GetParam().ending == Ending::Commits ? 42u : 8u;
    EXPECT_EQ(QueryDword(key, L"Threads"), threads);
    ASSERT_EQ(SetDword(key, L"Added", 1), ERROR_SUCCESS);
    RegCloseKey(Create(L"New", key));
    RegCloseKey(key);

    platform::registry::ReopenStore();
    ASSERT_EQ(Open(L"Software\\Settings", key, KEY_READ), ERROR_SUCCESS);
    EXPECT_EQ(QueryDword(key, L"Threads"), threads);
    EXPECT_EQ(QueryString(key, L"Name"), L"kept");
    EXPECT_EQ(QueryDword(key, L"Added"), 1u);
    EXPECT_EQ(SubKeys(key), std::vector<std::wstring>{L"New"});
    RegCloseKey(key);
}

INSTANTIATE_TEST_SUITE_P(Instances, RegistryLockCaseTest,
                         ::testing::Values(LockCase{"OpenedBeforeTheLockThenCommitted", true,
                                                    Write::SetsAValue, Ending::Commits},
                                           LockCase{"OpenedUnderTheLockThenTheHolderDies", false,
                                                    Write::CreatesAKey, Ending::Dies}),
                         [](const auto& info) { return std::string(info.param.name); });

// A write of this process that waits for the other instance must not hold up this process's
// readers: they would stall the window that shows the settings.
TEST_F(RegistryLockTest, AnotherThreadReadsOnWhileAWriteWaitsForTheLock) {
    LockHolder holder(StoreFile());
    HKEY key = nullptr;
    ASSERT_EQ(Open(L"Software\\Settings", key), ERROR_SUCCESS);
    ASSERT_TRUE(holder.Hold());

    std::atomic<bool> writing = true;
    std::thread writer([&] {
        EXPECT_EQ(SetDword(key, L"Threads", 9), ERROR_LOCK_VIOLATION);
        writing = false;
    });
    Clock::duration slowest{};
    int reads = 0;
    while (writing) {
        const auto start = Clock::now();
        EXPECT_EQ(QueryDword(key, L"Threads"), 8u);
        slowest = std::max(slowest, Clock::now() - start);
        ++reads;
    }
    writer.join();
    EXPECT_GT(reads, 1);
    EXPECT_LT(slowest, std::chrono::milliseconds(platform::registry::kLockWaitMs / 2));
    RegCloseKey(key);
}

} // namespace
