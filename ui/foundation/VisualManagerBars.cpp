// The base look: bars, grippers, separators, sliders, captions and floating frames.

#include "platform/afx/BarStyles.h"
#include "platform/gdi/DC.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/LookDrawing.h"
#include "ui/foundation/LookSubjects.h"
#include "ui/foundation/VisualManager.h"

namespace {

// A bar placed in a dialog takes the button colours, as the dialog's own controls do.
COLORREF LightOf(const QXVBarFacts& bar) {
    const QXVGlobalData& data = GlobalDataInstance();
    return bar.inDialog ? data.colorBtnHighlight : data.colorBarHighlight;
}

// Must test the same flag as LightOf, since the two colours are used as a pair. If one read the
// button set and the other the bar set, a bevel would mix two palettes.
COLORREF DarkOf(const QXVBarFacts& bar) {
    const QXVGlobalData& data = GlobalDataInstance();
    return bar.inDialog ? data.colorBtnShadow : data.colorBarShadow;
}

} // namespace

// Turns the bar object into plain facts and hands over to FillBarBackground. The other handlers
// here that forward work the same way, so the drawing itself reads facts or an alignment value and
// not the window object.
void CQXVPVisualManager::OnFillBarBackground(CDC* pDC, CQXVPBarSubject* pBar, CRect rectClient,
                                             CRect rectClip, BOOL bNCArea) {
    FillBarBackground(pDC, BarFactsOf(pBar), rectClient, rectClip, bNCArea);
}

void CQXVPVisualManager::FillBarBackground(CDC* pDC, const QXVBarFacts& bar, CRect rectClient, CRect rectClip,
                                           BOOL) {
    QXVGlobalData& data = GlobalDataInstance();
    // A caption bar is filled over its whole client area, whatever the clip rectangle says. A
    // background of -1 means the bar has no colour of its own, so the shadow colour stands in.
    if (bar.kind == QXVBarFacts::Kind::CaptionBar) {
        pDC->FillSolidRect(&rectClient, bar.background != static_cast<COLORREF>(-1) ? bar.background
                                                                                    : data.colorBarShadow);
        return;
    }
    // An empty clip rectangle counts as no clip given and the whole client area is painted.
    // Otherwise only the clip rectangle is filled.
    pDC->FillRect(rectClip.IsRectEmpty() ? &rectClient : &rectClip,
                  bar.inDialog ? &data.brushBtnFace : &data.brushBarFace);
}

void CQXVPVisualManager::OnDrawBarBorder(CDC* pDC, CQXVPBarSubject* pBar, CRect& rect) {
    DrawBarBorder(pDC, BarFactsOf(pBar), rect);
}

// The rectangle is both input and output: it comes in as the outer bounds and leaves as what
// remains inside the border. A floating bar, or one without any border style, returns early with
// it unchanged.
void CQXVPVisualManager::DrawBarBorder(CDC* pDC, const QXVBarFacts& bar, CRect& rect) {
    const DWORD style = bar.barStyle;
    if (bar.isFloating || (style & CBRS_BORDER_ANY) == 0)
        return;
    const COLORREF light = LightOf(bar);
    const COLORREF dark = DarkOf(bar);
    qxvlook::FillBarBorderLines(pDC, rect, style, light, dark, rect.Width());
    // A bar that cannot float gets a two-row groove across its top, painted over whatever the
    // border lines put there. With a top of 10, row 10 is dark and row 11 is light. FillSolidRect
    // leaves its colour behind as the DC's background colour, so the old one is saved and put
    // back.
    if (!bar.canFloat) {
        const COLORREF oldBk = pDC->GetBkColor();
        pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, dark);
        pDC->FillSolidRect(rect.left, rect.top + 1, rect.Width(), 1, light);
        pDC->SetBkColor(oldBk);
    }
    // This has to come last, because the lines above are placed from the outer bounds.
    qxvlook::DeflateByBarBorder(rect, style);
}

void CQXVPVisualManager::OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CQXVPBarSubject* pBar) {
    DrawBarGripper(pDC, rectGripper, bHorz, BarFactsOf(pBar));
}

// Draws raised ridges across the middle of the gripper: one in the look2000 style, otherwise two.
// Each is 3 pixels thick and they start 4 apart, which leaves a 1 pixel gap. The inset only
// shortens them at their ends.
void CQXVPVisualManager::DrawBarGripper(CDC* pDC, CRect rect, BOOL bHorz, const QXVBarFacts& bar) {
    const COLORREF light = LightOf(bar);
    const COLORREF dark = DarkOf(bar);
    const int ridges = look2000 ? 1 : 2;
    const int inset = look2000 ? 3 : 2;
    constexpr int ridgeThickness = 3;
    constexpr int ridgeStep = 4;
    if (bHorz) {
        rect.DeflateRect(0, inset);
        // The start is moved back from the centre so that the group sits around it. For x from 0
        // to 10 the centre is 5: two ridges cover 3 to 6 and 7 to 10, right edges excluded, while
        // a single one covers 4 to 7.
        const int first = rect.CenterPoint().x - (look2000 ? 1 : 2);
        for (int i = 0; i < ridges; ++i) {
            const CRect ridge(first + i * ridgeStep, rect.top, first + i * ridgeStep + ridgeThickness,
                              rect.bottom);
            pDC->Draw3dRect(&ridge, light, dark);
            // Draw3dRect gives the bottom left corner to the dark bottom edge. This pixel makes
            // the light left edge run the full height.
            if (!look2000)
                pDC->SetPixel(ridge.left, ridge.bottom - 1, light);
        }
    } else {
        // Shifting the top by one moves the centre only when the sum of top and bottom is odd.
        // With top 0 and bottom 11 the centre goes from 5 to 6, so the first of the two ridges
        // starts at 4.
        if (!look2000)
            rect.top += 1;
        rect.DeflateRect(inset, 0);
        const int first = rect.CenterPoint().y - (look2000 ? 1 : 3) + (look2000 ? 0 : 1);
        for (int i = 0; i < ridges; ++i) {
            const CRect ridge(rect.left, first + i * ridgeStep, rect.right,
                              first + i * ridgeStep + ridgeThickness);
            pDC->Draw3dRect(&ridge, light, dark);
            // Here the top right corner is the one that the dark right edge has taken, so it is
            // turned light again to complete the top edge.
            if (!look2000)
                pDC->SetPixel(ridge.right - 1, ridge.top, light);
        }
    }
}

void CQXVPVisualManager::OnDrawSeparator(CDC* pDC, CQXVPBarSubject* pBar, CRect rect, BOOL bIsHoriz) {
    DrawSeparator(pDC, BarFactsOf(pBar), rect, bIsHoriz);
}

// On a horizontal bar the separator is an upright line, and on a vertical bar a level one. The
// rectangle is narrowed to two pixels around its centre, so 10 to 20 becomes 14 to 16. With the
// dark colour passed first, the dark and light lines lie side by side and look like a groove.
void CQXVPVisualManager::DrawSeparator(CDC* pDC, const QXVBarFacts& bar, CRect rect, BOOL bIsHoriz) {
    if (bIsHoriz) {
        const int center = rect.CenterPoint().x;
        rect.left = center - 1;
        rect.right = center + 1;
    } else {
        const int center = rect.CenterPoint().y;
        rect.top = center - 1;
        rect.bottom = center + 1;
    }
    pDC->Draw3dRect(&rect, DarkOf(bar), LightOf(bar));
}

void CQXVPVisualManager::OnDrawSlider(CDC* pDC, CQXVPSlider* pSlider, CRect rect, BOOL bAutoHideMode) {
    DrawSlider(pDC, SliderAlignmentOf(pSlider), rect, bAutoHideMode);
}

void CQXVPVisualManager::DrawSlider(CDC* pDC, DWORD alignment, CRect rect, BOOL bAutoHideMode) {
    QXVGlobalData& data = GlobalDataInstance();
    pDC->FillRect(&rect, &data.brushBarFace);
    if (!bAutoHideMode)
        return;
    // Only an auto-hide slider gets an edge line, on the side opposite to its alignment: a
    // left-aligned one has it on the right. Right and bottom edges are dark and left and top edges
    // light, as on a raised surface. The chain stops at the first matching bit, so at most one
    // edge is drawn.
    if (alignment & CBRS_ALIGN_LEFT)
        pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), data.colorBarDarkShadow);
    else if (alignment & CBRS_ALIGN_RIGHT)
        pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), data.colorBarHighlight);
    else if (alignment & CBRS_ALIGN_TOP)
        pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, data.colorBarDarkShadow);
    else if (alignment & CBRS_ALIGN_BOTTOM)
        pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, data.colorBarHighlight);
}

// Fills the caption and returns the text colour that belongs to that fill. Both depend on the same
// flag, so text and background stay matched.
COLORREF CQXVPVisualManager::OnFillBarCaption(CDC* pDC, CQXVPDockingControlBar*, BOOL bActive,
                                              CRect rectCaption, CRect) {
    const QXVGlobalData& data = GlobalDataInstance();
    pDC->FillSolidRect(&rectCaption, bActive ? data.colorActiveCaption : data.colorInactiveCaption);
    return bActive ? data.colorCaptionText : data.colorInactiveCaptionText;
}

COLORREF CQXVPVisualManager::OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption,
                                                    CQXVPMiniFrameSubject* pFrameWnd, BOOL bActive) {
    return FillMiniFrameCaption(pDC, rectCaption, MiniFrameFactsOf(pFrameWnd), bActive);
}

COLORREF CQXVPVisualManager::FillMiniFrameCaption(CDC* pDC, CRect rectCaption, const QXVMiniFrameFacts& frame,
                                                  BOOL bActive) {
    // A floating toolbar has no focus of its own to show, so its caption always looks active.
    const BOOL active = bActive || frame.holdsToolBar;
    const QXVGlobalData& data = GlobalDataInstance();
    // Fill and returned text colour both use the adjusted flag. Using bActive for one of them
    // would put inactive text on an active caption whenever the frame holds a toolbar.
    pDC->FillSolidRect(&rectCaption, active ? data.colorActiveCaption : data.colorInactiveCaption);
    return active ? data.colorCaptionText : data.colorInactiveCaptionText;
}

void CQXVPVisualManager::OnDrawCaptionButton(CDC* pDC, CQXVPCaptionButtonSubject* pButton, BOOL bActive,
                                             BOOL bHorz, BOOL bMaximized, BOOL bDisabled, int nImageID) {
    DrawCaptionButton(pDC, CaptionButtonFactsOf(pButton, bHorz, bMaximized), bActive, bDisabled, nImageID);
}

void CQXVPVisualManager::DrawCaptionButton(CDC* pDC, const QXVCaptionButtonFacts& button, BOOL bActive,
                                           BOOL bDisabled, int nImageID) {
    const QXVGlobalData& data = GlobalDataInstance();
    CRect rect = button.rect;
    // Being pushed is not enough to look sunken: the button must also be focused or dropped down.
    const BOOL sunken = button.isPushed && (button.isFocused || button.isDroppedDown);
    const int glyph = nImageID == -1 ? button.iconId : nImageID;

    // The glyph colour is settled in order: disabled wins, then the button's own foreground, then
    // the active state. A foreground picks white only if all three channels reach 193, so (193,
    // 193, 193) gives white and (192, 255, 255) gives black.
    int state = qxvlook::GlyphBlack;
    if (bDisabled)
        state = qxvlook::GlyphGray;
    else if (button.foreground != static_cast<COLORREF>(-1))
        state = GetRValue(button.foreground) >= 193 && GetGValue(button.foreground) >= 193 &&
                        GetBValue(button.foreground) >= 193
                    ? qxvlook::GlyphWhite
                    : qxvlook::GlyphBlack;
    else if (bActive)
        state = qxvlook::GlyphWhite;

    // The glyph moves in a copy of the rectangle, so the border drawn later stays in place. A
    // dropped-down button shifts its glyph even when it is not sunken.
    CRect glyphArea = rect;
    if (sunken || button.isDroppedDown)
        glyphArea.OffsetRect(1, 1);
    qxvlook::DrawGlyphCentered(pDC, glyph, glyphArea, state);
    if (bDisabled)
        return;

    // A sunken button gets two nested frames with the dark colour first. Outside look2000 every
    // other enabled button is raised with two frames, even at rest. In look2000 a button at rest
    // stays flat, and one in use gets a single thin frame.
    if (sunken) {
        pDC->Draw3dRect(&rect, data.colorBarDarkShadow, data.colorBarLight);
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(&rect, data.colorBarDarkShadow, data.colorBarHighlight);
    } else if (!look2000) {
        pDC->Draw3dRect(&rect, data.colorBarLight, data.colorBarDarkShadow);
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(&rect, data.colorBarHighlight, data.colorBarShadow);
    } else if (button.isFocused || button.isPushed || button.isDroppedDown) {
        pDC->Draw3dRect(&rect, data.colorBarHighlight, data.colorBarShadow);
    }
}

void CQXVPVisualManager::OnDrawMiniFrameBorder(CDC* pDC, CQXVPMiniFrameSubject* pFrameWnd, CRect rectBorder,
                                               CRect rectBorderSize) {
    DrawMiniFrameBorder(pDC, MiniFrameFactsOf(pFrameWnd), rectBorder, rectBorderSize);
}

void CQXVPVisualManager::DrawMiniFrameBorder(CDC* pDC, const QXVMiniFrameFacts& frame, CRect rectBorder,
                                             CRect rectBorderSize) {
    const QXVGlobalData& data = GlobalDataInstance();
    // While the frame is dragged over a docking place its border tells where it would go.
    COLORREF outer = data.colorBarFace;
    if (frame.dragState == 1)
        outer = RGB(0x7F, 0, 0);
    else if (frame.dragState == 2)
        outer = RGB(0, 0, 0x7F);
    // In drag states 1 and 2 the inner frame takes the same colour as the outer one. It then shows
    // on the outermost top and left lines and on the inner bottom and right lines.
    const COLORREF inner = frame.dragState == 1 || frame.dragState == 2 ? outer : data.colorBarShadow;

    pDC->Draw3dRect(&rectBorder, outer, data.colorBarDarkShadow);
    rectBorder.DeflateRect(1, 1);
    pDC->Draw3dRect(&rectBorder, data.colorBarHighlight, inner);
    // rectBorderSize holds four border widths, not a position. The two frames above take 2 pixels
    // of each width, and the rest is covered in the face colour from the inside outwards. With a
    // width of 4, the first frame starts 3 pixels in and the second 2 pixels in.
    rectBorder.DeflateRect(rectBorderSize.left - 2, rectBorderSize.top - 2, rectBorderSize.right - 2,
                           rectBorderSize.bottom - 2);
    qxvlook::FrameSolid(pDC, rectBorder, data.colorBarFace);
    rectBorder.InflateRect(1, 1);
    qxvlook::FrameSolid(pDC, rectBorder, data.colorBarFace);
}

// Draws three nested frames, stepping in one pixel after each, and takes no account of the border
// size passed in. The last one, in the face colour, separates the bevel from the toolbar.
void CQXVPVisualManager::OnDrawFloatingToolbarBorder(CDC* pDC, CQXVPBaseToolBar*, CRect rectBorder, CRect) {
    const QXVGlobalData& data = GlobalDataInstance();
    pDC->Draw3dRect(&rectBorder, data.colorBarFace, data.colorBarDarkShadow);
    rectBorder.DeflateRect(1, 1);
    pDC->Draw3dRect(&rectBorder, data.colorBarHighlight, data.colorBarShadow);
    rectBorder.DeflateRect(1, 1);
    qxvlook::FrameSolid(pDC, rectBorder, data.colorBarFace);
}
