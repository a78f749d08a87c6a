// The engine's small records: found items, the date condition, the criteria's mask list.
#include "engine/FindDate.h"
#include "engine/FoundItem.h"
#include "engine/SearchCriteria.h"
#include "engine/SearchFailures.h"

#include "platform/base/Exception.h"
#include "platform/base/FileTime.h"
#include "platform/kernel/FileAttributes.h"
#include "tests/support/Printers.h"
#include "tests/support/ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <vector>

namespace {

// The fields are taken as UTC, because SystemTimeToFileTime applies no time zone. Expected second
// counts can thus be written down whatever zone a test sets.
FILETIME FileTimeOf(int year, int month, int day, int hour, int minute, int second) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(year);
    st.wMonth = static_cast<WORD>(month);
    st.wDay = static_cast<WORD>(day);
    st.wHour = static_cast<WORD>(hour);
    st.wMinute = static_cast<WORD>(minute);
    st.wSecond = static_cast<WORD>(second);
    FILETIME ft{};
    EXPECT_TRUE(SystemTimeToFileTime(&st, &ft));
    return ft;
}

WIN32_FIND_DATAW FindData(const wchar_t* name, DWORD attributes = 0) {
    WIN32_FIND_DATAW data{};
    data.dwFileAttributes = attributes;
    // Copying at most MAX_PATH - 1 characters into the zeroed structure leaves the last one zero,
    // so even a cut name stays terminated.
    std::wcsncpy(data.cFileName, name, MAX_PATH - 1);
    // All three times start out equal; a test that needs to tell them apart overwrites the one it
    // is about.
    data.ftCreationTime = data.ftLastWriteTime = data.ftLastAccessTime = FileTimeOf(2020, 5, 17, 10, 0, 0);
    return data;
}

TEST(FoundItemTest, JoinsFolderAndNameAtTheFoldersOwnSeparator) {
    struct Case {
        const wchar_t* folder;
        const wchar_t* path;
    } cases[] = {
        {L"/home/a", L"/home/a/b.mp3"},
        {L"/home/a/", L"/home/a/b.mp3"},
        {L"\\\\host\\share\\dir", L"\\\\host\\share\\dir\\b.mp3"},
        {L"\\\\host\\share\\dir\\", L"\\\\host\\share\\dir\\b.mp3"},
    };
    // The folder decides the separator: one starting with a slash gets a slash, a network path
    // gets a backslash. A separator already at its end is not doubled.
    for (const Case& c : cases)
        EXPECT_EQ(CFoundItem(FindData(L"b.mp3"), c.folder).GetPath(), CString(c.path)) << c.path;
}

TEST(FoundItemTest, SplitsPathIntoFolderAndName) {
    struct Case {
        const wchar_t* path;
        const wchar_t* folder;
        const wchar_t* name;
    } cases[] = {
        {L"\\\\host\\share\\file.txt", L"\\\\host\\share\\", L"file.txt"},
        {L"/home/a/b\\c.txt", L"/home/a/", L"b\\c.txt"},
        {L"\\\\host\\odd/name", L"\\\\host\\", L"odd/name"},
        {L"plain", L"", L"plain"},
    };
    // The start of the path decides which character splits it. In /home/a/b\c.txt the backslash
    // belongs to the name, and in \\host\odd/name the slash does. The folder keeps its trailing
    // separator, so folder plus name gives the path back, and a path without a separator has an
    // empty folder.
    for (const Case& c : cases) {
        const CFoundItem item = CFoundItem::NameOnly(CString(c.path));
        EXPECT_EQ(item.GetFolder(), CString(c.folder)) << c.path;
        EXPECT_EQ(item.GetName(), CString(c.name)) << c.path;
    }
}

TEST(FoundItemTest, ShareRowsAlwaysInsertTheSeparator) {
    // This constructor takes the name first and the place second, the reverse of the one fed with
    // find data. Having no details, the row reports size 0 and NoTime.
    const CFoundItem share(CString(L"music"), CString(L"\\\\127.0.0.1"));
    EXPECT_EQ(share.GetPath(), CString(L"\\\\127.0.0.1\\music"));
    EXPECT_TRUE(share.IsNoDetails());
    EXPECT_FALSE(share.IsFolder());
    EXPECT_EQ(share.GetSize(), 0);
    EXPECT_EQ(share.GetModified(), CFoundItem::NoTime());
}

TEST(FoundItemTest, KeepsSizeFlagsAndTimes) {
    testsupport::ScopedTimeZone zone("UTC");
    WIN32_FIND_DATAW data = FindData(L"big.iso");
    // The size spans two 32-bit halves: 1 * 4294967296 + 705032704 = 5000000000, which shows that
    // the high half is not dropped.
    data.nFileSizeHigh = 1;
    data.nFileSizeLow = 705032704;
    data.ftLastAccessTime = FILETIME{}; // 1601: shown as unknown
    const CFoundItem item(data, CString(L"/data"));
    EXPECT_EQ(item.GetSize(), 5000000000LL);
    EXPECT_FALSE(item.IsFolder());
    EXPECT_FALSE(item.IsNoDetails());
    // 1589709600 is 2020-05-17 10:00:00 UTC in seconds since 1970, the time FindData sets.
    EXPECT_EQ(item.GetModified().GetTime(), 1589709600);
    EXPECT_EQ(item.GetCreated().GetTime(), 1589709600);
    EXPECT_EQ(item.GetAccessed(), CFoundItem::NoTime());

    const CFoundItem folder(FindData(L"sub", FILE_ATTRIBUTE_DIRECTORY), CString(L"/data"));
    EXPECT_TRUE(folder.IsFolder());
    EXPECT_FALSE(folder.IsNoDetails());
    const CFoundItem copy(folder);
    EXPECT_EQ(copy.GetPath(), folder.GetPath());
    EXPECT_EQ(copy.IsFolder(), folder.IsFolder());
}

TEST(FoundItemTest, LocalYearsBefore1900OrAfter3000AreUnknownAndOtherTimesExact) {
    const std::int64_t kUnknown = CFoundItem::NoTime().GetTime();
    struct Case {
        const char* zone;
        FILETIME utc;
        std::int64_t seconds;
    } cases[] = {
        {"UTC", FileTimeOf(1850, 1, 1, 0, 0, 0), kUnknown},
        {"UTC", FileTimeOf(3001, 1, 1, 0, 0, 0), kUnknown},
        // The local year decides at the edges.
        {"Etc/GMT-14", FileTimeOf(1899, 12, 31, 12, 0, 0), -2209032000},
        {"Etc/GMT+12", FileTimeOf(1900, 1, 1, 6, 0, 0), kUnknown},
        {"Etc/GMT-14", FileTimeOf(3000, 12, 31, 11, 0, 0), kUnknown},
        {"Etc/GMT+12", FileTimeOf(3000, 12, 31, 11, 0, 0), 32535169200},
        // Both moments whose local time reads 02:30 on the night summer time ends.
        {"Europe/Berlin", FileTimeOf(2021, 10, 31, 0, 30, 0), 1635640200},
        {"Europe/Berlin", FileTimeOf(2021, 10, 31, 1, 30, 0), 1635643800},
        // The epoch is a time like any other, not the unknown one.
        {"UTC", FileTimeOf(1970, 1, 1, 0, 0, 0), 0},
        {"Etc/GMT+12", FileTimeOf(1970, 1, 1, 0, 0, 0), 0},
    };
    // The Etc zone names carry a reversed sign: Etc/GMT-14 is 14 hours ahead of UTC and Etc/GMT+12
    // is 12 behind. So 1899-12-31 12:00 UTC reads 02:00 on 1 January 1900 in the first and is
    // kept, while 1900-01-01 06:00 UTC reads 18:00 on 31 December 1899 in the second and is
    // unknown.
    for (const Case& c : cases) {
        testsupport::ScopedTimeZone zone(c.zone);
        WIN32_FIND_DATAW data = FindData(L"f");
        data.ftLastWriteTime = c.utc;
        // The two Berlin cases expect counts 3600 seconds apart. A conversion that went through
        // local time and back would give both the same count, since both read 02:30.
        EXPECT_EQ(CFoundItem(data, CString(L"/d")).GetModified().GetTime(), c.seconds) << c.zone;
    }
}

TEST(FindDateTest, TestsTheChosenTimeAgainstInclusiveBounds) {
    testsupport::ScopedTimeZone zone("UTC");
    WIN32_FIND_DATAW data{};
    data.ftLastWriteTime = FileTimeOf(2021, 3, 1, 0, 0, 0);
    data.ftCreationTime = FileTimeOf(2019, 3, 1, 12, 0, 0);
    data.ftLastAccessTime = FileTimeOf(2023, 3, 1, 23, 59, 59);
    CFindDate date;
    // The start equals the write time and the end equals the access time to the second, so a
    // strict comparison at either bound would fail a case.
    date.dateFrom = COleDateTime(2021, 3, 1, 0, 0, 0);
    date.dateTo = COleDateTime(2023, 3, 1, 23, 59, 59);
    struct Case {
        int which;
        BOOL inRange;
    } cases[] = {{0, TRUE}, {1, FALSE}, {2, TRUE}, {7, FALSE}};
    // Kind 1 picks the creation time, which lies in 2019 before the start. Kinds 0 and 2 fall on
    // the bounds. Kind 7 names no time and is out of range.
    for (const Case& c : cases) {
        date.nWhichTime = c.which;
        EXPECT_EQ(date.IsInRange(data), c.inRange) << "time kind " << c.which;
    }
}

TEST(FindDateTest, RejectsTimesThatHaveNoDate) {
    WIN32_FIND_DATAW data{};
    // With every bit set, the value is beyond what FileTimeToSystemTime accepts, so there is no
    // date to compare and even very wide bounds must not let it in.
    data.ftLastWriteTime = FILETIME{0xFFFFFFFF, 0xFFFFFFFF};
    CFindDate date;
    date.dateFrom = COleDateTime(1900, 1, 1, 0, 0, 0);
    date.dateTo = COleDateTime(9999, 1, 1, 0, 0, 0);
    EXPECT_FALSE(date.IsInRange(data));
}

TEST(SearchCriteriaTest, SplitsMaskListsIntoTrimmedPieces) {
    struct Case {
        const wchar_t* list;
        std::vector<CString> pieces;
    } cases[] = {
        {L"*.mp3", {L"*.mp3"}},
        {L"*.mp3; *.ogg, *.wav:*.flac", {L"*.mp3", L"*.ogg", L"*.wav", L"*.flac"}},
        {L"*.mp3;*.ogg,*.wav:*.flac", {L"*.mp3", L"*.ogg", L"*.wav", L"*.flac"}},
        {L";;*.mp3,,:*.ogg;", {L"*.mp3", L"*.ogg"}},
        {L" ; , ", {}},
        {L"", {}},
        {L"  my song.mp3  ", {L"my song.mp3"}},
    };
    // Semicolon, comma and colon all separate. Blanks around a piece are cut but those inside it
    // stay, as in "my song.mp3", and pieces left empty are dropped, so " ; , " gives an empty
    // list.
    for (const Case& c : cases)
        EXPECT_EQ(engine::SplitMaskList(CString(c.list)), c.pieces) << platform::text::WideToUtf8(c.list);
}

TEST(SearchCriteriaTest, WrapsTheTextInStarsOnce) {
    struct Case {
        const wchar_t* text;
        const wchar_t* pattern;
    } cases[] = {
        {L"hello", L"*hello*"}, {L"*hello", L"*hello*"}, {L"hello*", L"*hello*"}, {L"*", L"*"},
        {L"**", L"**"},         {L"a\\*", L"*a\\**"},    {L"a\\\\*", L"*a\\\\*"},
    };
    // A star is added only at an end that lacks one, and a lone star serves as both. A star after
    // one backslash is a literal character, so a\* still gets a closing star. In a\\* the
    // backslash itself is escaped, so the star is already a wildcard.
    for (const Case& c : cases)
        EXPECT_EQ(engine::ContainsPattern(CString(c.text)), CString(c.pattern))
            << platform::text::WideToUtf8(c.text);
}

} // namespace

TEST(SearchFailuresTest, TheCompletedTextNamesWhatCouldNotBeRead) {
    struct Case {
        SearchFailures failures;
        const wchar_t* text;
    };
    // The numbers are folders, shares, servers and files; a fourth number left out means no files.
    // The text has its own order, with files named ahead of servers: {2, 0, 1, 3} reads 2 folders,
    // 3 files and 1 server. Kinds with a count of zero are left out, and "and" stands before the
    // last one named.
    const Case cases[] = {
        {{0, 0, 0}, L"Search completed"},
        {{1, 0, 0}, L"Search completed; 1 folder could not be read"},
        {{0, 2, 0}, L"Search completed; 2 shares could not be read"},
        {{3, 0, 1}, L"Search completed; 3 folders and 1 server could not be read"},
        {{1, 1, 5}, L"Search completed; 1 folder, 1 share and 5 servers could not be read"},
        {{0, 0, 0, 1}, L"Search completed; 1 file could not be read"},
        {{2, 0, 1, 3}, L"Search completed; 2 folders, 3 files and 1 server could not be read"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::CompletedText(c.failures), CString(c.text));
}

TEST(SearchFailuresTest, AShareRootCountsAsAShareAnyOtherFolderAsAFolderTheInterProcessShareNot) {
    engine::FailureCounter counter;
    // A share root is exactly a server and a share name, with or without a closing backslash.
    // These add 3 to the shares.
    for (const wchar_t* share : {L"\\\\host\\music", L"\\\\host\\music\\", L"\\\\10.0.0.1\\c$"})
        counter.CountFolder(share);
    // Anything deeper than the share root, any local path, and a server without a share name add
    // to the folders, 5 in all.
    for (const wchar_t* folder : {L"\\\\host\\music\\rock", L"/home/a", L"/", L"\\\\host", L"\\\\host\\"})
        counter.CountFolder(folder);
    for (const wchar_t* ipc : {L"\\\\host\\IPC$", L"\\\\127.0.0.1\\ipc$\\"})
        counter.CountFolder(ipc); // lists no files on any server: not worth telling
    counter.CountServer();
    // The two spellings of the inter-process share add to neither count, so its name is matched
    // without regard to case.
    EXPECT_EQ(counter.Read(), (SearchFailures{5, 3, 1}));
}
