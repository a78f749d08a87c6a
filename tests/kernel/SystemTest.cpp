/*
 * Checks the answers about drives, the temporary folder and the running program's own path. The
 * drive tests use both the machine's real mounts, where only general rules can be checked, and a
 * fixed mount table with exact results. The remaining tests compare returned lengths with buffer
 * contents, because what a length means depends on whether the call succeeded. TMPDIR belongs to
 * the whole process, so a scoped object changes it and puts it back.
 */
#include "platform/base/TextCodec.h"
#include "platform/kernel/Drives.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/Module.h"
#include "platform/kernel/TempFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using platform::text::Utf8ToWide;

namespace {

// Reads strings laid end to end, each with its terminator; length leaves out the one that closes
// the list. For "/" and "/a/" the length is 6: i goes from 0 to 2 to 6 and the loop stops.
std::vector<std::wstring> SplitDriveStrings(const std::vector<wchar_t>& buffer, DWORD length) {
    std::vector<std::wstring> roots;
    for (DWORD i = 0; i < length;) {
        roots.emplace_back(&buffer[i]);
        i += static_cast<DWORD>(roots.back().size()) + 1;
    }
    return roots;
}

} // namespace

TEST(DrivesTest, RootComesFirstAndTheListIsWellFormed) {
    // A size of zero asks for the room needed, including the terminator that closes the list.
    const DWORD needed = GetLogicalDriveStringsW(0, nullptr);
    ASSERT_GE(needed, 3u); // "/", its terminator and the final one
    // The filler differs from a terminator, so the zeros checked below must have been written by
    // the call.
    std::vector<wchar_t> buffer(needed, L'#');
    const DWORD length = GetLogicalDriveStringsW(needed, buffer.data());
    ASSERT_EQ(length, needed - 1);
    EXPECT_EQ(buffer[length], L'\0');
    // The last root's own terminator; with the closing one the list ends in two zeros.
    EXPECT_EQ(buffer[length - 1], L'\0');
    const auto roots = SplitDriveStrings(buffer, length);
    ASSERT_FALSE(roots.empty());
    EXPECT_EQ(roots.front(), L"/");
    for (const std::wstring& root : roots) {
        EXPECT_FALSE(root.empty());
        EXPECT_EQ(root.back(), L'/');
        EXPECT_NE(root.find(L"/proc"), 0u);
        EXPECT_NE(GetDriveTypeW(root.c_str()), DRIVE_NO_ROOT_DIR) << platform::text::WideToUtf8(root);
    }
    std::vector<wchar_t> small(needed - 1);
    // One element short, the call returns the size needed. That is more than the size passed in,
    // which is how a caller tells it from success.
    EXPECT_EQ(GetLogicalDriveStringsW(needed - 1, small.data()), needed);
}

TEST(DrivesTest, MountInfoIsParsedDecodedAndFiltered) {
    // The fields before the lone dash vary in number (shared:12, master:3 or none), so the file
    // system has to be found from the dash. \040 is an octal escape for a space.
    const std::string mountInfo = "22 1 0:21 / /proc rw,nosuid shared:12 - proc proc rw\n"
                                  "25 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                                  "30 25 8:2 / /media/My\\040Music rw master:3 - ext4 /dev/sdb1 rw\n"
                                  "31 25 0:40 / /mnt/share rw - cifs //server/share rw\n"
                                  "32 25 0:41 / /run/user rw - tmpfs tmpfs rw\n"
                                  "33 25 0:42 / /media/My\\040Music rw - ext4 /dev/sdc1 rw\n"
                                  "garbage line\n"
                                  "34 25 0:43 / /snap/core rw - squashfs /dev/loop0 ro";
    const auto mounts = platform::kernel::ParseMountInfo(mountInfo);
    // Eight lines less the garbage one; the last counts although no newline ends it.
    ASSERT_EQ(mounts.size(), 7u);
    EXPECT_EQ(mounts[2].mountPoint, L"/media/My Music");
    EXPECT_EQ(mounts[3].fileSystem, "cifs");
    // proc, tmpfs and squashfs are left out, the mount point listed twice appears once, and each
    // root ends in a single slash.
    EXPECT_EQ(platform::kernel::DriveRoots(mounts),
              (std::vector<std::wstring>{L"/", L"/media/My Music/", L"/mnt/share/"}));
    EXPECT_EQ(platform::kernel::DriveTypeOf("cifs"), DRIVE_REMOTE);
    EXPECT_EQ(platform::kernel::DriveTypeOf("nfs4"), DRIVE_REMOTE);
    EXPECT_EQ(platform::kernel::DriveTypeOf("ext4"), DRIVE_FIXED);
    EXPECT_EQ(platform::kernel::DriveTypeOf("iso9660"), DRIVE_CDROM);
}

TEST(DrivesTest, DriveTypes) {
    EXPECT_EQ(GetDriveTypeW(L"\\\\host\\share\\"), DRIVE_REMOTE);
    EXPECT_EQ(GetDriveTypeW(L"/no/such/mount/"), DRIVE_NO_ROOT_DIR);
    EXPECT_NE(GetDriveTypeW(L"/"), DRIVE_NO_ROOT_DIR);
    EXPECT_EQ(GetDriveTypeW(nullptr), GetDriveTypeW(L"/"));
}

namespace {

// Sets TMPDIR for one test and puts back what was there.
class TmpDirVariable {
public:
    // A null value removes the variable. The old text is copied first because setenv may
    // invalidate the pointer from getenv, and m_had tells an empty variable from a missing one.
    explicit TmpDirVariable(const char* value) {
        if (const char* old = std::getenv("TMPDIR")) {
            m_old = old;
            m_had = true;
        }
        value ? setenv("TMPDIR", value, 1) : unsetenv("TMPDIR");
    }
    ~TmpDirVariable() { m_had ? setenv("TMPDIR", m_old.c_str(), 1) : unsetenv("TMPDIR"); }

private:
    std::string m_old;
    bool m_had = false;
};

// The returned length leaves out the terminator, so it gives the string its exact extent.
std::wstring TempPath() {
    wchar_t buffer[MAX_PATH];
    const DWORD length = GetTempPathW(MAX_PATH, buffer);
    return std::wstring(buffer, length);
}

} // namespace

TEST(TempFilesTest, TempPathFollowsTmpdirAndEndsWithASlash) {
    {
        TmpDirVariable tmpdir("/var/tmp");
        EXPECT_EQ(TempPath(), L"/var/tmp/");
        wchar_t small[4];
        // "/var/tmp/" has 9 characters, and the terminator makes 10.
        EXPECT_EQ(GetTempPathW(4, small), 10u);
    }
    {
        TmpDirVariable tmpdir("/scratch/");
        EXPECT_EQ(TempPath(), L"/scratch/");
    }
    {
        TmpDirVariable tmpdir(nullptr);
        EXPECT_EQ(TempPath(), L"/tmp/");
    }
}

TEST(TempFilesTest, CreatesUniqueFilesAndFormsGivenNames) {
    testsupport::TempDir dir;
    const std::wstring folder = Utf8ToWide(dir.Path().string());
    wchar_t first[MAX_PATH];
    wchar_t second[MAX_PATH];
    // With 0 as the number the call picks one itself and creates the file, which is why two calls
    // give different names.
    const UINT a = GetTempFileNameW(folder.c_str(), L"orvane", 0, first);
    const UINT b = GetTempFileNameW(folder.c_str(), L"orvane", 0, second);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(std::wstring(first), std::wstring(second));
    const std::wstring name(first);
    // Only the first three characters of the prefix are used.
    EXPECT_EQ(name.rfind(folder + L"/orv", 0), 0u);
    EXPECT_TRUE(name.ends_with(L".tmp"));
    EXPECT_EQ(access(platform::text::WideToUtf8(name).c_str(), F_OK), 0);

    wchar_t given[MAX_PATH];
    // A number of the caller's is cut to 16 bits, 0x1BEEF to 0xBEEF, and no file is made. The
    // folder's trailing slash is not doubled.
    EXPECT_EQ(GetTempFileNameW((folder + L"/").c_str(), L"ab", 0x1BEEF, given), 0xBEEFu);
    EXPECT_EQ(std::wstring(given), folder + L"/abBEEF.tmp");
    EXPECT_NE(access(platform::text::WideToUtf8(given).c_str(), F_OK), 0); // only named

    EXPECT_EQ(GetTempFileNameW((folder + L"/missing").c_str(), L"x", 0, given), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
}

TEST(ModuleTest, FileNameIsTheRunningProgramAndTruncationIsReported) {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    ASSERT_GT(length, 0u);
    // Holds only while the test program is called kernel_tests.
    EXPECT_TRUE(std::wstring(path, length).ends_with(L"/kernel_tests"));
    wchar_t small[5];
    // A cut path returns the full buffer size, 5, though only 4 characters and a terminator fit.
    EXPECT_EQ(GetModuleFileNameW(nullptr, small, 5), 5u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(std::wstring(small), std::wstring(path, 4));
}
