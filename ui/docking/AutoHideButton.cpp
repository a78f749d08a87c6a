/*
 * Measures and draws the button that stands for one auto-hidden pane, and passes showing and
 * leaving auto-hide on to that pane. Create ties strip, pane and button together and takes a first
 * size from CalcSize, which builds on GetTextSize. OnDraw lays out icon and title with the same
 * shared metrics, so a change to the spacing in one must be matched in the other. The strip's
 * third-state flag decides whether titles show, and ShowAttachedWindow sets it.
 */
#include "ui/docking/AutoHideButton.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/ClientDC.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Image.h"
#include "ui/docking/AutoHideToolBar.h"
#include "ui/docking/DockBarRow.h"
#include "ui/docking/DockingControlBar.h"
#include "ui/docking/GlobalUtils.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/VisualManager.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CQXVPAutoHideButton, CObject)

int CQXVPAutoHideButton::s_borderSize = 1;
// Counted once in the button's size and once in the title's, and used again by OnDraw to inset the
// content and the icon.
int CQXVPAutoHideButton::s_margin = 2;
int CQXVPAutoHideButton::s_iconTextGap = 10;
// Extra length for a button without an icon; OnDraw puts about half of it before the title.
int CQXVPAutoHideButton::s_textOnlyPadding = 20;
// While TRUE, a title shows only on a strip whose third-state flag is set; FALSE shows titles on
// every strip.
BOOL CQXVPAutoHideButton::s_activeTextOnly = TRUE;

BOOL CQXVPAutoHideButton::Create(CQXVPAutoHideToolBar* pParentBar, CQXVPDockingControlBar* pAutoHideWnd,
                                 DWORD dwAlignment) {
    m_pParentBar = pParentBar;
    m_pAutoHideWindow = pAutoHideWnd;
    m_dwAlignment = dwAlignment;
    // A null pane is accepted: the button is then linked to nothing and CalcSize gives a bare
    // square of 2 * 1 + 2 = 4.
    if (pAutoHideWnd != nullptr)
        pAutoHideWnd->SetAutoHideStrip(pParentBar, this);
    // Strip, pane and side must be set by now, as CalcSize reads all three. Only the size counts
    // here; the place in the strip comes through SetRect.
    m_rect = CRect(CPoint(0, 0), CalcSize());
    m_bVisible = TRUE;
    return TRUE;
}

BOOL CQXVPAutoHideButton::IsTextHidden() const {
    return s_activeTextOnly && m_pParentBar != nullptr && !m_pParentBar->GetThirdStateFlag();
}

CSize CQXVPAutoHideButton::GetTextSize() const {
    // The strip's window is needed for the DC the title is measured with.
    if (m_pAutoHideWindow == nullptr || m_pParentBar == nullptr || m_pParentBar->GetSafeHwnd() == nullptr)
        return CSize(0, 0);
    CString strText;
    m_pAutoHideWindow->GetWindowText(strText);
    if (strText.IsEmpty())
        return CSize(0, 0);
    QXVGlobalData& data = GlobalDataInstance();
    CClientDC dc(m_pParentBar);
    CFont* pOldFont = dc.SelectObject(IsHorizontal() ? &data.fontRegular : &data.fontVert);
    CSize size = dc.GetTextExtent(strText);
    dc.SelectObject(pOldFont);
    size.cx += s_margin;
    size.cy += s_margin;
    // Text is measured along its reading direction, so a side strip swaps the two. An extent of 60
    // by 13 becomes 62 by 15 with the margin, and 15 by 62 on a left or right strip.
    if (!IsHorizontal())
        size = CSize(size.cy, size.cx);
    // Only the length goes to 0. The thickness stays, so a button keeps its thickness when its
    // title is hidden or shown.
    if (IsTextHidden()) {
        if (IsHorizontal())
            size.cx = 0;
        else
            size.cy = 0;
    }
    return size;
}

// Adds up the length along the strip and takes the larger of icon and title across it. On a top
// strip, a title measured as 62 by 15 without an icon gives 4 + 62 + 22 = 88 by 4 + 15 = 19.
CSize CQXVPAutoHideButton::CalcSize() const {
    const int b = 2 * s_borderSize + s_margin;
    if (m_pAutoHideWindow == nullptr)
        return CSize(b, b);
    const QXVGlobalData& data = GlobalDataInstance();
    const BOOL bIcon = m_pAutoHideWindow->GetIcon(FALSE) != nullptr;
    const CSize sizeIcon = bIcon ? CSize(data.smallIconWidth, data.smallIconHeight) : CSize(0, 0);
    const CSize sizeText = GetTextSize();
    const BOOL bHorz = IsHorizontal();
    int nExtra = s_margin + s_textOnlyPadding;
    if (bIcon) {
        // A hidden or empty title has length 0, so a 16-pixel icon alone needs just 4 + 16 + 3 =
        // 23 along the strip.
        const BOOL bTextAlong = bHorz ? sizeText.cx >= 1 : sizeText.cy >= 1;
        nExtra = bTextAlong ? s_iconTextGap + (bHorz ? sizeIcon.cx : sizeIcon.cy) : s_margin + 1;
    }
    CSize size = bHorz
                     ? CSize(b + sizeText.cx + sizeIcon.cx + nExtra, b + std::max(sizeIcon.cy, sizeText.cy))
                     : CSize(b + std::max(sizeIcon.cx, sizeText.cx), b + sizeText.cy + sizeIcon.cy + nExtra);
    if (const CQXVPDockBarRow* pRow = m_pParentBar != nullptr ? m_pParentBar->GetDockBarRow() : nullptr) {
        // Every strip of a row is as thick as the thickest.
        const int nAcross = pRow->CalcMaxBarExtent() - pRow->GetExtraSpace();
        // The row can only make the button thicker; its length is left alone.
        if (bHorz)
            size.cy = std::max<int>(size.cy, nAcross);
        else
            size.cx = std::max<int>(size.cx, nAcross);
    }
    return size;
}

void CQXVPAutoHideButton::OnFillBackground(CDC* pDC, CRect rect) {
    VisualManagerInstance()->OnFillAutoHideButtonBackground(pDC, rect, this);
}

void CQXVPAutoHideButton::OnDrawBorder(CDC* pDC, CRect rectBounds, CRect rectBorderSize) {
    VisualManagerInstance()->OnDrawAutoHideButtonBorder(pDC, rectBounds, rectBorderSize, this);
}

void CQXVPAutoHideButton::OnDraw(CDC* pDC) {
    // The button is drawn as on a top strip, the edge facing the pane open, then turned to its side.
    CRect rectBorderSize(s_borderSize, 0, s_borderSize, s_borderSize);
    switch (m_dwAlignment & CBRS_ALIGN_ANY) {
    case CBRS_ALIGN_LEFT:
        GlobalUtilsInstance().RotateRect(rectBorderSize, -90);
        break;
    case CBRS_ALIGN_RIGHT:
        GlobalUtilsInstance().RotateRect(rectBorderSize, 90);
        break;
    case CBRS_ALIGN_BOTTOM:
        // A half turn moves the side without a border from the top to the bottom.
        GlobalUtilsInstance().RotateRect(rectBorderSize, 180);
        break;
    default:
        break;
    }
    // The fill stops short of the border and runs right to the edge on the side that has none.
    CRect rectFill = m_rect;
    rectFill.DeflateRect(rectBorderSize.left, rectBorderSize.top, rectBorderSize.right,
                         rectBorderSize.bottom);
    OnFillBackground(pDC, rectFill);
    OnDrawBorder(pDC, m_rect, rectBorderSize);
    // Without a pane there is neither icon nor title, so fill and border are all that is drawn.
    if (m_pAutoHideWindow == nullptr)
        return;

    const QXVGlobalData& data = GlobalDataInstance();
    CRect rectContent = m_rect;
    rectContent.DeflateRect(s_margin, s_margin);
    const BOOL bHorz = IsHorizontal();
    if (HICON hIcon = m_pAutoHideWindow->GetIcon(FALSE)) {
        const CSize sizeIcon(data.smallIconWidth, data.smallIconHeight);
        // The icon is centred across the strip and set one more margin in along it. For a button
        // starting at 0 the content starts at 2 and the icon at 4.
        const CPoint pt =
            bHorz ? CPoint(rectContent.left + s_margin, rectContent.CenterPoint().y - sizeIcon.cy / 2)
                  : CPoint(rectContent.CenterPoint().x - sizeIcon.cx / 2, rectContent.top + s_margin);
        ::DrawIconEx(pDC->GetSafeHdc(), pt.x, pt.y, hIcon, sizeIcon.cx, sizeIcon.cy, 0, nullptr, DI_NORMAL);
        // Counted from the content's edge, not the icon's end: 2 + 16 + 10 = 28, while the icon
        // ends at 20, which leaves 8 pixels between them.
        if (bHorz)
            rectContent.left += sizeIcon.cx + s_iconTextGap;
        else
            rectContent.top += sizeIcon.cy + s_iconTextGap;
    } else if (bHorz) {
        // Half of the extra length CalcSize adds when there is no icon: (2 + 20) / 2 = 11.
        rectContent.left += (s_margin + s_textOnlyPadding) / 2;
    } else {
        rectContent.top += (s_margin + s_textOnlyPadding) / 2;
    }

    CString strText;
    m_pAutoHideWindow->GetWindowText(strText);
    // Tested after the icon is drawn, so a strip with hidden titles still shows its icons, and
    // before the DC is changed, so there is nothing to restore.
    if (strText.IsEmpty() || IsTextHidden())
        return;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(VisualManagerInstance()->GetAutoHideButtonTextColor(this));
    if (bHorz) {
        // SelectObject takes a non-const font; the cast only meets its signature, and the shared
        // font is not changed.
        CFont* pOldFont = pDC->SelectObject(const_cast<CFont*>(&data.fontRegular));
        pDC->DrawText(strText, rectContent, DT_SINGLELINE | DT_VCENTER);
        pDC->SelectObject(pOldFont);
    } else {
        // The vertical font runs downwards from its origin, which lies at the right of the text.
        CFont* pOldFont = pDC->SelectObject(const_cast<CFont*>(&data.fontVert));
        TEXTMETRIC tm{};
        pDC->GetTextMetrics(&tm);
        // Half the text height, rounded up, to the right of the centre: with a height of 13 and
        // the centre at 10, x is 17 and the text covers 4 to 17.
        const int x = rectContent.CenterPoint().x + (tm.tmHeight + 1) / 2;
        // Width and height are swapped because DrawText lays the line out in its reading
        // direction. The turned text therefore falls outside this rectangle, and without DT_NOCLIP
        // it would be cut off.
        CRect rectText(x, rectContent.top, x + rectContent.Height(), rectContent.top + rectContent.Width());
        pDC->DrawText(strText, rectText, DT_SINGLELINE | DT_NOCLIP);
        pDC->SelectObject(pOldFont);
    }
    // Colour and mode are put back because the DC belongs to the caller, who may go on drawing
    // with it.
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
}

// The slide starts only when the pane's visibility differs from what is asked, but the flag is set
// even for a pane already in sight. Hiding never clears it.
void CQXVPAutoHideButton::ShowAttachedWindow(BOOL bShow) {
    if (m_pAutoHideWindow == nullptr)
        return;
    const BOOL bVisible = m_pAutoHideWindow->IsWindowVisible();
    if (bShow != bVisible)
        m_pAutoHideWindow->BeginSlide(bShow, TRUE);
    // The strip of the pane shown last stays the active one of its group when the pane slides back,
    // so that the group keeps a title in sight.
    if (bShow && m_pParentBar != nullptr)
        m_pParentBar->SetThirdStateFlag(TRUE);
}

// The pane does the work, and the group's first bar is passed on as given; a button without a pane
// does nothing.
void CQXVPAutoHideButton::UnSetAutoHideMode(CQXVPDockingControlBar* pFirstBarInGroup) {
    if (m_pAutoHideWindow != nullptr)
        m_pAutoHideWindow->LeaveAutoHideMode(pFirstBarInGroup);
}
