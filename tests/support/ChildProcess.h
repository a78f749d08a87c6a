#pragma once
// A program a test runs beside itself (an X server, a window manager, a session bus, an input
// method server, setxkbmap, find): started from an argument vector, never a shell. Everything the
// child needs is made before the fork, since the child of a threaded test may only call what is
// safe there. The child ends should the thread that started it end first (a crashed test takes its
// servers with it), and when the object goes it is stopped, with its whole process group when it
// leads one, and reaped; every wait is bounded.

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testsupport {

// The program's path found on PATH, or the name itself when it names a file by its path and that
// file runs; empty when there is none.
std::string FindProgram(const std::string& name);

// How a child is started.
struct ProcessOptions {
    // NAME=value, each in place of the test's own variable of that name.
    std::vector<std::string> environment;
    // The child sees only `environment`, none of the test's variables.
    bool ownEnvironmentOnly = false;
    // Where its standard error goes, and its standard output unless that is captured: appended.
    std::string logPath = "/dev/null";
    // Its standard output comes to ReadLine instead of the log.
    bool captureOutput = false;
    // It leads a process group of its own, so that stopping it ends what it started too.
    bool ownGroup = false;
};

class ChildProcess {
public:
    static constexpr std::chrono::milliseconds kStopPatience = std::chrono::seconds(5);

    // None: Started() is false.
    ChildProcess() = default;
    // Starts argv[0], found on PATH, with the arguments.
    explicit ChildProcess(const std::vector<std::string>& argv, const ProcessOptions& options = {});
    ~ChildProcess();
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return m_pid > 0; }
    // Empty when it started; else what failed, naming the program.
    const std::string& Failure() const { return m_failure; }

    // The next line of its captured output, without the newline, once written within the patience;
    // none at the output's end or when the patience runs out first.
    std::optional<std::string> ReadLine(std::chrono::milliseconds patience);
    // Its exit status once it has ended within the patience (128 plus the signal's number when a
    // signal ended it); none while it still runs, or when it never started.
    std::optional<int> Wait(std::chrono::milliseconds patience);
    // Asks it (and its group) to end, ends it by force when it has not within the patience, and
    // reaps it. Nothing when it never started or has ended.
    void Stop(std::chrono::milliseconds patience = kStopPatience);

private:
    void Start(const std::vector<std::string>& argv, const ProcessOptions& options);
    // Reaps it when it has ended; true once it has.
    bool Reaped();
    void CloseOutput();

    pid_t m_pid = -1;
    bool m_ownGroup = false;
    int m_output = -1;
    std::string m_unread; // captured output read past the last line given
    std::optional<int> m_status;
    std::string m_failure;
};

// Runs the program to its end; true when it exited with 0 within the patience. One that takes
// longer is killed.
bool RunToEnd(const std::vector<std::string>& argv, std::chrono::milliseconds patience,
              const ProcessOptions& options = {});

} // namespace testsupport
