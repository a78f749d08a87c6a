#pragma once
// Who owns a local file and what each may do with it, as a properties box shows it: the owner's and
// the group's names (their numbers when the system has no name for them) and the permissions in the
// usual nine letters, "rwxr-x---", with s, S, t and T where the set-id and sticky bits are set.
// Thread-safe.

#include "platform/base/WinTypes.h"

#include <optional>
#include <string>

namespace platform::shell {

struct FileOwnership {
    std::wstring owner;
    std::wstring group;
    std::wstring permissions;
};

// The entry itself, a link not followed; nothing for a path that cannot be read (a network path
// among them), with the last error set.
std::optional<FileOwnership> ReadFileOwnership(LPCWSTR path);

// The nine letters of a mode's permission bits.
std::wstring PermissionLetters(unsigned mode);

} // namespace platform::shell
