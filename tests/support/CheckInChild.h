#pragma once
// A check run in a forked child, for faults a test may not make in its own process: dropping to an
// unprivileged user (tests run as root, whom modes do not stop) or mounting in a mount namespace
// of the child's own. The check answers what went wrong as text, empty when nothing did; the
// parent waits for it at most 20 seconds. Nothing that crosses a fork badly (a database
// connection, a thread the check needs) may be open when it is called.

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>

namespace testsupport {

// What went wrong in the child: the check's answer, or why it could not run.
inline std::string CheckInChild(const std::function<bool()>& prepare,
                                const std::function<std::string()>& check) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        const std::string wrong =
            prepare() ? check() : "the child could not be prepared: " + std::string(strerror(errno));
        const ssize_t written = write(ends[1], wrong.data(), wrong.size());
        _exit(written == static_cast<ssize_t>(wrong.size()) ? 0 : 1);
    }
    close(ends[1]);
    std::string wrong;
    pollfd answer{ends[0], POLLIN, 0};
    char buffer[512];
    while (poll(&answer, 1, 20'000) == 1) {
        const ssize_t got = read(ends[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        wrong.append(buffer, static_cast<std::size_t>(got));
    }
    close(ends[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) != SIGKILL)
        wrong += "the child died of signal " + std::to_string(WTERMSIG(status));
    return wrong;
}

// A mount namespace of the calling child's own, so that its mounts leave the machine alone.
inline bool OwnMounts() {
    return unshare(CLONE_NEWNS) == 0 && mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// A file system of `size` (as tmpfs takes it, "64k") mounted on the folder, in the child's own
// mount namespace.
inline bool MountSmallDisk(const char* folder, const char* size) {
    return OwnMounts() && mount("tmpfs", folder, "tmpfs", 0, ("size=" + std::string(size)).c_str()) == 0;
}

} // namespace testsupport
