// The base look: small controls — expanding boxes, splitters, the calendar, check boxes, framed
// controls, calculators, browse and spin buttons, auto-hide buttons and application bars.

#include "platform/afx/WindowDC.h"
#include "platform/afx/Wnd.h"
#include "platform/gdi/DC.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/LookDrawing.h"
#include "ui/foundation/VisualManager.h"

// The frame takes colorBox, while the strokes inside use the bar text colour. The horizontal
// stroke is drawn in both states and the vertical one is added when the box is closed, which gives
// a minus or a plus. For a 9 by 9 box at 0, the inset leaves 2 to 7 with its centre at 4, and
// since LineTo leaves out its end point, each stroke covers pixels 2 to 6, evenly around 4.
void CQXVPVisualManager::OnDrawExpandingBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox) {
    QXVGlobalData& data = GlobalDataInstance();
    qxvlook::FrameSolid(pDC, rect, colorBox);
    rect.DeflateRect(2, 2);
    CPen pen(PS_SOLID, 1, data.colorBarText);
    CPen* pOld = pDC->SelectObject(&pen);
    const CPoint center = rect.CenterPoint();
    pDC->MoveTo(rect.left, center.y);
    pDC->LineTo(rect.right, center.y);
    if (!bIsOpened) {
        pDC->MoveTo(center.x, rect.top);
        pDC->LineTo(center.x, rect.bottom);
    }
    // The local pen must leave the device context before it goes out of scope, because GDI does
    // not delete a pen that is still selected.
    pDC->SelectObject(pOld);
}

// Draws two nested rings, a sunken bevel outside and a face-coloured frame one pixel further in.
// The rectangle is a copy, so the inset does not reach the caller.
void CQXVPVisualManager::OnDrawSplitterBorder(CDC* pDC, CSplitterWnd*, CRect rect) {
    const QXVGlobalData& data = GlobalDataInstance();
    pDC->Draw3dRect(&rect, data.colorBarShadow, data.colorBarHighlight);
    rect.DeflateRect(1, 1);
    qxvlook::FrameSolid(pDC, rect, data.colorBarFace);
}

// The rectangle comes by reference but is left unchanged, so the caller can go on using it as the
// full box.
void CQXVPVisualManager::OnDrawSplitterBox(CDC* pDC, CSplitterWnd*, CRect& rect) {
    const QXVGlobalData& data = GlobalDataInstance();
    pDC->Draw3dRect(&rect, data.colorBarFace, data.colorBarShadow);
}

void CQXVPVisualManager::OnFillSplitterBackground(CDC* pDC, CSplitterWnd*, CRect rect) {
    pDC->FillSolidRect(&rect, GlobalDataInstance().colorBarFace);
}

// Besides filling the column, this sets both text colours to light ones that contrast with the
// shadow-coloured fill. They are handed back rather than selected, so the caller applies them when
// it draws the numbers.
void CQXVPVisualManager::OnFillCalendarBarWeekColumn(CDC* pDC, const CRect& rect, COLORREF& clrText,
                                                     COLORREF& clrTextSelected) {
    const QXVGlobalData& data = GlobalDataInstance();
    pDC->FillSolidRect(&rect, data.colorBarShadow);
    clrText = data.colorBarHighlight;
    clrTextSelected = data.colorBarLight;
}

// The returned colour belongs with the inactive caption fill painted here. The text colour of the
// device context itself is not changed.
COLORREF CQXVPVisualManager::OnFillCalendarBarCaption(CDC* pDC, const CRect& rect) {
    const QXVGlobalData& data = GlobalDataInstance();
    pDC->FillSolidRect(&rect, data.colorInactiveCaption);
    qxvlook::FrameSolid(pDC, rect, data.colorInactiveBorder);
    return data.colorInactiveCaptionText;
}

void CQXVPVisualManager::OnDrawCheckBox(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked,
                                        BOOL bEnabled) {
    const QXVGlobalData& data = GlobalDataInstance();
    // The focus rectangle goes on the outermost pixel ring, before the box shrinks, so the later
    // fill does not cover it. DrawFocusRect works by XOR, so drawing it a second time in the same
    // place would erase it.
    if (bHighlighted)
        pDC->DrawFocusRect(&rect);
    rect.DeflateRect(1, 1);
    // A disabled box is filled with the bar face instead of the window colour. That fill is its
    // whole disabled look, as the bevels and the check mark stay the same.
    pDC->FillSolidRect(&rect, bEnabled ? data.colorWindow : data.colorBarFace);
    pDC->Draw3dRect(&rect, data.colorBarDarkShadow, data.colorBarHighlight);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(&rect, data.colorBarShadow, data.colorBarLight);
    // By now the rectangle has shrunk by two pixels on each side, so the mark is centred inside
    // both bevel rings.
    if (bChecked)
        qxvlook::DrawGlyphCentered(pDC, 2, rect, qxvlook::GlyphBlack);
}

// Paints straight onto the control's window, so it needs a live window handle. A null pointer or a
// control without a window is passed over quietly.
void CQXVPVisualManager::OnDrawControlBorder(CWnd* pWndCtrl) {
    if (pWndCtrl == nullptr || pWndCtrl->GetSafeHwnd() == nullptr)
        return;
    const QXVGlobalData& data = GlobalDataInstance();
    // A window device context covers the non-client area too, with its origin at the window's top
    // left corner, so the border can lie on the window's outer edge.
    CWindowDC dc(pWndCtrl);
    CRect rect;
    pWndCtrl->GetWindowRect(&rect);
    // GetWindowRect answers in screen coordinates, while the device context counts from the
    // window's corner. A window at (100, 50, 300, 80) becomes (0, 0, 200, 30).
    rect.OffsetRect(-rect.left, -rect.top);
    dc.Draw3dRect(&rect, data.colorBarDarkShadow, data.colorBarHighlight);
}

void CQXVPVisualManager::OnFillAutoHideButtonBackground(CDC* pDC, CRect rect, CQXVPAutoHideButtonSubject*) {
    pDC->FillRect(&rect, &GlobalDataInstance().brushBarFace);
}

// The four members of rectBorderSize are side widths, not a position. A side with a width of zero
// or less is skipped. Bars that meet at a corner overlap, which does no harm because they share
// one colour.
void CQXVPVisualManager::OnDrawAutoHideButtonBorder(CDC* pDC, CRect rectBounds, CRect rectBorderSize,
                                                    CQXVPAutoHideButtonSubject*) {
    const COLORREF shadow = GlobalDataInstance().colorBarShadow;
    // FillSolidRect goes through the background colour; the caller's text drawing must not notice.
    const COLORREF oldText = pDC->GetTextColor();
    const COLORREF oldBk = pDC->GetBkColor();
    if (rectBorderSize.left > 0)
        pDC->FillSolidRect(rectBounds.left, rectBounds.top, rectBorderSize.left, rectBounds.Height(), shadow);
    if (rectBorderSize.top > 0)
        pDC->FillSolidRect(rectBounds.left, rectBounds.top, rectBounds.Width(), rectBorderSize.top, shadow);
    // The far sides are measured back from the edge: with bounds ending at 50 and a width of 2,
    // the bar starts at 48 and ends flush with the bounds.
    if (rectBorderSize.right > 0)
        pDC->FillSolidRect(rectBounds.right - rectBorderSize.right, rectBounds.top, rectBorderSize.right,
                           rectBounds.Height(), shadow);
    if (rectBorderSize.bottom > 0)
        pDC->FillSolidRect(rectBounds.left, rectBounds.bottom - rectBorderSize.bottom, rectBounds.Width(),
                           rectBorderSize.bottom, shadow);
    pDC->SetBkColor(oldBk);
    pDC->SetTextColor(oldText);
}

COLORREF CQXVPVisualManager::GetAutoHideButtonTextColor(CQXVPAutoHideButtonSubject*) {
    return GlobalDataInstance().colorBarText;
}

// State 1 gives a light fill with a sunken bevel and state 2 the same fill with a raised bevel.
// Other states get the raised bevel alone, so what was painted below stays visible inside it.
BOOL CQXVPVisualManager::OnDrawCalculatorButton(CDC* pDC, CRect rect, CQXVPToolBarImages*, int nState, UINT) {
    QXVGlobalData& data = GlobalDataInstance();
    if (nState == 1) {
        pDC->FillRect(&rect, &data.brushLight);
        pDC->Draw3dRect(&rect, data.colorBarShadow, data.colorBarHighlight);
    } else if (nState == 2) {
        pDC->FillRect(&rect, &data.brushLight);
        pDC->Draw3dRect(&rect, data.colorBarHighlight, data.colorBarShadow);
    } else {
        pDC->Draw3dRect(&rect, data.colorBarHighlight, data.colorBarShadow);
    }
    return TRUE;
}

// Paints the empty field and its sunken edge. The string is not used here, so no digits appear as
// a result of this call.
BOOL CQXVPVisualManager::OnDrawCalculatorDisplay(CDC* pDC, CRect rect, const CString&, BOOL,
                                                 CQXVPCalculator*) {
    QXVGlobalData& data = GlobalDataInstance();
    pDC->FillRect(&rect, &data.brushWindow);
    pDC->Draw3dRect(&rect, data.colorBarShadow, data.colorBarHighlight);
    return TRUE;
}

// Paints in layers: face fill, dark frame, then the inner edge. The colour reference is not
// written, so the caller's value stands.
BOOL CQXVPVisualManager::OnDrawBrowseButton(CDC* pDC, CRect rect, CQXVPEdit*, int nState, COLORREF&) {
    QXVGlobalData& data = GlobalDataInstance();
    pDC->FillRect(&rect, &data.brushBtnFace);
    CRect frame = rect;
    // The frame is a shifted copy that reaches past the button on two sides. A button of (0, 0,
    // 20, 20) gets the frame (0, -1, 21, 20), so its top and right edges fall outside the button
    // while the left and bottom ones stay within it.
    frame.right += 1;
    frame.bottom += 1;
    frame.OffsetRect(0, -1);
    qxvlook::FrameSolid(pDC, frame, data.colorBtnDarkShadow);
    rect.DeflateRect(1, 1);
    pDC->DrawEdge(&rect, nState == 1 ? BDR_SUNKENINNER : BDR_RAISEDINNER, BF_RECT);
    return TRUE;
}

// Draws both halves of the spin button in one call. When bOrientation is set the halves lie side
// by side, otherwise one above the other; index 0 is the left or upper half.
void CQXVPVisualManager::OnDrawSpinButton(CDC* pDC, CRect rectSpin, int nState, BOOL bOrientation,
                                          CQXVPSpinButtonCtrl*) {
    QXVGlobalData& data = GlobalDataInstance();
    rectSpin.DeflateRect(1, 1);
    CRect halves[2] = {rectSpin, rectSpin};
    if (bOrientation) {
        // Both halves share the dividing edge, so there is no gap or overlap. An odd size gives
        // its spare pixel to the second half: a width of 19 splits into 9 and 10.
        halves[0].right = halves[1].left = rectSpin.left + rectSpin.Width() / 2;
    } else {
        halves[0].bottom = halves[1].top = rectSpin.top + rectSpin.Height() / 2;
    }
    pDC->FillRect(&rectSpin, &data.brushBarFace);
    qxvlook::FrameSolid(pDC, rectSpin, data.colorBarHighlight);

    const int glyphs[2] = {bOrientation ? 9 : 7, bOrientation ? 1 : 0};
    // Bit 0x10 greys both glyphs together; there is no separate grey state for one half.
    const int glyphState = (nState & 0x10) ? qxvlook::GlyphGray : qxvlook::GlyphBlack;
    for (int i = 0; i < 2; ++i) {
        // The low two bits name the pressed half: 1 the first, 2 the second, while 0 and 3 match
        // neither. With nState 0x12 the second half is sunken and both glyphs are grey.
        const BOOL pressed = (nState & 3) == i + 1;
        if (pressed)
            pDC->Draw3dRect(&halves[i], data.colorBarShadow, data.colorBarHighlight);
        else
            pDC->Draw3dRect(&halves[i], data.colorBarHighlight, data.colorBarShadow);
        qxvlook::DrawGlyphCentered(pDC, glyphs[i], halves[i], glyphState);
    }
}

void CQXVPVisualManager::OnDrawAppBarBorder(CDC* pDC, CQXVPAppBarWnd*, CRect rectBorder,
                                            CRect rectBorderSize) {
    QXVGlobalData& data = GlobalDataInstance();
    // PatBlt with PATCOPY paints with whichever brush is selected, so a brush must be selected
    // before each call. The shorten value is cut from both ends of every side.
    const auto paintSides = [pDC](const CRect& outer, const CRect& sizes, int shorten) {
        pDC->PatBlt(outer.left + shorten, outer.top, outer.Width() - 2 * shorten, sizes.top, PATCOPY);
        pDC->PatBlt(outer.left + shorten, outer.bottom - sizes.bottom, outer.Width() - 2 * shorten,
                    sizes.bottom, PATCOPY);
        pDC->PatBlt(outer.left, outer.top + shorten, sizes.left, outer.Height() - 2 * shorten, PATCOPY);
        pDC->PatBlt(outer.right - sizes.right, outer.top + shorten, sizes.right, outer.Height() - 2 * shorten,
                    PATCOPY);
    };
    CBrush* pOld = pDC->SelectObject(&data.brushBtnFace);
    paintSides(rectBorder, rectBorderSize, 0);
    rectBorder.DeflateRect(2, 2);
    rectBorderSize.DeflateRect(2, 2);
    // The light pass follows the face pass so that it lies on top. Its sides are cut by one pixel
    // at each end, which leaves the corner pixels in the face colour.
    pDC->SelectObject(&data.brushLight);
    paintSides(rectBorder, rectBorderSize, 1);
    pDC->SelectObject(pOld);
}

void CQXVPVisualManager::OnDrawAppBarCaption(CDC* pDC, CQXVPAppBarWnd*, CRect rectCaption,
                                             const CString& strCaption) {
    QXVGlobalData& data = GlobalDataInstance();
    pDC->FillRect(&rectCaption, &data.brushBarFace);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldText = pDC->SetTextColor(data.colorBarText);
    CFont* pOldFont = pDC->SelectObject(&data.fontBold);
    // The side margin is taken after the fill, so the background still spans the full caption
    // while the text keeps two pixels clear.
    rectCaption.DeflateRect(2, 0);
    pDC->DrawText(strCaption, &rectCaption, DT_SINGLELINE | DT_VCENTER);
    // The font belongs to the shared global data, and the caller's context gets back its own font,
    // text colour and background mode.
    pDC->SelectObject(pOldFont);
    pDC->SetTextColor(oldText);
    pDC->SetBkMode(oldMode);
}

void CQXVPVisualManager::GetSmartDockingMarkerColors(COLORREF& clrBaseGroupBackground,
                                                     COLORREF& clrBaseGroupBorder) {
    const QXVGlobalData& data = GlobalDataInstance();
    clrBaseGroupBackground = data.colorBarFace;
    clrBaseGroupBorder = data.colorBarShadow;
}

COLORREF CQXVPVisualManager::GetSmartDockingHighlightColor() {
    return GlobalDataInstance().colorActiveCaption;
}
