/*
 * Runs an Xvfb server as a child process for as long as the object lives. The constructor finds
 * the binary on PATH and tries display numbers in turn until a server answers; the name is set
 * only then, and failures are kept as text, not thrown. The child's pid ties the steps together: a
 * positive value means a child still to be ended, which the destructor does.
 */
#include "tests/display/XvfbServer.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <X11/Xlib.h>

namespace displaytest {
namespace {

constexpr int kFirstDisplay = 90;
constexpr int kDisplaysTried = 20;
constexpr auto kPatience = std::chrono::seconds(10);

// Either file counts as taken, even one left by a dead server. Another server can still claim the
// number after this check, so StartOn copes with a child that exits early.
bool DisplayTaken(int number) {
    const std::string n = std::to_string(number);
    return std::filesystem::exists("/tmp/.X" + n + "-lock") ||
           std::filesystem::exists("/tmp/.X11-unix/X" + n);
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

XvfbServer::XvfbServer() {
    const std::string binary = Binary();
    if (binary.empty()) {
        m_failure = "Xvfb is not installed";
        return;
    }
    // Tries :90 up to :109.
    for (int number = kFirstDisplay; number < kFirstDisplay + kDisplaysTried; ++number) {
        if (!DisplayTaken(number) && StartOn(binary, number)) {
            m_name = ":" + std::to_string(number);
            return;
        }
    }
    if (m_failure.empty()) {
        m_failure = "no free display from :" + std::to_string(kFirstDisplay);
    }
}

XvfbServer::~XvfbServer() {
    Stop();
}

bool XvfbServer::StartOn(const std::string& binary, int number) {
    const std::string name = ":" + std::to_string(number);
    m_pid = fork();
    if (m_pid < 0) {
        m_failure = "fork failed";
        return false;
    }
    if (m_pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execl(binary.c_str(), "Xvfb", name.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
              static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit skips the exit handlers and stdio buffers copied
        // from the parent, and the parent's waitpid then sees the child gone.
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < deadline) {
        // A connection that opens is the sign that the server is ready for clients.
        if (::Display* probe = XOpenDisplay(name.c_str())) {
            XCloseDisplay(probe);
            return true;
        }
        if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
            // It could not take the display (another server starting at the same time).
            m_pid = -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    m_failure = "Xvfb did not answer on " + name;
    Stop();
    return false;
}

void XvfbServer::Stop() {
    // Makes a repeated call harmless, and keeps kill from getting 0 or -1, which would signal a
    // whole process group or every process it may.
    if (m_pid <= 0) {
        return;
    }
    // SIGTERM can be handled, so the server may clean up; SIGKILL follows after five seconds.
    kill(m_pid, SIGTERM);
    if (!Reap(m_pid, std::chrono::seconds(5))) {
        kill(m_pid, SIGKILL);
        Reap(m_pid, std::chrono::seconds(5));
    }
    m_pid = -1;
}

} // namespace displaytest
