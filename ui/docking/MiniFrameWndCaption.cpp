// The floating frame's own non-client area: borders, caption, hit testing, caption buttons with
// their tooltips, the caption's context menu and rolling up to the caption.

#include "platform/afx/WindowDC.h"
#include "platform/gdi/SystemImages.h"
#include "ui/docking/BaseControlBar.h"
#include "ui/docking/CaptionButton.h"
#include "ui/docking/ControlBar.h"
#include "ui/docking/CustomizeModeQuery.h"
#include "ui/docking/DockManager.h"
#include "ui/docking/MenuService.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/docking/NcPaintBuffer.h"
#include "ui/docking/ToolTipRelay.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/RegisteredMessages.h"
#include "ui/foundation/VisualManager.h"

#include <climits>

namespace {

// The tip of a floating toolbar's menu button (string resource).
constexpr UINT kIdsToolbarOptions = 16032;
// The position arguments are ignored under these flags, so roll-up passes 0, 0 and changes the
// size alone, without raising or activating the frame.
constexpr UINT kKeepTopLeft = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;

} // namespace

// ---- Borders and caption ----

void CQXVPMiniFrameWnd::CalcBorderSize(CRect& rectBorderSize) const {
    // Floating toolbars have thin 3-pixel borders; every other frame the system's.
    if (GetContainedToolBar() != nullptr) {
        rectBorderSize.SetRect(3, 3, 3, 3);
        return;
    }
    const int cx = GetSystemMetrics(SM_CXFRAME);
    const int cy = GetSystemMetrics(SM_CYFRAME);
    rectBorderSize.SetRect(cx, cy, cx, cy);
}

// The rectangle is relative to the window's top-left corner, so callers that test a screen point
// must first offset it by the window's position. With 3-pixel borders, a caption height of 16 and
// a window 200 wide it runs from (3, 3) to (197, 19).
void CQXVPMiniFrameWnd::GetCaptionRect(CRect& rectCaption) const {
    CRect rectBorder;
    CalcBorderSize(rectBorder);
    CRect rectWindow;
    GetWindowRect(rectWindow);
    rectCaption.SetRect(rectBorder.left, rectBorder.top, rectWindow.Width() - rectBorder.right,
                        rectBorder.top + m_nCaptionHeight);
}

// Takes the borders and the caption off the proposed window rectangle; what remains becomes the
// client area. The figures must match those of GetCaptionRect, or caption and client area would
// overlap or leave a gap: a window of 200 by 100 with 3-pixel borders and a caption of 16 keeps a
// client area from (3, 19) to (197, 97).
void CQXVPMiniFrameWnd::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp) {
    CRect rectBorder;
    CalcBorderSize(rectBorder);
    // The first rectangle is valid in both forms of the message, whichever way bCalcValidRects is
    // set.
    RECT& rect = lpncsp->rgrc[0];
    rect.left += rectBorder.left;
    rect.right -= rectBorder.right;
    rect.top += rectBorder.top + m_nCaptionHeight;
    rect.bottom -= rectBorder.bottom;
    CWnd::OnNcCalcSize(bCalcValidRects, lpncsp);
}

// ---- Hit testing ----

UINT CQXVPMiniFrameWnd::HitTest(CPoint point, BOOL bDetectCaption) {
    // While the toolbars are customized only a floating toolbar's frame is moved or sized: the
    // others keep still, out of the way of the buttons dragged about.
    if (CQXVPCustomizeModeQuery::IsCustomizeMode() && GetContainedToolBar() == nullptr)
        return HTNOWHERE;
    // The point is in screen coordinates, so each rectangle below is brought to the screen before
    // it is tested. The order decides overlaps: client area, then caption, then the sizing
    // borders.
    CRect rectWindow;
    GetWindowRect(rectWindow);
    if (!rectWindow.PtInRect(point))
        return HTNOWHERE;
    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    if (rectClient.PtInRect(point))
        return HTCLIENT;

    CRect rectCaption;
    GetCaptionRect(rectCaption);
    rectCaption.OffsetRect(rectWindow.TopLeft());
    if (rectCaption.PtInRect(point)) {
        if (bDetectCaption)
            return HTCAPTION;
        // The caption answers as client area, so that the frame hears the mouse there and moves itself.
        const CQXVPCaptionButton* pButton = ButtonFromPoint(point);
        // A button answers with its own hit code, which is not HTCLIENT, so mouse moves over it
        // arrive in OnNcMouseMove.
        return pButton != nullptr ? pButton->GetHit() : HTCLIENT;
    }

    CRect rectBorder;
    CalcBorderSize(rectBorder);
    const int l = rectWindow.left, t = rectWindow.top, r = rectWindow.right, b = rectWindow.bottom;
    // A floating toolbar is sized by its edges alone.
    if (GetContainedToolBar() != nullptr) {
        // The first match wins where two edges meet: both top corners answer HTTOP, the bottom
        // left one HTLEFT and the bottom right one HTBOTTOM. No corner code is given out, which
        // OnSizing relies on, since it re-wraps the toolbar along one direction at a time.
        const struct {
            CRect rect;
            UINT nHit;
        } edges[] = {
            {CRect(l, t, r, t + rectBorder.top), HTTOP},
            {CRect(l, t, l + rectBorder.left, b), HTLEFT},
            {CRect(l, b - rectBorder.bottom, r, b), HTBOTTOM},
            {CRect(r - rectBorder.right, t, r, b), HTRIGHT},
        };
        for (const auto& edge : edges)
            if (edge.rect.PtInRect(point))
                return edge.nHit;
        return static_cast<UINT>(DefWindowProc(WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y)));
    }
    // Corner zones reach half a cursor along each side, so they are easier to catch than the thin
    // border. With a 32-pixel cursor, a point 10 pixels from the left edge and 2 from the top
    // sizes the corner. Points inside the caption never get here, because the caption was tested
    // first.
    const int cx = GetSystemMetrics(SM_CXCURSOR) / 2;
    const int cy = GetSystemMetrics(SM_CYCURSOR) / 2;
    const struct {
        CRect rect;
        UINT nHit;
    } zones[] = {
        {CRect(l, t, l + cx, t + cy), HTTOPLEFT},
        {CRect(l + cx, t, r - cx, t + rectBorder.top), HTTOP},
        {CRect(r - cx, t, r, t + cy), HTTOPRIGHT},
        {CRect(r - rectBorder.right, t + cy, r, b - cy), HTRIGHT},
        {CRect(r - cx, b - cy, r, b), HTBOTTOMRIGHT},
        {CRect(l + cx, b - rectBorder.bottom, r - cx, b), HTBOTTOM},
        {CRect(l, b - cy, l + cx, b), HTBOTTOMLEFT},
        {CRect(l, t + cy, l + rectBorder.left, b - cy), HTLEFT},
    };
    for (const auto& zone : zones)
        if (zone.rect.PtInRect(point))
            return zone.nHit;
    return static_cast<UINT>(DefWindowProc(WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y)));
}

// Passing FALSE keeps HTCAPTION away from the system, which would otherwise start its own move
// loop.
LRESULT CQXVPMiniFrameWnd::OnNcHitTest(CPoint point) {
    return HitTest(point, FALSE);
}

BOOL CQXVPMiniFrameWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    LPCWSTR cursor = nullptr;
    switch (nHitTest) {
    case HTLEFT:
    case HTRIGHT:
        cursor = IDC_SIZEWE;
        break;
    case HTTOP:
    case HTBOTTOM:
        cursor = IDC_SIZENS;
        break;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        cursor = IDC_SIZENWSE;
        break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        cursor = IDC_SIZENESW;
        break;
    default:
        return CWnd::OnSetCursor(pWnd, nHitTest, message);
    }
    ::SetCursor(LoadCursor(nullptr, cursor));
    // TRUE ends the handling of the message, so the sizing cursor just set is not replaced.
    return TRUE;
}

// ---- Painting ----

void CQXVPMiniFrameWnd::OnNcPaint() {
    // Without a dock manager nothing is drawn, and the default painting is not called either.
    if (GetDockManager() == nullptr)
        return;
    CQXVPNcPaintBuffer buffer(this);
    const CRect& rectClient = buffer.GetClientRect();
    CDC* pDC = buffer.GetDC();
    // The buffer covers the whole window, and the client area must stay out of the non-client
    // painting.
    pDC->ExcludeClipRect(rectClient);
    CRgn rgnRedraw;
    // A rectangle that is not empty comes from RedrawButton and limits this pass to one button; an
    // empty one means the whole border and caption.
    if (!m_rectRedraw.IsRectEmpty()) {
        rgnRedraw.CreateRectRgnIndirect(m_rectRedraw);
        pDC->SelectClipRgn(&rgnRedraw);
        // Only the button is drawn anew: the rest of the off-screen buffer holds nothing to show.
        buffer.GetWindowDC().IntersectClipRect(m_rectRedraw);
    }

    // Each step paints over the one before: border, caption fill, text, then buttons.
    OnDrawBorder(pDC);
    CRect rectCaption;
    GetCaptionRect(rectCaption);
    // The look fills the caption and returns the text colour that suits the fill. The buttons take
    // the same colour and must have it before OnDrawCaptionButtons runs.
    const COLORREF clrText =
        VisualManagerInstance()->OnFillMiniFrameCaption(pDC, rectCaption, this, m_bActive);
    for (const auto& pButton : m_lstCaptionButtons)
        pButton->m_clrForeground = clrText;
    DrawCaptionText(pDC, rectCaption, clrText);

    // Selecting the redraw region replaced the earlier clip, so the clip is dropped and the client
    // area excluded afresh before the buttons are drawn. In a one-button pass the buffer then
    // receives all visible buttons, but the window's own clip still lets only the one through.
    pDC->SelectClipRgn(nullptr);
    pDC->ExcludeClipRect(rectClient);
    OnDrawCaptionButtons(pDC);
}

void CQXVPMiniFrameWnd::OnDrawBorder(CDC* pDC) {
    if (GetDockManager() == nullptr)
        return;
    CRect rectWindow;
    GetWindowRect(rectWindow);
    CRect rectBorderSize;
    CalcBorderSize(rectBorderSize);
    const CRect rectBorder(CPoint(0, 0), rectWindow.Size());
    // A floating toolbar draws its own border over a plain button-face ground; the look draws it
    // for other frames.
    if (CQXVPControlBar* pToolBar = GetContainedToolBar()) {
        pDC->FillRect(rectBorder, &GlobalDataInstance().brushBtnFace);
        pToolBar->OnDrawFloatingBorder(pDC, rectBorder, rectBorderSize);
        return;
    }
    VisualManagerInstance()->OnDrawMiniFrameBorder(pDC, this, rectBorder, rectBorderSize);
}

// Narrows the text to the gap between the left-aligned and the right-aligned buttons. In a caption
// from 3 to 197 with right-hand buttons starting at 183 and 165, the text ends at 165 and, after
// the 2-pixel margin, runs from 5 to 163.
void CQXVPMiniFrameWnd::DrawCaptionText(CDC* pDC, const CRect& rectCaption, COLORREF clrText) {
    CRect rectText = rectCaption;
    // The extreme values stand for "no button on this side", in which case the caption's own edge
    // stays the limit.
    int nRightButtonsLeft = INT_MAX;
    int nLeftButtonsRight = INT_MIN;
    for (const auto& pButton : m_lstCaptionButtons) {
        if (pButton->m_bHidden)
            continue;
        const CRect rectButton = pButton->GetRect();
        if (pButton->m_bLeftAlign)
            nLeftButtonsRight = std::max(nLeftButtonsRight, static_cast<int>(rectButton.right));
        else
            nRightButtonsLeft = std::min(nRightButtonsLeft, static_cast<int>(rectButton.left));
    }
    if (nRightButtonsLeft != INT_MAX)
        rectText.right = nRightButtonsLeft;
    if (nLeftButtonsRight != INT_MIN)
        rectText.left = nLeftButtonsRight + 2;
    rectText.DeflateRect(2, 0);

    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    CFont* pOldFont = pDC->SelectObject(&GlobalDataInstance().fontBold);
    pDC->DrawText(GetCaptionText(), rectText, DT_SINGLELINE | DT_VCENTER);
    // The font is shared by the whole program and the buttons are still to be drawn on this device
    // context, so font, colour and mode are put back.
    pDC->SelectObject(pOldFont);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
}

void CQXVPMiniFrameWnd::OnDrawCaptionButtons(CDC* pDC) {
    // While the toolbars are customized no caption button shows as out of use.
    const BOOL bCustomizing = CQXVPCustomizeModeQuery::IsCustomizeMode();
    for (const auto& pButton : m_lstCaptionButtons) {
        if (bCustomizing)
            pButton->m_bEnabled = TRUE;
        // The pin shows lying down while the frame is pinned.
        const BOOL bState = !(pButton->GetHit() == kHitPin && m_bPinned);
        pButton->OnDraw(pDC, TRUE, TRUE, bState, FALSE);
        // The caption's colour holds for one painting only; OnNcPaint hands it out again each
        // time.
        pButton->m_clrForeground = static_cast<COLORREF>(-1);
    }
}

// Repaints one button by way of OnNcPaint. A null button is accepted, so callers can pass on the
// result of ButtonFromPoint unchecked.
void CQXVPMiniFrameWnd::RedrawButton(const CQXVPCaptionButton* pButton) {
    if (pButton == nullptr || GetSafeHwnd() == nullptr)
        return;
    m_rectRedraw = pButton->GetRect();
    // SendMessage returns only when the painting is done, so the rectangle is valid throughout. It
    // must be emptied afterwards, or the next full painting would be clipped to this button.
    SendMessage(WM_NCPAINT);
    m_rectRedraw.SetRectEmpty();
    UpdateWindow();
}

// ---- Caption buttons ----

void CQXVPMiniFrameWnd::SetCaptionButtons(DWORD dwButtons) {
    // This also clears the recorded mask. Callers that build the new set from m_dwCaptionButtons
    // are unaffected, because the argument was worked out before the call.
    RemoveAllButtons();
    m_dwCaptionButtons = AddCaptionButtons(dwButtons);
    // The tools must exist before ArrangeButtons, which ends by giving each its rectangle.
    UpdateTooltips();
    ArrangeButtons();
    if (GetSafeHwnd() != nullptr)
        SendMessage(WM_NCPAINT);
}

// The order of adding sets the places from the outside in: a mask of 0x03 puts the close button
// outermost and the pin beside it. The close bit stays in the returned mask even if no bar is held
// or the bar can't be closed, so a later rebuild asks the bar again.
DWORD CQXVPMiniFrameWnd::AddCaptionButtons(DWORD dwButtons) {
    CQXVPBaseControlBar* pBar = GetContainedBar();
    if ((dwButtons & kCloseButton) && pBar != nullptr && pBar->CanBeClosed())
        AddButton(kHitClose);
    if (dwButtons & kPinButton)
        AddButton(kHitPin);
    if (dwButtons & kHit8Button)
        AddButton(8);
    if (dwButtons & kMenuButton)
        AddButton(kHitMenu);
    return dwButtons;
}

void CQXVPMiniFrameWnd::AddButton(UINT nHit) {
    // A frame has at most one button per hit code added here, since FindButton and the hot and
    // pressed states identify a button by that code.
    if (FindButton(nHit) != nullptr)
        return;
    // The menu button drops the floating toolbar's options menu (OnCaptionButtonClick).
    InsertCaptionButton(std::make_unique<CQXVPCaptionButton>(nHit));
}

// Takes ownership and shifts the others back by one place. The button has no position until
// ArrangeButtons runs, and as tooltip ids follow list positions, the tools need updating too.
void CQXVPMiniFrameWnd::InsertCaptionButton(std::unique_ptr<CQXVPCaptionButton> pButton) {
    m_lstCaptionButtons.insert(m_lstCaptionButtons.begin(), std::move(pButton));
}

CQXVPCaptionButton* CQXVPMiniFrameWnd::FindButton(UINT nHit) const {
    for (const auto& pButton : m_lstCaptionButtons) {
        if (pButton->GetHit() == nHit)
            return pButton.get();
    }
    return nullptr;
}

// The buttons are destroyed here, so pointers got earlier from FindButton or ButtonFromPoint
// become invalid. The pressed and hot codes are cleared because they name buttons that are gone.
void CQXVPMiniFrameWnd::RemoveAllButtons() {
    m_lstCaptionButtons.clear();
    m_dwCaptionButtons = 0;
    m_nHit = m_nHot = 0;
}

// Lays the visible buttons in from both caption ends, 4 pixels apart and centred in height, in
// coordinates relative to the window. With buttons 14 wide in a caption from 3 to 197, the first
// right-hand one starts at 183 and the next at 165. A frame without a window is left alone, having
// no caption to measure.
void CQXVPMiniFrameWnd::ArrangeButtons() {
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rectCaption;
    GetCaptionRect(rectCaption);
    const CSize sizeButton = CQXVPCaptionButton::GetSize();
    const int y = rectCaption.top + (rectCaption.Height() - sizeButton.cy) / 2;
    int xLeft = rectCaption.left;
    int xRight = rectCaption.right;
    // The first button added lies at the tail and takes the outermost place.
    for (auto it = m_lstCaptionButtons.rbegin(); it != m_lstCaptionButtons.rend(); ++it) {
        CQXVPCaptionButton* pButton = it->get();
        if (pButton->m_bHidden)
            continue;
        if (pButton->m_bLeftAlign) {
            pButton->m_ptOrg = CPoint(xLeft, y);
            xLeft += sizeButton.cx + 4;
        } else {
            // In a caption too narrow for its buttons the surplus ones stop at its left edge
            // instead of running out over the border.
            pButton->m_ptOrg = CPoint(
                std::max(xRight - static_cast<int>(sizeButton.cx), static_cast<int>(rectCaption.left)), y);
            xRight -= sizeButton.cx + 4;
        }
        pButton->m_bHidden = FALSE;
    }
    UpdateTooltipRects();
}

// Takes a screen point and returns null when no visible button is there.
CQXVPCaptionButton* CQXVPMiniFrameWnd::ButtonFromPoint(CPoint point) const {
    CRect rectWindow;
    GetWindowRect(rectWindow);
    // Button rectangles are kept left to right, so in a mirrored window the point is mirrored
    // instead: in a window from 100 to 300, x = 120 becomes 280.
    if (GetExStyle() & WS_EX_LAYOUTRTL)
        point.x = rectWindow.right - point.x + rectWindow.left;
    for (const auto& pButton : m_lstCaptionButtons) {
        if (pButton->m_bHidden)
            continue;
        CRect rectButton = pButton->GetRect();
        rectButton.OffsetRect(rectWindow.TopLeft());
        if (rectButton.PtInRect(point))
            return pButton.get();
    }
    return nullptr;
}

// Sums the visible buttons alone; the 4-pixel gaps between them are not included.
int CQXVPMiniFrameWnd::GetButtonsWidth() const {
    int nWidth = 0;
    for (const auto& pButton : m_lstCaptionButtons) {
        if (!pButton->m_bHidden)
            nWidth += pButton->GetRect().Width();
    }
    return nWidth;
}

void CQXVPMiniFrameWnd::OnTrackCaptionButtons(CPoint point) {
    // An open menu has the mouse's attention.
    if (CQXVPMenuService::Get().IsMenuOpen())
        return;
    const UINT nHotOld = m_nHot;
    CQXVPCaptionButton* pButton = ButtonFromPoint(point);
    // A disabled button counts as none, so it neither lights up nor takes the capture.
    m_nHot = pButton != nullptr && pButton->m_bEnabled ? pButton->GetHit() : 0;
    if (pButton != nullptr && m_nHot != 0)
        pButton->m_bFocused = TRUE;
    if (m_nHot == nHotOld)
        return;
    // The hot code is already updated, and both the button entered and the one left are repainted.
    // Either may be missing.
    RedrawButton(pButton);
    if (CQXVPCaptionButton* pOld = FindButton(nHotOld)) {
        pOld->m_bFocused = FALSE;
        RedrawButton(pOld);
    }
    // While a button is held down the capture belongs to the press and must not be changed by
    // hovering.
    if (m_nHit != 0)
        return;
    // The capture is taken when the cursor first reaches a button, so that the frame still hears
    // the mouse once it has left. Moving from one button to another keeps it; it is given up when
    // no button is hot.
    if (nHotOld == 0 && m_nHot != 0)
        ::SetCapture(m_hWnd);
    else if (m_nHot == 0 && ::GetCapture() == m_hWnd)
        ReleaseCapture();
}

// Drops both the pressed and the hot state, releases the capture if this frame has it, and
// repaints the buttons concerned.
void CQXVPMiniFrameWnd::StopCaptionButtonsTracking() {
    if (CQXVPCaptionButton* pPressed = FindButton(m_nHit)) {
        // The code is cleared before the capture is released, because releasing it sends a message
        // at once, and its handlers should find no button pressed.
        m_nHit = 0;
        if (::GetCapture() == m_hWnd)
            ReleaseCapture();
        pPressed->m_bPushed = FALSE;
        RedrawButton(pPressed);
    }
    if (CQXVPCaptionButton* pHot = FindButton(m_nHot)) {
        m_nHot = 0;
        if (::GetCapture() == m_hWnd)
            ReleaseCapture();
        pHot->m_bFocused = FALSE;
        RedrawButton(pHot);
    }
    // Also covers a code whose button is no longer in the list.
    m_nHit = m_nHot = 0;
}

// Buttons don't light up while the frame is being moved, nor while a bar just floated by dragging
// still blocks the move.
void CQXVPMiniFrameWnd::OnNcMouseMove(UINT nHitTest, CPoint point) {
    if (!m_bCaptured && !m_bBlockMove)
        OnTrackCaptionButtons(point);
    CWnd::OnNcMouseMove(nHitTest, point);
}

void CQXVPMiniFrameWnd::OnCaptionButtonClick(UINT nHit) {
    // Only a floating toolbar's options menu answers a caption click here.
    auto* pBar = DYNAMIC_DOWNCAST(CQXVPControlBar, GetContainedBar());
    CQXVPCaptionButton* pButton = FindButton(kHitMenu);
    if (nHit != kHitMenu || pBar == nullptr || pButton == nullptr || !pBar->OffersToolbarOptions())
        return;
    // The menu drops from the button's corner, the way the caption's own menus do.
    CPoint ptMenu = pButton->GetRect().TopLeft();
    ClientToScreen(&ptMenu);
    ptMenu.Offset(-2, -9);
    pBar->ShowToolbarOptions(this, ptMenu);
}

// ---- Tooltips ----

void CQXVPMiniFrameWnd::UpdateTooltips() {
    if (m_ToolTip.GetSafeHwnd() == nullptr)
        return;
    const auto nButtons = static_cast<int>(m_lstCaptionButtons.size());
    // Tools carry only a position, and their text is asked for when a tip shows, so an equal count
    // needs no rebuilding even if the buttons differ.
    if (m_ToolTip.GetToolCount() == nButtons)
        return;
    // Ids run from 1 without gaps, so the count is also the highest id, and deleting from the top
    // keeps that true. The break prevents an endless loop if a tool can't be found.
    while (m_ToolTip.GetToolCount() > 0) {
        CToolInfo info;
        if (!m_ToolTip.GetToolInfo(info, this, static_cast<UINT_PTR>(m_ToolTip.GetToolCount())))
            break;
        m_ToolTip.DelTool(this, static_cast<UINT_PTR>(m_ToolTip.GetToolCount()));
    }
    const CRect rectEmpty;
    // The text callback makes the control ask OnNeedTipText; UpdateTooltipRects supplies the real
    // rectangles.
    for (int i = 1; i <= nButtons; i++)
        m_ToolTip.AddTool(this, LPSTR_TEXTCALLBACK, &rectEmpty, static_cast<UINT_PTR>(i));
}

void CQXVPMiniFrameWnd::UpdateTooltipRects() {
    if (m_ToolTip.GetSafeHwnd() == nullptr)
        return;
    CRect rectWindow;
    GetWindowRect(rectWindow);
    // Tool rectangles are in client coordinates, where the window's corner is negative. With
    // 3-pixel borders and a caption of 16 it is (-3, -19), so a button at (183, 4) gets a tool at
    // (180, -15).
    CPoint ptOffset = rectWindow.TopLeft();
    ScreenToClient(&ptOffset);
    const int nTools = m_ToolTip.GetToolCount();
    int nID = 1;
    for (auto it = m_lstCaptionButtons.begin(); it != m_lstCaptionButtons.end() && nID <= nTools;
         ++it, nID++) {
        const CQXVPCaptionButton* pButton = it->get();
        CRect rectTool;
        if (!pButton->m_bHidden) {
            rectTool = pButton->GetRect();
            rectTool.OffsetRect(ptOffset);
        }
        m_ToolTip.SetToolRect(this, static_cast<UINT_PTR>(nID), rectTool);
    }
}

BOOL CQXVPMiniFrameWnd::PreTranslateMessage(MSG* pMsg) {
    // The tooltip sees the message first, since the base class may consume it.
    RelayToToolTip(m_ToolTip, pMsg);
    return CWnd::PreTranslateMessage(pMsg);
}

BOOL CQXVPMiniFrameWnd::OnNeedTipText(UINT, NMHDR* pNMH, LRESULT* pResult) {
    // The control reads the text through a pointer after this handler has returned, so the string
    // must outlive the call.
    static CString s_strTipText;
    if (pNMH->hwndFrom != m_ToolTip.GetSafeHwnd() || CQXVPMenuService::Get().IsMenuOpen())
        return FALSE;
    const auto nID = static_cast<INT_PTR>(pNMH->idFrom);
    // Ids count from 1 in list order, as UpdateTooltipRects assigns them: id 1 is the button at
    // index 0, the last one added.
    if (nID < 1 || nID > static_cast<INT_PTR>(m_lstCaptionButtons.size()))
        return FALSE;
    switch (m_lstCaptionButtons[static_cast<size_t>(nID - 1)]->GetHit()) {
    case 8:
    case kHitPin:
        s_strTipText = L"Auto Hide";
        break;
    case kHitClose:
        s_strTipText = L"Close";
        break;
    case kHitMenu:
        s_strTipText.LoadString(kIdsToolbarOptions);
        break;
    default:
        return FALSE;
    }
    reinterpret_cast<NMTTDISPINFOW*>(pNMH)->lpszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(s_strTipText));
    *pResult = 0;
    return TRUE;
}

// ---- Context menu ----

void CQXVPMiniFrameWnd::OnContextMenu(CWnd*, CPoint point) {
    if (m_bCaptured || CQXVPMenuService::Get().IsMenuOpen() || CQXVPCustomizeModeQuery::IsCustomizeMode())
        return;
    // Clears any lit button and frees the capture before a menu opens and takes the mouse.
    StopCaptionButtonsTracking();
    // The visible bar is offered the menu first; the dock site is asked only if the bar declines
    // and the point lies on the caption.
    if (auto* pBar = DYNAMIC_DOWNCAST(CQXVPControlBar, GetFirstVisibleBar());
        pBar != nullptr && pBar->OnShowControlBarMenu(point))
        return;
    CRect rectCaption;
    GetCaptionRect(rectCaption);
    CRect rectWindow;
    GetWindowRect(rectWindow);
    rectCaption.OffsetRect(rectWindow.TopLeft());
    if (rectCaption.PtInRect(point) && m_hWndDockSite != nullptr)
        ::SendMessageW(m_hWndDockSite, QXVTOOLBAR_POPUPMENU, reinterpret_cast<WPARAM>(m_hWnd),
                       MAKELONG(point.x, point.y));
}

// ---- Roll-up ----

namespace {

// A bar with this framework style makes its floating frame roll up when the cursor leaves it.
constexpr DWORD kRollUpStyle = 0x10;

BOOL RollsUp(const CQXVPBaseControlBar* pBar) {
    return pBar != nullptr && (pBar->GetControlBarStyle() & kRollUpStyle);
}

} // namespace

// A running timer is left alone, so repeated calls don't rebuild the buttons.
void CQXVPMiniFrameWnd::StartRollUp() {
    if (RollsUp(GetContainedBar()) && m_nRollTimerID == 0)
        StartRollUpTimer();
}

// Ends rolling up only when the bar now held doesn't ask for it, or none is held; a bar with the
// style keeps its timer.
void CQXVPMiniFrameWnd::StopRollUp() {
    if (!RollsUp(GetContainedBar()))
        StopRollUpTimer();
}

void CQXVPMiniFrameWnd::StartRollUpTimer() {
    if (m_nRollTimerID == 0 && GetSafeHwnd() != nullptr)
        m_nRollTimerID = SetTimer(kRollUpTimer, static_cast<UINT>(s_nRollUpTimerInterval), nullptr);
    // The pin button comes with rolling up. It is recorded even if there is no window yet and
    // hence no timer.
    SetCaptionButtons(m_dwCaptionButtons | kPinButton);
}

void CQXVPMiniFrameWnd::StopRollUpTimer() {
    if (m_nRollTimerID != 0) {
        KillTimer(m_nRollTimerID);
        m_nRollTimerID = 0;
        SetCaptionButtons(m_dwCaptionButtons & ~kPinButton);
    }
}

// The frame itself must be the topmost window under the cursor: its caption and border count, but
// a child window such as the bar does not, nor does a place covered by another window.
BOOL CQXVPMiniFrameWnd::IsCursorInFrame() const {
    CPoint ptCursor;
    GetCursorPos(&ptCursor);
    CRect rectWindow;
    GetWindowRect(rectWindow);
    return rectWindow.PtInRect(ptCursor) && WindowFromPoint(ptCursor) == m_hWnd;
}

// Looks at the rectangle alone, unlike IsCursorInFrame, so a cursor over the bar inside the frame
// also keeps it open.
BOOL CQXVPMiniFrameWnd::CanRollUp() const {
    CPoint ptCursor;
    GetCursorPos(&ptCursor);
    CRect rectWindow;
    GetWindowRect(rectWindow);
    return !rectWindow.PtInRect(ptCursor) && !m_bPinned;
}

// Runs on every tick of the roll-up timer and switches between the two heights; the width and the
// top-left corner stay.
void CQXVPMiniFrameWnd::CheckRollUp() {
    CRect rectWindow;
    GetWindowRect(rectWindow);
    if (m_bRolledUp) {
        if (IsCursorInFrame()) {
            // The flag changes before the resize in both directions, because SetWindowPos sends
            // its messages at once and their handlers should already see the new state.
            m_bRolledUp = FALSE;
            SetWindowPos(nullptr, 0, 0, rectWindow.Width(), m_nHeightBeforeRollUp, kKeepTopLeft);
        }
    } else if (CanRollUp()) {
        CRect rectClient;
        GetClientRect(rectClient);
        m_nHeightBeforeRollUp = rectWindow.Height();
        m_bRolledUp = TRUE;
        // Taking away the client height leaves the borders and the caption: a window 100 high with
        // a client area of 78 shrinks to 22, and 100 is kept for unrolling.
        SetWindowPos(nullptr, 0, 0, rectWindow.Width(), rectWindow.Height() - rectClient.Height(),
                     kKeepTopLeft);
    }
}

void CQXVPMiniFrameWnd::OnTimer(UINT_PTR nIDEvent) {
    switch (nIDEvent) {
    case kDelayedDockTimer:
        // The dock site may have no manager, in which case the tick does nothing.
        if (CQXVPDockManager* pDockManager = GetDockManager())
            pDockManager->OnMoveMiniFrame(this);
        return;
    case kRollUpTimer:
        CheckRollUp();
        break;
    default:
        break;
    }
    CWnd::OnTimer(nIDEvent);
}

// ---- Sizing ----

void CQXVPMiniFrameWnd::OnSizing(UINT fwSide, LPRECT pRect) {
    CWnd::OnSizing(fwSide, pRect);
    CQXVPControlBar* pToolBar = GetContainedToolBar();
    if (m_bRolledUp || pToolBar == nullptr)
        return;
    if (pToolBar->KeepsFloatingSize()) {
        // Handing back the current rectangle cancels the step, so the frame doesn't follow the
        // pointer.
        GetWindowRect(pRect);
        return;
    }
    // A floating toolbar re-wraps its buttons for the length the edge offers and the frame follows
    // the toolbar's new size, not the pointer.
    CRect rectWindow;
    GetWindowRect(rectWindow);
    const BOOL bAcross = fwSide == WMSZ_LEFT || fwSide == WMSZ_RIGHT;
    if (bAcross ? pRect->right - pRect->left == rectWindow.Width()
                : pRect->bottom - pRect->top == rectWindow.Height())
        return;
    CRect rectBorder;
    CalcBorderSize(rectBorder);
    // The toolbar is given only the room inside the frame. With 3-pixel borders, an offered width
    // of 206 leaves 200; with a caption of 19, an offered height of 125 leaves 100.
    const int nLength =
        bAcross ? pRect->right - pRect->left - rectBorder.left - rectBorder.right
                : pRect->bottom - pRect->top - m_nCaptionHeight - rectBorder.top - rectBorder.bottom;
    const CSize sizeOld = pToolBar->CalcSize(FALSE);
    const CSize sizeNew = pToolBar->StretchBar(nLength, !bAcross);
    // The frame grows or shrinks by exactly what the toolbar did. If dragging the left edge turns
    // a 200 by 22 toolbar into 150 by 44, the change is (-50, 22) and a frame of 206 by 47 becomes
    // 156 by 69, its right edge and top staying put.
    const CSize delta = sizeNew - sizeOld;
    if (delta.cx == 0 && delta.cy == 0) {
        *pRect = rectWindow;
        return;
    }
    if (delta.cx != 0) {
        if (fwSide == WMSZ_RIGHT)
            pRect->right = pRect->left + rectWindow.Width() + delta.cx;
        else
            pRect->left = pRect->right - rectWindow.Width() - delta.cx;
    } else if (fwSide == WMSZ_RIGHT) {
        // With the width unchanged, the dragged edge goes back to where the window has it.
        pRect->right = rectWindow.right;
    } else {
        pRect->left = rectWindow.left;
    }
    if (delta.cy != 0) {
        // A height change from dragging a side goes to the bottom, so the caption stays in place.
        if (fwSide == WMSZ_BOTTOM || fwSide == WMSZ_RIGHT || fwSide == WMSZ_LEFT)
            pRect->bottom = pRect->top + rectWindow.Height() + delta.cy;
        else
            pRect->top = pRect->bottom - rectWindow.Height() - delta.cy;
    } else if (fwSide == WMSZ_BOTTOM) {
        pRect->bottom = rectWindow.bottom;
    } else {
        pRect->top = rectWindow.top;
    }
    pToolBar->AdjustLayout();
    BOOL bFullDrag = TRUE;
    ::SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &bFullDrag, 0);
    // Without full-window dragging the system shows only an outline while sizing, so the frame is
    // resized here to match the toolbar already laid out anew.
    if (!bFullDrag)
        SetWindowPos(nullptr, pRect->left, pRect->top, pRect->right - pRect->left, pRect->bottom - pRect->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
}
