/*
 * Decides in two steps whether printing is possible. A cheap look at the environment and the
 * sockets comes first, and only if it succeeds is a child process started to list the
 * destinations. Its output comes back through a pipe under a deadline, and a failed start or a
 * timeout yields empty text, which counts as no printers.
 */
#include "platform/kernel/PrintService.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform::kernel {
namespace {

constexpr std::chrono::milliseconds kAnswerLimit{2000};

bool Exists(const char* path) {
    struct stat status {};
    return ::stat(path, &status) == 0;
}

bool ServiceIsThere() {
    // A host is not contacted here.
    if (const char* server = std::getenv("CUPS_SERVER"); server != nullptr && *server != '\0')
        return server[0] != '/' || Exists(server);
    return Exists("/run/cups/cups.sock") || Exists("/var/run/cups/cups.sock");
}

// What `lpstat -e` writes, read until it ends or the limit passes; empty when it cannot start.
std::string ListedDestinations() {
    int ends[2];
    // Close-on-exec keeps both ends out of programs that other threads start meanwhile.
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The duplicate on standard output does not inherit close-on-exec, so it survives into the
    // tool.
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The actions run in the order added, so this must follow the dup2, which still needs the
    // pipe's own descriptor.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    char tool[] = "lpstat";
    char option[] = "-e";
    char* argv[] = {tool, option, nullptr};
    pid_t pid = 0;
    const int error = ::posix_spawnp(&pid, tool, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    std::string output;
    if (error == 0) {
        // Fixed once before the loop, so output that trickles in cannot extend the wait.
        const auto deadline = std::chrono::steady_clock::now() + kAnswerLimit;
        char buffer[512];
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd readable{ends[0], POLLIN, 0};
            if (left.count() <= 0 || ::poll(&readable, 1, static_cast<int>(left.count())) == 0) {
                ::kill(pid, SIGKILL);
                // A partial list is dropped, so a late answer is treated like none.
                output.clear();
                break;
            }
            const ssize_t got = ::read(ends[0], buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            // End of file arrives only when every write end is closed, which is why the parent
            // closed its own copy before reading.
            if (got <= 0)
                break;
            output.append(buffer, static_cast<std::size_t>(got));
        }
        // Collects the child, killed or finished, so no zombie stays behind.
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    ::close(ends[0]);
    return output;
}

} // namespace

PrintService AskPrintService() {
    if (!ServiceIsThere())
        return PrintService::None;
    return ListedDestinations().find_first_not_of(" \t\r\n") != std::string::npos ? PrintService::Printers
                                                                                  : PrintService::NoPrinters;
}

} // namespace platform::kernel
