// The XP look: toolbar buttons, menu items, caption buttons and floating frames, drawn from what
// the records of LookSubjects.h tell of them.

#include "platform/afx/BarStyles.h"
#include "platform/gdi/DC.h"
#include "ui/foundation/DrawManager.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/LookDrawing.h"
#include "ui/foundation/VisualManagerXP.h"

namespace {

BOOL IsMenuItem(const QXVButtonFacts& button) {
    return button.kind == QXVButtonFacts::Kind::MenuButton && button.onPopupMenuBar;
}

// A toolbar's menu button whose popup is open below, above or beside it.
BOOL IsDroppedMenuButton(const QXVButtonFacts& button) {
    return button.kind == QXVButtonFacts::Kind::MenuButton && !button.onPopupMenuBar && button.isDroppedDown;
}

} // namespace

// Picks one brush and one rect from the button's facts, then fills once. A state other than
// pressed or highlighted paints nothing, even for a checked button.
void CQXVPVisualManagerXP::FillButtonInterior(CDC* pDC, const QXVButtonFacts& button, CRect rect,
                                              QXVButtonState state) {
    if (state != ButtonsIsPressed && state != ButtonsIsHighlighted)
        return;
    if (button.customizeMode && !button.keepsCustomizeHighlight)
        return;
    // Without ditherCheckedButtons, only menu items on a popup get their interior filled here.
    if (!IsMenuItem(button) && !ditherCheckedButtons)
        return;
    // DrawButtonBorder makes the same test and the same cut, which keeps fill and frame aligned. A
    // highlighted item on a popup keeps its full rect.
    if (!(button.onPopupMenuBar && state == ButtonsIsHighlighted)) {
        rect.right--;
        rect.bottom--;
    }
    // Each later fact overrides the brush an earlier one chose. A pressed state is the button's
    // pressed style, which a toolbar sets on the button it draws pressed.
    CBrush* pBrush = &brushHighlightFace;
    if (((button.style & TBBS_PRESSED) != 0 || state == ButtonsIsPressed) && !button.onPopupMenuBar)
        pBrush = &brushPressedFace;
    // An open menu button takes the bar's background in place of a highlight, and its fill is
    // stretched toward the popup once that has a window.
    if (IsDroppedMenuButton(button)) {
        if (button.popupHasWindow)
            ExtendRectTowardPopup(rect, button.dropDirection, button.popupNarrower);
        pBrush = &brushBarBkgnd;
    }
    const BOOL checked = (button.style & TBBS_CHECKED) != 0;
    // Checked overrides the dropped look as well: the pressed face while highlighted, the checked
    // face while pressed.
    if (checked)
        pBrush = state == ButtonsIsHighlighted ? &brushPressedFace : &brushCheckedFace;
    if (button.kind == QXVButtonFacts::Kind::MenuButton && (button.style & TBBS_DISABLED) != 0)
        pBrush = &brushMenuLight;
    // An unchecked button leaves a pixel free for the frame. Pressed on a toolbar, (0, 0, 23, 22)
    // is first cut to (0, 0, 22, 21) and then filled as (1, 1, 21, 20); a checked one fills the
    // whole cut rect.
    if (!checked)
        rect.DeflateRect(1, 1);
    FillHighlightedArea(pDC, rect, pBrush, button);
}

// rect is a reference, so the caller gets it back cut or stretched, unlike the copy
// FillButtonInterior works on.
void CQXVPVisualManagerXP::DrawButtonBorder(CDC* pDC, const QXVButtonFacts& button, CRect& rect,
                                            QXVButtonState state) {
    if (state != ButtonsIsPressed && state != ButtonsIsHighlighted)
        return;
    if (!(button.onPopupMenuBar && state == ButtonsIsHighlighted)) {
        rect.right--;
        rect.bottom--;
    }
    COLORREF frame = colorHighlightBorder;
    if (IsDroppedMenuButton(button) && button.popupHasWindow) {
        ExtendRectTowardPopup(rect, button.dropDirection, button.popupNarrower);
        frame = colorMenuBorder;
        const QXVGlobalData& data = GlobalDataInstance();
        // The shadow is left out at 8 bits per pixel or fewer, in black high contrast, for
        // right-to-left popups and in customize mode. It is drawn before the frame so that the
        // frame ends up on top.
        if (shadowDroppedButton && !button.popupRTL && !button.customizeMode && data.bitsPerPixel > 8 &&
            !data.highContrastBlack && !button.popupSuppressesShadow) {
            CQXVPDrawManager dm(*pDC);
            dm.DrawShadow(rect, menuShadowDepth, 100, 75, nullptr, nullptr, colorMenuShadowBase, TRUE);
        }
    }
    // For a pressed item this takes back the cut made above; a highlighted one was not cut, so its
    // frame ends one pixel below the given rect.
    if (button.onPopupMenuBar && (button.style & TBBS_CHECKED) != 0)
        rect.bottom++;
    qxvlook::FrameSolid(pDC, rect, frame);
}

void CQXVPVisualManagerXP::HighlightMenuItem(CDC* pDC, const QXVButtonFacts& button, CRect rect,
                                             COLORREF& clrText) {
    const BOOL disabled = (button.style & TBBS_DISABLED) != 0;
    CBrush* pBrush = disabled ? &brushMenuLight : &brushHighlightFace;
    FillHighlightedArea(pDC, rect, pBrush, button);
    qxvlook::FrameSolid(pDC, rect, colorHighlightBorder);
    if (button.popupHasWindow)
        OnFillMenuItemHighlight(pDC, rect);

    // An item that starts inside the image column carries the highlight into it.
    const int m = GetMenuButtonPadding();
    const int x = rect.left;
    // With a padding of 3 this admits x from 3 to 39, and the band then ends at 16 + 6 - 1 = 21,
    // or 22 when checked. An item at 3 gets a band from 4 to 21, while one at 20 gives an empty
    // band that is skipped.
    if (IsMenuItem(button) && m - 1 < x && x <= 2 * (m + MenuImageWidth()) + 1) {
        const int edge = MenuImageWidth() + 2 * m - 1 + ((button.style & TBBS_CHECKED) != 0 ? 1 : 0);
        CRect band(x + 1, rect.top, edge, rect.bottom);
        if (band.right > band.left) {
            // The frame goes first because the fill covers its left and right lines. Only the top
            // and bottom lines survive, so no upright line cuts the band off from the rest of the
            // highlight.
            qxvlook::FrameSolid(pDC, band, colorHighlightBorder);
            band.DeflateRect(0, 1);
            FillHighlightedArea(pDC, band, pBrush, button);
        }
    }
    if (disabled)
        clrText = GlobalDataInstance().colorGrayText;
    else
        clrText = IsLight(colorHighlightFace, 129) ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

COLORREF CQXVPVisualManagerXP::ToolbarButtonTextColor(const QXVButtonFacts& button,
                                                      QXVButtonState state) const {
    const QXVGlobalData& data = GlobalDataInstance();
    // While customizing, an Outlook button's disabled style is ignored and canBeStored alone
    // decides whether its text is grey.
    if (button.kind == QXVButtonFacts::Kind::Outlook) {
        const BOOL disabled =
            button.customizeMode ? !button.canBeStored : (button.style & TBBS_DISABLED) != 0;
        return disabled ? data.colorGrayText : data.colorBarText;
    }
    if (state == ButtonsIsHighlighted && (button.style & (TBBS_CHECKED | TBBS_PRESSED)) != 0)
        return data.colorHighlightText;
    return CQXVPVisualManager::ToolbarButtonTextColor(button, state);
}

void CQXVPVisualManagerXP::DrawCaptionButton(CDC* pDC, const QXVCaptionButtonFacts& button, BOOL bActive,
                                             BOOL bDisabled, int nImageID) {
    if (button.isHidden)
        return;
    const CRect rect = button.rect;
    // Being disabled cancels the fill and the frame whatever the button's other flags say. For a
    // marked button that is enabled, the bActive passed in is replaced: pushed and focused gives
    // TRUE, focused alone gives FALSE.
    const BOOL marked = button.isPushed || button.isFocused || button.isDroppedDown;
    BOOL active = bActive;
    if (!bDisabled && marked) {
        // A pushed button reads as active on its darker face; a hot one as inactive on the light one.
        const BOOL sunken = button.isPushed && (button.isFocused || button.isDroppedDown);
        FillHighlightedArea(pDC, rect, sunken ? &brushPressedFace : &brushHighlightFace, QXVButtonFacts{});
        active = sunken;
    }
    const int glyph = nImageID == -1 ? button.iconId : nImageID;
    const CSize size = qxvlook::GlyphSize();
    const CPoint at(rect.left + (rect.Width() - size.cx) / 2, rect.top + (rect.Height() - size.cy) / 2);
    DrawCaptionButtonGlyph(pDC, button, glyph, active, bDisabled, at);
    if (!bDisabled && marked)
        qxvlook::FrameSolid(pDC, rect, GlobalDataInstance().colorBarDarkShadow);
}

void CQXVPVisualManagerXP::DrawCaptionButtonGlyph(CDC* pDC, const QXVCaptionButtonFacts& button, int nImageID,
                                                  BOOL bActive, BOOL bDisabled, CPoint ptImage) {
    const int nState = CaptionGlyphState(bDisabled, button.isPushed, button.isFocused, button.foreground,
                                         bActive, colorPressedFace, colorHighlightFace);
    qxvlook::DrawGlyphAt(pDC, nImageID, ptImage, nState);
}

// What the frame holds is tested before its activity, so bActive matters only for a frame with
// neither a toolbar nor a tasks pane. The returned colour is for the caption's text.
COLORREF CQXVPVisualManagerXP::FillMiniFrameCaption(CDC* pDC, CRect rectCaption,
                                                    const QXVMiniFrameFacts& frame, BOOL bActive) {
    QXVGlobalData& data = GlobalDataInstance();
    if (frame.holdsToolBar) {
        pDC->FillRect(rectCaption, &brushFloatBorder);
        return data.colorCaptionText;
    }
    if (frame.holdsTasksPane) {
        pDC->FillRect(rectCaption, &data.brushBarFace);
        return data.colorBarText;
    }
    pDC->FillRect(rectCaption, bActive ? &data.brushActiveCaption : &data.brushInactiveCaption);
    return data.colorCaptionText;
}

void CQXVPVisualManagerXP::DrawMiniFrameBorder(CDC* pDC, const QXVMiniFrameFacts& frame, CRect rectBorder,
                                               CRect rectBorderSize) {
    if (!frame.holdsTasksPane) {
        CQXVPVisualManager::DrawMiniFrameBorder(pDC, frame, rectBorder, rectBorderSize);
        return;
    }
    DrawFloatBorder(pDC, rectBorder, rectBorderSize, &GlobalDataInstance().brushLight);
}

// The inner bands are painted over the inside edge of the outer ones, so the order matters. With
// (0, 0, 200, 100) and a border of 5, the inside (5, 5, 195, 95) grows to (3, 3, 197, 97), leaving
// 3 pixels of the float brush and 2 of pInner. A side thinner than 2 would push the inner band
// outside the border.
void CQXVPVisualManagerXP::DrawFloatBorder(CDC* pDC, CRect rectBorder, CRect rectBorderSize, CBrush* pInner) {
    FillBorderBands(pDC, rectBorder, rectBorderSize, &brushFloatBorder);
    CRect inner = rectBorder;
    inner.DeflateRect(rectBorderSize.left, rectBorderSize.top, rectBorderSize.right, rectBorderSize.bottom);
    inner.InflateRect(2, 2);
    FillBorderBands(pDC, inner, CRect(2, 2, 2, 2), pInner);
}

// The button's facts play no part in this flat fill, which is why callers without a button can
// pass an empty record.
void CQXVPVisualManagerXP::FillHighlightedArea(CDC* pDC, CRect rect, CBrush* pBrush, const QXVButtonFacts&) {
    pDC->FillRect(rect, pBrush);
}
