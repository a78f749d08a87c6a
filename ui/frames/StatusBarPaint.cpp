/*
 * Paints the bar through a buffer and repaints single panes. DoPaint draws the base bar first,
 * then each pane, then the grip; OnDrawPane works from back to front, with fill, border, icon and
 * finally a progress bar or text. InvalidatePaneContent marks one pane's inside, and the clip then
 * keeps the other panes from being drawn.
 */
#include "ui/frames/StatusBar.h"

#include "platform/gdi/Brush.h"
#include "platform/gdi/DC.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/VisualManager.h"
#include "ui/frames/StatusBarLayoutMath.h"
#include "ui/toolbars/MemDC.h"

#include <algorithm>

void CQXVPStatusBar::DoPaint(CDC* pDCPaint) {
    CRect rectClip;
    pDCPaint->GetClipBox(rectClip);
    CQXVPMemDC buffer(*pDCPaint, this);
    CDC* pDC = &buffer.GetDC();
    // Only what is being repainted is drawn in the buffer too, so one pane's change paints one pane.
    if (buffer.IsMemDC())
        pDC->IntersectClipRect(rectClip);

    CQXVPControlBar::DoPaint(pDC);

    const QXVGlobalData& data = GlobalDataInstance();
    // OnDrawPane relies on this font and background mode and sets neither itself. The transparent
    // mode keeps text from covering a pane's own fill.
    CFont* pOldFont = pDC->SelectObject(CFont::FromHandle(GetCurrentFont()));
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOldText = pDC->SetTextColor(data.colorBtnText);
    const COLORREF clrOldBk = pDC->SetBkColor(data.colorBtnFace);

    for (const auto& pPane : m_panes)
        OnDrawPane(pDC, pPane.get());
    if (!m_rectSizeBox.IsRectEmpty())
        VisualManagerInstance()->OnDrawStatusBarSizeBox(pDC, this, m_rectSizeBox);

    pDC->SetBkColor(clrOldBk);
    pDC->SetTextColor(clrOldText);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);
}

void CQXVPStatusBar::OnDrawPane(CDC* pDC, QXVP_STATUSPANE* pSBP) {
    CRect rect = pSBP->rect;
    // Skips panes that found no room in the layout and those outside the area being repainted.
    if (rect.IsRectEmpty() || !pDC->RectVisible(rect))
        return;
    const QXVGlobalData& data = GlobalDataInstance();

    if (pSBP->clrBackground != static_cast<COLORREF>(-1)) {
        CBrush brush(pSBP->clrBackground);
        CBrush* pOldBrush = pDC->SelectObject(&brush);
        pDC->PatBlt(rect.left, rect.top, rect.Width(), rect.Height(), PATCOPY);
        // The brush must leave the context before it is destroyed at the end of this block.
        pDC->SelectObject(pOldBrush);
    }
    VisualManagerInstance()->OnDrawStatusBarPaneBorder(pDC, this, rect, pSBP->nID, pSBP->nStyle);
    if ((pSBP->nStyle & SBPS_NOBORDERS) == 0)
        rect.DeflateRect(2, 1);

    if (pSBP->imageList != nullptr && pSBP->cxIcon > 0) {
        // A 16-pixel icon in 18 pixels of height starts 1 pixel down; one taller than the pane
        // starts at the top.
        const int yIcon = rect.top + std::max(0, (rect.Height() - pSBP->cyIcon) / 2);
        ImageList_DrawEx(pSBP->imageList.get(), pSBP->nCurrFrame, pDC->GetSafeHdc(), rect.left, yIcon,
                         pSBP->cxIcon, pSBP->cyIcon, CLR_NONE, CLR_NONE, ILD_NORMAL);
    }
    CRect rectText = rect;
    // The same gap the layout reserves between an icon and its text.
    if (pSBP->cxIcon > 0)
        rectText.left += pSBP->cxIcon + frames::kPaneIconGap;

    if (pSBP->nProgressTotal > 0) {
        rectText.DeflateRect(1, 1);
        const COLORREF clrBar =
            pSBP->clrProgressBar == static_cast<COLORREF>(-1) ? data.colorHighlight : pSBP->clrProgressBar;
        VisualManagerInstance()->OnDrawStatusBarProgress(
            pDC, this, rectText, static_cast<int>(pSBP->nProgressTotal),
            static_cast<int>(pSBP->nProgressCurr), clrBar, pSBP->clrProgressBarDest, pSBP->clrProgressText,
            pSBP->bProgressText);
        // A progress pane does not draw strText.
        return;
    }
    if (pSBP->strText.IsEmpty() || pSBP->cxText <= 0)
        return;
    COLORREF clrText = pSBP->clrText == static_cast<COLORREF>(-1) ? data.colorBtnText : pSBP->clrText;
    // The disabled style wins over a colour set for the pane.
    if ((pSBP->nStyle & SBPS_DISABLED) != 0)
        clrText = data.colorGrayText;
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    // DT_NOPREFIX draws an ampersand as it stands instead of underlining the next letter.
    pDC->DrawText(pSBP->strText, rectText, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    pDC->SetTextColor(clrOld);
}

void CQXVPStatusBar::InvalidatePaneContent(int nIndex) {
    const QXVP_STATUSPANE* pPane = GetPane(nIndex);
    if (pPane == nullptr || GetSafeHwnd() == nullptr)
        return;
    // The border stays as it is; only what lies inside it changes.
    CRect rect = pPane->rect;
    if ((pPane->nStyle & SBPS_NOBORDERS) != 0)
        rect.top -= 1;
    else
        rect.DeflateRect(1, 1);
    ::InvalidateRect(m_hWnd, rect, FALSE);
    // Paints at once, so a progress bar moves on screen even while the thread is too busy to fetch
    // messages.
    UpdateWindow();
}
