#pragma once
// What the search-run tests share: the tree in memory, a sink that records what the engine says
// in order, a small fake network, and a fixture whose request searches them.

#include "engine/MemorySearchTree.h"
#include "engine/Orvane.h"
#include "engine/ResultSink.h"
#include "engine/Search.h"
#include "engine/SearchTree.h"
#include "platform/base/TextCodec.h"
#include "platform/net/Net.h"
#include "platform/net/NetworkProvider.h"
#include "tests/support/Printers.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace enginetest {

// Every call as one line, in the order the calls came: "item <path>", "status <text>",
// "count <text>", "percent <n>", "state <0|1>", "clear", "export".
class EventSink : public CResultSink {
public:
    void AddItem(const CFoundItem& item) override {
        Record(L"item " + item.GetPath().Str() + (item.IsNoDetails() ? L" (no details)" : L""));
    }
    void ClearResults() override { Record(L"clear"); }
    void SetStatusText(const CString& text) override {
        Record(L"status " + text.Str());
        if (onStatus)
            onStatus(text);
    }
    void SetItemCountText(const CString& text) override { Record(L"count " + text.Str()); }
    void SetPercent(int percent) override { Record(L"percent " + std::to_wstring(percent)); }
    void SetSearchState(BOOL searching) override { Record(L"state " + std::to_wstring(searching)); }
    void ExportResults() override { Record(L"export"); }

    std::vector<std::wstring> Events() const {
        const std::lock_guard<std::mutex> hold(m_lock);
        return m_events;
    }
    void Clear() {
        const std::lock_guard<std::mutex> hold(m_lock);
        m_events.clear();
    }
    // Waits until an event equal to the text (or, with prefix, beginning with it) has come, at
    // most a bounded time.
    bool WaitFor(const std::wstring& event, std::chrono::seconds limit = std::chrono::seconds(60),
                 bool prefix = false) {
        // Each wake looks only at the events that came since the last: rescanning them all made a
        // flood of rows quadratic, and held the recorder's lock against the thread adding them.
        std::unique_lock<std::mutex> hold(m_lock);
        std::size_t checked = 0;
        return m_changed.wait_for(hold, limit, [&] {
            if (checked > m_events.size()) // cleared meanwhile
                checked = 0;
            for (; checked < m_events.size(); ++checked)
                if (prefix ? m_events[checked].rfind(event, 0) == 0 : m_events[checked] == event)
                    return true;
            return false;
        });
    }
    // Events starting with the prefix, with the prefix taken off, in order.
    std::vector<std::wstring> With(const std::wstring& prefix) const {
        std::vector<std::wstring> found;
        for (const std::wstring& e : Events())
            if (e.rfind(prefix, 0) == 0)
                found.push_back(e.substr(prefix.size()));
        return found;
    }

    // Runs on whichever engine thread writes the status, outside the recorder's lock.
    std::function<void(const CString&)> onStatus;

private:
    void Record(std::wstring event) {
        {
            const std::lock_guard<std::mutex> hold(m_lock);
            m_events.push_back(std::move(event));
        }
        m_changed.notify_all();
    }

    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<std::wstring> m_events;
};

// One provider "Test Network" holding the workgroup WORKGROUP, whose servers and shares a test
// chooses. Servers are named as the provider gives them: "\\name".
class FakeNetwork : public platform::net::NetworkProvider {
public:
    DWORD Enumerate(const platform::net::NetResource* container,
                    std::vector<platform::net::NetResource>& children) override {
        if (container == nullptr ||
            (container->remoteName.empty() && container->provider == L"Test Network")) {
            children = {{RESOURCE_GLOBALNET, RESOURCETYPE_ANY, RESOURCEDISPLAYTYPE_DOMAIN,
                         RESOURCEUSAGE_CONTAINER, L"", L"WORKGROUP", L"", L"Test Network"}};
            return NO_ERROR;
        }
        if (container->remoteName != L"WORKGROUP")
            return ERROR_BAD_NETPATH;
        children.clear();
        for (const auto& [server, shares] : servers)
            children.push_back({RESOURCE_GLOBALNET, RESOURCETYPE_ANY, RESOURCEDISPLAYTYPE_SERVER,
                                RESOURCEUSAGE_CONTAINER, L"", L"\\\\" + server, L"", L"Test Network"});
        return NO_ERROR;
    }
    DWORD ListShares(const std::wstring& server, std::vector<platform::net::ShareInfo>& shares) override {
        if (onListShares)
            onListShares(server);
        const auto found = servers.find(server);
        if (found == servers.end())
            return ERROR_BAD_NETPATH;
        shares.clear();
        for (const std::wstring& share : found->second)
            shares.push_back({share, STYPE_DISKTREE, L""});
        return NO_ERROR;
    }

    std::map<std::wstring, std::vector<std::wstring>> servers; // name without backslashes
    std::function<void(const std::wstring&)> onListShares;
};

// Gives each test its own sink, tree and network, and a request of every file in the tree on four
// threads; leaves the engine idle afterwards.
class SearchFixture : public testing::Test {
protected:
    void SetUp() override {
        request.criteria.strFileMask = L"*";
        request.threadCount = 4;
        request.tree = &tree;
        request.sink = &sink;
        platform::net::SetNetworkProvider(network);
    }
    void TearDown() override {
        StopSearch(TRUE);
        platform::net::SetNetworkProvider(nullptr);
    }

    // Starts a search of the request and waits for its natural end, the master included.
    void RunSearch() {
        sink.Clear();
        ASSERT_TRUE(StartSearch(request));
        ASSERT_TRUE(sink.WaitFor(L"status Search completed", std::chrono::seconds(60), true))
            << "the search did not end";
        StopSearch(TRUE); // already ended: only waits for the master to finish
    }

    static CString Wide(const std::filesystem::path& path) {
        return CString(platform::text::Utf8ToWide(path.string()).c_str());
    }

    EventSink sink;
    CMemorySearchTree tree;
    std::shared_ptr<FakeNetwork> network = std::make_shared<FakeNetwork>();
    SearchRequest request;
};

} // namespace enginetest
