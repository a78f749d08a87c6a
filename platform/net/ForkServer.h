#pragma once
// A helper process started once that forks the pool's helpers from itself. Starting a helper
// costs loading and initialising the SMB library's hundred-odd shared libraries, about 150 ms of
// processor time; a fork of a process that has done so once costs a few milliseconds, which is
// what a search that starts a helper for each of its threads pays. Safe to call from any thread.
// A wait for a fork ends early when the caller's interrupt descriptor becomes readable, so that a
// stop never waits for a server still loading its libraries; the helper forked for an abandoned
// request finds its socket closed and ends.

#include "platform/net/HelperProcess.h"

#include <memory>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <vector>

namespace platform::net {

class ForkServer {
public:
    // The argument that starts the helper executable as a fork server.
    static constexpr const char* kArgument = "--fork-server";

    // Starts executable as a fork server, arguments after kArgument; null with the errno of the
    // failure.
    static std::unique_ptr<ForkServer> Start(const std::string& executable,
                                             const std::vector<std::string>& arguments, int& error);
    // Ends the server; the helpers it forked live on with their own connections to the pool.
    ~ForkServer();
    ForkServer(const ForkServer&) = delete;
    ForkServer& operator=(const ForkServer&) = delete;

    enum class Outcome { Forked, Interrupted, Failed };
    // A new helper forked from the server, unless interrupt (a descriptor, or -1 for none) became
    // readable first or the server failed (it then stays failed).
    std::unique_ptr<HelperProcess> Fork(int interrupt, Outcome& outcome);

private:
    explicit ForkServer(std::unique_ptr<HelperProcess> server) : m_server(std::move(server)) {}

    // Waits for the server's answer to the oldest request still unanswered.
    Outcome AwaitAnswer(int interrupt);
    // Reads the answers of abandoned requests, whose helpers end by themselves with their sockets
    // closed; Forked once none is left.
    Outcome ReadAbandonedAnswers(int interrupt);

    std::mutex m_lock;
    std::unique_ptr<HelperProcess> m_server;
    // Requests whose answers nobody waited for; they come before the next request's own.
    std::size_t m_abandoned = 0;
};

} // namespace platform::net
