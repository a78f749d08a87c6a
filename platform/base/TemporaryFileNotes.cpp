/*
 * Records temporary files as symbolic links in one folder and later cleans up after processes that
 * have ended. The link's name comes from the end of the temporary file's name, so cleanup can read
 * the process number from it and check the link's target against it. The folder path is the only
 * shared state and is read and written under a mutex.
 */
#include "platform/base/TemporaryFileNotes.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace platform {
namespace {

std::mutex g_lock;
std::filesystem::path g_folder;

// Returns a copy, so no lock is held during the file system calls.
std::filesystem::path Folder() {
    std::lock_guard hold(g_lock);
    return g_folder;
}

constexpr std::string_view kMark = ".tmp-";

// "<process>-<number>" from a temporary file's name, empty when it is named otherwise.
std::string NoteNameOf(const std::string& temporary) {
    // The last mark counts, as the target's own name may contain one: "a.tmp-1.tmp-42-7" gives
    // "42-7".
    const std::size_t mark = temporary.rfind(kMark);
    return mark == std::string::npos ? std::string() : temporary.substr(mark + kMark.size());
}

// Signal 0 delivers nothing and only tests for existence; EPERM means the process exists but
// belongs to someone else.
bool Runs(pid_t process) {
    return ::kill(process, 0) == 0 || errno == EPERM;
}

} // namespace

void SetTemporaryFileNotes(const std::filesystem::path& folder) {
    std::lock_guard hold(g_lock);
    g_folder = folder;
}

std::string NoteTemporaryFile(const std::string& temporary) {
    const std::filesystem::path folder = Folder();
    const std::string name = NoteNameOf(temporary);
    if (folder.empty() || name.empty())
        return {};
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::string note = (folder / name).string();
    // A relative link target would be resolved from the notes' folder, so the path is made
    // absolute.
    const std::string absolute = std::filesystem::absolute(temporary, error).string();
    return ::symlink(absolute.c_str(), note.c_str()) == 0 ? note : std::string();
}

void ForgetTemporaryFile(const std::string& note) {
    if (!note.empty())
        ::unlink(note.c_str());
}

int RemoveLeftTemporaryFiles() {
    const std::filesystem::path folder = Folder();
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(folder, error))
        return 0;
    // Collected first, because the loop below deletes entries from the same folder.
    std::vector<std::filesystem::path> notes;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        notes.push_back(entry.path());
    int removed = 0;
    for (const std::filesystem::path& note : notes) {
        const std::string name = note.filename().string();
        char* end = nullptr;
        const long process = std::strtol(name.c_str(), &end, 10);
        // "42-7" parses to 42 and stops at '-'. Other names are left alone, and so are numbers
        // below 1, which kill would take as process groups.
        if (process <= 0 || end == name.c_str() || *end != '-' || Runs(static_cast<pid_t>(process)))
            continue;
        const std::filesystem::path file = std::filesystem::read_symlink(note, error);
        // Only what the process itself named as its temporary file is removed.
        if (!error && NoteNameOf(file.filename().string()) == name && ::unlink(file.c_str()) == 0)
            ++removed;
        ::unlink(note.c_str());
    }
    return removed;
}

} // namespace platform
