/*
 * Turns a subclassed static control into a clickable link. PreSubclassWindow settles the target,
 * font, size and tooltip; after that the mouse, key and focus handlers change a few state flags
 * and ask RedrawLink for a repaint, during which CtlColor takes the colour that follows from those
 * flags. Clicks and the space key meet in FollowLink, which ends the hover, opens the target, and
 * then marks the link visited or reports the error. The mouse capture taken when a hover starts is
 * given back in LeaveControl, so a path that ends the hover has to go through it.
 */
#include "app/HyperLink.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/ClientDC.h"
#include "platform/afx/MessageBox.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/SystemImages.h"
#include "platform/shell/ShellApi.h"
#include "platform/user/Sound.h"

IMPLEMENT_DYNAMIC(CHyperLink, CStatic)

BEGIN_MESSAGE_MAP(CHyperLink, CStatic)
ON_WM_CTLCOLOR_REFLECT()
ON_WM_SETCURSOR()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_KEYDOWN()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

namespace {

// The one tool of a link's tooltip: its whole client area.
constexpr UINT_PTR kToolId = 1;

// The system's hand, shared by every link and never destroyed.
HCURSOR HandCursor() {
    // Loaded on the first call and kept; null when the load failed, which OnSetCursor tests for.
    static const HCURSOR hand = ::LoadCursorW(nullptr, IDC_HAND);
    return hand;
}

} // namespace

HINSTANCE CHyperLink::GotoURL(LPCTSTR url, int showcmd) {
    return ::ShellExecuteW(nullptr, L"open", url, nullptr, nullptr, showcmd);
}

// Takes the shell's answers up to 32, which are error codes and not handles. A code without a
// case, such as 4, gives "Unknown Error (4) occurred."
CString CHyperLink::ErrorText(INT_PTR nResult) {
    switch (nResult) {
    case 0:
        return L"The operating system is out\nof memory or resources.";
    case 2:
        return L"The specified file was not found.";
    case 3:
        return L"The specified path was not found.";
    case 5:
        return L"The operating system denied\naccess to the specified file.";
    case 8:
        return L"There was not enough memory to complete the operation.";
    case 11:
        return L"The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image).";
    case 26:
        return L"A sharing violation occurred. ";
    case 27:
        return L"The filename association is\nincomplete or invalid.";
    case 28:
        return L"The DDE transaction could not\nbe completed because the request timed out.";
    case 29:
        return L"The DDE transaction failed.";
    case 30:
        return L"The DDE transaction could not\nbe completed because other DDE transactions\nwere being "
               L"processed.";
    case 31:
        return L"There is no application associated\nwith the given filename extension.";
    case 32:
        return L"The specified dynamic-link library was not found.";
    default: {
        CString text;
        text.Format(L"Unknown Error (%d) occurred.", static_cast<int>(nResult));
        return text;
    }
    }
}

// The order of the tests is the priority: hover, then focus, then visited. With the default style
// a visited link that has the focus is drawn in crActiveColor and turns to crVisitedColor only
// when the focus goes.
COLORREF CHyperLink::GetTextColor() const {
    if (m_bOverControl && (m_dwStyle & StyleUseHover) != 0)
        return crHoverColor;
    if ((m_dwStyle & StyleNoActiveColor) == 0 && m_bFocus)
        return crActiveColor;
    return m_bVisited ? crVisitedColor : crLinkColor;
}

// Without a window the target is only stored, and PreSubclassWindow picks it up later. The
// window's text is left alone, so the fit measures that text and not the new target.
void CHyperLink::SetURL(const CString& strURL) {
    m_strURL = strURL;
    if (GetSafeHwnd() == nullptr)
        return;
    ShowWindow(SW_HIDE);
    PositionWindow();
    m_ToolTip.UpdateTipText(m_strURL, this, kToolId);
    ShowWindow(SW_SHOW);
}

// The tooltip is shown the messages before they are dispatched, which is how it learns that the
// pointer rests on the link.
BOOL CHyperLink::PreTranslateMessage(MSG* pMsg) {
    if (m_ToolTip.GetSafeHwnd() != nullptr)
        m_ToolTip.RelayEvent(pMsg);
    return CStatic::PreTranslateMessage(pMsg);
}

void CHyperLink::PreSubclassWindow() {
    // A static without SS_NOTIFY lets the mouse fall through to its parent.
    ModifyStyle(0, SS_NOTIFY);
    CString text;
    GetWindowText(text);
    // Target and text fill in for each other when one is empty; when both are set they may differ,
    // and the tooltip then shows where the text leads.
    if (m_strURL.IsEmpty())
        m_strURL = text;
    else if (text.IsEmpty())
        SetWindowText(m_strURL);

    const auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    LOGFONTW lf{};
    // The control's own font is copied with only the underline changed. The copy is a member
    // because WM_SETFONT does not pass on ownership: the font must live as long as the control
    // draws with it.
    if (font != nullptr && ::GetObjectW(font, sizeof(lf), &lf) != 0) {
        lf.lfUnderline = (m_dwStyle & StyleUnderline) != 0;
        m_UnderlineFont.DeleteObject();
        if (m_UnderlineFont.CreateFontIndirect(&lf))
            SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_UnderlineFont.GetSafeHandle()), FALSE);
        // Has to follow WM_SETFONT, since the text is measured in the font the control reports.
        PositionWindow();
    } else {
        // Without a font to copy, the control keeps its size, now and in later SetURL calls.
        m_dwStyle &= ~StyleAutoSize;
    }
    if ((m_dwStyle & StyleNoHandCursor) == 0)
        HandCursor();

    // Read after the fit, so that the tooltip's tool covers the final client area.
    CRect rect;
    GetClientRect(rect);
    if (m_ToolTip.Create(this))
        m_ToolTip.AddTool(this, m_strURL, rect, kToolId);
    CStatic::PreSubclassWindow();
}

// With a window from x 10 to 110 and y 5 to 25, text of 60 by 13 and no border, a centred static
// gets x = 10 + (100 - 60) / 2 = 30, a right-aligned one x = 110 - 60 = 50, and a centred-image
// one y = 5 + (20 - 13) / 2 = 8. Text wider than the window makes the difference negative, so a
// centred link grows to both sides.
CRect CHyperLink::FitToText(const CRect& rectWindow, CSize sizeText, CSize sizeBorder, DWORD dwStaticStyle) {
    const CSize size = sizeText + sizeBorder;
    int y = rectWindow.top;
    if ((dwStaticStyle & SS_CENTERIMAGE) != 0)
        y = rectWindow.top + (rectWindow.Height() - size.cy) / 2;
    int x = rectWindow.left;
    switch (dwStaticStyle & SS_TYPEMASK) {
    case SS_CENTER:
        x = rectWindow.left + (rectWindow.Width() - size.cx) / 2;
        break;
    case SS_RIGHT:
        x = rectWindow.right - size.cx;
        break;
    default:
        break;
    }
    return CRect(CPoint(x, y), size);
}

void CHyperLink::PositionWindow() {
    if (GetSafeHwnd() == nullptr || (m_dwStyle & StyleAutoSize) == 0)
        return;
    CString text;
    GetWindowText(text);
    CSize sizeText;
    {
        CClientDC dc(this);
        CFont* pOld = dc.SelectObject(CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT))));
        sizeText = dc.GetTextExtent(text);
        dc.SelectObject(pOld);
    }
    CRect rectWindow, rectClient;
    GetWindowRect(rectWindow);
    GetClientRect(rectClient);
    // SetWindowPos expects a child's position in parent coordinates, while GetWindowRect answers
    // in screen coordinates.
    if (CWnd* pParent = GetParent())
        pParent->ScreenToClient(rectWindow);
    const CRect rect =
        FitToText(rectWindow, sizeText,
                  CSize(rectWindow.Width() - rectClient.Width(), rectWindow.Height() - rectClient.Height()),
                  GetStyle());
    SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    // The tool's rectangle does not follow the window by itself. During PreSubclassWindow the
    // tooltip does not exist yet, hence the test.
    if (m_ToolTip.GetSafeHwnd() != nullptr) {
        GetClientRect(rectClient);
        m_ToolTip.SetToolRect(this, kToolId, rectClient);
    }
}

// The hollow brush leaves the parent's background showing through, so old text is erased only when
// the parent repaints beneath it; RedrawLink sees to that.
HBRUSH CHyperLink::CtlColor(CDC* pDC, UINT) {
    pDC->SetTextColor(GetTextColor());
    pDC->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

BOOL CHyperLink::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    if ((m_dwStyle & StyleNoHandCursor) == 0 && HandCursor() != nullptr) {
        ::SetCursor(HandCursor());
        // TRUE ends the handling here; the base would put its own cursor back.
        return TRUE;
    }
    return CStatic::OnSetCursor(pWnd, nHitTest, message);
}

void CHyperLink::OnMouseMove(UINT nFlags, CPoint point) {
    CRect rect;
    GetClientRect(rect);
    // The capture brings moves from anywhere: only one over the text starts the hover.
    if (!m_bOverControl) {
        if (rect.PtInRect(point)) {
            m_bOverControl = TRUE;
            RedrawLink();
            ::SetCapture(m_hWnd);
        }
    } else if (!rect.PtInRect(point)) {
        // Without the capture this move would go to another window and the hover colour would
        // stay.
        LeaveControl();
    }
    CStatic::OnMouseMove(nFlags, point);
}

void CHyperLink::OnLButtonDown(UINT nFlags, CPoint point) {
    if ((m_dwStyle & StyleGetFocusOnClick) != 0)
        ::SetFocus(m_hWnd);
    m_bFocus = TRUE;
    RedrawLink();
    // When the press itself opens the target, m_bPressed stays clear, so the release does not open
    // it a second time.
    if ((m_dwStyle & StyleDownClick) != 0)
        FollowLink();
    else
        m_bPressed = TRUE;
    CStatic::OnLButtonDown(nFlags, point);
}

void CHyperLink::OnLButtonUp(UINT nFlags, CPoint point) {
    // Cleared before anything else, so one press opens the target at most once. Dragging off a
    // hovered link also clears it through LeaveControl, and coming back before the release opens
    // nothing.
    const BOOL bPressed = m_bPressed;
    m_bPressed = FALSE;
    CRect rect;
    GetClientRect(rect);
    if (bPressed && (m_dwStyle & StyleDownClick) == 0 && rect.PtInRect(point))
        FollowLink();
    CStatic::OnLButtonUp(nFlags, point);
}

void CHyperLink::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_SPACE)
        FollowLink();
    else
        CStatic::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CHyperLink::OnSetFocus(CWnd* pOldWnd) {
    m_bFocus = TRUE;
    RedrawLink();
    CStatic::OnSetFocus(pOldWnd);
}

void CHyperLink::OnKillFocus(CWnd* pNewWnd) {
    m_bFocus = FALSE;
    LeaveControl();
    // LeaveControl redraws only when it ends a hover; the lost focus changes the colour in the
    // other case too.
    RedrawLink();
    CStatic::OnKillFocus(pNewWnd);
}

// May be called in any state: the press is always forgotten, and the rest happens only during a
// hover. The capture is released only if this window still holds it, so another window's capture
// is not taken away.
void CHyperLink::LeaveControl() {
    m_bPressed = FALSE;
    if (!m_bOverControl)
        return;
    m_bOverControl = FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    RedrawLink();
}

void CHyperLink::FollowLink() {
    // The opener or the message box takes the user away: the link lets go of the mouse first.
    LeaveControl();
    const auto nResult = reinterpret_cast<INT_PTR>(GotoURL(m_strURL, SW_SHOW));
    if (nResult > 32) {
        m_bVisited = TRUE;
        RedrawLink();
        return;
    }
    ::MessageBeep(MB_ICONEXCLAMATION);
    AfxMessageBox(L"Can't open link:\n\n" + ErrorText(nResult), MB_OK | MB_ICONEXCLAMATION);
}

// Invalidates the link's area in the parent, children included, so that the background is erased
// before the text is drawn over it. The painting itself comes later, with the next paint messages.
void CHyperLink::RedrawLink() {
    if (GetSafeHwnd() == nullptr)
        return;
    CWnd* pParent = GetParent();
    if (pParent == nullptr) {
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
        return;
    }
    CRect rect;
    GetWindowRect(rect);
    pParent->ScreenToClient(rect);
    ::RedrawWindow(pParent->GetSafeHwnd(), rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}
