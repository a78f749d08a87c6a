// The docking pane's places: docked at a frame edge beside its default slider, beside other panes,
// as a tab of another pane, and back at its recent place; the answers it gives when another pane is
// dragged over it, and what it does at the end of its own drag.

#include "ui/docking/DockingControlBar.h"

#include "platform/afx/AfxWin.h"
#include "platform/user/WindowApi.h"
#include "ui/docking/BarContainer.h"
#include "ui/docking/BarContainerManager.h"
#include "ui/docking/BaseTabWnd.h"
#include "ui/docking/BaseTabbedBar.h"
#include "ui/docking/ControlKey.h"
#include "ui/docking/CreateOfClass.h"
#include "ui/docking/DockBar.h"
#include "ui/docking/DockManager.h"
#include "ui/docking/GlobalUtils.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/docking/MultiMiniFrameWnd.h"
#include "ui/docking/Slider.h"
#include "ui/docking/SmartDockingManager.h"
#include "ui/docking/SmartDockingMath.h"
#include "ui/docking/TabWnd.h"
#include "ui/foundation/GlobalData.h"

#include <algorithm>

// ---- Default slider ----

CQXVPSlider* CQXVPDockingControlBar::GetDefaultSlider() const {
    // The slider is kept as a handle and looked up in the permanent map, so once its window is
    // gone the answer is null and not a stale pointer.
    if (m_hDefaultSlider == nullptr)
        return nullptr;
    return DYNAMIC_DOWNCAST(CQXVPSlider, CWnd::FromHandlePermanent(m_hDefaultSlider));
}

// Lets go of the old slider and stores the new handle, nothing more: the new slider is not told,
// so the caller has to add the pane to it.
void CQXVPDockingControlBar::SetDefaultSlider(HWND hSliderWnd) {
    if (hSliderWnd == m_hDefaultSlider)
        return;
    if (CQXVPSlider* pSlider = GetDefaultSlider()) {
        // Cleared first: the slider asks the pane for its slider while it lets it go.
        m_hDefaultSlider = nullptr;
        pSlider->RemoveControlBar(this);
    }
    m_hDefaultSlider = hSliderWnd;
}

void CQXVPDockingControlBar::ClearDefaultSlider() {
    if (m_hDefaultSlider != nullptr)
        SetDefaultSlider(nullptr);
}

// Makes a slider of pSliderRTC, or a plain one when that is null. The caller gets a bare pointer
// and must not delete it, because the slider ends with its window. The pane's own slider handle is
// not set here.
CQXVPSlider* CQXVPDockingControlBar::CreateDefaultSlider(DWORD dwAlignment, CWnd* pParent,
                                                         CRuntimeClass* pSliderRTC) {
    std::unique_ptr<CQXVPSlider> pSlider;
    if (pSliderRTC != nullptr) {
        pSlider = CreateOfClass<CQXVPSlider>(pSliderRTC);
        if (pSlider == nullptr)
            return nullptr;
        pSlider->MakeDefault();
    } else {
        pSlider = std::make_unique<CQXVPSlider>(TRUE);
    }
    const DWORD dwSliderStyle =
        WS_VISIBLE |
        ((dwAlignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) != 0 ? QXVP_SS_VERT : QXVP_SS_HORZ);
    const int w = CQXVPSlider::s_defaultWidth;
    // The slider deletes itself with its window, once there is one.
    if (!pSlider->CreateEx(0, dwSliderStyle, CRect(0, 0, w, w), pParent, static_cast<UINT>(-1), nullptr))
        return nullptr;
    pSlider->SetCurrentAlignment(dwAlignment);
    return pSlider.release();
}

// ---- Small answers ----

void CQXVPDockingControlBar::GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const {
    // A plain pane has no tabs. Empty rectangles have no height and contain no point, so HitTest
    // can use them without a special case.
    rectTabAreaTop.SetRectEmpty();
    rectTabAreaBottom.SetRectEmpty();
}

BOOL CQXVPDockingControlBar::IsTabLocationBottom() const {
    return TRUE;
}

BOOL CQXVPDockingControlBar::IsOtherBarHorizontal(CQXVPBaseControlBar* pBar) const {
    return pBar->IsHorizontal();
}

BOOL CQXVPDockingControlBar::IsInMultiMiniFrame() const {
    CQXVPMiniFrameWnd* pMiniFrame = GetParentMiniFrame();
    return pMiniFrame != nullptr && pMiniFrame->IsKindOf(RUNTIME_CLASS(CQXVPMultiMiniFrameWnd));
}

void CQXVPDockingControlBar::NotifyAfterDock() {
    OnAfterDock(this, nullptr, QXVP_DM_UNKNOWN);
}

// ---- Docking at a frame edge ----

BOOL CQXVPDockingControlBar::DockToFrameWindow(DWORD dwAlignment, LPCRECT lpRect, DWORD, CQXVPBaseControlBar*,
                                               int, BOOL bOuterEdge) {
    CFrameWnd* pFrame = GlobalDataInstance().GetTopLevelFrame(this);
    ChangeParent(pFrame, QXVP_DM_UNKNOWN);
    if (m_hDefaultSlider != nullptr && ::IsWindow(m_hDefaultSlider))
        UndockControlBar(FALSE);

    CQXVPSlider* pSlider = CreateDefaultSlider(dwAlignment, GetDockSiteFrameWnd(), nullptr);
    if (pSlider == nullptr) {
        ShowWindow(SW_SHOW);
        return FALSE;
    }
    m_hDefaultSlider = pSlider->GetSafeHwnd();

    // The pane is grown to its minimum size, not moved: the rectangle is in screen coordinates,
    // and with SWP_NOMOVE its width and height are what count. A pane 80 wide with a minimum of
    // 120 gets right = left + 120.
    CRect rectBar;
    GetWindowRect(rectBar);
    const CRect rectOld = rectBar;
    CSize sizeMin;
    GetMinSize(sizeMin);
    rectBar.right = std::max(rectBar.right, rectBar.left + sizeMin.cx);
    rectBar.bottom = std::max(rectBar.bottom, rectBar.top + sizeMin.cy);
    if (CQXVPDockManager* pDockManager = GlobalUtilsInstance().GetDockManager(GetDockSiteFrameWnd()))
        pDockManager->AlignRectToEdge(rectBar, dwAlignment);
    if (rectBar != rectOld)
        SetWindowPosDeferred(nullptr, 0, 0, rectBar.Width(), rectBar.Height(),
                             SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);

    pSlider->AddControlBar(this);
    if (bOuterEdge) {
        if (CQXVPDockManager* pDockManager = GlobalUtilsInstance().GetDockManager(GetDockSiteFrameWnd())) {
            pDockManager->AddControlBar(pSlider, FALSE, FALSE, TRUE);
            pDockManager->AddControlBar(this, FALSE, FALSE, TRUE);
        }
    } else {
        AddControlBarToFrame(this);
        AddControlBarToFrame(pSlider);
    }
    SetCurrentAlignment(dwAlignment);
    pSlider->SetCurrentAlignment(GetCurrentAlignment());
    // DockAtRecentPlace reads this edge when the pane has to be docked anew.
    m_recentDockInfo.m_dwRecentAlignmentToFrame = GetCurrentAlignment();
    EnableGripper(TRUE);
    // The caller's rectangle overrides the size worked out above, but its position is ignored. It
    // is applied before the layout runs.
    if (lpRect != nullptr) {
        const CRect rect(lpRect);
        SetWindowPosDeferred(nullptr, 0, 0, rect.Width(), rect.Height(),
                             SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    AdjustDockingLayout(nullptr);
    OnAfterDock(this, nullptr, QXVP_DM_UNKNOWN);
    return TRUE;
}

// ---- Docking beside another pane ----

BOOL CQXVPDockingControlBar::DockNextToBar(CQXVPDockingControlBar* pTargetBar, DWORD dwAlignment,
                                           LPCRECT lpRect) {
    // The pane joins the target's slider and gets none of its own, so a target without a slider
    // cannot be docked to.
    CQXVPSlider* pSlider = pTargetBar != nullptr ? pTargetBar->GetDefaultSlider() : nullptr;
    if (pSlider == nullptr) {
        ShowWindow(SW_SHOW);
        return FALSE;
    }
    if (m_hDefaultSlider != nullptr && ::IsWindow(m_hDefaultSlider))
        UndockControlBar(FALSE);
    ChangeParent(GlobalDataInstance().GetTopLevelFrame(this), QXVP_DM_UNKNOWN);
    // On refusal the pane has already been through the change of parent, so a caller cannot take
    // FALSE to mean that nothing happened.
    if (!pSlider->InsertControlBar(this, pTargetBar, dwAlignment, lpRect))
        return FALSE;
    InsertControlBarInFrame(this, pTargetBar, TRUE);
    m_hDefaultSlider = pSlider->GetSafeHwnd();
    // The alignment comes from the slider, because dwAlignment is the side of the target and not
    // of the frame. A pane dropped at the bottom of one docked left gets left.
    SetCurrentAlignment(pSlider->GetCurrentAlignment());
    EnableGripper(TRUE);
    SetWindowPosDeferred(nullptr, 0, 0, 0, 0,
                         SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE |
                             SWP_FRAMECHANGED | SWP_SHOWWINDOW);
    AdjustDockingLayout(nullptr);
    OnAfterDock(this, nullptr, QXVP_DM_UNKNOWN);
    return TRUE;
}

BOOL CQXVPDockingControlBar::DockContainer(CQXVPBarContainerManager& barContainerManager, DWORD dwAlignment) {
    CQXVPSlider* pSlider = GetDefaultSlider();
    // This pane lends its slider to the whole incoming tree, so it has to be docked with a live
    // one.
    if (pSlider == nullptr || !::IsWindow(m_hDefaultSlider))
        return FALSE;
    CObList lstBars;
    CObList lstSliders;
    barContainerManager.GetVisibleBarsAndSliders(lstBars, lstSliders);
    for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = DYNAMIC_DOWNCAST(CQXVPDockingControlBar, lstBars.GetNext(pos));
        if (pBar == nullptr)
            continue;
        InsertControlBarInFrame(pBar, this, TRUE);
        // Written straight to the field, because SetDefaultSlider would make the slider the pane
        // had remove it while its tree is being moved over.
        pBar->m_hDefaultSlider = m_hDefaultSlider;
        pBar->SetCurrentAlignment(GetCurrentAlignment());
    }
    return pSlider->InsertContainerTree(this, barContainerManager, dwAlignment);
}

// ---- Tabs ----

CQXVPDockingControlBar* CQXVPDockingControlBar::AttachToTabWnd(CQXVPDockingControlBar* pTargetBar,
                                                               int nDockMethod, BOOL bSetActive,
                                                               CQXVPDockingControlBar** ppTabbedControlBar) {
    // The method returns this pane when it became a tab, the tabbed bar when that refused it, and
    // null when the attempt stopped earlier. The last argument, if given, receives the tabbed bar
    // in the first two cases.
    if (ppTabbedControlBar != nullptr)
        *ppTabbedControlBar = nullptr;
    if (pTargetBar == nullptr || !pTargetBar->CanBeAttached() || !CanBeAttached())
        return nullptr;
    CWnd* pOldParent = GetParent();
    // The target may be a tabbed bar, a tab inside one, or a plain pane; in the last case
    // pTabbedBar is still null and a bar is made.
    auto* pTabbedBar = DYNAMIC_DOWNCAST(CQXVPBaseTabbedBar, pTargetBar);
    if (pTabbedBar == nullptr)
        pTabbedBar = pTargetBar->GetParentTabbedBar();

    BOOL bTargetRectNoted = FALSE;
    CRect rectTarget;
    if (pTabbedBar == nullptr) {
        // The target gives its place to a new tabbed bar that holds it as the first tab.
        pTargetBar->StoreRecentDockSiteInfo();
        // The rectangle is noted in the parent's coordinates while the target still has its place,
        // because the new tabbed bar is put there at the end.
        pTargetBar->GetWindowRect(rectTarget);
        if (CWnd* pParent = pTargetBar->GetParent())
            pParent->ScreenToClient(rectTarget);
        bTargetRectNoted = TRUE;
        pTabbedBar = pTargetBar->CreateTabbedControlBar();
        if (pTabbedBar == nullptr)
            return nullptr;
        // The tabbed bar is registered next to the target here, so ReplaceControlBar is told not
        // to register it again.
        InsertControlBarInFrame(pTabbedBar, pTargetBar, TRUE);
        if (!pTargetBar->ReplaceControlBar(pTabbedBar, nDockMethod, FALSE)) {
            // Forgotten by the frame, then destroyed: the bar deletes itself with its window.
            RemoveControlBarFromFrame(pTabbedBar, FALSE, FALSE, FALSE);
            pTabbedBar->DestroyWindow();
            return nullptr;
        }
        // The tabbed bar copies the target's alignments before the target is undocked and becomes
        // its first tab. The undocking is delayed, so UndockControlBar does not run the layout
        // while the place is half changed.
        pTabbedBar->EnableDocking(pTargetBar->GetEnabledAlignment());
        pTabbedBar->SetCurrentAlignment(pTargetBar->GetCurrentAlignment());
        pTargetBar->UndockControlBar(TRUE);
        pTabbedBar->AddTab(pTargetBar, TRUE, bSetActive, TRUE);
        pTargetBar->EnableGripper(FALSE);
    }

    if (ppTabbedControlBar != nullptr)
        *ppTabbedControlBar = pTabbedBar;
    EnableGripper(FALSE);
    // OnBeforeDock gets a copy, because it may write through the pointer it is given. Its answer
    // is not used here, unlike in Dock.
    CQXVPBaseControlBar* pDockTarget = pTabbedBar;
    OnBeforeDock(&pDockTarget, nullptr, nDockMethod);
    OnBeforeChangeParent(pTabbedBar, TRUE);
    ChangeParent(pTabbedBar, nDockMethod);
    const BOOL bAdded = pTabbedBar->AddTab(this, TRUE, bSetActive, TRUE);
    if (bAdded) {
        OnAfterChangeParent(pOldParent);
        OnAfterDock(pTabbedBar, nullptr, nDockMethod);
    }
    if (bTargetRectNoted) {
        pTabbedBar->SetWindowPosDeferred(nullptr, rectTarget.left, rectTarget.top, rectTarget.Width(),
                                         rectTarget.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        if (bAdded)
            AdjustDockingLayout(nullptr);
    }
    pTabbedBar->AdjustLayout();
    return bAdded ? this : pTabbedBar;
}

CQXVPBaseTabbedBar* CQXVPDockingControlBar::CreateTabbedControlBar() {
    if (m_pTabbedControlBarRTC == nullptr)
        return nullptr;
    CRect rect;
    GetWindowRect(rect);
    if (CWnd* pParent = GetParent())
        pParent->ScreenToClient(rect);
    std::unique_ptr<CQXVPBaseTabbedBar> pMade = CreateOfClass<CQXVPBaseTabbedBar>(m_pTabbedControlBarRTC);
    // The pane's style gains CBRS_FLOAT_MULTI, the bit DockOnDrag asks for before a bar may join a
    // shared floating frame.
    if (pMade == nullptr || !pMade->Create(L"", GetParent(), rect, TRUE, static_cast<UINT>(-1),
                                           GetStyle() | CBRS_FLOAT_MULTI, 0x20, 0xF))
        return nullptr;
    // Set once the window exists: a bar whose creation failed is dropped here, not by itself.
    CQXVPBaseTabbedBar* pTabbedBar = pMade.release();
    pTabbedBar->SetAutoDestroy(TRUE);
    pTabbedBar->m_recentDockInfo.m_rectRecentFloatingRect = m_recentDockInfo.m_rectRecentFloatingRect;
    pTabbedBar->m_recentDockInfo.m_recentSliderInfo.m_rectDockedRect =
        m_recentDockInfo.m_recentSliderInfo.m_rectDockedRect;
    pTabbedBar->m_recentDockInfo.m_recentMiniFrameInfo.m_rectDockedRect =
        m_recentDockInfo.m_recentMiniFrameInfo.m_rectDockedRect;
    return pTabbedBar;
}

// Records where the tabbed bar of this pane sits, so that DockAtRecentPlace can find the tab group
// again. For a floating bar the mini frame does the recording; a docked bar is looked up among its
// slider's containers. A pane that is not a tab records nothing.
void CQXVPDockingControlBar::StoreRecentTabRelatedInfo() {
    CQXVPBaseTabbedBar* pTabbedBar = IsTabbed() ? GetParentTabbedBar() : nullptr;
    if (pTabbedBar == nullptr)
        return;
    if (CQXVPMiniFrameWnd* pMiniFrame = pTabbedBar->GetParentMiniFrame()) {
        pMiniFrame->StoreRecentTabRelatedInfo(this, pTabbedBar);
        return;
    }
    CQXVPSlider* pSlider = pTabbedBar->GetDefaultSlider();
    CQXVPBarContainerManager* pManager = pSlider != nullptr ? pSlider->GetContainerManager() : nullptr;
    if (pManager == nullptr)
        return;
    BOOL bLeft = FALSE;
    if (CQXVPBarContainer* pContainer = pManager->FindContainer(pTabbedBar, bLeft))
        m_recentDockInfo.StoreDockInfo(pContainer, pTabbedBar);
}

// Puts another bar in this pane's place. On the docked route the pane's own slider handle is not
// cleared, so the caller has to undock it afterwards, as AttachToTabWnd does. FALSE for
// bRegisterWithFrame suits a caller that has already registered the new bar.
BOOL CQXVPDockingControlBar::ReplaceControlBar(CQXVPDockingControlBar* pBarToReplaceWith, int,
                                               BOOL bRegisterWithFrame) {
    if (CQXVPMiniFrameWnd* pMiniFrame = GetParentMiniFrame()) {
        pMiniFrame->ReplaceControlBar(this, pBarToReplaceWith);
        return TRUE;
    }
    CQXVPSlider* pSlider = GetDefaultSlider();
    if (pSlider == nullptr)
        return FALSE;
    if (!pSlider->ReplaceControlBar(this, pBarToReplaceWith))
        return FALSE;
    RemoveControlBarFromFrame(this, FALSE, FALSE, FALSE);
    if (bRegisterWithFrame)
        AddControlBarToFrame(pBarToReplaceWith);
    return TRUE;
}

// ---- Leaving, showing, hiding ----

void CQXVPDockingControlBar::UndockControlBar(BOOL bDelay) {
    // Only the frame the pane is a child of holds it: a pane already handed to a tabbed bar that
    // floats is still held by its slider and the dock site.
    if (CQXVPMiniFrameWnd* pMiniFrame = GetParentMiniFrame();
        pMiniFrame != nullptr && GetParent() == pMiniFrame) {
        pMiniFrame->RemoveControlBar(this, FALSE, FALSE);
        return;
    }
    // A delayed undocking leaves the layout to the caller. The layout is also skipped for a pane
    // that is floating.
    ClearDefaultSlider();
    RemoveControlBarFromFrame(this, FALSE, !bDelay, FALSE);
    if (!bDelay && !IsFloating())
        AdjustDockingLayout(nullptr);
}

// Three cases: an auto-hidden pane works through its strip, a floating or tabbed one through the
// base class and its mini frame, and a docked one through its slider.
void CQXVPDockingControlBar::ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate) {
    if (IsAutoHideMode()) {
        ShowAutoHiddenPane(bShow, bDelay, bActivate);
    } else if (IsFloating() || IsTabbed()) {
        CQXVPControlBar::ShowControlBar(bShow, bDelay, bActivate);
        if (CQXVPMiniFrameWnd* pMiniFrame = GetParentMiniFrame())
            pMiniFrame->OnShowControlBar(this, bShow);
    } else {
        ShowWindow(bShow ? SW_SHOW : SW_HIDE);
        if (CQXVPMiniFrameWnd* pMiniFrame = GetParentMiniFrame()) {
            pMiniFrame->OnShowControlBar(this, bShow);
        } else if (CQXVPSlider* pSlider = GetDefaultSlider()) {
            // Each showing of a docked pane raises its share by one up to 50: 49 becomes 50, and
            // 50 or more gives 50. This comes before OnShowControlBar, so the slider is told when
            // the new value is in place.
            if (bShow)
                m_nSizeShare = m_nSizeShare >= 50 ? 50 : m_nSizeShare + 1;
            pSlider->OnShowControlBar(this, bShow);
            if (!bDelay)
                AdjustDockingLayout(nullptr);
        }
    }
    // Showing a tab does not by itself select it, so the tab window is asked to. A negative index
    // means that there is no tab to select.
    if (bShow && bActivate && IsTabbed()) {
        HWND hWndTab = nullptr;
        if (CQXVPBaseTabWnd* pTabWnd = GetTabWndInfo(hWndTab)) {
            const int nTab = pTabWnd->GetTabFromHwnd(hWndTab);
            if (nTab >= 0)
                pTabWnd->SetActiveTab(nTab);
        }
    }
}

void CQXVPDockingControlBar::OnBeforeChangeParent(CWnd* pWndNewParent, BOOL bDelay) {
    if (pWndNewParent == nullptr)
        return;
    // Only a move into a floating frame or a tab window undocks the pane here. For a frame window
    // as parent, DockToFrameWindow and DockNextToBar do it themselves.
    if (pWndNewParent->IsKindOf(RUNTIME_CLASS(CQXVPMiniFrameWnd)) ||
        pWndNewParent->IsKindOf(RUNTIME_CLASS(CQXVPTabWnd)))
        UndockControlBar(bDelay);
    CQXVPControlBar::OnBeforeChangeParent(pWndNewParent, FALSE);
}

void CQXVPDockingControlBar::OnAfterChangeParent(CWnd* pWndOldParent) {
    CQXVPControlBar::OnAfterChangeParent(pWndOldParent);
    if (GetParentMiniFrame() != nullptr)
        CQXVPMiniFrameWnd::RegisterFloatingBar(this, TRUE);
}

// A tab has no place of its own in the layout, so the place of its tabbed bar is recorded. This
// must run before the pane is undocked, because a docked place is found through the default
// slider.
void CQXVPDockingControlBar::StoreRecentDockSiteInfo() {
    CQXVPDockingControlBar* pBar = this;
    if (IsTabbed()) {
        if (auto* pTabbed =
                DYNAMIC_DOWNCAST(CQXVPDockingControlBar, reinterpret_cast<CObject*>(GetParentTabbedBar())))
            pBar = pTabbed;
    }
    if (CQXVPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame()) {
        pMiniFrame->StoreRecentDockSiteInfo(pBar);
        return;
    }
    if (CQXVPSlider* pSlider = pBar->GetDefaultSlider()) {
        if (CQXVPBarContainerManager* pManager = pSlider->GetContainerManager())
            pManager->StoreRecentDockInfo(pBar);
    }
}

// ---- Docking by mouse ----

int CQXVPDockingControlBar::HitTest(CPoint point, int nSensitivity) {
    // The answer tells whether a bar dropped at this screen point would become a tab or dock
    // beside the pane. The caption and the tab areas mean a tab; the body left between them is
    // tested for docking beside.
    CRect rectTabTop;
    CRect rectTabBottom;
    GetTabArea(rectTabTop, rectTabBottom);
    // The centre of the smart-docking group makes a tab, as the caption does. The markers belong to
    // the drag of another bar, so they count whatever docking mode this pane keeps for itself.
    CQXVPDockManager* pDockManager = GlobalUtilsInstance().GetDockManager(GetDockSiteFrameWnd());
    const CQXVPSmartDockingManager* pSmart =
        pDockManager != nullptr ? pDockManager->FindSmartDockingManager() : nullptr;
    const BOOL bSmartCentre =
        pSmart != nullptr && pSmart->IsStarted() && pSmart->GetHighlightedCode() == docking::kArmCentre;
    if (bSmartCentre || HitTestCaptionButtons(point, TRUE) == HTCAPTION || rectTabTop.PtInRect(point) ||
        rectTabBottom.PtInRect(point))
        return QXVP_DOCK_TAB;
    CRect rect;
    GetWindowRect(rect);
    rect.top += GetCaptionHeight() + rectTabTop.Height();
    rect.bottom -= rectTabBottom.Height();
    // With -1 the whole body counts. Otherwise a band of nSensitivity pixels inside its border
    // does: with 10, a point 5 pixels from the left edge is in the body but not in rectInner and
    // gives QXVP_DOCK_BESIDE, while the centre of a large pane gives QXVP_DOCK_NONE.
    if (nSensitivity == -1)
        return rect.PtInRect(point) ? QXVP_DOCK_BESIDE : QXVP_DOCK_NONE;
    CRect rectInner = rect;
    rectInner.DeflateRect(nSensitivity, nSensitivity);
    return rect.PtInRect(point) && !rectInner.PtInRect(point) ? QXVP_DOCK_BESIDE : QXVP_DOCK_NONE;
}

int CQXVPDockingControlBar::FindDockTarget(int nSensitivity, CQXVPBaseControlBar*& pTargetBar) {
    pTargetBar = nullptr;
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    // A floating pane asks the dock manager of its mini frame's dock site, not of the mini frame
    // itself.
    CWnd* pFrame = GetParent();
    if (CQXVPMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CQXVPMiniFrameWnd, pFrame))
        pFrame = pMiniFrame->GetDockSiteFrameWnd();
    CQXVPDockManager* pDockManager = GlobalUtilsInstance().GetDockManager(pFrame);
    if (pDockManager == nullptr)
        return QXVP_DOCK_NONE;
    return pDockManager->DockingBarFromPoint(ptCursor, nSensitivity, GetEnabledAlignment(), pTargetBar, this,
                                             this);
}

// bDocked is written only when a docking is tried, so the caller has to set it beforehand. A null
// result does not mean failure: after docking beside a pane or at a frame edge through Dock,
// bDocked alone carries the answer.
CQXVPBaseControlBar* CQXVPDockingControlBar::DockOnDrag(BOOL& bDocked) {
    const int nSensitivity = (GetDockMode() & 0x80) != 0 ? -1 : CQXVPDockManager::s_dockSensitivity;
    CQXVPBaseControlBar* pTarget = nullptr;
    const int nAnswer = FindDockTarget(nSensitivity, pTarget);
    auto* pTargetPane = DYNAMIC_DOWNCAST(CQXVPDockingControlBar, pTarget);
    if (pTargetPane == this || IsCtrlHeldNow())
        return nullptr;
    if (nAnswer == QXVP_DOCK_BESIDE) {
        auto* pMultiFrame = pTargetPane != nullptr
                                ? DYNAMIC_DOWNCAST(CQXVPMultiMiniFrameWnd, pTargetPane->GetParentMiniFrame())
                                : nullptr;
        if (pMultiFrame != nullptr) {
            // Only panes that may share a floating frame join one.
            if ((GetBarStyle() & CBRS_FLOAT_MULTI) == 0)
                return nullptr;
            bDocked = !pMultiFrame->DockBarAtCursor(this);
            return this;
        }
        bDocked = Dock(pTargetPane, nullptr, QXVP_DM_STANDARD);
        return nullptr;
    }
    if (nAnswer == QXVP_DOCK_TAB && pTargetPane != nullptr && pTargetPane->CanAcceptBar(this) &&
        CanBeAttached()) {
        // The pane leaves its old slider or floating frame before it becomes a tab, so that it
        // does not have two holders.
        UndockControlBar(FALSE);
        CQXVPDockingControlBar* pResult = AttachToTabWnd(pTargetPane, QXVP_DM_STANDARD, TRUE, nullptr);
        bDocked = pResult != nullptr;
        return pResult;
    }
    return nullptr;
}

// OnBeforeDock can refuse, or put another target in place of the given one through the pointer.
// OnAfterDock runs on success, with that target. DockIntoDockBar skips both.
BOOL CQXVPDockingControlBar::Dock(CQXVPBaseControlBar* pTargetBar, LPCRECT lpRect, int nDockMethod) {
    if (!OnBeforeDock(&pTargetBar, lpRect, nDockMethod))
        return FALSE;
    if (!DockIntoPlace(pTargetBar, lpRect, nDockMethod))
        return FALSE;
    OnAfterDock(pTargetBar, lpRect, nDockMethod);
    return TRUE;
}

BOOL CQXVPDockingControlBar::DockIntoDockBar(CQXVPDockBar* pDockBar, LPCRECT lpRect, int nDockMethod) {
    return DockIntoPlace(pDockBar, lpRect, nDockMethod);
}

// Picks the route by method: the recent place for a double click or a show, the cursor for a mouse
// or standard docking, and a target pane with a rectangle for the rest. Without both of these the
// rest fails.
BOOL CQXVPDockingControlBar::DockIntoPlace(CQXVPBaseControlBar* pTargetBar, LPCRECT lpRect, int nDockMethod) {
    // A pane docks beside another pane or at a frame edge; a dock bar under the cursor only says
    // that the cursor is near an edge.
    auto* pTarget = DYNAMIC_DOWNCAST(CQXVPDockingControlBar, pTargetBar);
    if (pTarget != nullptr && pTarget != this && !pTarget->CanAcceptBar(this))
        return FALSE;
    if (nDockMethod == QXVP_DM_RECT && lpRect == nullptr)
        return FALSE;
    m_bPrepareToFloat = FALSE;

    if (nDockMethod == QXVP_DM_DBL_CLICK || nDockMethod == QXVP_DM_SHOW)
        return DockAtRecentPlace(lpRect, nDockMethod);

    if (nDockMethod == QXVP_DM_MOUSE || nDockMethod == QXVP_DM_STANDARD) {
        CPoint ptCursor;
        ::GetCursorPos(&ptCursor);
        DWORD dwAlign = 0;
        if (pTarget == nullptr || pTarget == this) {
            BOOL bOuterEdge = FALSE;
            if (HitTestFrameDockEdge(ptCursor, dwAlign, bOuterEdge))
                return DockToFrameWindow(dwAlign, nullptr, 1, nullptr, -1, bOuterEdge);
            return FALSE;
        }
        // On a hit dwAlign holds the side of the target near the cursor, and the pane docks there;
        // without a hit nothing is docked.
        if (GlobalUtilsInstance().HitTestEdge(ptCursor, pTarget, CQXVPDockManager::s_dockSensitivity, nullptr,
                                              FALSE, dwAlign, CBRS_ALIGN_ANY, nullptr))
            return DockNextToBar(pTarget, dwAlign, nullptr);
        return FALSE;
    }
    // The alignment is 0 here, so the rectangle has to say where beside the target the pane goes.
    if (pTarget != nullptr && lpRect != nullptr)
        return DockNextToBar(pTarget, 0, lpRect);
    return FALSE;
}

BOOL CQXVPDockingControlBar::DockAtRecentPlace(LPCRECT lpRect, int nDockMethod) {
    // Tries three places in order: the tab group the pane was last in, the slider it last had, and
    // a new docking at the last frame edge. TRUE asks for the docked record; the double click
    // passes FALSE for the floating one.
    CQXVPBarContainer* pTabContainer = m_recentDockInfo.GetRecentTabContainer(TRUE);
    // The pane is hidden while its parent and slider change; the branch that places it shows it
    // again.
    ShowWindow(SW_HIDE);
    ChangeParent(GlobalDataInstance().GetTopLevelFrame(this), nDockMethod);
    SetCurrentAlignment(m_recentDockInfo.m_dwRecentAlignmentToFrame);
    CQXVPSlider* pRecentSlider = m_recentDockInfo.GetRecentDefaultSlider();
    if (pRecentSlider != nullptr)
        SetDefaultSlider(pRecentSlider->GetSafeHwnd());

    if (pTabContainer != nullptr) {
        // The recorded flag tells which half of the container held the tab group, and the bar in
        // that half is the one to join.
        CQXVPDockingControlBar* pTabTarget = m_recentDockInfo.GetRecentLeftFlag(TRUE)
                                                 ? pTabContainer->GetLeftBar()
                                                 : pTabContainer->GetRightBar();
        BOOL bAttached = FALSE;
        if (pTabTarget != nullptr)
            bAttached = AttachToTabWnd(pTabTarget, QXVP_DM_DBL_CLICK, TRUE, nullptr) != nullptr;
        if (bAttached)
            ShowControlBar(TRUE, FALSE, TRUE);
        AdjustDockingLayout(nullptr);
        return bAttached;
    }
    // With no recent slider left, a new one is made at the recorded edge. The recorded rectangle
    // is copied first, because docking writes to the record it comes from; a rectangle given by
    // the caller takes precedence.
    if (pRecentSlider == nullptr) {
        ShowWindow(SW_SHOW);
        const CRect rectDocked = *m_recentDockInfo.GetRecentContainerRect(TRUE);
        return DockToFrameWindow(m_recentDockInfo.m_dwRecentAlignmentToFrame,
                                 lpRect != nullptr ? lpRect : &rectDocked, 1, nullptr, -1, FALSE);
    }
    EnableGripper(TRUE);
    InsertControlBarInFrame(this, pRecentSlider, FALSE);
    ShowWindow(SW_SHOW);
    CQXVPDockingControlBar* pPlaced = pRecentSlider->AddControlBarAndSlider(this);
    if (pPlaced == this) {
        AdjustDockingLayout(nullptr);
        return TRUE;
    }
    // Another bar in the place means the pane went back into it as a tab: docked all the same.
    if (pPlaced == nullptr)
        return FALSE;
    // The layout runs from the bar that now holds the place, as the pane is a tab inside it.
    pPlaced->AdjustDockingLayout(nullptr);
    return TRUE;
}

// ---- Double click ----

void CQXVPDockingControlBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    // A double click on a caption button is not meant for the pane, and an auto-hidden pane does
    // not switch between docked and floating this way, so both get the default handling.
    if (CaptionButtonFromPoint(ptScreen) != nullptr || IsAutoHideMode()) {
        Default();
        return;
    }
    // For a tab the whole tabbed bar moves, not the single pane.
    CQXVPDockingControlBar* pBar = this;
    if (CQXVPBaseTabbedBar* pTabbedBar = IsTabbed() ? GetParentTabbedBar() : nullptr)
        pBar = pTabbedBar;
    if (auto* pMultiFrame = DYNAMIC_DOWNCAST(CQXVPMultiMiniFrameWnd, pBar->GetParentMiniFrame())) {
        ExitDragMode();
        pMultiFrame->DockBarToRecentPos(pBar);
        return;
    }
    if (pBar->m_hDefaultSlider == nullptr || !::IsWindow(pBar->m_hDefaultSlider)) {
        ExitDragMode();
        return;
    }
    // The record holds a handle, and the frame may have been destroyed since, so the window and
    // its object are both checked.
    const HWND hRecentFrame = pBar->m_recentDockInfo.m_hRecentMiniFrame;
    auto* pRecentMulti =
        hRecentFrame != nullptr && ::IsWindow(hRecentFrame)
            ? DYNAMIC_DOWNCAST(CQXVPMultiMiniFrameWnd, CWnd::FromHandlePermanent(hRecentFrame))
            : nullptr;
    if (pRecentMulti != nullptr && (pBar->m_recentDockInfo.GetRecentContainer(FALSE) != nullptr ||
                                    pBar->m_recentDockInfo.GetRecentTabContainer(FALSE) != nullptr)) {
        // Back into the container of the shared floating frame it last floated in.
        CRect rectFloat = pBar->m_recentDockInfo.m_rectRecentFloatingRect;
        pBar->OnBeforeFloat(rectFloat, QXVP_DM_DBL_CLICK);
        ExitDragMode();
        // The bar leaves its docked place before the floating frame takes it, and OnBeforeFloat
        // and OnAfterFloat enclose the whole move.
        pBar->UndockControlBar(FALSE);
        pRecentMulti->DockBarToRecentContainer(pBar);
        pBar->OnAfterFloat();
        if (pBar->CanFocus())
            ::SetFocus(pBar->GetSafeHwnd());
        return;
    }
    // A docked bar with no shared floating frame to return to is left to the base class.
    CQXVPControlBar::OnLButtonDblClk(nFlags, point);
}
