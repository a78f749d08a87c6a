// The program's Start: what the user interface has set up goes to the engine as the search's
// request, the settings' thread count within its bounds, the typed IP range for this search only,
// the export asked for taken by the search that starts, and a user-interface thread that keeps
// handling what the engine's threads send it while it starts and stops searches.
#include "app/SearchStart.h"
#include "engine/Orvane.h"
#include "tests/engine/SearchFixture.h"

#include "platform/registry/Profile.h"
#include "platform/registry/Registry.h"
#include "platform/user/User.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

// The sink as the program has it: every call is sent to a window of the thread that started the
// search and handled there.
class WindowSink : public CResultSink {
public:
    explicit WindowSink(CResultSink& target) : m_target(target) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &WindowSink::Proc;
        wc.lpszClassName = L"SearchStartTestSink";
        RegisterClassW(&wc); // registered already by an earlier test is fine
        m_window = CreateWindowExW(0, L"SearchStartTestSink", L"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                                   nullptr);
    }
    ~WindowSink() override { DestroyWindow(m_window); }

    void AddItem(const CFoundItem& item) override {
        Send([&] { m_target.AddItem(item); });
    }
    void ClearResults() override {
        Send([&] { m_target.ClearResults(); });
    }
    void SetStatusText(const CString& text) override {
        Send([&] { m_target.SetStatusText(text); });
    }
    void SetItemCountText(const CString& text) override {
        Send([&] { m_target.SetItemCountText(text); });
    }
    void SetPercent(int percent) override {
        Send([&] { m_target.SetPercent(percent); });
    }
    void SetSearchState(BOOL searching) override {
        Send([&] { m_target.SetSearchState(searching); });
    }
    void ExportResults() override {
        Send([&] { m_target.ExportResults(); });
    }

private:
    static constexpr UINT kCall = WM_APP + 1;

    void Send(const std::function<void()>& call) {
        SendMessageW(m_window, kCall, 0, reinterpret_cast<LPARAM>(&call));
    }
    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message != kCall)
            return DefWindowProcW(hwnd, message, wParam, lParam);
        (*reinterpret_cast<const std::function<void()>*>(lParam))();
        return 0;
    }

    CResultSink& m_target;
    HWND m_window = nullptr;
};

// The engine tests' tree, sink and network as the program's input form, with a registry of the
// test's own.
class SearchStartTest : public enginetest::SearchFixture {
protected:
    void SetUp() override {
        SearchFixture::SetUp();
        setenv("ORVANE_REGISTRY_DIR", m_registryDir.Path().c_str(), 1);
        platform::registry::ReopenStore();
        COrvane::SetListCtrl(&sink);
        COrvane::SetTreeCtrl(&tree);
        COrvane::searchCriteria = request.criteria;
    }
    void TearDown() override {
        SearchFixture::TearDown();
        COrvane::SetListCtrl(nullptr);
        COrvane::SetTreeCtrl(nullptr);
        COrvane::searchCriteria = SearchCriteria{};
        COrvane::additionalRanges.RemoveAll();
        COrvane::excludedRanges.RemoveAll();
        COrvane::nSearchRangeIndex = -1;
        COrvane::bExportAfterSearch = FALSE;
        platform::registry::ReopenStore();
    }

    static void StoreThreadCount(const wchar_t* count) {
        platform::registry::Profile profile(L"Orvane");
        profile.SetRegistryKey(L"Orvane");
        if (count == nullptr)
            profile.WriteProfileString(L"thread", nullptr, nullptr);
        else
            profile.WriteProfileInt(L"thread", L"count", std::stoi(count));
    }

    // folders x files under "My Computer", opened, with the test's folder as its one checked drive.
    void MakeFolders(int folders, int files) {
        for (int d = 0; d < folders; ++d) {
            const fs::path folder = m_files / ("d" + std::to_string(d));
            fs::create_directories(folder);
            for (int f = 0; f < files; ++f)
                std::ofstream(folder / ("f" + std::to_string(f) + ".txt")) << "content " << f;
        }
        const HTREEITEM myComputer = tree.AddLocalRoot(L"My Computer", kPartlyChecked);
        tree.Add(myComputer, Wide(m_files.Path()), kTreeLocal, kChecked);
    }

    std::ptrdiff_t CountOfCompleted() const {
        const auto events = sink.Events();
        return std::count(events.begin(), events.end(), L"status Search completed");
    }

    testsupport::TempDir m_registryDir;
    testsupport::TempDir m_files;
};

} // namespace

TEST_F(SearchStartTest, TheThreadCountComesFromTheProfileWithinItsBounds) {
    struct Case {
        const wchar_t* stored; // null: never stored
        int used;
    };
    for (const Case c : {Case{L"1", 1}, Case{L"7", 7}, Case{L"0", 1}, Case{L"-5", 1}, Case{L"500", 200},
                         Case{L"200", 200}, Case{nullptr, 40}}) {
        StoreThreadCount(c.stored);
        EXPECT_EQ(ReadSearchThreadCount(), c.used)
            << "stored " << (c.stored != nullptr ? platform::text::WideToUtf8(c.stored) : "nothing");
    }
}

TEST_F(SearchStartTest, TheTypedRangeIsSearchedOnceAndTheRowsRangesStayWhereTheyWere) {
    network->servers = {{L"127.0.0.1", {L"pub"}}, {L"127.0.0.10", {L"pub"}}};
    StoreThreadCount(L"1"); // one share thread takes the addresses in their order
    const auto address = [](int last) { return DWORD{0x7F000000u} | static_cast<DWORD>(last); };
    COrvane::additionalRanges.Add(CIPRange(address(1), address(1)));
    COrvane::additionalRanges.Add(CIPRange(CIPRange::kDeleted, CIPRange::kDeleted));
    COrvane::excludedRanges.Add(CIPRange(address(3), address(4)));
    COrvane::nSearchRangeIndex = COrvane::additionalRanges.Add(CIPRange(address(10), address(10)));
    COrvane::searchCriteria.nSearchArea = SearchCriteria::kAreaIpRanges;
    const std::wstring retrieves = L"status Retrieves information about shared resources on a ";
    const auto searched = [&] {
        sink.Clear();
        EXPECT_TRUE(StartSearch());
        EXPECT_TRUE(sink.WaitFor(L"status Search completed", std::chrono::seconds(60), true));
        StopSearch(TRUE);
        return sink.With(retrieves);
    };

    EXPECT_EQ(searched(), (std::vector<std::wstring>{L"\\\\127.0.0.10", L"\\\\127.0.0.1"}));
    ASSERT_EQ(COrvane::additionalRanges.GetSize(), 2);
    EXPECT_EQ(COrvane::additionalRanges[0], CIPRange(address(1), address(1)));
    EXPECT_TRUE(COrvane::additionalRanges[1].IsDeleted());
    EXPECT_EQ(COrvane::excludedRanges.GetSize(), 1);
    EXPECT_EQ(COrvane::nSearchRangeIndex, -1);

    EXPECT_EQ(searched(), (std::vector<std::wstring>{L"\\\\127.0.0.1"}));
}

TEST_F(SearchStartTest, StopAndStartKeepHandlingWhatTheEngineSendsToTheirThread) {
    MakeFolders(10, 10);
    WindowSink windowSink(sink);
    COrvane::SetListCtrl(&windowSink);

    for (int cycle = 0; cycle < 20; ++cycle) {
        sink.Clear();
        ASSERT_TRUE(StartSearch());
        StopSearch(TRUE);
        EXPECT_EQ(CountOfCompleted(), 1);
    }

    // A natural end: the master says "Search completed" through this thread's window while the
    // thread waits; the next start waits for that master while handling its messages.
    sink.Clear();
    ASSERT_TRUE(StartSearch());
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (engine::Searching() && std::chrono::steady_clock::now() < limit)
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_SENDMESSAGE);
    ASSERT_FALSE(engine::Searching());
    COrvane::bExportAfterSearch = TRUE; // set once the search is over: it belongs to the next one
    ASSERT_TRUE(StartSearch());
    EXPECT_FALSE(COrvane::bExportAfterSearch) << "the search that started took it";
    StopSearch(TRUE);
    const auto events = sink.Events();
    EXPECT_EQ(std::count(events.begin(), events.end(), L"status Search completed"), 2);
    EXPECT_EQ(std::count(events.begin(), events.end(), L"export"), 1);
    EXPECT_EQ(events.back(), L"export");
    COrvane::SetListCtrl(&sink);
}
