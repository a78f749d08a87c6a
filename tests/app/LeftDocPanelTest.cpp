// CLeftDocPanel: the page shown as the search mode (from the profile, by the user's clicks, after
// the tabs are reordered), the tree it makes and hands to the engine, its layout, and its part of
// the parameter file.

#include "engine/SearchTree.h"
#include "platform/base/MemFile.h"
#include "platform/kernel/Drives.h"
#include "platform/net/Net.h"
#include "platform/net/NetworkProvider.h"
#include "tests/app/LeftDocPanelFixture.h"
#include "tests/support/Printers.h"

#include <optional>
#include <vector>

namespace {

using searchareatest::SearchAreaTest;

// Top-level texts of the tree, in order.
std::vector<std::wstring> TopLevel(CTreeCtrlEx& tree) {
    std::vector<std::wstring> texts;
    for (HTREEITEM each = tree.GetRootItem(); each != nullptr; each = tree.GetNextSiblingItem(each))
        texts.push_back(tree.GetItemText(each).Str());
    return texts;
}

// A network whose top level, asked for with a null container, holds one container; asking below it
// succeeds but adds nothing. Each Enumerate call is counted, so a test can tell how far the tree
// has asked.
class OneContainerNetwork : public platform::net::NetworkProvider {
public:
    DWORD Enumerate(const platform::net::NetResource* container,
                    std::vector<platform::net::NetResource>& children) override {
        ++calls;
        if (container == nullptr)
            children.push_back({RESOURCE_GLOBALNET, RESOURCETYPE_ANY, RESOURCEDISPLAYTYPE_NETWORK,
                                RESOURCEUSAGE_CONTAINER, L"", L"Test Network", L"", L"Test Network"});
        return NO_ERROR;
    }
    // Listing shares fails and leaves the call count alone.
    DWORD ListShares(const std::wstring&, std::vector<platform::net::ShareInfo>&) override {
        return ERROR_NO_NETWORK;
    }
    int calls = 0;
};

// Each round makes a new frame from the stored value, checks the mode and the visible page, and
// then checks what closing wrote back.
TEST_F(SearchAreaTest, TheProfilesActiveTabChoosesThePageShownAndTheSearchMode) {
    struct Case {
        std::optional<int> stored;
        int mode;
    };
    // An index past the last tab still means the IP range view.
    for (const Case& c : {Case{std::nullopt, 0}, Case{0, 0}, Case{1, 1}, Case{2, 1}}) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        // The absent case has to run first: closing the frame writes active_tab, and the later
        // rounds share the same registry.
        if (c.stored)
            m_pApp->WriteProfileInt(L"Settings", L"active_tab", *c.stored);
        MakeFrame();
        EXPECT_EQ(Pane().GetActiveTab(), c.mode);
        CWnd& shown = c.mode == 1 ? static_cast<CWnd&>(View()) : Pane().GetTree();
        EXPECT_TRUE(shown.IsWindowVisible());
        CloseFrame();
        // The mode is written back, not the number read, so a stored 2 comes back as 1. The
        // default of -1 matches neither mode, so a value that was never written fails here.
        EXPECT_EQ(m_pApp->GetProfileInt(L"Settings", L"active_tab", -1), static_cast<UINT>(c.mode));
    }
}

// Tells two numbers apart: the pane's GetActiveTab gives the mode, 0 for the tree and 1 for the IP
// range, while the tab window's GetActiveTab gives a position that changes when tabs are dragged.
TEST_F(SearchAreaTest, TheTabTheUserClicksIsTheModeAlsoAfterTheTabsTradePlaces) {
    MakeFrame();
    ClickTab(L"IP Range");
    EXPECT_EQ(Pane().GetActiveTab(), 1);
    ClickTab(L"Network Tree");
    EXPECT_EQ(Pane().GetActiveTab(), 0);

    // The user drags "IP Range" in front of "Network Tree".
    CQXVPTabWnd& tabs = Pane().GetTabWnd();
    CRect rectTree;
    CRect rectIp;
    ASSERT_TRUE(tabs.GetTabRect(0, rectTree));
    ASSERT_TRUE(tabs.GetTabRect(1, rectIp));
    tabs.ClientToScreen(&rectTree);
    tabs.ClientToScreen(&rectIp);
    // The test clock stands still, so without this step the press that starts the drag could pair
    // with the last tab click as a double click.
    platform::kernel::Clock::Advance(::GetDoubleClickTime() + 1);
    // The drop point lies 3 pixels inside the left edge of the first tab, so the dragged tab takes
    // position 0.
    dockingtest::DragBy(rectIp.CenterPoint(), CPoint(rectTree.left + 3, rectTree.CenterPoint().y));
    CString first;
    ASSERT_TRUE(tabs.GetTabLabel(0, first));
    ASSERT_EQ(first, L"IP Range") << "the drag swapped the tabs";

    // The drag also made the moved tab active: position 0 now stands for mode 1, where before the
    // drag it stood for mode 0.
    EXPECT_EQ(tabs.GetActiveTab(), 0);
    EXPECT_EQ(Pane().GetActiveTab(), 1);
    ClickTab(L"Network Tree");
    EXPECT_EQ(tabs.GetActiveTab(), 1);
    EXPECT_EQ(Pane().GetActiveTab(), 0);

    // The profile keeps the mode, so the next start shows the same page in the tabs' first order.
    ClickTab(L"IP Range");
    CloseFrame();
    MakeFrame();
    EXPECT_EQ(Pane().GetActiveTab(), 1);
    EXPECT_TRUE(View().IsWindowVisible());
}

TEST_F(SearchAreaTest, TheTreeHoldsTheNetworksFirstLevelThenMyComputerWithTheDrives) {
    auto network = std::make_shared<OneContainerNetwork>();
    const std::shared_ptr<platform::net::NetworkProvider> previous =
        platform::net::InstalledNetworkProvider();
    platform::net::SetNetworkProvider(network);
    MakeFrame();
    // Put back at once so that later tests don't see this network. A failed assertion inside
    // MakeFrame returns only from MakeFrame, so this line still runs.
    platform::net::SetNetworkProvider(previous);
    CTreeCtrlEx& tree = Pane().GetTree();

    EXPECT_EQ(network->calls, 1) << "only the top level is asked for at start";
    EXPECT_EQ(TopLevel(tree), (std::vector<std::wstring>{L"Test Network", L"My Computer"}));
    const HTREEITEM hNetwork = tree.GetRootItem();
    EXPECT_EQ(tree.GetCheckState(hNetwork), kChecked);
    EXPECT_EQ(tree.GetFirstRealChild(hNetwork), nullptr) << "not opened yet: a placeholder only";

    const HTREEITEM hComputer = tree.GetNextSiblingItem(hNetwork);
    EXPECT_TRUE(tree.IsLocalRoot(hComputer));
    EXPECT_EQ(tree.GetItemData(hComputer), kTreeContainer);
    EXPECT_EQ(tree.GetCheckState(hComputer), kUnchecked);
    // Both start at -1 so that a call that leaves them untouched can't pass for image 3.
    int image = -1;
    int selected = -1;
    tree.GetItemImage(hComputer, image, selected);
    EXPECT_EQ(std::make_pair(image, selected), std::make_pair(3, 3));

    std::vector<std::wstring> drives;
    for (HTREEITEM each = tree.GetChildItem(hComputer); each != nullptr;
         each = tree.GetNextSiblingItem(each)) {
        drives.push_back(tree.GetItemText(each).Str());
        // The item data tells the kinds of item apart: the drives are kTreeLocal, their parent
        // kTreeContainer.
        EXPECT_EQ(tree.GetItemData(each), kTreeLocal);
        EXPECT_EQ(tree.GetCheckState(each), kUnchecked);
        EXPECT_EQ(tree.GetChildCount(each), 1) << "a placeholder until opened";
    }
    // Called without a buffer, the function returns the length needed. The extra zeroed element
    // keeps the list terminated.
    const DWORD needed = GetLogicalDriveStringsW(0, nullptr);
    std::vector<wchar_t> buffer(needed + 1);
    std::vector<std::wstring> roots;
    GetLogicalDriveStringsW(static_cast<DWORD>(buffer.size()), buffer.data());
    // The roots lie one after another, each ended by a zero, with an empty string closing the
    // list. The step is the length just added plus its zero, so "/" moves the pointer on by 2.
    for (const wchar_t* each = buffer.data(); *each != L'\0'; each += roots.back().size() + 1)
        roots.emplace_back(each);
    EXPECT_EQ(drives, roots);
    ASSERT_FALSE(drives.empty());
    EXPECT_EQ(drives.front(), L"/");

    EXPECT_EQ(tree.GetTextColor(), RGB(0, 0, 255));
    EXPECT_NE(tree.GetImageList(TVSIL_NORMAL), nullptr);
    EXPECT_NE(tree.GetImageList(TVSIL_STATE), nullptr);

    // The engine reads this tree, and forgets it with the pane.
    ASSERT_NE(COrvane::pNetworkTree, nullptr);
    // Equal root handles show that the engine's pointer reaches the pane's own tree.
    EXPECT_EQ(COrvane::pNetworkTree->GetRootItem(), hNetwork);
    CloseFrame();
    EXPECT_EQ(COrvane::pNetworkTree, nullptr);
}

// A null provider stands for having no network; the local root must then be the only top-level
// item.
TEST_F(SearchAreaTest, WithoutANetworkTheTreeHoldsMyComputerAlone) {
    const std::shared_ptr<platform::net::NetworkProvider> previous =
        platform::net::InstalledNetworkProvider();
    platform::net::SetNetworkProvider(nullptr);
    MakeFrame();
    platform::net::SetNetworkProvider(previous);
    EXPECT_EQ(TopLevel(Pane().GetTree()), (std::vector<std::wstring>{L"My Computer"}));
}

// Two sizes are tried so that a layout done only once, at creation, can't pass.
TEST_F(SearchAreaTest, TheTabWindowFillsThePaneAsItIsResized) {
    MakeFrame();
    for (const CSize size : {CSize(250, 400), CSize(310, 520)}) {
        Pane().SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        platform::user::input::PumpUntilIdle();
        CRect rectClient;
        Pane().GetClientRect(&rectClient);
        CRect rectTabs;
        Pane().GetTabWnd().GetWindowRect(&rectTabs);
        // GetWindowRect gives screen coordinates, so they are brought into the pane's client area,
        // where the expected rectangle starts at 0, 0.
        Pane().ScreenToClient(&rectTabs);
        EXPECT_EQ(rectTabs, rectClient);
    }
}

// Stores a changed state, changes it again and loads the stored one, so that what is checked at
// the end can come neither from the defaults nor from the later changes.
TEST_F(SearchAreaTest, TheParameterFileKeepsThePageTheIpViewAndReplacesTheWholeTree) {
    MakeFrame();
    CTreeCtrlEx& tree = Pane().GetTree();
    // The page has to be showing first, because the clicks that follow go to the screen positions
    // of its controls.
    ClickTab(L"IP Range");
    ClickControl(CIPRangeView::kAdditionalCheckId);
    TypeAddress(CIPRangeView::kFromAddressId, L"127.0.0.1");
    TypeAddress(CIPRangeView::kToAddressId, L"127.0.0.9");
    ClickControl(CIPRangeView::kAddAdditionalId);
    // Takes the first top-level item for My Computer, which holds only while the installed
    // provider puts no network item ahead of it.
    const HTREEITEM hComputer = tree.GetRootItem();
    const HTREEITEM hRoot = tree.GetChildItem(hComputer);
    // Drives start unchecked, so a checked one after loading must come from the file.
    tree.SetCheckState(hRoot, kChecked);
    const std::vector<std::wstring> storedTop = TopLevel(tree);

    CMemFile file;
    {
        // The inner scope matters: the archive buffers its output, and its destructor flushes the
        // rest into the file before anything reads it.
        CArchive ar(&file, CArchive::store);
        Pane().Serialize(ar);
    }

    // Everything changes before the file comes back.
    ClickTab(L"Network Tree");
    SelectRows(CIPRangeView::kAdditionalListId, {0});
    ClickControl(CIPRangeView::kDeleteAdditionalId);
    // A top-level item the file doesn't know: it would survive if loading merged into the tree
    // instead of replacing it.
    const HTREEITEM hExtra = tree.InsertFolderItem(L"Extra", nullptr);
    tree.SetItemData(hExtra, kTreeContainer);
    ASSERT_EQ(TopLevel(tree).size(), storedTop.size() + 1);

    // Storing left the position at the end of the file, where a load would find nothing.
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        Pane().Serialize(ar);
    }
    EXPECT_EQ(Pane().GetActiveTab(), 1);
    auto& list = static_cast<CListCtrl&>(Control(CIPRangeView::kAdditionalListId));
    ASSERT_EQ(list.GetItemCount(), 1);
    EXPECT_EQ(list.GetItemText(0, 0).Str(), L"127.0.0.1");
    EXPECT_EQ(TopLevel(tree), storedTop);
    // Fetched anew, since loading replaces the items and the handles taken before it no longer
    // count.
    const HTREEITEM hLoadedComputer = tree.GetRootItem();
    EXPECT_TRUE(tree.IsLocalRoot(hLoadedComputer)) << "the loaded local root is known again";
    EXPECT_EQ(tree.GetCheckState(tree.GetChildItem(hLoadedComputer)), kChecked);
}

} // namespace
