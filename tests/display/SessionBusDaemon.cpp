#include "tests/display/SessionBusDaemon.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace displaytest {
namespace {

constexpr auto kDaemonPatience = std::chrono::seconds(10);

// The first line the daemon writes before the deadline, without its newline; empty on EOF or when
// time runs out.
std::string FirstLine(int fd, std::chrono::steady_clock::time_point deadline) {
    std::string line;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd wait{fd, POLLIN, 0};
        char ch = 0;
        if (left.count() <= 0 || poll(&wait, 1, static_cast<int>(left.count())) <= 0 ||
            read(fd, &ch, 1) != 1) {
            return {};
        }
        if (ch == '\n') {
            return line;
        }
        line.push_back(ch);
    }
}

// Waits for the child to end, for at most the patience; true when it did.
bool ReapDaemon(pid_t pid, std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    do {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

} // namespace

std::string SessionBusDaemon::Binary() {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path != nullptr ? path : "/usr/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::string candidate = dir + "/dbus-daemon";
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

SessionBusDaemon::SessionBusDaemon() {
    const std::string binary = Binary();
    if (binary.empty()) {
        m_failure = "dbus-daemon is not installed";
        return;
    }
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) {
        m_failure = "no pipe for dbus-daemon's address";
        return;
    }
    // Made before the fork: the child of a threaded process may not allocate.
    const std::string listen = "--address=unix:path=" + (m_folder / "bus").string();
    m_pid = fork();
    if (m_pid == 0) {
        // A test that crashes takes its bus with it.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        dup2(output[1], STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        execl(binary.c_str(), "dbus-daemon", "--session", listen.c_str(), "--nofork", "--print-address",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(output[1]);
    if (m_pid > 0) {
        m_address = FirstLine(output[0], std::chrono::steady_clock::now() + kDaemonPatience);
    }
    close(output[0]);
    if (m_address.empty()) {
        m_failure = "dbus-daemon did not tell its address within 10 s";
    }
}

SessionBusDaemon::~SessionBusDaemon() {
    if (m_pid <= 0) {
        return;
    }
    kill(m_pid, SIGTERM);
    if (!ReapDaemon(m_pid, std::chrono::seconds(5))) {
        kill(m_pid, SIGKILL);
        ReapDaemon(m_pid, std::chrono::seconds(5));
    }
}

} // namespace displaytest
