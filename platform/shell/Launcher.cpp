#include "platform/shell/Launcher.h"

#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <spawn.h>
#include <string_view>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace platform::shell {
namespace {

struct Children {
    std::mutex mutex;
    std::condition_variable ended;
    int running = 0;
    std::map<std::string, std::string> toolPaths;
};

// Reached through a function, and never destroyed: a reaper thread may still report to it while
// the program's statics are being torn down.
Children& State() {
    static Children* children = new Children;
    return *children;
}

std::string ToolPath(const std::string& tool) {
    Children& state = State();
    std::lock_guard lock(state.mutex);
    auto found = state.toolPaths.find(tool);
    return found == state.toolPaths.end() ? tool : found->second;
}

// How much of a watched child's standard error is kept: room for its first line. An application
// the child leaves running (a browser) inherits the descriptor and may write to it for hours; the
// file cannot grow, so what it writes beyond is refused rather than kept in memory.
constexpr off_t kErrorRoom = 4096;

// A file in memory of kErrorRoom bytes that can never grow, for a child's standard error; -1 when
// none could be made, and the child writes to ours.
int MakeErrorFile() {
    const int file = memfd_create("launched-stderr", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (file < 0)
        return -1;
    if (ftruncate(file, kErrorRoom) != 0 ||
        fcntl(file, F_ADD_SEALS, F_SEAL_GROW | F_SEAL_SHRINK | F_SEAL_SEAL) != 0) {
        close(file);
        return -1;
    }
    return file;
}

// The first line of what the child wrote, without its line end.
std::string FirstLine(int errorFile) {
    char text[kErrorRoom];
    const ssize_t read = pread(errorFile, text, sizeof text, 0);
    if (read <= 0)
        return {};
    // What the child left unwritten of the file reads as NULs.
    std::string line(text, static_cast<std::size_t>(read));
    if (const std::size_t end = line.find_first_of(std::string_view("\n\0", 2)); end != std::string::npos)
        line.resize(end);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    return line;
}

// The spawn settings every child gets: standard input from /dev/null, standard error to the file
// given (else ours), no other descriptor of ours, default signal handling, nothing blocked, a
// session of its own, and the folder it was asked to start in.
class SpawnSettings {
public:
    SpawnSettings(const std::string& directory, int errorFile) {
        posix_spawn_file_actions_init(&m_actions);
        posix_spawnattr_init(&m_attributes);
        m_error = posix_spawn_file_actions_addopen(&m_actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        if (!m_error && errorFile >= 0)
            m_error = posix_spawn_file_actions_adddup2(&m_actions, errorFile, STDERR_FILENO);
        if (!m_error)
            m_error = posix_spawn_file_actions_addclosefrom_np(&m_actions, STDERR_FILENO + 1);
        if (!m_error && !directory.empty())
            m_error = posix_spawn_file_actions_addchdir_np(&m_actions, directory.c_str());
        sigset_t none, all;
        sigemptyset(&none);
        sigfillset(&all);
        if (!m_error)
            m_error = posix_spawnattr_setsigmask(&m_attributes, &none);
        if (!m_error)
            m_error = posix_spawnattr_setsigdefault(&m_attributes, &all);
        if (!m_error)
            m_error = posix_spawnattr_setflags(&m_attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF |
                                                                  POSIX_SPAWN_SETSID);
    }
    ~SpawnSettings() {
        posix_spawn_file_actions_destroy(&m_actions);
        posix_spawnattr_destroy(&m_attributes);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    int Spawn(pid_t& pid, const std::string& path, char* const argv[]) {
        if (m_error)
            return m_error;
        return posix_spawnp(&pid, path.c_str(), &m_actions, &m_attributes, argv, environ);
    }

private:
    posix_spawn_file_actions_t m_actions;
    posix_spawnattr_t m_attributes;
    int m_error = 0;
};

LaunchEnd EndOf(int status, int errorFile) {
    LaunchEnd end;
    end.status = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
    if (errorFile >= 0)
        end.firstErrorLine = FirstLine(errorFile);
    return end;
}

void Reap(pid_t pid, int errorFile, const LaunchEnded& ended) {
    int status = 0;
    pid_t reaped = 0;
    while ((reaped = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    if (ended && reaped == pid)
        ended(EndOf(status, errorFile));
    if (errorFile >= 0)
        close(errorFile);
    Children& state = State();
    std::lock_guard lock(state.mutex);
    --state.running;
    state.ended.notify_all();
}

} // namespace

int Launch(const std::string& tool, const std::vector<std::string>& arguments, const std::string& directory,
           LaunchEnded ended) {
    const std::string path = ToolPath(tool);
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 2);
    argv.push_back(const_cast<char*>(tool.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    Children& state = State();
    pid_t pid = 0;
    {
        // Counted before it starts, so that a waiter never misses a child that ends at once.
        std::lock_guard lock(state.mutex);
        ++state.running;
    }
    const int errorFile = ended ? MakeErrorFile() : -1;
    SpawnSettings settings(directory, errorFile);
    const int error = settings.Spawn(pid, path, argv.data());
    if (error) {
        if (errorFile >= 0)
            close(errorFile);
        std::lock_guard lock(state.mutex);
        --state.running;
        state.ended.notify_all();
        return error;
    }
    try {
        std::thread(Reap, pid, errorFile, ended).detach();
    } catch (const std::system_error&) {
        // No thread to spare: wait here rather than leave a zombie behind.
        Reap(pid, errorFile, ended);
    }
    return 0;
}

void SetToolPath(const std::string& tool, const std::string& path) {
    Children& state = State();
    std::lock_guard lock(state.mutex);
    if (path.empty())
        state.toolPaths.erase(tool);
    else
        state.toolPaths[tool] = path;
}

bool WaitForLaunched(std::chrono::milliseconds limit) {
    Children& state = State();
    std::unique_lock lock(state.mutex);
    return state.ended.wait_for(lock, limit, [&] { return state.running == 0; });
}

} // namespace platform::shell
