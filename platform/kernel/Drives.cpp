/*
 * Presents Linux mount points as Windows drives. ReadMounts feeds the kernel's mount table to
 * ParseMountInfo on every call, so drives mounted or removed in between are noticed.
 * GetLogicalDriveStringsW filters the result through DriveRoots, while GetDriveTypeW searches the
 * unfiltered list and can therefore give a type for a mount point that is not listed as a drive.
 */
#include "platform/kernel/Drives.h"

#include "platform/base/TextCodec.h"
#include "platform/kernel/Path.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace platform::kernel {
namespace {

// Names are compared whole, so "fuse.portal" hides only that type and other fuse mounts remain
// drives.
constexpr std::string_view kPseudoFileSystems[] = {
    "proc",        "sysfs",     "tmpfs",      "devtmpfs",  "devpts",
    "cgroup",      "cgroup2",   "mqueue",     "debugfs",   "tracefs",
    "securityfs",  "pstore",    "bpf",        "autofs",    "configfs",
    "fusectl",     "hugetlbfs", "nsfs",       "ramfs",     "binfmt_misc",
    "efivarfs",    "squashfs",  "rpc_pipefs", "selinuxfs", "fuse.gvfsd-fuse",
    "fuse.portal",
};

constexpr std::string_view kRemoteFileSystems[] = {
    "cifs", "smb3", "smbfs", "nfs", "nfs4", "afs", "ceph", "glusterfs", "fuse.sshfs",
};

bool IsOctal(char c) {
    return c >= '0' && c <= '7';
}

// Mount points escape space, tab, newline and backslash as three octal digits ("\040").
std::string DecodeOctalEscapes(std::string_view field) {
    std::string decoded;
    decoded.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        // The bound keeps all three digits inside the field; a backslash without three octal
        // digits after it is copied as it stands.
        if (field[i] == '\\' && i + 3 < field.size() && IsOctal(field[i + 1]) && IsOctal(field[i + 2]) &&
            IsOctal(field[i + 3])) {
            // For "\040" this is (0 << 6) | (4 << 3) | 0 = 32, a space.
            decoded.push_back(static_cast<char>(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) |
                                                (field[i + 3] - '0')));
            i += 3;
        } else {
            decoded.push_back(field[i]);
        }
    }
    return decoded;
}

bool IsPseudo(std::string_view fileSystem) {
    return std::ranges::find(kPseudoFileSystems, fileSystem) != std::end(kPseudoFileSystems);
}

// A file bind-mounted over a file is no drive; a mount point that cannot be examined is kept.
bool IsNotAFolder(const std::wstring& mountPoint) {
    struct stat st {};
    return stat(platform::text::WideToUtf8(mountPoint).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// If the file cannot be opened the text is empty and so is the list; DriveRoots then still yields
// "/".
std::vector<Mount> ReadMounts() {
    std::ifstream file("/proc/self/mountinfo");
    std::stringstream text;
    text << file.rdbuf();
    return ParseMountInfo(text.str());
}

std::wstring WithTrailingSlash(std::wstring path) {
    if (path.empty() || path.back() != L'/') {
        path.push_back(L'/');
    }
    return path;
}

} // namespace

std::vector<Mount> ParseMountInfo(std::string_view text) {
    std::vector<Mount> mounts;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::istringstream line(std::string(text.substr(0, end)));
        // Moves on before the line is parsed, so that each continue below goes to the next line
        // instead of repeating this one. A last line without a newline empties the text and ends
        // the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);

        // id parent major:minor root mount-point options [optional fields...] - type source ...
        std::string id, parent, device, root, mountPoint, options, field;
        if (!(line >> id >> parent >> device >> root >> mountPoint >> options)) {
            continue;
        }
        // The number of optional fields varies, so the file system type can be found only by its
        // place after the lone "-".
        while (line >> field && field != "-") {
        }
        std::string fileSystem;
        // A line that ran out before the separator leaves something other than "-" in field.
        if (field != "-" || !(line >> fileSystem)) {
            continue;
        }
        mounts.push_back({platform::text::Utf8ToWide(DecodeOctalEscapes(mountPoint)), fileSystem});
    }
    return mounts;
}

std::vector<std::wstring> DriveRoots(const std::vector<Mount>& mounts) {
    // Seeded here, so "/" comes first and its own mount line is dropped as a duplicate below.
    std::vector<std::wstring> roots = {L"/"};
    for (const Mount& mount : mounts) {
        if (IsPseudo(mount.fileSystem) || IsNotAFolder(mount.mountPoint)) {
            continue;
        }
        std::wstring root = WithTrailingSlash(mount.mountPoint);
        // Several mounts can be stacked on one folder, which must still be listed once.
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) {
            roots.push_back(std::move(root));
        }
    }
    return roots;
}

// Types not named here count as fixed disks, even pseudo ones such as proc. DriveRoots leaves
// tmpfs and ramfs out, but GetDriveTypeW may still ask about them.
UINT DriveTypeOf(std::string_view fileSystem) {
    if (std::ranges::find(kRemoteFileSystems, fileSystem) != std::end(kRemoteFileSystems)) {
        return DRIVE_REMOTE;
    }
    if (fileSystem == "iso9660" || fileSystem == "udf") {
        return DRIVE_CDROM;
    }
    if (fileSystem == "tmpfs" || fileSystem == "ramfs") {
        return DRIVE_RAMDISK;
    }
    return DRIVE_FIXED;
}

} // namespace platform::kernel

DWORD GetLogicalDriveStringsW(DWORD nBufferLength, LPWSTR lpBuffer) {
    const auto roots = platform::kernel::DriveRoots(platform::kernel::ReadMounts());
    std::size_t length = 0;
    for (const std::wstring& root : roots) {
        length += root.size() + 1;
    }
    // The roots "/" and "/home/" take 2 + 7 = 9 characters with their terminators. A buffer of 10
    // is needed for the final one; a smaller or null buffer returns 10, and success returns 9.
    if (lpBuffer == nullptr || nBufferLength < length + 1) {
        return static_cast<DWORD>(length + 1);
    }
    LPWSTR out = lpBuffer;
    for (const std::wstring& root : roots) {
        out = std::copy(root.begin(), root.end(), out);
        *out++ = L'\0';
    }
    *out = L'\0';
    return static_cast<DWORD>(length);
}

UINT GetDriveTypeW(LPCWSTR lpRootPathName) {
    using namespace platform::kernel;
    // Both sides of the comparison below get the final slash, so "/home" and "/home/" find the
    // same mount.
    const std::wstring root = WithTrailingSlash(lpRootPathName == nullptr ? L"/" : lpRootPathName);
    if (platform::path::IsUnc(root)) {
        return DRIVE_REMOTE;
    }
    const auto mounts = ReadMounts();
    // Later lines mount over earlier ones at the same place: the last one is what is seen.
    const auto found = std::find_if(mounts.rbegin(), mounts.rend(),
                                    [&](const Mount& m) { return WithTrailingSlash(m.mountPoint) == root; });
    return found == mounts.rend() ? DRIVE_NO_ROOT_DIR : DriveTypeOf(found->fileSystem);
}
