// The folder walk over real trees: which entries each set of conditions finds, what the status
// pane is told, and how the walk copes with links, unreadable or vanishing folders, long paths,
// odd names and a stop request.
#include "engine/FolderWalk.h"
#include "engine/FolderHandle.h"
#include "engine/FolderQueue.h"
#include "engine/ResultSink.h"

#include "platform/base/TextCodec.h"
#include "tests/support/CheckInChild.h"
#include "tests/support/Printers.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

CString Wide(const fs::path& path) {
    return CString(platform::text::Utf8ToWide(path.string()).c_str());
}

void WriteFile(const fs::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

void SetModified(const fs::path& path, std::int64_t secondsSinceEpoch) {
    const timespec times[2] = {{static_cast<time_t>(secondsSinceEpoch), 0},
                               {static_cast<time_t>(secondsSinceEpoch), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// The conditions the tables below set, each as the search form sets it.
using Condition = std::function<void(SearchCriteria&)>;
Condition SizeAt(int mode, std::int64_t limit) {
    return [=](SearchCriteria& c) {
        c.bSizeFilter = TRUE;
        c.nSizeMode = mode;
        c.nSizeLimit = limit;
    };
}
Condition Containing(const wchar_t* text) {
    return [=](SearchCriteria& c) {
        c.bTextFilter = TRUE;
        c.strText = text;
    };
}
Condition DatedBetween(COleDateTime from, COleDateTime to) {
    return [=](SearchCriteria& c) {
        c.bDateFilter = TRUE;
        c.dateFilter.dateFrom = from;
        c.dateFilter.dateTo = to;
    };
}

class RecordingSink : public CResultSink {
public:
    void AddItem(const CFoundItem& item) override {
        items.push_back(item.GetPath());
        if (!CFoundItem::HasTime(item.GetModified()))
            undated.push_back(item.GetPath());
        if (onItem)
            onItem();
    }
    void ClearResults() override {}
    void SetStatusText(const CString& text) override {
        status.push_back(text);
        if (onStatus)
            onStatus(text);
    }
    bool WantsStatusText() const override { return wantsStatus; }
    bool KeepsRows() const override { return keepsRows; }
    void CountItems(std::size_t count) override { counted += count; }
    void SetItemCountText(const CString&) override {}
    void SetPercent(int) override {}
    void SetSearchState(BOOL) override {}
    void ExportResults() override {}

    // The found paths relative to root, sorted: the listing order of a folder is the file
    // system's own.
    std::vector<std::string> Relative(const fs::path& root) const {
        const std::string prefix = root.string() + "/";
        std::vector<std::string> relative;
        for (const CString& path : items) {
            const std::string utf8 = platform::text::WideToUtf8(path.View());
            relative.push_back(utf8.rfind(prefix, 0) == 0 ? utf8.substr(prefix.size()) : utf8);
        }
        std::sort(relative.begin(), relative.end());
        return relative;
    }

    std::vector<CString> items;
    std::vector<CString> undated; // found with no modified time to show
    std::vector<CString> status;
    bool wantsStatus = true;
    bool keepsRows = true;
    std::size_t counted = 0; // found without a row, when keepsRows is false
    std::function<void()> onItem;
    std::function<void(const CString&)> onStatus;
};

struct Walker {
    SearchCriteria criteria;
    RecordingSink sink;
    std::atomic<bool> stop{false};
    engine::FailureCounter failures;

    void Walk(const fs::path& root) { CFolderWalk(criteria, sink, stop, failures).WalkEntry(Wide(root)); }
    std::int64_t Unreadable() const { return failures.Read().unreadableFolders; }
};

// root/a.txt "hello world", root/b.mp3 empty, root/sub/c.txt, root/sub/deep/d.TXT "HELLO".
class FolderWalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root / "sub" / "deep");
        WriteFile(root / "a.txt", "hello world");
        WriteFile(root / "b.mp3", "");
        WriteFile(root / "sub" / "c.txt", "nothing here");
        WriteFile(root / "sub" / "deep" / "d.TXT", "HELLO");
    }

    testsupport::TempDir dir;
    fs::path root = dir / "root";
};

TEST_F(FolderWalkTest, ConditionsSelectTheExpectedEntries) {
    using List = std::vector<std::string>;
    struct Case {
        const char* name;
        const wchar_t* masks;
        Condition conditions;
        List expected;
    } cases[] = {
        {"one mask, case ignored", L"*.txt", nullptr, {"a.txt", "sub/c.txt", "sub/deep/d.TXT"}},
        {"spaces and empty pieces",
         L";, *.txt ;; ,*.mp3,",
         nullptr,
         {"a.txt", "b.mp3", "sub/c.txt", "sub/deep/d.TXT"}},
        {"no pieces at all", L" ; , :", nullptr, {}},
        {"two masks find a file twice",
         L"*.txt:a*",
         nullptr,
         {"a.txt", "a.txt", "sub/c.txt", "sub/deep/d.TXT"}},
        {"folders are results, dots never",
         L"*",
         nullptr,
         {"a.txt", "b.mp3", "sub", "sub/c.txt", "sub/deep", "sub/deep/d.TXT"}},
        {"at least 1 byte excludes folders",
         L"*",
         SizeAt(SearchCriteria::kAtLeast, 1),
         {"a.txt", "sub/c.txt", "sub/deep/d.TXT"}},
        {"at most keeps folders",
         L"*",
         SizeAt(SearchCriteria::kAtMost, 5),
         {"b.mp3", "sub", "sub/deep", "sub/deep/d.TXT"}},
        {"text excludes folders but walks them", L"*", Containing(L"hello"), {"a.txt", "sub/deep/d.TXT"}},
        {"text with its own stars", L"*", Containing(L"*here*"), {"sub/c.txt"}},
        {"date inside the range",
         L"*.txt",
         DatedBetween(COleDateTime(2000, 1, 1, 0, 0, 0), COleDateTime(2002, 12, 31, 0, 0, 0)),
         {"a.txt"}},
        {"date outside the range",
         L"*.txt",
         DatedBetween(COleDateTime(1990, 1, 1, 0, 0, 0), COleDateTime(1991, 1, 1, 0, 0, 0)),
         {}},
    };
    SetModified(root / "a.txt", 1'000'000'000); // September 2001
    for (const Case& c : cases) {
        Walker walker;
        walker.criteria.strFileMask = c.masks;
        if (c.conditions)
            c.conditions(walker.criteria);
        walker.Walk(root);
        EXPECT_EQ(walker.sink.Relative(root), c.expected) << c.name;
    }
}

TEST_F(FolderWalkTest, TellsEveryFolderParentsFirstOnceWhateverTheMasks) {
    const CString top = Wide(root);
    const std::vector<CString> once = {L"Search in " + top, L"Search in " + top + L"/sub",
                                       L"Search in " + top + L"/sub/deep"};
    for (const wchar_t* masks : {L"*.txt;*.mp3", L"*"}) {
        Walker walker;
        walker.criteria.strFileMask = masks;
        walker.Walk(root);
        EXPECT_EQ(walker.sink.status, once) << platform::text::WideToUtf8(masks);
    }
    // A sink that would not show the text now is not given one.
    Walker quiet;
    quiet.criteria.strFileMask = L"*";
    quiet.sink.wantsStatus = false;
    quiet.Walk(root);
    EXPECT_TRUE(quiet.sink.status.empty());
    EXPECT_EQ(quiet.sink.items.size(), 6u);
}

// A folder that another walk handed over and that went before it was read is skipped like a
// subfolder that went: with eight threads, searches where files and folders were being removed
// ended with "could not be read" for folders that were simply gone. A starting folder that is not
// there still counts.
TEST_F(FolderWalkTest, AMissingFolderCountsAsUnreadableOnlyWhenTheSearchStartsThere) {
    for (const bool handedOver : {false, true}) {
        Walker walker;
        walker.criteria.strFileMask = L"*";
        CFolderWalk(walker.criteria, walker.sink, walker.stop, walker.failures)
            .WalkEntry(Wide(root / "gone"), nullptr, handedOver);
        EXPECT_EQ(walker.Unreadable(), handedOver ? 0 : 1) << (handedOver ? "handed over" : "a start");
    }
}

// The entry is found all the same, its date unknown: it was dropped without a word.
TEST(FolderWalkTimeTest, FindsAnEntryWhoseTimeCannotBeShown) {
    // ext4 clamps times to 2446; tmpfs keeps them.
    std::string pattern = "/dev/shm/orvane-walk-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
        GTEST_SKIP() << "no tmpfs at /dev/shm to hold a time after the year 3000";
    const fs::path root = pattern;
    WriteFile(root / "late.txt", "");
    WriteFile(root / "now.txt", "");
    const std::int64_t year3002 = 32'566'838'400;
    SetModified(root / "late.txt", year3002);
    struct stat late {};
    const bool kept = stat((root / "late.txt").c_str(), &late) == 0 && late.st_mtime == year3002;

    Walker walker;
    walker.criteria.strFileMask = L"*.txt";
    walker.Walk(root);
    const auto found = walker.sink.Relative(root);
    fs::remove_all(root);
    if (!kept)
        GTEST_SKIP() << "/dev/shm cannot hold a time after the year 3000";
    ASSERT_EQ(found, (std::vector<std::string>{"late.txt", "now.txt"}));
    EXPECT_EQ(walker.sink.undated, std::vector<CString>{CString((root / "late.txt").wstring().c_str())});
}

TEST_F(FolderWalkTest, ListsALinkToAFolderButNeverDescendsIntoIt) {
    fs::create_directory_symlink(root, root / "sub" / "loop");
    // "*" finds the subfolders in the file pass's own listing; other masks list them apart.
    struct Case {
        const wchar_t* mask;
        std::size_t found;
    };
    for (const Case c : {Case{L"*", 7}, Case{L"*o*", 1}}) {
        Walker walker;
        walker.criteria.strFileMask = c.mask;
        walker.Walk(root);
        const auto found = walker.sink.Relative(root);
        const std::string label = platform::text::WideToUtf8(c.mask);
        EXPECT_EQ(std::count(found.begin(), found.end(), "sub/loop"), 1) << label;
        EXPECT_EQ(found.size(), c.found) << label;
        EXPECT_EQ(walker.sink.status.size(), 3u) << label;
    }
}

// A file holds the text however it is listed: as a plain file, which is read before it is examined,
// or as a link to a file, which is examined first to tell what it is; a size or date condition has
// every file examined first. A link that leads nowhere holds nothing, and a folder never does.
TEST_F(FolderWalkTest, TextIsFoundInPlainAndLinkedFilesWhateverTheOtherConditions) {
    fs::create_symlink(root / "a.txt", root / "link-to-a");
    fs::create_symlink(root / "absent", root / "dangling");
    fs::create_directory_symlink(root / "sub", root / "link-to-sub");
    SetModified(root / "a.txt", 1'000'000'000); // September 2001
    const struct {
        const char* name;
        Condition conditions;
        std::vector<std::string> expected;
    } cases[] = {
        {"text alone", nullptr, {"a.txt", "link-to-a", "sub/deep/d.TXT"}},
        {"with a size condition", SizeAt(SearchCriteria::kAtLeast, 6), {"a.txt", "link-to-a"}},
        {"with a date condition",
         DatedBetween(COleDateTime(2000, 1, 1, 0, 0, 0), COleDateTime(2002, 12, 31, 0, 0, 0)),
         {"a.txt", "link-to-a"}},
    };
    for (const auto& c : cases) {
        Walker walker;
        walker.criteria.strFileMask = L"*";
        walker.criteria.bTextFilter = TRUE;
        walker.criteria.strText = L"hello";
        if (c.conditions)
            c.conditions(walker.criteria);
        walker.Walk(root);
        EXPECT_EQ(walker.sink.Relative(root), c.expected) << c.name;
    }
}

// A sink that only counts is told of the plain files and real folders the listing shows without a
// row, and gets a row for each entry that had to be examined: the count is what the rows would be.
TEST_F(FolderWalkTest, ACountIsTheNumberOfRowsAndSparesTheRowsOfWhatTheListingTells) {
    fs::create_symlink(root / "a.txt", root / "link-to-a");
    fs::create_symlink(root / "absent", root / "dangling");
    fs::create_directory_symlink(root / "sub", root / "link-to-sub");
    ASSERT_EQ(mkfifo((root / "pipe").c_str(), 0600), 0);
    SetModified(root / "a.txt", 1'000'000'000); // September 2001
    using List = std::vector<std::string>;
    const struct {
        const char* name;
        const wchar_t* masks;
        Condition conditions;
        List rowsWhenCounted;
    } cases[] = {
        {"every entry, twice",
         L"*;*",
         nullptr,
         {"dangling", "dangling", "link-to-a", "link-to-a", "link-to-sub", "link-to-sub", "pipe", "pipe"}},
        {"one mask", L"*.txt", nullptr, {}},
        {"text", L"*", Containing(L"hello"), {"link-to-a"}},
        {"a size condition examines all",
         L"*",
         SizeAt(SearchCriteria::kAtMost, 5),
         {"b.mp3", "link-to-sub", "pipe", "sub", "sub/deep", "sub/deep/d.TXT"}},
        {"a date condition examines all",
         L"*.txt",
         DatedBetween(COleDateTime(2000, 1, 1, 0, 0, 0), COleDateTime(2002, 12, 31, 0, 0, 0)),
         {"a.txt"}},
    };
    for (const auto& c : cases) {
        Walker rows;
        Walker count;
        count.sink.keepsRows = false;
        for (Walker* walker : {&rows, &count}) {
            walker->criteria.strFileMask = c.masks;
            if (c.conditions)
                c.conditions(walker->criteria);
            walker->Walk(root);
        }
        EXPECT_EQ(count.sink.counted + count.sink.items.size(), rows.sink.items.size()) << c.name;
        EXPECT_EQ(count.sink.Relative(root), c.rowsWhenCounted) << c.name;
        EXPECT_EQ(rows.sink.counted, 0u) << c.name;
    }
}

TEST_F(FolderWalkTest, MissingFolderYieldsNothingAndCountsAsUnreadable) {
    Walker walker;
    walker.criteria.strFileMask = L"*";
    walker.Walk(root / "absent");
    EXPECT_TRUE(walker.sink.items.empty());
    EXPECT_EQ(walker.Unreadable(), 1);
}

TEST_F(FolderWalkTest, FoldersWithoutAMatchAreReadNotUnreadable) {
    Walker walker;
    walker.criteria.strFileMask = L"*.none; *.txt";
    walker.Walk(root);
    EXPECT_EQ(walker.sink.Relative(root), (std::vector<std::string>{"a.txt", "sub/c.txt", "sub/deep/d.TXT"}));
    EXPECT_EQ(walker.failures.Read(), SearchFailures{});
}

// The walk as another user, reporting through its exit status: 0 when only the readable part
// was found.
int WalkAsNobody(const fs::path& root) {
    Walker walker;
    walker.criteria.strFileMask = L"*.txt";
    if (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0)
        return 2;
    walker.Walk(root);
    const std::vector<std::string> expected = {"a.txt", "sub/c.txt"};
    return walker.sink.Relative(root) == expected && walker.Unreadable() == 1 ? 0 : 1;
}

TEST_F(FolderWalkTest, UnreadableFolderYieldsNothingIsCountedAndTheRestIsFound) {
    fs::permissions(root / "sub" / "deep", fs::perms::owner_all, fs::perm_options::replace);
    if (geteuid() != 0) {
        fs::permissions(root / "sub" / "deep", fs::perms::none, fs::perm_options::replace);
        Walker walker;
        walker.criteria.strFileMask = L"*.txt";
        walker.Walk(root);
        fs::permissions(root / "sub" / "deep", fs::perms::owner_all, fs::perm_options::replace);
        EXPECT_EQ(walker.sink.Relative(root), (std::vector<std::string>{"a.txt", "sub/c.txt"}));
        EXPECT_EQ(walker.Unreadable(), 1);
        return;
    }
    // Root reads everything: the folder must be unreadable to somebody else.
    for (const fs::path& p : {dir.Path(), root, root / "sub"})
        fs::permissions(p, fs::perms::all & ~fs::perms::others_write & ~fs::perms::group_write,
                        fs::perm_options::replace);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        _exit(WalkAsNobody(root));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: wrong results, 2: could not become nobody";
}

// A file whose text was to be searched and could not be read is counted, as a folder that could
// not be listed is: the text may be in it. One whose open refused it, one whose read failed
// part-way (the memory of a process reads with an error at its first page); a link that leads
// nowhere, a named pipe and a socket hold nothing to read and are not counted. The file the
// walker may not open is read as another user when the tests run as root, whom modes do not stop.
TEST_F(FolderWalkTest, AFileWhoseTextCannotBeReadIsCountedOneWithNothingToReadIsNot) {
    WriteFile(root / "sub" / "secret.txt", "hello there");
    fs::permissions(root / "sub" / "secret.txt", fs::perms::none, fs::perm_options::replace);
    fs::create_symlink("/proc/self/mem", root / "memory");
    fs::create_symlink(root / "absent", root / "dangling");
    ASSERT_EQ(::mkfifo((root / "pipe").c_str(), 0644), 0);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = (root / "socket").string();
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const auto walk = [&] {
        Walker walker;
        walker.criteria.strFileMask = L"*";
        walker.criteria.bTextFilter = TRUE;
        walker.criteria.strText = L"hello";
        walker.Walk(root);
        std::string wrong;
        if (walker.sink.Relative(root) != std::vector<std::string>{"a.txt", "sub/deep/d.TXT"})
            wrong += "not the files that hold the text; ";
        const SearchFailures failures = walker.failures.Read();
        if (failures != SearchFailures{0, 0, 0, 2})
            wrong += std::to_string(failures.unreadableFiles) + " files and " +
                     std::to_string(failures.unreadableFolders) + " folders counted, not 2 files; ";
        return wrong;
    };
    if (geteuid() != 0) {
        EXPECT_EQ(walk(), "");
    } else {
        for (const fs::path& p : {dir.Path(), root, root / "sub"})
            fs::permissions(p, fs::perms(0755), fs::perm_options::replace);
        EXPECT_EQ(
            testsupport::CheckInChild(
                [] { return setresgid(65534, 65534, 65534) == 0 && setresuid(65534, 65534, 65534) == 0; },
                walk),
            "");
    }
    ::close(listener);
}

TEST_F(FolderWalkTest, FolderRemovedWhileWalkedEndsQuietly) {
    Walker walker;
    walker.criteria.strFileMask = L"*";
    const CString sub = L"Search in " + Wide(root / "sub");
    walker.sink.onStatus = [&](const CString& text) {
        if (text == sub)
            fs::remove_all(root / "sub");
    };
    walker.Walk(root);
    EXPECT_EQ(walker.sink.Relative(root), (std::vector<std::string>{"a.txt", "b.mp3", "sub"}));
    EXPECT_EQ(walker.Unreadable(), 0);
}

TEST_F(FolderWalkTest, AFolderSwappedForALinkAfterItsParentWasListedIsNotWalkedInto) {
    fs::create_directories(dir / "elsewhere");
    WriteFile(dir / "elsewhere" / "outside.txt", "");
    Walker walker;
    walker.criteria.strFileMask = L"*";
    const CString sub = L"Search in " + Wide(root / "sub");
    walker.sink.onStatus = [&](const CString& text) {
        if (text != sub)
            return;
        fs::rename(root / "sub", dir / "moved");
        fs::create_directory_symlink(dir / "elsewhere", root / "sub");
    };
    walker.Walk(root);
    EXPECT_EQ(walker.sink.Relative(root), (std::vector<std::string>{"a.txt", "b.mp3", "sub"}));
    EXPECT_EQ(walker.Unreadable(), 0);
}

// Each folder is opened in its parent, held open while its subfolders wait: however deep the
// tree, only so many are held, the rest opened by their paths, and none stays open after.
TEST(FolderWalkDepthTest, AFolderChainDeeperThanTheFoldersHeldIsWalkedWholeAndLeavesNoneOpen) {
    testsupport::TempDir dir;
    constexpr int kDepth = 400;
    fs::path deep = dir.Path();
    for (int depth = 0; depth < kDepth; ++depth) {
        // The next level made amid other subfolders: in creation order, in its reverse and in
        // most orders of hashed names (the names change with the level, so that the hash puts
        // it elsewhere each time) some are listed after it and wait, keeping its parent held.
        const std::string level = std::to_string(depth);
        for (const char* name : {"a", "b", "n", "c", "e"})
            fs::create_directory(deep / (name + level));
        deep /= "n" + level;
        WriteFile(deep / "f.txt", "");
    }
    const auto openFiles = [] {
        return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator{});
    };
    const auto openBefore = openFiles();
    Walker walker;
    walker.criteria.strFileMask = L"f.txt";
    int mostHeld = 0;
    walker.sink.onStatus = [&](const CString&) { mostHeld = std::max(mostHeld, CFolderHandle::HeldCount()); };
    walker.Walk(dir.Path());
    EXPECT_EQ(walker.sink.items.size(), static_cast<std::size_t>(kDepth));
    EXPECT_EQ(walker.Unreadable(), 0);
    EXPECT_EQ(mostHeld, 256);
    EXPECT_EQ(CFolderHandle::HeldCount(), 0);
    EXPECT_EQ(openFiles(), openBefore);
}

TEST(FolderWalkPathTest, WalksAPathOfFourThousandCharacters) {
    testsupport::TempDir dir;
    fs::path deep = dir.Path();
    while (deep.string().size() < 3800)
        deep /= std::string(200, 'n');
    fs::create_directories(deep);
    const fs::path file = deep / (std::string(3990 - deep.string().size(), 'f') + ".txt");
    WriteFile(file, "long");
    ASSERT_GE(file.string().size(), 3994u);

    Walker walker;
    walker.criteria.strFileMask = L"*.txt";
    walker.criteria.bTextFilter = TRUE;
    walker.criteria.strText = L"long";
    walker.Walk(dir.Path());
    ASSERT_EQ(walker.sink.items.size(), 1u);
    EXPECT_EQ(walker.sink.items[0], Wide(file));
}

TEST(FolderWalkNameTest, FindsNamesThatLookLikePatternsOrAreNotText) {
    testsupport::TempDir dir;
    const std::vector<std::string> names = {"a*b.txt",       "q?.txt",        "[x].txt",
                                            "tab\there.txt", "new\nline.txt", "\xff\xfe.txt"};
    const std::vector<std::string> folders = {"plain", "*", "[\xff]"};
    for (const std::string& folder : folders) {
        fs::create_directory(dir / folder);
        for (const std::string& name : names)
            WriteFile(dir / folder / name, "needle");
    }
    Walker walker;
    walker.criteria.strFileMask = L"*.txt";
    walker.criteria.bTextFilter = TRUE;
    walker.criteria.strText = L"needle";
    walker.Walk(dir.Path());
    std::vector<std::string> expected;
    for (const std::string& folder : folders)
        for (const std::string& name : names)
            expected.push_back(folder + "/" + name);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(walker.sink.Relative(dir.Path()), expected);
}

TEST_F(FolderWalkTest, StopEndsTheWalkBeforeTheNextFolderOrFile) {
    for (int i = 0; i < 50; ++i)
        WriteFile(root / ("many" + std::to_string(i) + ".txt"), "x");

    Walker stoppedBefore;
    stoppedBefore.criteria.strFileMask = L"*";
    stoppedBefore.stop = true;
    stoppedBefore.Walk(root);
    EXPECT_TRUE(stoppedBefore.sink.status.empty());
    EXPECT_TRUE(stoppedBefore.sink.items.empty());

    Walker stoppedAtFirstItem;
    stoppedAtFirstItem.criteria.strFileMask = L"*.txt;*";
    stoppedAtFirstItem.sink.onItem = [&] { stoppedAtFirstItem.stop = true; };
    stoppedAtFirstItem.Walk(root);
    EXPECT_EQ(stoppedAtFirstItem.sink.items.size(), 1u);
    EXPECT_EQ(stoppedAtFirstItem.sink.status.size(), 1u);
}

// Status texts and rows come from every thread at once, as they do before the application hands
// them to its own thread; the sink guards itself.
class SharedSink : public CResultSink {
public:
    void AddItem(const CFoundItem& item) override {
        {
            const std::lock_guard<std::mutex> hold(m_lock);
            items.push_back(platform::text::WideToUtf8(item.GetPath().View()));
        }
        if (onItem)
            onItem();
    }
    void ClearResults() override {}
    void SetStatusText(const CString& text) override {
        if (onStatus)
            onStatus(text);
    }
    void SetItemCountText(const CString&) override {}
    void SetPercent(int) override {}
    void SetSearchState(BOOL) override {}
    void ExportResults() override {}

    std::vector<std::string> items;
    std::function<void(const CString&)> onStatus; // set before the walk starts
    std::function<void()> onItem;                 // the same

private:
    std::mutex m_lock;
};

// The entry walked by workers taking what the queue holds, as the search's own do, until the queue
// runs dry (ranDry is set by its dry hook) or the limit; whether it ran dry.
bool WalkWithWorkers(int count, CFolderQueue& queue, const CString& entry, const SearchCriteria& criteria,
                     CResultSink& sink, engine::FailureCounter& failures, std::promise<void>& ranDry,
                     std::chrono::steady_clock::time_point limit) {
    queue.BeginProducing();
    queue.Push(entry);
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i)
        threads.emplace_back([&] {
            CFolderWalk walk(criteria, sink, queue.StopFlag(), failures);
            while (const std::optional<CQueuedFolder> taken = queue.Take()) {
                walk.WalkQueued(*taken, queue);
                queue.Release(taken->path);
            }
        });
    queue.EndProducing();
    const bool ended = ranDry.get_future().wait_until(limit) == std::future_status::ready;
    queue.Stop();
    for (std::thread& thread : threads)
        thread.join();
    return ended;
}

// Holds each thread that arrives until count different threads have, or until the limit.
class ThreadGate {
public:
    ThreadGate(std::size_t count, std::chrono::steady_clock::time_point limit)
        : m_count(count), m_limit(limit) {}

    void Arrive() {
        std::unique_lock<std::mutex> hold(m_lock);
        m_arrived.insert(std::this_thread::get_id());
        m_open = m_open || m_arrived.size() >= m_count;
        m_change.notify_all();
        m_change.wait_until(hold, m_limit, [&] { return m_open; });
    }
    std::size_t Arrived() {
        const std::lock_guard<std::mutex> hold(m_lock);
        return m_arrived.size();
    }

private:
    const std::size_t m_count;
    const std::chrono::steady_clock::time_point m_limit;
    std::mutex m_lock;
    std::condition_variable m_change;
    std::set<std::thread::id> m_arrived;
    bool m_open = false;
};

TEST_F(FolderWalkTest, WalkersSharingOneEntryFindEverythingOnceAndAllTakePart) {
    constexpr int kWorkers = 4;
    for (int d = 0; d < 2 * kWorkers; ++d) {
        fs::create_directories(root / ("d" + std::to_string(d)) / "inner");
        for (int f = 0; f < 5; ++f)
            WriteFile(root / ("d" + std::to_string(d)) / "inner" / ("f" + std::to_string(f) + ".txt"), "");
    }
    std::vector<std::string> expected;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.path().extension() == ".txt" || entry.path().extension() == ".TXT")
            expected.push_back(entry.path().string());
    std::sort(expected.begin(), expected.end());

    SearchCriteria criteria;
    criteria.strFileMask = L"*.txt";
    SharedSink sink;
    engine::FailureCounter failures;
    std::promise<void> ranDry;
    int dry = 0; // under the queue's lock
    std::vector<int> percents;
    std::mutex percentLock;
    CFolderQueue queue(
        [&] {
            if (++dry == 1)
                ranDry.set_value();
        },
        [&](int percent) {
            const std::lock_guard<std::mutex> hold(percentLock);
            percents.push_back(percent);
        });
    // The entry's walker waits until the others are idle, then each worker holds its first
    // subfolder until all have one: only folders handed over let that happen.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    const CString top = L"Search in " + Wide(root);
    ThreadGate gate(kWorkers, limit);
    sink.onStatus = [&](const CString& text) {
        if (text == top) {
            while (queue.IdleWorkers() < kWorkers - 1 && std::chrono::steady_clock::now() < limit)
                std::this_thread::yield();
            return;
        }
        if (text.Find(L"/inner") < 0)
            gate.Arrive();
    };
    const bool ended = WalkWithWorkers(kWorkers, queue, Wide(root), criteria, sink, failures, ranDry, limit);

    EXPECT_EQ(gate.Arrived(), std::size_t{kWorkers}) << "not every worker took part";
    ASSERT_TRUE(ended) << "the walk did not run dry";
    EXPECT_EQ(dry, 1);
    std::sort(sink.items.begin(), sink.items.end());
    EXPECT_EQ(sink.items, expected);
    EXPECT_EQ(failures.Read(), SearchFailures{});
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ(*std::max_element(percents.begin(), percents.end()), 100);
}

TEST_F(FolderWalkTest, IdleWorkersReadTheFilesOfAFolderThatAnotherLists) {
    constexpr int kWorkers = 4;
    // Every file of the first folder holds the text, half of the second's; two masks select each
    // file, so each found one is found twice.
    struct Folder {
        const char* name;
        int everyNth; // which files hold the text
        bool gated;
    } folders[] = {{"all", 1, true}, {"half", 2, false}};
    for (const Folder& folder : folders) {
        const fs::path flat = dir / folder.name;
        fs::create_directories(flat);
        std::vector<std::string> expected;
        for (int f = 0; f < 4 * kWorkers; ++f) {
            const fs::path file = flat / ("f" + std::to_string(f) + ".txt");
            const bool holds = f % folder.everyNth == 0;
            WriteFile(file, holds ? "a Needle in it" : "nothing");
            if (holds)
                expected.insert(expected.end(), 2, file.string());
        }
        std::sort(expected.begin(), expected.end());

        SearchCriteria criteria;
        criteria.strFileMask = L"*.txt;f*";
        criteria.bTextFilter = TRUE;
        criteria.strText = L"needle";
        SharedSink sink;
        engine::FailureCounter failures;
        std::promise<void> ranDry;
        CFolderQueue queue([&] { ranDry.set_value(); }, [](int) {});
        // The folder's walker lists it once the others are idle. In the gated folder every thread
        // that finds a file then waits until each of the workers has found one, which only files
        // handed over let happen: a thread that found one is busy, so the walker reads a file
        // itself only when every idle worker has one queued.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        ThreadGate gate(kWorkers, limit);
        sink.onStatus = [&](const CString&) {
            while (queue.IdleWorkers() < kWorkers - 1 && std::chrono::steady_clock::now() < limit)
                std::this_thread::yield();
        };
        if (folder.gated)
            sink.onItem = [&] { gate.Arrive(); };
        const bool ended =
            WalkWithWorkers(kWorkers, queue, Wide(flat), criteria, sink, failures, ranDry, limit);

        if (folder.gated) {
            EXPECT_EQ(gate.Arrived(), std::size_t{kWorkers}) << "not every worker read a file";
        }
        ASSERT_TRUE(ended) << folder.name << ": the walk did not run dry";
        std::sort(sink.items.begin(), sink.items.end());
        EXPECT_EQ(sink.items, expected) << folder.name;
        EXPECT_EQ(failures.Read(), SearchFailures{}) << folder.name;
    }
}

} // namespace

namespace {

// Takes an entry on a thread of its own, which sleeps in the queue until one may be taken.
std::future<CString> TakeOnAnotherThread(CFolderQueue& queue, std::thread& worker) {
    auto taken = std::make_shared<std::promise<CString>>();
    std::future<CString> result = taken->get_future();
    worker = std::thread([&queue, taken] {
        const std::optional<CQueuedFolder> entry = queue.Take();
        taken->set_value(entry ? entry->path : CString(L"(stopped)"));
    });
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (queue.IdleWorkers() == 0 && std::chrono::steady_clock::now() < limit)
        std::this_thread::yield();
    return result;
}

TEST(FolderQueueTest, LocalEntriesWaitForAFreeLocalWalkerNetworkEntriesDoNot) {
    int dry = 0;
    CFolderQueue queue([&] { ++dry; }, [](int) {}, 1);
    queue.BeginProducing();
    queue.Push(L"/first/");
    queue.Push(L"/second/");
    const std::optional<CQueuedFolder> first = queue.Take();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->path, L"/first/");
    EXPECT_FALSE(first->handedOver);

    // The one local walker is busy: a waiting worker is no receiver for local folders, and it
    // takes a network folder queued after the local one.
    std::thread worker;
    std::future<CString> taken = TakeOnAnotherThread(queue, worker);
    ASSERT_EQ(queue.IdleWorkers(), 1);
    EXPECT_EQ(queue.Receivers(true), 0);
    EXPECT_EQ(queue.Receivers(false), 1);
    std::vector<CString> stack = {L"/first/a", L"/first/b"};
    queue.Share(stack, true);
    EXPECT_EQ(stack.size(), 2u) << "handed to nobody who may walk it";
    queue.Push(L"\\\\host\\share\\");
    EXPECT_EQ(taken.get(), L"\\\\host\\share\\");
    worker.join();

    // The local walker's place is free again once it released its entry.
    queue.Release(first->path);
    const std::optional<CQueuedFolder> second = queue.Take();
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->path, L"/second/");
    queue.Release(second->path);
    queue.Release(L"\\\\host\\share\\");
    EXPECT_EQ(dry, 0) << "the producer is still at work";
    queue.EndProducing();
    EXPECT_EQ(dry, 1);
}

} // namespace
