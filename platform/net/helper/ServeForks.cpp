/*
 * Runs the loop of a fork server: wait for a request, receive the descriptor it carries, fork a
 * helper on it and answer with the helper's pid and pidfd. SIGCHLD stays blocked except during the
 * wait, and ended children are reaped only there. That order keeps a pid from being reused before
 * its pidfd is open.
 */
#include "platform/net/helper/ServeForks.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform::net::helper {
namespace {

// The descriptor a request carries, or -1 when the control socket ended.
int ReceiveDescriptor(int control) {
    char byte = 0;
    iovec data{&byte, 1};
    alignas(cmsghdr) char buffer[CMSG_SPACE(sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = buffer;
    message.msg_controllen = sizeof buffer;
    ssize_t got = 0;
    while ((got = ::recvmsg(control, &message, 0)) < 0 && errno == EINTR) {
    }
    const cmsghdr* header = CMSG_FIRSTHDR(&message);
    // A result of 0 means the other end closed. A byte that comes without exactly one descriptor
    // also gives -1.
    if (got != 1 || !header || header->cmsg_type != SCM_RIGHTS || header->cmsg_len != CMSG_LEN(sizeof(int)))
        return -1;
    int descriptor = -1;
    std::memcpy(&descriptor, CMSG_DATA(header), sizeof(int));
    return descriptor;
}

bool Answer(int control, std::int32_t pid, int pidfd) {
    iovec data{&pid, sizeof pid};
    alignas(cmsghdr) char buffer[CMSG_SPACE(sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    // Without a pidfd the message carries no control data, just the 32-bit number.
    if (pidfd >= 0) {
        message.msg_control = buffer;
        message.msg_controllen = sizeof buffer;
        cmsghdr* header = CMSG_FIRSTHDR(&message);
        header->cmsg_level = SOL_SOCKET;
        header->cmsg_type = SCM_RIGHTS;
        header->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(header), &pidfd, sizeof(int));
    }
    ssize_t sent = 0;
    // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that would end
    // the server.
    while ((sent = ::sendmsg(control, &message, MSG_NOSIGNAL)) < 0 && errno == EINTR) {
    }
    return sent == sizeof pid;
}

// Empty but needed: a SIGCHLD left at its default is discarded and would not interrupt ppoll, so
// ended children would stay zombies until the next request.
void NoteChildEnded(int) {}

// Waits for a request, reaping the helpers that end meanwhile: SIGCHLD is let in only here, so a
// child is never reaped between its fork and the pidfd that names it.
bool WaitForRequest(int control, const sigset_t& waiting) {
    for (;;) {
        // Several children ending together may raise a single SIGCHLD, so this goes on until none
        // is left to reap.
        while (::waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        pollfd request{control, POLLIN, 0};
        // ppoll swaps the signal mask and starts to wait in one step. A child that ends after the
        // waitpid loop leaves its SIGCHLD pending, and ppoll then returns at once with EINTR.
        const int ready = ::ppoll(&request, 1, nullptr, &waiting);
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

} // namespace

int ServeForks(int control, int (*serveHelper)()) {
    struct sigaction childEnded {};
    childEnded.sa_handler = NoteChildEnded;
    ::sigaction(SIGCHLD, &childEnded, nullptr);
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGCHLD);
    // Receives the mask in force before the block; SIGCHLD is then taken out in case it was
    // already blocked at the start.
    sigset_t waiting;
    ::sigprocmask(SIG_BLOCK, &blocked, &waiting);
    sigdelset(&waiting, SIGCHLD);
    for (;;) {
        if (!WaitForRequest(control, waiting))
            return 1;
        const int socket = ReceiveDescriptor(control);
        if (socket < 0)
            return 0;
        const pid_t pid = ::fork();
        // The child becomes the helper and never returns to this loop: _exit ends it without
        // running exit handlers inherited from the server.
        if (pid == 0) {
            // The handler and the blocked mask are inherited across fork, so both are undone
            // before the helper's own code runs.
            struct sigaction standard {};
            standard.sa_handler = SIG_DFL;
            ::sigaction(SIGCHLD, &standard, nullptr);
            ::sigprocmask(SIG_UNBLOCK, &blocked, nullptr);
            ::dup2(socket, STDIN_FILENO);
            ::dup2(socket, STDOUT_FILENO);
            ::close(socket);
            ::_exit(serveHelper());
        }
        ::close(socket);
        // Opened before the child can be reaped, so it names that child and no other.
        const int pidfd = pid > 0 ? static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)) : -1;
        // A failed fork or pidfd_open is answered with pid 0 and no descriptor, and the server
        // goes on to the next request.
        const bool answered = Answer(control, pidfd >= 0 ? pid : 0, pidfd);
        if (pidfd >= 0)
            ::close(pidfd);
        if (!answered)
            return 1;
    }
}

} // namespace platform::net::helper
