#include "ui/docking/MiniFrameWnd.h"

#include "ui/docking/CaptionButton.h"
#include "ui/foundation/RegisteredMessages.h"

IMPLEMENT_SERIAL(CQXVPMiniFrameWnd, CWnd, VERSIONABLE_SCHEMA | 2)

CMap<UINT, UINT, HWND, HWND> CQXVPMiniFrameWnd::s_mapFloatingBars;
CList<HWND, HWND> CQXVPMiniFrameWnd::s_lstFrames;
BOOL CQXVPMiniFrameWnd::s_bInMouseMove = FALSE;
int CQXVPMiniFrameWnd::s_nRollUpTimerInterval = 250;
BOOL CQXVPMiniFrameWnd::s_bUseSaveBits = TRUE;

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

CQXVPMiniFrameWnd::CQXVPMiniFrameWnd() {}

CQXVPMiniFrameWnd::~CQXVPMiniFrameWnd() {
    RemoveAllButtons();
}

BOOL CQXVPMiniFrameWnd::CanBeAttached(CQXVPDockingControlBar*) const {
    return FALSE;
}
BOOL CQXVPMiniFrameWnd::QueryBarState() const {
    return FALSE;
}
void CQXVPMiniFrameWnd::AddControlBar(CQXVPBaseControlBar*) {}
void CQXVPMiniFrameWnd::RemoveControlBar(CQXVPBaseControlBar*, BOOL, BOOL) {}
void CQXVPMiniFrameWnd::ReplaceControlBar(CQXVPBaseControlBar*, CQXVPBaseControlBar*) {}
void CQXVPMiniFrameWnd::MoveMiniFrame(int, int) {}
int CQXVPMiniFrameWnd::GetControlBarCount() const {
    return 0;
}
int CQXVPMiniFrameWnd::GetVisibleBarCount() const {
    return 0;
}
CWnd* CQXVPMiniFrameWnd::GetControlBar() const {
    return nullptr;
}
CWnd* CQXVPMiniFrameWnd::GetFirstVisibleBar() const {
    return nullptr;
}
DWORD CQXVPMiniFrameWnd::GetDockMode() const {
    return 0;
}
void CQXVPMiniFrameWnd::SizeToContent() {}
CString CQXVPMiniFrameWnd::GetCaptionText() {
    return CString();
}
void CQXVPMiniFrameWnd::GetInsertionRect(CWnd*, CPoint, CRect& rectInsertion, BOOL& bDrawTab,
                                         CQXVPDockingControlBar*&, BOOL) {
    rectInsertion.SetRectEmpty();
    bDrawTab = FALSE;
}
CQXVPControlBar* CQXVPMiniFrameWnd::BarFromPoint(int, int, int, BOOL) {
    return nullptr;
}
void CQXVPMiniFrameWnd::AdjustLayout() {}
void CQXVPMiniFrameWnd::AdjustBarLayout() {}
BOOL CQXVPMiniFrameWnd::SaveState(LPCTSTR, UINT) {
    return TRUE;
}
BOOL CQXVPMiniFrameWnd::LoadState(LPCTSTR, UINT) {
    return TRUE;
}
void CQXVPMiniFrameWnd::ReattachLoadedBars(CQXVPDockManager*) {}
void CQXVPMiniFrameWnd::ValidateEmbeddedBar() {}
BOOL CQXVPMiniFrameWnd::Create(LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd) {
    return CreateEx(0, lpszWindowName, dwStyle, rect, pParentWnd, nullptr);
}
BOOL CQXVPMiniFrameWnd::CreateEx(DWORD, LPCTSTR, DWORD, const RECT&, CWnd*, CCreateContext*) {
    return FALSE;
}
BOOL CQXVPMiniFrameWnd::CanCloseMiniFrame() {
    return TRUE;
}
void CQXVPMiniFrameWnd::CloseMiniFrame() {}
void CQXVPMiniFrameWnd::CalcMinSize(MINMAXINFO*, CSize) {}
void CQXVPMiniFrameWnd::RecalcCaptionHeight() {}

BOOL CQXVPMiniFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    return CWnd::PreCreateWindow(cs);
}
BOOL CQXVPMiniFrameWnd::PreTranslateMessage(MSG* pMsg) {
    return CWnd::PreTranslateMessage(pMsg);
}
void CQXVPMiniFrameWnd::Serialize(CArchive&) {}

BOOL CQXVPMiniFrameWnd::RegisterFloatingBar(CQXVPBaseControlBar*, BOOL) {
    return FALSE;
}
CQXVPBaseControlBar* CQXVPMiniFrameWnd::FindFloatingBarByID(UINT) {
    return nullptr;
}
void CQXVPMiniFrameWnd::RedrawAll() {}
void CQXVPMiniFrameWnd::GetRecentFloatingRect(LPRECT lpRect) const {
    *lpRect = m_rectRecentFloatingRect;
}
CQXVPDockManager* CQXVPMiniFrameWnd::GetDockManager() const {
    return nullptr;
}
CQXVPBaseControlBar* CQXVPMiniFrameWnd::GetContainedBar() const {
    return nullptr;
}
CQXVPControlBar* CQXVPMiniFrameWnd::GetContainedControlBar() const {
    return nullptr;
}

void CQXVPMiniFrameWnd::PostNcDestroy() {
    delete this;
}

int CQXVPMiniFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    return CWnd::OnCreate(lpCreateStruct);
}
void CQXVPMiniFrameWnd::OnDestroy() {
    CWnd::OnDestroy();
}
void CQXVPMiniFrameWnd::OnNcDestroy() {
    CWnd::OnNcDestroy();
}
void CQXVPMiniFrameWnd::OnClose() {}
void CQXVPMiniFrameWnd::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
}
void CQXVPMiniFrameWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    CWnd::OnGetMinMaxInfo(lpMMI);
}
void CQXVPMiniFrameWnd::OnWindowPosChanging(WINDOWPOS* lpwndpos) {
    CWnd::OnWindowPosChanging(lpwndpos);
}
void CQXVPMiniFrameWnd::OnSetFocus(CWnd* pOldWnd) {
    CWnd::OnSetFocus(pOldWnd);
}
int CQXVPMiniFrameWnd::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
    return CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
}
LRESULT CQXVPMiniFrameWnd::OnNcCreate(WPARAM, LPARAM) {
    return Default();
}
BOOL CQXVPMiniFrameWnd::OnNcActivate(BOOL) {
    return TRUE;
}
LRESULT CQXVPMiniFrameWnd::OnFloatStatus(WPARAM, LPARAM) {
    return 0;
}
LRESULT CQXVPMiniFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM) {
    return 0;
}
void CQXVPMiniFrameWnd::OnSettingChange(UINT uFlags, LPCTSTR lpszSection) {
    CWnd::OnSettingChange(uFlags, lpszSection);
}
BOOL CQXVPMiniFrameWnd::OnEraseBkgnd(CDC*) {
    return TRUE;
}
LRESULT CQXVPMiniFrameWnd::OnExitSizeMove(WPARAM, LPARAM) {
    return 0;
}
LRESULT CQXVPMiniFrameWnd::OnCheckEmptyState(WPARAM, LPARAM) {
    return 0;
}
