// The pane's layout and its scroll buttons.
#include "platform/afx/ClientDC.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/GlyphImages.h"
#include "ui/toolbars/OutlookBarPane.h"
#include "ui/toolbars/OutlookButton.h"

// The glyph size plus 3 pixels on each side: a 9 by 9 glyph gives a 15 by 15 button. The size
// comes from the glyph set, so AdjustLocations loads the set before it asks.
CSize CQXVPOutlookBarPane::ScrollButtonSize() const {
    return CQXVPGlyphImages::GetImageSize() + CSize(6, 6);
}

// Places the arrows, then stacks the buttons from the scroll offset downwards, and learns on the
// way whether the stack runs past the bottom. Both scroll steps and OnSize rely on the rectangles
// and on m_bScrollDown set here, so it must run after any change to the offset or the first
// visible button.
void CQXVPOutlookBarPane::AdjustLocations() {
    if (GetSafeHwnd() == nullptr)
        return;
    CQXVPGlyphImages::Load();
    const CSize sizeScroll = ScrollButtonSize();
    CClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(&GlobalDataInstance().fontRegular);
    CRect rect;
    GetClientRect(rect);
    CSize sizeDefault(rect.Width() - 2, s_csImage.cy);
    if (IsButtonExtraSizeAvailable())
        sizeDefault += VisualManagerInstance()->GetButtonExtraBorder();
    int y = rect.top - m_iScrollOffset;
    // An arrow sits 5 pixels in from the pane's right edge. A pane too small for that gets no
    // arrow, even when there is more to scroll to.
    const BOOL bScrollFits = sizeScroll.cx <= rect.Width() - 5 && sizeScroll.cy <= rect.Height() - 5;

    if (m_iFirstVisibleButton > 0 && bScrollFits) {
        m_btnUp.SetWindowPos(nullptr, rect.right - sizeScroll.cx - 5, rect.top + 5, sizeScroll.cx,
                             sizeScroll.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    } else {
        m_btnUp.ShowWindow(SW_HIDE);
    }

    for (int i = 0; i < GetCount(); ++i) {
        CQXVPToolbarButton* pButton = GetButton(i);
        // The label flag and the image size go in before OnCalculateSize, which reads both.
        pButton->m_bTextBelow = m_bShowTextLabels;
        if (auto* pOutlookButton = DYNAMIC_DOWNCAST(CQXVPOutlookButton, pButton))
            pOutlookButton->m_sizeImage = s_csImage;
        CSize size = pButton->OnCalculateSize(&dc, sizeDefault, FALSE);
        size.cx = std::min<LONG>(size.cx, rect.Width() - 1);
        // Centres the button: in a pane 100 wide, a button 60 wide starts at (99 - 60) / 2 = 19.
        const int x = rect.left + (rect.Width() - 1 - size.cx) / 2;
        // SetRect tells the button when its place changed.
        pButton->SetRect(CRect(x, y, x + size.cx, y + size.cy));
        y += size.cy;
    }

    m_bScrollDown = y > rect.bottom;
    if (m_bScrollDown && bScrollFits) {
        ::SetWindowPos(m_btnDown.GetSafeHwnd(), HWND_TOP, rect.right - sizeScroll.cx - 5,
                       rect.bottom - sizeScroll.cy - 5, sizeScroll.cx, sizeScroll.cy,
                       SWP_NOACTIVATE | SWP_SHOWWINDOW);
    } else {
        m_btnDown.ShowWindow(SW_HIDE);
    }

    // The pane's font must leave the DC before the DC is released at the end of the method.
    dc.SelectObject(pOldFont);
    for (const CQXVPOutlookSrcrollButton* pArrow : {&m_btnUp, &m_btnDown})
        ::RedrawWindow(pArrow->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    OnMouseLeave();
    UpdateTooltips();
}

// The callers change m_iScrollOffset first, because the layout here uses the offset and the index
// together. UpdateWindow paints at once, so a held arrow shows each step.
void CQXVPOutlookBarPane::ScrollBy(int nStep) {
    m_iFirstVisibleButton += nStep;
    AdjustLocations();
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    UpdateWindow();
}

void CQXVPOutlookBarPane::ScrollUp() {
    if (m_iScrollOffset <= 0 || m_iFirstVisibleButton <= 0) {
        m_iScrollOffset = 0;
        m_iFirstVisibleButton = 0;
        KillTimer(kScrollUpTimer);
        return;
    }
    // The button coming back into view is the one whose height leaves the offset: taking the
    // height of the one that was first made unequal buttons drift and cut the top one.
    m_iScrollOffset -= GetButton(m_iFirstVisibleButton - 1)->Rect().Height();
    // Reaching the first button sets the offset to exactly 0. With heights 60, 80 and 70, two
    // steps down give 60 and then 140; one step up takes off 80 and leaves 60, and the next ends
    // at 0.
    if (m_iFirstVisibleButton - 1 == 0)
        m_iScrollOffset = 0;
    ScrollBy(-1);
}

void CQXVPOutlookBarPane::ScrollDown() {
    // Stops once the last layout found nothing below the pane, or when the last button is already
    // the first visible one. The timer goes too, so a held arrow stops asking.
    if (!m_bScrollDown || m_iFirstVisibleButton + 1 >= GetCount()) {
        KillTimer(kScrollDownTimer);
        return;
    }
    m_iScrollOffset += GetButton(m_iFirstVisibleButton)->Rect().Height();
    ScrollBy(1);
}

void CQXVPOutlookBarPane::TrackScrollButtons(const MSG& msg) {
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    struct Arrow {
        CQXVPOutlookSrcrollButton& button;
        UINT_PTR timer;
        void (CQXVPOutlookBarPane::*step)();
    };
    const Arrow arrows[] = {{m_btnDown, kScrollDownTimer, &CQXVPOutlookBarPane::ScrollDown},
                            {m_btnUp, kScrollUpTimer, &CQXVPOutlookBarPane::ScrollUp}};
    // A hidden arrow is passed over, so a press in its corner does not scroll.
    for (const Arrow& arrow : arrows) {
        if (!arrow.button.IsWindowVisible())
            continue;
        CRect rectButton;
        arrow.button.GetWindowRect(rectButton);
        ScreenToClient(rectButton);
        if (!rectButton.PtInRect(point))
            continue;
        // A press on the pane under the button reaches the button too; the button's own messages
        // it has already had.
        if (msg.hwnd != arrow.button.GetSafeHwnd()) {
            CPoint ptButton = point;
            ::MapWindowPoints(m_hWnd, arrow.button.GetSafeHwnd(), &ptButton, 1);
            arrow.button.SendMessage(msg.message, msg.wParam, MAKELPARAM(ptButton.x, ptButton.y));
        }
        if (msg.message == WM_LBUTTONDOWN) {
            SetTimer(arrow.timer, kScrollRepeatDelay, nullptr);
            (this->*arrow.step)();
        }
    }
}

// Sees mouse messages for the pane and both arrows before they are dispatched and then hands them
// to the base class, so nothing is swallowed here. A release stops both timers wherever the
// pointer is.
BOOL CQXVPOutlookBarPane::PreTranslateMessage(MSG* pMsg) {
    switch (pMsg->message) {
    case WM_LBUTTONUP:
        KillTimer(kScrollUpTimer);
        KillTimer(kScrollDownTimer);
        [[fallthrough]];
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
        if (pMsg->hwnd == m_hWnd || pMsg->hwnd == m_btnUp.GetSafeHwnd() ||
            pMsg->hwnd == m_btnDown.GetSafeHwnd())
            TrackScrollButtons(*pMsg);
        break;
    default:
        break;
    }
    return CQXVPToolBar::PreTranslateMessage(pMsg);
}

void CQXVPOutlookBarPane::OnTimer(UINT_PTR nIDEvent) {
    switch (nIDEvent) {
    case kScrollUpTimer:
        // The timer keeps running while the pointer is dragged off the held arrow, but no step is
        // made until it comes back.
        if (m_btnUp.IsPressed())
            ScrollUp();
        return;
    case kScrollDownTimer:
        if (m_btnDown.IsPressed())
            ScrollDown();
        return;
    default:
        CQXVPToolBar::OnTimer(nIDEvent);
    }
}

void CQXVPOutlookBarPane::OnSize(UINT nType, int cx, int cy) {
    CQXVPBaseToolBar::OnSize(nType, cx, cy);
    if (m_bDontAdjustLayout)
        AdjustLocations();
    else
        RecalcLayout();
    // A taller pane scrolls back to show as many buttons as fit.
    while (GetCount() > 0 && m_iScrollOffset > 0 && GetButton(GetCount() - 1)->Rect().bottom < cy)
        ScrollUp();
}
