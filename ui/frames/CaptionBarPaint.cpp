// The caption bar's drawing: the background and the border strips through the look, the text, the
// image and the button with its drop-down arrow.

#include "platform/afx/PaintDC.h"
#include "platform/afx/WindowDC.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/Image.h"
#include "platform/gdi/Pen.h"
#include "ui/foundation/DrawState.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/VisualManager.h"
#include "ui/frames/CaptionBar.h"
#include "ui/toolbars/MemDC.h"

// Paints from the rectangles the last layout left, without measuring anything itself. The
// background must come first since it fills the whole client area. The text colour, font and
// transparent mode are set once here, and both OnDrawButton and OnDrawText rely on them.
void CQXVPCaptionBar::OnPaint() {
    CPaintDC dcPaint(this);
    // Declared after dcPaint, so it is destroyed first, while the paint DC it was built on still
    // exists.
    CQXVPMemDC memDC(dcPaint, this);
    CDC& dc = memDC.GetDC();
    CRect rectClient;
    GetClientRect(rectClient);
    OnDrawBackground(&dc, rectClient);

    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    // The value -1 means no colour was set, and the current look then supplies one.
    const COLORREF clrText = m_clrBarText != static_cast<COLORREF>(-1)
                                 ? m_clrBarText
                                 : VisualManagerInstance()->GetCaptionBarTextColor(this);
    const COLORREF clrOldText = dc.SetTextColor(clrText);
    HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), GetCurrentFont());
    if (!m_rectButton.IsRectEmpty())
        OnDrawButton(&dc, m_rectButton, m_strBtnText, m_bBtnEnabled);
    if (!m_rectDrawText.IsRectEmpty())
        OnDrawText(&dc, m_rectDrawText, m_strText);
    if (!m_rectImage.IsRectEmpty())
        OnDrawImage(&dc, m_rectImage);
    ::SelectObject(dc.GetSafeHdc(), hOldFont);
    dc.SetTextColor(clrOldText);
    dc.SetBkMode(nOldMode);
}

void CQXVPCaptionBar::OnNcPaint() {
    CWindowDC dc(this);
    CRect rectWindow;
    GetWindowRect(rectWindow);
    // A window DC has its origin at the window's own corner, so the screen rectangle is moved to
    // 0,0. For a bar 40 high with a border of 4, the strips are 0..4 and 36..40.
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
    CRect rectTop = rectWindow;
    rectTop.bottom = rectTop.top + m_nBorderSize;
    CRect rectBottom = rectWindow;
    rectBottom.top = rectBottom.bottom - m_nBorderSize;
    OnDrawBorder(&dc, rectTop);
    OnDrawBorder(&dc, rectBottom);
}

// The bar's own background colour is not an argument here; GetBarFacts carries it.
void CQXVPCaptionBar::OnDrawBackground(CDC* pDC, CRect rect) {
    VisualManagerInstance()->OnFillBarBackground(pDC, this, rect, rect, FALSE);
}

void CQXVPCaptionBar::OnDrawBorder(CDC* pDC, CRect rect) {
    // The strips run past the window's ends so that their 3-D edges show only above and below.
    rect.InflateRect(2, 0);
    VisualManagerInstance()->OnDrawCaptionBarBorder(pDC, this, rect, m_clrBarBorder, m_bFlatBorder);
}

void CQXVPCaptionBar::OnDrawText(CDC* pDC, CRect rect, const CString& strText) {
    pDC->DrawText(strText, rect, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);
}

void CQXVPCaptionBar::OnDrawImage(CDC* pDC, CRect rect) {
    // The icon is tested first and ends the method, so a bitmap set as well is not drawn. The icon
    // is scaled to the rectangle.
    if (m_hIcon != nullptr) {
        ::DrawIconEx(pDC->GetSafeHdc(), rect.left, rect.top, m_hIcon, rect.Width(), rect.Height(), 0, nullptr,
                     DI_NORMAL);
        return;
    }
    if (m_Bitmap.GetCount() == 0)
        return;
    CQXVPDrawState ds;
    const CSize sizeDest = m_bStretchImage ? rect.Size() : m_rectImage.Size();
    // EndDrawImage is reached only after a successful prepare, with the same state object; on
    // failure nothing is drawn.
    if (!m_Bitmap.PrepareDrawImage(ds, sizeDest))
        return;
    m_Bitmap.DrawImage(pDC, rect.left, rect.top, 0);
    m_Bitmap.EndDrawImage(ds);
}

void CQXVPCaptionBar::OnDrawButton(CDC* pDC, CRect rect, const CString& strButton, BOOL bEnabled) {
    // The arrow appears only on a button that has a command and is enabled; otherwise the label
    // gets the arrow's column too.
    const BOOL bArrow = m_uiBtnID != 0 && bEnabled;
    CRect rectText = rect;
    rectText.DeflateRect(m_nHorzElementOffset, 0);
    if (bArrow)
        rectText.right -= kArrowColumn;
    pDC->DrawText(strButton, rectText, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);

    // A button at 140..200 with an offset of 4 leaves the label 144..186, and the triangle is
    // centred at 191, spanning 188..194.
    if (bArrow) {
        // A small triangle pointing down, centred in the arrow's column.
        const int nCenterX = rectText.right + kArrowColumn / 2;
        const int nCenterY = rect.top + rect.Height() / 2;
        const POINT triangle[] = {
            {nCenterX - 3, nCenterY - 1}, {nCenterX + 3, nCenterY - 1}, {nCenterX, nCenterY + 2}};
        const COLORREF clrArrow = pDC->GetTextColor();
        CPen pen(PS_SOLID, 1, clrArrow);
        CBrush brush(clrArrow);
        CPen* pOldPen = pDC->SelectObject(&pen);
        CBrush* pOldBrush = pDC->SelectObject(&brush);
        pDC->Polygon(triangle, 3);
        // The old brush and pen go back before the local ones are destroyed at the end of this
        // block, because GDI objects must not be deleted while selected.
        pDC->SelectObject(pOldBrush);
        pDC->SelectObject(pOldPen);
    }

    const QXVGlobalData& data = GlobalDataInstance();
    // Pressed is tested before hot because both flags may be set. Dark top and left edges make the
    // button look sunken, light ones raised; with neither flag no edge is drawn.
    if (m_bIsBtnPressed)
        pDC->Draw3dRect(rect, data.colorBarShadow, data.colorBarHighlight);
    else if (m_bIsBtnHighlighted)
        pDC->Draw3dRect(rect, data.colorBarHighlight, data.colorBarShadow);
}
