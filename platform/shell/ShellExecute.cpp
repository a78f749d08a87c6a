// Opening, exploring and the properties of an entry. A program (an executable file, named by a
// path or by a bare name found along PATH) is started itself, with the parameters cut into its
// argument vector and in the folder given; anything else goes to the desktop's own programs: the
// opener for "open" and "explore", the file manager (asked over the session's message bus) for
// "properties". Local paths are checked first, since the programs run on without us and could
// not report a missing file back. The opener's end is watched for the owner window: one that
// fails after it started is posted there (platform/shell/OpenerFailure.h).

#include "platform/shell/ShellApi.h"

#include "platform/base/TextCodec.h"
#include "platform/base/WinError.h"
#include "platform/controls/MessageBox.h"
#include "platform/display/FileUris.h"
#include "platform/kernel/ErrorText.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/Path.h"
#include "platform/kernel/SearchPath.h"
#include "platform/net/SmbUrl.h"
#include "platform/shell/CommandArguments.h"
#include "platform/shell/Launcher.h"
#include "platform/shell/OpenerFailure.h"
#include "platform/shell/SessionBusName.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cwctype>
#include <fcntl.h>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace text = platform::text;

// Any value above 32 says success; callers compare, never use it.
constexpr INT_PTR kSuccess = 42;
// How long each question to the session bus may wait for its answer.
constexpr std::chrono::milliseconds kBusLimit{1000};

enum class Verb { Open, Explore, Properties, Unknown };

Verb VerbOf(LPCWSTR verb) {
    if (!verb || !*verb || text::CompareNoCase(verb, L"open") == 0)
        return Verb::Open;
    if (text::CompareNoCase(verb, L"explore") == 0)
        return Verb::Explore;
    if (text::CompareNoCase(verb, L"properties") == 0)
        return Verb::Properties;
    return Verb::Unknown;
}

// "http://...", "mailto:...": a scheme of two or more letters, digits, '+', '-' or '.' starting
// with a letter, then a colon. One letter before the colon would be a drive, which this desktop
// has none of, so it is read as a name.
bool IsUrl(std::wstring_view file) {
    const std::size_t colon = file.find(L':');
    if (colon == std::wstring_view::npos || colon < 2 || !std::iswalpha(file[0]))
        return false;
    for (std::size_t i = 1; i < colon; ++i)
        if (!std::iswalnum(file[i]) && file[i] != L'+' && file[i] != L'-' && file[i] != L'.')
            return false;
    return true;
}

struct Failure {
    INT_PTR code;
    DWORD error;
};

struct Target {
    std::wstring local; // empty for a URL or a network path
    std::string argument;
};

// What the desktop's programs are handed for the file: a URL as it stands, a network path as
// its SMB URL, a local path made absolute (against the directory given, else the current one),
// so that no argument can start with a dash and be taken for an option.
std::optional<Target> Resolve(LPCWSTR file, LPCWSTR directory) {
    const std::wstring_view name = file;
    if (IsUrl(name))
        return Target{{}, text::WideToUtf8(name)};
    if (platform::path::IsUnc(name))
        return Target{{}, platform::net::UncToSmbUrl(name)};
    std::wstring path(name);
    if (path.front() != L'/') {
        std::wstring base = directory && *directory ? directory : L"";
        if (base.empty() || base.front() != L'/') {
            std::error_code error;
            const std::string current = fs::current_path(error).string();
            if (error)
                return std::nullopt;
            base = platform::path::Join(text::Utf8ToWide(current), base).GetString();
        }
        path = platform::path::Join(base, path).GetString();
    }
    return Target{path, text::WideToUtf8(path)};
}

// A local path that is missing answers "file not found" when its folder exists and "path not
// found" when not.
std::optional<Failure> CheckLocal(const std::wstring& path, Verb verb) {
    struct stat status {};
    if (stat(text::WideToUtf8(path).c_str(), &status) == 0) {
        if (verb == Verb::Explore && !S_ISDIR(status.st_mode))
            return Failure{SE_ERR_NOASSOC, ERROR_NO_ASSOCIATION};
        return std::nullopt;
    }
    if (errno == ENOMEM)
        return Failure{SE_ERR_OOM, ERROR_NOT_ENOUGH_MEMORY};
    const std::wstring folder = platform::path::SplitLast(path).folder.GetString();
    struct stat folderStatus {};
    if (!folder.empty() && stat(text::WideToUtf8(folder).c_str(), &folderStatus) == 0 &&
        S_ISDIR(folderStatus.st_mode))
        return Failure{SE_ERR_FNF, ERROR_FILE_NOT_FOUND};
    return Failure{SE_ERR_PNF, ERROR_PATH_NOT_FOUND};
}

// A helper of the desktop that does not start means that nothing here opens the entry.
std::optional<Failure> Start(const std::string& tool, const std::vector<std::string>& arguments,
                             platform::shell::LaunchEnded ended = {}) {
    switch (platform::shell::Launch(tool, arguments, {}, std::move(ended))) {
    case 0:
        return std::nullopt;
    case ENOMEM:
    case EAGAIN:
        return Failure{SE_ERR_OOM, ERROR_NOT_ENOUGH_MEMORY};
    default:
        return Failure{SE_ERR_NOASSOC, ERROR_NO_ASSOCIATION};
    }
}

// A program: a file we may execute that begins as one, a binary or a script naming its interpreter.
// The mark alone says little: on the disks of other systems and on shares every file may carry it,
// and a document there still goes to the program that shows it.
bool IsExecutableFile(const std::wstring& path) {
    const std::string bytes = text::WideToUtf8(path);
    struct stat status {};
    if (stat(bytes.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || access(bytes.c_str(), X_OK) != 0)
        return false;
    char start[4] = {};
    const int descriptor = open(bytes.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const ssize_t read = ::read(descriptor, start, sizeof start);
    close(descriptor);
    return (read >= 2 && start[0] == '#' && start[1] == '!') ||
           (read == 4 && start[0] == '\x7f' && start[1] == 'E' && start[2] == 'L' && start[3] == 'F');
}

// The program the file names: a bare name's executable file along PATH, else the file itself
// (relative to the directory given) when it is an executable file; none for a document, a folder,
// a URL or a network path.
std::optional<std::wstring> ProgramOf(LPCWSTR file, LPCWSTR directory) {
    const std::wstring_view name = file;
    if (IsUrl(name) || platform::path::IsUnc(name))
        return std::nullopt;
    if (name.find(L'/') == std::wstring_view::npos) {
        wchar_t found[4096] = {};
        const DWORD length = ::SearchPathW(nullptr, file, nullptr, std::size(found), found, nullptr);
        if (length > 0 && length < std::size(found) && IsExecutableFile(found))
            return std::wstring(found);
    }
    const std::optional<Target> target = Resolve(file, directory);
    if (target && !target->local.empty() && IsExecutableFile(target->local))
        return target->local;
    return std::nullopt;
}

// The program started in the directory given (made absolute against ours), else in ours.
std::optional<Failure> Run(const std::wstring& program, LPCWSTR parameters, LPCWSTR directory) {
    std::string folder;
    if (directory && *directory) {
        const std::optional<Target> target = Resolve(directory, nullptr);
        struct stat status {};
        if (!target || stat(target->argument.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
            return Failure{SE_ERR_PNF, ERROR_PATH_NOT_FOUND};
        folder = target->argument;
    }
    std::vector<std::string> arguments;
    for (const std::wstring& argument : platform::shell::SplitCommandArguments(parameters ? parameters : L""))
        arguments.push_back(text::WideToUtf8(argument));
    switch (platform::shell::Launch(text::WideToUtf8(program), arguments, folder)) {
    case 0:
        return std::nullopt;
    case ENOMEM:
    case EAGAIN:
        return Failure{SE_ERR_OOM, ERROR_NOT_ENOUGH_MEMORY};
    case EACCES:
        return Failure{SE_ERR_ACCESSDENIED, ERROR_ACCESS_DENIED};
    case ENOENT:
        return Failure{SE_ERR_FNF, ERROR_FILE_NOT_FOUND};
    default:
        // ENOEXEC and the like: the file is marked executable but is no program this system runs.
        return Failure{SE_ERR_NOASSOC, ERROR_BAD_FORMAT};
    }
}

// An opener that fails once started is the owner's to tell; without an owner no one would hear.
platform::shell::LaunchEnded WatchOpener(const SHELLEXECUTEINFOW& info) {
    if (!info.hwnd)
        return {};
    return [owner = info.hwnd, file = std::wstring(info.lpFile)](const platform::shell::LaunchEnd& end) {
        if (end.status != 0)
            platform::shell::PostOpenerFailure(owner,
                                               {file, end.status, text::Utf8ToWide(end.firstErrorLine)});
    };
}

std::optional<Failure> Execute(const SHELLEXECUTEINFOW& info) {
    const Verb verb = VerbOf(info.lpVerb);
    if (verb == Verb::Unknown)
        return Failure{SE_ERR_NOASSOC, ERROR_NO_ASSOCIATION};
    if (!info.lpFile || !*info.lpFile)
        return Failure{SE_ERR_FNF, ERROR_FILE_NOT_FOUND};
    if (verb == Verb::Open)
        if (const std::optional<std::wstring> program = ProgramOf(info.lpFile, info.lpDirectory))
            return Run(*program, info.lpParameters, info.lpDirectory);
    // Parameters go to a program that is run; the desktop's opener runs none and takes none.
    if (info.lpParameters && *info.lpParameters)
        return Failure{SE_ERR_NOASSOC, ERROR_NO_ASSOCIATION};
    const std::optional<Target> target = Resolve(info.lpFile, info.lpDirectory);
    if (!target)
        return Failure{SE_ERR_PNF, ERROR_PATH_NOT_FOUND};
    if (!target->local.empty())
        if (std::optional<Failure> failure = CheckLocal(target->local, verb))
            return failure;
    if (verb != Verb::Properties)
        return Start("xdg-open", {target->argument}, WatchOpener(info));

    // The file manager shows an entry's properties on request over the session's bus; without one
    // there, on a bus that answers in time, there is no one to ask.
    if (!platform::shell::SessionBusNameHasOwner("org.freedesktop.FileManager1", kBusLimit))
        return Failure{SE_ERR_NOASSOC, ERROR_NO_ASSOCIATION};
    const std::string uri =
        target->local.empty() ? target->argument : platform::display::FileUri(target->local);
    // The array's items are split at commas; the URI has every comma escaped.
    return Start("dbus-send",
                 {"--session", "--type=method_call", "--dest=org.freedesktop.FileManager1",
                  "/org/freedesktop/FileManager1", "org.freedesktop.FileManager1.ShowItemProperties",
                  "array:string:" + uri, "string:"});
}

// What the user is told when nothing started: the entry as it was named, and why.
void TellFailure(const SHELLEXECUTEINFOW& info, DWORD error) {
    std::wstring message = L"\"";
    message += info.lpFile ? info.lpFile : L"";
    message += L"\" could not be opened.\n\n";
    message += platform::kernel::SystemErrorText(error).value_or(L"The shell failed.");
    ::MessageBoxW(info.hwnd, message.c_str(), nullptr, MB_OK | MB_ICONERROR);
}

} // namespace

BOOL ShellExecuteExW(SHELLEXECUTEINFOW* info) {
    if (!info || info->cbSize != sizeof(SHELLEXECUTEINFOW)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::optional<Failure> failure = Execute(*info);
    info->hInstApp = reinterpret_cast<HINSTANCE>(failure ? failure->code : kSuccess);
    info->hProcess = nullptr;
    if (failure) {
        if (info->hwnd && (info->fMask & SEE_MASK_FLAG_NO_UI) == 0)
            TellFailure(*info, failure->error);
        SetLastError(failure->error);
        return FALSE;
    }
    return TRUE;
}

HINSTANCE ShellExecuteW(HWND hwnd, LPCWSTR lpOperation, LPCWSTR lpFile, LPCWSTR lpParameters,
                        LPCWSTR lpDirectory, INT nShowCmd) {
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.hwnd = hwnd;
    info.lpVerb = lpOperation;
    info.lpFile = lpFile;
    info.lpParameters = lpParameters;
    info.lpDirectory = lpDirectory;
    info.nShow = nShowCmd;
    ShellExecuteExW(&info);
    return info.hInstApp;
}
