// The tabs following the document windows: a tab for each document that may show one, its label
// and icon kept up to date, the active document's tab selected, and a closed document's tab gone.

#include "ui/frames/MainClientAreaWnd.h"

#include "platform/afx/MDIApi.h"
#include "platform/user/WindowApi.h"
#include "ui/frames/MDIChildWnd.h"
#include "ui/frames/MainClientAreaWndMath.h"

namespace {

// Tests the window's own style bit. IsWindowVisible would also require visible parents, so a
// hidden main frame would make every document look hidden and cost it its tab.
bool IsVisible(HWND hWnd) {
    return (::GetWindowLongW(hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

// Equals what ImageOf's -1 becomes when cast to UINT, so a tab added without an image compares
// equal on the next update and isn't set again.
constexpr UINT kNoImage = static_cast<UINT>(-1);

} // namespace

// A window that isn't a CQXVPMDIChildWnd is asked for its small icon first, then its window class
// is. Both may have none; the null result makes ImageOf return -1.
HICON CQXVPMainClientAreaWnd::DocumentIcon(CWnd* pWnd) const {
    if (auto* pDoc = DYNAMIC_DOWNCAST(CQXVPMDIChildWnd, pWnd))
        return pDoc->GetFrameIcon();
    auto hIcon = reinterpret_cast<HICON>(pWnd->SendMessage(WM_GETICON, ICON_SMALL, 0));
    return hIcon != nullptr ? hIcon
                            : reinterpret_cast<HICON>(::GetClassLongPtrW(pWnd->GetSafeHwnd(), GCL_HICONSM));
}

CString CQXVPMainClientAreaWnd::DocumentLabel(CWnd* pWnd) const {
    if (auto* pDoc = DYNAMIC_DOWNCAST(CQXVPMDIChildWnd, pWnd))
        return pDoc->GetFrameText();
    CString strText;
    pWnd->GetWindowText(strText);
    return strText;
}

// Returns the image index for an icon, adding the icon on first sight. The map and the image list
// must belong to the same strip and change together, since the map holds indices into that list.
// Documents sharing an icon handle share one image.
int CQXVPMainClientAreaWnd::ImageOf(HICON hIcon, CImageList& images, std::map<HICON, int>& map,
                                    CQXVPTabWnd* pTabWnd) {
    if (!m_mdiTabParams.m_bTabIcons) {
        if (!map.empty() || images.GetImageCount() > 0) {
            // Icons switched off: switched on later, the list fills afresh.
            map.clear();
            images.SetImageCount(0);
            pTabWnd->ClearImageList();
        }
        return -1;
    }
    if (hIcon == nullptr)
        return -1;
    if (const auto found = map.find(hIcon); found != map.end())
        return found->second;
    const int iImage = images.Add(hIcon);
    if (iImage < 0)
        return -1;
    map.emplace(hIcon, iImage);
    // The strip is given the list when the first image goes in, or when it holds no list or a
    // different one. Later additions to a list it already has need no new call.
    if (images.GetImageCount() == 1 || pTabWnd->GetImageList() == nullptr ||
        pTabWnd->GetImageList()->GetSafeHandle() != images.GetSafeHandle())
        pTabWnd->SetImageList(images.GetSafeHandle());
    return iImage;
}

// Brings the single strip in line with the client area's child windows, or leaves the work to
// UpdateMDITabbedGroups when tab groups are on. Labels, images and tabs are touched only where
// they differ, and the layout is recalculated after the walk, not once per tab.
void CQXVPMainClientAreaWnd::UpdateTabs(BOOL bSetActiveTabVisible) {
    if (m_bDisableUpdateTabs)
        return;
    if (m_bIsMDITabbedGroup) {
        UpdateMDITabbedGroups(bSetActiveTabVisible);
        return;
    }
    if (m_wndTab.GetSafeHwnd() == nullptr || !m_bTabIsEnabled)
        return;
    const int nTabsBefore = m_wndTab.GetTabsNum();
    BOOL bChanged = FALSE;
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        CWnd* pWnd = CWnd::FromHandle(hChild);
        auto* pDoc = DYNAMIC_DOWNCAST(CQXVPMDIChildWnd, pWnd);
        // The strip can itself be a child of the client area, so tab windows are passed over;
        // otherwise the strip would get a tab of its own.
        if (pDoc == nullptr && DYNAMIC_DOWNCAST(CQXVPTabWnd, pWnd) != nullptr)
            continue;
        const BOOL bCanShow = pDoc == nullptr || pDoc->CanShowOnMDITabs();
        const int iImage = ImageOf(DocumentIcon(pWnd), m_TabIcons, m_mapTabIcons, &m_wndTab);
        const CString strLabel = DocumentLabel(pWnd);
        const int iTab = m_wndTab.GetTabFromHwnd(hChild);
        if (iTab >= 0) {
            if (!IsVisible(hChild)) {
                // The index is stale once the tab is gone, so the loop moves on without comparing
                // label or image.
                m_wndTab.RemoveTab(iTab);
                bChanged = TRUE;
                continue;
            }
            CString strOld;
            m_wndTab.GetTabLabel(iTab, strOld);
            if (strOld != strLabel) {
                m_wndTab.SetTabLabel(iTab, strLabel);
                bChanged = TRUE;
            }
            if (m_wndTab.GetTabImage(iTab) != static_cast<UINT>(iImage)) {
                m_wndTab.SetTabImage(iTab, static_cast<UINT>(iImage));
                bChanged = TRUE;
            }
        } else if ((pDoc == nullptr || !pDoc->IsTabRemoved()) && bCanShow && IsVisible(hChild)) {
            // Only a visible document gets here, and one marked by RemoveTabOf is left out, so a
            // document on its way out doesn't regain its tab.
            m_wndTab.AddTab(pWnd, strLabel, iImage < 0 ? kNoImage : static_cast<UINT>(iImage), TRUE);
            m_wndTab.SetActiveTab(m_wndTab.GetTabsNum() - 1);
            bChanged = TRUE;
        }
    }
    if (bChanged)
        RecalcFrameLayout();
    if (bSetActiveTabVisible)
        m_wndTab.EnsureVisible(m_wndTab.GetActiveTab());
    const int nTabs = m_wndTab.GetTabsNum();
    // Going from no tabs to some, say 0 to 3, or ending with none changes whether the strip needs
    // room, so the whole client area is laid out and repainted at once.
    if ((nTabsBefore == 0 && nTabs > 0) || nTabs == 0) {
        RecalcFrameLayout();
        ::RedrawWindow(m_hWnd, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
    }
}

// Does for tab groups what UpdateTabs does for the single strip, but takes a tab's place from the
// document's own group pointer. That pointer and the group's tab list must be changed together.
// Layout and activation wait until the walk is over.
void CQXVPMainClientAreaWnd::UpdateMDITabbedGroups(BOOL bSetActiveTabVisible) {
    if (m_bDisableUpdateTabs)
        return;
    BOOL bChanged = FALSE;
    HWND hActivate = nullptr;
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != nullptr;) {
        // A group emptied below may go: the next window is taken first.
        const HWND hNext = ::GetWindow(hChild, GW_HWNDNEXT);
        auto* pDoc = DYNAMIC_DOWNCAST(CQXVPMDIChildWnd, CWnd::FromHandlePermanent(hChild));
        if (pDoc != nullptr) {
            // The style is tested first so that an update doesn't force a frame change on
            // documents already stripped of their caption and borders.
            if ((pDoc->GetStyle() & (WS_CAPTION | WS_THICKFRAME | WS_MAXIMIZE | WS_SYSMENU)) != 0)
                pDoc->ModifyStyle(WS_CAPTION | WS_THICKFRAME | WS_MAXIMIZE | WS_SYSMENU, 0, SWP_FRAMECHANGED);
            CQXVPTabWnd* pGroup = pDoc->GetTabGroup();
            if (pGroup == nullptr) {
                if (!pDoc->IsTabRemoved() && pDoc->CanShowOnMDITabs() && IsVisible(hChild)) {
                    // A document without a group joins the active group, else the first one; a new
                    // group is created only when there are none.
                    pGroup = m_pActiveGroup != nullptr ? m_pActiveGroup
                             : m_groups.empty()        ? nullptr
                                                       : m_groups.front()->pWnd.get();
                    if (pGroup == nullptr)
                        if (std::unique_ptr<CQXVPTabWnd> pNew(CreateTabGroup(nullptr)); pNew != nullptr)
                            pGroup = AdoptGroup(std::move(pNew), nullptr).pWnd.get();
                }
                // Still null when the document may not have a tab or no group could be created; it
                // then stays without one, and a later update tries again.
                if (pGroup != nullptr) {
                    // Added without an image because the lookup below sets it in this same pass,
                    // once the document points to its group.
                    pGroup->AddTab(pDoc, pDoc->GetFrameText(), kNoImage, TRUE);
                    pDoc->SetTabGroup(pGroup);
                    if (!pGroup->IsWindowVisible())
                        pGroup->ShowWindow(SW_SHOWNA);
                    // With several documents added in one pass, the last one in the walk ends up
                    // selected.
                    hActivate = hChild;
                    bChanged = TRUE;
                }
            } else if (const int iTab = pGroup->GetTabFromHwnd(hChild); !IsVisible(hChild)) {
                // A hidden document loses its tab and gets one again once shown.
                pDoc->SetTabGroup(nullptr);
                if (iTab >= 0) {
                    pGroup->RemoveTab(iTab);
                    bChanged = TRUE;
                    if (pGroup->GetTabsNum() == 0)
                        RemoveTabGroup(pGroup, FALSE);
                }
            } else if (iTab >= 0) {
                CString strOld;
                pGroup->GetTabLabel(iTab, strOld);
                if (const CString strLabel = pDoc->GetFrameText(); strOld != strLabel)
                    pGroup->SetTabLabel(iTab, strLabel);
            }
            // The group is asked for again because the branches above may have set or cleared it,
            // and pGroup may point to a group that has just been removed.
            if (CQXVPTabWnd* pHolder = pDoc->GetTabGroup(); pHolder != nullptr)
                if (TabGroup* pEntry = FindGroup(pHolder); pEntry != nullptr) {
                    const int iImage = ImageOf(pDoc->GetFrameIcon(), pEntry->images, pEntry->icons, pHolder);
                    const int iTab = pHolder->GetTabFromHwnd(hChild);
                    if (iTab >= 0 && pHolder->GetTabImage(iTab) != static_cast<UINT>(iImage))
                        pHolder->SetTabImage(iTab, static_cast<UINT>(iImage));
                }
        }
        hChild = hNext;
    }
    for (const auto& pGroup : m_groups)
        FitDocuments(pGroup->pWnd.get());
    if (bChanged)
        RecalcFrameLayout();
    if (hActivate != nullptr)
        SetActiveTab(hActivate);
    if (bSetActiveTabVisible && m_pActiveGroup != nullptr)
        m_pActiveGroup->EnsureVisible(m_pActiveGroup->GetActiveTab());
}

// Selects the document's tab in whichever strip holds it and, with tab groups, makes that strip's
// group the active one. A window without a tab is ignored.
void CQXVPMainClientAreaWnd::SetActiveTab(HWND hWnd) {
    if (m_bDisableUpdateTabs || hWnd == nullptr)
        return;
    int iTab = -1;
    CQXVPTabWnd* pTabWnd = FindTabWndByChild(hWnd, iTab);
    if (pTabWnd == nullptr)
        return;
    if (m_bIsMDITabbedGroup)
        MarkActiveGroup(pTabWnd);
    if (pTabWnd->GetActiveTab() != iTab)
        pTabWnd->SetActiveTab(iTab);
    pTabWnd->InvalidateTab(iTab);
}

// The former group is told it is inactive only if FindGroup still lists it, because it may have
// been removed since it was marked. A null pGroup leaves no group active.
void CQXVPMainClientAreaWnd::MarkActiveGroup(CQXVPTabWnd* pGroup) {
    CQXVPTabWnd* pOld = m_pActiveGroup;
    m_pActiveGroup = pGroup;
    if (pOld != nullptr && pOld != pGroup && FindGroup(pOld) != nullptr)
        pOld->SetActiveInMDITabGroup(FALSE);
    if (pGroup != nullptr)
        pGroup->SetActiveInMDITabGroup(TRUE);
}

BOOL CQXVPMainClientAreaWnd::ActivateTabAtPoint(CPoint ptScreen) {
    for (CQXVPTabWnd* pTabWnd : TabWindowsInUse()) {
        // ScreenToClient overwrites its argument, so each strip starts from a fresh copy of the
        // screen point.
        CPoint point = ptScreen;
        pTabWnd->ScreenToClient(&point);
        if (!pTabWnd->IsWindowVisible() || !pTabWnd->IsPtInTabArea(point))
            continue;
        const int iTab = pTabWnd->GetTabFromPoint(point);
        CWnd* pPage = iTab >= 0 ? pTabWnd->GetTabWnd(iTab) : nullptr;
        // A point in a strip's tab area but on no tab ends the search with FALSE; the remaining
        // strips aren't tried.
        if (pPage == nullptr || pPage->GetSafeHwnd() == nullptr)
            return FALSE;
        ActivateDocument(pPage->GetSafeHwnd());
        return TRUE;
    }
    return FALSE;
}

void CQXVPMainClientAreaWnd::RemoveTabOf(HWND hWndChild) {
    // While an arrangement is put back the documents go by the dozen: their strips are neither laid
    // out nor moved on to another tab as each goes (CloseAllForLoad settles what stays).
    const BOOL bLayOut = !m_bDisableUpdateTabs;
    auto* pDoc = DYNAMIC_DOWNCAST(CQXVPMDIChildWnd, CWnd::FromHandlePermanent(hWndChild));
    if (pDoc != nullptr) {
        CQXVPTabWnd* pGroup = pDoc->GetTabGroup();
        pDoc->SetTabGroup(nullptr);
        if (const int iTab = pGroup != nullptr ? pGroup->GetTabFromHwnd(hWndChild) : -1; iTab >= 0) {
            // Set before the tab goes, so an update that runs while the window still exists won't
            // add the tab back.
            pDoc->SetTabRemoved(TRUE);
            // Losing a tab can change the strip's height, and only then do the documents need a
            // new layout.
            const int nHeight = pGroup->GetTabsHeight();
            pGroup->RemoveTab(iTab, bLayOut);
            if (pGroup->GetTabsNum() == 0)
                RemoveTabGroup(pGroup, bLayOut);
            else if (bLayOut && pGroup->GetTabsHeight() != nHeight)
                RecalcFrameLayout();
        }
    }
    if (const int iTab = m_wndTab.GetSafeHwnd() != nullptr ? m_wndTab.GetTabFromHwnd(hWndChild) : -1;
        iTab >= 0) {
        if (pDoc != nullptr)
            pDoc->SetTabRemoved(TRUE);
        const int nHeight = m_wndTab.GetTabsHeight();
        m_wndTab.RemoveTab(iTab, bLayOut);
        if (bLayOut && m_wndTab.GetTabsHeight() != nHeight)
            RecalcFrameLayout();
    }
}

// Steps to the next tab, or to the previous one when lParam is non-zero, and wraps at the ends.
// With tab groups the step runs on into the neighbouring group: from the first tab of group 0 of
// 3, going back gives (0 + 3 - 1) % 3 = 2 and that group's last tab.
LRESULT CQXVPMainClientAreaWnd::OnMDINext(WPARAM wParam, LPARAM lParam) {
    if (!m_bTabIsEnabled)
        return Default();
    CQXVPTabWnd* pTabWnd = m_bIsMDITabbedGroup ? m_pActiveGroup : &m_wndTab;
    if (pTabWnd == nullptr || pTabWnd->GetTabsNum() == 0)
        return 0;
    int iTab = pTabWnd->GetActiveTab() + (lParam != 0 ? -1 : 1);
    const int nGroups = static_cast<int>(m_groups.size());
    if (iTab < 0) {
        if (m_bIsMDITabbedGroup)
            pTabWnd =
                m_groups[static_cast<size_t>((GroupIndex(pTabWnd) + nGroups - 1) % nGroups)]->pWnd.get();
        iTab = pTabWnd->GetTabsNum() - 1;
    } else if (iTab >= pTabWnd->GetTabsNum()) {
        if (m_bIsMDITabbedGroup)
            pTabWnd = m_groups[static_cast<size_t>((GroupIndex(pTabWnd) + 1) % nGroups)]->pWnd.get();
        iTab = 0;
    }
    CWnd* pPage = pTabWnd->GetTabWnd(iTab);
    // A strip with a single tab wraps onto itself; if that is the window wParam names, there is
    // nothing to activate.
    if (pPage == nullptr || pPage->GetSafeHwnd() == reinterpret_cast<HWND>(wParam))
        return 0;
    ActivateDocument(pPage->GetSafeHwnd());
    return 0;
}

// Returns 0, no items allowed, unless tab groups are on and the active document has a tab.
DWORD CQXVPMainClientAreaWnd::GetMDITabsContextMenuAllowedItems() {
    int iTab = -1;
    CQXVPTabWnd* pTabWnd = FindTabWndByChild(GetActiveDocument(), iTab);
    if (pTabWnd == nullptr || !m_bIsMDITabbedGroup)
        return 0;
    return frames::mditabs::AllowedMenuItems(GroupIndex(pTabWnd), static_cast<int>(m_groups.size()),
                                             pTabWnd->GetTabsNum(), m_nGroupOrientation);
}
