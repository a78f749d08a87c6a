/*
 * Runs the on-screen guides for one dock site while a pane is dragged. Create builds the marker
 * windows, Start opens a drag session, and Stop closes it so that the next Start begins with
 * nothing lit. During the session OnMouseMove refreshes m_nHighlighted, and ShowPlaceAtRect draws
 * only while that code names a marker. ShowMarkers can hide everything for a while without ending
 * the session, so m_bShown and m_bCentralGroupShown are kept separately.
 */
#include "ui/docking/SmartDockingManager.h"

#include "platform/afx/AfxWin.h"
#include "ui/docking/CreateOfClass.h"
#include "ui/docking/DockingControlBar.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/docking/SDCentralGroup.h"
#include "ui/docking/SmartDockingMarker.h"
#include "ui/docking/SmartDockingMath.h"

namespace {

// The side each side marker (code 0 to 3) needs among the allowed sides; the arms 4 to 7 likewise.
constexpr DWORD kMarkerSide[CQXVPSmartDockingManager::kSideMarkers] = {CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT,
                                                                       CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM};

} // namespace

CQXVPSmartDockingManager::CQXVPSmartDockingManager() {
    m_rectDockSiteInScreen.SetRectEmpty();
}

CQXVPSmartDockingManager::~CQXVPSmartDockingManager() {
    Destroy();
}

// Arm codes 4 to 8 and the "none" code -1 give null here; the arms are reached through the central
// group.
CQXVPSmartDockingMarker* CQXVPSmartDockingManager::GetSideMarker(int nCode) const {
    return nCode >= 0 && nCode < kSideMarkers ? m_arMarkers[nCode].get() : nullptr;
}

void CQXVPSmartDockingManager::Create(CWnd* pDockSite, CRuntimeClass* pMarkerClass,
                                      CRuntimeClass* pGroupClass) {
    Destroy();
    // A null or unrelated class is replaced before CreateOfClass sees it, so the object made is
    // one of the expected base type.
    if (pMarkerClass == nullptr || !pMarkerClass->IsDerivedFrom(RUNTIME_CLASS(CQXVPSmartDockingMarker)))
        pMarkerClass = RUNTIME_CLASS(CQXVPSmartDockingMarker);
    if (pGroupClass == nullptr || !pGroupClass->IsDerivedFrom(RUNTIME_CLASS(CQXVPSDCentralGroup)))
        pGroupClass = RUNTIME_CLASS(CQXVPSDCentralGroup);
    m_pCentralGroup = CreateOfClass<CQXVPSDCentralGroup>(pGroupClass);
    for (int i = 0; i < kSideMarkers; ++i) {
        m_arMarkers[i] = CreateOfClass<CQXVPSmartDockingMarker>(pMarkerClass);
        m_arMarkers[i]->Create(i, pDockSite);
    }
    m_pCentralGroup->Create(pDockSite);
    // The arms take codes 4 to 8 in array order, so m_arArms[code - 4] finds one. These are plain
    // pointers; m_pCentralGroup holds the group they came from.
    for (int i = 0; i < kArms; ++i)
        m_arArms[i] = m_pCentralGroup->GetMarker(docking::kArmFirst + i);
    m_pwndOwner = pDockSite;
    m_wndPlaceMarker.Create(pDockSite);
    m_bCreated = TRUE;
}

void CQXVPSmartDockingManager::Destroy() {
    if (!m_bCreated)
        return;
    // Stop calls through the side markers, the arms and the group, so it has to run before any of
    // them is released.
    Stop();
    for (auto& pMarker : m_arMarkers)
        pMarker.reset();
    m_arArms.fill(nullptr);
    m_pCentralGroup->Destroy();
    m_pCentralGroup.reset();
    if (m_wndPlaceMarker.GetSafeHwnd() != nullptr)
        m_wndPlaceMarker.DestroyWindow();
    m_bCreated = FALSE;
}

void CQXVPSmartDockingManager::OnPosChange(const CRect& rectClient) {
    // The rectangle is stored even when no drag is running, because Start places the side markers
    // from it.
    m_rectDockSiteInScreen = rectClient;
    if (m_pwndOwner != nullptr && m_pwndOwner->GetSafeHwnd() != nullptr)
        m_pwndOwner->ClientToScreen(m_rectDockSiteInScreen);
    if (!m_bStarted)
        return;
    for (const auto& pMarker : m_arMarkers) {
        pMarker->AdjustPos(m_rectDockSiteInScreen);
        pMarker->Show(TRUE);
    }
    m_pCentralGroup->AdjustPos(m_rectDockSiteInScreen, -1);
}

void CQXVPSmartDockingManager::Start(CWnd* pDraggedWnd) {
    if (!m_bCreated || m_bStarted)
        return;
    m_pDraggedWnd = pDraggedWnd;
    m_wndPlaceMarker.SetDraggedWnd(pDraggedWnd);
    m_nHighlighted = docking::kMarkerNone;
    // Every side is allowed unless the dragged window is a mini frame whose first visible bar is a
    // docking bar; then that bar's enabled sides decide. A bar that enables only left and right
    // leaves just markers 0 and 1 showing.
    m_dwAllowedSides = CBRS_ALIGN_ANY;
    if (auto* pMiniFrame = DYNAMIC_DOWNCAST(CQXVPMiniFrameWnd, pDraggedWnd)) {
        if (auto* pPane = DYNAMIC_DOWNCAST(CQXVPDockingControlBar, pMiniFrame->GetFirstVisibleBar()))
            m_dwAllowedSides = pPane->GetEnabledAlignment() & CBRS_ALIGN_ANY;
    }
    for (const auto& pMarker : m_arMarkers)
        pMarker->AdjustPos(m_rectDockSiteInScreen);
    m_bStarted = TRUE;
    m_bShown = TRUE;
    // The central group stays hidden at first; it appears once ShowCentralGroup asks for it.
    m_bCentralGroupShown = FALSE;
    ShowSideMarkers(TRUE);
}

void CQXVPSmartDockingManager::Stop() {
    if (!m_bStarted)
        return;
    m_nHighlighted = docking::kMarkerNone;
    m_wndPlaceMarker.Hide();
    for (const auto& pMarker : m_arMarkers) {
        // The lit state lives in the marker itself, so it is cleared here or the marker would
        // still be lit when the next drag begins.
        pMarker->Highlight(FALSE);
        pMarker->Show(FALSE);
    }
    for (CQXVPSDCentralGroupMarker* pArm : m_arArms)
        pArm->Highlight(FALSE);
    m_pCentralGroup->Show(FALSE);
    m_bCentralGroupShown = FALSE;
    m_bShown = FALSE;
    m_bStarted = FALSE;
}

void CQXVPSmartDockingManager::ShowSideMarkers(BOOL bShow) {
    for (int i = 0; i < kSideMarkers; ++i)
        m_arMarkers[i]->Show(bShow && (m_dwAllowedSides & kMarkerSide[i]) != 0);
}

void CQXVPSmartDockingManager::ShowMarkers(BOOL bShow) {
    if (!m_bStarted || m_bShown == bShow)
        return;
    m_bShown = bShow;
    // m_bCentralGroupShown is left unchanged, so a later call with TRUE brings the group back only
    // if it was wanted before the markers were hidden.
    if (m_bCentralGroupShown)
        m_pCentralGroup->Show(bShow);
    ShowSideMarkers(bShow);
    // A tabbed place highlight stays up when the markers go, since ShowPlaceAt does not depend on
    // a lit marker.
    if (!bShow && !m_wndPlaceMarker.IsTabbed())
        m_wndPlaceMarker.Hide();
}

void CQXVPSmartDockingManager::ShowArmsByAllowedSides(DWORD dwAllowedSides) {
    // Covers the four directional arms, codes 4 to 7; the centre, code 8, has no side and is not
    // touched.
    for (int i = 0; i < kSideMarkers; ++i)
        m_pCentralGroup->ShowMarker(docking::kArmFirst + i, (dwAllowedSides & kMarkerSide[i]) != 0, TRUE);
}

void CQXVPSmartDockingManager::ShowCentralGroup(BOOL bShow, DWORD dwAllowedSides) {
    if (!m_bStarted || m_pCentralGroup == nullptr || !m_bShown) {
        // While the markers are hidden the request is only recorded, and ShowMarkers(TRUE) acts on
        // it later.
        m_bCentralGroupShown = bShow;
        return;
    }
    if (m_bCentralGroupShown == bShow)
        return;
    m_bCentralGroupShown = bShow;
    ShowArmsByAllowedSides(dwAllowedSides);
    m_pCentralGroup->Show(bShow);
}

void CQXVPSmartDockingManager::MoveCentralGroup(const CRect& rectPane, BOOL bCentre, DWORD dwAllowedSides) {
    if (!m_bStarted || m_pCentralGroup == nullptr)
        return;
    CRect rectWnd;
    m_pCentralGroup->GetWindow().GetWindowRect(rectWnd);
    // Nothing is done when the group is already centred on this pane with the same centre state,
    // so repeated calls during a drag do not keep moving its windows.
    if (docking::CentredPos(rectPane, rectWnd.Size()) == rectWnd.TopLeft() &&
        m_pCentralGroup->IsCentreEnabled() == bCentre)
        return;
    ShowArmsByAllowedSides(dwAllowedSides);
    if (m_pCentralGroup->AdjustPos(rectPane, bCentre ? 1 : 0))
        m_nHighlighted = docking::kMarkerNone;
}

void CQXVPSmartDockingManager::OnMouseMove(CPoint ptScreen) {
    if (!m_bStarted)
        return;
    m_nHighlighted = docking::kMarkerNone;
    // The scan runs from the highest code down, so an arm wins over a side marker lying under the
    // same point. With the centre disabled it starts at 7 rather than 8.
    const int nFirst = m_pCentralGroup->IsCentreEnabled() ? docking::kArmCentre : docking::kArmCentre - 1;
    for (int nCode = nFirst; nCode >= 0; --nCode) {
        CQXVPSmartDockingMarker* pMarker =
            nCode >= docking::kArmFirst ? m_arArms[nCode - docking::kArmFirst] : m_arMarkers[nCode].get();
        const BOOL bHit = m_nHighlighted == docking::kMarkerNone && pMarker->IsPtIn(ptScreen);
        // Each marker scanned is told its state even after a hit, which is what turns off the one
        // lit by the previous move.
        pMarker->Highlight(bHit);
        if (bHit)
            m_nHighlighted = nCode;
    }
}

void CQXVPSmartDockingManager::ShowPlaceAtRect(const CRect& rect) {
    if (m_bStarted && m_bShown && m_nHighlighted != docking::kMarkerNone)
        m_wndPlaceMarker.ShowAt(rect);
}

void CQXVPSmartDockingManager::ShowPlaceAt(const CRect& rectBody, int nTabOffset, int nTabWidth,
                                           int nTabHeight) {
    if (!m_bStarted)
        return;
    const int nBodyHeight = rectBody.Height();
    // The tab rectangle is relative to the body's top left corner and hangs just below it. A body
    // 200 high with offset 10, width 60 and tab height 20 gives (10, 200, 70, 220).
    m_wndPlaceMarker.ShowTabbedAt(
        rectBody, CRect(nTabOffset, nBodyHeight, nTabOffset + nTabWidth, nBodyHeight + nTabHeight));
}

void CQXVPSmartDockingManager::HidePlace() {
    if (m_bStarted)
        m_wndPlaceMarker.Hide();
}

void CQXVPSmartDockingManager::CancelDockSiteMode() {
    // SendMessage returns only after the dock site has handled the cancel, so its handlers run
    // inside this call.
    if (m_bStarted && m_pwndOwner != nullptr && m_pwndOwner->GetSafeHwnd() != nullptr)
        m_pwndOwner->SendMessage(WM_CANCELMODE);
}
