// A Samba server of the test's own that freezes, dies or loses its connections while threads list
// its folders, and a port where nothing listens: every listing either lists the folder whole or
// fails with an error the caller sees, within a bounded time, and a frozen server costs one
// time-out, not one per folder.
#include "tests/smb/SmbFixture.h"

#include "platform/net/Net.h"

#include <csignal>
#include <future>
#include <set>

namespace {

using namespace smbtest;
using Clock = std::chrono::steady_clock;

constexpr int kFolders = 40;
constexpr int kFiles = 20;
constexpr int kThreads = 4;

// Stops every process of a server's group for as long as it lives, and lets them go on at the end
// whatever the test did meanwhile.
class FrozenServer {
public:
    explicit FrozenServer(pid_t group) : m_group(group) {
        m_frozen = group > 0 && ::kill(-group, SIGSTOP) == 0;
    }
    ~FrozenServer() {
        if (m_frozen)
            ::kill(-m_group, SIGCONT);
    }
    FrozenServer(const FrozenServer&) = delete;
    FrozenServer& operator=(const FrozenServer&) = delete;
    bool Frozen() const { return m_frozen; }

private:
    pid_t m_group;
    bool m_frozen = false;
};

// The processes the server's main process started: its own helpers and one per connection.
struct Listed {
    int whole = 0;
    int failed = 0;
    int wrong = 0; // listed with an error-free end but not whole: a failure passed off as success
    Clock::duration slowestFailure{};
};

// kThreads threads list every folder of the tree rounds times between them; done counts the
// listings that ended.
Listed ListTree(const std::wstring& root, int rounds = 1, std::atomic<int>* done = nullptr) {
    std::atomic<int> next{0};
    std::mutex lock;
    Listed listed;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int d; (d = next++) < kFolders * rounds;) {
                const auto start = Clock::now();
                DWORD error = NO_ERROR;
                const auto found = FindAll(root + L"\\d" + std::to_wstring(d % kFolders) + L"\\*", error);
                const auto took = Clock::now() - start;
                if (done)
                    ++*done;
                std::lock_guard guard(lock);
                if (error != NO_ERROR) {
                    ++listed.failed;
                    listed.slowestFailure = std::max(listed.slowestFailure, took);
                } else if (found.size() == kFiles + 2) {
                    ++listed.whole;
                } else {
                    ++listed.wrong;
                }
            }
        });
    for (auto& thread : threads)
        thread.join();
    return listed;
}

class SmbServerFaultTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::getenv("ORVANE_SMB_PORT"))
            << "No Samba test server set up: run the smb tests through scripts/test.";
        ASSERT_TRUE(m_server.Started()) << "scripts/smb-server could not start a server of the test's own";
        m_server.MakeTree("tree", kFolders, kFiles);
        m_port = std::make_unique<SmbPortOverride>(m_server.Port());
        m_ownProcesses = ChildrenOf(m_server.Group());
        // Every helper connected, as after the first folders of a search.
        const Listed warm = ListTree(kRoot);
        ASSERT_EQ(warm.whole, kFolders);
    }

    static constexpr const wchar_t* kRoot = L"\\\\127.0.0.1\\share\\tree";
    OwnServer m_server;
    std::unique_ptr<SmbPortOverride> m_port;
    // The server's processes of its own, started before any connection of the test.
    std::set<pid_t> m_ownProcesses;
};

TEST_F(SmbServerFaultTest, AFrozenServerIsGivenUpAfterOneRoundOfTimeOuts) {
    const auto start = Clock::now();
    Listed listed;
    {
        const FrozenServer frozen(m_server.Group());
        ASSERT_TRUE(frozen.Frozen());
        listed = ListTree(kRoot);
        // Still frozen, it stays given up: a request fails at once as no path. (Once thawed, any
        // answer lets requests through again, and a connection begun while it was frozen may
        // answer at any moment after.)
        DWORD error = NO_ERROR;
        FindAll(std::wstring(kRoot) + L"\\d0\\*", error);
        EXPECT_EQ(error, ERROR_BAD_NETPATH);
    }
    // Each listing would wait the helper's time-out of 4 s: 10 rounds of 4 threads. Given up after
    // the first round, the rest fail at once.
    EXPECT_LT(Clock::now() - start, 15s);
    EXPECT_EQ(listed.failed, kFolders);
    EXPECT_EQ(listed.wrong, 0);

    // Thawed, a new search lets requests through again.
    platform::net::ResetServerTimeouts();
    EXPECT_EQ(ListTree(kRoot).whole, kFolders);
}

TEST_F(SmbServerFaultTest, ConnectionsLostMidListingAreMadeAnew) {
    // The server's processes for the helpers' connections end while listings are in flight.
    std::vector<pid_t> connections;
    for (const pid_t pid : ChildrenOf(m_server.Group()))
        if (!m_ownProcesses.contains(pid))
            connections.push_back(pid);
    ASSERT_FALSE(connections.empty()) << "no process serves the helpers' connections";
    constexpr int kRounds = 10;
    std::atomic<int> done{0};
    auto listing = std::async(std::launch::async, [&] { return ListTree(kRoot, kRounds, &done); });
    const auto giveUp = Clock::now() + 20s;
    while (done < kFolders && Clock::now() < giveUp)
        std::this_thread::yield();
    for (const pid_t pid : connections)
        ::kill(pid, SIGKILL);
    const int doneAtKill = done;
    ASSERT_EQ(listing.wait_for(30s), std::future_status::ready);
    const Listed listed = listing.get();
    EXPECT_LT(doneAtKill, kFolders * kRounds) << "the listings were over before the connections ended";
    EXPECT_EQ(listed.whole, kFolders * kRounds) << listed.failed << " listings failed";
    EXPECT_EQ(listed.wrong, 0);
}

TEST_F(SmbServerFaultTest, AKilledServerFailsEveryListingQuickly) {
    ::kill(-m_server.Group(), SIGKILL);
    const auto start = Clock::now();
    const Listed listed = ListTree(kRoot);
    EXPECT_EQ(listed.failed, kFolders);
    EXPECT_EQ(listed.wrong, 0);
    EXPECT_LT(listed.slowestFailure, kFailFast);
    EXPECT_LT(Clock::now() - start, 2 * kFailFast);
}

// Nothing listens on the port: every way in says so, none looks like an empty network.
TEST(SmbNothingListeningTest, EveryCallFailsInsteadOfFindingNothing) {
    ASSERT_TRUE(std::getenv("ORVANE_SMB_PORT"))
        << "No Samba test server set up: run the smb tests through scripts/test.";
    const unsigned port = FreePort();
    ASSERT_NE(port, 0u);
    const SmbPortOverride nobody(port);
    const auto start = Clock::now();

    DWORD error = NO_ERROR;
    EXPECT_TRUE(FindAll(L"\\\\127.0.0.1\\share\\*", error).empty());
    EXPECT_EQ(error, ERROR_BAD_NETPATH);

    LPBYTE buffer = nullptr;
    DWORD read = 0;
    DWORD total = 0;
    DWORD resume = 0;
    wchar_t server[] = L"\\\\127.0.0.1";
    EXPECT_EQ(NetShareEnum(server, 0, &buffer, MAX_PREFERRED_LENGTH, &read, &total, &resume),
              ERROR_BAD_NETPATH);
    EXPECT_EQ(read, 0u);
    EXPECT_EQ(buffer, nullptr);

    NETRESOURCEW computer{RESOURCE_GLOBALNET,
                          RESOURCETYPE_ANY,
                          RESOURCEDISPLAYTYPE_SERVER,
                          RESOURCEUSAGE_CONTAINER,
                          nullptr,
                          server,
                          nullptr,
                          nullptr};
    HANDLE enumeration = nullptr;
    EXPECT_EQ(WNetOpenEnumW(RESOURCE_GLOBALNET, RESOURCETYPE_ANY, 0, &computer, &enumeration),
              ERROR_BAD_NETPATH);

    EXPECT_LT(Clock::now() - start, 3 * kFailFast);
}

// A share's first listing has its server serve several connections of the program's, made beside
// the one that lists, so that the folders it finds are listed side by side; no more are made while
// nothing waits for a helper.
TEST(SmbOpeningConnectionsTest, TheFirstListingOfAShareHasTheServerServeSeveralConnections) {
    ASSERT_TRUE(std::getenv("ORVANE_SMB_PORT"))
        << "No Samba test server set up: run the smb tests through scripts/test.";
    OwnServer server;
    ASSERT_TRUE(server.Started()) << "scripts/smb-server could not start a server of the test's own";
    server.MakeTree("tree", 2, 1);
    const std::set<pid_t> own = ChildrenOf(server.Group());
    const SmbPortOverride port(server.Port());
    DWORD error = NO_ERROR;
    EXPECT_EQ(FindAll(L"\\\\127.0.0.1\\share\\tree\\*", error).size(), 4u);
    EXPECT_EQ(error, NO_ERROR);
    const auto connections = [&] {
        std::size_t count = 0;
        for (const pid_t pid : ChildrenOf(server.Group()))
            count += own.contains(pid) ? 0 : 1;
        return count;
    };
    const auto giveUp = Clock::now() + 20s;
    while (connections() < platform::net::kOpeningConnections && Clock::now() < giveUp)
        std::this_thread::yield();
    EXPECT_EQ(connections(), platform::net::kOpeningConnections);
}

} // namespace
