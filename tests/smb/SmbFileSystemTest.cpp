/*
 * Checks the Win32 file calls and the remote file system against the loopback share: listings,
 * masks, attributes, reads, error codes and parallel use. Listings go through FindAll, and ByName
 * or Names turn them into containers that don't depend on the order the server answers in.
 * Expected values come from the fixed tree of the server, or from files a test writes by local
 * path in its OwnFolder and then reads back by UNC path.
 */
#include "platform/kernel/FileAttributes.h"
#include "platform/kernel/RemoteFileSystem.h"
#include "tests/smb/SmbFixture.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <fstream>
#include <future>
#include <map>
#include <set>

namespace {

using namespace smbtest;
using Clock = std::chrono::steady_clock;

// Joins the two halves into one count of 100-nanosecond units since 1601, so times can be compared
// as plain integers.
std::uint64_t Ticks(const FILETIME& time) {
    return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// The time the server script gives every entry of its tree: 2021-03-04 05:06:07 UTC.
std::uint64_t TreeTime() {
    std::tm utc{};
    // tm counts years from 1900 and months from 0, so a tm_mon of 2 is March.
    utc.tm_year = 2021 - 1900;
    utc.tm_mon = 2;
    utc.tm_mday = 4;
    utc.tm_hour = 5;
    utc.tm_min = 6;
    utc.tm_sec = 7;
    // timegm reads the fields as UTC whatever the local zone is. It gives 1614834367 seconds since
    // 1970; adding the 11644473600 seconds between 1601 and 1970 makes 13259307967, and ten
    // million ticks a second make 132593079670000000.
    return (static_cast<std::uint64_t>(::timegm(&utc)) + 11644473600ull) * 10000000ull;
}

// If a name came twice, the later entry would replace the earlier one.
std::map<std::wstring, WIN32_FIND_DATAW> ByName(const std::vector<WIN32_FIND_DATAW>& found) {
    std::map<std::wstring, WIN32_FIND_DATAW> names;
    for (const auto& data : found)
        names[data.cFileName] = data;
    return names;
}

// A failed listing is recorded as a test failure but still returns the names found before the
// error. Being a set, the result ignores order and repeats.
std::set<std::wstring> Names(const std::wstring& pattern) {
    DWORD error = NO_ERROR;
    std::set<std::wstring> names;
    for (const auto& data : FindAll(pattern, error))
        names.insert(data.cFileName);
    EXPECT_EQ(error, NO_ERROR) << "listing " << testing::PrintToString(pattern);
    return names;
}

using SmbFileSystemTest = SmbTest;

TEST_F(SmbFileSystemTest, ListsTheShareWithAttributesSizesAndTimes) {
    DWORD error = NO_ERROR;
    const auto found = ByName(FindAll(L"\\\\127.0.0.1\\share\\*", error));
    ASSERT_EQ(error, NO_ERROR);
    for (const wchar_t* name :
         {L"readme.txt", L"music", L"empty", L"big.bin", L"caf\u00e9.txt", L"name with spaces #100%.txt"})
        EXPECT_TRUE(found.count(name)) << testing::PrintToString(std::wstring(name)) << " missing";
    // The checks above let the test go on, but at() below throws for a missing name, so the test
    // has to stop here first.
    ASSERT_TRUE(found.count(L"readme.txt") && found.count(L"music") && found.count(L"big.bin"));

    const auto& readme = found.at(L"readme.txt");
    // The length of "hello from the share\n", 20 characters and the newline, which the read test
    // below compares in full.
    EXPECT_EQ(readme.nFileSizeLow, 21u);
    EXPECT_EQ(readme.nFileSizeHigh, 0u);
    EXPECT_EQ(readme.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_NE(readme.dwFileAttributes, 0u);
    EXPECT_EQ(Ticks(readme.ftLastWriteTime), TreeTime());
    EXPECT_NE(Ticks(readme.ftCreationTime), 0u);
    EXPECT_NE(Ticks(readme.ftLastAccessTime), 0u);

    const auto& big = found.at(L"big.bin");
    // 5 GiB doesn't fit in 32 bits: the high half must be 1 and the low half 0x40000000, so a size
    // cut to its low half would show as 1 GiB.
    EXPECT_EQ((static_cast<std::uint64_t>(big.nFileSizeHigh) << 32) | big.nFileSizeLow, 5ull << 30);

    EXPECT_NE(found.at(L"music").dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_EQ(Ticks(found.at(L"music").ftLastWriteTime), TreeTime());
}

TEST_F(SmbFileSystemTest, MasksAndSubfolders) {
    // Masks ignore case: *.txt finds notes.TXT, and B.MP3 finds b.mp3 under the server's own
    // spelling. A bare * also yields "." and "..", even in an empty folder, while a percent sign
    // in a mask stands for itself.
    const struct {
        const wchar_t* pattern;
        std::set<std::wstring> names;
    } cases[] = {
        {L"\\\\127.0.0.1\\share\\music\\*.mp3", {L"a.mp3", L"b.mp3"}},
        {L"\\\\127.0.0.1\\share\\music\\*.txt", {L"notes.TXT"}},
        {L"\\\\127.0.0.1\\share\\music\\?.mp3", {L"a.mp3", L"b.mp3"}},
        {L"\\\\127.0.0.1\\share\\music\\B.MP3", {L"b.mp3"}},
        {L"\\\\127.0.0.1\\share\\music\\deep\\*", {L".", L"..", L"c.mp3"}},
        {L"\\\\127.0.0.1\\share\\empty\\*", {L".", L".."}},
        {L"\\\\127.0.0.1\\share\\*%*", {L"name with spaces #100%.txt"}},
        {L"\\\\127.0.0.1\\share\\caf\u00e9.*", {L"caf\u00e9.txt"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Names(c.pattern), c.names) << testing::PrintToString(std::wstring(c.pattern));
}

// A file dated at the epoch keeps that date: it was taken for a file with no time and shown with
// an empty date.
TEST_F(SmbFileSystemTest, AFileDatedAtTheEpochKeepsThatDate) {
    const auto [local, unc] = OwnFolder();
    // The temporary stream closes at the end of this statement, so the text is written before the
    // time is set below; a later write would date the file anew.
    std::ofstream(local / "old.txt") << "old";
    std::filesystem::permissions(local / "old.txt", std::filesystem::perms(0644));
    // The first element is the access time, the second the modification time.
    const timespec epoch[2] = {{0, 0}, {0, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (local / "old.txt").c_str(), epoch, 0), 0);
    DWORD error = NO_ERROR;
    const auto found = ByName(FindAll(unc + L"\\*", error));
    ASSERT_EQ(error, NO_ERROR);
    ASSERT_TRUE(found.count(L"old.txt"));
    // The epoch is 116444736000000000 ticks, not zero, because FILETIME counts from 1601.
    EXPECT_EQ(Ticks(found.at(L"old.txt").ftLastWriteTime), 11644473600ull * 10000000ull);
}

TEST_F(SmbFileSystemTest, ReadsFilesThroughTheRemoteFileSystem) {
    const auto [local, unc] = OwnFolder();
    // Larger than one read request, and not a multiple of it, so the last part is short.
    std::string pattern(3 * 1024 * 1024 + 123, '\0');
    // i * 7 alone repeats every 256 bytes; the second term shifts it from one 4096-byte block to
    // the next, so index 0 holds 0 and index 4096 holds 1. Data from a neighbouring block
    // therefore doesn't compare equal.
    for (size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = static_cast<char>(i * 7 + i / 4096);
    std::ofstream(local / "data.bin", std::ios::binary)
        .write(pattern.data(), static_cast<long>(pattern.size()));
    std::filesystem::permissions(local / "data.bin", std::filesystem::perms(0644));

    const auto remote = platform::kernel::InstalledRemoteFileSystem();
    ASSERT_TRUE(remote);
    // Returns an error code only when the open fails. A failed read ends the loop just as the end
    // of the file does, and shows up in the size check instead. Since the bytes are appended and
    // then counted, the string must come in empty.
    const auto readAll = [&](const std::wstring& path, std::string& bytes) {
        auto file = remote->OpenFile(path);
        if (!file)
            return GetLastError();
        std::string buffer(1 << 20, '\0');
        DWORD got = 0;
        while (file->Read(buffer.data(), static_cast<DWORD>(buffer.size()), got) && got > 0)
            bytes.append(buffer.data(), got);
        EXPECT_EQ(file->Size(), bytes.size());
        return NO_ERROR;
    };
    std::string readme;
    ASSERT_EQ(readAll(L"\\\\127.0.0.1\\share\\readme.txt", readme), NO_ERROR);
    EXPECT_EQ(readme, "hello from the share\n");
    std::string data;
    ASSERT_EQ(readAll(unc + L"\\data.bin", data), NO_ERROR);
    // Comparing inside EXPECT_TRUE keeps a failure from printing megabytes of data; the two sizes
    // tell whether the file was cut short.
    EXPECT_TRUE(data == pattern) << "read " << data.size() << " of " << pattern.size() << " bytes";

    std::string none;
    EXPECT_EQ(readAll(L"\\\\127.0.0.1\\share\\missing.txt", none), ERROR_FILE_NOT_FOUND);
    // A folder can't be opened as a file.
    EXPECT_NE(readAll(L"\\\\127.0.0.1\\share\\music", none), NO_ERROR);
}

// Every helper killed while a file is read part-way (a helper that crashed, one ended with its
// connection): the read goes on from where it was on a new helper, and the file reads whole. The
// text searched in it was lost without a word.
TEST_F(SmbFileSystemTest, AFileReadOnWhenItsHelperDiesPartWay) {
    const auto [local, unc] = OwnFolder();
    std::string pattern(2 * 1024 * 1024 + 77, '\0');
    for (size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = static_cast<char>(i * 13 + i / 1000);
    std::ofstream(local / "data.bin", std::ios::binary)
        .write(pattern.data(), static_cast<long>(pattern.size()));
    std::filesystem::permissions(local / "data.bin", std::filesystem::perms(0644));
    const auto remote = platform::kernel::InstalledRemoteFileSystem();
    ASSERT_TRUE(remote);
    auto file = remote->OpenFile(unc + L"\\data.bin");
    ASSERT_TRUE(file);
    std::string data;
    // Three rounds read at most 768 KiB of a file of 2 MiB and 77 bytes, so much is left to read
    // after the last kill.
    std::string buffer(256 * 1024, '\0');
    int killed = 0;
    for (int round = 0; round < 3; ++round) {
        DWORD got = 0;
        // From the second round on, this read follows the kills of the round before and still has
        // to succeed through the same open file.
        ASSERT_TRUE(file->Read(buffer.data(), static_cast<DWORD>(buffer.size()), got)) << GetLastError();
        data.append(buffer.data(), got);
        // The helpers are the children of the helpers' fork server, the test's own child.
        for (const pid_t server : ChildrenOf(::getpid()))
            for (const pid_t helper : ChildrenOf(server))
                killed += ::kill(helper, SIGKILL) == 0 ? 1 : 0;
    }
    // Without this, the test would pass unnoticed if no helper had been killed. The count is
    // summed over the three rounds.
    ASSERT_GE(killed, 3) << "the helpers were not found";
    DWORD got = 0;
    while (file->Read(buffer.data(), static_cast<DWORD>(buffer.size()), got) && got > 0)
        data.append(buffer.data(), got);
    // The loop above also stops on a failed read, so only this comparison tells a lost tail from
    // the real end.
    EXPECT_TRUE(data == pattern) << "read " << data.size() << " of " << pattern.size() << " bytes";
}

TEST_F(SmbFileSystemTest, AttributesOfServerShareFolderAndFile) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    ASSERT_TRUE(GetFileAttributesExW(L"\\\\127.0.0.1\\share\\music\\b.mp3", GetFileExInfoStandard, &data));
    EXPECT_EQ(data.nFileSizeLow, 3000u);
    EXPECT_EQ(Ticks(data.ftLastWriteTime), TreeTime());
    EXPECT_EQ(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
    for (const wchar_t* folder : {L"\\\\127.0.0.1\\share\\music", L"\\\\127.0.0.1\\share\\music\\",
                                  L"\\\\127.0.0.1\\share", L"\\\\127.0.0.1"}) {
        const DWORD attributes = GetFileAttributesW(folder);
        // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit too, so the next check
        // alone would pass for a failed call.
        EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES) << testing::PrintToString(std::wstring(folder));
        EXPECT_NE(attributes & FILE_ATTRIBUTE_DIRECTORY, 0u) << testing::PrintToString(std::wstring(folder));
    }
    EXPECT_EQ(GetFileAttributesW(L"\\\\127.0.0.1\\share\\music\\none.mp3"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(SmbFileSystemTest, FailuresAreNamedAndFast) {
    const struct {
        const wchar_t* pattern;
        DWORD error;
    } cases[] = {
        {L"\\\\127.0.0.1\\nosuchshare\\*", ERROR_BAD_NET_NAME},
        {L"\\\\127.0.0.1\\share\\nosuchfolder\\*", ERROR_PATH_NOT_FOUND},
        {L"\\\\127.0.0.1\\share\\music\\*.flac", ERROR_FILE_NOT_FOUND},
        // Nothing listens there: the connection is refused at once.
        {L"\\\\127.0.0.2\\share\\*", ERROR_BAD_NETPATH},
    };
    for (const auto& c : cases) {
        // The clock starts again for each row, so one slow failure can't hide behind quick ones.
        const auto start = Clock::now();
        DWORD error = NO_ERROR;
        EXPECT_TRUE(FindAll(c.pattern, error).empty());
        EXPECT_EQ(error, c.error) << testing::PrintToString(std::wstring(c.pattern));
        EXPECT_LT(Clock::now() - start, kFailFast) << testing::PrintToString(std::wstring(c.pattern));
    }
}

TEST_F(SmbFileSystemTest, ManyThreadsListAtOnce) {
    constexpr int kThreads = 8;
    constexpr int kListings = 20;
    // The futures have to be kept: one from std::async waits for its thread when destroyed, so
    // dropping each would run the threads one after another.
    std::vector<std::future<int>> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.push_back(std::async(std::launch::async, [] {
            int wrong = 0;
            for (int i = 0; i < kListings; ++i) {
                DWORD error = NO_ERROR;
                const auto found = FindAll(L"\\\\127.0.0.1\\share\\music\\*", error);
                // Six entries are ".", "..", a.mp3, b.mp3, notes.TXT and deep. An error and a
                // short listing both count as wrong.
                wrong += error != NO_ERROR || found.size() != 6;
            }
            return wrong;
        }));
    for (auto& worker : workers)
        EXPECT_EQ(worker.get(), 0);
}

} // namespace
