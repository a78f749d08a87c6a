/*
 * Draws a push button with an arrow part and runs its menu from a mouse press or a key. Both
 * inputs lead to OnShowMenu, which marks the menu active, tracks it until it closes, stores the
 * chosen command and then notifies the parent. Messages can reach the button while the menu is
 * being tracked, so the release and focus handlers check the shared flags to keep a held button
 * pressed.
 */
#include "ui/controls/MenuButton.h"

#include "platform/afx/AfxWin.h"
#include "platform/user/Focus.h"
#include "platform/user/PopupMenu.h"
#include "ui/foundation/GlyphImages.h"
#include "ui/toolbars/ContextMenuManager.h"

IMPLEMENT_DYNCREATE(CQXVPMenuButton, CQXVPButton)

BEGIN_MESSAGE_MAP(CQXVPMenuButton, CQXVPButton)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_KEYDOWN()
ON_WM_KILLFOCUS()
ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

namespace {
// Room on both sides of the arrow, beside the glyph's own width.
constexpr int kMenuArrowPadding = 10;
// The framework's glyph grey while disabled, the button text's colour otherwise.
constexpr int kMenuGlyphText = 0;
constexpr int kMenuGlyphGrey = 1;
} // namespace

int CQXVPMenuButton::ArrowPartWidth() {
    CQXVPGlyphImages::Load();
    return CQXVPGlyphImages::GetImageSize().cx + kMenuArrowPadding;
}

CSize CQXVPMenuButton::SizeToContent(BOOL bCalcOnly) {
    CQXVPGlyphImages::Load();
    // The base is asked to measure only, so the window is resized once, with the arrow's width
    // included.
    CSize size = CQXVPButton::SizeToContent(TRUE);
    size.cx += CQXVPGlyphImages::GetImageSize().cx;
    if (!bCalcOnly)
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return size;
}

void CQXVPMenuButton::OnDraw(CDC* pDC, const CRect& rect, UINT uiState) {
    const int nArrowPart = ArrowPartWidth();
    CRect rectContent = rect;
    rectContent.right -= nArrowPart;
    CQXVPButton::OnDraw(pDC, rectContent, uiState);

    const CSize sizeGlyph = CQXVPGlyphImages::GetImageSize();
    // The arrow part is the glyph plus 10 pixels, which leaves 5 on either side: a glyph 9 wide
    // gets a part 19 wide and starts 5 pixels into it.
    const CPoint ptGlyph(rectContent.right + (nArrowPart - sizeGlyph.cx) / 2,
                         rect.top + (rect.Height() - sizeGlyph.cy) / 2);
    const int nGlyph = m_bRightArrow ? CQXVPGlyphImages::TriangleRight : CQXVPGlyphImages::ArrowDownWide;
    CQXVPGlyphImages::Draw(pDC, nGlyph, CRect(ptGlyph, sizeGlyph),
                           (uiState & ODS_DISABLED) != 0 ? kMenuGlyphGrey : kMenuGlyphText);
}

void CQXVPMenuButton::OnShowMenu() {
    // The active flag also stops a second menu from opening while the first is still tracked.
    if (m_hMenu == nullptr || m_bMenuIsActive)
        return;
    CRect rectWindow;
    GetWindowRect(rectWindow);
    const CPoint ptMenu =
        m_bRightArrow ? CPoint(rectWindow.right, rectWindow.top) : CPoint(rectWindow.left, rectWindow.bottom);
    if (m_bStayPressed) {
        m_bPushed = TRUE;
        m_bHighlighted = TRUE;
    }
    // Set before tracking starts, because the handlers that run during it rely on this flag
    // through IsHeldByOpenMenu.
    m_bMenuIsActive = TRUE;
    RedrawNow();

    if (m_bOSMenu || g_pContextMenuManager == nullptr) {
        // TPM_RETURNCMD makes the call return the chosen command, or 0 on dismissal, and
        // TPM_NONOTIFY keeps the menu from sending its own notifications; the parent hears through
        // SendCommand instead.
        m_nMenuResult = ::TrackPopupMenu(m_hMenu, TPM_LEFTALIGN | TPM_RETURNCMD | TPM_NONOTIFY, ptMenu.x,
                                         ptMenu.y, 0, GetSafeHwnd(), nullptr);
    } else {
        m_nMenuResult =
            static_cast<int>(g_pContextMenuManager->TrackPopupMenu(m_hMenu, ptMenu.x, ptMenu.y, this));
        ::SetFocus(GetSafeHwnd());
    }
    // The menu may have closed the button's window with it (its dialog ended by a command).
    if (GetSafeHwnd() == nullptr)
        return;
    // The flags are reset after this call, so IsMenuOpen still answers TRUE while the parent
    // handles the click.
    if (m_nMenuResult != 0)
        SendCommand(this);

    m_bPushed = FALSE;
    m_bHighlighted = FALSE;
    m_bMenuIsActive = FALSE;
    RedrawNow();
    if (m_bCaptured) {
        m_bCaptured = FALSE;
        if (::GetCapture() == GetSafeHwnd())
            ::ReleaseCapture();
    }
}

void CQXVPMenuButton::OnLButtonDown(UINT, CPoint) {
    ::SetFocus(GetSafeHwnd());
    OnShowMenu();
}

void CQXVPMenuButton::OnLButtonUp(UINT nFlags, CPoint point) {
    // While the menu holds the button, the release drops the highlight and the capture but leaves
    // m_bPushed set; OnShowMenu clears it once the menu closes.
    if (!IsHeldByOpenMenu()) {
        CQXVPButton::OnLButtonUp(nFlags, point);
        return;
    }
    m_bHighlighted = FALSE;
    Default();
    if (m_bCaptured) {
        m_bCaptured = FALSE;
        ::ReleaseCapture();
    }
}

void CQXVPMenuButton::OnKeyDown(UINT nChar, UINT, UINT) {
    if (nChar == VK_SPACE || nChar == VK_DOWN) {
        OnShowMenu();
        return;
    }
    Default();
}

void CQXVPMenuButton::OnKillFocus(CWnd* pNewWnd) {
    // The focus may move away because the menu opened. The base handling is then skipped and
    // m_bPushed is left as it is.
    if (!IsHeldByOpenMenu()) {
        CQXVPButton::OnKillFocus(pNewWnd);
        return;
    }
    Default();
    if (m_bCaptured) {
        m_bCaptured = FALSE;
        ::ReleaseCapture();
    }
    m_bHighlighted = FALSE;
}

UINT CQXVPMenuButton::OnGetDlgCode() {
    // Without this a dialog would use the arrow keys to move between controls, and Down would
    // never reach OnKeyDown.
    return static_cast<UINT>(DLGC_WANTARROWS);
}
