// CTreeCtrlEx opening network nodes while the network holds its answer: the window goes on
// taking input, the node fills when the answer comes, and an answer whose node went, whose
// window closed or that a search overtook changes nothing.

#include "app/SearchStart.h"
#include "app/TreeCtrlEx.h"
#include "app/TreeSearchAdapter.h"
#include "engine/Orvane.h"
#include "engine/ResultSink.h"
#include "engine/SearchTree.h"
#include "platform/controls/MessageBoxRecorder.h"
#include "platform/gdi/SystemImages.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/RemoteFileSystem.h"
#include "platform/registry/Registry.h"
#include "platform/user/Cursor.h"
#include "platform/user/InputDriver.h"
#include "tests/afx/AfxTestWindows.h"
#include "tests/engine/SearchFixture.h"
#include "tests/support/HeldSearch.h"
#include "tests/support/Printers.h"
#include "tests/support/TempDir.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace treenetworktest {

constexpr auto kBound = std::chrono::seconds(20);

// Holds every caller until the test opens it, at most a bounded time, so that a window that
// waited for its answer would still come back, late, and fail the test rather than hang it.
class Gate {
public:
    void Pass() {
        std::unique_lock<std::mutex> hold(m_lock);
        ++m_waiting;
        m_changed.notify_all();
        m_changed.wait_for(hold, kBound, [this] { return m_open; });
        --m_waiting;
        ++m_passed;
        m_changed.notify_all();
    }
    void Open() {
        const std::lock_guard<std::mutex> hold(m_lock);
        m_open = true;
        m_changed.notify_all();
    }
    // Holds the callers that come from now on.
    void Close() {
        const std::lock_guard<std::mutex> hold(m_lock);
        m_open = false;
    }
    // Waits until that many callers are held, or have passed since the test began; whether they were.
    bool WaitForWaiting(int count) {
        std::unique_lock<std::mutex> hold(m_lock);
        return m_changed.wait_for(hold, kBound, [&] { return m_waiting == count; });
    }
    bool WaitForPassed(int count) {
        std::unique_lock<std::mutex> hold(m_lock);
        return m_changed.wait_for(hold, kBound, [&] { return m_passed == count; });
    }
    int Passed() {
        const std::lock_guard<std::mutex> hold(m_lock);
        return m_passed;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_open = false;
    int m_waiting = 0;
    int m_passed = 0;
};

// The engine tests' network, each level and share listing held at the gate.
class HeldNetwork : public enginetest::FakeNetwork {
public:
    HeldNetwork() {
        servers = {{L"BETA", {L"musik", L"docs"}}, {L"ALPHA", {L"music", L"IPC$"}}};
        onListShares = [this](const std::wstring&) { gate->Pass(); };
    }
    DWORD Enumerate(const platform::net::NetResource* container,
                    std::vector<platform::net::NetResource>& children) override {
        gate->Pass();
        return FakeNetwork::Enumerate(container, children);
    }

    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
};

class ListedFolder : public platform::kernel::FileListing {
public:
    explicit ListedFolder(std::vector<WIN32_FIND_DATAW> entries) : m_entries(std::move(entries)) {}
    bool Next(WIN32_FIND_DATAW& out) override {
        if (m_next == m_entries.size()) {
            SetLastError(ERROR_NO_MORE_FILES);
            return false;
        }
        out = m_entries[m_next++];
        return true;
    }

private:
    std::vector<WIN32_FIND_DATAW> m_entries;
    std::size_t m_next = 0;
};

// Shares on the network: \\ALPHA\music holds the file a.mp3 and the folder deep; nothing else
// can be listed. Every listing is held at the gate.
class HeldShares : public platform::kernel::RemoteFileSystem {
public:
    explicit HeldShares(std::shared_ptr<Gate> gate) : m_gate(std::move(gate)) {}
    std::unique_ptr<platform::kernel::FileListing> OpenListing(std::wstring_view folder,
                                                               const platform::kernel::FileMask&) override {
        m_gate->Pass();
        if (folder != L"\\\\ALPHA\\music\\") {
            SetLastError(ERROR_BAD_NET_NAME);
            return nullptr;
        }
        return std::make_unique<ListedFolder>(
            std::vector<WIN32_FIND_DATAW>{Entry(L"a.mp3", 0), Entry(L"deep", FILE_ATTRIBUTE_DIRECTORY)});
    }
    std::unique_ptr<platform::kernel::RemoteFile> OpenFile(std::wstring_view) override { return nullptr; }
    bool GetAttributes(std::wstring_view, WIN32_FILE_ATTRIBUTE_DATA&) override { return false; }

private:
    static WIN32_FIND_DATAW Entry(const wchar_t* name, DWORD attributes) {
        WIN32_FIND_DATAW entry{};
        entry.dwFileAttributes = attributes;
        wcscpy(entry.cFileName, name);
        return entry;
    }

    std::shared_ptr<Gate> m_gate;
};

class ListSink : public CResultSink {
public:
    void AddItem(const CFoundItem& item) override { events.push_back(L"item " + item.GetPath().Str()); }
    void ClearResults() override { events.push_back(L"clear"); }
    void SetStatusText(const CString&) override {}
    void SetItemCountText(const CString&) override {}
    void SetPercent(int) override {}
    void SetSearchState(BOOL) override {}
    void ExportResults() override {}

    std::vector<std::wstring> events;
};

class TreeCtrlExNetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), L"tree", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                                      0, 400, 500, nullptr, nullptr));
        ASSERT_TRUE(tree.Create(WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT,
                                afxtest::Bounds(0, 0, 380, 460), &m_parent, 1002));
        platform::net::SetNetworkProvider(m_network);
        platform::kernel::SetRemoteFileSystem(std::make_shared<HeldShares>(m_network->gate));
        m_adapter = std::make_unique<CTreeSearchAdapter>(tree);
        COrvane::SetTreeCtrl(m_adapter.get());
        COrvane::SetListCtrl(&sink);
        // The network as the pane leaves it: its provider's node, not opened yet.
        network = tree.InsertFolderItem(L"Test Network", nullptr);
        tree.SetCheckState(network, kChecked);
        tree.SetItemImage(network, 1, 1);
    }
    void TearDown() override {
        // Whatever a test left held goes through, and no worker is left inside the network.
        m_network->gate->Open();
        if (::IsWindow(tree.GetSafeHwnd()))
            PumpWhileReading();
        m_adapter.reset();
        COrvane::SetTreeCtrl(nullptr);
        COrvane::SetListCtrl(nullptr);
        if (::IsWindow(m_parent.GetSafeHwnd()))
            m_parent.DestroyWindow();
        platform::kernel::SetRemoteFileSystem(nullptr);
        platform::net::SetNetworkProvider(nullptr);
        afxtest::DrainQueue();
    }

    Gate& gate() { return *m_network->gate; }

    // Handles messages while the tree awaits an answer, at most a bounded time.
    void PumpWhileReading() {
        const auto limit = std::chrono::steady_clock::now() + kBound;
        MSG msg;
        while (tree.IsReadingNetwork() && std::chrono::steady_clock::now() < limit) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageW(&msg);
        }
        EXPECT_FALSE(tree.IsReadingNetwork()) << "no answer came";
    }

    // The child with the text, or null.
    HTREEITEM Child(HTREEITEM parent, const wchar_t* text) const {
        for (HTREEITEM each = tree.GetChildItem(parent); each != nullptr;
             each = tree.GetNextSiblingItem(each)) {
            if (tree.GetItemText(each) == text)
                return each;
        }
        return nullptr;
    }
    // "text data image/selected check" of each child, in order; placeholders show as "-".
    std::vector<std::wstring> Children(HTREEITEM parent) const {
        std::vector<std::wstring> rows;
        for (HTREEITEM child = tree.GetChildItem(parent); child != nullptr;
             child = tree.GetNextSiblingItem(child)) {
            if (tree.GetItemText(child).IsEmpty()) {
                rows.push_back(L"-");
                continue;
            }
            int image = 0;
            int selected = 0;
            tree.GetItemImage(child, image, selected);
            rows.push_back(tree.GetItemText(child).Str() + L" " +
                           std::to_wstring(static_cast<LONG_PTR>(tree.GetItemData(child))) + L" " +
                           std::to_wstring(image) + L"/" + std::to_wstring(selected) + L" " +
                           std::to_wstring(tree.GetCheckState(child)));
        }
        return rows;
    }
    void DoubleClick(HTREEITEM item) {
        RECT label{};
        tree.GetItemRect(item, &label, TRUE);
        tree.SelectItem(item);
        tree.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(label.left + 3, (label.top + label.bottom) / 2));
    }
    // Opens the node as the user does and lets the answer come.
    void Open(HTREEITEM item) {
        gate().Open();
        tree.Expand(item, TVE_EXPAND);
        PumpWhileReading();
    }
    // The mouse comes to rest over the tree; the cursor it then shows.
    HCURSOR CursorOverTree() {
        RECT rect{};
        tree.GetWindowRect(&rect);
        platform::user::input::MoveMouse(POINT{rect.left + 150, rect.bottom - 20});
        platform::user::input::PumpUntilIdle();
        return ::GetCursor();
    }

    CWnd m_parent;
    CTreeCtrlEx tree;
    ListSink sink;
    HTREEITEM network = nullptr;
    platform::controls::MessageBoxRecorder boxes;
    std::shared_ptr<HeldNetwork> m_network = std::make_shared<HeldNetwork>();
    std::unique_ptr<CTreeSearchAdapter> m_adapter;
};

TEST_F(TreeCtrlExNetworkTest, TheWindowAnswersWhileTheNetworkHoldsAndTheNodeFillsWhenTheAnswerComes) {
    const HCURSOR wait = ::LoadCursorW(nullptr, IDC_WAIT);
    struct Step {
        const char* label;
        std::vector<const wchar_t*> path; // from the network's node down to the node opened
        bool doubleClick;                 // else an expansion
        std::vector<std::wstring> children;
        std::vector<std::wstring> events;
        std::size_t boxes;
    };
    const Step steps[] = {
        {"network", {}, false, {L"WORKGROUP 1 2/2 2"}, {}, 0},
        {"workgroup", {L"WORKGROUP"}, false, {L"\\\\ALPHA 2 3/3 2", L"\\\\BETA 2 3/3 2"}, {}, 0},
        {"computer",
         {L"WORKGROUP", L"\\\\ALPHA"},
         true,
         {L"IPC$ -2 5/4 2", L"music -2 5/4 2"},
         {L"clear", L"item \\\\ALPHA\\music", L"item \\\\ALPHA\\IPC$"},
         0},
        {"share",
         {L"WORKGROUP", L"\\\\ALPHA", L"music"},
         false,
         {L"deep -2 5/4 2"},
         {L"clear", L"item \\\\ALPHA\\music\\a.mp3", L"item \\\\ALPHA\\music\\deep"},
         0},
        // A share that cannot be listed tells why once its answer comes, and loses its button.
        {"unlisted share", {L"WORKGROUP", L"\\\\ALPHA", L"IPC$"}, false, {}, {}, 1},
    };
    for (const Step& step : steps) {
        HTREEITEM item = network;
        for (const wchar_t* text : step.path)
            item = Child(item, text);
        ASSERT_NE(item, nullptr) << step.label;
        const std::vector<std::wstring> before = Children(item);
        sink.events.clear();
        const int passed = gate().Passed();
        if (step.doubleClick)
            DoubleClick(item);
        else
            tree.Expand(item, TVE_EXPAND);
        // The network holds its answer, yet the opening came back and the window takes input.
        ASSERT_TRUE(gate().WaitForWaiting(1)) << step.label;
        EXPECT_TRUE(tree.IsReadingNetwork()) << step.label;
        ::SetFocus(tree.GetSafeHwnd());
        tree.SelectItem(network);
        platform::user::input::TypeKey(VK_DOWN);
        platform::user::input::PumpUntilIdle();
        EXPECT_NE(tree.GetSelectedItem(), network) << step.label << ": the key was not handled";
        EXPECT_EQ(CursorOverTree(), wait) << step.label;
        EXPECT_EQ(Children(item), before) << step.label;
        EXPECT_TRUE(sink.events.empty()) << step.label;
        EXPECT_TRUE(boxes.Texts().empty()) << step.label;
        EXPECT_EQ(gate().Passed(), passed) << step.label;

        gate().Open();
        PumpWhileReading();
        EXPECT_EQ(Children(item), step.children) << step.label;
        EXPECT_EQ(sink.events, step.events) << step.label;
        EXPECT_EQ(boxes.Texts().size(), step.boxes) << step.label;
        EXPECT_NE(CursorOverTree(), wait) << step.label;
        gate().Close();
    }
}

TEST_F(TreeCtrlExNetworkTest,
       QueriesWaitTheirTurnAndAnAnswerWhoseNodeWentOrThatASearchOvertookChangesNothing) {
    testsupport::TempDir registry;
    setenv("ORVANE_REGISTRY_DIR", registry.Path().c_str(), 1);
    platform::registry::ReopenStore();
    COrvane::searchCriteria = SearchCriteria{};
    COrvane::searchCriteria.strFileMask = L"*.mp3";
    // The tree as far as the workgroup's computers, with the network's node unchecked so that a
    // search reads the tree and asks no network.
    HTREEITEM group = nullptr;
    const auto openWorkgroup = [&] {
        tree.DeleteAllItems();
        network = tree.InsertFolderItem(L"Test Network", nullptr);
        tree.SetCheckState(network, kUnchecked);
        Open(network);
        group = Child(network, L"WORKGROUP");
        Open(group);
        gate().Close();
    };
    const std::vector<std::wstring> alphaShares{L"IPC$ -2 5/4 1", L"music -2 5/4 1"};

    // Two nodes asked for at once: the second waits its turn behind the first.
    openWorkgroup();
    const int passed = gate().Passed();
    tree.Expand(Child(group, L"\\\\ALPHA"), TVE_EXPAND);
    tree.Expand(Child(group, L"\\\\BETA"), TVE_EXPAND);
    ASSERT_TRUE(gate().WaitForWaiting(1));
    sink.events.clear();
    gate().Open();
    PumpWhileReading();
    EXPECT_EQ(gate().Passed(), passed + 2);
    EXPECT_EQ(Children(Child(group, L"\\\\ALPHA")), alphaShares);
    EXPECT_EQ(Children(Child(group, L"\\\\BETA")),
              (std::vector<std::wstring>{L"docs -2 5/4 1", L"musik -2 5/4 1"}));
    EXPECT_EQ(sink.events,
              (std::vector<std::wstring>{L"clear", L"item \\\\ALPHA\\music", L"item \\\\ALPHA\\IPC$",
                                         L"clear", L"item \\\\BETA\\musik", L"item \\\\BETA\\docs"}));

    enum class Meanwhile { NodeDeleted, TreeEmptied, SearchRuns, SearchRanAndEnded };
    struct Case {
        const char* label;
        Meanwhile meanwhile;
    };
    const Case cases[] = {
        {"node deleted, its handle used again", Meanwhile::NodeDeleted},
        {"tree emptied and filled anew", Meanwhile::TreeEmptied},
        {"a search runs", Meanwhile::SearchRuns},
        {"a search ran and ended", Meanwhile::SearchRanAndEnded},
    };
    for (const Case& c : cases) {
        openWorkgroup();
        const HTREEITEM alpha = Child(group, L"\\\\ALPHA");
        tree.Expand(alpha, TVE_EXPAND);
        ASSERT_TRUE(gate().WaitForWaiting(1)) << c.label;
        sink.events.clear();
        // The node the answer is for, unless it went; its stand-in, if any, must stay as it is.
        HTREEITEM answered = alpha;
        HTREEITEM standIn = nullptr;
        std::optional<testsupport::HeldSearch> search;
        switch (c.meanwhile) {
        case Meanwhile::NodeDeleted:
            tree.DeleteItem(alpha);
            standIn = tree.InsertFolderItem(L"\\\\ALPHA", group);
            tree.SetItemData(standIn, kTreeComputer);
            answered = nullptr;
            break;
        case Meanwhile::TreeEmptied:
            // As loading a parameter file does.
            tree.DeleteAllItems();
            standIn = tree.InsertFolderItem(L"\\\\ALPHA", nullptr);
            tree.SetItemData(standIn, kTreeComputer);
            answered = nullptr;
            break;
        case Meanwhile::SearchRuns:
            search.emplace();
            ASSERT_TRUE(search->Started()) << c.label;
            break;
        case Meanwhile::SearchRanAndEnded:
            ASSERT_TRUE(StartSearch()) << c.label;
            while (engine::Searching()) {
                MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
                MSG msg;
                while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
                    DispatchMessageW(&msg);
            }
            StopSearch(TRUE);
            break;
        }
        const std::vector<std::wstring> listed = sink.events;
        const int asked = gate().Passed();
        gate().Open();
        PumpWhileReading();
        EXPECT_EQ(gate().Passed(), asked + 1) << c.label;
        EXPECT_EQ(sink.events, listed) << c.label << ": the list was changed";
        if (standIn != nullptr) {
            EXPECT_EQ(Children(standIn), std::vector<std::wstring>{L"-"}) << c.label;
        }
        if (answered != nullptr) {
            // Folded back with its placeholder, it can be opened again once the search is over.
            EXPECT_EQ(tree.GetItemState(answered, TVIS_EXPANDED), 0u) << c.label;
            EXPECT_EQ(Children(answered), std::vector<std::wstring>{L"-"}) << c.label;
            search.reset();
            Open(answered);
            EXPECT_EQ(Children(answered), alphaShares) << c.label;
        }
    }
    platform::registry::ReopenStore();
}

TEST_F(TreeCtrlExNetworkTest, TheWindowClosesWhileTheNetworkHoldsItsAnswer) {
    Open(network);
    const HTREEITEM group = Child(network, L"WORKGROUP");
    Open(group);
    gate().Close();
    const int passed = gate().Passed();
    tree.Expand(Child(group, L"\\\\ALPHA"), TVE_EXPAND);
    tree.Expand(Child(group, L"\\\\BETA"), TVE_EXPAND);
    ASSERT_TRUE(gate().WaitForWaiting(1));
    sink.events.clear();
    m_parent.DestroyWindow();
    EXPECT_FALSE(::IsWindow(tree.GetSafeHwnd()));
    EXPECT_EQ(gate().Passed(), passed) << "closing waited for the network";
    // The answer has nowhere to go; the query behind it is never asked.
    gate().Open();
    ASSERT_TRUE(gate().WaitForPassed(passed + 1));
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
    EXPECT_TRUE(sink.events.empty());
}

} // namespace treenetworktest
