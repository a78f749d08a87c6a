#pragma once
// The pool of SMB helper processes that threads borrow for their requests: as many helpers as
// threads busy at once, started on demand and kept for later searches up to a bounded idle count.
// A helper that misses its time-out, dies or garbles its answer is killed and never reused, so a
// dead server costs one request, never a hang; CancelAll kills every helper inside a request so
// that a stopping search returns at once. Leases name the server they serve, so that a server that
// keeps timing out is given up (ServerTimeouts) and its later requests fail at once.

#include "platform/base/WinTypes.h"
#include "platform/net/ForkServer.h"
#include "platform/net/HelperProcess.h"
#include "platform/net/ServerTimeouts.h"
#include "platform/net/SmbProtocol.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform::net {

struct HelperPoolOptions {
    std::string executable;
    std::vector<std::string> arguments;
    // How long the helper may take for each frame of an answer.
    std::chrono::milliseconds requestTimeout{10000};
    std::size_t maxIdle = 8;
    // Fork the helpers from one helper started as a fork server (ForkServer) instead of starting
    // each anew; the pool starts them itself when the server cannot be had.
    bool forkServer = false;
};

class HelperPool;

// One borrowed helper; it goes back to the pool when the lease ends, unless it broke.
class HelperLease {
public:
    // Batch frames of the answer, each positioned after its kind; false means a malformed batch.
    using BatchHandler = std::function<bool(protocol::FrameReader&)>;

    HelperLease() = default;
    HelperLease(std::shared_ptr<HelperPool> pool, std::unique_ptr<HelperProcess> helper, std::string server);
    HelperLease(HelperLease&&) noexcept = default;
    HelperLease& operator=(HelperLease&&) noexcept;
    ~HelperLease();

    explicit operator bool() const { return m_helper != nullptr; }

    // Sends a request and reads its answer. Returns NO_ERROR when the helper answered: then
    // remoteErrno is the errno of the call in the helper and reply holds the rest of its final
    // frame. Otherwise ERROR_TIMEOUT, ERROR_OPERATION_ABORTED (CancelAll) or ERROR_UNEXP_NET_ERR
    // (the helper died or broke the protocol), and the helper is gone; ERROR_BAD_NETPATH at once,
    // sending nothing, while the server is given up.
    DWORD Call(protocol::FrameWriter& request, const BatchHandler& onBatch, int& remoteErrno,
               std::vector<std::uint8_t>& reply);
    // Ends the helper instead of returning it: its connections are no longer to be trusted.
    void Discard();

private:
    std::shared_ptr<HelperPool> m_pool;
    std::unique_ptr<HelperProcess> m_helper;
    std::string m_server;

    void Release();
    DWORD Exchange(protocol::FrameWriter& request, const BatchHandler& onBatch, int& remoteErrno,
                   std::vector<std::uint8_t>& reply);
};

class HelperPool : public std::enable_shared_from_this<HelperPool> {
public:
    explicit HelperPool(HelperPoolOptions options);
    ~HelperPool();
    HelperPool(const HelperPool&) = delete;
    HelperPool& operator=(const HelperPool&) = delete;

    // An idle helper, or a new one, for requests to server (empty: no one server); an empty lease
    // with the error when none can start, or with ERROR_BAD_NETPATH while the server is given up.
    HelperLease Borrow(const std::string& server, DWORD& error);
    // A helper started for this lease, with no connection left over from earlier requests.
    HelperLease BorrowFresh(const std::string& server, DWORD& error);
    // Starts the fork server now rather than at the first request, so that it loads and prepares
    // the SMB library while the program is still starting; does nothing without forkServer.
    void StartForkServer();
    void CancelAll();
    // Lets requests to every given-up server through again (a new search starts).
    void ResetServerTimeouts() { m_timeouts.Reset(); }

    struct Stats {
        std::size_t started = 0;
        std::size_t idle = 0;
        std::size_t busy = 0;
    };
    Stats GetStats() const;
    const HelperPoolOptions& Options() const { return m_options; }

private:
    friend class HelperLease;

    const HelperPoolOptions m_options;
    // Before the helpers, so that it ends after them and reaps them as they end.
    std::mutex m_forkServerLock;
    std::unique_ptr<ForkServer> m_forkServer;
    bool m_forkServerTried = false;
    mutable std::mutex m_lock;
    std::vector<std::unique_ptr<HelperProcess>> m_idle;
    std::vector<HelperProcess*> m_busy;
    std::size_t m_started = 0;
    ServerTimeouts m_timeouts;

    HelperLease Lease(const std::string& server, bool fresh, DWORD& error);
    // With m_forkServerLock held: the fork server, started on the first call.
    ForkServer* ForkServerLocked();
    std::unique_ptr<HelperProcess> StartHelper(int& error);
    void Return(std::unique_ptr<HelperProcess> helper);
    void EnterRequest(HelperProcess* helper);
    void LeaveRequest(HelperProcess* helper);
};

} // namespace platform::net
