// The run of a whole search over local folders: start, the workers' end test, stop at any moment,
// the export, and what one search leaves for the next.
#include "tests/engine/SearchFixture.h"

#include "engine/SearchRun.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <set>
#include <thread>

namespace fs = std::filesystem;
using enginetest::SearchFixture;

namespace {

class SearchRunTest : public SearchFixture {
protected:
    // folders x files: "dNN/fNN.txt" and "dNN/fNN.mp3" alternating, and one nested level.
    void MakeTree(int folders, int files) {
        for (int d = 0; d < folders; ++d) {
            const fs::path folder = m_files / ("d" + std::to_string(d)) / "inner";
            fs::create_directories(folder);
            for (int f = 0; f < files; ++f)
                std::ofstream(folder.parent_path() / ("f" + std::to_string(f) + (f % 2 ? ".mp3" : ".txt")))
                    << "content " << f;
        }
    }

    // "My Computer", opened, with the test's folder as its one checked drive.
    void CheckTestFolder() {
        const HTREEITEM myComputer = tree.AddLocalRoot(L"My Computer", kPartlyChecked);
        tree.Add(myComputer, Wide(m_files.Path()), kTreeLocal, kChecked);
    }

    // What a plain walk of the folder finds with the mask suffix, as "item <path>" lines.
    std::multiset<std::wstring> Expected(const std::string& suffix) const {
        std::multiset<std::wstring> expected;
        for (const auto& entry : fs::recursive_directory_iterator(m_files.Path())) {
            const std::string name = entry.path().filename().string();
            if (suffix.empty() || (name.size() >= suffix.size() && name.ends_with(suffix)))
                expected.insert(L"item " + platform::text::Utf8ToWide(entry.path().string()));
        }
        return expected;
    }

    std::multiset<std::wstring> FoundItems() const {
        std::multiset<std::wstring> found;
        for (const std::wstring& e : sink.Events())
            if (e.rfind(L"item ", 0) == 0)
                found.insert(e);
        return found;
    }

    testsupport::TempDir m_files;
};

std::ptrdiff_t CountOf(const std::vector<std::wstring>& events, const std::wstring& event) {
    return std::count(events.begin(), events.end(), event);
}

std::ptrdiff_t IndexOf(const std::vector<std::wstring>& events, const std::wstring& event) {
    const auto found = std::find(events.begin(), events.end(), event);
    return found == events.end() ? -1 : found - events.begin();
}

} // namespace

TEST_F(SearchRunTest, NothingCheckedEndsWithSearchCompletedAndFullProgress) {
    tree.Add(nullptr, L"Test Network", kTreeContainer, kUnchecked);
    tree.AddLocalRoot(L"My Computer", kUnchecked);
    RunSearch();

    const std::vector<std::wstring> expected = {
        L"percent 0", L"count 0 items",           L"clear",      L"status Please wait...",
        L"state 0",   L"status Search completed", L"percent 100"};
    EXPECT_EQ(sink.Events(), expected);
    EXPECT_FALSE(engine::Searching());
}

TEST_F(SearchRunTest, ALocalTreeSearchFindsExactlyWhatAWalkFinds) {
    MakeTree(40, 12);
    CheckTestFolder();
    struct Case {
        const wchar_t* masks;
        std::vector<std::string> suffixes;
    };
    const Case cases[] = {
        {L"*.mp3", {".mp3"}},
        {L"*.txt; *.mp3", {".txt", ".mp3"}},
        {L"*", {""}},
        {L"*.mp3,*3", {".mp3", "3"}}, // a file two pieces select is found twice
    };
    for (const Case& c : cases) {
        request.criteria.strFileMask = c.masks;
        RunSearch();
        std::multiset<std::wstring> expected;
        for (const std::string& suffix : c.suffixes)
            expected.merge(Expected(suffix));
        EXPECT_EQ(FoundItems(), expected) << platform::text::WideToUtf8(c.masks);
        const auto events = sink.Events();
        EXPECT_EQ(events.back(), L"percent 100");
        EXPECT_EQ(CountOf(events, L"status Search completed"), 1);
    }
}

TEST_F(SearchRunTest, MyComputerNeverOpenedQueuesEveryDriveRootAndOpenedOnlyItsCheckedFolders) {
    MakeTree(3, 2);
    const HTREEITEM myComputer = tree.AddLocalRoot(L"My Computer", kPartlyChecked);
    const HTREEITEM drive = tree.Add(myComputer, Wide(m_files.Path()) + L"/", kTreeLocal, kPartlyChecked);
    const HTREEITEM d1 = tree.Add(drive, L"d1", kTreeLocal, kPartlyChecked);
    tree.Add(d1, L"inner", kTreeLocal, kChecked);
    tree.Add(drive, L"d2", kTreeLocal, kChecked);
    tree.Add(drive, L"d0", kTreeLocal, kUnchecked);
    RunSearch();

    const std::wstring root = platform::text::Utf8ToWide(m_files.Path().string());
    const auto walked = sink.With(L"status Search in ");
    EXPECT_EQ(std::set<std::wstring>(walked.begin(), walked.end()),
              (std::set<std::wstring>{root + L"/d1/inner/", root + L"/d2/", root + L"/d2/inner"}));

    // Never opened: the walk starts at every drive root, which the status texts show at once.
    // The search is stopped as soon as that is seen: the test does not walk the machine.
    CMemorySearchTree unopened;
    unopened.AddLocalRoot(L"My Computer", kChecked);
    request.tree = &unopened;
    sink.Clear();
    ASSERT_TRUE(StartSearch(request));
    EXPECT_TRUE(sink.WaitFor(L"status Search in /"));
    StopSearch(TRUE);
}

TEST_F(SearchRunTest, TheLocalRootIsSearchedForWhatItIsNotForItsLabel) {
    MakeTree(2, 2);
    struct Case {
        const wchar_t* label;
        bool localRoot;
    };
    // A network container may bear the label; the local root may bear another.
    for (const Case& each : {Case{L"This PC", true}, Case{L"My Computer", false}}) {
        SCOPED_TRACE(platform::text::WideToUtf8(each.label));
        tree = CMemorySearchTree();
        const HTREEITEM root = each.localRoot ? tree.AddLocalRoot(each.label, kPartlyChecked)
                                              : tree.Add(nullptr, each.label, kTreeContainer, kPartlyChecked);
        tree.Add(root, Wide(m_files.Path()), kTreeLocal, kChecked);
        RunSearch();
        EXPECT_EQ(FoundItems(), each.localRoot ? Expected("") : std::multiset<std::wstring>());
    }
}

TEST_F(SearchRunTest, OneCheckedFolderKeepsEveryWorkerBusyAndItsProgressMoves) {
    MakeTree(24, 2);
    CheckTestFolder();
    request.threadCount = 4;
    // Each worker holds its first folder below the entry until four hold one (or as many as may
    // walk local folders at once, on a machine with fewer processors): one worker walking the
    // whole entry alone would hold it up to the time limit.
    const std::size_t walkers = static_cast<std::size_t>(std::min(4, engine::LocalWalkerLimit()));
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    const std::wstring top = platform::text::Utf8ToWide(m_files.Path().string());
    std::mutex gate;
    std::condition_variable allIn;
    std::set<std::thread::id> holding;
    bool allHeld = false;
    sink.onStatus = [&](const CString& text) {
        const std::wstring status = text.Str();
        // The entry is read once the other workers wait for work or may be started for it.
        if (status == L"Search in " + top + L"/") {
            while (engine::Run().folders.Receivers(true) < static_cast<int>(walkers) - 1 &&
                   std::chrono::steady_clock::now() < limit)
                std::this_thread::yield();
            return;
        }
        if (status.rfind(L"Search in " + top + L"/d", 0) != 0 || status.ends_with(L"inner"))
            return;
        std::unique_lock<std::mutex> hold(gate);
        holding.insert(std::this_thread::get_id());
        allHeld = allHeld || holding.size() == walkers;
        allIn.notify_all();
        allIn.wait_until(hold, limit, [&] { return allHeld; });
    };
    RunSearch();
    sink.onStatus = nullptr;
    EXPECT_TRUE(allHeld) << "only " << holding.size() << " workers took part";
    EXPECT_EQ(FoundItems(), Expected(""));
    // 49 folders: the bar moves through the walk rather than jumping from 0 to 100.
    const auto percents = sink.With(L"percent ");
    const auto between = std::count_if(percents.begin(), percents.end(),
                                       [](const std::wstring& p) { return p != L"0" && p != L"100"; });
    EXPECT_GE(between, 10);
}

TEST_F(SearchRunTest, StartIsRefusedWhileASearchRuns) {
    CheckTestFolder();
    MakeTree(2, 2);
    std::mutex gate;
    std::unique_lock<std::mutex> held(gate);
    // The first folder's status text waits for the gate, so the search is surely running.
    sink.onStatus = [&](const CString& text) {
        if (text.Find(L"Search in ") == 0)
            std::lock_guard<std::mutex> wait(gate);
    };
    ASSERT_TRUE(StartSearch(request));
    ASSERT_TRUE(sink.WaitFor(L"status Please wait..."));
    EXPECT_TRUE(engine::Searching());
    EXPECT_FALSE(StartSearch(request));
    held.unlock();
    StopSearch(TRUE);
    EXPECT_FALSE(engine::Searching());
    EXPECT_EQ(CountOf(sink.Events(), L"status Search completed"), 1);
}

TEST_F(SearchRunTest, ASecondSearchStartsCleanAndTheEngineIsIdleBetween) {
    MakeTree(5, 4);
    CheckTestFolder();
    request.criteria.strFileMask = L"*.mp3";
    RunSearch();
    const auto first = FoundItems();
    EXPECT_EQ(first, Expected(".mp3"));

    EXPECT_FALSE(engine::HasRun());
    EXPECT_EQ(sink.Events().back(), L"percent 100");

    request.criteria.strFileMask = L"*.txt";
    RunSearch();
    EXPECT_EQ(FoundItems(), Expected(".txt"));
    const auto events = sink.Events();
    EXPECT_EQ(events[0], L"percent 0");
    EXPECT_EQ(IndexOf(events, L"clear"), 2);
}

TEST_F(SearchRunTest, TheExportFollowsANaturalEndAndAStopAndIsAskedForEachSearch) {
    MakeTree(3, 3);
    CheckTestFolder();

    request.exportResults = true;
    RunSearch();
    auto events = sink.Events();
    EXPECT_EQ(events.back(), L"export");
    EXPECT_GT(IndexOf(events, L"export"), IndexOf(events, L"status Search completed"));

    request.exportResults = false;
    RunSearch();
    EXPECT_EQ(CountOf(sink.Events(), L"export"), 0);

    request.exportResults = true;
    sink.Clear();
    ASSERT_TRUE(StartSearch(request));
    StopSearch(TRUE);
    events = sink.Events();
    EXPECT_EQ(CountOf(events, L"export"), 1);
    EXPECT_EQ(events.back(), L"export");
}

TEST_F(SearchRunTest, StopAtRandomMomentsNeverHangsLosesOrInventsARow) {
    MakeTree(12, 6);
    CheckTestFolder();
    request.threadCount = 6;
    const auto all = Expected("");
    std::mt19937 random(20261212);
    int completedNaturally = 0;
    for (int cycle = 0; cycle < 1000; ++cycle) {
        sink.Clear();
        ASSERT_TRUE(StartSearch(request)) << "cycle " << cycle;
        // A random moment measured in time, not in yields: on a loaded machine a yield can take
        // milliseconds, and 200 cycles of 3000 of them outlast any time limit.
        const auto stopAt = std::chrono::steady_clock::now() +
                            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 1500)(random));
        while (std::chrono::steady_clock::now() < stopAt)
            std::this_thread::yield();
        const int stops = std::uniform_int_distribution<int>(1, 3)(random);
        for (int i = 0; i < stops; ++i)
            StopSearch(TRUE);
        ASSERT_FALSE(engine::Searching()) << "cycle " << cycle;
        ASSERT_FALSE(engine::HasRun()) << "cycle " << cycle;

        const auto events = sink.Events();
        ASSERT_EQ(CountOf(events, L"status Search completed"), 1) << "cycle " << cycle;
        const auto completed = IndexOf(events, L"status Search completed");
        std::multiset<std::wstring> found;
        for (std::size_t i = 0; i < events.size(); ++i) {
            if (events[i].rfind(L"item ", 0) != 0)
                continue;
            ASSERT_LT(static_cast<std::ptrdiff_t>(i), completed) << "a row after the end, cycle " << cycle;
            ASSERT_EQ(found.count(events[i]), 0u) << "a row twice, cycle " << cycle;
            ASSERT_EQ(all.count(events[i]), 1u) << "an invented row, cycle " << cycle;
            found.insert(events[i]);
        }
        if (found == all)
            ++completedNaturally;
    }
    // Not a condition, but a run where no stop ever came late enough would test half of it.
    RecordProperty("searchesThatFoundEverything", completedNaturally);
}
