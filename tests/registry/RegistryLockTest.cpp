// Another running instance that holds the store's lock: reads go on, a write waits for it at most
// a moment and then waits in a queue that this process reads back from and that the next write
// empties; what the queue still holds at the end is told, and a lock that shuts readers out fails
// reads at once instead of stalling them.

#include "platform/kernel/LastError.h"
#include "tests/registry/RegistryFixture.h"
#include "tests/registry/StoreLockHolder.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

using ::testing::HasSubstr;

namespace {

using Clock = std::chrono::steady_clock;

// Generous against a loaded machine, yet far below the seconds a stalled call used to take.
constexpr auto kFailsWithin = std::chrono::milliseconds(900);

using LockHolder = registrytest::StoreLockHolder;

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

TEST_P(RegistryLockCaseTest, ReadsGoOnAndAValueWaitsForTheLockWhileAKeyIsRefusedPromptly) {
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

    DWORD threads = GetParam().ending == Ending::Commits ? 42u : 8u;
    if (GetParam().lockedOut == Write::SetsAValue) {
        const auto start = Clock::now();
        EXPECT_EQ(SetDword(key, L"Threads", 9), ERROR_SUCCESS);
        EXPECT_LT(Clock::now() - start, kFailsWithin);
        EXPECT_EQ(QueryDword(key, L"Threads"), 9u) << "this process reads its own change back";
        threads = 9; // written after the other instance's
    } else {
        ExpectLockedOut([&] {
            HKEY created = nullptr;
            return RegCreateKeyExW(key, L"New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &created, nullptr);
        });
    }

    if (GetParam().ending == Ending::Commits)
        ASSERT_TRUE(holder.Commit());
    else
        holder.Die();
    ASSERT_EQ(SetDword(key, L"Added", 1), ERROR_SUCCESS);
    EXPECT_EQ(QueryDword(key, L"Threads"), threads);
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
    Clock::time_point writeBegan, writeEnded;
    std::thread writer([&] {
        writeBegan = Clock::now();
        EXPECT_EQ(SetDword(key, L"Threads", 9), ERROR_SUCCESS);
        writeEnded = Clock::now();
        writing = false;
    });
    std::vector<std::pair<Clock::time_point, Clock::time_point>> reads;
    while (writing) {
        const auto start = Clock::now();
        // The committed value while the write waits, the queued one once it gave up waiting.
        EXPECT_THAT(QueryDword(key, L"Threads"), ::testing::AnyOf(8u, 9u));
        reads.emplace_back(start, Clock::now());
    }
    writer.join();
    // A read begun well into the write's wait ends before the write does; had the write held the
    // registry's lock while it waited, such a read would wait for its end. Which read it is, the
    // scheduler of a loaded machine decides, not a bound on any one read's time.
    const auto waiting = writeBegan + std::chrono::milliseconds(platform::registry::kLockWaitMs / 4);
    EXPECT_TRUE(
        std::any_of(reads.begin(), reads.end(),
                    [&](const auto& read) { return read.first > waiting && read.second < writeEnded; }))
        << reads.size() << " reads, none inside the write's wait";
    EXPECT_EQ(QueryDword(key, L"Threads"), 9u);
    RegCloseKey(key);
}

// Closing the window writes every setting: with the other instance in the middle of a write, only
// the first write waits for it, and the rest join the queue at once.
TEST_F(RegistryLockTest, ManyWritesUnderTheLockWaitOnceAndAreKeptWhenTheLockGoes) {
    constexpr int kWrites = 60;
    LockHolder holder(StoreFile());
    HKEY key = nullptr;
    ASSERT_EQ(Open(L"Software\\Settings", key), ERROR_SUCCESS);
    ASSERT_TRUE(holder.Hold());
    const auto start = Clock::now();
    for (int i = 0; i < kWrites; ++i)
        ASSERT_EQ(SetDword(key, (L"Value" + std::to_wstring(i)).c_str(), static_cast<DWORD>(i)),
                  ERROR_SUCCESS);
    ASSERT_EQ(RegDeleteValueW(key, L"Name"), ERROR_SUCCESS);
    // Each waiting out the lock took kLockWaitMs: all of them, seconds.
    EXPECT_LT(Clock::now() - start, kWrites * std::chrono::milliseconds(platform::registry::kLockWaitMs) / 4);
    EXPECT_EQ(QueryDword(key, L"Value59"), 59u);
    EXPECT_EQ(QueryString(key, L"Name"), L"<error 2>") << "deleted, as far as this process can tell";

    ASSERT_TRUE(holder.Commit());
    ASSERT_EQ(SetDword(key, L"Last", 1), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_TRUE(platform::registry::FinishPendingWrites(0).empty());
    platform::registry::ReopenStore();
    ASSERT_EQ(Open(L"Software\\Settings", key, KEY_READ), ERROR_SUCCESS);
    for (int i = 0; i < kWrites; ++i)
        EXPECT_EQ(QueryDword(key, (L"Value" + std::to_wstring(i)).c_str()), static_cast<DWORD>(i));
    EXPECT_EQ(QueryString(key, L"Name"), L"<error 2>");
    EXPECT_EQ(QueryDword(key, L"Threads"), 42u) << "the other instance's change is kept beside ours";
    RegCloseKey(key);
}

TEST_F(RegistryLockTest, WhatCouldNotBeKeptByTheEndIsAnsweredOnce) {
    LockHolder holder(StoreFile());
    HKEY key = nullptr;
    ASSERT_EQ(Open(L"Software\\Settings", key), ERROR_SUCCESS);
    ASSERT_TRUE(holder.Hold());
    EXPECT_EQ(SetDword(key, L"Threads", 9), ERROR_SUCCESS);
    EXPECT_EQ(SetDword(key, L"Threads", 10), ERROR_SUCCESS) << "the later change takes the earlier's place";
    HKEY created = nullptr;
    EXPECT_EQ(RegCreateKeyExW(key, L"Toolbar", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &created, nullptr),
              ERROR_LOCK_VIOLATION);

    EXPECT_EQ(platform::registry::FinishPendingWrites(50),
              (std::vector<std::wstring>{L"Software\\Settings\\Toolbar", L"Software\\Settings\\Threads"}));
    EXPECT_TRUE(platform::registry::FinishPendingWrites(0).empty());
    holder.Die();
    EXPECT_EQ(QueryDword(key, L"Threads"), 8u);
    RegCloseKey(key);
}

TEST_F(RegistryLockTest, ReadsFailAtOnceUnderALockThatShutsReadersOut) {
    LockHolder holder(StoreFile());
    ASSERT_TRUE(holder.HoldShuttingOutReaders());
    const auto lockedOutRead = [&] {
        const auto start = Clock::now();
        HKEY key = nullptr;
        EXPECT_EQ(Open(L"Software\\Settings", key, KEY_READ), ERROR_LOCK_VIOLATION);
        return Clock::now() - start;
    };
    EXPECT_LT(lockedOutRead(), kFailsWithin) << "the first read waits a moment for the store to open";
    // The quickest of the reads after it decides, so that pauses of a busy machine do not: a read
    // that waited for the lock, even for the first read's moment, would take a quarter of a lock
    // wait at the least.
    Clock::duration quickest = Clock::duration::max();
    for (int i = 0; i < 19; ++i)
        quickest = std::min(quickest, lockedOutRead());
    EXPECT_LT(quickest, std::chrono::milliseconds(platform::registry::kLockWaitMs / 4));
    EXPECT_THAT(platform::registry::StoreFailureText(), HasSubstr(L"locked by another running instance"));
    // Nothing is open to queue a change for: it fails, and is told at the end.
    EXPECT_EQ(SetDword(HKEY_CURRENT_USER, L"Written", 1), ERROR_LOCK_VIOLATION);
    EXPECT_EQ(platform::registry::FinishPendingWrites(0), std::vector<std::wstring>{L"Written"});

    holder.Die();
    HKEY key = nullptr;
    ASSERT_EQ(Open(L"Software\\Settings", key, KEY_READ), ERROR_SUCCESS);
    EXPECT_EQ(QueryDword(key, L"Threads"), 8u);
    RegCloseKey(key);
}

// Closing writes every setting: under a lock that kept the store from opening, each write waited
// out the lock in full, and 39 of them stalled the close for eight seconds. The first waits; the
// rest fail at once, and each is told at the end.
TEST_F(RegistryLockTest, WritesUnderALockThatKeptTheStoreFromOpeningWaitOnlyOnce) {
    constexpr int kWrites = 39;
    LockHolder holder(StoreFile());
    ASSERT_TRUE(holder.HoldShuttingOutReaders());
    const auto start = Clock::now();
    for (int i = 0; i < kWrites; ++i)
        EXPECT_EQ(SetDword(HKEY_CURRENT_USER, (L"Value" + std::to_wstring(i)).c_str(), static_cast<DWORD>(i)),
                  ERROR_LOCK_VIOLATION);
    EXPECT_LT(Clock::now() - start, kWrites * std::chrono::milliseconds(platform::registry::kLockWaitMs) / 4);
    EXPECT_EQ(platform::registry::FinishPendingWrites(0).size(), static_cast<std::size_t>(kWrites));
    holder.Die();
}

} // namespace
