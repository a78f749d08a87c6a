#pragma once
// The pool of SMB helper processes that threads borrow for their requests: as many helpers as
// threads busy at once, started on demand and kept for later searches up to a bounded idle count.
// A helper that misses its time-out, dies or garbles its answer is killed and never reused, so a
// dead server costs one request, never a hang; CancelAll kills every helper inside a request so
// that a stopping search returns at once. Leases name the server they serve, so that a server that
// keeps timing out is given up (ServerTimeouts) and its later requests fail at once.
//
// A new connection costs the server a process of its own and can take far longer than a listing,
// so a thread that finds every helper of its server lent out does not wait for a new one to
// connect: it waits for a helper to come back, and once it has waited as long as the server's
// last connection took, it has a spare started and connected on a thread of the pool's own and
// takes whichever helper is free first, the spare or one that comes back. No thread so waits much
// longer than a connection of its own would have taken, while a share of many small folders is
// walked on the few connections it needs: where listings come back quickly, a connection for every
// thread cost more than all of them (a loopback share of 11,000 entries, eight threads: 850 ms of
// processor time on up to eight connections, about 400 ms on one, the walk no slower). The walk
// goes on at the pace of the connections it has while the new ones are made. A server sets its connections up
// one after the other, each in a process of its own made for it (measured on a loopback server: one
// connection 60 ms, eight at once 530 ms), so a few spares connect at a time: more would only slow the server
// for the connections it already serves.
//
// A walk of a share lists its first folders while no helper is connected there yet; waiting then
// for the first connection's time before making a second walked the first hundred folders on one
// connection. With openingConnections above one, the first request that connects to a server has
// spares connect beside its own helper at once, so that the folders its first listing finds are
// listed on that many connections side by side; a server whose helpers were killed or lost is
// brought back to that many the same way at its next request. A server where a spare failed to
// connect gets no more of these until the next search begins (ResetServerTimeouts).
//
// A request is in flight from the moment it asks for a helper: CancelAll also ends the requests
// still waiting for a helper to start, which the fork server may keep waiting while it loads the
// SMB library.

#include "platform/base/WinTypes.h"
#include "platform/net/ForkServer.h"
#include "platform/net/HelperProcess.h"
#include "platform/net/ServerTimeouts.h"
#include "platform/net/SmbProtocol.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace platform::net {

struct HelperPoolOptions {
    std::string executable;
    // Given to every helper started, and to the fork server after its own argument.
    std::vector<std::string> arguments;
    // How long the helper may take for each frame of an answer.
    std::chrono::milliseconds requestTimeout{10000};
    std::size_t maxIdle = 8;
    // Fork the helpers from one helper started as a fork server (ForkServer) instead of starting
    // each anew; the pool starts them itself when the server cannot be had.
    bool forkServer = false;
    // Connections a server's requests are served on from the first that connects there (see the
    // header); 1 leaves spares to threads that waited.
    std::size_t openingConnections = 1;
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
};

class HelperPool : public std::enable_shared_from_this<HelperPool> {
public:
    // Spares connecting to one server at a time, at most.
    static constexpr std::size_t kConnectingSpares = 2;

    explicit HelperPool(HelperPoolOptions options);
    // Ends the spares still starting or connecting, then every helper.
    ~HelperPool();
    HelperPool(const HelperPool&) = delete;
    HelperPool& operator=(const HelperPool&) = delete;

    // A helper for requests to server (empty: no one server), an idle one that has answered for
    // the server first; an empty lease with the error when none can start, or with
    // ERROR_BAD_NETPATH while the server is given up. With connect (a request that connects a
    // helper to the server) and every helper of the server lent out, waits for the first of a spare
    // or a helper coming back, as the header says.
    HelperLease Borrow(const std::string& server, DWORD& error,
                       const protocol::FrameWriter* connect = nullptr);
    // A helper started for this lease, with no connection left over from earlier requests.
    HelperLease BorrowFresh(const std::string& server, DWORD& error);
    // Starts the fork server now rather than at the first request, so that it loads and prepares
    // the SMB library before a request waits for it; does nothing without forkServer or when it
    // was started before.
    void StartForkServer();
    void CancelAll();
    // From now on every helper logs in to the server (lower case) as the user before its next
    // request there; an empty user goes back to the credentials of the environment. Answers the
    // user and password it replaces (empty: the environment's).
    std::pair<std::string, std::string> SetLogin(const std::string& server, const std::string& user,
                                                 const std::string& password);
    // Lets requests to every given-up server through again, and has servers whose spares failed
    // opened on several connections again (a new search starts).
    void ResetServerTimeouts();

    struct Stats {
        std::size_t started = 0;
        std::size_t idle = 0;
        std::size_t busy = 0;
        std::size_t spares = 0;   // being started and connected
        std::size_t waiting = 0;  // threads waiting for a helper
        std::size_t requests = 0; // sent on leases; a spare's connection is not counted
        std::size_t leased = 0;   // leases out, their helpers started or still starting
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
    // Signalled whenever a helper goes idle, a lease ends or a spare is done.
    std::condition_variable m_changed;
    std::vector<std::unique_ptr<HelperProcess>> m_idle;
    std::vector<HelperProcess*> m_busy;
    std::size_t m_started = 0;
    std::map<std::string, std::size_t> m_leased;  // leases out, by server
    std::map<std::string, std::size_t> m_spares;  // spares starting or connecting, by server
    std::map<std::string, std::size_t> m_waiting; // threads waiting for a helper, by server
    // How long the last new helper of each server took for its first request there, connecting.
    std::map<std::string, std::chrono::steady_clock::duration> m_connectTimes;
    std::size_t m_spareFailures = 0;
    std::set<std::string> m_sparesFailedAt; // servers opened on no more spares until a reset
    std::vector<std::future<void>> m_spareThreads;
    bool m_ending = false;
    std::size_t m_cancels = 0; // CancelAll calls, which end every wait for a helper
    // Readable after a CancelAll: it ends the wait for a forked helper (ForkServer::Fork).
    int m_forkInterrupt = -1;
    std::atomic<std::size_t> m_leaseRequests{0};
    ServerTimeouts m_timeouts;
    struct Login {
        std::string user;
        std::string password;
        std::uint64_t number = 0; // which login it is, counted from 1
    };
    std::map<std::string, Login> m_logins; // by server
    std::uint64_t m_loginCount = 0;

    HelperLease Lease(const std::string& server, bool fresh, const protocol::FrameWriter* connect,
                      DWORD& error);
    // With m_lock held by lock: an idle helper, waited for while leases of the server are out
    // (a spare started once the wait is as long as the server's last connection took); null with
    // NO_ERROR when the caller is to start one itself, or with what ended the wait.
    // cancels is the CancelAll count when the request began.
    std::unique_ptr<HelperProcess> AwaitIdleLocked(std::unique_lock<std::mutex>& lock,
                                                   const std::string& server,
                                                   const protocol::FrameWriter* connect, std::size_t cancels,
                                                   DWORD& error);
    // With m_lock held: an idle helper, one that has answered for the server first.
    std::unique_ptr<HelperProcess> TakeIdleLocked(const std::string& server);
    HelperLease LeaseOut(std::unique_ptr<HelperProcess> helper, const std::string& server);
    // With m_forkServerLock held: the fork server, started on the first call.
    ForkServer* ForkServerLocked();
    // A new helper for a request that began at the CancelAll count cancels; null with
    // ERROR_OPERATION_ABORTED when a CancelAll came since, else with ERROR_NO_NETWORK.
    std::unique_ptr<HelperProcess> StartHelper(std::size_t cancels, DWORD& error);
    // With m_lock held, once a borrower of server holds its helper or waits for one: has spares
    // connect until the server has openingConnections helpers, lent, idle or connecting.
    void OpenConnectionsLocked(const std::string& server, const protocol::FrameWriter& connect);
    // With m_lock held: has a spare for server started and connected by connect.
    void StartSpareLocked(const std::string& server, std::vector<std::uint8_t> connect);
    void ReadySpare(const std::string& server, const std::vector<std::uint8_t>& connect, std::size_t cancels);
    bool CancelledSince(std::size_t cancels) const;
    // Takes back a lease's helper (null: it broke) and ends the lease.
    void EndLease(const std::string& server, std::unique_ptr<HelperProcess> helper);
    // With m_lock held: no thread waits for a helper of another server.
    bool OnlyServerWaitedForLocked(const std::string& server) const;
    // Keeps the helper idle unless the idle bound is reached; with m_lock held.
    std::unique_ptr<HelperProcess> KeepIdleLocked(std::unique_ptr<HelperProcess> helper);
    // One request on a helper, the server's time-outs counted; the helper goes when it failed.
    DWORD Call(std::unique_ptr<HelperProcess>& helper, const std::string& server,
               const std::vector<std::uint8_t>& request, const HelperLease::BatchHandler& onBatch,
               int& remoteErrno, std::vector<std::uint8_t>& reply);
    // Has the helper log in to the server when the program logged in there since it last did.
    DWORD TakeLogin(HelperProcess& helper, const std::string& server);
    DWORD Exchange(HelperProcess& helper, const std::vector<std::uint8_t>& request,
                   const HelperLease::BatchHandler& onBatch, int& remoteErrno,
                   std::vector<std::uint8_t>& reply);
    void EnterRequest(HelperProcess* helper);
    void LeaveRequest(HelperProcess* helper);
};

} // namespace platform::net
