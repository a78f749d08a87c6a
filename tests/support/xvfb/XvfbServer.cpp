#include "tests/support/xvfb/XvfbServer.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace displaytest {
namespace {

constexpr int kFirstDisplay = 90;
constexpr int kDisplaysTried = 20;
constexpr auto kPatience = std::chrono::seconds(10);

bool DisplayTaken(int number) {
    const std::string n = std::to_string(number);
    return std::filesystem::exists("/tmp/.X" + n + "-lock") ||
           std::filesystem::exists("/tmp/.X11-unix/X" + n);
}

// The line read from the descriptor before the deadline, without its newline; empty on EOF or
// when time runs out.
std::string ReadLine(int fd, std::chrono::steady_clock::time_point deadline) {
    std::string line;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd wait{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&wait, 1, static_cast<int>(left.count())) <= 0) {
            return {};
        }
        char ch = 0;
        if (read(fd, &ch, 1) != 1) {
            return {};
        }
        if (ch == '\n') {
            return line;
        }
        line.push_back(ch);
    }
}

// Waits for the child to end, for at most the patience; true when it did.
bool Reap(pid_t pid, std::chrono::milliseconds patience) {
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

std::string XvfbServer::Binary() {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path != nullptr ? path : "/usr/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::string candidate = dir + "/Xvfb";
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

XvfbServer::XvfbServer(int width, int height) {
    const std::string binary = Binary();
    if (binary.empty()) {
        m_failure = "Xvfb is not installed";
        return;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    for (int number = kFirstDisplay; number < kFirstDisplay + kDisplaysTried; ++number) {
        if (!DisplayTaken(number) && StartOn(binary, number, screen)) {
            m_name = ":" + std::to_string(number);
            return;
        }
    }
    m_failure = "no Xvfb started on a free display from :" + std::to_string(kFirstDisplay);
}

XvfbServer::~XvfbServer() {
    Stop();
}

bool XvfbServer::StartOn(const std::string& binary, int number, const std::string& screen) {
    const std::string name = ":" + std::to_string(number);
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) {
        return false;
    }
    // Made before the fork: the child of a threaded process may not allocate.
    const std::string readyFd = std::to_string(ready[1]);
    m_pid = fork();
    if (m_pid < 0) {
        close(ready[0]);
        close(ready[1]);
        return false;
    }
    if (m_pid == 0) {
        // A test that crashes takes its server with it.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        fcntl(ready[1], F_SETFD, 0); // the server inherits it
        execl(binary.c_str(), "Xvfb", name.c_str(), "-screen", "0", screen.c_str(), "+extension", "RANDR",
              "-nolisten", "tcp", "-displayfd", readyFd.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ready[1]);
    // The server writes its display number when it is ready; one that lost the display to another
    // server ends without writing, which also tells a connection to that other server from ours.
    const bool started =
        ReadLine(ready[0], std::chrono::steady_clock::now() + kPatience) == std::to_string(number);
    close(ready[0]);
    if (!started) {
        Stop();
    }
    return started;
}

void XvfbServer::Stop() {
    if (m_pid <= 0) {
        return;
    }
    kill(m_pid, SIGTERM);
    if (!Reap(m_pid, std::chrono::seconds(5))) {
        kill(m_pid, SIGKILL);
        Reap(m_pid, std::chrono::seconds(5));
    }
    m_pid = -1;
}

} // namespace displaytest
