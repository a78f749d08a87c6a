// CTreeCtrlEx: the check-box click rule, inverting, lazy listing of local folders, the reflected
// double click and expansion, the refusal during a search, and its archive records.

#include "app/TreeCtrlEx.h"
#include "app/BatchingResultSink.h"
#include "app/SearchStart.h"
#include "app/TreeSearchAdapter.h"
#include "engine/Orvane.h"
#include "engine/ResultSink.h"
#include "engine/SearchTree.h"
#include "platform/base/ArchiveException.h"
#include "platform/base/MemFile.h"
#include "platform/base/TextCodec.h"
#include "platform/registry/Registry.h"
#include "platform/user/PopupMenuTesting.h"
#include "tests/afx/AfxTestWindows.h"
#include "tests/support/HeldSearch.h"
#include "tests/support/Printers.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class RecordingSink : public CResultSink {
public:
    void AddItem(const CFoundItem& item) override { events.push_back(L"item " + item.GetName().Str()); }
    void ClearResults() override {
        events.push_back(L"clear");
        // Sampled inside the call, because the count is back to 0 by the time a test can look.
        // Without an application object the value is -1, which keeps that case apart from a count
        // of 0.
        waitsWhenCleared = AfxGetApp() != nullptr ? AfxGetApp()->m_nWaitCursorCount : -1;
    }
    void SetStatusText(const CString&) override {}
    void SetItemCountText(const CString&) override {}
    void SetPercent(int) override {}
    void SetSearchState(BOOL) override {}
    void ExportResults() override {}

    // In order of arrival, so a test can tell that the list was emptied before the first item
    // came. The other callbacks leave no trace here.
    std::vector<std::wstring> events;
    int waitsWhenCleared = 0; // the application's wait-cursor count when the list was last cleared
};

// Only the number and size of the images matter to the tests, so nothing is drawn into them. The
// caller owns the list and must destroy it.
HIMAGELIST SolidImages(int count) {
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR32, count, 1);
    HDC screen = GetDC(nullptr);
    for (int i = 0; i < count; ++i) {
        HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
        ImageList_Add(list, bitmap, nullptr);
        // ImageList_Add copies the pixels, so the bitmap can go at once.
        DeleteObject(bitmap);
    }
    ReleaseDC(nullptr, screen);
    return list;
}

// Each test gets a fresh window pair, sink and temporary folder. The engine's list pointer is
// global, though, and outlives the fixture, so it has to be set and cleared around each test.
class TreeCtrlExTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(afxtest::CreateTopLevel(parent));
        ASSERT_TRUE(tree.Create(WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT,
                                afxtest::Bounds(0, 0, 300, 400), &parent, 1002));
        // Both lists give the rows their 16-pixel image and state icon, the widths Press counts on
        // to hit a check box.
        tree.SendMessage(TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(m_normal));
        tree.SendMessage(TVM_SETIMAGELIST, TVSIL_STATE, reinterpret_cast<LPARAM>(m_states));
        COrvane::SetListCtrl(&sink);
    }
    void TearDown() override {
        // Detached first, since the sink is a member and dies with the fixture while the engine's
        // pointer is static.
        COrvane::SetListCtrl(nullptr);
        tree.DestroyWindow();
        parent.DestroyWindow();
        // A tree control does not destroy the image lists it was given, so this falls to the
        // fixture, once the window that used them is gone.
        ImageList_Destroy(m_normal);
        ImageList_Destroy(m_states);
        // The message queue belongs to the thread and is shared by the tests; leftovers would
        // otherwise turn up in the next one.
        afxtest::DrainQueue();
    }

    // Adds no placeholder child, unlike InsertFolderItem, so the digit strings hold just the nodes
    // a test names.
    HTREEITEM Node(const wchar_t* text, HTREEITEM parentItem, int check, DWORD_PTR data = 0) {
        const HTREEITEM item = tree.InsertItem(text, parentItem);
        tree.SetCheckState(item, check);
        tree.SetItemData(item, data);
        return item;
    }
    // Every node's check state, depth first from the top.
    std::string Checks() const {
        std::string states;
        // One character per node works because the states run from 0 to 3. Placeholders are
        // visited too and show as 0.
        Walk(nullptr, [&](HTREEITEM item) { states += static_cast<char>('0' + tree.GetCheckState(item)); });
        return states;
    }
    // Visits a node before its children and then moves on to its sibling. A null start means the
    // top level. The visitor must not delete the node it is given, as its children and next
    // sibling are read afterwards.
    void Walk(HTREEITEM from, const std::function<void(HTREEITEM)>& visit) const {
        for (HTREEITEM each = from == nullptr ? tree.GetRootItem() : tree.GetChildItem(from); each != nullptr;
             each = tree.GetNextSiblingItem(each)) {
            visit(each);
            Walk(each, visit);
        }
    }
    // Direct children only. A placeholder counts as a child and appears as an empty string, which
    // is how a test sees that a folder has not been listed yet.
    std::vector<std::wstring> ChildTexts(HTREEITEM item) const {
        std::vector<std::wstring> texts;
        for (HTREEITEM child = tree.GetChildItem(item); child != nullptr;
             child = tree.GetNextSiblingItem(child)) {
            texts.push_back(tree.GetItemText(child).Str());
        }
        return texts;
    }
    // Sends the message rather than posting it, so the tree has handled the click on return. The
    // node must be visible: for one inside a folded parent there is no rectangle to aim at.
    void Press(UINT message, HTREEITEM item, bool stateIcon) {
        RECT label{};
        // TRUE asks for the rectangle of the text alone. The image takes the 16 pixels left of it
        // and the state icon the 16 before that, so 24 pixels left of the text is the middle of
        // the box.
        tree.GetItemRect(item, &label, TRUE);
        // The state icon sits before the node's image, both 16 pixels wide.
        const int x = stateIcon ? label.left - 16 - 8 : label.left + 3;
        tree.SendMessage(message, 0, MAKELPARAM(x, (label.top + label.bottom) / 2));
    }
    // A local drive under "My Computer" standing for the folder.
    HTREEITEM Drive(const std::filesystem::path& folder) {
        const HTREEITEM computer = tree.InsertLocalRoot(L"My Computer");
        tree.SetCheckState(computer, kUnchecked);
        const HTREEITEM drive =
            tree.InsertFolderItem(platform::text::Utf8ToWide(folder.string() + "/").c_str(), computer);
        // Set before the first expansion, because the subfolders listed then take over the drive's
        // check state and its item data.
        tree.SetCheckState(drive, kChecked);
        tree.SetItemData(drive, kTreeLocal);
        return drive;
    }

    CWnd parent;
    CTreeCtrlEx tree;
    RecordingSink sink;
    testsupport::TempDir m_dir;

private:
    HIMAGELIST m_normal = SolidImages(9);
    HIMAGELIST m_states = SolidImages(4);
};

TEST_F(TreeCtrlExTest, ClicksOnCheckBoxesKeepTheTreeConsistent) {
    const HTREEITEM root = Node(L"root", TVI_ROOT, kUnchecked);
    const HTREEITEM a = Node(L"a", root, kUnchecked);
    const HTREEITEM a1 = Node(L"a1", a, kUnchecked);
    const HTREEITEM a2 = Node(L"a2", a, kUnchecked);
    const HTREEITEM b = Node(L"b", root, kUnchecked);
    // Both levels are opened so that all five rows have a rectangle for Press.
    tree.Expand(root, TVE_EXPAND);
    tree.Expand(a, TVE_EXPAND);
    struct Step {
        HTREEITEM item;
        bool stateIcon;
        const char* checks; // root, a, a1, a2, b
    };
    const Step steps[] = {
        {a1, true, "33211"},
        // Checking one child beside a partly checked one leaves the parent partly checked.
        {b, true, "33212"},
        {a2, true, "22222"},
        // The text selects and leaves every box as it was.
        {a, false, "22222"},
        {a1, true, "33122"},
        // A partly checked node unchecks with its whole subtree.
        {root, true, "11111"},
        {root, true, "22222"},
    };
    // The steps build on one another: each starts from the boxes the previous one left, so their
    // order cannot be changed.
    for (const Step& step : steps) {
        Press(WM_LBUTTONDOWN, step.item, step.stateIcon);
        EXPECT_EQ(Checks(), step.checks) << tree.GetItemText(step.item).Str().size();
    }
    // Only the click on the text of a moved the selection; the later clicks on the boxes of a1 and
    // root did not.
    EXPECT_EQ(tree.GetSelectedItem(), a);
}

constexpr UINT kInvertSelection = 32819;

TEST_F(TreeCtrlExTest, RightButtonOverANodeOffersInvertSelectionToTheMainWindow) {
    CWinApp app(L"TreeTestApp");
    app.m_pMainWnd = &parent;
    const HTREEITEM first = Node(L"first", TVI_ROOT, kUnchecked);
    const HTREEITEM second = Node(L"second", TVI_ROOT, kUnchecked);
    tree.SelectItem(first);
    afxtest::DrainQueue();

    // The answer has to be in place before the click, as the menu opens and returns while the
    // button message is being handled.
    platform::user::SetPopupMenuAnswer(kInvertSelection);
    Press(WM_RBUTTONDOWN, second, false);
    const auto shown = platform::user::LastPopupMenu();
    EXPECT_EQ(shown.owner, parent.m_hWnd);
    EXPECT_NE(shown.menu, nullptr);
    MSG msg{};
    // PeekMessageW returns posted messages only, so this also pins down that the command is posted
    // to the main window and not sent.
    ASSERT_TRUE(PeekMessageW(&msg, parent.m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(LOWORD(msg.wParam), kInvertSelection);
    // The menu does not select the node it was opened over.
    EXPECT_EQ(tree.GetSelectedItem(), first);
    app.m_pMainWnd = nullptr;
}

TEST_F(TreeCtrlExTest, InvertSwapsBoxesAndLeavesPartlyCheckedAndPlaceholdersAlone) {
    const HTREEITEM root = Node(L"root", TVI_ROOT, kPartlyChecked);
    const HTREEITEM a = Node(L"a", root, kChecked);
    Node(L"a1", a, kChecked);
    // InsertFolderItem gives b a placeholder child, the fifth digit below. The tree reads 32210
    // before the call: root, a, a1, b, placeholder.
    const HTREEITEM b = tree.InsertFolderItem(L"b", root);
    tree.SetCheckState(b, kUnchecked);
    tree.InvertCheck(root);
    EXPECT_EQ(Checks(), "31120");
    // Counts a and b but not a1, so only direct children are meant.
    EXPECT_EQ(tree.GetChildCount(root), 2);
    // The placeholder under b is not a real child, hence null although b has a child item.
    EXPECT_EQ(tree.GetFirstRealChild(b), nullptr);
    EXPECT_TRUE(tree.HasCheckedSibling(a));
    // b is checked by now, so the unchecked node found can only be a itself: the sibling checks
    // include the node they are asked about.
    EXPECT_TRUE(tree.HasUncheckedSibling(a));
    tree.SetCheckState(b, kUnchecked);
    EXPECT_FALSE(tree.HasCheckedSibling(a));
}

TEST_F(TreeCtrlExTest, ExpandingLocalFoldersListsThemOnceAndDoubleClicksRefill) {
    // Needed for the wait-cursor count; without an application the sink would record -1.
    CWinApp app(L"TreeCtrlExTest");
    std::filesystem::create_directories(m_dir.Path() / "sub" / "deeper");
    std::filesystem::create_directories(m_dir.Path() / "empty");
    std::ofstream(m_dir.Path() / "empty" / "note.txt") << "x";
    std::ofstream(m_dir.Path() / "top.txt") << "y";
    const HTREEITEM drive = Drive(m_dir.Path());
    // The drive must be in view for the double click near the end of the test.
    tree.Expand(tree.GetParentItem(drive), TVE_EXPAND);

    tree.Expand(drive, TVE_EXPAND);
    // The placeholder is gone, the folders come in name order, and top.txt gets no node.
    EXPECT_EQ(ChildTexts(drive), (std::vector<std::wstring>{L"empty", L"sub"}));
    const HTREEITEM empty = tree.GetChildItem(drive);
    EXPECT_EQ(tree.GetCheckState(empty), kChecked);
    EXPECT_EQ(tree.GetItemData(empty), kTreeLocal);
    int image = 0;
    int selected = 0;
    tree.GetItemImage(empty, image, selected);
    EXPECT_EQ(std::make_pair(image, selected), std::make_pair(5, 4));
    EXPECT_EQ(sink.events.front(), L"clear");
    // One clear and the folder's three entries: empty, sub and top.txt. Nothing was cleared since
    // the start, so opening "My Computer" added no events of its own.
    EXPECT_EQ(sink.events.size(), 4u);
    EXPECT_EQ(sink.waitsWhenCleared, 1) << "the folder is listed under the wait cursor";
    EXPECT_EQ(app.m_nWaitCursorCount, 0);

    // A folder without subfolders lists its files and loses its button.
    sink.events.clear();
    tree.Expand(empty, TVE_EXPAND);
    EXPECT_EQ(sink.events, (std::vector<std::wstring>{L"clear", L"item note.txt"}));
    EXPECT_FALSE(tree.ItemHasChildren(empty));
    sink.events.clear();
    // With no children left there is nothing to expand, so the folder is not listed a second time.
    tree.Expand(empty, TVE_EXPAND);
    EXPECT_TRUE(sink.events.empty());

    // A double click on the expanded drive refills the list, adds nothing and folds it.
    tree.SelectItem(drive);
    sink.events.clear();
    // Only the double-click message is sent, without the button press that would normally select
    // the node first, which is why the drive was selected by hand.
    Press(WM_LBUTTONDBLCLK, drive, false);
    EXPECT_EQ(sink.events.size(), 4u);
    EXPECT_EQ(ChildTexts(drive), (std::vector<std::wstring>{L"empty", L"sub"}));
    EXPECT_EQ(tree.GetItemState(drive, TVIS_EXPANDED), 0u);
}

TEST_F(TreeCtrlExTest, ASearchReadsTheTreeFromItsMasterThreadThroughMessages) {
    testsupport::TempDir registry;
    // Points the registry store at a temporary folder. The store has to be reopened afterwards to
    // pick this up.
    setenv("ORVANE_REGISTRY_DIR", registry.Path().c_str(), 1);
    platform::registry::ReopenStore();
    for (const char* folder : {"a", "b", "c"}) {
        std::filesystem::create_directories(m_dir.Path() / folder / "inner");
        std::ofstream(m_dir.Path() / folder / "inner" / (std::string(folder) + ".mp3")) << folder;
    }
    const HTREEITEM drive = Drive(m_dir.Path());
    tree.Expand(drive, TVE_EXPAND);
    ASSERT_EQ(ChildTexts(drive), (std::vector<std::wstring>{L"a", L"b", L"c"}));
    // Done after the expansion, so that a, b and c are already there and checked. With the
    // computer and the drive partly checked and b unchecked, the search should cover a and c only.
    tree.SetCheckState(tree.GetParentItem(drive), kPartlyChecked);
    tree.SetCheckState(drive, kPartlyChecked);
    tree.SetCheckState(tree.GetNextSiblingItem(tree.GetChildItem(drive)), kUnchecked);

    CTreeSearchAdapter adapter(tree);
    CBatchingResultSink batches(sink);
    COrvane::SetTreeCtrl(&adapter);
    COrvane::SetListCtrl(&batches);
    COrvane::searchCriteria = SearchCriteria{};
    COrvane::searchCriteria.strFileMask = L"*.mp3";
    // Drops the events of the expansion above, leaving only what the search reports.
    sink.events.clear();
    ASSERT_TRUE(StartSearch());
    // A search that never ends fails the test after a minute instead of hanging it.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    MSG msg;
    // The search's master thread reads the tree through messages to this thread, so this thread
    // must keep pumping; simply waiting for the end would block both.
    while (engine::Searching() && std::chrono::steady_clock::now() < limit) {
        // The 50 ms limit lets the loop look at Searching() again even when no message arrives.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
    }
    EXPECT_FALSE(engine::Searching());
    StopSearch(TRUE);
    // Hands on the items still held in the batch, which the sink would otherwise miss in the
    // comparison.
    batches.Flush();
    // Two queue entries, walked by two workers in either order.
    std::sort(sink.events.begin() + 1, sink.events.end());
    EXPECT_EQ(sink.events, (std::vector<std::wstring>{L"clear", L"item a.mp3", L"item c.mp3"}));
    // The adapter and the batching sink are locals, so the engine must let go of both before they
    // are destroyed. TearDown clears only the list pointer.
    COrvane::SetTreeCtrl(nullptr);
    COrvane::SetListCtrl(&sink);
    platform::registry::ReopenStore();
}

TEST_F(TreeCtrlExTest, NetworkNodesAndSearchesLeaveTheTreeAsItWas) {
    const HTREEITEM computer = tree.InsertFolderItem(L"\\\\NOSUCHHOST", nullptr);
    tree.SetItemData(computer, kTreeComputer);
    tree.SelectItem(computer);
    sink.events.clear();
    // A computer goes to the engine's level filling: nothing is listed from the local disk.
    const testsupport::HeldSearch search;
    ASSERT_TRUE(search.Started());
    Press(WM_LBUTTONDBLCLK, computer, false);
    EXPECT_TRUE(sink.events.empty());
    // Expanded during a search, the node folds back at once and keeps its placeholder.
    EXPECT_EQ(tree.GetItemState(computer, TVIS_EXPANDED), 0u);
    tree.Expand(computer, TVE_EXPAND);
    EXPECT_EQ(tree.GetItemState(computer, TVIS_EXPANDED), 0u);
    // The single empty text is the placeholder, so the node can still be expanded later.
    EXPECT_EQ(ChildTexts(computer), std::vector<std::wstring>{L""});
}

TEST_F(TreeCtrlExTest, TheLocalRootIsKnownByHowItWasMadeAndAfterALoadByItsDrives) {
    // Bears the usual name but is inserted as a plain node, while the real local root has another
    // text. A test by name would get both wrong.
    const HTREEITEM namesake = Node(L"My Computer", TVI_ROOT, kUnchecked);
    const HTREEITEM local = tree.InsertLocalRoot(L"This PC");
    // A drive that exists: loading leaves out local folders that do not.
    Node(L"/", local, kUnchecked, kTreeLocal);
    CTreeSearchAdapter adapter(tree);
    // One flag per top-level node, in tree order.
    const auto marks = [&] {
        std::vector<bool> localRoots;
        for (const SearchTreeNode& node : adapter.ReadSiblings(tree.GetRootItem()))
            localRoots.push_back(node.localRoot);
        return localRoots;
    };
    EXPECT_EQ(marks(), (std::vector<bool>{false, true}));
    EXPECT_TRUE(adapter.IsLocalRoot(local));
    EXPECT_FALSE(adapter.IsLocalRoot(namesake));

    CMemFile file;
    {
        // The archive is scoped so that its destructor writes out the buffer before the file is
        // read back.
        CArchive ar(&file, CArchive::store);
        tree.Serialize(ar);
    }
    tree.DeleteAllItems();
    // A handle the deleted root had may come back for another node.
    EXPECT_FALSE(tree.IsLocalRoot(Node(L"other", TVI_ROOT, kUnchecked)));
    tree.DeleteAllItems();
    // Storing left the file position at the end.
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        tree.Serialize(ar);
    }
    EXPECT_EQ(marks(), (std::vector<bool>{false, true}));
}

TEST_F(TreeCtrlExTest, ArchiveRecordsGiveBackEveryNodeAndRefuseLies) {
    const HTREEITEM net = tree.InsertFolderItem(L"Network", nullptr);
    tree.SetCheckState(net, kPartlyChecked);
    tree.SetItemImage(net, 1, 1);
    const HTREEITEM share = tree.InsertFolderItem(L"music", net);
    tree.SetItemData(share, kTreeShare);
    tree.SetCheckState(share, kChecked);
    tree.SetItemImage(share, 5, 4);
    const HTREEITEM local = Node(L"My Computer", TVI_ROOT, kUnchecked);
    tree.SetItemImage(local, 3, 3);
    // A drive that exists: loading leaves out local folders that do not.
    Node(L"/", local, kUnchecked, kTreeLocal);

    // One line per node with text, both image indexes, item data and check state. Placeholders are
    // included, so equal dumps also mean that the one under the share came back. Item data is
    // printed as signed.
    const auto dump = [&] {
        std::vector<std::wstring> nodes;
        Walk(nullptr, [&](HTREEITEM item) {
            int image = 0;
            int selected = 0;
            tree.GetItemImage(item, image, selected);
            nodes.push_back(tree.GetItemText(item).Str() + L"|" + std::to_wstring(image) + L"|" +
                            std::to_wstring(selected) + L"|" +
                            std::to_wstring(static_cast<LONG_PTR>(tree.GetItemData(item))) + L"|" +
                            std::to_wstring(tree.GetCheckState(item)));
        });
        return nodes;
    };
    const auto before = dump();
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        tree.Serialize(ar);
        ar.Close();
    }
    const auto length = static_cast<UINT>(file.GetLength());
    std::vector<BYTE> bytes(length);
    file.SeekToBegin();
    file.Read(bytes.data(), length);
    // The pseudo-root: an empty text (in the archive's UTF-16 form), images 0 and 0, item data -5001, check
    // 0, two top nodes.
    const std::vector<BYTE> head{0xFF, 0xFE, 0xFF, 0x00, 0, 0, 0, 0, 0, 0, 0, 0,
                                 0x77, 0xEC, 0xFF, 0xFF, 0, 0, 0, 0, 2, 0, 0, 0};
    // Guards the slice below, which would run past the end of a shorter archive.
    ASSERT_GE(bytes.size(), head.size());
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + head.size()), head);

    // Empties the tree first, so what is found afterwards came from the archive alone. The bytes
    // are taken by value because CMemFile works directly on the buffer it is given, and the
    // caller's copy is used again.
    const auto load = [&](std::vector<BYTE> data) {
        tree.DeleteAllItems();
        CMemFile in(data.data(), static_cast<UINT>(data.size()));
        CArchive ar(&in, CArchive::load);
        tree.Serialize(ar);
    };
    load(bytes);
    EXPECT_EQ(dump(), before);
    // Three bytes short, so the last record ends in the middle of a field and the load must throw
    // instead of accepting it.
    EXPECT_THROW(load(std::vector<BYTE>(bytes.begin(), bytes.end() - 3)), CArchiveException);
    // A child count far beyond what the archive holds is refused before anything is read for it.
    std::vector<BYTE> lying = head;
    // Bytes 20 to 23 of the head are the child count, lowest byte first. FF FF FF 7F makes it
    // 0x7FFFFFFF, or 2147483647, with no bytes at all following.
    lying[20] = 0xFF;
    lying[21] = 0xFF;
    lying[22] = 0xFF;
    lying[23] = 0x7F;
    EXPECT_THROW(load(lying), CArchiveException);
    // The refused load left no node behind.
    EXPECT_EQ(tree.GetCount(), 0u);
}

} // namespace
