/*
 * Paints the gradient face of the customize button and the background of tool box buttons.
 * OnDrawGradientButtonFace works from the back forward: outline, inner gradient, then glyphs.
 * FillToolBoxButton leaves its fill to FillHighlightedArea and reports whether it painted
 * anything.
 */
#include "platform/afx/Wnd.h"
#include "platform/gdi/DC.h"
#include "ui/foundation/DrawManager.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/LookDrawing.h"
#include "ui/foundation/VisualManager2003.h"

// A non-zero nState selects the highlight colours, whatever its value. bHorz is the direction of
// the bar and decides which edges get the outline.
void CQXVPVisualManager2003::OnDrawGradientButtonFace(CDC* pDC, CRect rect, BOOL bHorz, int nState,
                                                      BOOL bArrow, BOOL bChevron) {
    const CRect button = rect;
    const COLORREF A = nState != 0 ? colorHighlightFirst : colorButtonFaceSecond;
    const COLORREF B = nState != 0 ? colorHighlightSecond : colorButtonFaceFirst;
    const COLORREF E = CQXVPDrawManager::ScaleColor(A, 90);
    CPen penA(PS_SOLID, 1, A);
    CPen penB(PS_SOLID, 1, B);
    CPen* pOldPen = pDC->SelectObject(&penA);

    // Two passes draw a two-pixel outline whose corners are softened by the end pixels.
    for (int i = 0; i < 2; i++) {
        if (bHorz) {
            // The second pass moves one pixel right and one pixel inward, so with left 0 and right
            // 12 the lines start at x 0 and then at 1.
            const int x1 = rect.left + i;
            const int x2 = rect.right - 2 + i;
            // Needed on the second pass too, because the lower edge of the first one left penB
            // selected.
            pDC->SelectObject(&penA);
            pDC->MoveTo(x1, rect.top + i);
            pDC->LineTo(x2, rect.top + i);
            pDC->SetPixel(x1, rect.top + i, E);
            pDC->SetPixel(x2, rect.top + i, E);

            const int y = rect.bottom - 1 - i;
            pDC->SelectObject(&penB);
            pDC->MoveTo(x1, y);
            pDC->LineTo(x2, y);
            pDC->SetPixel(x2, y, A);
            pDC->SetPixel(x2 + 1, y, A);
        } else {
            const int y1 = rect.top + i;
            const int y2 = rect.bottom - 2 + i;
            pDC->SelectObject(&penB);
            pDC->MoveTo(rect.left + i, y1);
            pDC->LineTo(rect.left + i, y2);
            pDC->SetPixel(rect.left + i, y1, A);
            pDC->SetPixel(rect.left + i, y2, A);

            const int x = rect.right - 1 - i;
            pDC->SelectObject(&penA);
            pDC->MoveTo(x, y1);
            pDC->LineTo(x, y2);
            pDC->SetPixel(x, y1, E);
        }
    }
    pDC->SelectObject(pOldPen);

    if (bHorz) {
        // Keeps the inner gradient off the outline just drawn, which is two pixels deep.
        rect.DeflateRect(0, 2);
        rect.left += 2;
    } else {
        rect.DeflateRect(2, 0);
        rect.top += 2;
    }
    CQXVPDrawManager dm(*pDC);
    dm.FillGradient(rect, B, A, bHorz);

    // The customize arrow sits in the end part of the button, the chevron in its start; each is
    // drawn white one pixel right and down, then black over it, so it reads as engraved.
    const CSize glyph = qxvlook::GlyphSize();
    const int margin = GetCustomizeButtonMargin();
    auto engrave = [pDC](int nGlyph, CRect area) {
        CRect shadow = area;
        shadow.OffsetRect(1, 1);
        qxvlook::DrawGlyphCentered(pDC, nGlyph, shadow, 3);
        qxvlook::DrawGlyphCentered(pDC, nGlyph, area, 0);
    };
    if (bArrow) {
        CRect area = button;
        if (bHorz) {
            // The glyph's part of the button is its size plus a margin on both sides: a height of
            // 5 with a margin of 2 takes the last 9 rows.
            area.top = area.bottom - (glyph.cy + 2 * margin);
        } else {
            area.left = area.right - (glyph.cx + 2 * margin);
        }
        engrave(bHorz ? 29 : 30, area);
    }
    if (bChevron) {
        CRect area = button;
        if (bHorz) {
            area.bottom = area.top + glyph.cy + 2 * margin;
        } else {
            area.right = area.left + glyph.cx + 2 * margin;
        }
        engrave(bHorz ? 31 : 32, area);
    }
}

// Returns FALSE without painting for a button that is neither highlighted nor checked, so a caller
// must not count on a background in that case.
BOOL CQXVPVisualManager2003::FillToolBoxButton(CDC* pDC, CRect rect, const QXVToolBoxButtonFacts& button,
                                               UINT /*uiState*/) {
    // No window means not checked. Any non-zero answer counts, so BST_INDETERMINATE is treated
    // like BST_CHECKED.
    const BOOL checked = button.window != nullptr && button.window->SendMessage(BM_GETCHECK) != 0;
    // Highlighting hides the checked look when both apply.
    if (button.isHighlighted)
        FillHighlightedArea(pDC, rect, &brushHighlightFace, QXVButtonFacts{});
    else if (checked)
        FillHighlightedArea(pDC, rect, &brushCheckedFace, QXVButtonFacts{});
    else
        return FALSE;
    qxvlook::FrameSolid(pDC, rect, colorHighlightBorder);
    return TRUE;
}
