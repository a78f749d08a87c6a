/*
 * Starts programs with posix_spawnp and waits for them by polling. Spawn does the starting for
 * both RunToEnd, which reaps the child before it returns, and StartInGroup, whose caller keeps the
 * pid and hands it to StopGroup later. Reap's -1 means still running when the patience ran out,
 * and both enders answer it with SIGKILL and a second wait.
 */
#include "tests/support/xvfb/ChildProcess.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace displaytest {
namespace {

constexpr auto kStopPatience = std::chrono::seconds(5);

// The test's environment with the extra variables (NAME=value) in place of any of the same name.
std::vector<std::string> Environment(const std::vector<std::string>& extra) {
    std::vector<std::string> all(extra);
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const char* equals = std::strchr(*variable, '=');
        // The length takes in the equals sign, so an extra LANG=C compares the five characters
        // LANG= and leaves LANGUAGE alone. An entry without the sign gets 0 and is kept.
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

// The pointers lead into the strings themselves, which must outlive them unchanged; the closing
// null ends the list for posix_spawnp.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) {
        pointers.push_back(s.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnvironment,
            const std::string& logPath, bool ownGroup) {
    std::vector<std::string> arguments(argv);
    std::vector<std::string> environment = Environment(extraEnvironment);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0644);
    // The actions run in the order added, so stdout is already the log when stderr is made a copy
    // of it.
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (ownGroup) {
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        // Group 0 makes the child's own pid its group id, which is what lets StopGroup signal the
        // group as -leader.
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    pid_t pid = -1;
    const int failed = posix_spawnp(&pid, arguments.front().c_str(), &files, &attributes,
                                    Pointers(arguments).data(), Pointers(environment).data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    return failed == 0 ? pid : -1;
}

// The child's exit status once it ended within the patience; -1 when it did not.
int Reap(pid_t pid, std::chrono::milliseconds patience) {
    // The steady clock keeps the deadline right when the system time is changed.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    do {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            // A child ended by a signal counts as 128, so it is neither a success nor taken for
            // the -1 of one still running.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < deadline);
    return -1;
}

} // namespace

bool RunToEnd(const std::vector<std::string>& argv, std::chrono::milliseconds patience,
              const std::vector<std::string>& extraEnvironment, const std::string& outputPath) {
    const pid_t pid = Spawn(argv, extraEnvironment, outputPath, false);
    if (pid < 0) {
        return false;
    }
    const int status = Reap(pid, patience);
    if (status < 0) {
        kill(pid, SIGKILL);
        // This only collects the killed child so that no zombie stays; status keeps its -1, and
        // the answer is false.
        Reap(pid, kStopPatience);
    }
    return status == 0;
}

pid_t StartInGroup(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnvironment,
                   const std::string& logPath) {
    return Spawn(argv, extraEnvironment, logPath, true);
}

void StopGroup(pid_t leader) {
    // A failed start's -1 would turn into a signal to process 1, and 0 would signal the test's own
    // group.
    if (leader <= 0) {
        return;
    }
    kill(-leader, SIGTERM);
    if (Reap(leader, kStopPatience) < 0) {
        kill(-leader, SIGKILL);
        Reap(leader, kStopPatience);
    }
}

} // namespace displaytest
