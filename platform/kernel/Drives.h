#pragma once
// The "drives" of a Linux machine: the root and the mount points of real file systems, each
// written as a folder ending in '/'. Pseudo file systems (proc, sysfs, tmpfs, cgroup, ...) and
// files mounted over files (a container's /etc/hosts) are left out; overlay stays, being the
// root of containers.

#include "platform/base/WinTypes.h"

#include <string>
#include <string_view>
#include <vector>

constexpr UINT DRIVE_UNKNOWN = 0;
constexpr UINT DRIVE_NO_ROOT_DIR = 1;
constexpr UINT DRIVE_REMOVABLE = 2;
constexpr UINT DRIVE_FIXED = 3;
constexpr UINT DRIVE_REMOTE = 4;
constexpr UINT DRIVE_CDROM = 5;
constexpr UINT DRIVE_RAMDISK = 6;

// Writes the roots one after another, each terminated, with one more terminator at the end;
// "/" always comes first. Returns the characters written without the final terminator, or,
// when nBufferLength is too small, the size needed including it.
DWORD GetLogicalDriveStringsW(DWORD nBufferLength, LPWSTR lpBuffer);
// A root as listed above (the final '/' may be left out), or a UNC share, which is remote; null
// means "/". DRIVE_NO_ROOT_DIR for anything that is not a mount point.
UINT GetDriveTypeW(LPCWSTR lpRootPathName);

namespace platform::kernel {

struct Mount {
    std::wstring mountPoint; // decoded, as the file system names it
    std::string fileSystem;
};

// The mounts listed in the text of /proc/self/mountinfo, in its order; malformed lines are
// skipped.
std::vector<Mount> ParseMountInfo(std::string_view text);
// The drive roots among those mounts: "/" first, then each real file system's mount point once,
// ending in '/'.
std::vector<std::wstring> DriveRoots(const std::vector<Mount>& mounts);
UINT DriveTypeOf(std::string_view fileSystem);

} // namespace platform::kernel
