/*
 * Floats a single control bar in a popup frame that keeps the bar's window handle and looks the
 * object up when needed. CreateEx makes the window and joins the parent's dock manager; bars are
 * then added, replaced or removed, and a frame left empty is destroyed at once or checks itself
 * later through a posted message. Two static collections, frames by handle and floating bars by
 * control id, serve redraws and lookups across frames. Size flows both ways: the frame can be
 * fitted to the bar, and the bar is laid out again when the frame is resized. Loading takes two
 * steps: Serialize recreates the frame, then ReattachLoadedBars brings its bar back.
 */
#include "ui/docking/MiniFrameWnd.h"

#include "platform/afx/AfxWin.h"
#include "platform/base/Archive.h"
#include "platform/base/StringFormat.h"
#include "platform/gdi/SystemImages.h"
#include "platform/user/ManagerFrame.h"
#include "ui/docking/BaseControlBar.h"
#include "ui/docking/CaptionButton.h"
#include "ui/docking/ControlBar.h"
#include "ui/docking/DockManager.h"
#include "ui/docking/DockSiteFrame.h"
#include "ui/docking/DockingWindowClass.h"
#include "ui/docking/GlobalUtils.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/RegisteredMessages.h"

IMPLEMENT_SERIAL(CQXVPMiniFrameWnd, CWnd, VERSIONABLE_SCHEMA | 2)

CMap<UINT, UINT, HWND, HWND> CQXVPMiniFrameWnd::s_mapFloatingBars;
// A handle enters in OnCreate and leaves in OnDestroy, while the window is still valid.
CList<HWND, HWND> CQXVPMiniFrameWnd::s_lstFrames;
BOOL CQXVPMiniFrameWnd::s_bInMouseMove = FALSE;
int CQXVPMiniFrameWnd::s_nRollUpTimerInterval = 250;
// Read when CreateEx registers the window class, so a change affects frames created afterwards.
BOOL CQXVPMiniFrameWnd::s_bUseSaveBits = TRUE;

namespace {

// The window's bar: its state belongs to the window, so the object is found again by handle.
CQXVPBaseControlBar* BaseBarOf(HWND hWnd) {
    // The permanent lookup makes no temporary wrapper: a null handle, or a window without an
    // object of this class, gives null.
    return DYNAMIC_DOWNCAST(CQXVPBaseControlBar, CWnd::FromHandlePermanent(hWnd));
}

constexpr UINT kFramePosNoActivate = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
// Moves and resizes nothing; it makes the system work out the non-client area again.
constexpr UINT kFrameChanged = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;

} // namespace

BEGIN_MESSAGE_MAP(CQXVPMiniFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_NCDESTROY()
ON_WM_CLOSE()
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_WM_WINDOWPOSCHANGING()
ON_WM_SETFOCUS()
ON_WM_MOUSEACTIVATE()
ON_MESSAGE(WM_NCCREATE, &CQXVPMiniFrameWnd::OnNcCreate)
ON_WM_NCACTIVATE()
ON_MESSAGE(WM_FLOATSTATUS, &CQXVPMiniFrameWnd::OnFloatStatus)
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CQXVPMiniFrameWnd::OnIdleUpdateCmdUI)
ON_WM_SETTINGCHANGE()
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_EXITSIZEMOVE, &CQXVPMiniFrameWnd::OnExitSizeMove)
ON_REGISTERED_MESSAGE(QXVPMSG_CHECKEMPTYMINIFRAME, &CQXVPMiniFrameWnd::OnCheckEmptyState)
ON_WM_NCCALCSIZE()
ON_WM_NCPAINT()
ON_WM_NCHITTEST()
ON_WM_SETCURSOR()
ON_WM_NCMOUSEMOVE()
ON_WM_SIZING()
ON_WM_TIMER()
ON_WM_CONTEXTMENU()
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CQXVPMiniFrameWnd::OnNeedTipText)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_MOVING()
ON_WM_CHAR()
ON_WM_CANCELMODE()
END_MESSAGE_MAP()

CQXVPMiniFrameWnd::CQXVPMiniFrameWnd() {
    m_nCaptionHeight = GetSystemMetrics(SM_CYSMCAPTION);
    // With a 20 pixel caption the smallest tracking size starts at 35 by 35. RecalcCaptionHeight
    // uses the same formula, so the two must change together.
    m_nMinTrackX = m_nMinTrackY = m_nCaptionHeight + 15;
}

CQXVPMiniFrameWnd::~CQXVPMiniFrameWnd() {
    RemoveAllButtons();
}

// ---- Creation and destruction ----

BOOL CQXVPMiniFrameWnd::Create(LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd) {
    return CreateEx(0, lpszWindowName, dwStyle, rect, pParentWnd, nullptr);
}

// On FALSE the caller still owns the object; on TRUE the object belongs to its window and deletes
// itself when that window goes.
BOOL CQXVPMiniFrameWnd::CreateEx(DWORD dwStyleEx, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                                 CWnd* pParentWnd, CCreateContext* pContext) {
    const CString strClassName =
        RegisterDockingWindowClass(L"QXVMiniFrame", CS_DBLCLKS | (s_bUseSaveBits ? CS_SAVEBITS : 0));

    dwStyle |= WS_POPUP;
    if (pParentWnd != nullptr) {
        if (pParentWnd->GetExStyle() & WS_EX_LAYOUTRTL)
            dwStyleEx |= WS_EX_LAYOUTRTL;
        m_hWndDockSite = pParentWnd->GetSafeHwnd();
    }

    // Off until everything has succeeded: a window destroyed during a failed creation reaches
    // PostNcDestroy, which would otherwise delete the object while this method is still using it.
    m_bAutoDelete = FALSE;
    if (!CWnd::CreateEx(dwStyleEx, strClassName, lpszWindowName, dwStyle, rect, pParentWnd, 0, pContext)) {
        m_hWndDockSite = nullptr;
        return FALSE;
    }
    // A frame without a parent skips the dock manager and is still created successfully. One with
    // a parent must join, and OnDestroy takes it out again.
    if (pParentWnd != nullptr) {
        CQXVPDockManager* pDockManager = GetDockManager();
        if (!pParentWnd->IsFrameWnd() || pDockManager == nullptr) {
            // A frame that cannot join a dock manager must not stay behind as a live window.
            DestroyWindow();
            m_hWndDockSite = nullptr;
            return FALSE;
        }
        pDockManager->AddMiniFrame(this);
    }
    m_bAutoDelete = TRUE;
    m_dragFrameImpl.Init(this);
    return TRUE;
}

BOOL CQXVPMiniFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    // This style makes OnNcCreate and OnFloatStatus keep the frame's active state in step with its
    // parent's.
    cs.style |= MFS_SYNCACTIVE;
    return CWnd::PreCreateWindow(cs);
}

int CQXVPMiniFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // It draws its own caption and frame and is dragged by its own code: a window manager keeps it
    // undecorated and where it is put.
    platform::user::MarkFloatingFrame(m_hWnd);
    s_lstFrames.AddTail(m_hWnd);
    if (m_ToolTip.Create(nullptr, TTS_ALWAYSTIP)) {
        m_ToolTip.Activate(TRUE);
        // A width of -1 leaves the tooltip's own setting alone.
        if (GlobalDataInstance().maxTipWidth != -1)
            m_ToolTip.SetMaxTipWidth(GlobalDataInstance().maxTipWidth);
    }
    return 0;
}

// Everything that needs a live window handle is undone here, before the base class goes on with
// the destruction: the move, the timers, the dock manager's entry and the frame list's.
void CQXVPMiniFrameWnd::OnDestroy() {
    EndMove();
    KillDelayedDockTimer();
    StopRollUpTimer();
    if (CQXVPDockManager* pDockManager = GetDockManager())
        pDockManager->RemoveMiniFrame(this);
    if (POSITION pos = s_lstFrames.Find(m_hWnd))
        s_lstFrames.RemoveAt(pos);
    CWnd::OnDestroy();
}

void CQXVPMiniFrameWnd::OnNcDestroy() {
    OnCancelMode();
    CWnd::OnNcDestroy();
}

// After this the frame's pointer is dead. A method that calls DestroyWindow on its own frame must
// therefore touch no member afterwards, as RemoveControlBar and OnCheckEmptyState take care to do.
void CQXVPMiniFrameWnd::PostNcDestroy() {
    if (m_bAutoDelete)
        delete this;
}

// ---- The bar it holds ----

CQXVPBaseControlBar* CQXVPMiniFrameWnd::GetContainedBar() const {
    return BaseBarOf(m_hEmbeddedBar);
}

CQXVPControlBar* CQXVPMiniFrameWnd::GetContainedControlBar() const {
    return DYNAMIC_DOWNCAST(CQXVPControlBar, CWnd::FromHandlePermanent(m_hEmbeddedBar));
}

// Null also when the bar is a control bar that does not float as a toolbar; the focus and mouse
// activation handlers use this to tell the two apart.
CQXVPControlBar* CQXVPMiniFrameWnd::GetContainedToolBar() const {
    CQXVPControlBar* pBar = GetContainedControlBar();
    return pBar != nullptr && pBar->FloatsAsToolBar() ? pBar : nullptr;
}

CQXVPDockManager* CQXVPMiniFrameWnd::GetDockManager() const {
    return GlobalUtilsInstance().GetDockManager(GetDockSiteFrameWnd());
}

BOOL CQXVPMiniFrameWnd::CanBeAttached(CQXVPDockingControlBar*) const {
    // Only docking panes take tabs, and no bar of this build is one.
    return FALSE;
}

// Answers whether the held bar can be attached; an empty frame answers FALSE.
BOOL CQXVPMiniFrameWnd::QueryBarState() const {
    CQXVPBaseControlBar* pBar = GetContainedBar();
    return pBar != nullptr && pBar->CanBeAttached();
}

// Takes the bar's handle, title and icons, and registers it under its id. It does not change the
// bar's parent window: ReattachLoadedBars does that before calling here. A null bar, or the one
// already held, changes nothing.
void CQXVPMiniFrameWnd::AddControlBar(CQXVPBaseControlBar* pWnd) {
    if (pWnd == nullptr || m_hEmbeddedBar == pWnd->GetSafeHwnd())
        return;
    m_hEmbeddedBar = pWnd->GetSafeHwnd();
    CString strText;
    pWnd->GetWindowText(strText);
    SetWindowText(strText);
    SendMessage(WM_SETICON, ICON_SMALL, pWnd->SendMessage(WM_GETICON, ICON_SMALL));
    SendMessage(WM_SETICON, ICON_BIG, pWnd->SendMessage(WM_GETICON, ICON_BIG));
    RegisterFloatingBar(pWnd, TRUE);
    // A toolbar with a chevron that allows it offers its options menu on the caption.
    DWORD dwButtons = pWnd->CanBeClosed() ? kCloseButton : 0;
    if (const auto* pBar = DYNAMIC_DOWNCAST(CQXVPControlBar, pWnd);
        pBar != nullptr && pBar->OffersToolbarOptions())
        dwButtons |= kMenuButton;
    // A bar that asks for no button leaves the caption buttons as they were.
    if (dwButtons != 0)
        SetCaptionButtons(dwButtons);
    StartRollUp();
}

void CQXVPMiniFrameWnd::RemoveControlBar(CQXVPBaseControlBar* pWnd, BOOL bDestroy, BOOL bHideWhenEmpty) {
    // Kept in a member because the posted check reads it after this call has returned.
    m_bHideWhenEmpty = bHideWhenEmpty;
    if (pWnd != nullptr) {
        RegisterFloatingBar(pWnd, FALSE);
        if (pWnd->GetSafeHwnd() == m_hEmbeddedBar)
            m_hEmbeddedBar = nullptr;
    }
    StopRollUp();
    if (GetControlBarCount() != 0)
        return;
    // Destroying at once also takes down any child window still inside. The posted message instead
    // lets the caller finish moving the bar to its new parent first; bHideWhenEmpty matters only
    // on that path.
    if (bDestroy)
        DestroyWindow();
    else
        PostMessage(QXVPMSG_CHECKEMPTYMINIFRAME);
}

LRESULT CQXVPMiniFrameWnd::OnCheckEmptyState(WPARAM, LPARAM) {
    // Counted again because a bar may have been added between the posting and now; the frame then
    // stays.
    if (GetControlBarCount() == 0) {
        if (m_bHideWhenEmpty)
            ShowWindow(SW_HIDE);
        else
            DestroyWindow();
    }
    return 0;
}

// Swaps the handle and the id registration only. The title, the icons and the caption buttons stay
// as they were, and the window's parent is not changed here.
void CQXVPMiniFrameWnd::ReplaceControlBar(CQXVPBaseControlBar* pBarOrg,
                                          CQXVPBaseControlBar* pBarReplaceWith) {
    // The old bar must be unregistered before the new one is registered: if both carry the same
    // control id, removing afterwards would drop the new bar's entry.
    if (pBarOrg != nullptr) {
        RegisterFloatingBar(pBarOrg, FALSE);
        if (pBarOrg->GetSafeHwnd() == m_hEmbeddedBar)
            m_hEmbeddedBar = pBarReplaceWith != nullptr ? pBarReplaceWith->GetSafeHwnd() : nullptr;
    }
    if (pBarReplaceWith != nullptr)
        RegisterFloatingBar(pBarReplaceWith, TRUE);
    StartRollUp();
}

// Forgets a bar whose object or window is gone, or whose control id is -1. Only the handle is
// cleared; the window and the id map are not touched.
void CQXVPMiniFrameWnd::ValidateEmbeddedBar() {
    CWnd* pBar = CWnd::FromHandlePermanent(m_hEmbeddedBar);
    if (pBar == nullptr || !::IsWindow(m_hEmbeddedBar) || pBar->GetDlgCtrlID() == -1)
        m_hEmbeddedBar = nullptr;
}

// A hidden bar still counts here, so hiding the bar does not make the frame empty.
int CQXVPMiniFrameWnd::GetControlBarCount() const {
    return CWnd::FromHandlePermanent(m_hEmbeddedBar) != nullptr ? 1 : 0;
}

int CQXVPMiniFrameWnd::GetVisibleBarCount() const {
    // Reads the bar's own style bit, so a shown bar inside a hidden frame counts as visible.
    // IsWindowVisible would look at the parents as well.
    return ::IsWindow(m_hEmbeddedBar) && (GetWindowLongW(m_hEmbeddedBar, GWL_STYLE) & WS_VISIBLE) ? 1 : 0;
}

CWnd* CQXVPMiniFrameWnd::GetControlBar() const {
    return CWnd::FromHandlePermanent(m_hEmbeddedBar);
}

CWnd* CQXVPMiniFrameWnd::GetFirstVisibleBar() const {
    return GetVisibleBarCount() == 1 ? GetControlBar() : nullptr;
}

// An empty frame falls back to the mode shared by the whole program.
DWORD CQXVPMiniFrameWnd::GetDockMode() const {
    if (CQXVPBaseControlBar* pBar = GetContainedBar())
        return static_cast<DWORD>(pBar->GetDockMode());
    return static_cast<DWORD>(CQXVPDockManager::s_dockMode);
}

CString CQXVPMiniFrameWnd::GetCaptionText() {
    CString strText;
    if (CWnd* pBar = GetControlBar())
        pBar->GetWindowText(strText);
    return strText;
}

// Offers no place to dock; the target reference keeps whatever the caller put in it.
void CQXVPMiniFrameWnd::GetInsertionRect(CWnd*, CPoint, CRect& rectInsertion, BOOL& bDrawTab,
                                         CQXVPDockingControlBar*&, BOOL) {
    rectInsertion.SetRectEmpty();
    bDrawTab = FALSE;
}

// Takes screen coordinates and allows no tolerance, since the sensitivity argument is ignored. The
// right and bottom edges lie outside: a bar spanning 100 to 300 is hit at 299 but not at 300.
CQXVPControlBar* CQXVPMiniFrameWnd::BarFromPoint(int x, int y, int, BOOL bCheckVisibility) {
    CQXVPControlBar* pBar = GetContainedControlBar();
    if (pBar == nullptr)
        return nullptr;
    CRect rectBar;
    pBar->GetWindowRect(rectBar);
    if (!rectBar.PtInRect(CPoint(x, y)) || (bCheckVisibility && !pBar->IsVisible()))
        return nullptr;
    return pBar;
}

BOOL CQXVPMiniFrameWnd::RegisterFloatingBar(CQXVPBaseControlBar* pBar, BOOL bAdd) {
    if (pBar == nullptr)
        return FALSE;
    const int nID = pBar->GetDlgCtrlID();
    // A bar without an id of its own cannot be found again by it.
    if (nID == -1)
        return FALSE;
    // The map holds one bar per id: adding an id again replaces the handle, and removal goes by
    // the id alone.
    if (bAdd)
        s_mapFloatingBars.SetAt(static_cast<UINT>(nID), pBar->GetSafeHwnd());
    else
        s_mapFloatingBars.RemoveKey(static_cast<UINT>(nID));
    return TRUE;
}

CQXVPBaseControlBar* CQXVPMiniFrameWnd::FindFloatingBarByID(UINT nID) {
    HWND hWndBar = nullptr;
    if (!s_mapFloatingBars.Lookup(nID, hWndBar))
        return nullptr;
    return BaseBarOf(hWndBar);
}

void CQXVPMiniFrameWnd::RedrawAll() {
    for (POSITION pos = s_lstFrames.GetHeadPosition(); pos != nullptr;) {
        // GetNext advances the position before the frame is painted, which happens within the
        // RedrawWindow call. RDW_FRAME includes the non-client area in it.
        const HWND hWndFrame = s_lstFrames.GetNext(pos);
        if (CWnd::FromHandlePermanent(hWndFrame) != nullptr)
            ::RedrawWindow(hWndFrame, nullptr, nullptr,
                           RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    }
}

void CQXVPMiniFrameWnd::GetRecentFloatingRect(LPRECT lpRect) const {
    *lpRect = m_rectRecentFloatingRect;
}

// ---- Layout ----

void CQXVPMiniFrameWnd::AdjustLayout() {
    CQXVPControlBar* pBar = GetContainedControlBar();
    if (pBar == nullptr)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    pBar->SetWindowPosDeferred(nullptr, rectClient.left, rectClient.top, rectClient.Width(),
                               rectClient.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    ::RedrawWindow(pBar->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Adds the bar's floating size to what the frame needs around its client area. With a 200 by 50
// bar, a 210 by 80 window and a 200 by 55 client area, the frame becomes 210 by 75.
void CQXVPMiniFrameWnd::SizeToContent() {
    CQXVPControlBar* pBar = GetContainedControlBar();
    if (pBar == nullptr)
        return;
    const CSize sizeBar = pBar->CalcFixedLayout(FALSE, TRUE);
    CRect rectWindow;
    CRect rectClient;
    GetWindowRect(rectWindow);
    GetClientRect(rectClient);
    const int cx = sizeBar.cx + rectWindow.Width() - rectClient.Width();
    const int cy = sizeBar.cy + rectWindow.Height() - rectClient.Height();
    SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CQXVPMiniFrameWnd::AdjustBarLayout() {
    if (CQXVPBaseControlBar* pBar = GetContainedBar())
        pBar->AdjustLayout();
    SizeToContent();
}

void CQXVPMiniFrameWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    if (CQXVPControlBar* pBar = GetContainedControlBar()) {
        CSize sizeMin;
        pBar->GetMinSize(sizeMin);
        CalcMinSize(lpMMI, sizeMin);
    }
    CWnd::OnGetMinMaxInfo(lpMMI);
}

// The larger of the frame's own minimum and the bar's needs wins. With a 20 pixel caption, 4 pixel
// borders, 30 pixels of buttons and a 100 by 40 bar, the width is max(35, 138) = 138 and the
// height max(35, 68) = 68.
void CQXVPMiniFrameWnd::CalcMinSize(MINMAXINFO* lpMMI, CSize sizeBarMin) {
    CRect rectBorder;
    CalcBorderSize(rectBorder);
    lpMMI->ptMinTrackSize.x =
        std::max(m_nMinTrackX, GetButtonsWidth() + sizeBarMin.cx + rectBorder.left + rectBorder.right);
    lpMMI->ptMinTrackSize.y =
        std::max(m_nMinTrackY, rectBorder.top + m_nCaptionHeight + sizeBarMin.cy + rectBorder.bottom);
}

void CQXVPMiniFrameWnd::RecalcCaptionHeight() {
    m_nCaptionHeight = GetSystemMetrics(SM_CYSMCAPTION);
    m_nMinTrackX = m_nMinTrackY = m_nCaptionHeight + 15;
}

void CQXVPMiniFrameWnd::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    if (CQXVPBaseControlBar* pBar = GetContainedBar())
        pBar->AdjustLayout();
    CRect rectWindow;
    GetWindowRect(rectWindow);
    GlobalUtilsInstance().AdjustRectToWorkArea(rectWindow);
    // Growing can push the frame out of reach, so the corrected position is applied. SWP_NOSIZE
    // keeps this call from causing another WM_SIZE.
    SetWindowPos(nullptr, rectWindow.left, rectWindow.top, 0, 0, kFramePosNoActivate);
    ArrangeButtons();
    SendMessage(WM_NCPAINT);
}

// Corrects a requested position before it takes effect, so moves from any source obey the work
// area, and no repositioning activates the frame.
void CQXVPMiniFrameWnd::OnWindowPosChanging(WINDOWPOS* lpwndpos) {
    lpwndpos->flags |= SWP_NOACTIVATE;
    if (!(lpwndpos->flags & SWP_NOMOVE)) {
        CRect rectWindow;
        GetWindowRect(rectWindow);
        // With SWP_NOSIZE set, cx and cy carry no meaning, so the present size stands in.
        const CSize size =
            (lpwndpos->flags & SWP_NOSIZE) ? rectWindow.Size() : CSize(lpwndpos->cx, lpwndpos->cy);
        CRect rectNew(CPoint(lpwndpos->x, lpwndpos->y), size);
        // The margins keep a strip as wide as the caption is high within reach, so the frame can
        // still be grabbed and pulled back.
        const CRect rectMargins(m_nCaptionHeight, m_nCaptionHeight, m_nCaptionHeight, m_nCaptionHeight);
        GlobalUtilsInstance().AdjustRectToWorkArea(rectNew, &rectMargins);
        lpwndpos->x = rectNew.left;
        lpwndpos->y = rectNew.top;
    }
    CWnd::OnWindowPosChanging(lpwndpos);
}

// ---- Closing ----

void CQXVPMiniFrameWnd::OnClose() {
    if (CanCloseMiniFrame())
        CloseMiniFrame();
}

// Asks the top-level frame first, then the frame of the dock site. With no such frame to object,
// closing is allowed.
BOOL CQXVPMiniFrameWnd::CanCloseMiniFrame() {
    auto* pFrame = dynamic_cast<CQXVPDockSiteFrame*>(GetTopLevelFrame());
    if (pFrame == nullptr)
        pFrame = dynamic_cast<CQXVPDockSiteFrame*>(GetDockSiteFrameWnd());
    return pFrame == nullptr || pFrame->OnCloseMiniFrame(this);
}

// Closing only hides: the window, the bar and its id registration live on, so the frame can be
// shown again.
void CQXVPMiniFrameWnd::CloseMiniFrame() {
    ShowWindow(SW_HIDE);
    if (CWnd* pBar = GetControlBar())
        pBar->ShowWindow(SW_HIDE);
}

// ---- Focus and activation ----

void CQXVPMiniFrameWnd::OnSetFocus(CWnd* pOldWnd) {
    CWnd::OnSetFocus(pOldWnd);
    // A floating toolbar takes the focus only while its frame is moved or sized, and gives it back.
    m_hWndLastFocus =
        GetContainedToolBar() != nullptr && pOldWnd != nullptr ? pOldWnd->GetSafeHwnd() : nullptr;
    // The focus is passed on to a visible bar that accepts it, so keys reach the bar and not the
    // frame around it.
    if (auto* pBar = DYNAMIC_DOWNCAST(CQXVPBaseControlBar, GetFirstVisibleBar());
        pBar != nullptr && pBar->CanFocus())
        ::SetFocus(pBar->GetSafeHwnd());
    // SWP_NOZORDER is left out on purpose: the null insert-after handle means the top, so the
    // parent frame is raised without being activated.
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

LRESULT CQXVPMiniFrameWnd::OnExitSizeMove(WPARAM, LPARAM) {
    // The window that had the focus may have been destroyed during the move, hence the test.
    // Clearing the handle makes the return happen once.
    if (::IsWindow(m_hWndLastFocus))
        ::SetFocus(m_hWndLastFocus);
    m_hWndLastFocus = nullptr;
    return 0;
}

int CQXVPMiniFrameWnd::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
    // A click on a floating toolbar's caption or border leaves the frame below it active.
    if (GetContainedToolBar() != nullptr) {
        CPoint ptCursor;
        ::GetCursorPos(&ptCursor);
        if (HitTest(ptCursor, TRUE) != HTCLIENT) {
            SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
            // The press itself is still delivered with this answer, so dragging by the caption
            // goes on working.
            return MA_NOACTIVATE;
        }
    }
    return CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
}

LRESULT CQXVPMiniFrameWnd::OnNcCreate(WPARAM, LPARAM) {
    // The default handling must come first; answering FALSE here aborts the window's creation.
    if (!Default())
        return FALSE;
    if (GetStyle() & MFS_SYNCACTIVE) {
        CWnd* pParent = GetTopLevelParent();
        const HWND hWndForeground = GetForegroundWindow();
        BOOL bActive = pParent != nullptr && hWndForeground == pParent->GetSafeHwnd();
        // The frame also starts active when the foreground window is owned by the same parent and
        // confirms through FS_SYNCACTIVE that it shares the parent's active state.
        if (!bActive && hWndForeground != nullptr && pParent != nullptr &&
            ::GetWindow(hWndForeground, GW_OWNER) == pParent->GetSafeHwnd())
            bActive = ::SendMessageW(hWndForeground, WM_FLOATSTATUS, FS_SYNCACTIVE, 0) != 0;
        SendMessage(WM_FLOATSTATUS, bActive ? FS_ACTIVATE : FS_DEACTIVATE);
    }
    return TRUE;
}

// The base class is not called, so the system draws no standard caption over the frame's own.
// Changes of focus are repainted from OnIdleUpdateCmdUI instead.
BOOL CQXVPMiniFrameWnd::OnNcActivate(BOOL) {
    constexpr UINT kKeepActive = 0x200;
    return (m_nFlags & kKeepActive) ? FALSE : TRUE;
}

// The flags can be combined, and each pair is handled in turn; when both of a pair are set, show,
// enable or activate wins. The answer is TRUE only to an FS_SYNCACTIVE query on a frame that
// follows its parent.
LRESULT CQXVPMiniFrameWnd::OnFloatStatus(WPARAM wParam, LPARAM) {
    const BOOL bSyncActive = (GetStyle() & MFS_SYNCACTIVE) != 0;
    if (wParam & (FS_SHOW | FS_HIDE))
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     ((wParam & FS_SHOW) ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) | SWP_NOMOVE | SWP_NOSIZE |
                         SWP_NOZORDER | SWP_NOACTIVATE);
    if (wParam & (FS_ENABLE | FS_DISABLE))
        EnableWindow((wParam & FS_ENABLE) != 0);
    if ((wParam & (FS_ACTIVATE | FS_DEACTIVATE)) && bSyncActive) {
        // The style is off only during the nested message. bSyncActive was read on entry, so the
        // answer below does not change.
        ModifyStyle(MFS_SYNCACTIVE, 0);
        SendMessage(WM_NCACTIVATE, (wParam & FS_ACTIVATE) != 0);
        ModifyStyle(0, MFS_SYNCACTIVE);
    }
    return bSyncActive && (wParam & FS_SYNCACTIVE) ? TRUE : FALSE;
}

LRESULT CQXVPMiniFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM) {
    const HWND hWndFocus = ::GetFocus();
    const BOOL bActive = hWndFocus != nullptr && (hWndFocus == m_hWnd || ::IsChild(m_hWnd, hWndFocus));
    // The focus may be in a window at any depth inside the frame. The caption is repainted only
    // when the state flips, as this runs at every idle pass.
    if (bActive != m_bActive) {
        m_bActive = bActive;
        SendMessage(WM_NCPAINT);
    }
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    return 0;
}

void CQXVPMiniFrameWnd::OnSettingChange(UINT uFlags, LPCTSTR lpszSection) {
    CWnd::OnSettingChange(uFlags, lpszSection);
    RecalcCaptionHeight();
    if (uFlags == SPI_SETWORKAREA) {
        // A work area that shrank under the frame takes it along, as any move would.
        CRect rectWindow;
        GetWindowRect(rectWindow);
        // Asking for the present position is enough, because OnWindowPosChanging shifts it into
        // the new work area.
        SetWindowPos(nullptr, rectWindow.left, rectWindow.top, 0, 0, kFramePosNoActivate);
    }
}

BOOL CQXVPMiniFrameWnd::OnEraseBkgnd(CDC*) {
    // Reports the background as erased without painting, which avoids flicker beneath the bar that
    // AdjustLayout spreads over the client area.
    return TRUE;
}

// ---- State ----

BOOL CQXVPMiniFrameWnd::SaveState(LPCTSTR lpszProfileName, UINT uiID) {
    CQXVPBaseControlBar* pBar = GetContainedBar();
    // An empty frame has nothing to save and counts as success; LoadState follows the same rule.
    return pBar == nullptr || pBar->SaveState(lpszProfileName, static_cast<int>(uiID));
}

BOOL CQXVPMiniFrameWnd::LoadState(LPCTSTR lpszProfileName, UINT uiID) {
    CQXVPBaseControlBar* pBar = GetContainedBar();
    return pBar == nullptr || pBar->LoadState(lpszProfileName, static_cast<int>(uiID));
}

// Reading and writing must keep the same field order. Loading creates the window but only
// remembers the bar's id, so ReattachLoadedBars has to follow.
void CQXVPMiniFrameWnd::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        CRect rectWindow;
        GetWindowRect(rectWindow);
        // The unrolled height is stored: a frame at top 100 that was 200 high before rolling up is
        // saved with bottom 300, whatever its height now.
        if (m_bRolledUp)
            rectWindow.bottom = rectWindow.top + m_nHeightBeforeRollUp;
        CWnd* pBar = GetControlBar();
        // An id of 0 stands for no bar, and ReattachLoadedBars skips it.
        ar << GetStyle() << rectWindow.left << rectWindow.top << rectWindow.right << rectWindow.bottom
           << static_cast<BOOL>(IsWindowVisible())
           << static_cast<UINT>(pBar != nullptr ? pBar->GetDlgCtrlID() : 0) << m_dwCaptionButtons
           << m_bPinned;
        return;
    }
    DWORD dwStyle = 0;
    CRect rectWindow;
    BOOL bVisible = FALSE;
    ar >> dwStyle >> rectWindow.left >> rectWindow.top >> rectWindow.right >> rectWindow.bottom >> bVisible >>
        m_nRestoredEmbeddedBarID >> m_dwCaptionButtons >> m_bPinned;
    // The frame whose layout is being loaded is the program's main frame.
    if (!Create(L"", dwStyle & ~WS_VISIBLE, rectWindow, AfxGetMainWnd()))
        AfxThrowArchiveException(CArchiveException::genericException);
    // WS_VISIBLE was stripped for the creation, so the frame appears only here and takes no
    // activation from the main window.
    if (bVisible)
        ShowWindow(SW_SHOWNOACTIVATE);
}

// Needs the bars to exist already. When the id finds no bar that can float, the frame simply stays
// empty.
void CQXVPMiniFrameWnd::ReattachLoadedBars(CQXVPDockManager* pDockManager) {
    if (m_nRestoredEmbeddedBarID == 0 || pDockManager == nullptr)
        return;
    auto* pBar = DYNAMIC_DOWNCAST(CQXVPControlBar, pDockManager->FindBarByID(m_nRestoredEmbeddedBarID, TRUE));
    if (pBar == nullptr || !pBar->CanFloat() || !::IsWindow(pBar->GetSafeHwnd()))
        return;
    // A docked bar is floated first, so it leaves its dock in the usual way and the code below has
    // one case to handle: a bar in some floating frame.
    if (pBar->GetParentMiniFrame() == nullptr) {
        CRect rectBar;
        pBar->GetWindowRect(rectBar);
        pBar->FloatControlBar(rectBar, 3, FALSE);
    }
    // The old frame must not be destroyed at once, since the bar is still its child window and
    // would go with it. The posted check removes the frame after the bar has moved.
    if (CQXVPMiniFrameWnd* pOldFrame = pBar->GetParentMiniFrame(); pOldFrame != nullptr && pOldFrame != this)
        pOldFrame->RemoveControlBar(pBar, FALSE, FALSE);
    ::SetParent(pBar->GetSafeHwnd(), m_hWnd);
    pBar->AdjustDockingLayout(nullptr);
    AddControlBar(pBar);
    pBar->SetWindowPosDeferred(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    CRect rectClient;
    GetClientRect(rectClient);
    static_cast<CQXVPBaseControlBar*>(pBar)->StretchBar(rectClient.Height(), TRUE);
    AdjustLayout();
    // The bar has been laid out in the restored client area, and now the frame is fitted to the
    // size the bar asks for. The frame-changed call below then refreshes the non-client area.
    SizeToContent();
    SetWindowPos(nullptr, 0, 0, 0, 0, kFrameChanged);
    pBar->ShowControlBar(pBar->GetRecentVisibleState(), FALSE, FALSE);
    SetCaptionButtons(m_dwCaptionButtons);
}
