/*
 * Provides the temporary folder, numbered temporary names and unnamed scratch files.
 * GetTempFileNameW claims a name by creating its file exclusively and copies the path out through
 * Deliver. CreateUnnamedTempFile first asks for a file with no name and falls back to a named one
 * that it unlinks at once. That fallback name carries the process id, which ProcessOfStandIn reads
 * back so that DeleteTempFilesOfEndedProcesses can remove what a killed process left;
 * NamedStandInPattern and ProcessOfStandIn must therefore agree on the form.
 */
#include "platform/kernel/TempFiles.h"

#include "platform/base/String.h"
#include "platform/base/TextCodec.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/Path.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr UINT kNumbers = 0xFFFF;

CString TempFileName(LPCWSTR folder, LPCWSTR prefix, UINT number) {
    std::wstring_view start(prefix == nullptr ? L"" : prefix);
    CString name;
    // Prefix "report" and number 26 give "rep1A.tmp"; the digits are not padded, so the name's
    // length depends on the number.
    name.Format(L"%s%X.tmp", CString(start.substr(0, 3)).GetString(), number);
    return platform::path::Join(folder, name.View());
}

// 0 when created, else the errno of the failure.
int CreateExclusively(const CString& path) {
    // O_EXCL makes the check for an existing file and the creation one step, so of two callers
    // racing for a name only one gets it.
    const int fd =
        open(platform::text::WideToUtf8(path.View()).c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) {
        return errno;
    }
    close(fd);
    return 0;
}

// A named stand-in for a nameless file: the prefix, the process's id, a dash, six random characters
// (mkstemps fills in the X's) and ".tmp".
constexpr std::string_view kRandomPart = "XXXXXX";
constexpr std::string_view kTempSuffix = ".tmp";

std::string NamedStandInPattern(const std::string& prefix) {
    return prefix + std::to_string(getpid()) + "-" + std::string(kRandomPart) + std::string(kTempSuffix);
}

// The process id that a named stand-in of the prefix carries; 0 for a name of any other form.
pid_t ProcessOfStandIn(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix) || !name.ends_with(kTempSuffix))
        return 0;
    name.remove_prefix(prefix.size());
    name.remove_suffix(kTempSuffix.size());
    const size_t dash = name.find('-');
    // At most nine digits are accepted, which keeps std::stol and the cast to pid_t in range. With
    // prefix "ab", "ab12-x1Y2z3.tmp" leaves "12-x1Y2z3": the dash is at 2, six characters follow,
    // and the result is 12.
    if (dash == 0 || dash == std::string_view::npos || dash > 9 ||
        name.size() - dash - 1 != kRandomPart.size())
        return 0;
    const std::string_view pid = name.substr(0, dash);
    const std::string_view random = name.substr(dash + 1);
    const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    const auto alnum = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    if (!std::all_of(pid.begin(), pid.end(), digit) || !std::all_of(random.begin(), random.end(), alnum))
        return 0;
    return static_cast<pid_t>(std::stol(std::string(pid)));
}

// A process that exists, or one of another user that this one may not signal, runs.
bool ProcessRuns(pid_t pid) {
    // Signal 0 delivers nothing and only tests the target; ESRCH is the one error that means no
    // such process.
    return kill(pid, 0) == 0 || errno != ESRCH;
}

bool Deliver(const CString& path, LPWSTR out) {
    // MAX_PATH counts the terminator, so a path of exactly that many characters is refused.
    if (path.GetLength() >= MAX_PATH) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return false;
    }
    std::copy_n(path.GetString(), path.GetLength() + 1, out);
    return true;
}

} // namespace

DWORD GetTempPathW(DWORD nBufferLength, LPWSTR lpBuffer) {
    const char* tmpdir = std::getenv("TMPDIR");
    std::wstring path = platform::text::Utf8ToWide(tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp");
    if (path.back() != L'/') {
        path.push_back(L'/');
    }
    if (lpBuffer == nullptr || nBufferLength < path.size() + 1) {
        return static_cast<DWORD>(path.size() + 1);
    }
    std::copy_n(path.c_str(), path.size() + 1, lpBuffer);
    return static_cast<DWORD>(path.size());
}

UINT GetTempFileNameW(LPCWSTR lpPathName, LPCWSTR lpPrefixString, UINT uUnique, LPWSTR lpTempFileName) {
    if (lpPathName == nullptr || lpTempFileName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (uUnique != 0) {
        // 0x12345 becomes 0x2345; nothing is created here, nor is the name checked for being
        // taken.
        const UINT number = uUnique & kNumbers;
        return Deliver(TempFileName(lpPathName, lpPrefixString, number), lpTempFileName) ? number : 0;
    }
    // Start somewhere different each time so that concurrent callers rarely collide.
    const UINT start = static_cast<UINT>(GetTickCount64() ^ static_cast<ULONGLONG>(getpid())) % kNumbers;
    for (UINT tried = 0; tried < kNumbers; ++tried) {
        // Keeps the number in 1 to 65535, as 0 is the failure result: start 65534 gives 65535
        // first, then wraps to 1.
        const UINT number = (start + tried) % kNumbers + 1;
        const CString path = TempFileName(lpPathName, lpPrefixString, number);
        // Checked before creation, so that a path Deliver would refuse leaves no empty file
        // behind.
        if (path.GetLength() >= MAX_PATH) {
            SetLastError(ERROR_FILENAME_EXCED_RANGE);
            return 0;
        }
        const int err = CreateExclusively(path);
        if (err == 0) {
            return Deliver(path, lpTempFileName) ? number : 0;
        }
        // Only a taken name is worth another number; other errors, such as a missing folder, end
        // the search.
        if (err != EEXIST) {
            platform::kernel::SetLastErrorFromErrno(err, platform::kernel::ErrnoContext::Folder);
            return 0;
        }
    }
    SetLastError(ERROR_FILE_EXISTS);
    return 0;
}

namespace platform::kernel {

int CreateUnnamedTempFile(LPCWSTR lpPathName, LPCWSTR lpPrefixString) {
    if (lpPathName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    const std::string folder = text::WideToUtf8(lpPathName);
    // With O_TMPFILE, O_EXCL means that the file cannot be given a name later.
    const int fd = open(folder.c_str(), O_TMPFILE | O_EXCL | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0)
        return fd;
    // These say that the file system (or the kernel) makes no nameless file; others are failures.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        SetLastErrorFromErrno(errno, ErrnoContext::Folder);
        return -1;
    }
    const std::string prefix = text::WideToUtf8(lpPrefixString == nullptr ? L"" : lpPrefixString);
    std::string path =
        text::WideToUtf8(path::Join(lpPathName, text::Utf8ToWide(NamedStandInPattern(prefix))).View());
    // mkostemps needs the suffix length to find the X's and writes its choice into path, so unlink
    // below gets the real name.
    const int named = mkostemps(path.data(), static_cast<int>(kTempSuffix.size()), O_CLOEXEC);
    if (named < 0) {
        SetLastErrorFromErrno(errno, ErrnoContext::Folder);
        return -1;
    }
    unlink(path.c_str());
    return named;
}

int DeleteTempFilesOfEndedProcesses(LPCWSTR lpPathName, LPCWSTR lpPrefixString) {
    if (lpPathName == nullptr)
        return 0;
    DIR* dir = opendir(text::WideToUtf8(lpPathName).c_str());
    if (dir == nullptr)
        return 0;
    const std::string prefix = text::WideToUtf8(lpPrefixString == nullptr ? L"" : lpPrefixString);
    int deleted = 0;
    while (const dirent* entry = readdir(dir)) {
        const pid_t pid = ProcessOfStandIn(entry->d_name, prefix);
        struct stat st {};
        // Only this user's plain files: a name alike of someone else's is none of ours.
        if (pid <= 0 || ProcessRuns(pid) ||
            fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != geteuid())
            continue;
        // Working through the open directory keeps the check and the deletion in the same folder
        // even if its path is renamed meanwhile.
        if (unlinkat(dirfd(dir), entry->d_name, 0) == 0)
            ++deleted;
    }
    closedir(dir);
    return deleted;
}

} // namespace platform::kernel
