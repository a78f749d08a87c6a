#include "platform/shell/Launcher.h"

#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <spawn.h>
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

// The spawn settings every child gets: standard input from /dev/null, no other descriptor of ours,
// default signal handling, nothing blocked, a session of its own, and the folder it was asked to
// start in.
class SpawnSettings {
public:
    explicit SpawnSettings(const std::string& directory) {
        posix_spawn_file_actions_init(&m_actions);
        posix_spawnattr_init(&m_attributes);
        m_error = posix_spawn_file_actions_addopen(&m_actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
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

void Reap(pid_t pid) {
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    Children& state = State();
    std::lock_guard lock(state.mutex);
    --state.running;
    state.ended.notify_all();
}

} // namespace

int Launch(const std::string& tool, const std::vector<std::string>& arguments, const std::string& directory) {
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
    SpawnSettings settings(directory);
    const int error = settings.Spawn(pid, path, argv.data());
    if (error) {
        std::lock_guard lock(state.mutex);
        --state.running;
        state.ended.notify_all();
        return error;
    }
    try {
        std::thread(Reap, pid).detach();
    } catch (const std::system_error&) {
        // No thread to spare: wait here rather than leave a zombie behind.
        Reap(pid);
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
