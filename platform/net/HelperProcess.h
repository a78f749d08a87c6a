#pragma once
// One running SMB helper process and the socket pair that stands for its standard input and
// output. Reads and writes wait at most until a deadline; Kill may be called from any thread
// while another thread waits on the helper, which then sees the stream end.

#include "platform/base/WinTypes.h"
#include "platform/net/Net.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace platform::net {

class HelperProcess {
public:
    using Deadline = std::chrono::steady_clock::time_point;

    // Starts executable with arguments; null with the errno of the failure.
    static std::unique_ptr<HelperProcess> Start(const std::string& executable,
                                                const std::vector<std::string>& arguments, int& error);
    // A helper another process started for us (ForkServer): we talk to it on socket and signal
    // and watch it through pidfd; its parent reaps it. Takes both descriptors.
    static std::unique_ptr<HelperProcess> Adopt(pid_t pid, int pidfd, int socket);
    // Kills the process and reaps it: a helper is only ever dropped when it is idle or broken.
    ~HelperProcess();
    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;

    // NO_ERROR, ERROR_TIMEOUT when the deadline passed, or ERROR_BROKEN_PIPE when the helper is
    // gone.
    DWORD Write(const std::vector<std::uint8_t>& frame, Deadline deadline);
    // Reads one frame's payload.
    DWORD ReadFrame(std::vector<std::uint8_t>& payload, Deadline deadline);

    void Kill();
    // Kill from another thread so a stuck request ends; the request then reports the cancellation.
    void Cancel();
    bool Cancelled() const { return m_cancelled.load(); }
    pid_t Pid() const { return m_pid; }
    // The servers this helper has answered for, so that it is lent to them first: its connections
    // to them are open.
    void NoteServer(const std::string& server);
    bool Served(const std::string& server) const;
    // The last of the program's logins to the server that this helper took (0: none).
    std::uint64_t LoginTaken(const std::string& server) const;
    void NoteLogin(const std::string& server, std::uint64_t login) { m_logins[server] = login; }
    int Socket() const { return m_socket; }

private:
    HelperProcess(pid_t pid, int socket, int pidfd = -1) : m_pid(pid), m_socket(socket), m_pidfd(pidfd) {}
    DWORD ReadExactly(std::uint8_t* bytes, size_t size, Deadline deadline);
    DWORD WaitFor(short events, Deadline deadline);

    pid_t m_pid;
    int m_socket;
    // For an adopted helper, which is not our child: signals go through it, so that they can never
    // reach another process that took over its id.
    int m_pidfd;
    std::atomic<bool> m_cancelled{false};
    std::vector<std::string> m_servers;
    std::map<std::string, std::uint64_t> m_logins;
};

} // namespace platform::net
