// CWnd's default message handlers: what a derived class's handler reaches when it calls the
// base. Each passes the message on as it came; the notifications a control can handle itself are
// offered to the control first.

#include "platform/afx/Wnd.h"

namespace {
// The control named by the message handles it when it wants to; else the window's procedure.
LRESULT ReflectOrDefault(CWnd& wnd, HWND hWndChild) {
    LRESULT lResult = 0;
    // When the control takes the message, its result is the answer and the parent's original
    // procedure does not see it.
    if (hWndChild != nullptr && CWnd::ReflectLastMsg(hWndChild, &lResult)) {
        return lResult;
    }
    return wnd.Default();
}
} // namespace

// The parameters are unnamed because Default sends on the current message itself. Other values
// passed by a derived handler therefore have no effect, though changes made inside a structure the
// message points to are seen. A result of -1 makes the creation fail.
int CWnd::OnCreate(LPCREATESTRUCT) {
    return static_cast<int>(Default());
}

void CWnd::OnDestroy() {
    Default();
}

// DefWindowProc answers WM_CLOSE by destroying the window, so a derived handler that wants to keep
// it open returns without calling this.
void CWnd::OnClose() {
    Default();
}

void CWnd::OnSize(UINT, int, int) {
    Default();
}

void CWnd::OnSizing(UINT, LPRECT) {
    Default();
}

void CWnd::OnMove(int, int) {
    Default();
}

void CWnd::OnMoving(UINT, LPRECT) {
    Default();
}

// The original procedure does its own painting here; a derived handler that has painted the window
// itself does not need this call.
void CWnd::OnPaint() {
    Default();
}

// Nonzero tells the system that the background has been erased; zero leaves it marked for erasing
// at the next paint.
BOOL CWnd::OnEraseBkgnd(CDC*) {
    return static_cast<BOOL>(Default());
}

void CWnd::OnTimer(UINT_PTR) {
    Default();
}

void CWnd::OnLButtonDown(UINT, CPoint) {
    Default();
}

void CWnd::OnLButtonUp(UINT, CPoint) {
    Default();
}

void CWnd::OnLButtonDblClk(UINT, CPoint) {
    Default();
}

void CWnd::OnRButtonDown(UINT, CPoint) {
    Default();
}

void CWnd::OnRButtonUp(UINT, CPoint) {
    Default();
}

void CWnd::OnRButtonDblClk(UINT, CPoint) {
    Default();
}

void CWnd::OnMButtonDown(UINT, CPoint) {
    Default();
}

void CWnd::OnMButtonUp(UINT, CPoint) {
    Default();
}

void CWnd::OnMouseMove(UINT, CPoint) {
    Default();
}

BOOL CWnd::OnMouseWheel(UINT, short, CPoint) {
    return static_cast<BOOL>(Default());
}

void CWnd::OnMouseLeave() {
    Default();
}

void CWnd::OnKeyDown(UINT, UINT, UINT) {
    Default();
}

void CWnd::OnKeyUp(UINT, UINT, UINT) {
    Default();
}

void CWnd::OnChar(UINT, UINT, UINT) {
    Default();
}

void CWnd::OnSysKeyDown(UINT, UINT, UINT) {
    Default();
}

void CWnd::OnSysKeyUp(UINT, UINT, UINT) {
    Default();
}

void CWnd::OnSysChar(UINT, UINT, UINT) {
    Default();
}

// The result is a set of DLGC_ flags telling the dialog manager which keys the control wants for
// itself.
UINT CWnd::OnGetDlgCode() {
    return static_cast<UINT>(Default());
}

void CWnd::OnSetFocus(CWnd*) {
    Default();
}

void CWnd::OnKillFocus(CWnd*) {
    Default();
}

void CWnd::OnShowWindow(BOOL, UINT) {
    Default();
}

void CWnd::OnEnable(BOOL) {
    Default();
}

// The structure is the one the message points to, so a derived handler can adjust it before or
// after this call.
void CWnd::OnWindowPosChanging(WINDOWPOS*) {
    Default();
}

void CWnd::OnWindowPosChanged(WINDOWPOS*) {
    Default();
}

void CWnd::OnStyleChanging(int, LPSTYLESTRUCT) {
    Default();
}

void CWnd::OnStyleChanged(int, LPSTYLESTRUCT) {
    Default();
}

void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) {
    Default();
}

void CWnd::OnNcPaint() {
    Default();
}

LRESULT CWnd::OnNcHitTest(CPoint) {
    return static_cast<LRESULT>(Default());
}

void CWnd::OnNcMouseMove(UINT, CPoint) {
    Default();
}

void CWnd::OnNcLButtonDown(UINT, CPoint) {
    Default();
}

BOOL CWnd::OnNcActivate(BOOL) {
    return static_cast<BOOL>(Default());
}

// TRUE means the cursor is settled and stops further processing of the message.
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) {
    return static_cast<BOOL>(Default());
}

void CWnd::OnContextMenu(CWnd*, CPoint) {
    Default();
}

BOOL CWnd::OnHelpInfo(HELPINFO*) {
    return static_cast<BOOL>(Default());
}

void CWnd::OnSysColorChange() {
    Default();
}

void CWnd::OnSettingChange(UINT, LPCTSTR) {
    Default();
}

void CWnd::OnGetMinMaxInfo(MINMAXINFO*) {
    Default();
}

void CWnd::OnCancelMode() {
    Default();
}

void CWnd::OnCaptureChanged(CWnd*) {
    Default();
}

int CWnd::OnMouseActivate(CWnd*, UINT, UINT) {
    return static_cast<int>(Default());
}

void CWnd::OnActivate(UINT, CWnd*, BOOL) {
    Default();
}

void CWnd::OnActivateApp(BOOL, DWORD) {
    Default();
}

void CWnd::OnChildActivate() {
    Default();
}

// The message's lParam holds the scroll bar control's handle. It is null for the window's own
// scroll bars, and the message then goes straight to the original procedure.
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) {
    ReflectOrDefault(*this, reinterpret_cast<HWND>(GetCurrentMessage()->lParam));
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar*) {
    ReflectOrDefault(*this, reinterpret_cast<HWND>(GetCurrentMessage()->lParam));
}

// Id 0 stands for a menu item, which has no control to ask. Otherwise the control is found by id,
// so an id without a child also ends in Default.
void CWnd::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT) {
    ReflectOrDefault(*this, nIDCtl != 0 ? ::GetDlgItem(m_hWnd, nIDCtl) : nullptr);
}

void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT) {
    ReflectOrDefault(*this, nIDCtl != 0 ? ::GetDlgItem(m_hWnd, nIDCtl) : nullptr);
}

// The brush comes from the control if it took the message, otherwise from the original procedure.
// The system does not delete it, so whoever supplies it keeps ownership.
HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT) {
    return reinterpret_cast<HBRUSH>(ReflectOrDefault(*this, pWnd != nullptr ? pWnd->m_hWnd : nullptr));
}

void CWnd::OnSysCommand(UINT, LPARAM) {
    Default();
}

void CWnd::OnEnterIdle(UINT, CWnd*) {
    Default();
}

void CWnd::OnMenuSelect(UINT, UINT, HMENU) {
    Default();
}

void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) {
    Default();
}

// FALSE refuses the end of the session; the outcome arrives later in OnEndSession.
BOOL CWnd::OnQueryEndSession() {
    return static_cast<BOOL>(Default());
}

void CWnd::OnEndSession(BOOL) {
    Default();
}
