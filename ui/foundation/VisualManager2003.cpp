/*
 * Builds the palette, pens and brushes that a menu, toolbar and tasks-pane look paints with, and
 * answers a few colour, size and theme-drawing queries. OnUpdateSystemColors drives it all: it
 * reopens the theme, classifies the colour scheme, sets the bar colours in the shared global data,
 * lets the XP look refresh, then fills this class's colours and recreates the GDI objects. Later
 * steps read what earlier ones stored, so their order matters. The global data is shared state
 * that this code both reads and overwrites. The remaining methods mostly choose between theme,
 * fixed and system values, or pass a drawing request on.
 */
#include "ui/foundation/VisualManager2003.h"

#include "platform/afx/Button.h"
#include "platform/gdi/DC.h"
#include "platform/user/SystemApi.h"
#include "ui/foundation/DrawManager.h"
#include "ui/foundation/GlobalData.h"

// Runtime class information follows a single parent, the XP look, so IsKindOf knows nothing of the
// theme wrapper that is the second base. Creation by runtime class needs the default constructor.
IMPLEMENT_DYNCREATE(CQXVPVisualManager2003, CQXVPVisualManagerXP)

namespace {

using DM = CQXVPDrawManager;

// The old GDI object is deleted first because the wrapper can own just one handle, and every
// colour refresh comes through here again. A raw handle copied before a refresh is therefore dead
// after it. SolidPen works the same way, with a pen one pixel wide.
void SolidBrush(CBrush& brush, COLORREF color) {
    brush.DeleteObject();
    brush.CreateSolidBrush(color);
}

void SolidPen(CPen& pen, COLORREF color) {
    pen.DeleteObject();
    pen.CreatePen(PS_SOLID, 1, color);
}

} // namespace

CQXVPVisualManager2003::CQXVPVisualManager2003() : CQXVPVisualManagerXP(FALSE) {
    menuShadowDepth = 3;
    shadowHotImages = FALSE;
    fadeInactiveImages = FALSE;
    SetTasksPaneMetrics({.vertMargin = 8,
                         .horzMargin = 8,
                         .groupSpacing = 8,
                         .groupCaptionHeight = 18,
                         .groupCaptionHorzOffset = 3,
                         .groupCaptionVertOffset = 3,
                         .horzOffset = 8,
                         .iconHorzOffset = 5,
                         .spacing = 4});
    colorScheme = -1;
    // The palette is filled during construction, so the object can draw before any system colour
    // change arrives. Virtual calls made from here reach this class's versions, not those of a
    // derived class, which has to refresh again if it overrides GetBaseThemeColor or
    // AdjustGlobalBarColors.
    CQXVPVisualManager2003::OnUpdateSystemColors();
}

CQXVPVisualManager2003::~CQXVPVisualManager2003() = default;

// Black high contrast wins over colour depth: 16 bits per pixel gives TRUE normally but FALSE in
// that scheme, and 8 bits gives FALSE in both.
BOOL CQXVPVisualManager2003::IsRichColor() {
    const QXVGlobalData& data = GlobalDataInstance();
    return data.bitsPerPixel > 8 && !data.highContrastBlack;
}

BOOL CQXVPVisualManager2003::IsThemeActive() const {
    return GetThemeHandle(ThemeWindow) != nullptr;
}

// The function pointer is tested as well as the handle, so a system colour comes back even where
// the theme function could not be obtained.
COLORREF CQXVPVisualManager2003::GetThemedSysColor(HTHEME hTheme, int nColor) const {
    if (hTheme != nullptr && pfnGetThemeSysColor != nullptr) {
        return pfnGetThemeSysColor(hTheme, nColor);
    }
    return ::GetSysColor(nColor);
}

COLORREF CQXVPVisualManager2003::GetWindowColor() const {
    return GetThemedSysColor(GetThemeHandle(ThemeWindow), COLOR_WINDOW);
}

// Without a themed look or an open window theme, the result is the current shared bar face. It
// then depends on when it is called: after AdjustGlobalBarColors it returns the face chosen there.
COLORREF CQXVPVisualManager2003::GetBaseThemeColor() {
    if (isThemedLook && GetThemeHandle(ThemeWindow) != nullptr) {
        return GetThemedSysColor(GetThemeHandle(ThemeWindow), 29);
    }
    return GlobalDataInstance().colorBarFace;
}

// Sets the five shared bar colours. The themed branch picks one face and scales the other four
// from it; the other branch, which also serves themed looks at low colour depth, reads each from
// the button theme or the system. It relies on colorScheme and isThemedLook being current.
void CQXVPVisualManager2003::AdjustGlobalBarColors() {
    QXVGlobalData& data = GlobalDataInstance();
    if (IsRichColor() && isThemedLook) {
        const COLORREF base = GetBaseThemeColor();
        auto T = [this](int nColor) { return GetThemedSysColor(GetThemeHandle(ThemeWindow), nColor); };
        COLORREF face = 0;
        switch (colorScheme) {
        case 2:
            // This blends the two colours that SetUpRichColors later stores as colorBarFirst and
            // colorBarSecond for scheme 2, so the flat face sits between the ends of the bar
            // gradient. Scheme 3 does the same with its own pair and then scales by 95. A change
            // to either formula there needs the same change here.
            face = DM::SmartMixColors(DM::ScaleColor(base, 120), DM::SmartMixColors(base, T(5), 1.0, 2, 1),
                                      1.0, 2, 1);
            break;
        case 3:
            face = DM::ScaleColor(DM::SmartMixColors(DM::SmartMixColors(base, T(15), 0.75, 2, 1),
                                                     DM::SmartMixColors(base, T(5), 1.03, 1, 1), 1.0, 1, 1),
                                  95);
            break;
        default:
            face = DM::SmartMixColors(T(29), T(5), 1.0, 1, 1);
            break;
        }
        data.colorBarFace = face;
        data.colorBarShadow = DM::ScaleColor(face, 70);
        data.colorBarHighlight = DM::ScaleColor(face, 130);
        data.colorBarDarkShadow = DM::ScaleColor(face, 50);
        data.colorBarLight = DM::ScaleColor(face, 110);
    } else {
        const HTHEME hButton = GetThemeHandle(ThemeButton);
        data.colorBarFace = GetThemedSysColor(hButton, COLOR_BTNFACE);
        data.colorBarShadow = GetThemedSysColor(hButton, COLOR_BTNSHADOW);
        data.colorBarHighlight = GetThemedSysColor(hButton, COLOR_BTNHIGHLIGHT);
        data.colorBarDarkShadow = GetThemedSysColor(hButton, COLOR_3DDKSHADOW);
        data.colorBarLight = GetThemedSysColor(hButton, COLOR_3DLIGHT);
    }
    // The shared brush has to match the new face before the XP refresh, which OnUpdateSystemColors
    // runs next.
    SolidBrush(data.brushBarFace, data.colorBarFace);
}

void CQXVPVisualManager2003::OnUpdateSystemColors() {
    OpenThemeHandles();
    colorScheme = GetThemeColorScheme();
    // Only schemes 1 to 3 have formulas of their own; 0, -1 or 4 would count as unthemed. The flag
    // must be set before AdjustGlobalBarColors, which branches on it.
    isThemedLook = colorScheme >= 1 && colorScheme <= 3;

    AdjustGlobalBarColors();
    CQXVPVisualManagerXP::OnUpdateSystemColors();

    QXVGlobalData& data = GlobalDataInstance();
    if (!IsRichColor()) {
        SetUpTasksColorsWithoutRichColor();
    } else {
        // The base colour is fetched after the bar colours are adjusted, since an unthemed look
        // takes the bar face as its base. SetUpTasksColors has to come second because its fallback
        // copies the dock, bar and button colours set here.
        SetUpRichColors(GetBaseThemeColor());
        SetUpTasksColors();
    }

    // The bar colours may have changed after the XP look built its objects from them, so the
    // objects that follow them are rebuilt last, the shared ones too.
    SolidPen(penSeparatorLight, data.colorBarHighlight);
    SolidBrush(brushBarFace2003, data.colorBarFace);
    SolidPen(penTasksBorder, colorTasksBorder);
    SolidBrush(data.brushBarFace, data.colorBarFace);
    SolidPen(data.penBarFace, data.colorBarFace);
    // In a themed look SetUpHighlightColors replaces colorBarShadow after the XP refresh, so a pen
    // made any earlier would keep the scaled shadow from AdjustGlobalBarColors.
    SolidPen(data.penBarShadow, data.colorBarShadow);
    RebuildXPObjects();
}

// Derives the dock and bar gradient ends from the base colour, then hands over to
// SetUpHighlightColors.
void CQXVPVisualManager2003::SetUpRichColors(COLORREF base) {
    const HTHEME hWindow = GetThemeHandle(ThemeWindow);
    const COLORREF T15 = GetThemedSysColor(hWindow, COLOR_BTNFACE);
    const COLORREF T22 = GetThemedSysColor(hWindow, COLOR_3DLIGHT);
    const COLORREF T5 = GetThemedSysColor(hWindow, COLOR_WINDOW);

    switch (colorScheme) {
    case 2:
        colorBarFirst = DM::ScaleColor(base, 120);
        colorDockFirst = DM::SmartMixColors(base, T15, 0.87, 1, 3);
        colorBarSecond = DM::SmartMixColors(base, T5, 1.0, 2, 1);
        colorDockSecond = DM::SmartMixColors(base, T5, 1.03, 1, 1);
        break;
    case 3:
        colorBarFirst = DM::SmartMixColors(base, T15, 0.75, 2, 1);
        colorDockFirst = DM::ScaleColor(base, 120);
        colorBarSecond = colorDockSecond = DM::SmartMixColors(base, T5, 1.03, 1, 1);
        break;
    // Besides scheme 1, this case takes every unthemed look: with colorScheme at -1, the base
    // passed in is the plain bar face and the same mixes apply to it.
    default:
        colorBarFirst = DM::SmartMixColors(base, T15, 0.93, 2, 1);
        colorDockFirst = DM::SmartMixColors(base, T22, 0.99, 2, 1);
        colorBarSecond = colorDockSecond = DM::SmartMixColors(base, T5, 1.03, 1, 1);
        break;
    }
    // The vertical gradient runs the opposite way, starting at the horizontal one's second colour
    // and ending near its first.
    colorBarVertFirst = colorBarSecond;
    colorBarVertSecond = DM::ScaleColor(colorBarFirst, 98);
    // This call stays last because the toolbar border, corner, gripper and separator colours are
    // scaled from the bar colours assigned above.
    SetUpHighlightColors(base);
}

void CQXVPVisualManager2003::SetUpHighlightColors(COLORREF base) {
    QXVGlobalData& data = GlobalDataInstance();
    if (isThemedLook) {
        // A colour the theme cannot give stays 0, as a failed read leaves it.
        COLORREF c1 = 0, c2 = 0, c3 = 0, c4 = 0, c5 = 0;
        ReadThemeColor(ThemeButton, 1, 0, TMT_ACCENTCOLORHINT, &c1);
        ReadThemeColor(ThemeButton, 2, 0, TMT_ACCENTCOLORHINT, &c2);
        ReadThemeColor(ThemeWindow, 18, 0, TMT_FILLCOLORHINT, &c3);
        ReadThemeColor(ThemeButton, 2, 0, TMT_BORDERCOLORHINT, &c4);
        ReadThemeColor(ThemeButton, 1, 5, TMT_ACCENTCOLORHINT, &c5);

        colorMenuItemHighlight = DM::SmartMixColors(c1, c2, 1.3, 1, 1);
        colorHighlightFirst = DM::SmartMixColors(c1, c3, 1.55, 2, 1);
        colorHighlightSecond = DM::SmartMixColors(c1, c2, 1.03, 2, 1);
        colorHighlightDnFirst = DM::SmartMixColors(c1, c3, 1.03, 1, 2);
        colorFloatBorder = DM::SmartMixColors(c4, base, 0.84, 1, 4);
        colorButtonFaceFirst = DM::SmartMixColors(c4, base, 0.63, 1, 3);
        // The shared dark shadow, and the shadow two lines below, replace the values scaled from
        // the face in AdjustGlobalBarColors, so code drawing with the global colours matches these
        // buttons.
        data.colorBarDarkShadow = colorButtonFaceFirst;
        colorButtonFaceSecond = DM::SmartMixColors(c5, base, 1.2, 1, 3);
        data.colorBarShadow = DM::SmartMixColors(c5, base, 1.4, 1, 3);
        colorToolBarBorder = DM::ScaleColor(colorBarFirst, 50);
        colorToolBarCorner = DM::ScaleColor(colorBarSecond, 92);
        colorToolBarCornerInner = DM::ScaleColor(colorBarFirst, 97);
        colorGripperDots = DM::ScaleColor(colorBarVertSecond, 40);
        colorSeparator = DM::ScaleColor(colorBarVertSecond, 81);
        colorHighlightBorder = colorGripperDots;
        colorMenuBorder = DM::ScaleColor(base, 80);
        colorCaptionBarFirst = colorButtonFaceSecond;
        colorCaptionBarSecond = colorButtonFaceFirst;
    } else {
        // The value is 0xFFFFFFFF, which RGB() cannot produce, so it can be told apart from a real
        // colour. This branch leaves colorFloatBorder, colorHighlightBorder and colorMenuBorder
        // unassigned; they keep what they held after the XP refresh.
        colorMenuItemHighlight = static_cast<COLORREF>(-1);
        colorHighlightFirst = colorHighlightFace;
        colorHighlightSecond = colorPressedFace;
        colorHighlightDnFirst = DM::ScaleColor(colorHighlightFace, 120);
        colorButtonFaceFirst = data.colorBarShadow;
        colorButtonFaceSecond = DM::ScaleColor(data.colorBarShadow, 125);
        colorToolBarBorder = DM::ScaleColor(colorBarFirst, 70);
        colorToolBarCorner = data.colorBarLight;
        colorToolBarCornerInner = colorBarFirst;
        colorGripperDots = data.colorBarShadow;
        colorSeparator = data.colorBarShadow;
        colorCaptionBarFirst = data.colorBarShadow;
        colorCaptionBarSecond = data.colorBarDarkShadow;
    }
    // These follow from either branch. Unthemed, the second checked colour is colorHighlightFace
    // scaled by 120 twice, once for colorHighlightDnFirst and once here.
    colorHighlightDnSecond = colorHighlightSecond;
    colorHighlightCheckedFirst = colorHighlightSecond;
    colorHighlightCheckedSecond = DM::ScaleColor(colorHighlightDnFirst, 120);
    colorTabBack = colorBarSecond;
    colorMenuShadowBase = data.colorBarFace;
}

// Takes the tasks pane colours from the Explorer bar theme, or from this look's own gradients when
// that theme is not open, even in a themed look.
void CQXVPVisualManager2003::SetUpTasksColors() {
    const HTHEME hExplorer = GetThemeHandle(ThemeExplorerBar);
    if (isThemedLook && hExplorer != nullptr) {
        // The theme's first gradient colour goes to the second member and its second to the first,
        // so the pair is stored reversed.
        ReadThemeColor(ThemeExplorerBar, 0, 0, TMT_GRADIENTCOLOR1, &colorTasksPaneSecond);
        ReadThemeColor(ThemeExplorerBar, 0, 0, TMT_GRADIENTCOLOR2, &colorTasksPaneFirst);
        ReadThemeColor(ThemeExplorerBar, 5, 0, TMT_FILLCOLOR, &colorTasksCaptionFirst);
        ReadThemeColor(ThemeExplorerBar, 12, 0, TMT_FILLCOLOR, &colorTasksSpecialCaptionFirst);
        // A special caption ends in the ordinary caption's first colour, so that colour has to be
        // read before this line.
        colorTasksSpecialCaptionSecond = colorTasksCaptionFirst;
        ReadThemeColor(ThemeExplorerBar, 5, 0, TMT_FILLCOLOR, &colorTasksInteriorFirst);
        colorTasksInteriorSecond = colorTasksInteriorFirst;
        ReadThemeColor(ThemeExplorerBar, 9, 0, TMT_FILLCOLORHINT, &colorTasksSpecialInteriorFirst);
        colorTasksSpecialInteriorSecond = colorTasksSpecialInteriorFirst;
        ReadThemeColor(ThemeExplorerBar, 5, 0, TMT_BORDERCOLOR, &colorTasksBorder);
        // The ordinary caption runs from the group fill to the border colour, which must already
        // have been read.
        colorTasksCaptionSecond = colorTasksBorder;
        return;
    }
    colorTasksPaneFirst = colorTasksCaptionFirst = colorDockFirst;
    colorTasksPaneSecond = colorTasksCaptionSecond = colorBarSecond;
    colorTasksSpecialCaptionFirst =
        DM::SmartMixColors(colorButtonFaceFirst, colorButtonFaceSecond, 1.0, 1, 1);
    colorTasksSpecialCaptionSecond = colorButtonFaceSecond;
    colorTasksInteriorFirst = colorTasksInteriorSecond = colorBarSecond;
    colorTasksSpecialInteriorFirst = colorTasksSpecialInteriorSecond = colorBarSecond;
    // The border equals the interior colour, so in this fallback it does not stand out from the
    // group's area.
    colorTasksBorder = colorBarSecond;
}

void CQXVPVisualManager2003::SetUpTasksColorsWithoutRichColor() {
    const QXVGlobalData& data = GlobalDataInstance();
    // Every member gets a value here too, so nothing keeps a colour of an earlier palette; the
    // gradients collapse to the flat system colours they would otherwise run between.
    colorDockFirst = colorBarFirst = colorBarVertFirst = data.colorBarFace;
    colorBarVertSecond = data.colorBarFace;
    colorBarSecond = colorDockSecond = data.colorBarLight;
    colorButtonFaceFirst = colorGripperDots = colorToolBarBorder = data.colorBarShadow;
    colorButtonFaceSecond = data.colorBarShadow;
    colorToolBarCorner = colorToolBarCornerInner = data.colorBarFace;
    colorMenuItemHighlight = static_cast<COLORREF>(-1);
    // The inherited highlight, pressed and checked colours stand in for the gradients, so hot,
    // pressed and checked states stay distinct only as far as those three differ.
    colorHighlightFirst = colorHighlightFace;
    colorHighlightSecond = colorHighlightDnFirst = colorHighlightDnSecond = colorPressedFace;
    colorHighlightCheckedFirst = colorHighlightCheckedSecond = colorCheckedFace;
    colorCaptionBarFirst = data.colorBarShadow;
    colorCaptionBarSecond = data.colorBarDarkShadow;

    colorTasksPaneFirst = colorTasksPaneSecond = data.colorWindow;
    colorTasksCaptionFirst = colorTasksCaptionSecond = data.colorBarFace;
    colorTasksSpecialCaptionFirst = colorTasksSpecialCaptionSecond = data.colorBarFace;
    colorTasksInteriorFirst = colorTasksInteriorSecond = data.colorWindow;
    colorTasksSpecialInteriorFirst = colorTasksSpecialInteriorSecond = data.colorWindow;
    // Pane and group interiors are all colorWindow here, so this border colour is what outlines a
    // group.
    colorTasksBorder = data.colorBtnShadow;
}

void CQXVPVisualManager2003::GetSmartDockingMarkerColors(COLORREF& clrBaseGroupBackground,
                                                         COLORREF& clrBaseGroupBorder) {
    if (IsRichColor()) {
        // COLORREF keeps red in the low byte: 0xEEEEF5 is red 245, green 238, blue 238, not the
        // reverse.
        clrBaseGroupBackground = 0xEEEEF5;
        clrBaseGroupBorder = 0xB1B1B1;
        return;
    }
    clrBaseGroupBackground = GlobalDataInstance().colorBarFace;
    clrBaseGroupBorder = GlobalDataInstance().colorBarShadow;
}

COLORREF CQXVPVisualManager2003::GetSmartDockingHighlightColor() {
    if (IsRichColor()) {
        // The scheme is asked for again instead of using the stored colorScheme, so the answer
        // does not depend on the last refresh. As red, green and blue, scheme 1 gives 61, 123,
        // 241.
        switch (GetThemeColorScheme()) {
        case 1:
            return 0xF17B3D;
        case 2:
            return 0x6D92BE;
        case 3:
            return 0xA98286;
        default:
            break;
        }
    }
    // Low colour depth and unlisted schemes both end here. The call names the base look directly,
    // so an override in the XP look would be bypassed.
    return CQXVPVisualManager::GetSmartDockingHighlightColor();
}

int CQXVPVisualManager2003::GetShowAllMenuItemsHeight(CDC* pDC, const CSize& sizeDefault) {
    return CQXVPVisualManagerXP::GetShowAllMenuItemsHeight(pDC, sizeDefault) + 4;
}

// This and the next two methods hand the request on with none of this class's colours, and return
// the helper's result unchanged for the caller to act on.
BOOL CQXVPVisualManager2003::OnDrawPushButton(CDC* pDC, CRect rect, CButton* pButton, UINT uiState) {
    return DrawPushButton(pDC, rect, pButton, uiState);
}

BOOL CQXVPVisualManager2003::OnDrawThemedComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled,
                                                         BOOL bIsDropped, BOOL bIsHighlighted,
                                                         CWnd* /*pCtrl*/) {
    return DrawComboDropButton(pDC, rect, bDisabled, bIsDropped, bIsHighlighted);
}

BOOL CQXVPVisualManager2003::OnDrawThemedControlBorder(CDC* pDC, CRect rect, CWnd* /*pCtrl*/, BOOL bDisabled,
                                                       BOOL bIsHot, BOOL bIsPressed) {
    return DrawControlBorder(pDC, rect, bDisabled, bIsHot, bIsPressed);
}

// Paints nothing; it takes the one-pixel frame off the caller's rectangle, so 100 by 50 comes back
// as 98 by 48.
BOOL CQXVPVisualManager2003::OnDrawToolBoxFrame(CDC* /*pDC*/, CRect& rect) {
    rect.DeflateRect(1, 1);
    return TRUE;
}
