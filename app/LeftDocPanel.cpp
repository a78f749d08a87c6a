/*
 * Builds a pane with a tab window that holds a tree page and an IP range page, and lends the tree
 * to the engine through an adapter. Creation runs from the outside in: tabs, pages, the page to
 * show, then the tree's pictures and nodes. The page shown travels as 0 or 1 between the tabs, the
 * settings and the parameter file. On destruction the engine's pointer is cleared before the
 * adapter is freed.
 */
#include "app/LeftDocPanel.h"

#include "app/Resource.h"
#include "app/SettingsProfile.h"
#include "engine/Orvane.h"
#include "engine/TreePopulation.h"
#include "platform/base/Archive.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Image.h"
#include "platform/kernel/Drives.h"
#include "platform/shell/ShellApi.h"

#include <cstdint>
#include <vector>

IMPLEMENT_DYNCREATE(CLeftDocPanel, CQXVPDockingControlBar)

BEGIN_MESSAGE_MAP(CLeftDocPanel, CQXVPDockingControlBar)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

constexpr const wchar_t* kActiveTabSetting = L"active_tab";
// Pixels of this colour in the picture strips become transparent when the strips are added to the
// image lists.
constexpr COLORREF kTransparent = RGB(255, 0, 255);
constexpr COLORREF kTreeText = RGB(0, 0, 255);
// Images of the tree's own strip.
constexpr int kComputerImage = 3;
// Used for a drive when the shell gives no icon or the icon cannot be added.
constexpr int kDriveImage = 7;
constexpr int kFirstLevel = -1;

// The roots of the system's drive list, however long it is.
std::vector<CString> DriveRoots() {
    std::vector<wchar_t> buffer(MAX_PATH);
    DWORD length = GetLogicalDriveStringsW(static_cast<DWORD>(buffer.size()), buffer.data());
    // On success the length leaves out the final null and is below the buffer size; a larger value
    // is the size needed. The list can grow between the two calls, and a second misfit gives no
    // drives rather than a cut list.
    if (length >= buffer.size()) {
        buffer.assign(length + 1, L'\0');
        length = GetLogicalDriveStringsW(static_cast<DWORD>(buffer.size()), buffer.data());
        if (length >= buffer.size())
            return {};
    }
    std::vector<CString> roots;
    // The roots lie one after another, each ended by a null. For "C:\" and "D:\" the length is 8
    // and the roots start at 0 and 4; the next step reaches 8 and ends the loop. A failed call
    // returns 0 and yields no roots.
    for (const wchar_t* each = buffer.data(); each < buffer.data() + length && *each != L'\0';) {
        roots.emplace_back(each);
        each += roots.back().GetLength() + 1;
    }
    return roots;
}

} // namespace

CLeftDocPanel::CLeftDocPanel() = default;

CLeftDocPanel::~CLeftDocPanel() = default;

int CLeftDocPanel::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CQXVPDockingControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    const CRect empty;
    // The tab window comes first because it is the parent of both pages.
    if (!m_wndTabs.Create(0, empty, this, 0, 0, FALSE))
        return -1;
    if (!m_wndTree.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES |
                              TVS_LINESATROOT,
                          empty, &m_wndTabs, kTreeId))
        return -1;
    if (!m_wndIpRange.Create(nullptr, L"IP Range", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, empty, &m_wndTabs,
                             kIpRangeViewId))
        return -1;
    m_wndTabs.AddTab(&m_wndTree, L"Network Tree", static_cast<UINT>(-1), TRUE);
    m_wndTabs.AddTab(&m_wndIpRange, L"IP Range", static_cast<UINT>(-1), TRUE);
    // Has to follow both AddTab calls, since ShowMode finds the tab by its page's window.
    ShowMode(GetSettingsInt(kActiveTabSetting, 0));

    m_wndTree.SetTextColor(kTreeText);
    LoadTreeImages();
    // The pane owns the adapter and the engine gets a plain pointer, which OnDestroy takes back.
    // FillNetworkLevel is passed no tree, so the engine is given this one first.
    m_pSearchTree = std::make_unique<CTreeSearchAdapter>(m_wndTree);
    COrvane::SetTreeCtrl(m_pSearchTree.get());
    // The provider names its top level without asking the network, so this does not wait on it.
    FillNetworkLevel(nullptr, kFirstLevel);
    InsertLocalDrives();
    return 0;
}

// The strips are cut into 16 by 16 pictures. A tree control does not free the lists it is given,
// so they are members declared before the tree and outlive it.
void CLeftDocPanel::LoadTreeImages() {
    m_images.Create(16, 16, ILC_COLORDDB | ILC_MASK, 4, 1);
    m_stateImages.Create(16, 16, ILC_MASK, 4, 4);
    // A picture missing from the program's resources leaves its list empty, not the pane unmade.
    CBitmap nodes;
    if (nodes.LoadBitmap(IDB_TREE_NODES))
        m_images.Add(&nodes, kTransparent);
    CBitmap states;
    if (states.LoadBitmap(IDB_TREE_STATES))
        m_stateImages.Add(&states, kTransparent);
    m_wndTree.SetImageList(&m_images, TVSIL_NORMAL);
    m_wndTree.SetImageList(&m_stateImages, TVSIL_STATE);
}

// Adds only the drive roots, not their folders. Drive icons are appended to m_images on the way,
// after the strip's own pictures, whose fixed indexes therefore stay valid.
void CLeftDocPanel::InsertLocalDrives() {
    const HTREEITEM hComputer = m_wndTree.InsertLocalRoot(L"My Computer");
    m_wndTree.SetItemImage(hComputer, kComputerImage, kComputerImage);
    m_wndTree.SetCheckState(hComputer, kUnchecked);
    for (const CString& root : DriveRoots()) {
        const HTREEITEM hDrive = m_wndTree.InsertFolderItem(root, hComputer);
        m_wndTree.SetItemData(hDrive, kTreeLocal);
        SetDriveImages(hDrive, root);
        m_wndTree.SetCheckState(hDrive, kUnchecked);
    }
    // Icons added to the normal list reach the tree with the list given again.
    m_wndTree.SetImageList(&m_images, TVSIL_NORMAL);
}

void CLeftDocPanel::SetDriveImages(HTREEITEM hDrive, const CString& strRoot) {
    SHFILEINFOW info{};
    int image = kDriveImage;
    if (SHGetFileInfoW(strRoot, 0, &info, sizeof(info), SHGFI_ICON | SHGFI_SMALLICON) != 0 &&
        info.hIcon != nullptr) {
        const int added = m_images.Add(info.hIcon);
        // The shell gives the caller ownership of the icon, and the image list keeps its own copy.
        // The icon is destroyed whether or not Add succeeded.
        DestroyIcon(info.hIcon);
        if (added >= 0)
            image = added;
    }
    m_wndTree.SetItemImage(hDrive, image, image);
}

void CLeftDocPanel::OnSize(UINT nType, int cx, int cy) {
    CQXVPDockingControlBar::OnSize(nType, cx, cy);
    // A size message can come before OnCreate has made the tabs. SWP_NOMOVE makes the zero
    // position count for nothing.
    if (m_wndTabs.GetSafeHwnd() != nullptr)
        m_wndTabs.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CLeftDocPanel::OnDestroy() {
    CQXVPDockingControlBar::OnDestroy();
    // The child windows still exist during WM_DESTROY, so the shown page can be asked for here.
    WriteSettingsInt(kActiveTabSetting, GetActiveTab());
    // The engine must not keep a tree that goes with this pane.
    if (COrvane::pNetworkTree == m_pSearchTree.get())
        COrvane::SetTreeCtrl(nullptr);
    // Freed only after the engine has let go of it. The comparison above leaves the engine's
    // pointer alone if it names another tree by now.
    m_pSearchTree.reset();
}

int CLeftDocPanel::GetActiveTab() const {
    const CWnd* pShown =
        m_wndTabs.GetSafeHwnd() != nullptr ? m_wndTabs.GetTabWndNoWrapper(m_wndTabs.GetActiveTab()) : nullptr;
    return pShown == &m_wndIpRange ? 1 : 0;
}

// Zero and negative values choose the tree. If the chosen page has no tab, the page shown stays as
// it is.
void CLeftDocPanel::ShowMode(int nMode) {
    const HWND hPage = nMode > 0 ? m_wndIpRange.GetSafeHwnd() : m_wndTree.GetSafeHwnd();
    const int iTab = m_wndTabs.GetTabFromHwnd(hPage);
    if (iTab >= 0)
        m_wndTabs.SetActiveTab(iTab);
}

void CLeftDocPanel::CollectIpRange() {
    m_wndIpRange.CollectIpRange();
}

// Both directions keep one order: the mode as 4 bytes, the IP range part, then the tree. A part
// added on one side has to be added at the same place on the other.
void CLeftDocPanel::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<std::int32_t>(GetActiveTab());
    } else {
        m_wndTree.DeleteAllItems();
        std::int32_t mode = 0;
        ar >> mode;
        ShowMode(mode);
    }
    m_wndIpRange.Serialize(ar);
    m_wndTree.Serialize(ar);
}
