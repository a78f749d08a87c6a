/*
 * Keeps a group of docking panes in one floating frame by handing most questions about them to the
 * embedded container manager, whose pane list decides what the frame holds. A change of panes or
 * visibility generally leads through UpdateGrippers and AdjustLayout to a repaint of the caption,
 * then to a look at whether the roll-up timer should run. When panes leave, a posted
 * QXVPMSG_CHECKEMPTYMINIFRAME brings control to OnCheckEmptyState, which destroys the frame, hides
 * it or leaves it alone. Saving, loading and reattaching a layout walk the same pane list.
 */
#include "ui/docking/MultiMiniFrameWnd.h"

#include "platform/afx/AfxWin.h"
#include "ui/docking/BarContainer.h"
#include "ui/docking/DockManager.h"
#include "ui/docking/DockingControlBar.h"
#include "ui/docking/GlobalUtils.h"
#include "ui/foundation/RegisteredMessages.h"

// VERSIONABLE_SCHEMA lets a class's Serialize read the stored schema number and deal with other
// versions; without it MFC throws when an archive's number differs from 2.
IMPLEMENT_SERIAL(CQXVPMultiMiniFrameWnd, CQXVPMiniFrameWnd, VERSIONABLE_SCHEMA | 2)

namespace {

// With size, position, z-order and activation held fixed, SWP_FRAMECHANGED is the only effect
// left: Windows recomputes the non-client area although the rectangle stays the same.
constexpr UINT kMultiFrameChanged =
    SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
// The framework style bit of a pane that rolls its floating frame up.
constexpr DWORD kMultiRollUpStyle = 0x10;

// Gives null for a null object as well as for one of another class, so callers test the result
// once.
CQXVPDockingControlBar* PaneOf(CObject* pObject) {
    return DYNAMIC_DOWNCAST(CQXVPDockingControlBar, pObject);
}

} // namespace

BEGIN_MESSAGE_MAP(CQXVPMultiMiniFrameWnd, CQXVPMiniFrameWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_SIZING()
ON_WM_GETMINMAXINFO()
ON_WM_LBUTTONDBLCLK()
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CQXVPMultiMiniFrameWnd::OnIdleUpdateCmdUI)
ON_WM_SETFOCUS()
ON_REGISTERED_MESSAGE(QXVPMSG_CHECKEMPTYMINIFRAME, &CQXVPMultiMiniFrameWnd::OnCheckEmptyState)
END_MESSAGE_MAP()

// ---- Creation ----

int CQXVPMultiMiniFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CQXVPMiniFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The manager takes this frame as its window, so it is created only after the base has
    // accepted the creation.
    m_barContainerManager.Create(this, nullptr, nullptr);
    return 0;
}

// ---- Panes in and out ----

void CQXVPMultiMiniFrameWnd::AddControlBar(CQXVPBaseControlBar* pWnd) {
    // Further panes come only beside a pane of the frame, by merging, or back to their containers.
    if (m_barContainerManager.IsEmpty()) {
        // A bar that is not a docking pane is passed over.
        if (CQXVPDockingControlBar* pPane = PaneOf(pWnd)) {
            // The manager takes the pane before the base does, so virtual queries such as
            // GetControlBarCount already count it while the base runs.
            m_barContainerManager.AddControlBar(pPane);
            CQXVPMiniFrameWnd::AddControlBar(pWnd);
            // Alone in the frame the pane floats, and its frame loses the caption it had docked.
            RecalcBarFrames();
        }
    }
    // Runs even when nothing was added; StartRollUp itself checks whether a visible pane calls for
    // the timer.
    StartRollUp();
}

// Only registers the bar as floating. The manager is not touched, so finding the pane a container
// is left to InsertBarBeside or DockBarToRecentContainer.
BOOL CQXVPMultiMiniFrameWnd::InsertControlBar(CQXVPBaseControlBar* pBar, void*, BOOL) {
    RegisterFloatingBar(pBar, TRUE);
    return TRUE;
}

// The manager drops the pane first, and what remains decides the rest. With panes left, the first
// listed one takes over in the base; when none is left, the base removes the bar outright.
void CQXVPMultiMiniFrameWnd::RemoveControlBar(CQXVPBaseControlBar* pWnd, BOOL bDestroy, BOOL) {
    if (CQXVPDockingControlBar* pPane = PaneOf(pWnd)) {
        m_barContainerManager.RemoveControlBar(pPane);
        if (!m_barContainerManager.IsEmpty()) {
            // The base is named explicitly: this class's own ReplaceControlBar would go to the
            // manager again, which has just dropped pWnd.
            CQXVPMiniFrameWnd::ReplaceControlBar(pWnd, m_barContainerManager.GetFirstBar());
        } else {
            CQXVPMiniFrameWnd::RemoveControlBar(pWnd, FALSE, FALSE);
            // FromHandlePermanent creates no temporary wrapper, so null means that no MFC object
            // owns the handle any more.
            if (CWnd::FromHandlePermanent(m_hEmbeddedBar) == nullptr)
                m_hEmbeddedBar = nullptr;
        }
    }
    if (bDestroy && GetControlBarCount() == 0) {
        // Posted, so the caller can finish with the pane before the frame may go. With bDestroy
        // FALSE no check is posted, even when the last pane leaves.
        PostMessage(QXVPMSG_CHECKEMPTYMINIFRAME);
        StopRollUp();
        return;
    }
    // Going from two visible panes to one changes the survivor's gripper, so this precedes the
    // layout; the repaint then lets the frame's caption show that pane's name.
    UpdateGrippers();
    AdjustLayout();
    SendMessage(WM_NCPAINT);
    StopRollUp();
}

void CQXVPMultiMiniFrameWnd::ReplaceControlBar(CQXVPBaseControlBar* pBarOrg,
                                               CQXVPBaseControlBar* pBarReplaceWith) {
    // An argument that is not a docking pane reaches the manager as null.
    m_barContainerManager.ReplaceControlBar(PaneOf(pBarOrg), PaneOf(pBarReplaceWith));
    StartRollUp();
}

// Destroys the frame only when its containers are no longer needed, so it can be called at any
// time, also with panes still inside.
LRESULT CQXVPMultiMiniFrameWnd::OnCheckEmptyState(WPARAM, LPARAM) {
    CQXVPBarContainer* pRoot = m_barContainerManager.GetRootContainer();
    if (pRoot != nullptr)
        pRoot->ReleaseTree();
    const int nContainers = m_barContainerManager.CountContainers();
    // Read again because ReleaseTree may have changed the tree; the earlier pointer must not be
    // used for the test below.
    pRoot = m_barContainerManager.GetRootContainer();
    // Two states allow destruction: no container at all, or a single root that is empty and has a
    // reference count of 0. An empty root with a count of 1 keeps the frame alive.
    if (nContainers == 0 ||
        (nContainers == 1 && pRoot != nullptr && pRoot->GetRefCount() == 0 && pRoot->IsEmpty())) {
        // A running mouse mode is ended while the window still exists. The return follows
        // DestroyWindow directly because destroying an MFC frame can delete the object.
        OnCancelMode();
        DestroyWindow();
        return 0;
    }
    // Recent-dock records of panes that left still refer to the containers: the frame waits hidden
    // for those panes to come back.
    if (GetVisibleBarCount() == 0) {
        ShowWindow(SW_HIDE);
        OnCancelMode();
    }
    return 0;
}

void CQXVPMultiMiniFrameWnd::CheckEmptyLater() {
    // The frame may be inside its own mouse handling (a drag that ended or went on in another
    // frame), so it must not be destroyed before that is over; an empty frame hides at once.
    if (GetVisibleBarCount() == 0)
        ShowWindow(SW_HIDE);
    // Needless checks do no harm: with a pane left in the containers, the handler does not destroy
    // the frame.
    PostMessage(QXVPMSG_CHECKEMPTYMINIFRAME);
}

void CQXVPMultiMiniFrameWnd::ValidateEmbeddedBar() {
    m_barContainerManager.RemoveInvalidBars();
}

// ---- What the frame holds ----

BOOL CQXVPMultiMiniFrameWnd::CanBeAttached(CQXVPDockingControlBar* pTarget) const {
    if (pTarget == nullptr)
        return FALSE;
    const CObList& lstBars = m_barContainerManager.GetControlBars();
    // One pair that accepts each other is enough; the other panes are not asked. Hidden panes take
    // part, and an empty frame answers FALSE.
    for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;) {
        CQXVPDockingControlBar* pPane = PaneOf(lstBars.GetNext(pos));
        if (pPane != nullptr && pTarget->CanAcceptBar(pPane) && pPane->CanAcceptBar(pTarget))
            return TRUE;
    }
    return FALSE;
}

BOOL CQXVPMultiMiniFrameWnd::QueryBarState() const {
    return m_barContainerManager.AllBarsCanBeAttached();
}

// Counts hidden panes too: with three panes of which one shows, this gives 3 and
// GetVisibleBarCount gives 1. RemoveControlBar judges emptiness by this number, while hiding the
// frame goes by the visible one.
int CQXVPMultiMiniFrameWnd::GetControlBarCount() const {
    return static_cast<int>(m_barContainerManager.GetControlBars().GetCount());
}

int CQXVPMultiMiniFrameWnd::GetVisibleBarCount() const {
    return m_barContainerManager.GetVisibleBarCount();
}

// Falls back in steps from the base's bar to the first visible pane and then to the first listed
// one, which may be hidden.
CWnd* CQXVPMultiMiniFrameWnd::GetControlBar() const {
    if (CWnd* pBar = CQXVPMiniFrameWnd::GetControlBar())
        return pBar;
    if (CWnd* pBar = GetFirstVisibleBar())
        return pBar;
    return m_barContainerManager.GetFirstBar();
}

CWnd* CQXVPMultiMiniFrameWnd::GetFirstVisibleBar() const {
    return m_barContainerManager.GetFirstVisibleBar();
}

// Appends to the list without clearing it. The test reads the pane's own WS_VISIBLE bit, not
// IsWindowVisible, so panes still count while the frame itself is hidden.
void CQXVPMultiMiniFrameWnd::GetVisiblePanes(CObList& lstPanes) const {
    const CObList& lstBars = m_barContainerManager.GetControlBars();
    for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;) {
        CQXVPDockingControlBar* pPane = PaneOf(lstBars.GetNext(pos));
        if (pPane != nullptr && (pPane->GetStyle() & WS_VISIBLE) != 0)
            lstPanes.AddTail(pPane);
    }
}

// Gives a name only when exactly one pane shows; with none or several the text stays empty.
CString CQXVPMultiMiniFrameWnd::GetCaptionText() {
    CString strText;
    if (GetVisibleBarCount() == 1) {
        if (CWnd* pBar = GetFirstVisibleBar())
            pBar->GetWindowText(strText);
    }
    return strText;
}

void CQXVPMultiMiniFrameWnd::UpdateGrippers() {
    // A hidden frame is skipped, which is why OnShowControlBar shows the frame before it calls
    // this.
    if (!IsWindowVisible())
        return;
    // A lone pane shows its name in the frame's caption, so it needs no caption of its own.
    if (GetVisibleBarCount() == 1) {
        if (CQXVPDockingControlBar* pPane = PaneOf(GetFirstVisibleBar()))
            pPane->EnableGripper(FALSE);
        return;
    }
    // When a second pane appears, the first one's gripper, switched off while it was alone, has to
    // come back.
    m_barContainerManager.EnableGrippers(TRUE);
}

void CQXVPMultiMiniFrameWnd::GetInsertionRect(CWnd* pDragged, CPoint pt, CRect& rectInsertion, BOOL& bDrawTab,
                                              CQXVPDockingControlBar*& pTarget, BOOL) {
    // While rolled up, the frame offers no place to drop; the empty rectangle and the cleared tab
    // flag tell the caller so.
    if (IsRolledUp()) {
        rectInsertion.SetRectEmpty();
        bDrawTab = FALSE;
        return;
    }
    CQXVPGlobalUtils utils;
    utils.CalcDropRectInContainer(&m_barContainerManager, pDragged, pt, rectInsertion, bDrawTab, pTarget);
}

CQXVPControlBar* CQXVPMultiMiniFrameWnd::BarFromPoint(int x, int y, int nSensitivity, BOOL bCheckVisibility) {
    if (bCheckVisibility && !IsWindowVisible())
        return nullptr;
    // The manager's hit test fills both flags, but only the bar it finds matters here.
    BOOL bTabArea = FALSE;
    BOOL bCaption = FALSE;
    return m_barContainerManager.ControlBarFromPoint(CPoint(x, y), nSensitivity, TRUE, bTabArea, bCaption);
}

// ---- Layout ----

void CQXVPMultiMiniFrameWnd::AdjustLayout() {
    CRect rectClient;
    GetClientRect(rectClient);
    // The 20 is just initial room, as the structure grows when needed. Deferring can move it, so
    // the handle the manager returns must replace the old one; null means there is no batch to
    // end.
    HDWP hdwp = ::BeginDeferWindowPos(20);
    hdwp = m_barContainerManager.ResizeBarContainers(rectClient, hdwp);
    if (hdwp != nullptr)
        ::EndDeferWindowPos(hdwp);
}

void CQXVPMultiMiniFrameWnd::RecalcBarFrames() {
    const CObList& lstBars = m_barContainerManager.GetControlBars();
    // The -1 values are never applied, because the flags suppress moving and sizing; each pane
    // only recomputes its non-client area.
    for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;) {
        if (CQXVPDockingControlBar* pPane = PaneOf(lstBars.GetNext(pos)))
            pPane->SetWindowPosDeferred(nullptr, -1, -1, -1, -1, kMultiFrameChanged, nullptr);
    }
}

void CQXVPMultiMiniFrameWnd::OnSize(UINT nType, int cx, int cy) {
    // Unlike the single frame, the frame is not fitted into the work area here: a group is moved
    // back there by its moves.
    CWnd::OnSize(nType, cx, cy);
    // The panes are fitted to the new client area first, then the caption buttons are placed, and
    // the repaint comes last so that it draws the finished state.
    AdjustLayout();
    ArrangeButtons();
    SendMessage(WM_NCPAINT);
}

void CQXVPMultiMiniFrameWnd::OnSizing(UINT fwSide, LPRECT pRect) {
    // Calls CWnd directly and so bypasses the sizing handling of the mini frame base.
    CWnd::OnSizing(fwSide, pRect);
}

void CQXVPMultiMiniFrameWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    CSize sizeMin;
    // The minimum comes from the whole arrangement, not from one pane. Windows also sends this
    // message before WM_CREATE, so the manager is asked here even before OnCreate has set it up.
    m_barContainerManager.GetMinSize(sizeMin);
    CalcMinSize(lpMMI, sizeMin);
    CWnd::OnGetMinMaxInfo(lpMMI);
}

void CQXVPMultiMiniFrameWnd::OnShowControlBar(CQXVPDockingControlBar*, BOOL bShow) {
    // Hiding one of several panes leaves the frame showing; it hides only once the manager reports
    // nothing visible. Showing does not activate the frame, so the active window stays as it was.
    m_barContainerManager.UpdateSliderVisibility();
    if (bShow)
        ShowWindow(SW_SHOWNOACTIVATE);
    else if (!m_barContainerManager.IsVisible())
        ShowWindow(SW_HIDE);
    UpdateGrippers();
    AdjustLayout();
    SetWindowPos(nullptr, 0, 0, 0, 0, kMultiFrameChanged);
}

// ---- Roll-up ----

BOOL CQXVPMultiMiniFrameWnd::AnyVisibleBarRollsUp() const {
    CObList lstPanes;
    GetVisiblePanes(lstPanes);
    for (POSITION pos = lstPanes.GetHeadPosition(); pos != nullptr;) {
        // No null test is needed, since GetVisiblePanes lists only objects that passed PaneOf.
        if ((PaneOf(lstPanes.GetNext(pos))->GetControlBarStyle() & kMultiRollUpStyle) != 0)
            return TRUE;
    }
    return FALSE;
}

// Starting and stopping rest on opposite results of one test, so callers keep no count: when one
// of two visible roll-up panes leaves, StopRollUp lets the timer run on.
void CQXVPMultiMiniFrameWnd::StartRollUp() {
    if (AnyVisibleBarRollsUp())
        StartRollUpTimer();
}

void CQXVPMultiMiniFrameWnd::StopRollUp() {
    if (!AnyVisibleBarRollsUp())
        StopRollUpTimer();
}

// ---- Closing, focus and idle ----

void CQXVPMultiMiniFrameWnd::OnLButtonDblClk(UINT, CPoint) {
    // On a caption button too: the whole group goes back to where its panes were docked.
    DockToRecentPos();
}

void CQXVPMultiMiniFrameWnd::CloseMiniFrame() {
    // The frame goes first, so the panes do not vanish one by one on screen. Nothing is destroyed
    // here, and OnShowControlBar can bring the frame back.
    ShowWindow(SW_HIDE);
    m_barContainerManager.HideAll();
}

void CQXVPMultiMiniFrameWnd::OnSetFocus(CWnd*) {
    auto* pFirst = DYNAMIC_DOWNCAST(CQXVPBaseControlBar, GetFirstVisibleBar());
    // The frame passes the focus on to a pane. With none remembered, the first visible pane gets
    // it if it can take it.
    if (m_hWndLastFocused == nullptr) {
        if (pFirst != nullptr && pFirst->CanFocus())
            ::SetFocus(pFirst->GetSafeHwnd());
    } else {
        // The remembered handle may be stale or its pane may have moved elsewhere, so it must map
        // to a pane, be found in this frame's containers and still be a window. Otherwise the
        // first visible pane gets the focus.
        CQXVPDockingControlBar* pLast = PaneOf(CWnd::FromHandlePermanent(m_hWndLastFocused));
        BOOL bLeft = FALSE;
        if (pLast != nullptr && m_barContainerManager.FindContainer(pLast, bLeft) != nullptr &&
            ::IsWindow(m_hWndLastFocused))
            ::SetFocus(pLast->GetSafeHwnd());
        else if (pFirst != nullptr)
            ::SetFocus(pFirst->GetSafeHwnd());
    }
    if (CFrameWnd* pFrame = GetParentFrame())
        ::SetWindowPos(pFrame->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

LRESULT CQXVPMultiMiniFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam) {
    CQXVPMiniFrameWnd::OnIdleUpdateCmdUI(wParam, lParam);
    return 0;
}

// ---- Recent places ----

void CQXVPMultiMiniFrameWnd::StoreRecentDockSiteInfo(CQXVPControlBar* pBar) {
    CQXVPDockingControlBar* pPane = PaneOf(pBar);
    if (pPane == nullptr)
        return;
    BOOL bLeft = FALSE;
    // The container noted here is the kind of place DockBarToRecentContainer goes back to. The
    // side flag is filled by the search but not used.
    pPane->m_recentDockInfo.StoreDockInfo(m_barContainerManager.FindContainer(pPane, bLeft), nullptr);
}

void CQXVPMultiMiniFrameWnd::StoreRecentTabRelatedInfo(CQXVPDockingControlBar* pBar,
                                                       CQXVPDockingControlBar* pTabbedBar) {
    BOOL bLeft = FALSE;
    // The search goes by the tab partner, not by pBar, so pBar records the place its partner
    // holds.
    pBar->m_recentDockInfo.StoreDockInfo(m_barContainerManager.FindContainer(pTabbedBar, bLeft), pTabbedBar);
}

void CQXVPMultiMiniFrameWnd::TransferDragStateToBar() {
    CRect rectWindow;
    GetWindowRect(rectWindow);
    // The visible panes record the rectangle of the whole frame, not their own, so each remembers
    // the place where the group floated.
    SetRecentFloatingRect(rectWindow);
    CObList lstPanes;
    GetVisiblePanes(lstPanes);
    for (POSITION pos = lstPanes.GetHeadPosition(); pos != nullptr;)
        PaneOf(lstPanes.GetNext(pos))->m_recentDockInfo.m_rectRecentFloatingRect = rectWindow;
}

// ---- State ----

BOOL CQXVPMultiMiniFrameWnd::SaveState(LPCTSTR lpszProfileName, UINT) {
    // The id passed in is not used; hidden panes are saved along with visible ones.
    const CObList& lstBars = m_barContainerManager.GetControlBars();
    for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;) {
        if (CQXVPDockingControlBar* pPane = PaneOf(lstBars.GetNext(pos)))
            pPane->SaveState(lpszProfileName, -1, static_cast<UINT>(-1));
    }
    return TRUE;
}

BOOL CQXVPMultiMiniFrameWnd::LoadState(LPCTSTR lpszProfileName, UINT) {
    // Loads only into panes that are already listed; it creates none.
    const CObList& lstBars = m_barContainerManager.GetControlBars();
    for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;) {
        if (CQXVPDockingControlBar* pPane = PaneOf(lstBars.GetNext(pos)))
            pPane->LoadState(lpszProfileName, -1, static_cast<UINT>(-1));
    }
    return TRUE;
}

// Completes a loaded layout in two passes: the first frees the panes from auto-hide and from
// earlier floating frames, the second shows and registers them. Title, icons, buttons and layout
// follow once the set of panes is settled.
void CQXVPMultiMiniFrameWnd::ReattachLoadedBars(CQXVPDockManager*) {
    if (m_barContainerManager.IsEmpty()) {
        PostMessage(QXVPMSG_CHECKEMPTYMINIFRAME);
        return;
    }
    const CObList& lstBars = m_barContainerManager.GetControlBars();
    for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;) {
        CQXVPDockingControlBar* pPane = PaneOf(lstBars.GetNext(pos));
        if (pPane == nullptr)
            continue;
        if (pPane->IsAutoHideMode())
            pPane->SetAutoHideMode(FALSE, CBRS_ALIGN_ANY, nullptr, TRUE);
        // Measured before floating, so the pane floats where it stands on screen.
        CRect rectPane;
        pPane->GetWindowRect(rectPane);
        pPane->FloatControlBar(rectPane, 3, FALSE);
        if (CQXVPMiniFrameWnd* pOldFrame = pPane->GetParentMiniFrame(); pOldFrame != nullptr) {
            ::SetParent(pPane->GetSafeHwnd(), m_hWnd);
            // The pane's window already belongs to this frame when the old one lets go of it. A
            // pane that is already here must not be removed, or the manager would lose it.
            if (pOldFrame != this)
                pOldFrame->RemoveControlBar(pPane, FALSE, FALSE);
            // Floating may have changed the pane's rectangle, so the saved one is put back before
            // the layout runs.
            const CRect rectDocked = pPane->m_rectSavedDockedRect;
            pPane->SetWindowPosDeferred(nullptr, rectDocked.left, rectDocked.top, rectDocked.Width(),
                                        rectDocked.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED,
                                        nullptr);
        }
    }
    // Tested again because the first pass calls pane code that can take panes away, and GetHead
    // below needs a list that is not empty.
    if (m_barContainerManager.IsEmpty()) {
        SendMessage(QXVPMSG_CHECKEMPTYMINIFRAME);
        return;
    }
    for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;) {
        CQXVPDockingControlBar* pPane = PaneOf(lstBars.GetNext(pos));
        if (pPane == nullptr)
            continue;
        // Panes come back as visible or hidden as they were recorded, not all shown.
        pPane->ShowControlBar(pPane->GetRecentVisibleState(), FALSE, FALSE);
        RegisterFloatingBar(pPane, TRUE);
    }
    // Several panes share a caption without a name, so only the embedded handle is set. A single
    // pane lends the frame its title and both icons.
    if (lstBars.GetCount() > 1) {
        m_hEmbeddedBar = static_cast<CWnd*>(lstBars.GetHead())->GetSafeHwnd();
    } else {
        auto* pPane = static_cast<CWnd*>(lstBars.GetHead());
        CString strText;
        pPane->GetWindowText(strText);
        SetWindowText(strText);
        SendMessage(WM_SETICON, ICON_SMALL, pPane->SendMessage(WM_GETICON, ICON_SMALL));
        SendMessage(WM_SETICON, ICON_BIG, pPane->SendMessage(WM_GETICON, ICON_BIG));
    }
    StartRollUp();
    SetCaptionButtons(GetCaptionButtonsMask());
    AdjustLayout();
}
