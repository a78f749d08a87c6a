#include "platform/net/HelperPool.h"

#include "platform/base/WinError.h"

#include <algorithm>
#include <cerrno>
#include <sys/eventfd.h>
#include <system_error>
#include <unistd.h>

namespace platform::net {

namespace {

// The errno libsmbclient reports when a server took longer than the helper's time-out.
bool IsServerTimeout(int remoteErrno) {
    return remoteErrno == ETIMEDOUT || remoteErrno == EAGAIN;
}

} // namespace

HelperLease::HelperLease(std::shared_ptr<HelperPool> pool, std::unique_ptr<HelperProcess> helper,
                         std::string server)
    : m_pool(std::move(pool)), m_helper(std::move(helper)), m_server(std::move(server)) {}

HelperLease& HelperLease::operator=(HelperLease&& other) noexcept {
    if (this != &other) {
        Release();
        m_pool = std::move(other.m_pool);
        m_helper = std::move(other.m_helper);
        m_server = std::move(other.m_server);
    }
    return *this;
}

HelperLease::~HelperLease() {
    Release();
}

void HelperLease::Release() {
    if (m_pool)
        m_pool->EndLease(m_server, std::move(m_helper));
    m_pool.reset();
    m_helper.reset();
}

void HelperLease::Discard() {
    m_helper.reset();
}

DWORD HelperLease::Call(protocol::FrameWriter& request, const BatchHandler& onBatch, int& remoteErrno,
                        std::vector<std::uint8_t>& reply) {
    if (!m_helper)
        return ERROR_UNEXP_NET_ERR;
    if (!m_server.empty() && m_pool->m_timeouts.GivenUp(m_server))
        return ERROR_BAD_NETPATH;
    m_pool->m_leaseRequests.fetch_add(1, std::memory_order_relaxed);
    return m_pool->Call(m_helper, m_server, request.Finish(), onBatch, remoteErrno, reply);
}

HelperPool::HelperPool(HelperPoolOptions options) : m_options(std::move(options)) {
    if (m_options.forkServer)
        m_forkInterrupt = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

HelperPool::~HelperPool() {
    std::vector<std::future<void>> spares;
    {
        std::lock_guard guard(m_lock);
        m_ending = true;
        spares = std::move(m_spareThreads);
    }
    CancelAll();
    for (std::future<void>& spare : spares)
        spare.wait();
    // Every helper is told to end before any is waited for, so that they end side by side: one
    // after the other, each process's teardown would add to the program's own end.
    for (const std::unique_ptr<HelperProcess>& helper : m_idle)
        helper->Kill();
    if (m_forkInterrupt >= 0)
        ::close(m_forkInterrupt);
}

DWORD HelperPool::Call(std::unique_ptr<HelperProcess>& helper, const std::string& server,
                       const std::vector<std::uint8_t>& request, const HelperLease::BatchHandler& onBatch,
                       int& remoteErrno, std::vector<std::uint8_t>& reply) {
    const bool named = !server.empty();
    const bool connecting = named && !helper->Served(server);
    const auto start = std::chrono::steady_clock::now();
    EnterRequest(helper.get());
    DWORD error = named ? TakeLogin(*helper, server) : NO_ERROR;
    if (error == NO_ERROR)
        error = Exchange(*helper, request, onBatch, remoteErrno, reply);
    LeaveRequest(helper.get());
    if (connecting && error == NO_ERROR && remoteErrno == 0) {
        std::lock_guard guard(m_lock);
        m_connectTimes[server] = std::chrono::steady_clock::now() - start;
    }
    if (named && (error == ERROR_TIMEOUT || (error == NO_ERROR && IsServerTimeout(remoteErrno))))
        m_timeouts.TimedOut(server);
    else if (named && error == NO_ERROR)
        m_timeouts.Answered(server);
    if (helper->Cancelled()) {
        // Killed by CancelAll, possibly just after it answered: the answer stands, the helper goes.
        if (error != NO_ERROR)
            error = ERROR_OPERATION_ABORTED;
        helper.reset();
    } else if (error != NO_ERROR) {
        helper.reset();
    } else {
        helper->NoteServer(server);
    }
    return error;
}

std::pair<std::string, std::string> HelperPool::SetLogin(const std::string& server, const std::string& user,
                                                         const std::string& password) {
    std::lock_guard guard(m_lock);
    Login& login = m_logins[server];
    std::pair<std::string, std::string> replaced{login.user, login.password};
    login = Login{user, password, ++m_loginCount};
    return replaced;
}

DWORD HelperPool::TakeLogin(HelperProcess& helper, const std::string& server) {
    protocol::FrameWriter request;
    std::uint64_t number = 0;
    {
        std::lock_guard guard(m_lock);
        const auto login = m_logins.find(server);
        if (login == m_logins.end() || helper.LoginTaken(server) == login->second.number)
            return NO_ERROR;
        number = login->second.number;
        request.U8(static_cast<std::uint8_t>(protocol::Request::LogIn))
            .Text(server)
            .Text(login->second.user)
            .Text(login->second.password);
    }
    int remoteErrno = 0;
    std::vector<std::uint8_t> reply;
    DWORD error = Exchange(helper, request.Finish(), {}, remoteErrno, reply);
    // A helper that cannot take a login is not to be trusted with the request.
    if (error == NO_ERROR && remoteErrno != 0)
        error = ERROR_UNEXP_NET_ERR;
    if (error == NO_ERROR)
        helper.NoteLogin(server, number);
    return error;
}

DWORD HelperPool::Exchange(HelperProcess& helper, const std::vector<std::uint8_t>& request,
                           const HelperLease::BatchHandler& onBatch, int& remoteErrno,
                           std::vector<std::uint8_t>& reply) {
    const auto timeout = m_options.requestTimeout;
    DWORD error = helper.Write(request, std::chrono::steady_clock::now() + timeout);
    std::vector<std::uint8_t> frame;
    while (error == NO_ERROR) {
        error = helper.ReadFrame(frame, std::chrono::steady_clock::now() + timeout);
        if (error != NO_ERROR)
            break;
        protocol::FrameReader in(frame);
        std::uint8_t kind = 0;
        if (!in.U8(kind))
            return ERROR_UNEXP_NET_ERR;
        if (kind == static_cast<std::uint8_t>(protocol::Reply::Batch)) {
            if (!onBatch || !onBatch(in))
                return ERROR_UNEXP_NET_ERR;
            continue;
        }
        std::uint32_t remote = 0;
        if (kind != static_cast<std::uint8_t>(protocol::Reply::Done) || !in.U32(remote))
            return ERROR_UNEXP_NET_ERR;
        remoteErrno = static_cast<int>(remote);
        constexpr std::size_t kDoneHeader = 5;
        reply.assign(frame.begin() + kDoneHeader, frame.end());
        return NO_ERROR;
    }
    return error == ERROR_TIMEOUT ? ERROR_TIMEOUT : ERROR_UNEXP_NET_ERR;
}

HelperLease HelperPool::Borrow(const std::string& server, DWORD& error,
                               const protocol::FrameWriter* connect) {
    return Lease(server, false, connect, error);
}

HelperLease HelperPool::BorrowFresh(const std::string& server, DWORD& error) {
    return Lease(server, true, nullptr, error);
}

HelperLease HelperPool::LeaseOut(std::unique_ptr<HelperProcess> helper, const std::string& server) {
    return HelperLease(shared_from_this(), std::move(helper), server);
}

HelperLease HelperPool::Lease(const std::string& server, bool fresh, const protocol::FrameWriter* connect,
                              DWORD& error) {
    const bool named = !server.empty();
    if (named && m_timeouts.GivenUp(server)) {
        error = ERROR_BAD_NETPATH;
        return {};
    }
    std::unique_lock lock(m_lock);
    const std::size_t cancels = m_cancels;
    if (!fresh) {
        auto helper = AwaitIdleLocked(lock, server, connect, cancels, error);
        if (helper) {
            ++m_leased[server];
            if (named && connect)
                OpenConnectionsLocked(server, *connect);
            lock.unlock();
            return LeaseOut(std::move(helper), server);
        }
        if (error != NO_ERROR)
            return {};
    }
    // Counted before it starts, so that others wait for it rather than start more.
    ++m_leased[server];
    lock.unlock();
    auto helper = StartHelper(cancels, error);
    if (helper) {
        // The spares are forked after the borrower's own helper, whose request comes first.
        std::lock_guard guard(m_lock);
        ++m_started;
        if (named && connect)
            OpenConnectionsLocked(server, *connect);
    }
    // A helper that came as the request was cancelled is kept for the next.
    if (!helper || CancelledSince(cancels)) {
        EndLease(server, std::move(helper));
        error = error == NO_ERROR ? static_cast<DWORD>(ERROR_OPERATION_ABORTED) : error;
        return {};
    }
    return LeaseOut(std::move(helper), server);
}

std::unique_ptr<HelperProcess> HelperPool::AwaitIdleLocked(std::unique_lock<std::mutex>& lock,
                                                           const std::string& server,
                                                           const protocol::FrameWriter* connect,
                                                           std::size_t cancels, DWORD& error) {
    error = NO_ERROR;
    const std::size_t failures = m_spareFailures;
    bool waiting = false;
    const auto since = std::chrono::steady_clock::now();
    std::unique_ptr<HelperProcess> helper;
    for (;;) {
        if ((helper = TakeIdleLocked(server)))
            break;
        // With no lease of the server out, no helper can come back sooner than a new one; once a
        // spare failed, none may come that way either.
        if (server.empty() || !connect || !m_leased.contains(server) || m_spareFailures != failures)
            break;
        if (!waiting) {
            waiting = true;
            ++m_waiting[server];
            OpenConnectionsLocked(server, *connect);
        }
        // A spare is due once the wait is as long as a connection, at once while none was timed.
        const auto now = std::chrono::steady_clock::now();
        const auto known = m_connectTimes.find(server);
        const auto due = since + (known != m_connectTimes.end() ? known->second : std::chrono::seconds(0));
        // One spare for each thread waiting, since every helper beyond that would find no one to
        // serve, and never more than a server sets up at a good pace.
        if (now >= due && m_spares[server] < std::min(m_waiting[server], kConnectingSpares)) {
            protocol::FrameWriter request = *connect;
            StartSpareLocked(server, request.Finish());
        }
        if (now < due)
            m_changed.wait_until(lock, due);
        else
            m_changed.wait(lock);
        if (m_cancels != cancels) {
            error = ERROR_OPERATION_ABORTED;
            break;
        }
        if (m_timeouts.GivenUp(server)) {
            error = ERROR_BAD_NETPATH;
            break;
        }
    }
    if (waiting)
        --m_waiting[server];
    return helper;
}

std::unique_ptr<HelperProcess> HelperPool::TakeIdleLocked(const std::string& server) {
    if (m_idle.empty())
        return nullptr;
    auto chosen = std::find_if(m_idle.begin(), m_idle.end(),
                               [&](const auto& helper) { return helper->Served(server); });
    if (chosen == m_idle.end())
        chosen = m_idle.end() - 1;
    auto helper = std::move(*chosen);
    m_idle.erase(chosen);
    return helper;
}

void HelperPool::OpenConnectionsLocked(const std::string& server, const protocol::FrameWriter& connect) {
    if (m_options.openingConnections <= 1 || m_sparesFailedAt.contains(server) || m_ending)
        return;
    const auto countOf = [&server](const std::map<std::string, std::size_t>& counts) {
        const auto found = counts.find(server);
        return found != counts.end() ? found->second : 0;
    };
    const auto served = static_cast<std::size_t>(std::count_if(
        m_idle.begin(), m_idle.end(), [&](const auto& helper) { return helper->Served(server); }));
    for (std::size_t connections = countOf(m_leased) + served + countOf(m_spares);
         connections < m_options.openingConnections; ++connections) {
        protocol::FrameWriter request = connect;
        StartSpareLocked(server, request.Finish());
    }
}

void HelperPool::StartSpareLocked(const std::string& server, std::vector<std::uint8_t> connect) {
    std::erase_if(m_spareThreads, [](const std::future<void>& spare) {
        return spare.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    ++m_spares[server];
    try {
        m_spareThreads.push_back(
            std::async(std::launch::async, [this, server, connect = std::move(connect), cancels = m_cancels] {
                ReadySpare(server, connect, cancels);
            }));
    } catch (const std::system_error&) {
        --m_spares[server];
        ++m_spareFailures;
    }
}

void HelperPool::ReadySpare(const std::string& server, const std::vector<std::uint8_t>& connect,
                            std::size_t cancels) {
    DWORD startError = NO_ERROR;
    std::unique_ptr<HelperProcess> helper = StartHelper(cancels, startError);
    if (helper) {
        {
            std::lock_guard guard(m_lock);
            ++m_started;
        }
        int remoteErrno = 0;
        std::vector<std::uint8_t> reply;
        // Only a spare that connected is kept: one whose connection failed or timed out is in a
        // state nobody knows.
        if (m_timeouts.GivenUp(server) || Call(helper, server, connect, {}, remoteErrno, reply) != NO_ERROR ||
            remoteErrno != 0)
            helper.reset();
    }
    std::unique_ptr<HelperProcess> surplus;
    {
        std::lock_guard guard(m_lock);
        --m_spares[server];
        if (helper) {
            surplus = KeepIdleLocked(std::move(helper));
        } else {
            ++m_spareFailures;
            m_sparesFailedAt.insert(server);
        }
    }
    m_changed.notify_all();
}

ForkServer* HelperPool::ForkServerLocked() {
    if (!m_forkServerTried) {
        m_forkServerTried = true;
        int error = 0;
        m_forkServer = ForkServer::Start(m_options.executable, m_options.arguments, error);
    }
    return m_forkServer.get();
}

void HelperPool::StartForkServer() {
    if (!m_options.forkServer)
        return;
    std::lock_guard guard(m_forkServerLock);
    ForkServerLocked();
}

bool HelperPool::CancelledSince(std::size_t cancels) const {
    std::lock_guard guard(m_lock);
    return m_cancels != cancels;
}

std::unique_ptr<HelperProcess> HelperPool::StartHelper(std::size_t cancels, DWORD& error) {
    error = NO_ERROR;
    if (m_options.forkServer) {
        std::lock_guard guard(m_forkServerLock);
        // What a CancelAll before this request left readable is taken back; one since is seen
        // by its count, and one from now on interrupts the fork.
        std::uint64_t interrupts = 0;
        if (m_forkInterrupt >= 0) {
            [[maybe_unused]] const ssize_t taken = ::read(m_forkInterrupt, &interrupts, sizeof interrupts);
        }
        if (CancelledSince(cancels)) {
            error = ERROR_OPERATION_ABORTED;
            return nullptr;
        }
        if (ForkServer* server = ForkServerLocked()) {
            ForkServer::Outcome outcome = ForkServer::Outcome::Failed;
            auto helper = server->Fork(m_forkInterrupt, outcome);
            if (outcome == ForkServer::Outcome::Interrupted)
                error = ERROR_OPERATION_ABORTED;
            if (outcome != ForkServer::Outcome::Failed)
                return helper;
        }
    }
    int startError = 0;
    auto helper = HelperProcess::Start(m_options.executable, m_options.arguments, startError);
    if (!helper)
        error = ERROR_NO_NETWORK;
    return helper;
}

std::unique_ptr<HelperProcess> HelperPool::KeepIdleLocked(std::unique_ptr<HelperProcess> helper) {
    if (m_idle.size() >= m_options.maxIdle)
        return helper;
    m_idle.push_back(std::move(helper));
    return nullptr;
}

void HelperPool::EndLease(const std::string& server, std::unique_ptr<HelperProcess> helper) {
    // Beyond the idle bound the helper ends after the lock: killing and reaping takes a moment.
    std::unique_ptr<HelperProcess> surplus;
    bool oneWakes = false;
    {
        std::lock_guard guard(m_lock);
        if (const auto leased = m_leased.find(server); leased != m_leased.end() && --leased->second == 0)
            m_leased.erase(leased);
        const bool kept = helper != nullptr && !(surplus = KeepIdleLocked(std::move(helper)));
        oneWakes = kept && OnlyServerWaitedForLocked(server);
    }
    // A helper back while only its server's threads wait serves one of them, which leases it out
    // again before the others could look: waking them all, one for each folder of a busy walk,
    // only had them contend for the lock and sleep again. Anything else may end every wait.
    if (oneWakes)
        m_changed.notify_one();
    else
        m_changed.notify_all();
}

bool HelperPool::OnlyServerWaitedForLocked(const std::string& server) const {
    return std::all_of(m_waiting.begin(), m_waiting.end(),
                       [&](const auto& waiting) { return waiting.second == 0 || waiting.first == server; });
}

void HelperPool::EnterRequest(HelperProcess* helper) {
    std::lock_guard guard(m_lock);
    m_busy.push_back(helper);
    // A spare that starts its request while the pool ends must not keep it waiting.
    if (m_ending)
        helper->Cancel();
}

void HelperPool::LeaveRequest(HelperProcess* helper) {
    std::lock_guard guard(m_lock);
    m_busy.erase(std::find(m_busy.begin(), m_busy.end(), helper));
}

void HelperPool::CancelAll() {
    {
        // Under the lock a busy helper cannot be reaped by its owner, so its process id is still ours.
        std::lock_guard guard(m_lock);
        for (HelperProcess* helper : m_busy)
            helper->Cancel();
        ++m_cancels;
        // Under the lock, so that a request that began after this call never sees it.
        // Only a counter at its limit refuses to count, and it is readable then anyway.
        const std::uint64_t one = 1;
        if (m_forkInterrupt >= 0) {
            [[maybe_unused]] const ssize_t put = ::write(m_forkInterrupt, &one, sizeof one);
        }
    }
    // Those waiting for a helper are in a request too.
    m_changed.notify_all();
}

void HelperPool::ResetServerTimeouts() {
    m_timeouts.Reset();
    std::lock_guard guard(m_lock);
    m_sparesFailedAt.clear();
}

HelperPool::Stats HelperPool::GetStats() const {
    std::lock_guard guard(m_lock);
    std::size_t spares = 0;
    for (const auto& [server, count] : m_spares)
        spares += count;
    std::size_t waiting = 0;
    for (const auto& [server, count] : m_waiting)
        waiting += count;
    std::size_t leased = 0;
    for (const auto& [server, count] : m_leased)
        leased += count;
    return Stats{m_started, m_idle.size(), m_busy.size(),
                 spares,    waiting,       m_leaseRequests.load(std::memory_order_relaxed),
                 leased};
}

} // namespace platform::net
