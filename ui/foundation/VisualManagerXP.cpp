/*
 * Derives the flat look's colours from the global system colours and keeps a set of brushes and a
 * pen in step with them. Data flows one way: global data is refreshed, OnUpdateSystemColors
 * computes the colours, and RebuildXPObjects turns them into the GDI objects that the drawing code
 * uses, so a colour changed later has no effect on its brush until that last step runs again. The
 * operations that take a button object read it into a facts record and hand that to the routine
 * that does the work. Two static helpers hold pure decisions: which glyph shade to use and how far
 * a rectangle grows toward its popup.
 */
#include "ui/foundation/VisualManagerXP.h"

#include "platform/gdi/DC.h"
#include "ui/foundation/DrawManager.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/LookDrawing.h"

#include <algorithm>

// Creation through the run-time class passes no arguments, so the constructor's parameter must
// keep its default value.
IMPLEMENT_DYNCREATE(CQXVPVisualManagerXP, CQXVPVisualManager)

CQXVPVisualManagerXP::CQXVPVisualManagerXP(BOOL bIsTemporary) : CQXVPVisualManager(bIsTemporary) {
    look2000 = TRUE;
    menuShadowDepth = 4;
    flatButtonLook = TRUE;
    shadowHotImages = TRUE;
    embossDisabledImages = FALSE;
    fadeInactiveImages = TRUE;
    ditherCheckedButtons = TRUE;
    SetTasksPaneMetrics({.vertMargin = 4,
                         .horzMargin = 4,
                         .groupSpacing = 4,
                         .groupCaptionHeight = 0,
                         .groupCaptionHorzOffset = 0,
                         .groupCaptionVertOffset = 0,
                         .horzOffset = 12,
                         .iconHorzOffset = 5,
                         .spacing = 4});
    joinMenuToButton = TRUE;
    menuGlyphMargin = 1;

    // Has to precede the colour set-up, which reads the colour depth, the contrast flag and the
    // system colours from the global data.
    GlobalDataInstance().UpdateSysColors();
    // Qualified: while this constructor runs the object is an XP look, and a descendant sets up its
    // own colours once its members exist.
    CQXVPVisualManagerXP::OnUpdateSystemColors();
}

CQXVPVisualManagerXP::~CQXVPVisualManagerXP() = default;

COLORREF CQXVPVisualManagerXP::GetWindowColor() const {
    return GlobalDataInstance().colorWindow;
}

void CQXVPVisualManagerXP::OnUpdateSystemColors() {
    QXVGlobalData& data = GlobalDataInstance();

    if (data.bitsPerPixel < 9 || data.highContrastBlack) {
        colorMenuLight = data.colorWindow;
        colorBarBkgnd = data.colorBtnFace;
        // In the black scheme the highlighted, pressed and checked faces are all the same
        // highlight colour, so the fill alone does not tell these states apart.
        if (data.highContrastBlack) {
            colorHighlightFace = data.colorHighlight;
            colorPressedFace = data.colorHighlight;
            colorCheckedFace = data.colorHighlight;
            colorMenuRarelyUsed = data.colorBtnFace;
        } else {
            colorHighlightFace = data.colorBtnFace;
            colorPressedFace = data.colorBtnFace;
            colorCheckedFace = data.colorWindow;
            colorMenuRarelyUsed = data.colorBarLight;
        }
        colorDarkBarFace = data.colorBtnDarkShadow;
        colorMenuBorder = data.colorBtnDarkShadow;
        colorGripper = data.colorBtnShadow;
        colorPaneBorder = data.colorBtnShadow;
        colorSeparator = data.colorBtnShadow;
        colorFloatBorder = data.colorBtnShadow;
        colorTabBack = data.colorBtnFace;
    } else {
        double H = 0;
        double S = 0;
        double L = 0;
        // The two conversions order their arguments differently: this one gives hue, saturation,
        // lightness, while HLStoRGB takes hue, lightness, saturation.
        CQXVPDrawManager::RGBtoHLS(data.colorBarFace, &H, &S, &L);

        // GetWindowColor is virtual, but a call made during this class's constructor reaches this
        // class's version. The result is needed further down, where the highlight and checked
        // faces are mixed with it.
        colorMenuLight = CQXVPDrawManager::LightenColor(GetWindowColor(), 0.976, 0.973, 0.969);

        double saturation = 0;
        // Strengthens a weak tint without colouring a pure grey, whose saturation stays 0. For
        // example, 0.05 becomes 0.15, 0.3 becomes 0.6, and 0.7 is capped at 1.
        if (S >= 0.1) {
            saturation = std::min(2 * S, 1.0);
        } else if (S > 0) {
            saturation = std::min(S + 0.1, 1.0);
        }
        // The lightness goes halfway to white: 0.8 becomes 0.9.
        colorTabBack = CQXVPDrawManager::HLStoRGB(H, std::min((1 + L) / 2, 1.0), saturation);

        // A bar face lighter than 0.9 is used as it is. This also keeps the product in range: 0.9
        // gives 0.927, while 0.98 would give more than 1.
        colorBarBkgnd = L > 0.9 ? data.colorBarFace : CQXVPDrawManager::HLStoRGB(H, 1.03 * L, S);
        colorMenuRarelyUsed = CQXVPDrawManager::ScaleColor(colorBarBkgnd, 94);
        colorDarkBarFace = CQXVPDrawManager::HLStoRGB(H, 0.4 * L, S);

        // Integer thirds and sixths per channel, so the highlight leans toward the menu colour.
        auto mix = [](COLORREF a, COLORREF b, int nB) {
            const int sum = nB + 1;
            return RGB((GetRValue(a) + nB * GetRValue(b)) / sum, (GetGValue(a) + nB * GetGValue(b)) / sum,
                       (GetBValue(a) + nB * GetBValue(b)) / sum);
        };
        // The highlight colour counts for one third here and one sixth in the checked face. With
        // channels 49 and 250 the mixes are 183 and 216 before scaling. The pressed face is
        // derived from this result, so it must come after it.
        colorHighlightFace = CQXVPDrawManager::ScaleColor(mix(data.colorHighlight, colorMenuLight, 2), 105);
        colorPressedFace = CQXVPDrawManager::LightenColor(colorHighlightFace, 0.87, 0.87, 0.87);
        colorCheckedFace = CQXVPDrawManager::ScaleColor(mix(data.colorHighlight, colorMenuLight, 5), 100);
        colorSeparator = CQXVPDrawManager::LightenColor(data.colorBarFace, 0.86, 0.86, 0.86);
        colorPaneBorder = data.colorBarShadow;
        colorMenuBorder = CQXVPDrawManager::ScaleColor(data.colorBarFace, 55);
        colorFloatBorder = CQXVPDrawManager::LightenColor(data.colorBarShadow, 0.85, 0.85, 0.85);
        colorGripper = CQXVPDrawManager::ScaleColor(data.colorBarShadow, 110);
    }

    colorHighlightBorder = data.highContrastBlack ? data.colorBtnDarkShadow : data.colorHighlight;
    // Back to its initial value, so that nothing stored here under the old colours outlives the
    // change.
    colorMenuShadowBase = static_cast<COLORREF>(-1);
    // Must stay last, because the brushes and the pen copy the colours as they are at this moment.
    RebuildXPObjects();
}

// The same wrappers are reused on each colour change, so the old GDI object is deleted before a
// new one is created. The gripper brushes are not among them; CreateTearOffBrushes makes those.
void CQXVPVisualManagerXP::RebuildXPObjects() {
    auto solid = [](CBrush& brush, COLORREF color) {
        brush.DeleteObject();
        brush.CreateSolidBrush(color);
    };
    solid(brushBarBkgnd, colorBarBkgnd);
    solid(brushMenuRarelyUsed, colorMenuRarelyUsed);
    solid(brushMenuLight, colorMenuLight);
    solid(brushHighlightFace, colorHighlightFace);
    solid(brushPressedFace, colorPressedFace);
    solid(brushCheckedFace, colorCheckedFace);
    solid(brushTabBack, colorTabBack);
    solid(brushFloatBorder, colorFloatBorder);
    penSeparator.DeleteObject();
    penSeparator.CreatePen(PS_SOLID, 1, colorSeparator);
}

// The frame lies inside the rectangle, so filling after it would paint it over.
void CQXVPVisualManagerXP::OnFillMenuItemHighlight(CDC* pDC, CRect rect) {
    pDC->FillRect(rect, &brushBarBkgnd);
    pDC->Draw3dRect(rect, colorMenuBorder, colorMenuBorder);
}

void CQXVPVisualManagerXP::CreateTearOffBrushes() {
    // 8 x 8 one-bit patterns, each row a WORD: rows alternately set and clear for the horizontal
    // grippers, every other column set for the vertical ones.
    WORD horz[8];
    WORD vert[8];
    for (int i = 0; i < 8; i++) {
        // Each row takes a full WORD although it has only 8 pixels, since CreateBitmap expects
        // rows aligned to 16 bits.
        horz[i] = (i % 2 == 0) ? 0xFF : 0x00;
        vert[i] = 0xAA;
    }
    CBitmap bitmap;
    brushGripperHorz.DeleteObject();
    // If the bitmap cannot be created, the brush stays empty, its old object having just been
    // deleted. A one-bit pattern brush carries no colours: clear bits take the DC's text colour
    // and set bits its background colour when it is used.
    if (bitmap.CreateBitmap(8, 8, 1, 1, horz)) {
        brushGripperHorz.CreatePatternBrush(&bitmap);
    }
    // The one bitmap object serves both patterns, so it is emptied before the second is created;
    // the finished brush does not need it any more.
    bitmap.DeleteObject();
    brushGripperVert.DeleteObject();
    if (bitmap.CreateBitmap(8, 8, 1, 1, vert)) {
        brushGripperVert.CreatePatternBrush(&bitmap);
    }
}

void CQXVPVisualManagerXP::OnDrawCaptionButtonGlyph(CDC* pDC, CQXVPCaptionButtonSubject* pButton,
                                                    int nImageID, BOOL bActive, BOOL bDisabled,
                                                    CPoint ptImage) {
    DrawCaptionButtonGlyph(pDC, CaptionButtonFactsOf(pButton, FALSE, FALSE), nImageID, bActive, bDisabled,
                           ptImage);
}

// The rectangle stays as it is unless the button's popup has a window.
void CQXVPVisualManagerXP::ExtendMenuButtonRect(CQXVPButtonSubject* pMenuButton, CRect& rect) {
    const QXVButtonFacts button = MenuButtonFactsOf(pMenuButton);
    if (button.popupHasWindow)
        ExtendRectTowardPopup(rect, button.dropDirection, button.popupNarrower);
}

// Both this and FillHighlightedArea are virtual. Overriding the other one also catches the calls
// that arrive here, while overriding this one gives access to the button object.
void CQXVPVisualManagerXP::OnFillHighlightedArea(CDC* pDC, CRect rect, CBrush* pBrush,
                                                 CQXVPButtonSubject* pButton) {
    FillHighlightedArea(pDC, rect, pBrush, ButtonFactsOf(pButton));
}

// The checks run in order of priority: disabled, then a button at rest, then the face behind a
// pushed or focused one. At rest, the button's own text colour, if it has one (not -1), decides
// before the active state does.
int CQXVPVisualManagerXP::CaptionGlyphState(BOOL bDisabled, BOOL bPushed, BOOL bFocused, COLORREF clrOwnText,
                                            BOOL bActive, COLORREF clrPressedFace,
                                            COLORREF clrHighlightFace) {
    if (bDisabled) {
        return 1;
    }
    if (!bPushed && !bFocused) {
        if (clrOwnText != static_cast<COLORREF>(-1)) {
            // All three channels must reach 193, so RGB(255, 255, 0) does not count as light and
            // gives state 0.
            const bool light =
                GetRValue(clrOwnText) >= 193 && GetGValue(clrOwnText) >= 193 && GetBValue(clrOwnText) >= 193;
            return light ? 3 : 0;
        }
        return bActive ? 3 : 0;
    }
    // Pushed wins over focused when both are set. The face is dark only if no channel exceeds 192,
    // so pure blue, RGB(0, 0, 255), still gets the black glyph.
    const COLORREF face = bPushed ? clrPressedFace : clrHighlightFace;
    const bool dark = GetRValue(face) <= 192 && GetGValue(face) <= 192 && GetBValue(face) <= 192;
    return dark ? 3 : 0;
}

// Only the edge facing the popup moves: for direction 1 a bottom of 30 becomes 34, or 31 with a
// narrower popup. Any direction outside 1 to 4 leaves the rectangle alone.
void CQXVPVisualManagerXP::ExtendRectTowardPopup(CRect& rect, int nDropDirection, BOOL bPopupNarrower) {
    const int grow = bPopupNarrower ? 1 : 4;
    switch (nDropDirection) {
    case 1:
        rect.bottom += grow;
        break;
    case 2:
        rect.top -= grow;
        break;
    case 3:
        rect.right += grow;
        break;
    case 4:
        rect.left -= grow;
        break;
    default:
        break;
    }
}
