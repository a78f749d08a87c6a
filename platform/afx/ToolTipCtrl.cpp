/*
 * Wraps a tooltip control by translating calls into TTM_ messages. The control keeps the list of
 * tools, and a tool is named by a window and an id, which FillInToolInfo puts into a TOOLINFO for
 * the methods that add, change, query or remove one. A caller must therefore pass the same window
 * and id later as it gave to AddTool. Tip text is either a string or the id of a string resource,
 * and the resource form also needs the module that holds it.
 */
#include "platform/afx/ToolTipCtrl.h"

#include "platform/afx/AfxWin.h"

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) {
    InitCommonControls();
    // The default position and size are enough because the control sizes and places itself each
    // time it shows a tip. Topmost keeps the tip above the window it describes.
    return CWnd::CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | dwStyle,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                          pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr, nullptr);
}

void CToolTipCtrl::FillInToolInfo(TOOLINFO& ti, CWnd* pWnd, UINT_PTR nIDTool) const {
    ti = TOOLINFO{};
    ti.cbSize = sizeof(TOOLINFO);
    ti.hwnd = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
    // Id 0 stands for the whole window: the window handle becomes the id and TTF_IDISHWND tells
    // the control to read it so. Any other id, such as 5, is kept as it is and names an area
    // inside the window.
    ti.uFlags = nIDTool == 0 ? TTF_IDISHWND : 0;
    ti.uId = nIDTool == 0 ? reinterpret_cast<UINT_PTR>(ti.hwnd) : nIDTool;
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
    return AddTool(pWnd, MAKEINTRESOURCEW(static_cast<WORD>(nIDText)), lpRectTool, nIDTool);
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
    // Both sides must agree: a rectangle with id 0 is refused, and so is id 5 without a rectangle.
    if (pWnd == nullptr || (lpRectTool != nullptr) != (nIDTool != 0)) {
        return FALSE; // a rectangle needs an id and an id a rectangle
    }
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // The control then watches the window's mouse messages itself. The flag is added after
    // FillInToolInfo, which overwrites uFlags.
    ti.uFlags |= TTF_SUBCLASS;
    if (lpRectTool != nullptr) {
        ti.rect = *lpRectTool;
    }
    // A resource id needs the module to load it from. LPSTR_TEXTCALLBACK is not a resource id, so
    // it goes with a null module and the control asks the tool's window for the text when it needs
    // it.
    ti.hinst = IS_INTRESOURCE(lpszText) ? AfxGetResourceHandle() : nullptr;
    ti.lpszText = const_cast<LPWSTR>(lpszText);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool) {
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::Activate(BOOL bActivate) {
    SendMessage(TTM_ACTIVATE, bActivate);
}

// For tools whose windows are not subclassed; those added through AddTool are, and need no
// relaying.
void CToolTipCtrl::RelayEvent(LPMSG lpMsg) {
    SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(lpMsg));
}

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect) {
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // lpRect is dereferenced unchecked, so it must not be null. The rectangle is in client
    // coordinates of the tool's window.
    ti.rect = *lpRect;
    SendMessage(TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool) {
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.lpszText = const_cast<LPWSTR>(lpszText);
    SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool) {
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.hinst = AfxGetResourceHandle();
    ti.lpszText = MAKEINTRESOURCEW(static_cast<WORD>(nIDText));
    SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const {
    constexpr int kSize = 1024;
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.lpszText = str.GetBufferSetLength(kSize);
    // Terminating the buffer first makes the result an empty string if the control writes nothing.
    ti.lpszText[0] = L'\0';
    SendMessage(TTM_GETTEXTW, kSize, reinterpret_cast<LPARAM>(&ti));
    str.ReleaseBuffer();
}

BOOL CToolTipCtrl::GetToolInfo(CToolInfo& ToolInfo, CWnd* pWnd, UINT_PTR nIDTool) const {
    // This fills just the TOOLINFO base and sets cbSize to the base's size, the one the control
    // knows; szText lies beyond it and is prepared separately.
    FillInToolInfo(ToolInfo, pWnd, nIDTool);
    ToolInfo.szText[0] = L'\0';
    // The text pointer refers into the same object, so a copy of ToolInfo would still point at the
    // original's szText.
    ToolInfo.lpszText = ToolInfo.szText;
    if (!SendMessage(TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(static_cast<TOOLINFO*>(&ToolInfo)))) {
        return FALSE;
    }
    // The text is fetched only if the control left our buffer in place. If it put another pointer
    // there, that one is kept for the caller. The 256 matches the length of szText.
    if (ToolInfo.lpszText == ToolInfo.szText) {
        SendMessage(TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(static_cast<TOOLINFO*>(&ToolInfo)));
    }
    return TRUE;
}

void CToolTipCtrl::SetToolInfo(LPTOOLINFO lpToolInfo) {
    SendMessage(TTM_SETTOOLINFOW, 0, reinterpret_cast<LPARAM>(lpToolInfo));
}

// The point is in client coordinates of pWnd. On a miss lpToolInfo is left untouched, and it may
// be null when the caller just wants the yes or no.
BOOL CToolTipCtrl::HitTest(CWnd* pWnd, CPoint pt, LPTOOLINFO lpToolInfo) const {
    TTHITTESTINFOW hit{};
    hit.hwnd = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
    hit.pt = pt;
    hit.ti.cbSize = sizeof(TOOLINFO);
    if (!SendMessage(TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(&hit))) {
        return FALSE;
    }
    if (lpToolInfo != nullptr) {
        *lpToolInfo = hit.ti;
    }
    return TRUE;
}

int CToolTipCtrl::GetToolCount() const {
    return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT));
}

void CToolTipCtrl::SetDelayTime(UINT nDelay) {
    // TTDT_AUTOMATIC derives all three delays from one value: 500 gives an initial delay of 500
    // ms, a display time of 5000 ms and a reshow delay of 100 ms.
    SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, static_cast<LPARAM>(nDelay));
}

// Despite its name, dwDuration selects which delay to set, as a TTDT_ code, and iTime is the time
// in milliseconds. Just the low 16 bits of iTime are sent.
void CToolTipCtrl::SetDelayTime(DWORD dwDuration, int iTime) {
    SendMessage(TTM_SETDELAYTIME, dwDuration, MAKELPARAM(static_cast<WORD>(iTime), 0));
}

int CToolTipCtrl::GetDelayTime(DWORD dwDuration) const {
    return static_cast<int>(SendMessage(TTM_GETDELAYTIME, dwDuration));
}

// Returns the previous width. Setting a width lets long text wrap onto several lines; -1 removes
// the limit.
int CToolTipCtrl::SetMaxTipWidth(int iWidth) {
    return static_cast<int>(SendMessage(TTM_SETMAXTIPWIDTH, 0, iWidth));
}

int CToolTipCtrl::GetMaxTipWidth() const {
    return static_cast<int>(SendMessage(TTM_GETMAXTIPWIDTH));
}

void CToolTipCtrl::SetTipBkColor(COLORREF clr) {
    SendMessage(TTM_SETTIPBKCOLOR, clr);
}

void CToolTipCtrl::SetTipTextColor(COLORREF clr) {
    SendMessage(TTM_SETTIPTEXTCOLOR, clr);
}

COLORREF CToolTipCtrl::GetTipBkColor() const {
    return static_cast<COLORREF>(SendMessage(TTM_GETTIPBKCOLOR));
}

COLORREF CToolTipCtrl::GetTipTextColor() const {
    return static_cast<COLORREF>(SendMessage(TTM_GETTIPTEXTCOLOR));
}

void CToolTipCtrl::Pop() {
    SendMessage(TTM_POP);
}

void CToolTipCtrl::Update() {
    SendMessage(TTM_UPDATE);
}
