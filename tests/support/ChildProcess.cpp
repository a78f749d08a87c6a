/*
 * Starts a program by fork and exec, hands its output over line by line, and ends and reaps it
 * within bounded waits. Start prepares strings, pointer arrays and descriptors, forks, and then
 * waits on a pipe that tells whether the exec succeeded. Only then are the process id and output
 * descriptor kept, and ReadLine, Wait and Stop work from these. Wait and Stop both go through
 * Reaped, which collects the exit status once and stores it for later calls. Destruction and move
 * assignment stop the child that is held.
 */
#include "tests/support/ChildProcess.h"

#include "tests/support/WaitUntil.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace testsupport {
namespace {

// The test's environment with the extra variables (NAME=value) in place of any of the same name.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& extra) {
    std::vector<std::string> all(extra);
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const char* equals = std::strchr(*variable, '=');
        // The length takes in the "=", so an extra "PATH=x" replaces "PATH=/bin" but leaves
        // "PATHS=1" alone. An entry without "=" gets 0 and is kept.
        const std::size_t nameLength =
            equals != nullptr ? static_cast<std::size_t>(equals - *variable) + 1 : 0;
        bool replaced = false;
        for (const std::string& mine : extra) {
            replaced =
                replaced || (nameLength > 0 && mine.compare(0, nameLength, *variable, nameLength) == 0);
        }
        if (!replaced) {
            all.emplace_back(*variable);
        }
    }
    return all;
}

// The pointers lead into the strings' own buffers, so the vector passed in must outlive the result
// and stay unchanged until the exec.
std::vector<char*> NullTerminated(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) {
        pointers.push_back(s.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

bool Runnable(const std::string& path) {
    struct stat entry {};
    // A folder can pass the X_OK test too, since there it means permission to search, hence the
    // check for a regular file.
    return stat(path.c_str(), &entry) == 0 && S_ISREG(entry.st_mode) && access(path.c_str(), X_OK) == 0;
}

void CloseIfOpen(int fd) {
    if (fd >= 0) {
        close(fd);
    }
}

} // namespace

std::string FindProgram(const std::string& name) {
    if (name.find('/') != std::string::npos) {
        return Runnable(name) ? name : std::string();
    }
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        // An empty entry stands for the current folder: "/usr/bin::/bin" tries "./name" second.
        const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
        if (Runnable(candidate)) {
            return candidate;
        }
    }
    return {};
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const ProcessOptions& options) {
    Start(argv, options);
}

ChildProcess::~ChildProcess() {
    Stop();
}

// The source is left with -1 for process and descriptor, so its destructor neither signals the
// child nor closes the output.
ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : m_pid(std::exchange(other.m_pid, -1)), m_ownGroup(other.m_ownGroup),
      m_output(std::exchange(other.m_output, -1)), m_unread(std::move(other.m_unread)),
      m_status(std::move(other.m_status)), m_failure(std::move(other.m_failure)) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
        // The child held so far must end first: once m_pid is overwritten nothing could reap it.
        Stop();
        m_pid = std::exchange(other.m_pid, -1);
        m_ownGroup = other.m_ownGroup;
        m_output = std::exchange(other.m_output, -1);
        m_unread = std::move(other.m_unread);
        m_status = std::move(other.m_status);
        m_failure = std::move(other.m_failure);
    }
    return *this;
}

void ChildProcess::Start(const std::vector<std::string>& argv, const ProcessOptions& options) {
    if (argv.empty()) {
        m_failure = "no program to start";
        return;
    }
    const std::string& name = argv.front();
    const std::string path = FindProgram(name);
    if (path.empty()) {
        m_failure = name + (name.find('/') == std::string::npos ? " is not installed (not found on PATH)"
                                                                : " is not a file that can run");
        return;
    }
    std::vector<std::string> arguments(argv);
    std::vector<std::string> environment =
        options.ownEnvironmentOnly ? options.environment : MergedEnvironment(options.environment);
    const std::vector<char*> argumentPointers = NullTerminated(arguments);
    const std::vector<char*> environmentPointers = NullTerminated(environment);

    const int input = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int log = open(options.logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    int output[2] = {-1, -1};
    // Carries errno back from a failed exec. A successful exec closes the child's write end
    // through O_CLOEXEC, which the parent reads as end of file.
    int execFailure[2] = {-1, -1};
    if (input < 0 || log < 0 || (options.captureOutput && pipe2(output, O_CLOEXEC) != 0) ||
        pipe2(execFailure, O_CLOEXEC) != 0) {
        m_failure = name + " could not be started: " + std::strerror(errno) + " opening its input and output";
        for (const int fd : {input, log, output[0], output[1], execFailure[0], execFailure[1]}) {
            CloseIfOpen(fd);
        }
        return;
    }
    const int childOutput = options.captureOutput ? output[1] : log;
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The death signal is sent only for a parent that ends after the prctl call. One that
        // ended between fork and prctl shows as a changed parent id.
        if (getppid() != parent) {
            _exit(127); // the test ended before the request took
        }
        if (options.ownGroup) {
            setpgid(0, 0);
        }
        // The duplicates made by dup2 do not carry O_CLOEXEC, so they stay open across the exec
        // while the originals close.
        dup2(input, STDIN_FILENO);
        dup2(childOutput, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
        execve(path.c_str(), argumentPointers.data(), environmentPointers.data());
        const int error = errno;
        [[maybe_unused]] const ssize_t told = write(execFailure[1], &error, sizeof error);
        _exit(127);
    }
    // Saved at once, because the calls below may overwrite errno.
    const int forkError = errno;
    if (pid > 0 && options.ownGroup) {
        setpgid(pid, pid); // set on both sides, so that a stop right away already finds the group
    }
    // The parent's copies of the write ends must go before the read below: with execFailure[1]
    // still open here, that read would never see the end of the pipe.
    for (const int fd : {input, log, output[1], execFailure[1]}) {
        CloseIfOpen(fd);
    }
    int execError = 0;
    const bool execFailed = pid > 0 && read(execFailure[0], &execError, sizeof execError) == sizeof execError;
    close(execFailure[0]);
    if (pid < 0 || execFailed) {
        m_failure = name + " could not be started: " + std::strerror(pid < 0 ? forkError : execError);
        CloseIfOpen(output[0]);
        if (pid > 0) {
            waitpid(pid, nullptr, 0); // it has ended already, by _exit
        }
        return;
    }
    m_pid = pid;
    m_ownGroup = options.ownGroup;
    m_output = output[0];
}

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds patience) {
    // Fixed once for the whole call, so output that trickles in without a newline cannot stretch
    // the wait.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        // Text already read is served before the time is checked, so a buffered line comes back
        // even with a patience of zero.
        const std::size_t end = m_unread.find('\n');
        if (end != std::string::npos) {
            std::string line = m_unread.substr(0, end);
            m_unread.erase(0, end + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{m_output, POLLIN, 0};
        if (m_output < 0 || left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            return std::nullopt;
        }
        char buffer[4096];
        const ssize_t got = read(m_output, buffer, sizeof buffer);
        if (got <= 0) {
            return std::nullopt;
        }
        m_unread.append(buffer, static_cast<std::size_t>(got));
    }
}

bool ChildProcess::Reaped() {
    // After reaping, the system may give the process id to another process, so the stored status
    // answers and the id is not waited on again.
    if (m_status) {
        return true;
    }
    int status = 0;
    if (m_pid <= 0 || waitpid(m_pid, &status, WNOHANG) != m_pid) {
        return false;
    }
    // A child ended by SIGKILL (9) gives 137, one that exits with 3 gives 3.
    m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds patience) {
    if (m_pid <= 0) {
        return std::nullopt;
    }
    WaitUntil([this] { return Reaped(); }, patience);
    return m_status;
}

void ChildProcess::Stop(std::chrono::milliseconds patience) {
    if (m_pid > 0 && !Reaped()) {
        // A negative id makes kill address the whole process group.
        const pid_t target = m_ownGroup ? -m_pid : m_pid;
        kill(target, SIGTERM);
        // The forced end gets a full patience of its own, so with the default of 5 seconds the two
        // waits may take about 10.
        if (!Wait(patience)) {
            kill(target, SIGKILL);
            Wait(patience);
        }
    }
    CloseOutput();
}

void ChildProcess::CloseOutput() {
    CloseIfOpen(m_output);
    m_output = -1;
}

bool RunToEnd(const std::vector<std::string>& argv, std::chrono::milliseconds patience,
              const ProcessOptions& options) {
    ChildProcess child(argv, options);
    const std::optional<int> status = child.Wait(patience);
    // An empty status, from a timeout or a failed start, does not equal 0 and gives false. A child
    // still running is then stopped by the destructor.
    return status == 0;
}

} // namespace testsupport
