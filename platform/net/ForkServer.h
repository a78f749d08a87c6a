#pragma once
// A helper process started once that forks the pool's helpers from itself. Starting a helper
// costs loading and initialising the SMB library's hundred-odd shared libraries, about 150 ms of
// processor time; a fork of a process that has done so once costs a few milliseconds, which is
// what a search that starts a helper for each of its threads pays. Safe to call from any thread.

#include "platform/net/HelperProcess.h"

#include <memory>
#include <mutex>
#include <string>
#include <sys/types.h>

namespace platform::net {

class ForkServer {
public:
    // The argument that starts the helper executable as a fork server.
    static constexpr const char* kArgument = "--fork-server";

    // Starts executable as a fork server; null with the errno of the failure.
    static std::unique_ptr<ForkServer> Start(const std::string& executable, int& error);
    // Ends the server; the helpers it forked live on with their own connections to the pool.
    ~ForkServer();
    ForkServer(const ForkServer&) = delete;
    ForkServer& operator=(const ForkServer&) = delete;

    // A new helper forked from the server; null when the server failed (it then stays failed).
    std::unique_ptr<HelperProcess> Fork();

private:
    explicit ForkServer(std::unique_ptr<HelperProcess> server) : m_server(std::move(server)) {}

    std::mutex m_lock;
    std::unique_ptr<HelperProcess> m_server;
};

} // namespace platform::net
