// The network tree's population: levels from the provider, a computer's shares and a folder's
// entries, into the tree and the result list.
#include "tests/engine/SearchFixture.h"

#include "engine/TreePopulation.h"
#include "tests/support/HeldSearch.h"

#include <fstream>
#include <future>
#include <optional>

using enginetest::SearchFixture;

namespace {

// The population fills the tree and the list the user interface has set, on its own thread.
class TreePopulationTest : public SearchFixture {
protected:
    void SetUp() override {
        SearchFixture::SetUp();
        COrvane::SetTreeCtrl(&tree);
        COrvane::SetListCtrl(&sink);
        network->servers = {{L"BETA", {L"musik", L"docs"}}, {L"ALPHA", {L"music", L"IPC$"}}};
    }
    void TearDown() override {
        COrvane::SetTreeCtrl(nullptr);
        COrvane::SetListCtrl(nullptr);
        engine::SetFolderErrorHandler(nullptr);
        SearchFixture::TearDown();
    }

    // "text data image/selected check" of each child, in order; placeholders show as "-".
    std::vector<std::wstring> Children(HTREEITEM parent) const {
        std::vector<std::wstring> rows;
        for (HTREEITEM child = parent != nullptr ? tree.GetChildItem(parent) : tree.GetRootItem();
             child != nullptr; child = tree.GetNextSiblingItem(child)) {
            if (tree.GetItemText(child).IsEmpty()) {
                rows.push_back(L"-");
                continue;
            }
            rows.push_back(tree.GetItemText(child).Str() + L" " +
                           std::to_wstring(static_cast<int>(tree.GetItemData(child))) + L" " +
                           std::to_wstring(tree.GetItemImage(child)) + L"/" +
                           std::to_wstring(tree.GetSelectedImage(child)) + L" " +
                           std::to_wstring(tree.GetCheckState(child)));
        }
        return rows;
    }
};

TEST_F(TreePopulationTest, LevelsComeSortedWithTheirKindsImagesAndTheParentsCheck) {
    // The fake network's top level holds its workgroup; a new top-level node starts checked.
    FillNetworkLevel(nullptr, -1);
    EXPECT_EQ(Children(nullptr), std::vector<std::wstring>{L"WORKGROUP 1 2/2 2"});
    EXPECT_EQ(Children(tree.GetRootItem()), std::vector<std::wstring>{L"-"});

    // A top-level node is opened by its provider's name.
    const HTREEITEM net = tree.InsertFolderItem(L"Test Network", nullptr);
    tree.SetCheckState(net, kPartlyChecked);
    FillNetworkLevel(net, static_cast<int>(kTreeContainer));
    EXPECT_EQ(Children(net), std::vector<std::wstring>{L"WORKGROUP 1 2/2 3"});
    const HTREEITEM group = tree.GetFirstRealChild(net);
    tree.SetCheckState(group, kUnchecked);

    // A computer whose entry does not fit the enumeration's buffer is not dropped.
    const std::wstring longName(9000, L'Z');
    network->servers[longName] = {};
    FillNetworkLevel(group, static_cast<int>(kTreeDomain));
    EXPECT_EQ(Children(group), (std::vector<std::wstring>{L"\\\\ALPHA 2 3/3 1", L"\\\\BETA 2 3/3 1",
                                                          L"\\\\" + longName + L" 2 3/3 1"}));
    EXPECT_EQ(Children(tree.GetFirstRealChild(group)), std::vector<std::wstring>{L"-"});
    // A filled level is not filled again.
    FillNetworkLevel(group, static_cast<int>(kTreeDomain));
    EXPECT_EQ(Children(group).size(), 3u);
    EXPECT_TRUE(sink.Events().empty());
}

TEST_F(TreePopulationTest, AComputerListsItsSharesEveryTimeButAddsThemOnce) {
    const HTREEITEM group = tree.Add(nullptr, L"WORKGROUP", kTreeDomain, kChecked);
    const HTREEITEM alpha = tree.InsertFolderItem(L"\\\\ALPHA", group);
    tree.SetItemData(alpha, kTreeComputer);
    tree.SetCheckState(alpha, kChecked);
    const std::vector<std::wstring> listed{L"clear", L"item \\\\ALPHA\\music (no details)",
                                           L"item \\\\ALPHA\\IPC$ (no details)"};
    for (int round = 0; round < 2; ++round) {
        sink.Clear();
        FillNetworkLevel(alpha, kTreeComputer);
        EXPECT_EQ(sink.Events(), listed) << "round " << round;
        EXPECT_EQ(Children(alpha), (std::vector<std::wstring>{L"IPC$ -2 5/4 2", L"music -2 5/4 2"}))
            << "round " << round;
    }
    // While a search runs, opening changes nothing.
    const HTREEITEM beta = tree.InsertFolderItem(L"\\\\BETA", group);
    tree.SetItemData(beta, kTreeComputer);
    const testsupport::HeldSearch search;
    ASSERT_TRUE(search.Started());
    sink.Clear();
    FillNetworkLevel(beta, kTreeComputer);
    EXPECT_TRUE(sink.Events().empty());
    EXPECT_EQ(Children(beta), std::vector<std::wstring>{L"-"});
}

TEST_F(TreePopulationTest, AFolderThatCannotBeListedIsToldAndLeftAlone) {
    const HTREEITEM alpha = tree.Add(nullptr, L"\\\\NOWHERE", kTreeComputer, kChecked);
    const HTREEITEM share = tree.InsertFolderItem(L"missing", alpha);
    tree.SetItemData(share, kTreeShare);
    std::vector<CString> told;
    engine::SetFolderErrorHandler([&](const CString& text) { told.push_back(text); });
    FillNetworkLevel(share, static_cast<int>(kTreeShare));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_FALSE(told[0].IsEmpty());
    EXPECT_TRUE(sink.Events().empty());
    EXPECT_EQ(Children(share), std::vector<std::wstring>{L"-"});
}

TEST_F(TreePopulationTest, AnAnswerAskedOffTheTreeIsAppliedLaterAsOpeningTheNodeWould) {
    const HTREEITEM net = tree.InsertFolderItem(L"Test Network", nullptr);
    tree.SetCheckState(net, kChecked);
    const HTREEITEM group = tree.InsertFolderItem(L"WORKGROUP", net);
    tree.SetItemData(group, kTreeDomain);
    tree.SetCheckState(group, kUnchecked);
    const HTREEITEM alpha = tree.InsertFolderItem(L"\\\\ALPHA", nullptr);
    tree.SetItemData(alpha, kTreeComputer);
    tree.SetCheckState(alpha, kChecked);
    struct Case {
        const char* label;
        HTREEITEM item;
        engine::NetworkQuery::Kind kind;
        std::vector<std::wstring> children;
        std::vector<std::wstring> events;
    };
    const Case cases[] = {
        {"level", group, engine::NetworkQuery::Kind::Level, {L"\\\\ALPHA 2 3/3 1", L"\\\\BETA 2 3/3 1"}, {}},
        {"shares",
         alpha,
         engine::NetworkQuery::Kind::Shares,
         {L"IPC$ -2 5/4 2", L"music -2 5/4 2"},
         {L"clear", L"item \\\\ALPHA\\music (no details)", L"item \\\\ALPHA\\IPC$ (no details)"}},
    };
    for (const Case& c : cases) {
        sink.Clear();
        const std::vector<std::wstring> before = Children(c.item);
        const std::optional<engine::NetworkQuery> query =
            engine::NetworkQueryFor(c.item, static_cast<int>(tree.GetItemData(c.item)));
        ASSERT_TRUE(query.has_value()) << c.label;
        EXPECT_EQ(query->kind, c.kind) << c.label;
        // Asked on a thread of its own, the network's answer changes neither the tree nor the list.
        const engine::NetworkAnswer answer = std::async(std::launch::async, engine::AskNetwork, *query).get();
        EXPECT_EQ(Children(c.item), before) << c.label;
        EXPECT_TRUE(sink.Events().empty()) << c.label;

        engine::ApplyNetworkAnswer(c.item, answer);
        EXPECT_EQ(Children(c.item), c.children) << c.label;
        EXPECT_EQ(sink.Events(), c.events) << c.label;
        // An answer that comes after the node was filled adds no second set of children.
        engine::ApplyNetworkAnswer(c.item, answer);
        EXPECT_EQ(Children(c.item), c.children) << c.label;
    }
    // A filled level asks nothing; listings ask nothing while a search runs, and an answer that
    // comes while one runs changes neither the list nor the tree.
    EXPECT_FALSE(engine::NetworkQueryFor(group, static_cast<int>(kTreeDomain)).has_value());
    const HTREEITEM beta = tree.Add(group, L"\\\\BETA", kTreeComputer, kChecked);
    const engine::NetworkAnswer late =
        engine::AskNetwork(*engine::NetworkQueryFor(beta, static_cast<int>(kTreeComputer)));
    const testsupport::HeldSearch search;
    ASSERT_TRUE(search.Started());
    EXPECT_FALSE(engine::NetworkQueryFor(beta, static_cast<int>(kTreeComputer)).has_value());
    sink.Clear();
    engine::ApplyNetworkAnswer(beta, late);
    EXPECT_TRUE(sink.Events().empty());
    EXPECT_TRUE(Children(beta).empty());
}

} // namespace
