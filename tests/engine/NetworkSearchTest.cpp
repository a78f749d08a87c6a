// Searches over a fake network: the checked tree turned into shares, the share mask, the
// enumeration's growing buffer, a stop in the middle of the enumeration, and IP ranges.
#include "tests/engine/SearchFixture.h"

#include "engine/IPRange.h"
#include "engine/SearchRun.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>

using enginetest::SearchFixture;

namespace {

const std::wstring kRetrieves = L"status Retrieves information about shared resources on a ";

class NetworkSearchTest : public SearchFixture {
protected:
    void SetUp() override {
        SearchFixture::SetUp();
        network->servers = {{L"ALPHA", {L"music", L"films", L"IPC$"}}, {L"BETA", {L"musik", L"docs"}}};
    }

    // The paths walked, from the "Search in" texts, sorted; a path queued twice shows twice.
    std::multiset<std::wstring> Walked() const {
        const auto walked = sink.With(L"status Search in ");
        return {walked.begin(), walked.end()};
    }
    std::multiset<std::wstring> Rows() const {
        const auto rows = sink.With(L"item ");
        return {rows.begin(), rows.end()};
    }
};

} // namespace

TEST_F(NetworkSearchTest, ACheckedNetworkNeverOpenedIsEnumeratedThroughTheShareMask) {
    tree.Add(nullptr, L"Test Network", kTreeContainer, kChecked);
    struct Case {
        const wchar_t* fileMask;
        const wchar_t* shareMask;
        std::multiset<std::wstring> walked;
        std::multiset<std::wstring> rows;
    };
    const Case cases[] = {
        {L"*",
         L"",
         {L"\\\\ALPHA\\music", L"\\\\ALPHA\\films", L"\\\\ALPHA\\IPC$", L"\\\\BETA\\musik",
          L"\\\\BETA\\docs"},
         {}},
        {L"*", L"MU*", {L"\\\\ALPHA\\music", L"\\\\BETA\\musik"}, {}},
        // A share that two pieces select is queued twice.
        {L"*", L"m*;*ic", {L"\\\\ALPHA\\music", L"\\\\ALPHA\\music", L"\\\\BETA\\musik"}, {}},
        // Without file masks the matching shares are the results.
        {L"", L"mu*", {}, {L"\\\\ALPHA\\music (no details)", L"\\\\BETA\\musik (no details)"}},
        // Share masks keep their spaces.
        {L"*", L" mu*", {}, {}},
    };
    for (const Case& c : cases) {
        request.criteria.strFileMask = c.fileMask;
        request.criteria.strShareMask = c.shareMask;
        RunSearch();
        const std::string label = platform::text::WideToUtf8(c.shareMask);
        EXPECT_EQ(Walked(), c.walked) << label;
        EXPECT_EQ(Rows(), c.rows) << label;
        const auto retrieved = sink.With(kRetrieves);
        EXPECT_EQ(retrieved, (std::vector<std::wstring>{L"\\\\ALPHA", L"\\\\BETA"})) << label;
    }
}

TEST_F(NetworkSearchTest, WhatCouldNotBeReadIsCountedAndNamedInTheLastStatusText) {
    // No file system serves the shares here, so every share listed is a share that cannot be read.
    const HTREEITEM net = tree.Add(nullptr, L"Test Network", kTreeContainer, kPartlyChecked);
    const HTREEITEM group = tree.Add(net, L"WORKGROUP", kTreeDomain, kPartlyChecked);
    tree.Add(group, L"\\\\BETA", kTreeComputer, kChecked);
    tree.Add(group, L"\\\\GAMMA", kTreeComputer, kChecked); // not on the network
    const HTREEITEM alpha = tree.Add(group, L"\\\\ALPHA", kTreeComputer, kPartlyChecked);
    const HTREEITEM films = tree.Add(alpha, L"films", kTreeShare, kPartlyChecked);
    tree.Add(films, L"2020", kTreeShare, kChecked);
    RunSearch();
    EXPECT_EQ(engine::LastFailures(), (SearchFailures{1, 2, 1}));
    EXPECT_EQ(sink.With(L"status Search completed"),
              std::vector<std::wstring>{L"; 1 folder, 2 shares and 1 server could not be read"});

    // The next search starts from nothing.
    CMemorySearchTree nothing;
    request.tree = &nothing;
    RunSearch();
    EXPECT_EQ(engine::LastFailures(), SearchFailures{});
    EXPECT_EQ(sink.With(L"status Search completed"), std::vector<std::wstring>{L""});
}

TEST_F(NetworkSearchTest, AnOpenedTreeQueuesItsCheckedSharesAndFoldersByTheirPaths) {
    const HTREEITEM net = tree.Add(nullptr, L"Test Network", kTreeContainer, kPartlyChecked);
    const HTREEITEM group = tree.Add(net, L"WORKGROUP", kTreeDomain, kPartlyChecked);
    const HTREEITEM alpha = tree.Add(group, L"\\\\ALPHA", kTreeComputer, kPartlyChecked);
    tree.Add(alpha, L"music", kTreeShare, kChecked);
    const HTREEITEM films = tree.Add(alpha, L"films", kTreeShare, kPartlyChecked);
    tree.Add(films, L"2020", kTreeShare, kChecked);
    tree.Add(films, L"2021", kTreeShare, kUnchecked);
    tree.Add(alpha, L"IPC$", kTreeShare, kUnchecked);
    tree.Add(group, L"\\\\BETA", kTreeComputer, kChecked); // never opened: asked of the network
    tree.Add(group, L"\\\\GAMMA", kTreeComputer, kUnchecked);

    RunSearch();
    EXPECT_EQ(Walked(), (std::multiset<std::wstring>{L"\\\\ALPHA\\music", L"\\\\ALPHA\\films\\2020",
                                                     L"\\\\BETA\\musik", L"\\\\BETA\\docs"}));
    EXPECT_EQ(sink.With(kRetrieves), std::vector<std::wstring>{L"\\\\BETA"});

    // With a share mask an opened computer has every share tested, checked or not.
    request.criteria.strShareMask = L"*s";
    RunSearch();
    EXPECT_EQ(Walked(), (std::multiset<std::wstring>{L"\\\\ALPHA\\films", L"\\\\BETA\\docs"}));
    EXPECT_EQ(sink.With(kRetrieves), (std::vector<std::wstring>{L"\\\\ALPHA", L"\\\\BETA"}));
}

TEST_F(NetworkSearchTest, AnEntryTooLargeForTheBufferGrowsItAndNothingIsDropped) {
    const std::wstring longName(9000, L'L');
    network->servers[longName] = {L"share"};
    tree.Add(nullptr, L"Test Network", kTreeContainer, kChecked);
    RunSearch();
    const auto retrieved = sink.With(kRetrieves);
    EXPECT_EQ(retrieved, (std::vector<std::wstring>{L"\\\\ALPHA", L"\\\\BETA", L"\\\\" + longName}));
    EXPECT_EQ(Walked().count(L"\\\\" + longName + L"\\share"), 1u);
}

TEST_F(NetworkSearchTest, StopDuringTheEnumerationEndsTheSearchAtOnce) {
    for (int i = 0; i < 100; ++i)
        network->servers[L"S" + std::to_wstring(100 + i)] = {L"share"};
    // The fifth computer answers only once the stop was asked for, like a slow one.
    network->onListShares = [](const std::wstring& server) {
        if (server != L"S104")
            return;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!engine::StopRequested() && std::chrono::steady_clock::now() < limit)
            std::this_thread::yield();
    };
    tree.Add(nullptr, L"Test Network", kTreeContainer, kChecked);
    ASSERT_TRUE(StartSearch(request));
    ASSERT_TRUE(sink.WaitFor(kRetrieves + L"\\\\S104"));
    StopSearch(TRUE);

    EXPECT_FALSE(engine::Searching());
    const auto retrieved = sink.With(kRetrieves);
    EXPECT_EQ(retrieved.back(), L"\\\\S104");
    EXPECT_EQ(retrieved.size(), 7u); // ALPHA, BETA, S100 to S104
    EXPECT_EQ(sink.With(L"status Search completed").size(), 1u);
}

TEST_F(NetworkSearchTest, AnIpSearchListsTheAllowedAddressesLastRangeFirst) {
    network->servers = {
        {L"127.0.0.1", {L"pub"}}, {L"127.0.0.2", {L"pub", L"priv"}}, {L"127.0.0.5", {L"pub"}}};
    request.threadCount = 1; // one share thread takes the addresses in their order
    const auto address = [](int last) { return DWORD{0x7F000000u} | static_cast<DWORD>(last); };
    request.additionalRanges = {CIPRange(address(1), address(6)),
                                CIPRange(CIPRange::kDeleted, CIPRange::kDeleted),
                                CIPRange(address(9), address(8)), CIPRange(address(10), address(10))};
    request.excludedRanges = {CIPRange(address(3), address(4))};
    request.criteria.nSearchArea = SearchCriteria::kAreaIpRanges;

    RunSearch();
    EXPECT_EQ(sink.With(kRetrieves),
              (std::vector<std::wstring>{L"\\\\127.0.0.10", L"\\\\127.0.0.6", L"\\\\127.0.0.5",
                                         L"\\\\127.0.0.2", L"\\\\127.0.0.1"}));
    EXPECT_EQ(Walked(), (std::multiset<std::wstring>{L"\\\\127.0.0.5\\pub", L"\\\\127.0.0.2\\pub",
                                                     L"\\\\127.0.0.2\\priv", L"\\\\127.0.0.1\\pub"}));
    EXPECT_EQ(sink.Events().back(), L"percent 100");

    // Nothing left to visit: it ends like an empty tree search.
    request.excludedRanges.push_back(CIPRange(0, 0xFFFFFFFE));
    RunSearch();
    EXPECT_TRUE(sink.With(kRetrieves).empty());
    EXPECT_EQ(sink.Events().back(), L"percent 100");
}
