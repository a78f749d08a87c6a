/*
 * Plays desktop event sounds by spawning one player process for each and keeping the process ids.
 * Play looks up the player's path, then under the mutex drops the children that have ended and
 * spawns a new one. Every id kept is a child this class has not yet seen end, and Stop relies on
 * that when it signals them.
 */
#include "platform/display/DesktopSound.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform::display {
namespace {

// The freedesktop event-sound player; it reads the user's theme and talks to the sound server.
constexpr const char* kPlayerName = "canberra-gtk-play";

bool SoundServiceRuns() {
    if (const char* server = std::getenv("PULSE_SERVER"); server != nullptr && *server != '\0')
        return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0')
        return false;
    std::error_code error;
    const std::filesystem::path folder(runtime);
    // These overloads report trouble through the error code instead of throwing, so a folder that
    // cannot be read counts as no service.
    return std::filesystem::exists(folder / "pulse" / "native", error) ||
           std::filesystem::exists(folder / "pipewire-0", error);
}

std::string FindOnPath(const char* name) {
    const char* path = std::getenv("PATH");
    if (path == nullptr)
        return {};
    std::string_view rest(path);
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        // An empty PATH entry traditionally means the current folder; it is passed over here.
        if (folder.empty())
            continue;
        std::string candidate = std::string(folder) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

// The player's path, or empty when this machine has no sound service or no player. Decided once:
// neither comes and goes while the program runs.
const std::string& PlayerPath() {
    static const std::string path = SoundServiceRuns() ? FindOnPath(kPlayerName) : std::string{};
    return path;
}

} // namespace

DesktopSoundPlayer::~DesktopSoundPlayer() {
    Stop();
}

bool DesktopSoundPlayer::Play(const std::string& eventName, bool dropWhenBusy) {
    const std::string& player = PlayerPath();
    if (player.empty())
        return false;
    std::lock_guard lock(m_mutex);
    // Reaping comes first so that a player that has already ended does not count as busy below.
    ReapEnded();
    if (dropWhenBusy && !m_running.empty())
        return false;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // A named, writable string, because argv takes char pointers; it has to live until posix_spawn
    // returns.
    std::string idArgument = "--id=" + eventName;
    char* argv[] = {const_cast<char*>(kPlayerName), idArgument.data(), nullptr};
    pid_t pid = -1;
    const int error = posix_spawn(&pid, player.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself and does not report through errno.
    if (error != 0)
        return false;
    m_running.push_back(pid);
    return true;
}

void DesktopSoundPlayer::Stop() {
    std::lock_guard lock(m_mutex);
    for (const pid_t pid : m_running) {
        ::kill(pid, SIGTERM);
        // A signal can interrupt the wait; without the retry the child would be forgotten below
        // while still unreaped.
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    m_running.clear();
}

void DesktopSoundPlayer::ReapEnded() {
    // With WNOHANG, 0 means still running; the pid (ended) and -1 (no such child) both remove the
    // entry.
    std::erase_if(m_running, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

} // namespace platform::display
