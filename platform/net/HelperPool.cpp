#include "platform/net/HelperPool.h"

#include "platform/base/WinError.h"

#include <algorithm>
#include <cerrno>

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
    if (m_pool && m_helper)
        m_pool->Return(std::move(m_helper));
    m_helper.reset();
}

void HelperLease::Discard() {
    m_helper.reset();
}

DWORD HelperLease::Call(protocol::FrameWriter& request, const BatchHandler& onBatch, int& remoteErrno,
                        std::vector<std::uint8_t>& reply) {
    if (!m_helper)
        return ERROR_UNEXP_NET_ERR;
    ServerTimeouts& timeouts = m_pool->m_timeouts;
    const bool named = !m_server.empty();
    if (named && timeouts.GivenUp(m_server))
        return ERROR_BAD_NETPATH;
    m_pool->EnterRequest(m_helper.get());
    DWORD error = Exchange(request, onBatch, remoteErrno, reply);
    m_pool->LeaveRequest(m_helper.get());
    if (named && (error == ERROR_TIMEOUT || (error == NO_ERROR && IsServerTimeout(remoteErrno))))
        timeouts.TimedOut(m_server);
    else if (named && error == NO_ERROR)
        timeouts.Answered(m_server);
    if (m_helper->Cancelled()) {
        // Killed by CancelAll, possibly just after it answered: the answer stands, the helper goes.
        if (error != NO_ERROR)
            error = ERROR_OPERATION_ABORTED;
        m_helper.reset();
    } else if (error != NO_ERROR) {
        m_helper.reset();
    }
    return error;
}

DWORD HelperLease::Exchange(protocol::FrameWriter& request, const BatchHandler& onBatch, int& remoteErrno,
                            std::vector<std::uint8_t>& reply) {
    const auto timeout = m_pool->Options().requestTimeout;
    DWORD error = m_helper->Write(request.Finish(), std::chrono::steady_clock::now() + timeout);
    std::vector<std::uint8_t> frame;
    while (error == NO_ERROR) {
        error = m_helper->ReadFrame(frame, std::chrono::steady_clock::now() + timeout);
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

HelperPool::HelperPool(HelperPoolOptions options) : m_options(std::move(options)) {}

HelperPool::~HelperPool() = default;

HelperLease HelperPool::Borrow(const std::string& server, DWORD& error) {
    return Lease(server, false, error);
}

HelperLease HelperPool::BorrowFresh(const std::string& server, DWORD& error) {
    return Lease(server, true, error);
}

HelperLease HelperPool::Lease(const std::string& server, bool fresh, DWORD& error) {
    if (!server.empty() && m_timeouts.GivenUp(server)) {
        error = ERROR_BAD_NETPATH;
        return {};
    }
    if (!fresh) {
        std::lock_guard guard(m_lock);
        if (!m_idle.empty()) {
            auto helper = std::move(m_idle.back());
            m_idle.pop_back();
            error = NO_ERROR;
            return HelperLease(shared_from_this(), std::move(helper), server);
        }
    }
    int startError = 0;
    auto helper = StartHelper(startError);
    if (!helper) {
        error = ERROR_NO_NETWORK;
        return {};
    }
    {
        std::lock_guard guard(m_lock);
        ++m_started;
    }
    error = NO_ERROR;
    return HelperLease(shared_from_this(), std::move(helper), server);
}

ForkServer* HelperPool::ForkServerLocked() {
    if (!m_forkServerTried) {
        m_forkServerTried = true;
        int error = 0;
        m_forkServer = ForkServer::Start(m_options.executable, error);
    }
    return m_forkServer.get();
}

void HelperPool::StartForkServer() {
    if (!m_options.forkServer)
        return;
    std::lock_guard guard(m_forkServerLock);
    ForkServerLocked();
}

std::unique_ptr<HelperProcess> HelperPool::StartHelper(int& error) {
    if (m_options.forkServer) {
        std::lock_guard guard(m_forkServerLock);
        if (ForkServer* server = ForkServerLocked()) {
            if (auto helper = server->Fork())
                return helper;
        }
    }
    return HelperProcess::Start(m_options.executable, m_options.arguments, error);
}

void HelperPool::Return(std::unique_ptr<HelperProcess> helper) {
    {
        std::lock_guard guard(m_lock);
        if (m_idle.size() < m_options.maxIdle) {
            m_idle.push_back(std::move(helper));
            return;
        }
    }
    // Beyond the idle bound it ends here, outside the lock: killing and reaping takes a moment.
    helper.reset();
}

void HelperPool::EnterRequest(HelperProcess* helper) {
    std::lock_guard guard(m_lock);
    m_busy.push_back(helper);
}

void HelperPool::LeaveRequest(HelperProcess* helper) {
    std::lock_guard guard(m_lock);
    m_busy.erase(std::find(m_busy.begin(), m_busy.end(), helper));
}

void HelperPool::CancelAll() {
    // Under the lock a busy helper cannot be reaped by its owner, so its process id is still ours.
    std::lock_guard guard(m_lock);
    for (HelperProcess* helper : m_busy)
        helper->Cancel();
}

HelperPool::Stats HelperPool::GetStats() const {
    std::lock_guard guard(m_lock);
    return Stats{m_started, m_idle.size(), m_busy.size()};
}

} // namespace platform::net
