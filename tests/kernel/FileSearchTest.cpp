/*
 * Runs the Windows file search and attribute calls against real files in a temporary folder, and
 * against a fake network share for UNC paths. Most tests create files through Path, search through
 * Pattern, and compare what ListAll, Names or FindOne collect from a whole FindFirstFileW,
 * FindNextFileW and FindClose sequence. Listings are mostly compared as sets because a folder
 * yields its entries in no fixed order. The installed remote file system is state shared by the
 * whole process, so the test that sets it must also clear it.
 */
#include "platform/kernel/FileSearch.h"
#include "platform/base/TextCodec.h"
#include "platform/kernel/FileAttributes.h"
#include "platform/kernel/FileMask.h"
#include "platform/kernel/Handles.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/Path.h"
#include "platform/kernel/RemoteFileSystem.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using platform::text::Utf8ToWide;
using platform::text::WideToUtf8;

namespace {

// The size is set with ftruncate and no data is written, so even huge files cost almost nothing. A
// failed ASSERT leaves only this helper, not the test that called it.
void MakeFile(const std::string& path, off_t size = 0) {
    const int fd = open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(ftruncate(fd, size), 0) << path;
    close(fd);
}

std::wstring Wide(const std::filesystem::path& p) {
    return Utf8ToWide(p.string());
}

ULONGLONG SizeOf(const WIN32_FIND_DATAW& d) {
    // The high half is widened before the shift, as shifting a 32-bit value by 32 is undefined.
    // High 1 and low 123 give 4,294,967,419.
    return (ULONGLONG{d.nFileSizeHigh} << 32) | d.nFileSizeLow;
}

// Every entry a pattern lists, by name; empty with the error kept when nothing matched.
std::vector<WIN32_FIND_DATAW> ListAll(const std::wstring& pattern) {
    // The last element is a spare slot for the next call to fill. With two matches the vector
    // grows to three, the final FindNextFileW fails, and pop_back drops the unused slot.
    std::vector<WIN32_FIND_DATAW> found(1);
    HANDLE search = FindFirstFileW(pattern.c_str(), &found.back());
    if (search == INVALID_HANDLE_VALUE) {
        return {};
    }
    do {
        found.emplace_back();
    } while (FindNextFileW(search, &found.back()));
    found.pop_back();
    // Read before FindClose, which could replace the error. A listing that stops for another
    // reason than its end fails here.
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(search));
    return found;
}

std::set<std::wstring> Names(const std::wstring& pattern) {
    std::set<std::wstring> names;
    for (const WIN32_FIND_DATAW& d : ListAll(pattern)) {
        names.insert(d.cFileName);
    }
    return names;
}

WIN32_FIND_DATAW FindOne(const std::wstring& pattern) {
    const auto found = ListAll(pattern);
    EXPECT_EQ(found.size(), 1u) << WideToUtf8(pattern);
    // The size check above does not stop the test, so an empty result must not reach front(); the
    // caller gets a zeroed entry instead.
    return found.empty() ? WIN32_FIND_DATAW{} : found.front();
}

// Each test gets its own fixture object and so its own folder. Pattern gives the wide form for the
// Windows calls, Path the byte form for POSIX calls.
class FileSearchTest : public testing::Test {
protected:
    std::wstring Pattern(const std::string& mask) const { return Wide(m_dir.Path() / mask); }
    std::string Path(const std::string& name) const { return (m_dir.Path() / name).string(); }

    testsupport::TempDir m_dir;
};

} // namespace

TEST_F(FileSearchTest, MasksMatchLikeTheWindowsFileSystem) {
    for (const char* name :
         {"A.MP3", "b.mp3", "c.txt", "README", "ab", "a.b.c", "notes", "notes.txt", ".hidden"}) {
        MakeFile(Path(name));
    }
    using Set = std::set<std::wstring>;
    const Set everything = {L".",  L"..",    L"A.MP3", L"b.mp3",     L"c.txt",  L"README",
                            L"ab", L"a.b.c", L"notes", L"notes.txt", L".hidden"};
    struct Case {
        const char* mask;
        Set expected;
    };
    const Case cases[] = {
        {"*.mp3", {L"A.MP3", L"b.mp3"}},
        {"*.MP3", {L"A.MP3", L"b.mp3"}},
        {"?.mp3", {L"A.MP3", L"b.mp3"}},
        {"a?", {L"ab"}},
        {"?", {L"."}},
        {"??", {L"..", L"ab"}},
        {"*", everything},
        {"*.*", everything},
        {"*.", {L"README", L"ab", L"notes"}},
        {"notes.*", {L"notes", L"notes.txt"}},
        {"readme", {L"README"}},
        {"C.TXT", {L"c.txt"}},
        {"*b*", {L"b.mp3", L"ab", L"a.b.c"}},
        {"a*c", {L"a.b.c"}},
        {"*.b", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Names(Pattern(c.mask)), c.expected) << "mask " << c.mask;
    }
}

TEST(FileMaskTest, StarsBacktrackAndQuestionMarksTakeOneCharacter) {
    using platform::kernel::FileMask;
    // The first star takes "xx", the second takes "xx" up to the first b, and the last must run
    // over "xxbx" to reach the final c. Without that c, as in the next line, no split works.
    EXPECT_TRUE(FileMask(L"*a*b*c").Matches(L"xxaxxbxxbxc"));
    EXPECT_FALSE(FileMask(L"*a*b*c").Matches(L"xxaxxbxxbx"));
    EXPECT_TRUE(FileMask(L"**").Matches(L""));
    EXPECT_FALSE(FileMask(L"a?").Matches(L"a"));
    // Case is ignored beyond ASCII as well: the mask has a capital A umlaut, the name a small one.
    EXPECT_TRUE(FileMask(L"\u00C4*").Matches(L"\u00E4rger"));
    // Brackets are ordinary characters, not a set. As a set, "[x]" would match one character and
    // not the three of "[X]".
    EXPECT_TRUE(FileMask(L"[x]").Matches(L"[X]"));
}

TEST(FileMaskTest, StarThenPlainCharactersMatchesHowTheNameEnds) {
    using platform::kernel::FileMask;
    struct Case {
        const wchar_t* mask;
        const wchar_t* name;
        bool matches;
    };
    // The star may stand for nothing, so ".mp3" matches "*.mp3", but "mp3" is one character
    // shorter than the fixed ending and must fail. "song.mp3.txt" shows that the ending has to be
    // at the end of the name, not just somewhere in it.
    const Case cases[] = {
        {L"*.mp3", L"song.mp3", true},
        {L"*.mp3", L"SONG.MP3", true},
        {L"*.MP3", L"song.mp3", true},
        {L"*.mp3", L".mp3", true},
        {L"*.mp3", L"mp3", false},
        {L"*.mp3", L"song.mp3.txt", false},
        {L"*.mp3", L"song.mp4", false},
        {L"*x", L"x", true},
        {L"*x", L"", false},
        {L"*\u00C4", L"b\u00E4", true},
        {L"*.tar.gz", L"a.TAR.gz", true},
        {L"*.tar.gz", L"a.tgz", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileMask(c.mask).Matches(c.name), c.matches) << "mask " << c.mask;
    }
}

TEST_F(FileSearchTest, NamesWithWildcardAndControlCharactersAreListedAndMatchedLiterally) {
    // Linux allows all these characters in file names. When such a name is used as a mask, its
    // star or question mark is still a wildcard, but one that also matches itself, so the file is
    // found.
    const std::vector<std::string> names = {"star*name", "what?", "[x]", "tab\tname", "new\nline"};
    for (const std::string& name : names) {
        MakeFile(Path(name));
    }
    const auto listed = Names(Pattern("*"));
    for (const std::string& name : names) {
        EXPECT_EQ(listed.count(Utf8ToWide(name)), 1u) << name;
        EXPECT_EQ(Names(Pattern(name)).count(Utf8ToWide(name)), 1u) << name;
    }
    EXPECT_EQ(Names(Pattern("[x]")), std::set<std::wstring>{L"[x]"});
}

TEST_F(FileSearchTest, FillsSizeTimesAndAttributes) {
    MakeFile(Path("big.bin"), (5LL << 30) + 123); // sparse: takes no space
    MakeFile(Path("ro.txt"), 10);
    ASSERT_EQ(chmod(Path("ro.txt").c_str(), 0444), 0);
    ASSERT_EQ(mkdir(Path("sub").c_str(), 0755), 0);
    MakeFile(Path(".dot"));
    // utimensat runs after the file has its size, since ftruncate would set the write time again.
    const timespec times[2] = {{0, 0}, {1'000'000'000, 500}}; // access at 1970, write at 2001
    ASSERT_EQ(utimensat(AT_FDCWD, Path("big.bin").c_str(), times, 0), 0);

    const WIN32_FIND_DATAW big = FindOne(Pattern("big.bin"));
    EXPECT_EQ(big.nFileSizeHigh, 1u);
    // 5 * 2^30 + 123 is 2^32 + 2^30 + 123, so the high half is 1 and the low half holds the rest.
    // A size cut to 32 bits would lose the high half.
    EXPECT_EQ(big.nFileSizeLow, (1u << 30) + 123);
    EXPECT_EQ(big.dwFileAttributes, FILE_ATTRIBUTE_NORMAL);
    const auto ticks = [](FILETIME t) { return (ULONGLONG{t.dwHighDateTime} << 32) | t.dwLowDateTime; };
    EXPECT_EQ(ticks(big.ftLastAccessTime), 116'444'736'000'000'000ULL);
    // FILETIME counts steps of 100 ns from 1601, and the first number is 1970 on that scale. A
    // billion seconds add 10^9 * 10^7 = 10^16 steps, and 500 ns add 5.
    EXPECT_EQ(ticks(big.ftLastWriteTime), 116'444'736'000'000'000ULL + 10'000'000'000'000'000ULL + 5);
    EXPECT_NE(ticks(big.ftCreationTime), 0u);
    EXPECT_EQ(big.cAlternateFileName[0], L'\0');

    EXPECT_EQ(FindOne(Pattern("ro.txt")).dwFileAttributes, FILE_ATTRIBUTE_READONLY);
    const WIN32_FIND_DATAW sub = FindOne(Pattern("sub"));
    // Comparing the whole value also proves that no further attribute bit is set.
    EXPECT_EQ(sub.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(SizeOf(sub), 0u);
    EXPECT_EQ(FindOne(Pattern(".dot")).dwFileAttributes, FILE_ATTRIBUTE_HIDDEN);
    for (const WIN32_FIND_DATAW& d : ListAll(Pattern("."))) {
        EXPECT_EQ(d.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY) << "dot entries are not hidden";
    }
}

TEST_F(FileSearchTest, SymbolicLinksAreMarkedAndNeverLeadIntoALoop) {
    ASSERT_EQ(mkdir(Path("loop").c_str(), 0755), 0);
    // A relative target is resolved from the folder holding the link, so "loop/up" leads back to
    // the test folder, which contains "loop" again. "self" points to itself and cannot be resolved
    // at all.
    ASSERT_EQ(symlink("..", Path("loop/up").c_str()), 0);
    ASSERT_EQ(symlink("self", Path("self").c_str()), 0);
    ASSERT_EQ(symlink("missing", Path("dangling").c_str()), 0);
    MakeFile(Path("target.bin"), 777);
    ASSERT_EQ(symlink("target.bin", Path("link.bin").c_str()), 0);

    // A link that resolves takes the folder bit and the size from its target, plus the reparse
    // mark by which a recursive walk can avoid following it. One that does not resolve is still
    // listed, with the mark alone.
    EXPECT_EQ(FindOne(Pattern("loop/up")).dwFileAttributes,
              FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT);
    EXPECT_EQ(FindOne(Pattern("self")).dwFileAttributes, FILE_ATTRIBUTE_REPARSE_POINT);
    const WIN32_FIND_DATAW dangling = FindOne(Pattern("dangling"));
    EXPECT_EQ(dangling.dwFileAttributes, FILE_ATTRIBUTE_REPARSE_POINT);
    EXPECT_EQ(SizeOf(dangling), 7u); // the link's own size: the length of "missing"
    const WIN32_FIND_DATAW link = FindOne(Pattern("link.bin"));
    EXPECT_EQ(link.dwFileAttributes, FILE_ATTRIBUTE_REPARSE_POINT);
    EXPECT_EQ(SizeOf(link), 777u);
    EXPECT_EQ(GetFileAttributesW(Pattern("loop/up").c_str()),
              FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT);
}

TEST_F(FileSearchTest, InvalidUtf8NamesRoundTripToTheSameFile) {
    // The bytes E9 and FF are not valid UTF-8 here. Decoding must keep them apart from real
    // characters, or the way back to bytes would name another file.
    const std::string name = "caf\xE9 \xFF.mp3";
    MakeFile(Path(name), 42);
    const WIN32_FIND_DATAW found = FindOne(Pattern("caf*.mp3"));
    EXPECT_EQ(std::wstring(found.cFileName), Utf8ToWide(name));
    // This is the path a caller takes: join the folder and the found name, turn the result back
    // into bytes, and open it. The size of 42 shows that it reaches the same file.
    const CString joined = platform::path::Join(Wide(m_dir.Path()), found.cFileName);
    struct stat st {};
    ASSERT_EQ(stat(WideToUtf8(joined.View()).c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 42);
    EXPECT_NE(GetFileAttributesW(joined), INVALID_FILE_ATTRIBUTES);
}

TEST_F(FileSearchTest, WorksAtTheEndOfA4000CharacterPath) {
    std::string deep = m_dir.Path().string();
    const std::string component(200, 'd');
    // Each round adds 201 characters and the loop ends once the path has at least 3780, so at most
    // 3980. That leaves 10 to 210 characters for the last folder, within the usual limit of 255
    // for one name.
    while (deep.size() + component.size() + 20 < 4000) {
        deep += "/" + component;
        ASSERT_EQ(mkdir(deep.c_str(), 0755), 0);
    }
    deep += "/" + std::string(3990 - deep.size(), 'e');
    ASSERT_EQ(mkdir(deep.c_str(), 0755), 0);
    MakeFile(deep + "/song.mp3", 5);
    const std::wstring pattern = Utf8ToWide(deep + "/*.mp3");
    ASSERT_GE(pattern.size(), 3995u);
    EXPECT_EQ(SizeOf(FindOne(pattern)), 5u);
    EXPECT_EQ(GetFileAttributesW(Utf8ToWide(deep + "/song.mp3").c_str()), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(FileSearchTest, ErrorsNameWhatWasMissing) {
    MakeFile(Path("file"));
    struct Case {
        std::wstring pattern;
        LONG error;
    };
    // A missing folder, a folder without a match and a file used as a folder must give three
    // different errors. The UNC row relies on no remote file system being installed.
    const Case cases[] = {
        {Pattern("missing/*"), ERROR_PATH_NOT_FOUND},
        {Pattern("*.none"), ERROR_FILE_NOT_FOUND},
        {Pattern("file/*"), ERROR_DIRECTORY},
        {Pattern(""), ERROR_FILE_NOT_FOUND},
        {L"", ERROR_PATH_NOT_FOUND},
        {L"\\\\host\\share\\*", ERROR_BAD_NETPATH},
    };
    for (const Case& c : cases) {
        WIN32_FIND_DATAW data;
        // Clears the error left by the row before, so that a call which fails without setting one
        // is noticed.
        SetLastError(0);
        EXPECT_EQ(FindFirstFileW(c.pattern.c_str(), &data), INVALID_HANDLE_VALUE) << WideToUtf8(c.pattern);
        EXPECT_EQ(GetLastError(), DWORD(c.error)) << WideToUtf8(c.pattern);
    }
}

TEST_F(FileSearchTest, LimitToDirectoriesLeavesOutFilesButKeepsLinksAndFolders) {
    ASSERT_EQ(mkdir(Path("sub").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(Path("Sub2").c_str(), 0755), 0);
    MakeFile(Path("file.txt"), 5);
    MakeFile(Path("sub.txt"));
    ASSERT_EQ(symlink("sub", Path("to-sub").c_str()), 0);
    ASSERT_EQ(symlink("file.txt", Path("to-file").c_str()), 0);

    // Collects names only, so a single data structure can be filled again for each entry.
    const auto listed = [](const std::wstring& pattern, FINDEX_INFO_LEVELS level) {
        std::set<std::wstring> names;
        WIN32_FIND_DATAW data;
        HANDLE search = FindFirstFileExW(pattern.c_str(), level, &data, FindExSearchLimitToDirectories,
                                         nullptr, FIND_FIRST_EX_LARGE_FETCH);
        if (search == INVALID_HANDLE_VALUE) {
            return names;
        }
        do {
            names.insert(data.cFileName);
        } while (FindNextFileW(search, &data));
        EXPECT_EQ(GetLastError(), DWORD(ERROR_NO_MORE_FILES));
        FindClose(search);
        return names;
    };
    // "to-file" is kept although its target is a file: the filter drops plain files but lets links
    // through whatever they point to.
    const std::set<std::wstring> folders = {L".", L"..", L"sub", L"Sub2", L"to-sub", L"to-file"};
    EXPECT_EQ(listed(Pattern("*"), FindExInfoStandard), folders);
    EXPECT_EQ(listed(Pattern("*"), FindExInfoBasic), folders);
    EXPECT_EQ(listed(Pattern("sub*"), FindExInfoBasic), (std::set<std::wstring>{L"sub", L"Sub2"}));

    WIN32_FIND_DATAW data;
    // Both "file.txt" and "sub.txt" fit the mask but are filtered out, which must look the same as
    // no match at all.
    EXPECT_EQ(FindFirstFileExW(Pattern("*.txt").c_str(), FindExInfoBasic, &data,
                               FindExSearchLimitToDirectories, nullptr, 0),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));

    // The name-match operation lists everything, as FindFirstFileW does.
    HANDLE all = FindFirstFileExW(Pattern("file.txt").c_str(), FindExInfoStandard, &data,
                                  FindExSearchNameMatch, nullptr, 0);
    ASSERT_NE(all, INVALID_HANDLE_VALUE);
    EXPECT_EQ(SizeOf(data), 5u);
    FindClose(all);
}

TEST_F(FileSearchTest, FindFirstFileExRefusesWhatItDoesNotKnow) {
    MakeFile(Path("x"));
    const std::wstring pattern = Pattern("*");
    WIN32_FIND_DATAW data;
    // Only the address is used, as a filter pointer that is not null.
    int filter = 0;
    struct Case {
        const char* what;
        FINDEX_INFO_LEVELS level;
        FINDEX_SEARCH_OPS op;
        void* filter;
        DWORD flags;
    };
    // Each row differs in one argument from a call that would be accepted, so the refusal can come
    // from that argument alone.
    const Case cases[] = {
        {"level", FindExInfoMaxInfoLevel, FindExSearchNameMatch, nullptr, 0},
        {"devices", FindExInfoStandard, FindExSearchLimitToDevices, nullptr, 0},
        {"operation", FindExInfoStandard, FindExSearchMaxSearchOp, nullptr, 0},
        {"filter", FindExInfoStandard, FindExSearchNameMatch, &filter, 0},
        {"flag", FindExInfoStandard, FindExSearchNameMatch, nullptr, 0x8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindFirstFileExW(pattern.c_str(), c.level, &data, c.op, c.filter, c.flags),
                  INVALID_HANDLE_VALUE)
            << c.what;
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER)) << c.what;
    }
    EXPECT_EQ(FindFirstFileExW(pattern.c_str(), FindExInfoBasic, nullptr, FindExSearchNameMatch, nullptr, 0),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

TEST_F(FileSearchTest, SearchHandlesCloseOnlyWithFindClose) {
    MakeFile(Path("x"));
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(Pattern("*").c_str(), &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    // The refused CloseHandle must leave the search open, as the FindClose after it still
    // succeeds. From then on the handle is dead, and a second close or a further read reports
    // ERROR_INVALID_HANDLE.
    EXPECT_FALSE(CloseHandle(search));
    EXPECT_TRUE(FindClose(search));
    EXPECT_FALSE(FindClose(search));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(FindNextFileW(search, &data));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
}

TEST_F(FileSearchTest, AFolderRemovedDuringTheListingEndsIt) {
    ASSERT_EQ(mkdir(Path("going").c_str(), 0755), 0);
    for (int i = 0; i < 300; ++i) {
        MakeFile(Path("going/file" + std::to_string(i)));
    }
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(Pattern("going/*").c_str(), &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    std::filesystem::remove_all(Path("going"));
    int more = 0;
    // How many entries still arrive is left open, since some may have been read ahead before the
    // removal. The listing has at most 302, the files and two dot entries, so the bound of 400
    // stops an endless loop.
    while (FindNextFileW(search, &data)) {
        ASSERT_LT(++more, 400);
    }
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(search));
}

TEST_F(FileSearchTest, AnUnreadableFolderIsAccessDenied) {
    ASSERT_EQ(mkdir(Path("locked").c_str(), 0000), 0);
    MakeFile(Path("locked2"));
    const std::wstring pattern = Pattern("locked/*");
    if (geteuid() != 0) {
        WIN32_FIND_DATAW data;
        EXPECT_EQ(FindFirstFileW(pattern.c_str(), &data), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
        return;
    }
    // Root reads any folder: look as the unprivileged user in a child process instead.
    ASSERT_EQ(chmod(m_dir.Path().c_str(), 0755), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first, because after giving up the root user the process may no longer
        // change its group. All three ids are set so that root cannot be regained.
        if (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0) {
            // _exit skips destructors and exit handlers, which would otherwise run in the child on
            // state it shares with the parent, such as the test folder. Code 2 means the user
            // could not be changed, 1 a wrong result and 0 the expected denial.
            _exit(2);
        }
        WIN32_FIND_DATAW data;
        // The order matters: && calls GetLastError only after the search has failed.
        const bool denied = FindFirstFileW(pattern.c_str(), &data) == INVALID_HANDLE_VALUE &&
                            GetLastError() == ERROR_ACCESS_DENIED;
        _exit(denied ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2) {
        GTEST_SKIP() << "cannot drop privileges to the user nobody here";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0) << "FindFirstFileW on a mode-000 folder was not ERROR_ACCESS_DENIED";
}

TEST_F(FileSearchTest, FileAttributesOfPathsAndTheirErrors) {
    MakeFile(Path("f"));
    EXPECT_EQ(GetFileAttributesW(Wide(m_dir.Path()).c_str()), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetFileAttributesW((Wide(m_dir.Path()) + L"/").c_str()), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetFileAttributesW(Pattern("f").c_str()), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(GetFileAttributesW(Pattern("nothing").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    // Here the folder "no" is missing, not just the last name, so the error is about the path and
    // not the file.
    EXPECT_EQ(GetFileAttributesW(Pattern("no/thing").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(GetFileAttributesW(L"\\\\host\\share\\f"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_BAD_NETPATH));

    WIN32_FILE_ATTRIBUTE_DATA data{};
    ASSERT_TRUE(GetFileAttributesExW(Pattern("f").c_str(), GetFileExInfoStandard, &data));
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_NORMAL);
}

namespace {

// Serves a fixed list of names, filtered by the mask once on construction, so that Next only has
// to step through what is left.
class FakeListing : public platform::kernel::FileListing {
public:
    FakeListing(std::vector<std::wstring> names, const platform::kernel::FileMask& mask) : m_mask(mask) {
        std::copy_if(names.begin(), names.end(), std::back_inserter(m_names),
                     [&](const std::wstring& n) { return m_mask.Matches(n); });
    }
    bool Next(WIN32_FIND_DATAW& out) override {
        if (m_next == m_names.size()) {
            SetLastError(ERROR_NO_MORE_FILES);
            return false;
        }
        // Zeroing the entry also supplies the terminator, as the copy below writes the characters
        // of the name alone.
        out = WIN32_FIND_DATAW{};
        out.dwFileAttributes = FILE_ATTRIBUTE_NORMAL;
        const std::wstring& name = m_names[m_next++];
        std::copy(name.begin(), name.end(), out.cFileName);
        return true;
    }

private:
    platform::kernel::FileMask m_mask;
    std::vector<std::wstring> m_names;
    // Stays at m_names.size() after the last entry, so further calls go on reporting the end.
    std::size_t m_next = 0;
};

class FakeShare : public platform::kernel::RemoteFileSystem {
public:
    std::unique_ptr<platform::kernel::FileListing>
    OpenListing(std::wstring_view folder, const platform::kernel::FileMask& mask) override {
        // The folder arrives with its trailing backslash and apart from the mask. For another
        // share the error is set before null is returned, and the test expects FindFirstFileW to
        // pass it on.
        if (folder != L"\\\\host\\share\\") {
            SetLastError(ERROR_BAD_NET_NAME);
            return nullptr;
        }
        return std::make_unique<FakeListing>(std::vector<std::wstring>{L"a.mp3", L"b.txt", L"C.MP3"}, mask);
    }
    std::unique_ptr<platform::kernel::RemoteFile> OpenFile(std::wstring_view) override { return nullptr; }
    bool GetAttributes(std::wstring_view, WIN32_FILE_ATTRIBUTE_DATA& out) override {
        out = WIN32_FILE_ATTRIBUTE_DATA{FILE_ATTRIBUTE_DIRECTORY, {}, {}, {}, 0, 0};
        return true;
    }
};

} // namespace

TEST(RemoteFileSystemTest, UncPatternsGoToTheInstalledFileSystem) {
    platform::kernel::SetRemoteFileSystem(std::make_shared<FakeShare>());
    // The same mask rules hold for remote names: "b.txt" is dropped and "C.MP3" matches in spite
    // of its case.
    EXPECT_EQ(Names(L"\\\\host\\share\\*.mp3"), (std::set<std::wstring>{L"a.mp3", L"C.MP3"}));
    WIN32_FIND_DATAW data;
    EXPECT_EQ(FindFirstFileW(L"\\\\host\\other\\*", &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_BAD_NET_NAME));
    EXPECT_EQ(GetFileAttributesW(L"\\\\host\\share"), FILE_ATTRIBUTE_DIRECTORY);
    // Without this reset the fake would stay installed for later tests in the process, and those
    // expecting ERROR_BAD_NETPATH for UNC paths would fail.
    platform::kernel::SetRemoteFileSystem(nullptr);
    EXPECT_EQ(FindFirstFileW(L"\\\\host\\share\\*", &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_BAD_NETPATH));
}
