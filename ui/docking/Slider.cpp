/*
 * Implements the draggable splitter window of the docking layout, in two roles. A default slider
 * owns a container manager, its group of panes, and hides and shows itself with that group; any
 * other slider works for a manager it does not own. Pane operations are forwarded to the manager,
 * after which the slider brings its own visibility or its place in the frame up to date. A drag
 * runs from button down through mouse moves, which shift only an outline, to StopTracking, which
 * erases the outline and, on a normal release, has MoveSlider resize the panes. The window deletes
 * its object when it is destroyed.
 */
#include "ui/docking/Slider.h"

#include "platform/afx/AfxWin.h"
#include "platform/user/WindowApi.h"
#include "ui/docking/BarContainer.h"
#include "ui/docking/BarContainerManager.h"
#include "ui/docking/BarContainerMath.h"
#include "ui/docking/CreateOfClass.h"
#include "ui/docking/DockingControlBar.h"
#include "ui/docking/DockingWindowClass.h"
#include "ui/docking/GlobalUtils.h"
#include "ui/docking/RecentDockInfo.h"
#include "ui/foundation/VisualManager.h"

IMPLEMENT_DYNCREATE(CQXVPSlider, CQXVPBaseControlBar)

int CQXVPSlider::s_defaultWidth = 4;
// CreateEx reads this each time it makes a group, so a change affects only the default sliders
// created afterwards.
CRuntimeClass* CQXVPSlider::s_containerManagerClass = RUNTIME_CLASS(CQXVPBarContainerManager);
int CQXVPSlider::s_nextSliderID = 1;
int CQXVPSlider::s_minClientMargin = 4;

namespace {

// The splitter cursors, loaded once for every slider: left-right for vertical splitters, up-down
// for horizontal ones.
HCURSOR s_hcurStretch = nullptr;
HCURSOR s_hcurStretchVert = nullptr;

} // namespace

BEGIN_MESSAGE_MAP(CQXVPSlider, CQXVPBaseControlBar)
ON_WM_CREATE()
ON_WM_SETCURSOR()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_CANCELMODE()
ON_WM_PAINT()
ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CQXVPSlider::CQXVPSlider(BOOL bDefaultSlider, CWnd* pParent)
    : m_bDefaultSlider(bDefaultSlider), m_pParentWndForSerialize(pParent) {
    m_rectDragBounds.SetRectEmpty();
    m_rectLastDragRect.SetRectEmpty();
}

CQXVPSlider::~CQXVPSlider() = default;

BOOL CQXVPSlider::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                         CCreateContext* pContext) {
    return CreateEx(0, dwStyle, rect, pParentWnd, nID, pContext);
}

// Builds the group before the window, so that a default slider already has its manager when the
// first messages arrive. If the manager cannot be made, no window is created and the result is
// FALSE.
BOOL CQXVPSlider::CreateEx(DWORD dwStyleEx, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                           CCreateContext* pContext) {
    const CString strClassName = RegisterDockingWindowClass(L"QXVSlider");
    m_nID = static_cast<int>(nID);
    // The orientation bits are kept here and masked out of the style passed to the base below;
    // later code reads them from this member, not from the window.
    m_dwSliderStyle = dwStyle & (QXVP_SS_HORZ | QXVP_SS_VERT);
    const CRect rectSlider(rect);
    // The thickness is the side across the splitter: a vertical slider created 4 wide and 300 high
    // gets 4. With neither orientation bit the member keeps its earlier value.
    if ((m_dwSliderStyle & QXVP_SS_VERT) != 0)
        m_nWidth = rectSlider.Width();
    else if ((m_dwSliderStyle & QXVP_SS_HORZ) != 0)
        m_nWidth = rectSlider.Height();
    // A manager assigned before creation is kept, and then the slider does not own it.
    if (m_bDefaultSlider && m_pContainerManager == nullptr) {
        m_pOwnedManager = CreateOfClass<CQXVPBarContainerManager>(s_containerManagerClass);
        if (m_pOwnedManager == nullptr)
            return FALSE;
        // The methods work through this plain pointer whether or not the slider owns the manager;
        // m_pOwnedManager just holds the lifetime.
        m_pContainerManager = m_pOwnedManager.get();
        m_pContainerManager->Create(pParentWnd, this);
    }
    // The dock site is the parent itself when it is a frame, otherwise the parent's nearest frame,
    // and null without a parent.
    auto* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pParentWnd);
    SetDockSite(pFrame != nullptr ? pFrame
                                  : (pParentWnd != nullptr ? pParentWnd->GetParentFrame() : nullptr));
    return CQXVPBaseControlBar::CreateEx(dwStyleEx, strClassName, nullptr,
                                         (dwStyle & ~(QXVP_SS_HORZ | QXVP_SS_VERT)) | WS_CHILD |
                                             WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                         rect, pParentWnd, nID, 0, pContext);
}

int CQXVPSlider::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The first cursor stands for both: once it has loaded, neither is loaded again. While it is
    // null, the next slider created tries both again.
    if (s_hcurStretch == nullptr) {
        s_hcurStretch = ::LoadCursorW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(30980));
        s_hcurStretchVert = ::LoadCursorW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(30981));
    }
    return 0;
}

// ---- Forwarding to the group ----

void CQXVPSlider::AddControlBar(CQXVPDockingControlBar* pBar) {
    if (m_pContainerManager == nullptr)
        return;
    m_pContainerManager->AddControlBar(pBar);
    CheckVisibility();
}

// Puts a pane back where it was docked last: the recent container is tried first, then the recent
// tab container. Null means that the pane remembers neither and nothing was changed.
CQXVPDockingControlBar* CQXVPSlider::AddControlBarAndSlider(CQXVPDockingControlBar* pBar) {
    if (m_pContainerManager == nullptr)
        return nullptr;
    CQXVPBarContainer* pContainer = pBar->m_recentDockInfo.GetRecentContainer(TRUE);
    if (pContainer == nullptr)
        pContainer = pBar->m_recentDockInfo.GetRecentTabContainer(TRUE);
    if (pContainer == nullptr)
        return nullptr;
    CQXVPDockingControlBar* pPlaced = m_pContainerManager->AddControlBarAndSlider(pBar, pContainer);
    CheckVisibility();
    return pPlaced;
}

BOOL CQXVPSlider::InsertControlBar(CQXVPDockingControlBar* pBarToInsert, CQXVPDockingControlBar* pTargetBar,
                                   DWORD dwAlignment, LPCRECT) {
    if (m_pContainerManager == nullptr)
        return FALSE;
    const BOOL bResult = m_pContainerManager->InsertControlBar(pBarToInsert, pTargetBar, dwAlignment);
    CheckVisibility();
    return bResult;
}

BOOL CQXVPSlider::ReplaceControlBar(CQXVPDockingControlBar* pBarOld, CQXVPDockingControlBar* pBarNew) {
    if (m_pContainerManager == nullptr)
        return FALSE;
    // Set before the swap, so that the new pane already carries this slider's handle when the
    // manager takes it in.
    pBarNew->SetDefaultSlider(m_hWnd);
    const BOOL bResult = m_pContainerManager->ReplaceControlBar(pBarOld, pBarNew);
    CheckVisibility();
    return bResult;
}

void CQXVPSlider::RemoveControlBar(CQXVPDockingControlBar* pBar) {
    if (m_pContainerManager == nullptr)
        return;
    m_pContainerManager->RemoveControlBar(pBar);
    RemoveControlBarFromFrame(pBar, FALSE, FALSE, m_bAutoHideMode);
    // The slider leaves the frame too when its group is empty, nothing holds a reference to its
    // containers, and the pane does not name this window as its default slider. If any of these
    // fails, the slider stays and is at most hidden.
    if (m_pContainerManager->IsEmpty() && m_pContainerManager->GetTotalRefCount() == 0 &&
        pBar->GetDefaultSliderHwnd() != m_hWnd) {
        // Return straight after this call, without using the slider again.
        RemoveControlBarFromFrame(this, TRUE, FALSE, m_bAutoHideMode);
        return;
    }
    if (!CheckVisibility() && m_bDefaultSlider && !m_bAutoHideMode)
        ShowWindow(SW_HIDE);
}

BOOL CQXVPSlider::InsertContainerTree(CQXVPDockingControlBar* pTargetBar,
                                      CQXVPBarContainerManager& barManager, DWORD dwAlignment) {
    if (m_pContainerManager == nullptr)
        return FALSE;
    const BOOL bResult = m_pContainerManager->InsertManager(pTargetBar, dwAlignment, barManager, TRUE);
    CheckVisibility();
    return bResult;
}

int CQXVPSlider::TakeOverManager(CQXVPBarContainerManager& barManager) {
    if (m_pContainerManager == nullptr)
        return 0;
    const int nResult = m_pContainerManager->TakeOverManager(barManager);
    CheckVisibility();
    return nResult;
}

// FALSE has two meanings: the group has nothing visible and the window was hidden, or the check
// does not apply (not a default slider, no manager, auto-hide mode) and the window was left as it
// was.
BOOL CQXVPSlider::CheckVisibility() {
    if (!m_bDefaultSlider || m_pContainerManager == nullptr || m_bAutoHideMode)
        return FALSE;
    const BOOL bVisible = m_pContainerManager->IsVisible();
    ShowWindow(bVisible ? SW_SHOW : SW_HIDE);
    return bVisible;
}

void CQXVPSlider::OnShowControlBar(CQXVPDockingControlBar* pBar, BOOL bShow) {
    if (m_pContainerManager == nullptr || m_bAutoHideMode)
        return;
    if (bShow) {
        ShowWindow(SW_SHOW);
        m_pContainerManager->UpdateSliderVisibility();
        return;
    }
    // Hiding one pane hides the slider only if the manager reports nothing left to show, whereas
    // showing one pane is reason enough to show it.
    ShowWindow(m_pContainerManager->UpdateSliderVisibility() ? SW_SHOW : SW_HIDE);
    BOOL bLeft = FALSE;
    if (CQXVPBarContainer* pContainer = m_pContainerManager->FindContainer(pBar, bLeft))
        pContainer->OnBarHidden(pBar);
}

BOOL CQXVPSlider::CanFloat() const {
    return m_pContainerManager != nullptr && m_pContainerManager->CanFloat();
}

// The outputs are cleared first, so a caller never sees stale values. Success is judged by the
// target pane alone, not by whether the rectangle is empty.
BOOL CQXVPSlider::GetExpectedDockedRect(CWnd* pWndToDock, CPoint pt, CRect& rect, BOOL& bDrawTab,
                                        CQXVPDockingControlBar*& pTargetBar) {
    rect.SetRectEmpty();
    bDrawTab = FALSE;
    pTargetBar = nullptr;
    if (m_pContainerManager == nullptr)
        return FALSE;
    CQXVPGlobalUtils utils;
    utils.CalcDropRectInContainer(m_pContainerManager, pWndToDock, pt, rect, bDrawTab, pTargetBar);
    return pTargetBar != nullptr;
}

// An empty group is not enough: while the reference count is above 0 the slider stays.
void CQXVPSlider::RemoveIfEmpty() {
    if (m_pContainerManager != nullptr && m_pContainerManager->IsEmpty() &&
        m_pContainerManager->GetTotalRefCount() == 0)
        RemoveControlBarFromFrame(this, TRUE, FALSE, m_bAutoHideMode);
}

// A slider without a manager counts as an inner bar.
BOOL CQXVPSlider::IsInnerBar() const {
    return m_pContainerManager == nullptr || m_pContainerManager->IsInnerBar();
}

CSize CQXVPSlider::CalcFixedLayout(BOOL, BOOL) {
    CRect rectWnd;
    GetWindowRect(rectWnd);
    CSize size = rectWnd.Size();
    if (m_pContainerManager != nullptr) {
        CRect rectGroup;
        m_pContainerManager->GetWindowRect(rectGroup);
        size += rectGroup.Size();
    }
    return size;
}

CQXVPDockingControlBar* CQXVPSlider::GetFirstBar() const {
    return m_pContainerManager != nullptr ? m_pContainerManager->GetFirstBar() : nullptr;
}

// Takes the whole area in screen coordinates and cuts the slider's strip from the edge facing away
// from the docked side. Aligned left, with an area from 0 to 200 and a thickness of 4, the slider
// gets 196 to 200 and the group 0 to 196. With no matching alignment both get the full area.
HDWP CQXVPSlider::RepositionInRect(CRect rect, HDWP hdwp) {
    CRect rectSlider = rect;
    CRect rectGroup = rect;
    switch (GetCurrentAlignment()) {
    case CBRS_ALIGN_BOTTOM:
        rectSlider.bottom = rectSlider.top + m_nWidth;
        rectGroup.top = rectSlider.bottom;
        break;
    case CBRS_ALIGN_TOP:
        rectSlider.top = rectSlider.bottom - m_nWidth;
        rectGroup.bottom = rectSlider.top;
        break;
    case CBRS_ALIGN_RIGHT:
        rectSlider.right = rectSlider.left + m_nWidth;
        rectGroup.left = rectSlider.right;
        break;
    case CBRS_ALIGN_LEFT:
        rectSlider.left = rectSlider.right - m_nWidth;
        rectGroup.right = rectSlider.left;
        break;
    default:
        break;
    }
    if (CWnd* pParent = GetParent()) {
        pParent->ScreenToClient(rectSlider);
        pParent->ScreenToClient(rectGroup);
    }
    // Keep passing on the returned handle: deferring a window move may give back a different one,
    // and the old one must not be used again.
    hdwp = MoveWindowInParent(rectSlider, TRUE, hdwp);
    if (m_pContainerManager != nullptr)
        hdwp = m_pContainerManager->ResizeBarContainers(rectGroup, hdwp);
    return hdwp;
}

// ---- Dragging ----

void CQXVPSlider::DrawRubberBand(const CRect* pRectNew, const CRect* pRectOld) {
    // The desktop's device context lets the outline cross window borders, and takes the rectangles
    // in screen coordinates.
    CWindowDC dc(CWnd::FromHandle(::GetDesktopWindow()));
    // Half the thickness on each side fills the strip: a thickness of 4 gives two borders of 2.
    const CSize sizeBorder(m_nWidth / 2, m_nWidth / 2);
    // Erasing is drawing the old rectangle once more: the outline is XOR-drawn.
    if (pRectNew == nullptr) {
        if (pRectOld != nullptr)
            dc.DrawDragRect(pRectOld, sizeBorder, nullptr, sizeBorder);
        return;
    }
    dc.DrawDragRect(pRectNew, sizeBorder, pRectOld, sizeBorder);
}

void CQXVPSlider::OnLButtonDown(UINT, CPoint) {
    if (m_bCaptured)
        return;
    m_bCaptured = TRUE;
    ::SetCapture(m_hWnd);
    // The outline starts on the slider itself, so a click without movement ends with an offset of
    // 0.
    GetWindowRect(m_rectLastDragRect);
    m_rectDragBounds = m_rectLastDragRect;
    DrawRubberBand(&m_rectLastDragRect, nullptr);
    if (m_pContainerManager != nullptr) {
        // The offsets are relative to the slider's present edges. For a vertical slider from 300
        // to 304 with offsets -100 and 50, the bounds run from 200 to 354. Without a manager the
        // bounds stay the slider's own rectangle.
        m_pContainerManager->GetMinMaxOffset(this, m_nMinOffset, m_nMaxOffset, m_nStep);
        CRect rectWnd;
        GetWindowRect(rectWnd);
        if (IsHorizontal()) {
            m_rectDragBounds.top = rectWnd.top + m_nMinOffset;
            m_rectDragBounds.bottom = rectWnd.bottom + m_nMaxOffset;
        } else {
            m_rectDragBounds.left = rectWnd.left + m_nMinOffset;
            m_rectDragBounds.right = rectWnd.right + m_nMaxOffset;
        }
        // Stays in force for the whole drag; StopTracking lifts it, on cancel as well as on
        // release.
        m_pContainerManager->SuspendAutoHide(TRUE);
    }
    Default();
}

void CQXVPSlider::OnMouseMove(UINT, CPoint point) {
    if (!m_bCaptured)
        return;
    // The point arrives in client coordinates, while the outline and its bounds are kept in screen
    // coordinates.
    ClientToScreen(&point);
    const CRect rectNew =
        docking::SliderDragRect(point, m_rectLastDragRect, m_rectDragBounds, !IsHorizontal(), m_nWidth);
    if (rectNew == m_rectLastDragRect)
        return;
    DrawRubberBand(&rectNew, &m_rectLastDragRect);
    m_rectLastDragRect = rectNew;
}

void CQXVPSlider::OnLButtonUp(UINT, CPoint) {
    StopTracking(TRUE);
    Default();
}

void CQXVPSlider::OnCancelMode() {
    StopTracking(FALSE);
    Default();
}

// Ends a drag by release or by cancel. The captured flag makes a second call, or a release without
// a drag, do nothing.
void CQXVPSlider::StopTracking(BOOL bMoveSlider) {
    if (!m_bCaptured)
        return;
    CRect rectWnd;
    GetWindowRect(rectWnd);
    // Measured before the outline is cleared below: an outline at 340 over a slider still at 300
    // gives 40.
    const CSize sizeOffset = m_rectLastDragRect.TopLeft() - rectWnd.TopLeft();
    DrawRubberBand(nullptr, &m_rectLastDragRect);
    // Cleared before the move: moving lays the frame out, which may ask whether a drag runs.
    m_rectLastDragRect.SetRectEmpty();
    m_bCaptured = FALSE;
    // The capture may already belong to another window, which must not lose it here.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (bMoveSlider)
        MoveSlider(sizeOffset);
    if (m_pContainerManager != nullptr)
        m_pContainerManager->SuspendAutoHide(FALSE);
}

// Takes the offset in screen pixels, but works out the slider's new place in its parent's client
// coordinates. Without an orientation bit it returns before any layout is done.
void CQXVPSlider::MoveSlider(CSize sizeOffset) {
    CRect rectWnd;
    GetWindowRect(rectWnd);
    CWnd* pParent = GetParent();
    if (pParent != nullptr)
        pParent->ScreenToClient(rectWnd);
    int nDelta = 0;
    if ((m_dwSliderStyle & QXVP_SS_VERT) != 0) {
        // In a right-to-left parent the client x axis is mirrored, so a drag of 30 pixels to the
        // right on screen is -30 there.
        const BOOL bRightToLeft = pParent != nullptr && (pParent->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        nDelta = bRightToLeft ? -sizeOffset.cx : sizeOffset.cx;
        rectWnd.OffsetRect(nDelta, 0);
    } else if ((m_dwSliderStyle & QXVP_SS_HORZ) != 0) {
        nDelta = sizeOffset.cy;
        rectWnd.OffsetRect(0, nDelta);
    } else {
        return;
    }
    if (m_pContainerManager != nullptr) {
        // The 50 is only the initial room for window moves, not a limit. The call can return null,
        // hence the test before ending the batch.
        HDWP hdwp = ::BeginDeferWindowPos(50);
        m_pContainerManager->OnSliderMove(this, nDelta, hdwp);
        if (hdwp != nullptr)
            ::EndDeferWindowPos(hdwp);
    }
    AdjustDockingLayout(nullptr);
    // The target was fixed before the group and the frame were laid out, so this last step puts
    // the slider at the dragged position whatever the layout did to it.
    SetWindowPos(nullptr, rectWnd.left, rectWnd.top, rectWnd.Width(), rectWnd.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- Painting, cursor, end ----

void CQXVPSlider::OnPaint() {
    CPaintDC dc(this);
    CRect rectClient;
    GetClientRect(rectClient);
    VisualManagerInstance()->OnDrawSlider(&dc, this, rectClient, m_bAutoHideMode);
}

BOOL CQXVPSlider::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    if (nHitTest == HTCLIENT) {
        HCURSOR hCursor = nullptr;
        // The cursor shows the direction of movement: a horizontal slider moves up and down. If
        // the cursor did not load, the default handling below takes over.
        if ((m_dwSliderStyle & QXVP_SS_HORZ) != 0)
            hCursor = s_hcurStretchVert;
        else if ((m_dwSliderStyle & QXVP_SS_VERT) != 0)
            hCursor = s_hcurStretch;
        if (hCursor != nullptr) {
            ::SetCursor(hCursor);
            return TRUE;
        }
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

// A slider that shares a manager must take itself off it, or the manager would keep a pointer to a
// deleted object. A default slider instead destroys its group here.
void CQXVPSlider::OnNcDestroy() {
    if (m_pContainerManager != nullptr && !m_bDefaultSlider)
        m_pContainerManager->RemoveSlider(this);
    // Cleared before the group is destroyed, so that a call coming back into the slider meanwhile
    // finds no manager. Both steps must precede the base handler, which ends in PostNcDestroy and
    // deletes this object.
    m_pContainerManager = nullptr;
    m_pOwnedManager.reset();
    CWnd::OnNcDestroy();
}

// Sliders must therefore be allocated with new, and nobody else may delete one whose window has
// been created.
void CQXVPSlider::PostNcDestroy() {
    delete this;
}
