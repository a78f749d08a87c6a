#include "platform/shell/Trash.h"

#include "platform/base/FileTime.h"
#include "platform/base/WinError.h"
#include "platform/kernel/LastError.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using platform::kernel::ErrnoContext;
using platform::kernel::ErrorFromErrno;

// Trashed names after this many taken ones are not looked for: something else is wrong then.
constexpr int kMaxTrashNumber = 10000;
constexpr std::string_view kInfoSuffix = ".trashinfo";

std::optional<dev_t> LinkDevice(const std::string& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0)
        return std::nullopt;
    return status.st_dev;
}

// The path as a URI writes it: every byte but the unreserved ones and '/' as %XX.
std::string PercentEncoded(std::string_view path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(path.size());
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '.' || byte == '_' || byte == '~' || byte == '/') {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0xF];
        }
    }
    return encoded;
}

std::string DeletionDate() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    char text[40];
    std::snprintf(text, sizeof text, "%04u-%02u-%02uT%02u:%02u:%02u", now.wYear, now.wMonth, now.wDay,
                  now.wHour, now.wMinute, now.wSecond);
    return text;
}

// The entry's name in the trash: its own, numbered ".2", ".3"... when taken, and cut (never inside
// a character) when its info file's name would be longer than a name may be. The info file keeps
// the whole name for putting it back.
std::string TrashName(const std::string& name, int number) {
    const std::string suffix = number == 1 ? std::string() : "." + std::to_string(number);
    std::size_t length = std::min(name.size(), NAME_MAX - kInfoSuffix.size() - suffix.size());
    if (length < name.size())
        while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80)
            --length;
    return name.substr(0, length) + suffix;
}

// Makes the folder (0700) unless it is there.
DWORD MakeFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return ErrorFromErrno(errno, ErrnoContext::Folder);
    return ERROR_SUCCESS;
}

// A trash folder on a file system that other users share: made (0700) unless it is there, and
// then taken only when it is a folder of ours, not a link that could lead anywhere.
DWORD OwnFolder(const std::string& path) {
    if (const DWORD error = MakeFolder(path))
        return error;
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0)
        return ErrorFromErrno(errno, ErrnoContext::Folder);
    if (!S_ISDIR(status.st_mode) || status.st_uid != geteuid())
        return ERROR_ACCESS_DENIED;
    return ERROR_SUCCESS;
}

DWORD MakeFilesAndInfo(const std::string& trash) {
    if (const DWORD error = MakeFolder(trash + "/files"))
        return error;
    return MakeFolder(trash + "/info");
}

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = write(fd, content.data(), content.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

namespace platform::shell {

std::string Trash::HomeFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data == '/')
        return std::string(data) + "/Trash";
    const char* home = std::getenv("HOME");
    if (home && *home == '/')
        return std::string(home) + "/.local/share/Trash";
    return std::string();
}

Trash::Trash(std::string homeFolder, DeviceOf deviceOf)
    : m_home(std::move(homeFolder)), m_deviceOf(deviceOf ? std::move(deviceOf) : DeviceOf(LinkDevice)) {}

DWORD Trash::Put(const std::string& path) const {
    std::string entry = path;
    while (entry.size() > 1 && entry.back() == '/')
        entry.pop_back();
    const fs::path given(entry);
    const std::string name = given.filename();
    if (!given.is_absolute() || name.empty() || name == "." || name == "..")
        return ERROR_INVALID_NAME;
    struct stat status {};
    if (lstat(entry.c_str(), &status) != 0)
        return ErrorFromErrno(errno);
    // The folder it is in with its links resolved, so that the walk up meets the real top of the
    // entry's file system; the entry itself stays as it is, a link included.
    char* folder = realpath(given.parent_path().c_str(), nullptr);
    if (!folder)
        return ErrorFromErrno(errno, ErrnoContext::Folder);
    const std::string real = (fs::path(folder) / name).string();
    std::free(folder);

    const std::optional<dev_t> device = m_deviceOf(real);
    if (!device)
        return ERROR_FILE_NOT_FOUND;
    Place place;
    if (const DWORD error = PlaceFor(real, *device, place))
        return error;
    return MoveInto(place, real);
}

// The device of the home trash, or of the nearest folder above it while it is still to be made.
std::optional<dev_t> Trash::HomeDevice() const {
    if (m_home.empty())
        return std::nullopt;
    for (fs::path folder = m_home;; folder = folder.parent_path()) {
        if (char* real = realpath(folder.c_str(), nullptr)) {
            const std::string resolved = real;
            std::free(real);
            return m_deviceOf(resolved);
        }
        if (!folder.has_relative_path())
            return std::nullopt;
    }
}

DWORD Trash::PlaceFor(const std::string& entry, dev_t device, Place& place) const {
    if (HomeDevice() == device) {
        std::error_code ignored;
        fs::create_directories(fs::path(m_home).parent_path(), ignored);
        if (const DWORD error = MakeFolder(m_home))
            return error;
        place = Place{m_home, std::string()};
        return MakeFilesAndInfo(m_home);
    }
    const std::string top = TopOf(entry, device);
    if (top == entry)
        return ERROR_ACCESS_DENIED; // the top of a file system cannot go into a trash inside itself
    const std::string uid = std::to_string(geteuid());
    // A trash folder the administrator made for every user: sticky, so each user keeps to their own.
    const std::string shared = (fs::path(top) / ".Trash").string();
    struct stat status {};
    if (lstat(shared.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && (status.st_mode & S_ISVTX) &&
        OwnFolder(shared + "/" + uid) == ERROR_SUCCESS) {
        place = Place{shared + "/" + uid, top};
        return MakeFilesAndInfo(place.folder);
    }
    const std::string own = (fs::path(top) / (".Trash-" + uid)).string();
    if (const DWORD error = OwnFolder(own))
        return error;
    place = Place{own, top};
    return MakeFilesAndInfo(own);
}

// The highest folder above the entry, or the entry itself, still on the entry's file system.
std::string Trash::TopOf(const std::string& entry, dev_t device) const {
    fs::path top = entry;
    while (top.has_relative_path()) {
        const fs::path above = top.parent_path();
        if (m_deviceOf(above.string()) != device)
            break;
        top = above;
    }
    return top.string();
}

DWORD Trash::MoveInto(const Place& place, const std::string& entry) {
    const std::string name = fs::path(entry).filename();
    std::string recorded = entry;
    if (!place.top.empty())
        recorded = entry.substr(place.top == "/" ? 1 : place.top.size() + 1);
    const std::string content =
        "[Trash Info]\nPath=" + PercentEncoded(recorded) + "\nDeletionDate=" + DeletionDate() + "\n";
    for (int number = 1; number <= kMaxTrashNumber; ++number) {
        const std::string trashName = TrashName(name, number);
        const std::string info = place.folder + "/info/" + trashName + std::string(kInfoSuffix);
        // The info file claims the name: whoever creates it first owns the name in files/ too.
        const int fd = open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return ErrorFromErrno(errno);
        }
        const bool written = WriteAll(fd, content);
        const int writeError = errno;
        if (close(fd) != 0 || !written) {
            const int error = written ? errno : writeError;
            unlink(info.c_str());
            return ErrorFromErrno(error);
        }
        const std::string target = place.folder + "/files/" + trashName;
        if (renameat2(AT_FDCWD, entry.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
            return ERROR_SUCCESS;
        const int error = errno;
        unlink(info.c_str());
        // Something left in files/ without its info file: that name is not free either.
        if (error != EEXIST && error != ENOTEMPTY)
            return ErrorFromErrno(error);
    }
    return ERROR_ALREADY_EXISTS;
}

} // namespace platform::shell
