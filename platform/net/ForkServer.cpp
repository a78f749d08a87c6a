/*
 * Obtains helper processes from a running server process over its Unix socket: a request is one
 * byte carrying one end of a new socket pair, an answer is a process id carrying a pidfd. Fork
 * holds m_lock throughout, reads off the answers still owed to abandoned requests, then sends its
 * own request and waits. Answers carry no request number and are matched by order alone, so
 * m_abandoned must be exact before a new request goes out.
 */
#include "platform/net/ForkServer.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::net {
namespace {

// How long the server may take to fork; it only forks, so far less is normal even under load.
constexpr int kForkTimeoutMs = 10000;

bool SendDescriptor(int socket, int descriptor) {
    // A stream socket passes a descriptor only along with at least one byte of ordinary data.
    char byte = 'f';
    iovec data{&byte, 1};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    header->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(header), &descriptor, sizeof(int));
    for (;;) {
        // MSG_NOSIGNAL turns a server that has gone into an EPIPE error here; without it SIGPIPE
        // could end the whole program.
        const ssize_t sent = ::sendmsg(socket, &message, MSG_NOSIGNAL);
        if (sent == 1)
            return true;
        if (sent < 0 && errno == EINTR)
            continue;
        return false;
    }
}

// The forked helper's process id and a pidfd for it, once the socket is readable; or false.
bool ReceiveHelper(int socket, pid_t& pid, int& pidfd) {
    std::int32_t id = 0;
    iovec data{&id, sizeof id};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    ssize_t got = 0;
    // The pidfd is close-on-exec from the moment it arrives, so a program another thread starts
    // meanwhile cannot inherit it.
    while ((got = ::recvmsg(socket, &message, MSG_CMSG_CLOEXEC | MSG_WAITALL)) < 0 && errno == EINTR) {
    }
    const cmsghdr* header = CMSG_FIRSTHDR(&message);
    if (got != sizeof id || id <= 0 || !header || header->cmsg_type != SCM_RIGHTS ||
        header->cmsg_len != CMSG_LEN(sizeof(int)))
        return false;
    std::memcpy(&pidfd, CMSG_DATA(header), sizeof(int));
    pid = id;
    return true;
}

} // namespace

std::unique_ptr<ForkServer> ForkServer::Start(const std::string& executable,
                                              const std::vector<std::string>& arguments, int& error) {
    std::vector<std::string> withOurs{kArgument};
    withOurs.insert(withOurs.end(), arguments.begin(), arguments.end());
    auto server = HelperProcess::Start(executable, withOurs, error);
    if (!server)
        return nullptr;
    return std::unique_ptr<ForkServer>(new ForkServer(std::move(server)));
}

ForkServer::~ForkServer() = default;

// Forked means only that the socket has something to report. A hang-up sets revents too, and
// ReceiveHelper then finds no id and fails.
ForkServer::Outcome ForkServer::AwaitAnswer(int interrupt) {
    pollfd ready[2] = {{m_server->Socket(), POLLIN, 0}, {interrupt, POLLIN, 0}};
    int polled = 0;
    while ((polled = ::poll(ready, interrupt >= 0 ? 2 : 1, kForkTimeoutMs)) < 0 && errno == EINTR) {
    }
    if (polled <= 0)
        return Outcome::Failed;
    // An answer that came is taken even when the interrupt came too: the helper is ready.
    return ready[0].revents != 0 ? Outcome::Forked : Outcome::Interrupted;
}

ForkServer::Outcome ForkServer::ReadAbandonedAnswers(int interrupt) {
    while (m_abandoned > 0) {
        const Outcome outcome = AwaitAnswer(interrupt);
        pid_t pid = 0;
        int pidfd = -1;
        if (outcome != Outcome::Forked)
            return outcome;
        if (!ReceiveHelper(m_server->Socket(), pid, pidfd))
            return Outcome::Failed;
        ::close(pidfd);
        // Counted down per answer read, so an interrupted drain resumes at the next Fork: with two
        // owed and one read, m_abandoned stays at 1 and no new request is sent.
        --m_abandoned;
    }
    return Outcome::Forked;
}

std::unique_ptr<HelperProcess> ForkServer::Fork(int interrupt, Outcome& outcome) {
    std::lock_guard guard(m_lock);
    outcome = m_server ? ReadAbandonedAnswers(interrupt) : Outcome::Failed;
    int ends[2] = {-1, -1};
    if (outcome == Outcome::Forked && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        outcome = Outcome::Failed;
    if (outcome == Outcome::Forked) {
        // The descriptor in flight keeps the socket end open, so the local copy can be closed
        // straight after sending.
        const bool sent = SendDescriptor(m_server->Socket(), ends[1]);
        ::close(ends[1]);
        outcome = sent ? AwaitAnswer(interrupt) : Outcome::Failed;
        pid_t pid = 0;
        int pidfd = -1;
        // An answer that cannot be used leaves outcome at Forked; the else branch below turns it
        // into Failed.
        if (outcome == Outcome::Forked && ReceiveHelper(m_server->Socket(), pid, pidfd))
            return HelperProcess::Adopt(pid, pidfd, ends[0]);
        ::close(ends[0]);
        if (outcome == Outcome::Interrupted)
            ++m_abandoned;
        else
            outcome = Outcome::Failed;
    }
    // A server that failed once is not asked again: the pool starts its helpers itself.
    if (outcome == Outcome::Failed)
        m_server.reset();
    return nullptr;
}

} // namespace platform::net
