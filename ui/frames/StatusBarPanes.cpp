/*
 * Reads and changes single panes of the status bar by index. The setters look the pane up with
 * GetPane and return early when there is none, so an unknown index changes nothing. A change of
 * style, text or progress invalidates at most that pane's content, a change of width lays out and
 * repaints the whole bar, and a new tip text only rebuilds the tooltips.
 */
#include "ui/frames/StatusBar.h"

#include <algorithm>

namespace {

// The space between a pane's icon and its text.
constexpr int kIconTextGap = 4;

} // namespace

UINT CQXVPStatusBar::GetPaneStyle(int nIndex) const {
    const QXVP_STATUSPANE* pPane = GetPane(nIndex);
    // A missing pane gives a value with all bits set, so compare with it before testing single
    // style bits.
    return pPane != nullptr ? pPane->nStyle : static_cast<UINT>(-1);
}

void CQXVPStatusBar::SetPaneStyle(int nIndex, UINT nStyle) {
    QXVP_STATUSPANE* pPane = GetPane(nIndex);
    if (pPane == nullptr || pPane->nStyle == nStyle)
        return;
    pPane->nStyle = nStyle;
    InvalidatePaneContent(nIndex);
}

void CQXVPStatusBar::SetPaneWidth(int nIndex, int cx) {
    QXVP_STATUSPANE* pPane = GetPane(nIndex);
    if (pPane == nullptr)
        return;
    // The pane's rectangle is 4 wider than its content, and cx counts the icon as well as the
    // text: with cx 100 and an icon of 16 the text gets 100 - (16 + 4) = 80.
    const int cxCurrent = pPane->rect.Width() - 4;
    const int cxIconPart = pPane->cxIcon > 0 ? pPane->cxIcon + kIconTextGap : 0;
    pPane->cxText = std::max(0, cx - cxIconPart);
    // Without a window only cxText is stored.
    if (cx != cxCurrent && GetSafeHwnd() != nullptr) {
        AdjustLayout();
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
        UpdateWindow();
    }
}

BOOL CQXVPStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate) {
    QXVP_STATUSPANE* pPane = GetPane(nIndex);
    if (pPane == nullptr)
        return FALSE;
    const CString strNew = lpszNewText != nullptr ? CString(lpszNewText) : CString();
    // The same text again changes nothing on the screen, so it costs no paint.
    if (strNew == pPane->strText)
        return TRUE;
    pPane->strText = strNew;
    // Without bUpdate the text is stored but not invalidated. Passing the same text again with
    // bUpdate does not make up for it, because the comparison above returns first.
    if (bUpdate)
        InvalidatePaneContent(nIndex);
    return TRUE;
}

void CQXVPStatusBar::SetTipText(int nIndex, LPCTSTR pszTipText) {
    QXVP_STATUSPANE* pPane = GetPane(nIndex);
    if (pPane == nullptr)
        return;
    pPane->strToolTip = pszTipText != nullptr ? CString(pszTipText) : CString();
    m_dwStyle |= CBRS_TOOLTIPS;
    UpdateTooltips();
}

void CQXVPStatusBar::EnablePaneProgressBar(int nIndex, long nTotal, BOOL bDisplayText, COLORREF clrBar,
                                           COLORREF clrBarDest, COLORREF clrProgressText) {
    QXVP_STATUSPANE* pPane = GetPane(nIndex);
    if (pPane == nullptr)
        return;
    pPane->nProgressCurr = 0;
    pPane->nProgressTotal = nTotal;
    // A gradient runs under where the percentage would be written, so a gradient bar shows none.
    pPane->bProgressText = clrBarDest == static_cast<COLORREF>(-1) ? bDisplayText : FALSE;
    pPane->clrProgressBar = clrBar;
    pPane->clrProgressBarDest = clrBarDest;
    pPane->clrProgressText = clrProgressText;
    InvalidatePaneContent(nIndex);
}

void CQXVPStatusBar::SetPaneProgress(int nIndex, long nCurr, BOOL bUpdate) {
    QXVP_STATUSPANE* pPane = GetPane(nIndex);
    if (pPane == nullptr)
        return;
    // The upper bound is raised to 0 because std::clamp needs its low bound not above its high
    // one. With a total of 50, 80 becomes 50 and -5 becomes 0; a negative total leaves only 0.
    const long nClamped = std::clamp(nCurr, 0L, std::max(pPane->nProgressTotal, 0L));
    if (nClamped == pPane->nProgressCurr)
        return;
    pPane->nProgressCurr = nClamped;
    if (bUpdate)
        InvalidatePaneContent(nIndex);
}
