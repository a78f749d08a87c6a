/*
 * Reads a local entry's owner, group and mode with a single lstat and turns them into text for
 * display. ReadFileOwnership refuses null and network paths first, then gives the two ids to
 * NameOf and the mode to PermissionLetters. Calls share no state: the reentrant lookups write into
 * a buffer that belongs to the NameOf call.
 */
#include "platform/shell/FileOwnership.h"

#include "platform/base/TextCodec.h"
#include "platform/base/WinError.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/Path.h"

#include <cerrno>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <vector>

namespace platform::shell {
namespace {

// The name the password or group database gives the number, else the number itself; the buffer
// grows while the database says it is too small.
template <class Entry, class Lookup> std::wstring NameOf(unsigned id, Lookup lookup, char* Entry::*field) {
    std::vector<char> buffer(1024);
    for (;;) {
        Entry entry{};
        Entry* found = nullptr;
        const int error = lookup(id, &entry, buffer.data(), buffer.size(), &found);
        // The buffer doubles from 1024 up to 1 MiB; ERANGE at that size ends the loop with the
        // number.
        if (error == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        // An id without an entry is no error: the lookup gives 0 and a null found. The name points
        // into buffer, so it is converted before the buffer goes.
        if (error == 0 && found != nullptr && found->*field != nullptr)
            return text::Utf8ToWide(found->*field);
        return std::to_wstring(id);
    }
}

} // namespace

std::wstring PermissionLetters(unsigned mode) {
    std::wstring letters = L"---------";
    const unsigned bits[] = {S_IRUSR, S_IWUSR, S_IXUSR, S_IRGRP, S_IWGRP, S_IXGRP, S_IROTH, S_IWOTH, S_IXOTH};
    for (std::size_t i = 0; i < 9; ++i)
        if ((mode & bits[i]) != 0)
            letters[i] = L"rwx"[i % 3];
    // The set-id and sticky bits take the place of x, in capitals where x is not set.
    const auto special = [&](std::size_t place, unsigned bit, wchar_t withX, wchar_t withoutX) {
        if ((mode & bit) != 0)
            letters[place] = letters[place] == L'x' ? withX : withoutX;
    };
    // Runs after the loop, because it looks at the x already placed: 04755 gives "rwsr-xr-x",
    // 04644 "rwSr--r--" and 01777 "rwxrwxrwt".
    special(2, S_ISUID, L's', L'S');
    special(5, S_ISGID, L's', L'S');
    special(8, S_ISVTX, L't', L'T');
    return letters;
}

std::optional<FileOwnership> ReadFileOwnership(LPCWSTR path) {
    if (path == nullptr || path::IsUnc(path)) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return std::nullopt;
    }
    struct stat facts {};
    if (::lstat(text::WideToUtf8(path).c_str(), &facts) != 0) {
        SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED);
        return std::nullopt;
    }
    FileOwnership ownership;
    ownership.owner = NameOf<passwd>(facts.st_uid, ::getpwuid_r, &passwd::pw_name);
    ownership.group = NameOf<group>(facts.st_gid, ::getgrgid_r, &group::gr_name);
    ownership.permissions = PermissionLetters(facts.st_mode);
    return ownership;
}

} // namespace platform::shell
