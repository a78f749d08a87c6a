/*
 * Supplies the behaviour a bar has until a derived class overrides it: docking, floating and
 * layout requests are refused or do nothing, and most queries read the two style words. CreateEx
 * splits the incoming style between bar and window, creates the window plainly or from a dialog
 * template, and then finds the dock site. The move methods work either at once or through a
 * deferred batch whose handle passes from call to call. Serialize and CopyState carry the state to
 * an archive or to another bar.
 */
#include "ui/docking/BaseControlBar.h"

#include "platform/afx/AfxWin.h"
#include "platform/base/Archive.h"
#include "platform/user/WindowApi.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/RegisteredMessages.h"
#include "ui/foundation/VisualManager.h"

IMPLEMENT_DYNAMIC(CQXVPBaseControlBar, CWnd)

namespace {

// Asked by context help for what lies under a point.
constexpr UINT WM_HELPHITTEST = 0x0366;

} // namespace

BEGIN_MESSAGE_MAP(CQXVPBaseControlBar, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CQXVPBaseControlBar::OnIdleUpdateCmdUI)
ON_MESSAGE(WM_HELPHITTEST, &CQXVPBaseControlBar::OnHelpHitTest)
ON_MESSAGE(WM_INITDIALOG, &CQXVPBaseControlBar::OnInitDialog)
ON_MESSAGE(WM_SETICON, &CQXVPBaseControlBar::OnSetIcon)
END_MESSAGE_MAP()

CQXVPBaseControlBar::CQXVPBaseControlBar() {
    m_rectBar.SetRectEmpty();
}

CQXVPBaseControlBar::~CQXVPBaseControlBar() = default;

// Follows the docking side, since the horizontal orientation bits are the top and bottom alignment
// bits; SetCurrentAlignment therefore changes the answer.
BOOL CQXVPBaseControlBar::IsHorizontal() const {
    return (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
}

BOOL CQXVPBaseControlBar::IsFloating() const {
    return !IsDocked();
}

// Independent of the resize capability bit, which CanBeResized reports.
BOOL CQXVPBaseControlBar::IsResizable() const {
    return TRUE;
}

// Tied to CanFloat, so an override of that method changes this answer too.
BOOL CQXVPBaseControlBar::IsInnerBar() const {
    return CanFloat();
}

BOOL CQXVPBaseControlBar::CanAcceptBar(const CQXVPBaseControlBar*) const {
    return FALSE;
}

BOOL CQXVPBaseControlBar::CanBeDocked(CQXVPDockBar*) const {
    return FALSE;
}

BOOL CQXVPBaseControlBar::CanBeAttached() const {
    return FALSE;
}

DWORD CQXVPBaseControlBar::GetCurrentAlignment() const {
    return m_dwStyle & CBRS_ALIGN_ANY;
}

DWORD CQXVPBaseControlBar::GetEnabledAlignment() const {
    return m_dwEnabledAlignment;
}

CQXVPDockBar* CQXVPBaseControlBar::GetParentDockBar() const {
    return m_pParentDockBar;
}

int CQXVPBaseControlBar::GetCaptionHeight() const {
    return 0;
}

BOOL CQXVPBaseControlBar::IsInMultiMiniFrame() const {
    return FALSE;
}

BOOL CQXVPBaseControlBar::GetRecentVisibleState() const {
    return m_bRecentVisibleState;
}

BOOL CQXVPBaseControlBar::IsRestoredFromRegistry() const {
    return m_bIsRestoredFromRegistry;
}

void CQXVPBaseControlBar::SetRestoredFromRegistry(BOOL bFromRegistry) {
    m_bIsRestoredFromRegistry = bFromRegistry;
}

// The flag is sent as the icon type, where 1 is the big icon and 0 the small one, so pass exactly
// TRUE or FALSE. The handle still belongs to the window and must not be destroyed by the caller.
HICON CQXVPBaseControlBar::GetIcon(BOOL bBigIcon) const {
    return reinterpret_cast<HICON>(SendMessage(WM_GETICON, static_cast<WPARAM>(bBigIcon), 0));
}

DWORD CQXVPBaseControlBar::GetBarStyle() const {
    return m_dwStyle;
}

DWORD CQXVPBaseControlBar::GetControlBarStyle() const {
    return m_dwControlBarStyle;
}

BOOL CQXVPBaseControlBar::CanBeClosed() const {
    return (m_dwControlBarStyle & QXVP_CBRS_CLOSE) != 0;
}

BOOL CQXVPBaseControlBar::CanBeResized() const {
    return (m_dwControlBarStyle & QXVP_CBRS_RESIZE) != 0;
}

BOOL CQXVPBaseControlBar::CanAutoHide() const {
    return (m_dwControlBarStyle & QXVP_CBRS_AUTOHIDE) != 0;
}

BOOL CQXVPBaseControlBar::CanFocus() const {
    return TRUE;
}

// Masks both sides, so the old side is cleared, the other style bits survive and stray bits in the
// argument are dropped.
void CQXVPBaseControlBar::SetCurrentAlignment(DWORD dwAlignment) {
    m_dwStyle = (m_dwStyle & ~CBRS_ALIGN_ANY) | (dwAlignment & CBRS_ALIGN_ANY);
}

void CQXVPBaseControlBar::SetBarStyle(DWORD dwStyle) {
    m_dwStyle = dwStyle;
}

// Records the permitted sides only; CanBeDocked goes on refusing until a derived class overrides
// it.
void CQXVPBaseControlBar::EnableDocking(DWORD dwAlignment) {
    m_dwEnabledAlignment = dwAlignment;
}

void CQXVPBaseControlBar::EnableGripper(BOOL) {}

BOOL CQXVPBaseControlBar::Dock(CQXVPBaseControlBar*, LPCRECT, int) {
    return FALSE;
}

BOOL CQXVPBaseControlBar::FloatControlBar(CRect, int, BOOL) {
    return FALSE;
}

BOOL CQXVPBaseControlBar::DockToFrameWindow(DWORD, LPCRECT, DWORD, CQXVPBaseControlBar*, int, BOOL) {
    return FALSE;
}

CSize CQXVPBaseControlBar::StretchBar(int, BOOL) {
    return CSize(0, 0);
}

void CQXVPBaseControlBar::RecalcLayout() {}

void CQXVPBaseControlBar::AdjustLayout() {}

CQXVPMiniFrameWnd* CQXVPBaseControlBar::CreateDefaultMiniFrame(CRect) {
    return nullptr;
}

void CQXVPBaseControlBar::OnBeforeChangeParent(CWnd*, BOOL) {}

void CQXVPBaseControlBar::OnAfterChangeParent(CWnd*) {}

void CQXVPBaseControlBar::UndockControlBar(BOOL) {}

void CQXVPBaseControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

// A stretched bar asks for 32767 along its length, meaning all the room there is, and for no
// thickness: (32767, 0) when horizontal.
CSize CQXVPBaseControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    if (!bStretch)
        return CSize(0, 0);
    return bHorz ? CSize(32767, 0) : CSize(0, 32767);
}

// Reads several values through virtual getters, so an override in the source bar decides what is
// copied. The links to dock bar and row, the docking mode and the dialog template are not taken
// over, and no window is moved. The source must not be null.
void CQXVPBaseControlBar::CopyState(CQXVPBaseControlBar* pOrgBar) {
    m_dwEnabledAlignment = pOrgBar->GetEnabledAlignment();
    m_bRecentVisibleState = pOrgBar->GetRecentVisibleState();
    m_bIsRestoredFromRegistry = pOrgBar->IsRestoredFromRegistry();
    m_pDockSite = pOrgBar->m_pDockSite;
    m_rectBar = pOrgBar->m_rectBar;
    m_bIsDlgControl = pOrgBar->m_bIsDlgControl;
    m_dwStyle = pOrgBar->GetBarStyle();
    m_dwControlBarStyle = pOrgBar->GetControlBarStyle();
}

HDWP CQXVPBaseControlBar::MoveWindowInParent(CRect& rect, BOOL bRepaint, HDWP hdwp) {
    // Every caller hands the rectangle in the client coordinates of the window that holds the bar:
    // the floating frame, the dock bar or the dock site.
    CRect rectOld;
    GetWindowRect(rectOld);
    // GetWindowRect answers in screen coordinates; without this conversion the comparison with the
    // requested rectangle would be meaningless.
    if (CWnd* pParent = GetParent())
        pParent->ScreenToClient(rectOld);
    // Nothing to move, so the batch goes back unchanged and the caller can keep adding to it.
    if (rectOld == rect)
        return hdwp;
    if (hdwp == nullptr) {
        MoveWindow(rect, bRepaint);
        return nullptr;
    }
    // The system may return a different handle as the batch grows, so the caller must continue
    // with the result and not with the handle it passed in.
    return DeferWindowPos(hdwp, m_hWnd, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                          SWP_NOZORDER | SWP_NOACTIVATE);
}

HDWP CQXVPBaseControlBar::SetWindowPosDeferred(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy,
                                               UINT nFlags, HDWP hdwp) {
    if (hdwp == nullptr) {
        SetWindowPos(pWndInsertAfter, x, y, cx, cy, nFlags);
        return nullptr;
    }
    HDWP hdwpNew = DeferWindowPos(hdwp, m_hWnd, nullptr, x, y, cx, cy, nFlags);
    // When the batch fails, the bar is moved directly instead. The null handle sends the nested
    // call into the branch above, so it goes one level deep, and the null returned makes later
    // calls with it move at once as well.
    if (hdwpNew == nullptr)
        return SetWindowPosDeferred(nullptr, x, y, cx, cy, nFlags, nullptr);
    return hdwpNew;
}

BOOL CQXVPBaseControlBar::CreateEx(DWORD dwStyleEx, LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                                   DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                                   DWORD dwControlBarStyle, CCreateContext*) {
    // Set before the window exists because messages already reach the bar while it is being
    // created.
    m_bIsDlgControl = pParentWnd != nullptr && pParentWnd->IsKindOf(RUNTIME_CLASS(CDialog));
    // The bar's own style bits overlap window style bits (the gripper bit is the dialog frame's), so
    // they go to the bar style and never reach the window.
    SetBarStyle(GetBarStyle() | (dwStyle & CBRS_ALL));
    dwStyle &= ~CBRS_ALL;
    m_dwControlBarStyle = dwControlBarStyle;

    if (m_nDlgTemplateID != 0) {
        CREATESTRUCT cs{};
        cs.style = dwStyle | WS_CHILD;
        cs.x = rect.left;
        cs.y = rect.top;
        cs.cx = rect.right - rect.left;
        cs.cy = rect.bottom - rect.top;
        cs.hInstance = AfxGetInstanceHandle();
        cs.hwndParent = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
        // An override can refuse the creation or change the parent. Of this structure only the
        // parent is handed to the dialog; its size comes from the template.
        if (!PreCreateWindow(cs))
            return FALSE;
        // The platform's dialogs already paint with the button-face colour the bar wants.
        const auto dialogTemplate =
            platform::user::DialogTemplate::Load(AfxGetResourceHandle(), MAKEINTRESOURCEW(m_nDlgTemplateID));
        if (!dialogTemplate || !CreateDlgFromTemplate(*dialogTemplate, cs.hwndParent))
            return FALSE;
        // The template call takes no control id, so it is given afterwards; GetDlgCtrlID depends
        // on it.
        SetWindowLongPtrW(m_hWnd, GWLP_ID, static_cast<LONG_PTR>(nID));
        CRect rectWindow;
        GetWindowRect(rectWindow);
        // Measured from the created window, when the template's dialog units have already become
        // pixels.
        m_sizeDialog = rectWindow.Size();
    } else if (!CWnd::CreateEx(dwStyleEx, lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID)) {
        return FALSE;
    }

    // Reached only after successful creation, so handlers running during creation do not see the
    // new dock site yet. A parent that is not a frame leads to the top-level frame found for it.
    if (pParentWnd != nullptr && pParentWnd->IsFrameWnd())
        m_pDockSite = static_cast<CFrameWnd*>(pParentWnd);
    else
        m_pDockSite = GlobalDataInstance().GetTopLevelFrame(pParentWnd);
    m_bIsDlgControl = pParentWnd != nullptr && pParentWnd->IsKindOf(RUNTIME_CLASS(CDialog));
    return TRUE;
}

void CQXVPBaseControlBar::DoPaint(CDC* pDC) {
    CRect rectClip;
    pDC->GetClipBox(rectClip);
    CRect rectClient;
    GetClientRect(rectClient);
    VisualManagerInstance()->OnFillBarBackground(pDC, this, rectClient, rectClip);
}

void CQXVPBaseControlBar::Serialize(CArchive& ar) {
    CWnd::Serialize(ar);
    if (ar.IsStoring()) {
        // Loading reads these two values in the same order and width; a change on one side needs
        // the same change on the other.
        ar << static_cast<DWORD>(m_dwStyle & CBRS_ALIGN_ANY);
        ar << static_cast<DWORD>(IsVisible());
    } else {
        DWORD dwAlignment = 0;
        DWORD dwVisible = 0;
        ar >> dwAlignment;
        ar >> dwVisible;
        m_dwStyle |= dwAlignment;
        // Only remembered: loading does not show or hide the window.
        m_bRecentVisibleState = static_cast<BOOL>(dwVisible);
    }
}

void CQXVPBaseControlBar::OnPaint() {
    // Constructed even for a hidden bar, because it validates the update region; otherwise
    // WM_PAINT would keep coming.
    CPaintDC dc(this);
    if (GetStyle() & WS_VISIBLE)
        DoPaint(&dc);
}

BOOL CQXVPBaseControlBar::OnEraseBkgnd(CDC*) {
    // Claims the background as erased, since DoPaint fills it; erasing here as well would flicker.
    return TRUE;
}

LRESULT CQXVPBaseControlBar::OnHelpHitTest(WPARAM, LPARAM lParam) {
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    const INT_PTR nHit = OnToolHitTest(point, nullptr);
    // A tool hit takes precedence over the bar's own id: hit 0x64 gives 0x10064, while a miss on a
    // bar with id 0x64 gives 0x50064. The 16-bit mask keeps the id from spilling into the base.
    if (nHit != -1)
        return 0x10000 + nHit;
    const UINT nID = static_cast<UINT>(GetDlgCtrlID()) & 0xFFFF;
    return nID != 0 ? 0x50000 + nID : 0;
}

LRESULT CQXVPBaseControlBar::OnInitDialog(WPARAM, LPARAM) {
    // The template's initial control data goes in first, so that UpdateData, which copies members
    // into the controls, finds lists already filled. A bar without a template skips this step.
    if (m_nDlgTemplateID != 0 && !ExecuteDlgInit(MAKEINTRESOURCEW(m_nDlgTemplateID)))
        return FALSE;
    return UpdateData(FALSE);
}
