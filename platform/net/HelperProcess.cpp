#include "platform/net/HelperProcess.h"

#include "platform/base/WinError.h"
#include "platform/net/SmbProtocol.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform::net {
namespace {

int MillisecondsUntil(HelperProcess::Deadline deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() <= 0 ? 0 : static_cast<int>(std::min<long long>(left.count(), 1 << 30));
}

} // namespace

std::unique_ptr<HelperProcess> HelperProcess::Start(const std::string& executable,
                                                    const std::vector<std::string>& arguments, int& error) {
    // A socket pair rather than pipes: writing to a helper that died fails with EPIPE under
    // MSG_NOSIGNAL instead of raising SIGPIPE in the program. Both ends are close-on-exec so that
    // helpers started at once by several threads never inherit each other's ends.
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        error = errno;
        return nullptr;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(executable.c_str()));
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // A program that blocks its ending signals to take them on a thread of its own must not pass
    // the mask on: an interrupt meant for the whole process group would then leave helpers running.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    error = posix_spawn(&pid, executable.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (error != 0) {
        ::close(ends[0]);
        return nullptr;
    }
    return std::unique_ptr<HelperProcess>(new HelperProcess(pid, ends[0]));
}

std::unique_ptr<HelperProcess> HelperProcess::Adopt(pid_t pid, int pidfd, int socket) {
    return std::unique_ptr<HelperProcess>(new HelperProcess(pid, socket, pidfd));
}

HelperProcess::~HelperProcess() {
    Kill();
    ::close(m_socket);
    if (m_pidfd >= 0) {
        // Its parent reaps it; waiting for its end keeps a dropped helper from outliving us.
        pollfd ended{m_pidfd, POLLIN, 0};
        while (::poll(&ended, 1, -1) < 0 && errno == EINTR) {
        }
        ::close(m_pidfd);
        return;
    }
    int status = 0;
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
}

void HelperProcess::NoteServer(const std::string& server) {
    if (!server.empty() && !Served(server))
        m_servers.push_back(server);
}

bool HelperProcess::Served(const std::string& server) const {
    return std::find(m_servers.begin(), m_servers.end(), server) != m_servers.end();
}

std::uint64_t HelperProcess::LoginTaken(const std::string& server) const {
    const auto found = m_logins.find(server);
    return found != m_logins.end() ? found->second : 0;
}

void HelperProcess::Kill() {
    if (m_pidfd >= 0)
        ::syscall(SYS_pidfd_send_signal, m_pidfd, SIGKILL, nullptr, 0);
    else
        ::kill(m_pid, SIGKILL);
}

void HelperProcess::Cancel() {
    m_cancelled = true;
    Kill();
}

DWORD HelperProcess::WaitFor(short events, Deadline deadline) {
    for (;;) {
        pollfd fd{m_socket, events, 0};
        const int ready = ::poll(&fd, 1, MillisecondsUntil(deadline));
        if (ready > 0)
            return NO_ERROR;
        if (ready == 0)
            return ERROR_TIMEOUT;
        if (errno != EINTR)
            return ERROR_BROKEN_PIPE;
    }
}

DWORD HelperProcess::Write(const std::vector<std::uint8_t>& frame, Deadline deadline) {
    size_t done = 0;
    while (done < frame.size()) {
        if (const DWORD error = WaitFor(POLLOUT, deadline))
            return error;
        const ssize_t put =
            ::send(m_socket, frame.data() + done, frame.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (put < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (put <= 0)
            return ERROR_BROKEN_PIPE;
        done += static_cast<size_t>(put);
    }
    return NO_ERROR;
}

DWORD HelperProcess::ReadExactly(std::uint8_t* bytes, size_t size, Deadline deadline) {
    // What has arrived is taken at once; only a read that finds nothing waits. Most of an answer is
    // there by the time its first frame is read, so it is read without a wait for each part.
    size_t done = 0;
    while (done < size) {
        const ssize_t got = ::recv(m_socket, bytes + done, size - done, MSG_DONTWAIT);
        if (got > 0) {
            done += static_cast<size_t>(got);
            continue;
        }
        if (got == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK))
            return ERROR_BROKEN_PIPE;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (const DWORD error = WaitFor(POLLIN, deadline))
                return error;
        }
    }
    return NO_ERROR;
}

DWORD HelperProcess::ReadFrame(std::vector<std::uint8_t>& payload, Deadline deadline) {
    std::uint8_t header[protocol::kHeaderSize];
    if (const DWORD error = ReadExactly(header, sizeof header, deadline))
        return error;
    const auto length = protocol::PayloadLength(header);
    if (!length)
        return ERROR_BROKEN_PIPE;
    payload.resize(*length);
    return ReadExactly(payload.data(), payload.size(), deadline);
}

} // namespace platform::net
