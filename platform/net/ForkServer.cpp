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
        const ssize_t sent = ::sendmsg(socket, &message, MSG_NOSIGNAL);
        if (sent == 1)
            return true;
        if (sent < 0 && errno == EINTR)
            continue;
        return false;
    }
}

// The forked helper's process id and a pidfd for it, or false.
bool ReceiveHelper(int socket, pid_t& pid, int& pidfd) {
    pollfd ready{socket, POLLIN, 0};
    int polled = 0;
    while ((polled = ::poll(&ready, 1, kForkTimeoutMs)) < 0 && errno == EINTR) {
    }
    if (polled <= 0)
        return false;
    std::int32_t id = 0;
    iovec data{&id, sizeof id};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    ssize_t got = 0;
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

std::unique_ptr<ForkServer> ForkServer::Start(const std::string& executable, int& error) {
    auto server = HelperProcess::Start(executable, {kArgument}, error);
    if (!server)
        return nullptr;
    return std::unique_ptr<ForkServer>(new ForkServer(std::move(server)));
}

ForkServer::~ForkServer() = default;

std::unique_ptr<HelperProcess> ForkServer::Fork() {
    std::lock_guard guard(m_lock);
    if (!m_server)
        return nullptr;
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return nullptr;
    const bool sent = SendDescriptor(m_server->Socket(), ends[1]);
    ::close(ends[1]);
    pid_t pid = 0;
    int pidfd = -1;
    if (!sent || !ReceiveHelper(m_server->Socket(), pid, pidfd)) {
        ::close(ends[0]);
        // A server that failed once is not asked again: the pool starts its helpers itself.
        m_server.reset();
        return nullptr;
    }
    return HelperProcess::Adopt(pid, pidfd, ends[0]);
}

} // namespace platform::net
