// Searches through the SMB network against the loopback Samba server: a share walked by its UNC
// paths with each condition, a share's folder opened in the tree, an IP range, and a stop while
// the one computer of an IP search never answers.
#include "tests/engine/SearchFixture.h"
#include "tests/smb/SmbFixture.h"

#include "engine/FolderWalk.h"
#include "engine/IPRange.h"
#include "engine/SearchFailures.h"
#include "engine/TreePopulation.h"

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>

namespace {

using namespace std::chrono_literals;

const std::wstring kRetrieves = L"status Retrieves information about shared resources on a ";
const std::wstring kMusic = L"\\\\127.0.0.1\\share\\music\\";
constexpr DWORD kLoopback = 0x7F000001; // 127.0.0.1
// When the server's tree was made: 2021-03-04 05:06:07 UTC.
constexpr std::int64_t kTreeTime = 1614834367;

// Keeps every row whole, to look at sizes and times.
class ItemSink : public CResultSink {
public:
    void AddItem(const CFoundItem& item) override { items.push_back(item); }
    void ClearResults() override {
        ++clears;
        items.clear();
    }
    void SetStatusText(const CString&) override {}
    void SetItemCountText(const CString&) override {}
    void SetPercent(int) override {}
    void SetSearchState(BOOL) override {}
    void ExportResults() override {}

    std::vector<CFoundItem> items;
    int clears = 0;
};

class EngineSmbTest : public enginetest::SearchFixture {
protected:
    void SetUp() override {
        SearchFixture::SetUp();
        ASSERT_TRUE(std::getenv("ORVANE_SMB_PORT") && std::getenv("ORVANE_SMB_SHARE_DIR"))
            << "No Samba test server: run the smb tests through scripts/test.";
        platform::net::InstallSmbNetwork(smbtest::HelperOptions());
    }
    void TearDown() override {
        SearchFixture::TearDown();
        platform::net::UninstallSmbNetwork();
    }

    std::multiset<std::wstring> Rows() const {
        const auto rows = sink.With(L"item ");
        return {rows.begin(), rows.end()};
    }
};

TEST_F(EngineSmbTest, AShareFolderIsWalkedByItsUncPathsWithEveryCondition) {
    const HTREEITEM net = tree.Add(nullptr, L"Network", kTreeContainer, kPartlyChecked);
    const HTREEITEM computer = tree.Add(net, L"\\\\127.0.0.1", kTreeComputer, kPartlyChecked);
    const HTREEITEM share = tree.Add(computer, L"share", kTreeShare, kPartlyChecked);
    tree.Add(share, L"music", kTreeShare, kChecked);
    struct Case {
        const wchar_t* masks;
        const wchar_t* text;
        std::int64_t atLeast;
        std::multiset<std::wstring> rows;
    };
    const Case cases[] = {
        {L"*.mp3", nullptr, -1, {kMusic + L"a.mp3", kMusic + L"b.mp3", kMusic + L"deep\\c.mp3"}},
        {L"*.txt", nullptr, -1, {kMusic + L"notes.TXT"}},
        {L"*", L"NOTES", -1, {kMusic + L"notes.TXT"}},
        {L"*.mp3", nullptr, 2000, {kMusic + L"b.mp3"}},
    };
    for (const Case& c : cases) {
        request.criteria.strFileMask = c.masks;
        request.criteria.bTextFilter = c.text != nullptr;
        request.criteria.strText = c.text != nullptr ? c.text : L"";
        request.criteria.bSizeFilter = c.atLeast >= 0;
        request.criteria.nSizeLimit = c.atLeast;
        RunSearch();
        const std::string label = platform::text::WideToUtf8(c.masks);
        EXPECT_EQ(Rows(), c.rows) << label;
        EXPECT_EQ(sink.With(L"status Search in ").size(), 2u) << label; // music and music\deep
    }
}

TEST_F(EngineSmbTest, OpeningAShareFolderListsItsEntriesWithDetailsAndAddsItsFoldersOnce) {
    const HTREEITEM computer = tree.Add(nullptr, L"\\\\127.0.0.1", kTreeComputer, kChecked);
    const HTREEITEM share = tree.Add(computer, L"share", kTreeShare, kChecked);
    const HTREEITEM music = tree.InsertFolderItem(L"music", share);
    tree.SetItemData(music, kTreeShare);
    tree.SetCheckState(music, kChecked);
    ItemSink items;
    COrvane::SetTreeCtrl(&tree);
    COrvane::SetListCtrl(&items);
    for (int round = 1; round <= 2; ++round) {
        FillNetworkLevel(music, static_cast<int>(kTreeShare));
        EXPECT_EQ(items.clears, round);
        std::vector<std::wstring> listed;
        for (const CFoundItem& item : items.items) {
            listed.push_back(item.GetPath().Str() + L" " + std::to_wstring(item.GetSize()) +
                             (item.IsFolder() ? L" folder" : L""));
            EXPECT_EQ(item.GetModified().GetTime(), kTreeTime)
                << platform::text::WideToUtf8(item.GetPath().View());
        }
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, (std::vector<std::wstring>{kMusic + L"a.mp3 1000", kMusic + L"b.mp3 3000",
                                                     kMusic + L"deep 0 folder", kMusic + L"notes.TXT 6"}))
            << "round " << round;
        const HTREEITEM deep = tree.GetChildItem(music);
        ASSERT_NE(deep, nullptr);
        EXPECT_EQ(tree.GetItemText(deep), L"deep");
        EXPECT_EQ(tree.GetItemData(deep), kTreeShare);
        EXPECT_EQ(tree.GetCheckState(deep), kChecked);
        EXPECT_EQ(tree.GetNextSiblingItem(deep), nullptr) << "round " << round;
    }
    COrvane::SetTreeCtrl(nullptr);
    COrvane::SetListCtrl(nullptr);
}

// Records the events and keeps each row whole, to look at its size and time.
class DetailSink : public enginetest::EventSink {
public:
    void AddItem(const CFoundItem& item) override {
        EventSink::AddItem(item);
        const std::lock_guard hold(m_itemsLock);
        m_items.push_back(item);
    }
    void ClearResults() override {
        EventSink::ClearResults();
        const std::lock_guard hold(m_itemsLock);
        m_items.clear();
    }
    std::vector<CFoundItem> Items() const {
        const std::lock_guard hold(m_itemsLock);
        return m_items;
    }

private:
    mutable std::mutex m_itemsLock;
    std::vector<CFoundItem> m_items;
};

TEST_F(EngineSmbTest, ASecondSearchReusesTheHelpersAndEachFolderCostsOneRequest) {
    const HTREEITEM computer = tree.Add(nullptr, L"\\\\127.0.0.1", kTreeComputer, kPartlyChecked);
    const HTREEITEM share = tree.Add(computer, L"share", kTreeShare, kPartlyChecked);
    tree.Add(share, L"music", kTreeShare, kChecked);
    DetailSink details;
    request.sink = &details;
    std::size_t startedAfterFirst = 0;
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const platform::net::HelperPool::Stats before = platform::net::HelperStats();
        details.Clear();
        ASSERT_TRUE(StartSearch(request));
        ASSERT_TRUE(details.WaitFor(L"status Search completed", 60s, true)) << "the search did not end";
        StopSearch(TRUE);
        const platform::net::HelperPool::Stats after = platform::net::HelperStats();
        // music and music\deep, each listed once: the rows' sizes and times come from the listing.
        EXPECT_EQ(after.requests - before.requests, 2u);
        std::vector<std::wstring> rows;
        for (const CFoundItem& item : details.Items()) {
            rows.push_back(item.GetPath().Str() + L" " + std::to_wstring(item.GetSize()));
            EXPECT_EQ(item.GetModified().GetTime(), kTreeTime)
                << platform::text::WideToUtf8(item.GetPath().View());
        }
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(rows, (std::vector<std::wstring>{kMusic + L"a.mp3 1000", kMusic + L"b.mp3 3000",
                                                   kMusic + L"deep 0", kMusic + L"deep\\c.mp3 7",
                                                   kMusic + L"notes.TXT 6"}));
        if (round == 1)
            startedAfterFirst = after.started;
        else
            EXPECT_EQ(after.started, startedAfterFirst) << "the second search started helpers of its own";
    }
}

// A file whose text the server will not read: the search finds the text in the others and ends
// saying that one file could not be read, where it said it had searched everything. (A read whose
// helpers die more often than it is retried fails the same way.)
TEST_F(EngineSmbTest, AFileWhoseTextTheServerWillNotReadIsCountedAndTold) {
    const std::string name = "t-unreadable-" + std::to_string(::getpid());
    const std::filesystem::path folder = std::filesystem::path(std::getenv("ORVANE_SMB_SHARE_DIR")) / name;
    std::filesystem::create_directory(folder);
    std::ofstream(folder / "open.txt") << "a needle here";
    std::ofstream(folder / "closed.txt") << "a needle there";
    std::filesystem::permissions(folder, std::filesystem::perms(0755));
    std::filesystem::permissions(folder / "open.txt", std::filesystem::perms(0644));
    std::filesystem::permissions(folder / "closed.txt", std::filesystem::perms::none);
    const HTREEITEM computer = tree.Add(nullptr, L"\\\\127.0.0.1", kTreeComputer, kPartlyChecked);
    const HTREEITEM share = tree.Add(computer, L"share", kTreeShare, kPartlyChecked);
    tree.Add(share, platform::text::Utf8ToWide(name).c_str(), kTreeShare, kChecked);
    request.criteria.bTextFilter = TRUE;
    request.criteria.strText = L"needle";
    RunSearch();
    std::filesystem::remove_all(folder);
    EXPECT_EQ(Rows(), (std::multiset<std::wstring>{L"\\\\127.0.0.1\\share\\" +
                                                   platform::text::Utf8ToWide(name) + L"\\open.txt"}));
    EXPECT_EQ(engine::LastFailures(), (SearchFailures{0, 0, 0, 1}));
    EXPECT_EQ(sink.With(L"status Search completed"),
              std::vector<std::wstring>{L"; 1 file could not be read"});
}

// The SMB helpers of this process: the fork server's children.
std::vector<pid_t> Helpers() {
    std::vector<pid_t> helpers;
    for (const pid_t server : smbtest::ChildrenOf(::getpid())) {
        const std::set<pid_t> forked = smbtest::ChildrenOf(server);
        helpers.insert(helpers.end(), forked.begin(), forked.end());
    }
    return helpers;
}

// A share's folders listed on several connections at once, and every helper killed part-way: each
// entry is found once, none twice, and nothing is counted unreadable.
TEST_F(EngineSmbTest, AShareWalkedOnSeveralConnectionsFindsEveryEntryOnceThoughItsHelpersAreKilled) {
    constexpr int kFolders = 24;
    constexpr int kFiles = 6;
    const std::string name = "t-walk-" + std::to_string(::getpid());
    const std::filesystem::path top = std::filesystem::path(std::getenv("ORVANE_SMB_SHARE_DIR")) / name;
    const std::wstring unc = L"\\\\127.0.0.1\\share\\" + platform::text::Utf8ToWide(name);
    std::multiset<std::wstring> expected;
    for (int d = 0; d < kFolders; ++d) {
        const std::string folder = "d" + std::to_string(d);
        std::filesystem::create_directories(top / folder);
        expected.insert(unc + L"\\" + platform::text::Utf8ToWide(folder));
        for (int f = 0; f < kFiles; ++f) {
            const std::string file = "f" + std::to_string(f) + ".txt";
            std::ofstream(top / folder / file) << f;
            expected.insert(unc + L"\\" + platform::text::Utf8ToWide(folder) + L"\\" +
                            platform::text::Utf8ToWide(file));
        }
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(top))
        std::filesystem::permissions(entry.path(), std::filesystem::perms(0755));
    std::filesystem::permissions(top, std::filesystem::perms(0755));
    const HTREEITEM computer = tree.Add(nullptr, L"\\\\127.0.0.1", kTreeComputer, kPartlyChecked);
    const HTREEITEM share = tree.Add(computer, L"share", kTreeShare, kPartlyChecked);
    tree.Add(share, platform::text::Utf8ToWide(name).c_str(), kTreeShare, kChecked);
    request.threadCount = 8;
    for (const bool kill : {false, true}) {
        SCOPED_TRACE(kill ? "every helper killed part-way" : "undisturbed");
        std::atomic<bool> killed{false};
        std::atomic<std::size_t> rowsAtKill{0};
        const std::wstring killAt = L"Search in " + unc + L"\\d" + std::to_wstring(kFolders / 4);
        sink.onStatus = [&](const CString& status) {
            if (!kill || status.Str() != killAt || killed.exchange(true))
                return;
            rowsAtKill = sink.With(L"item ").size();
            for (const pid_t helper : Helpers())
                ::kill(helper, SIGKILL);
        };
        RunSearch();
        sink.onStatus = nullptr;
        EXPECT_EQ(Rows(), expected);
        EXPECT_FALSE(engine::LastFailures().Any());
        if (kill) {
            ASSERT_TRUE(killed);
            EXPECT_LT(rowsAtKill, expected.size()) << "the walk was over before its helpers were killed";
        }
    }
    std::filesystem::remove_all(top);
}

// Removes the folder of a file f.txt and one subfolder of the name, each alike, from the bottom up,
// a level at a time: the whole path is beyond what one call takes.
void RemoveNestedBelow(int folder, const std::string& name) {
    unlinkat(folder, "f.txt", 0);
    const int next = openat(folder, name.c_str(), O_DIRECTORY | O_RDONLY | O_CLOEXEC);
    if (next >= 0) {
        RemoveNestedBelow(next, name);
        close(next);
        unlinkat(folder, name.c_str(), AT_REMOVEDIR);
    }
}

void RemoveNested(const std::filesystem::path& top, const std::string& name) {
    const int folder = open(top.c_str(), O_DIRECTORY | O_RDONLY | O_CLOEXEC);
    if (folder < 0)
        return;
    RemoveNestedBelow(folder, name);
    close(folder);
    rmdir(top.c_str());
}

// Folders nested deeper than the server's file system takes a path (25 of 244 characters, over
// 6,000 bytes): the server answers "path not found" for the first it cannot list, which the walk
// took for a folder deleted meanwhile, and the files below went missing without a word. Each level
// holds a file: every one is found, or the folder the server could not list is counted.
TEST_F(EngineSmbTest, AFolderTheServerCannotListIsCountedAsUnreadableNotTakenForGone) {
    constexpr int kDepth = 25;
    const std::string top = "deep-" + std::to_string(getpid());
    const std::string name(244, 'd');
    const std::filesystem::path share = std::getenv("ORVANE_SMB_SHARE_DIR");
    ASSERT_TRUE(std::filesystem::create_directory(share / top));
    // Made level by level from the folder above: the whole path is beyond what one call takes.
    int folder = open((share / top).c_str(), O_DIRECTORY | O_RDONLY | O_CLOEXEC);
    for (int level = 0; level < kDepth && folder >= 0; ++level) {
        close(openat(folder, "f.txt", O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
        const int next = mkdirat(folder, name.c_str(), 0755) == 0
                             ? openat(folder, name.c_str(), O_DIRECTORY | O_RDONLY | O_CLOEXEC)
                             : -1;
        close(folder);
        folder = next;
    }
    ASSERT_GE(folder, 0) << "the nested folders could not be made";
    close(folder);

    request.criteria.strFileMask = L"f.txt";
    ItemSink found;
    std::atomic<bool> stop{false};
    engine::FailureCounter failures;
    CFolderWalk(request.criteria, found, stop, failures)
        .WalkEntry(CString((L"\\\\127.0.0.1\\share\\" + platform::text::Utf8ToWide(top) + L"\\").c_str()));
    RemoveNested(share / top, name);
    const std::int64_t unreadable = failures.Read().unreadableFolders;
    EXPECT_TRUE(found.items.size() == kDepth || unreadable == 1)
        << found.items.size() << " levels found, " << unreadable << " folders counted as unreadable";
}

TEST_F(EngineSmbTest, AnIpRangeListsTheSharesOfTheComputerThatAnswers) {
    request.additionalRanges.push_back(CIPRange(kLoopback, kLoopback + 2));
    request.criteria.nSearchArea = SearchCriteria::kAreaIpRanges;
    request.criteria.strFileMask = L"*.mp3";
    RunSearch();
    const auto asked = sink.With(kRetrieves);
    EXPECT_EQ(std::set<std::wstring>(asked.begin(), asked.end()),
              (std::set<std::wstring>{L"\\\\127.0.0.1", L"\\\\127.0.0.2", L"\\\\127.0.0.3"}));
    EXPECT_EQ(Rows(),
              (std::multiset<std::wstring>{kMusic + L"a.mp3", kMusic + L"b.mp3", kMusic + L"deep\\c.mp3"}));
}

TEST_F(EngineSmbTest, StopEndsAnIpSearchWhoseComputerNeverAnswersAtOnce) {
    const smbtest::LoopbackListener silent(false);
    ASSERT_NE(silent.Port(), 0u);
    const smbtest::SmbPortOverride port(silent.Port());
    request.additionalRanges.push_back(CIPRange(kLoopback, kLoopback));
    request.criteria.nSearchArea = SearchCriteria::kAreaIpRanges;
    ASSERT_TRUE(StartSearch(request));
    ASSERT_TRUE(sink.WaitFor(kRetrieves + L"\\\\127.0.0.1"));
    const auto stopping = std::chrono::steady_clock::now();
    StopSearch(TRUE);
    // The server's own time-out is 4 s; the stop ends the request rather than waiting for it.
    EXPECT_LT(std::chrono::steady_clock::now() - stopping, 3s);
    EXPECT_EQ(sink.With(L"status Search completed").size(), 1u);
}

} // namespace
