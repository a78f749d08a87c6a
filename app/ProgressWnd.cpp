/*
 * Builds a topmost window with text, a bar and a Cancel button, and keeps it responsive while the
 * caller's own loop works. Construction creates the controls empty, gives them the font, sizes
 * them from measured text and then places the window. The caller then alternates position updates
 * with message pumping; a click on Cancel, Esc or a quit only sets a flag, which the pump reports
 * by its result. Text, range and position calls do nothing to the screen once the window is gone.
 * Destroying the window stores its position for the next one.
 */
#include "app/ProgressWnd.h"

#include "platform/afx/WinThread.h"
#include "platform/controls/BasicControls.h"
#include "platform/controls/CommCtrl.h"
#include "platform/controls/ProgressTypes.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/SystemImages.h"
#include "platform/registry/Profile.h"
#include "platform/user/SystemApi.h"

#include <algorithm>

namespace {

constexpr int kProgressMargin = 10;
constexpr int kTextWidth = 390;
constexpr int kMaxText = 512;
constexpr LPCWSTR kSection = L"Settings";

// Loading and saving the position both go through here, so they use the same registry key.
platform::registry::Profile ApplicationProfile() {
    platform::registry::Profile profile(L"Orvane");
    profile.SetRegistryKey(L"Orvane");
    return profile;
}

} // namespace

// Works on numbers alone, without a window. A text height of 64, a 60 by 22 button and an edge of
// 2 give the text 10,10 to 400,74, the button 340,84 to 400,106, the bar 10,86 to 330,104 and a
// client area of 410 by 116.
CProgressWnd::Layout CProgressWnd::CalcLayout(int nTextHeight, CSize buttonSize, int cyEdge) {
    Layout layout;
    layout.text =
        CRect(kProgressMargin, kProgressMargin, kProgressMargin + kTextWidth, kProgressMargin + nTextHeight);
    layout.cancel =
        CRect(CPoint(layout.text.right - buttonSize.cx, layout.text.bottom + kProgressMargin), buttonSize);
    // The bar stands beside the button, as high as the button's face.
    layout.bar = CRect(layout.text.left, layout.cancel.top + cyEdge, layout.cancel.left - kProgressMargin,
                       layout.cancel.bottom - cyEdge);
    layout.client =
        CSize(kTextWidth + 2 * kProgressMargin, nTextHeight + buttonSize.cy + 3 * kProgressMargin);
    return layout;
}

CProgressWnd::CProgressWnd(CWnd* pParent, LPCWSTR lpszTitle, BOOL bSmooth) : m_strTitle(lpszTitle) {
    // A half-built window is removed through the base class, which skips saving a position that
    // was never settled. The object stays usable, its calls finding no window.
    if (!Create(pParent, bSmooth) && GetSafeHwnd() != nullptr)
        CWnd::DestroyWindow();
}

CProgressWnd::~CProgressWnd() {
    // Has to happen in this destructor: by the time the base destructor runs, the override that
    // saves the position no longer applies.
    DestroyWindow();
}

BOOL CProgressWnd::Create(CWnd* pParent, BOOL bSmooth) {
    platform::controls::RegisterBasicControls();
    InitCommonControls();
    const CString className =
        AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(nullptr, IDC_APPSTARTING),
                            ::GetSysColorBrush(COLOR_BTNFACE), nullptr);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    // The font is a member because WM_SETFONT does not hand it over to the controls: it must live
    // as long as they use it.
    m_font.CreateFontIndirect(&metrics.lfMessageFont);

    CWnd* owner = pParent != nullptr ? pParent : AfxGetMainWnd();
    if (!CreateEx(WS_EX_DLGMODALFRAME | WS_EX_TOPMOST, className, m_strTitle, WS_POPUP | WS_CAPTION, 0, 0,
                  390, 130, owner != nullptr ? owner->GetSafeHwnd() : nullptr, nullptr))
        return FALSE;
    // The controls start with no size; PlaceChildren gives them their places once the font is
    // known.
    const CRect none(0, 0, 0, 0);
    if (!m_wndText.Create(L"Static", L"", WS_CHILD | WS_VISIBLE | SS_NOPREFIX | SS_LEFTNOWORDWRAP, none, this,
                          kTextId) ||
        !m_wndBar.Create(PROGRESS_CLASSW, L"", WS_CHILD | WS_VISIBLE | (bSmooth ? PBS_SMOOTH : 0), none, this,
                         kBarId) ||
        !m_wndCancel.Create(L"Button", m_strCancelLabel, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                            none, this, kCancelId))
        return FALSE;
    for (CWnd* child : {&m_wndText, &m_wndCancel})
        child->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.GetSafeHandle()), FALSE);
    PlaceChildren();
    // Comes after PlaceChildren, since centering needs the window's final size.
    RestorePosition();
    // The rest of the program waits while this runs, so the keys (Esc, Space on Cancel) come here.
    ModifyStyle(0, WS_VISIBLE);
    // The window is painted at once, frame included, as the caller may work for a while before
    // messages are handled again.
    ShowWindow(SW_SHOW);
    ::RedrawWindow(GetSafeHwnd(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return TRUE;
}

void CProgressWnd::PlaceChildren() {
    CClientDC dc(this);
    CFont* oldFont = dc.SelectObject(&m_font);
    // One "M" per text line, so four lines measure as "M\nM\nM\nM"; DT_CALCRECT only computes the
    // height and draws nothing.
    CString lines = L"M";
    for (int i = 1; i < m_nTextLines; ++i)
        lines += L"\nM";
    CRect textRect(0, 0, kTextWidth, 0);
    dc.DrawText(lines, textRect, DT_CALCRECT);
    const CString label = m_strCancelLabel + L"  ";
    const CSize extent = dc.GetTextExtent(label.GetString(), label.GetLength());
    // The old font goes back before the device context is released, so that m_font is not left
    // selected in it.
    dc.SelectObject(oldFont);

    const int cxEdge = ::GetSystemMetrics(SM_CXEDGE);
    const int cyEdge = ::GetSystemMetrics(SM_CYEDGE);
    const Layout layout =
        CalcLayout(textRect.Height(), CSize(extent.cx + 4 * cxEdge, extent.cy + 3 * cyEdge), cyEdge);
    m_wndText.MoveWindow(layout.text);
    m_wndCancel.MoveWindow(layout.cancel);
    m_wndBar.MoveWindow(layout.bar);

    // Grows the client size by caption and borders. The corner moves away from 0,0 in doing so,
    // hence only width and height are used below.
    CRect window(CPoint(0, 0), layout.client);
    ::AdjustWindowRectEx(window, GetStyle(), FALSE, GetExStyle());
    SetWindowPos(nullptr, 0, 0, window.Width(), window.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CProgressWnd::RestorePosition() {
    if (m_bPersistent) {
        const platform::registry::Profile profile = ApplicationProfile();
        const int x = static_cast<int>(profile.GetProfileInt(kSection, L"X", -1));
        const int y = static_cast<int>(profile.GetProfileInt(kSection, L"Y", -1));
        // A missing value reads as -1 and fails this test, so a first run centers the window, as
        // does a stored corner outside the primary screen.
        if (x >= 0 && y >= 0 && x < ::GetSystemMetrics(SM_CXSCREEN) && y < ::GetSystemMetrics(SM_CYSCREEN)) {
            SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            return;
        }
    }
    CenterWindow();
}

void CProgressWnd::SavePosition() {
    CRect window;
    GetWindowRect(window);
    const platform::registry::Profile profile = ApplicationProfile();
    profile.WriteProfileInt(kSection, L"X", window.left);
    profile.WriteProfileInt(kSection, L"Y", window.top);
}

BOOL CProgressWnd::DestroyWindow() {
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    // The position is saved first, while there is still a window to ask for its rectangle.
    if (m_bPersistent)
        SavePosition();
    return CWnd::DestroyWindow();
}

void CProgressWnd::SetText(LPCWSTR lpszText) {
    if (GetSafeHwnd() == nullptr)
        return;
    CString text(lpszText);
    m_wndText.SetWindowText(text.Left(kMaxText));
}

void CProgressWnd::SetRange(int nLower, int nUpper, int nStep) {
    if (GetSafeHwnd() == nullptr)
        return;
    m_wndBar.SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(nLower), static_cast<LPARAM>(nUpper));
    m_wndBar.SendMessage(PBM_SETSTEP, static_cast<WPARAM>(nStep), 0);
    // Kept here as well as in the bar, because SetPos and StepIt calculate from these fields.
    m_nLower = nLower;
    m_nUpper = nUpper;
    m_nStep = nStep;
}

int CProgressWnd::SetPos(int nPos) {
    if (GetSafeHwnd() == nullptr)
        return m_nPos;
    if (!IsWindowVisible())
        ShowWindow(SW_SHOW);
    m_nPos = nPos;
    // The share of the range's width, taken from the position alone.
    const int percent = m_nUpper > m_nLower
                            ? static_cast<int>(static_cast<long long>(nPos) * 100 / (m_nUpper - m_nLower))
                            : 0;
    // With a range of 0 to 250, position 50 gives 50 * 100 / 250 = 20. The product is taken in 64
    // bits, since an int would overflow for positions above about 21 million. The title is
    // rewritten only when the whole percentage changes, which spares a repaint on most small
    // steps.
    if (percent != m_nPercent) {
        m_nPercent = percent;
        CString title;
        title.Format(L"%s [%d%%]", m_strTitle.GetString(), percent);
        SetWindowText(title);
    }
    return static_cast<int>(m_wndBar.SendMessage(PBM_SETPOS, static_cast<WPARAM>(nPos), 0));
}

int CProgressWnd::StepIt() {
    // Goes through SetPos rather than the bar's own step message, so that the stored position and
    // the title follow.
    return SetPos(m_nPos + m_nStep);
}

BOOL CProgressWnd::PeekAndPump(BOOL bCancelOnEscape) {
    MSG msg;
    // The peek leaves the message queued for GetMessage to take. Both flags are tested again each
    // round, so a Cancel click dispatched below ends the loop before the next message.
    while (!m_bCancelled && !m_bQuit && ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            // The quit is the program's loop's to see as well.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            m_bQuit = TRUE;
            break;
        }
        // Checked before dispatch, so Esc works whichever of the thread's windows has the focus,
        // and that window does not receive the key.
        if (bCancelOnEscape && (msg.message == WM_KEYDOWN || msg.message == WM_CHAR) &&
            msg.wParam == VK_ESCAPE) {
            m_bCancelled = TRUE;
            break;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    // Neither flag is ever reset, so once this is FALSE it stays FALSE for later calls too.
    return !m_bCancelled && !m_bQuit;
}

BOOL CProgressWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == kCancelId && HIWORD(wParam) == BN_CLICKED) {
        // Only the flag is set; the window stays until its owner destroys it.
        m_bCancelled = TRUE;
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

LRESULT CProgressWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ERASEBKGND) {
        HDC dc = reinterpret_cast<HDC>(wParam);
        RECT clip;
        ::GetClipBox(dc, &clip);
        ::FillRect(dc, &clip, ::GetSysColorBrush(COLOR_BTNFACE));
        // TRUE tells the system that the background is done, so the default erase does not follow.
        return TRUE;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
