/*
 * Runs a HelperPool against a fake helper program, whose mode argument makes it answer, hang,
 * crash or report an errno, and checks what callers and the pool's statistics see. A test borrows
 * a lease, sends a request through it and reads back the helper's process id, so that equal ids
 * mean a reused helper and different ids separate ones. Giving up a lease returns its helper to
 * the pool, so the scopes and the assignments of an empty lease are steps of the tests. Where
 * threads are involved, a test polls GetStats until the wanted state is reached before it acts, as
 * acting earlier would test something else. The later tests add the fork server and the spare
 * connections started for a named server.
 */
#include "platform/net/HelperPool.h"
#include "platform/base/WinError.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>
#include <thread>

namespace {

using namespace std::chrono_literals;
using platform::net::HelperLease;
using platform::net::HelperPool;
using platform::net::HelperPoolOptions;
using platform::net::protocol::FrameReader;
using platform::net::protocol::FrameWriter;
using platform::net::protocol::Request;
using Clock = std::chrono::steady_clock;

// The mode is the one argument handed to the helper. The options are filled by position: program,
// arguments, time-out for a request, and the number of idle helpers kept.
std::shared_ptr<HelperPool> MakePool(const char* mode, std::chrono::milliseconds timeout = 5s,
                                     std::size_t maxIdle = 8) {
    return std::make_shared<HelperPool>(HelperPoolOptions{ORVANE_FAKE_SMB_HELPER, {mode}, timeout, maxIdle});
}

// One request on a borrowed lease, its answer's errno in remoteErrno.
DWORD RawCall(HelperLease& lease, int& remoteErrno, std::vector<std::uint8_t>& reply) {
    // What is asked does not matter here: the tests look only at the call's error, the errno and
    // the reply.
    FrameWriter request;
    request.U8(static_cast<std::uint8_t>(Request::Close)).U32(1);
    return lease.Call(request, {}, remoteErrno, reply);
}

// One request on a borrowed lease; the answer's process id when the helper answered.
DWORD Call(HelperLease& lease, std::uint32_t* pid = nullptr) {
    // Starts at a value no good answer has, so a call that succeeds without setting the errno
    // fails the check for 0 below.
    int remoteErrno = -1;
    std::vector<std::uint8_t> reply;
    const DWORD error = RawCall(lease, remoteErrno, reply);
    if (error == NO_ERROR) {
        EXPECT_EQ(remoteErrno, 0);
        FrameReader in(reply);
        std::uint32_t answered = 0;
        EXPECT_TRUE(in.U32(answered));
        if (pid)
            *pid = answered;
    }
    return error;
}

// Borrows, asks once and gives the lease up on return. The lease is destroyed before the caller
// goes on, so statistics read right after this call already show the helper as idle or dropped. A
// failed borrow is reported in the same way as a failed request.
DWORD CallOnce(HelperPool& pool, std::uint32_t* pid = nullptr) {
    DWORD error = NO_ERROR;
    HelperLease lease = pool.Borrow("", error);
    if (!lease)
        return error;
    return Call(lease, pid);
}

// Signal 0 delivers nothing and only looks the process up. A zombie is still found, so true means
// that the process has ended and has been reaped as well.
bool ProcessGone(std::uint32_t pid) {
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

TEST(HelperPoolTest, HelperIsReusedAcrossRequests) {
    auto pool = MakePool("answer");
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    ASSERT_EQ(CallOnce(*pool, &first), NO_ERROR);
    ASSERT_EQ(CallOnce(*pool, &second), NO_ERROR);
    // Equal process ids show that the second call was served by the helper the first one gave
    // back; the count of one start confirms it.
    EXPECT_EQ(first, second);
    EXPECT_EQ(pool->GetStats().started, 1u);
    EXPECT_EQ(pool->GetStats().idle, 1u);
}

TEST(HelperPoolTest, OneHelperPerBusyThreadAndABoundedIdleCount) {
    auto pool = MakePool("answer", 5s, 2);
    {
        // The vector keeps all five leases out at once, so no borrow can be served by a helper
        // given back earlier. Its end returns the five together: with a bound of 2, two stay idle
        // and three are dropped.
        std::vector<HelperLease> leases;
        std::set<std::uint32_t> pids;
        for (int i = 0; i < 5; ++i) {
            DWORD error = NO_ERROR;
            leases.push_back(pool->Borrow("", error));
            ASSERT_TRUE(leases.back());
            std::uint32_t pid = 0;
            ASSERT_EQ(Call(leases.back(), &pid), NO_ERROR);
            pids.insert(pid);
        }
        EXPECT_EQ(pids.size(), 5u);
    }
    EXPECT_EQ(pool->GetStats().started, 5u);
    EXPECT_EQ(pool->GetStats().idle, 2u);
}

TEST(HelperPoolTest, BrokenHelperFailsItsRequestAndIsReplaced) {
    // A crash must be told from a time-out even when a slow (sanitized, loaded) helper starts late.
    const struct {
        const char* mode;
        std::chrono::milliseconds timeout;
        DWORD error;
    } cases[] = {{"hang", 300ms, ERROR_TIMEOUT},
                 {"crash", 5s, ERROR_UNEXP_NET_ERR},
                 {"garble", 5s, ERROR_UNEXP_NET_ERR}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        auto pool = MakePool(c.mode, c.timeout);
        const auto start = Clock::now();
        EXPECT_EQ(CallOnce(*pool), c.error);
        // The margin of 3 s allows for a slow start: the hanging helper must be given up within
        // 3.3 s, the others within 8 s.
        EXPECT_LT(Clock::now() - start, c.timeout + 3s);
        EXPECT_EQ(pool->GetStats().idle, 0u);
        EXPECT_EQ(pool->GetStats().busy, 0u);
        // The broken helper was not kept, so the same request starts a second one, which breaks in
        // the same way. That makes two starts per mode.
        EXPECT_EQ(CallOnce(*pool), c.error);
        EXPECT_EQ(pool->GetStats().started, 2u);
    }
}

TEST(HelperPoolTest, CancelAllEndsAStuckRequestAtOnce) {
    // The time-out of 60 s is far beyond the waits below, so a request that ends within seconds
    // was ended by CancelAll and not by its own deadline.
    auto pool = MakePool("hang", 60s);
    auto stuck = std::async(std::launch::async, [&] { return CallOnce(*pool); });
    const auto deadline = Clock::now() + 10s;
    // The request must be under way before it is cancelled: CancelAll does not touch requests made
    // after it, so calling it too early would leave the thread stuck.
    while (pool->GetStats().busy == 0 && Clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    ASSERT_EQ(pool->GetStats().busy, 1u);
    const auto start = Clock::now();
    pool->CancelAll();
    ASSERT_EQ(stuck.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(stuck.get(), ERROR_OPERATION_ABORTED);
    EXPECT_LT(Clock::now() - start, 2s);
    EXPECT_EQ(pool->GetStats().idle, 0u);
}

TEST(HelperPoolTest, CancelAllLeavesIdleHelpersAndLaterRequestsAlone) {
    auto pool = MakePool("answer");
    std::uint32_t before = 0;
    ASSERT_EQ(CallOnce(*pool, &before), NO_ERROR);
    // No request is in flight here. The same process id before and after shows that the idle
    // helper was not killed and that the cancellation does not linger for the next request.
    pool->CancelAll();
    std::uint32_t after = 0;
    EXPECT_EQ(CallOnce(*pool, &after), NO_ERROR);
    EXPECT_EQ(before, after);
}

TEST(HelperPoolTest, DroppedHelpersAreKilledAndReaped) {
    std::uint32_t pid = 0;
    {
        auto pool = MakePool("answer");
        ASSERT_EQ(CallOnce(*pool, &pid), NO_ERROR);
        EXPECT_FALSE(ProcessGone(pid));
    }
    // Checked without any wait, so the helper has to be killed and reaped by the time the pool's
    // destruction returns. ProcessGone would still be false for a zombie.
    EXPECT_TRUE(ProcessGone(pid));
}

TEST(HelperPoolTest, MissingExecutableIsNoNetwork) {
    auto pool = std::make_shared<HelperPool>(HelperPoolOptions{"/nonexistent/orvane-smb-helper", {}});
    DWORD error = NO_ERROR;
    // The missing program shows up at the borrow, as an empty lease with the error set, and not
    // only at the first request.
    EXPECT_FALSE(pool->Borrow("", error));
    EXPECT_EQ(error, ERROR_NO_NETWORK);
}

TEST(HelperPoolTest, AServerThatKeepsTimingOutIsGivenUpUntilReset) {
    // Whether the helper misses the pool's deadline or reports the library's own time-out.
    const struct {
        const char* mode;
        std::chrono::milliseconds timeout;
        DWORD error;
    } cases[] = {{"hang", 300ms, ERROR_TIMEOUT}, {"errno=110", 5s, NO_ERROR}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        auto pool = MakePool(c.mode, c.timeout);
        // Makes one request to the server and tells whether it ended in this case's kind of
        // time-out. The borrow is expected to succeed, so this is also the check that a server is
        // still being asked.
        const auto timedOut = [&](const std::string& server) {
            DWORD error = NO_ERROR;
            HelperLease lease = pool->Borrow(server, error);
            EXPECT_TRUE(lease);
            int remoteErrno = 0;
            std::vector<std::uint8_t> reply;
            return RawCall(lease, remoteErrno, reply) == c.error &&
                   (c.error != NO_ERROR || remoteErrno == ETIMEDOUT);
        };
        // Two time-outs in a row are what it takes: both borrows here still get a helper, and the
        // third one below is refused.
        EXPECT_TRUE(timedOut("frozen"));
        EXPECT_TRUE(timedOut("frozen"));
        // Taken as a baseline and not as a fixed number, because a hung helper is replaced while
        // one that answered can be used again.
        const std::size_t started = pool->GetStats().started;
        const auto start = Clock::now();
        DWORD error = NO_ERROR;
        EXPECT_FALSE(pool->Borrow("frozen", error));
        EXPECT_EQ(error, ERROR_BAD_NETPATH);
        // Well under the 300 ms of the hanging case, so the refusal cannot have come from waiting
        // for yet another time-out.
        EXPECT_LT(Clock::now() - start, 100ms);
        EXPECT_EQ(pool->GetStats().started, started) << "a helper started for a server given up";
        EXPECT_TRUE(timedOut("other")) << "another server is asked as before";
        pool->ResetServerTimeouts();
        EXPECT_TRUE(timedOut("frozen")) << "a new search asks the server again";
    }
}

TEST(HelperPoolTest, ALeaseOfAServerGivenUpFailsAtOnce) {
    auto pool = MakePool("errno=110");
    DWORD error = NO_ERROR;
    // Borrowed while the server still counts as reachable and kept out while two other leases time
    // out, so it shows what happens to a lease that is older than the decision.
    HelperLease held = pool->Borrow("frozen", error);
    ASSERT_TRUE(held);
    int remoteErrno = 0;
    std::vector<std::uint8_t> reply;
    // These calls succeed as calls, their answers carrying errno 110. After the second one the
    // server is given up, and the lease held since before fails with the same error a new borrow
    // would get.
    for (int i = 0; i < 2; ++i) {
        HelperLease lease = pool->Borrow("frozen", error);
        ASSERT_EQ(RawCall(lease, remoteErrno, reply), NO_ERROR);
    }
    EXPECT_EQ(RawCall(held, remoteErrno, reply), ERROR_BAD_NETPATH);
}

TEST(HelperPoolTest, AFreshHelperIsStartedEvenWhenOneIsIdle) {
    auto pool = MakePool("answer");
    std::uint32_t idle = 0;
    ASSERT_EQ(CallOnce(*pool, &idle), NO_ERROR);
    DWORD error = NO_ERROR;
    // CallOnce has left an idle helper that a plain borrow would reuse. BorrowFresh passes it
    // over, hence a different process id and a second start.
    HelperLease fresh = pool->BorrowFresh("", error);
    std::uint32_t pid = 0;
    ASSERT_EQ(Call(fresh, &pid), NO_ERROR);
    EXPECT_NE(pid, idle);
    EXPECT_EQ(pool->GetStats().started, 2u);
}

// The state letter and parent of a process; state 0 when it is gone.
std::pair<char, pid_t> StateOf(std::uint32_t pid) {
    // The line reads as the id, the name in parentheses, the state, the parent and more. The name
    // may itself hold blanks and parentheses, so parsing starts after the last one: "42 (a) b) S
    // 7" gives state S and parent 7. For a process that is gone the file does not open, the line
    // stays empty and the result is {0, 0}.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t nameEnd = line.rfind(')');
    char state = 0;
    pid_t parent = 0;
    if (nameEnd == std::string::npos ||
        std::sscanf(line.c_str() + nameEnd + 1, " %c %d", &state, &parent) != 2)
        return {0, 0};
    return {state, parent};
}

// Gone, or ended and waiting for its parent to reap it.
bool Ended(std::uint32_t pid) {
    // A forked helper is the fork server's child and not the test's, so the test cannot count on
    // it having been reaped. ProcessGone would be too strict here, as it is false for a zombie.
    const char state = StateOf(pid).first;
    return state == 0 || state == 'Z' || state == 'X';
}

TEST(HelperPoolTest, ForkedHelpersServeAndEndLikeStartedOnes) {
    // The idle bound is 1, so that returning three helpers at once makes the pool drop two of
    // them.
    HelperPoolOptions options{ORVANE_FAKE_SMB_HELPER, {"answer"}, 5s, 1};
    options.forkServer = true;
    auto pool = std::make_shared<HelperPool>(options);
    std::vector<std::uint32_t> pids(3);
    {
        std::vector<HelperLease> leases;
        for (std::uint32_t& pid : pids) {
            DWORD error = NO_ERROR;
            leases.push_back(pool->Borrow("", error));
            ASSERT_EQ(Call(leases.back(), &pid), NO_ERROR);
            // A helper the pool had started directly would have the test process as its parent.
            EXPECT_NE(StateOf(pid).second, ::getpid()) << "started, not forked by the fork server";
        }
    }
    EXPECT_EQ(pool->GetStats().started, 3u);
    // Beyond the idle bound of one, two were dropped: killed at once.
    EXPECT_EQ(std::count_if(pids.begin(), pids.end(), Ended), 2);
    std::uint32_t reused = 0;
    // Served by the one helper that was kept idle. It must be alive now and ended once the pool is
    // gone, which the next lines check.
    ASSERT_EQ(CallOnce(*pool, &reused), NO_ERROR);
    EXPECT_FALSE(Ended(reused));
    pool.reset();
    EXPECT_TRUE(Ended(reused));
}

// A pool whose fork server forks nothing until the gate file exists, as a server still loading
// the SMB library; its helpers answer.
std::shared_ptr<HelperPool> MakeGatedForkPool(const std::filesystem::path& gate) {
    // The gate's path travels inside the mode argument, so the test can let the server go on
    // simply by creating that file.
    HelperPoolOptions options{ORVANE_FAKE_SMB_HELPER, {"gated=" + gate.string()}, 5s, 8};
    options.forkServer = true;
    return std::make_shared<HelperPool>(options);
}

// The living children of a process, zombies aside.
std::set<pid_t> LivingChildren(pid_t parent) {
    std::set<pid_t> children;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        // Processes are the entries of /proc whose names are all digits; others, such as "self" or
        // "meminfo", are passed over, and stoul would throw on them.
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const auto pid = static_cast<std::uint32_t>(std::stoul(name));
        // A process may end between the listing and this read. StateOf then gives parent 0, so it
        // is not counted. The result is a snapshot, which is why the caller polls.
        if (StateOf(pid).second == parent && !Ended(pid))
            children.insert(static_cast<pid_t>(pid));
    }
    return children;
}

TEST(HelperPoolTest, CancelAllEndsTheRequestsWhoseHelpersAreStillBeingForked) {
    // Declared before the pool and so destroyed after it: the directory of the gate file outlasts
    // the pool whose helpers look for it.
    const testsupport::TempDir dir;
    auto pool = MakeGatedForkPool(dir / "gate");
    constexpr std::size_t kRequests = 2;
    std::vector<std::future<DWORD>> requests;
    for (std::size_t i = 0; i < kRequests; ++i)
        requests.push_back(std::async(std::launch::async, [&] { return CallOnce(*pool); }));
    const auto giveUp = Clock::now() + 10s;
    // A lease counts as soon as its borrow is under way, even though the gate keeps its helper
    // from being forked. Both must be counted before CancelAll, or one would start too late to be
    // cancelled.
    while (pool->GetStats().leased != kRequests && Clock::now() < giveUp)
        std::this_thread::yield();
    ASSERT_EQ(pool->GetStats().leased, kRequests);
    pool->CancelAll();
    for (std::future<DWORD>& request : requests) {
        ASSERT_EQ(request.wait_for(5s), std::future_status::ready) << "the request waited for its fork";
        EXPECT_EQ(request.get(), static_cast<DWORD>(ERROR_OPERATION_ABORTED));
    }
    EXPECT_EQ(pool->GetStats().leased, 0u);

    // Once the server forks, the helper of the abandoned fork ends by itself and a new request is
    // served by a helper of its own; a CancelAll with no request in flight is no concern of it.
    pool->CancelAll();
    // Creates the gate file. The temporary stream closes it at the end of the statement, and from
    // then on the server may fork.
    std::ofstream(dir / "gate").put('\n');
    std::uint32_t served = 0;
    ASSERT_EQ(CallOnce(*pool, &served), NO_ERROR);
    // The parent of a forked helper is the fork server, whose other children would be the helpers
    // of the abandoned forks.
    const pid_t server = StateOf(served).second;
    const auto ending = Clock::now() + 10s;
    while (LivingChildren(server).size() > 1 && Clock::now() < ending)
        std::this_thread::yield();
    EXPECT_EQ(LivingChildren(server), std::set<pid_t>{static_cast<pid_t>(served)});
    // The cancelled forks do not count as started helpers; only the one that served the last
    // request does.
    EXPECT_EQ(pool->GetStats().started, 1u);
}

TEST(HelperPoolTest, ManyThreadsShareThePool) {
    constexpr int kThreads = 8;
    // The idle bound equals the number of threads, so no helper is dropped for lack of room. At
    // most 8 leases are out at a time, so the 200 calls need no more than 8 helpers.
    auto pool = MakePool("answer", 5s, kThreads);
    constexpr int kCalls = 25;
    std::vector<std::future<int>> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.push_back(std::async(std::launch::async, [&] {
            int failures = 0;
            for (int i = 0; i < kCalls; ++i)
                failures += CallOnce(*pool) != NO_ERROR;
            return failures;
        }));
    for (auto& worker : workers)
        EXPECT_EQ(worker.get(), 0);
    EXPECT_LE(pool->GetStats().started, static_cast<std::size_t>(kThreads));
    EXPECT_LE(pool->GetStats().idle, static_cast<std::size_t>(kThreads));
}

// A connect request, as the SMB client sends one for the share a request lies in.
FrameWriter ConnectRequest() {
    FrameWriter request;
    request.U8(static_cast<std::uint8_t>(Request::Connect)).Text("smb://s/share/");
    return request;
}

// Waits, without sleeping, until the pool has as many spares on the way; false after 10 s.
bool SparesReach(const HelperPool& pool, std::size_t spares) {
    const auto giveUp = Clock::now() + 10s;
    // Tests for the exact count, so a figure that is passed between two polls is missed. Callers
    // use it only where the spares stay on the way long enough to be seen.
    while (pool.GetStats().spares != spares && Clock::now() < giveUp)
        std::this_thread::yield();
    return pool.GetStats().spares == spares;
}

TEST(HelperPoolTest, ABorrowerWhoseServersHelpersAreLentTakesTheFirstFreeOneOfAComingBackOrASpare) {
    const FrameWriter connect = ConnectRequest();
    struct Case {
        const char* what;
        const char* mode;
        bool firstComesBack; // the lent helper returns before the spare can connect
    };
    for (const Case& each : {Case{"the spare connects first", "answer", false},
                             Case{"the lent helper comes back first", "connect-hangs", true}}) {
        SCOPED_TRACE(each.what);
        auto pool = MakePool(each.mode);
        DWORD error = NO_ERROR;
        HelperLease first = pool->Borrow("s", error, &connect);
        std::uint32_t firstPid = 0;
        ASSERT_EQ(Call(first, &firstPid), NO_ERROR);
        auto second = std::async(std::launch::async, [&] {
            DWORD borrowError = NO_ERROR;
            HelperLease lease = pool->Borrow("s", borrowError, &connect);
            std::uint32_t pid = 0;
            // The process id doubles as the result: 0 stands for a failed borrow or request and is
            // never the id of a helper.
            return lease && Call(lease, &pid) == NO_ERROR ? pid : 0;
        });
        if (each.firstComesBack) {
            // A spare on the way shows that the second thread is already waiting. Only then is the
            // first lease given up; earlier, the second borrow would merely find an idle helper.
            ASSERT_TRUE(SparesReach(*pool, 1));
            first = HelperLease();
        }
        const std::uint32_t secondPid = second.get();
        ASSERT_NE(secondPid, 0u);
        // Compares two truths: the ids must be equal when the lent helper came back, and must
        // differ when the spare won, since the first lease is then still held.
        EXPECT_EQ(secondPid == firstPid, each.firstComesBack);
        // One spare for the one thread that waited, whichever helper served it.
        EXPECT_LE(pool->GetStats().started, 2u);
    }
}

TEST(HelperPoolTest, AWaitingBorrowerStartsASpareOnlyOnceItWaitedAsLongAsAConnectionTook) {
    const FrameWriter connect = ConnectRequest();
    // Every helper's first request takes this long, as a connection does.
    constexpr auto kConnection = 1500ms;
    const std::string mode = "first-after=" + std::to_string(kConnection.count());
    for (const bool waitsItOut : {false, true}) {
        SCOPED_TRACE(waitsItOut ? "the lent helper stays out past a connection's time"
                                : "the lent helper comes back at once");
        auto pool = MakePool(mode.c_str());
        DWORD error = NO_ERROR;
        HelperLease first = pool->Borrow("s", error, &connect);
        std::uint32_t firstPid = 0;
        ASSERT_EQ(Call(first, &firstPid), NO_ERROR);
        // Taken before the thread exists, so the time measured below is at least as long as the
        // thread's own wait. A late thread can therefore not make the check of the lower bound
        // fail.
        const auto start = Clock::now();
        auto second = std::async(std::launch::async, [&] {
            DWORD borrowError = NO_ERROR;
            HelperLease lease = pool->Borrow("s", borrowError, &connect);
            std::uint32_t pid = 0;
            return lease && Call(lease, &pid) == NO_ERROR ? pid : 0;
        });
        const auto giveUp = Clock::now() + 10s;
        while (pool->GetStats().waiting != 1 && Clock::now() < giveUp)
            std::this_thread::yield();
        ASSERT_EQ(pool->GetStats().waiting, 1u);
        if (waitsItOut) {
            // The spare starts after about 1500 ms and then needs another 1500 ms for its own
            // first request. The lent helper is given back within that second span, so it is the
            // one that serves the waiter.
            ASSERT_TRUE(SparesReach(*pool, 1));
            EXPECT_GE(Clock::now() - start, kConnection) << "the spare started before its time";
        } else {
            EXPECT_EQ(pool->GetStats().spares, 0u) << "a spare before the wait was as long as a connection";
        }
        // The spare, if any, is still connecting: the helper coming back serves the waiter.
        first = HelperLease();
        EXPECT_EQ(second.get(), firstPid);
    }
}

TEST(HelperPoolTest, ManyBorrowersWaitingForOneServerHaveOnlyAFewSparesConnectAtOnce) {
    const FrameWriter connect = ConnectRequest();
    auto pool = MakePool("connect-hangs");
    DWORD error = NO_ERROR;
    HelperLease lent = pool->Borrow("s", error, &connect);
    ASSERT_EQ(Call(lent), NO_ERROR);
    // Must stay greater than kConnectingSpares, or the limit on spares would not show.
    constexpr std::size_t kWaiting = 5;
    std::vector<std::future<DWORD>> waiting;
    for (std::size_t i = 0; i < kWaiting; ++i) {
        waiting.push_back(std::async(std::launch::async, [&] {
            DWORD borrowError = NO_ERROR;
            const HelperLease lease = pool->Borrow("s", borrowError, &connect);
            return lease ? NO_ERROR : borrowError;
        }));
    }
    // A waiter decides on its spare under the lock that counts it waiting.
    const auto giveUp = Clock::now() + 10s;
    while (pool->GetStats().waiting != kWaiting && Clock::now() < giveUp)
        std::this_thread::yield();
    ASSERT_EQ(pool->GetStats().waiting, kWaiting);
    // The lent helper's first request answered at once: a spare is due as soon as a thread waits.
    ASSERT_TRUE(SparesReach(*pool, HelperPool::kConnectingSpares));
    EXPECT_EQ(pool->GetStats().spares, HelperPool::kConnectingSpares);
    // The spares hang in connecting and the lent helper is kept out, so nothing else would serve
    // these threads. Their results are collected before the pool is reset, because they use the
    // pool variable by reference.
    pool->CancelAll();
    for (std::future<DWORD>& each : waiting)
        EXPECT_EQ(each.get(), static_cast<DWORD>(ERROR_OPERATION_ABORTED));
    lent = HelperLease();
    pool.reset();
}

// A borrow of the server on a thread of its own: the process id of the helper that answered its
// request, or 0.
std::future<std::uint32_t> BorrowAndCall(HelperPool& pool, const std::string& server,
                                         const FrameWriter& connect) {
    // The server's name is copied, as the caller's string may be a temporary that is gone before
    // the thread runs. The pool and the connect request are only referred to, so they must live
    // until the future is ready.
    return std::async(std::launch::async, [&pool, server, &connect] {
        DWORD error = NO_ERROR;
        HelperLease lease = pool.Borrow(server, error, &connect);
        std::uint32_t pid = 0;
        return lease && Call(lease, &pid) == NO_ERROR ? pid : 0;
    });
}

// Waits, without sleeping, until as many threads wait for a helper; false after 10 s.
bool WaitingReach(const HelperPool& pool, std::size_t waiting) {
    const auto giveUp = Clock::now() + 10s;
    while (pool.GetStats().waiting != waiting && Clock::now() < giveUp)
        std::this_thread::yield();
    return pool.GetStats().waiting == waiting;
}

TEST(HelperPoolTest, AHelperComingBackServesTheThreadsWaitingForItsServerOneAfterAnother) {
    // The spares never connect, so the one lent helper serves every waiting thread in turn, each
    // woken as it comes back; none may be left waiting.
    const FrameWriter connect = ConnectRequest();
    auto pool = MakePool("connect-hangs");
    DWORD error = NO_ERROR;
    HelperLease lent = pool->Borrow("s", error, &connect);
    std::uint32_t lentPid = 0;
    ASSERT_EQ(Call(lent, &lentPid), NO_ERROR);
    constexpr std::size_t kWaiting = 5;
    std::vector<std::future<std::uint32_t>> waiting;
    for (std::size_t i = 0; i < kWaiting; ++i)
        waiting.push_back(BorrowAndCall(*pool, "s", connect));
    EXPECT_TRUE(WaitingReach(*pool, kWaiting));
    // Starts the chain: each thread that gets the helper makes its request and gives the lease up
    // as it ends, which hands the helper to the next one.
    lent = HelperLease();
    // Only expected, not asserted: the test has to reach CancelAll even when a thread is stranded,
    // since the destructor of a future from std::async blocks until its thread ends.
    for (std::future<std::uint32_t>& each : waiting)
        EXPECT_EQ(each.wait_for(10s), std::future_status::ready) << "a thread was left waiting";
    pool->CancelAll(); // ends a stranded wait, and the spares' connections
    for (std::future<std::uint32_t>& each : waiting)
        EXPECT_EQ(each.get(), lentPid);
}

TEST(HelperPoolTest, CancelAllEndsAWaitForAHelper) {
    const FrameWriter connect = ConnectRequest();
    auto pool = MakePool("connect-hangs");
    DWORD error = NO_ERROR;
    HelperLease lent = pool->Borrow("s", error, &connect);
    ASSERT_EQ(Call(lent), NO_ERROR);
    auto waiting = std::async(std::launch::async, [&] {
        DWORD borrowError = NO_ERROR;
        const HelperLease lease = pool->Borrow("s", borrowError, &connect);
        return lease ? NO_ERROR : borrowError;
    });
    // A spare is started on behalf of a waiting borrower, so one on the way means the thread is in
    // the wait that CancelAll is to end.
    ASSERT_TRUE(SparesReach(*pool, 1));
    pool->CancelAll();
    EXPECT_EQ(waiting.get(), static_cast<DWORD>(ERROR_OPERATION_ABORTED));
    // The hung spare ends with the pool, which does not wait out its request.
    const auto start = Clock::now();
    lent = HelperLease();
    // The spare's request could run for the pool's 5 s, so finishing in less than 2 s shows that
    // the destruction cuts it short.
    pool.reset();
    EXPECT_LT(Clock::now() - start, 2s);
}

} // namespace

namespace {

// Waits, without sleeping, until the pool's figures satisfy reached; false after 10 s.
template <typename Reached> bool StatsReach(const HelperPool& pool, Reached reached) {
    const auto giveUp = Clock::now() + 10s;
    // Each poll judges a single snapshot, so a condition on several figures is met only when they
    // hold at the same moment.
    while (!reached(pool.GetStats()) && Clock::now() < giveUp)
        std::this_thread::yield();
    return reached(pool.GetStats());
}

std::shared_ptr<HelperPool> MakeOpeningPool(const char* mode, std::size_t connections) {
    HelperPoolOptions options{ORVANE_FAKE_SMB_HELPER, {mode}, 5s, 8};
    // The number includes the borrower's own connection: with 3, the first borrow has two spares
    // connect beside it.
    options.openingConnections = connections;
    return std::make_shared<HelperPool>(options);
}

TEST(HelperPoolTest, AServersFirstRequestHasSparesConnectBesideItAndTheServerKeepsThatManyConnections) {
    const FrameWriter connect = ConnectRequest();
    auto pool = MakeOpeningPool("answer", 3);
    DWORD error = NO_ERROR;
    // While the first listing's helper is still out, two spares connect beside it...
    HelperLease first = pool->Borrow("s", error, &connect);
    ASSERT_TRUE(first);
    ASSERT_TRUE(StatsReach(*pool, [](const HelperPool::Stats& stats) { return stats.idle == 2; }));
    // ...so that the next two borrowers are served at once, each on a connection of its own.
    HelperLease second = pool->Borrow("s", error, &connect);
    HelperLease third = pool->Borrow("s", error, &connect);
    std::set<std::uint32_t> pids;
    for (HelperLease* lease : {&first, &second, &third}) {
        std::uint32_t pid = 0;
        ASSERT_EQ(Call(*lease, &pid), NO_ERROR);
        pids.insert(pid);
    }
    EXPECT_EQ(pids.size(), 3u);
    EXPECT_EQ(pool->GetStats().started, 3u);
    // A helper lost under a request is made up for at the server's next request.
    second.Discard();
    second = HelperLease();
    HelperLease fourth = pool->Borrow("s", error, &connect);
    ASSERT_TRUE(fourth);
    EXPECT_EQ(pool->GetStats().started, 4u);
    // Three connected helpers idle: a new walk of the server takes them and starts none.
    first = HelperLease();
    third = HelperLease();
    fourth = HelperLease();
    // One of the three idle helpers is lent again and the other two still count as the server's
    // connections. Nothing is missing, so the total stays at 4.
    const HelperLease again = pool->Borrow("s", error, &connect);
    ASSERT_TRUE(again);
    EXPECT_TRUE(StatsReach(*pool, [](const HelperPool::Stats& stats) { return stats.spares == 0; }));
    EXPECT_EQ(pool->GetStats().started, 4u);
}

TEST(HelperPoolTest, AServerWhereSparesFailedToConnectGetsNoMoreUntilTheNextSearch) {
    const FrameWriter connect = ConnectRequest();
    auto pool = MakeOpeningPool("errno=111", 3);
    // Builds the condition that this many helpers were started in all and that no spare is still
    // connecting.
    const auto sparesDone = [](std::size_t started) {
        return [started](const HelperPool::Stats& stats) {
            return stats.started == started && stats.spares == 0;
        };
    };
    DWORD error = NO_ERROR;
    HelperLease lease = pool->Borrow("s", error, &connect);
    ASSERT_TRUE(lease);
    // Three starts are the borrower's own helper and two spares. Both spares must have failed
    // before the test goes on, as their failure is what stops further ones.
    ASSERT_TRUE(StatsReach(*pool, sparesDone(3)));
    int remoteErrno = 0;
    std::vector<std::uint8_t> reply;
    ASSERT_EQ(RawCall(lease, remoteErrno, reply), NO_ERROR);
    lease = HelperLease();
    for (int borrow = 0; borrow < 3; ++borrow) {
        // The lease is emptied after each round because the right side runs before the old lease
        // is given up; otherwise its helper would still be out during the next borrow.
        lease = pool->Borrow("s", error, &connect);
        ASSERT_TRUE(lease);
        lease = HelperLease();
    }
    EXPECT_EQ(pool->GetStats().started, 3u) << "spares went on connecting to a server that refuses them";
    pool->ResetServerTimeouts();
    lease = pool->Borrow("s", error, &connect);
    // The reset lets spares be tried again. The borrower reuses its idle helper, so only the two
    // new spares are added: 3 + 2 = 5.
    EXPECT_TRUE(StatsReach(*pool, sparesDone(5)));
}

} // namespace
