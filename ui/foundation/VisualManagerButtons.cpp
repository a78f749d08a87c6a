// The base look: toolbar and menu buttons, combo boxes and edit boxes on toolbars.

#include "platform/afx/BarStyles.h"
#include "platform/gdi/DC.h"
#include "platform/user/SystemApi.h"
#include "ui/foundation/DrawManager.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/LookDrawing.h"
#include "ui/foundation/LookSubjects.h"
#include "ui/foundation/ToolBarImages.h"
#include "ui/foundation/VisualManager.h"

void CQXVPVisualManager::OnFillButtonInterior(CDC* pDC, CQXVPButtonSubject* pButton, CRect rect,
                                              QXVButtonState state) {
    FillButtonInterior(pDC, ButtonFactsOf(pButton), rect, state);
}

// Paints only what goes on top of the bar's own background. For most states that is nothing, and
// the early returns leave the background showing.
void CQXVPVisualManager::FillButtonInterior(CDC* pDC, const QXVButtonFacts& button, CRect rect,
                                            QXVButtonState state) {
    if (button.kind == QXVButtonFacts::Kind::ShowAll) {
        if (state == ButtonsIsHighlighted) {
            CQXVPDrawManager dm(*pDC);
            dm.HighlightRect(rect);
        }
        return;
    }
    // With dithering switched off, a menu button on a popup menu bar still goes on to the checked
    // test below.
    if (!ditherCheckedButtons && !(button.kind == QXVButtonFacts::Kind::MenuButton && button.onPopupMenuBar))
        return;
    if (button.kind == QXVButtonFacts::Kind::Outlook || button.customizeMode || state == ButtonsIsHighlighted)
        return;
    // An indeterminate button is dithered just like a checked one. A highlighted button has
    // already returned, so its interior stays plain even when it is checked.
    if ((button.style & (TBBS_CHECKED | TBBS_INDETERMINATE)) == 0)
        return;
    // The inset keeps the pattern clear of the button's edge. With system borders 1 pixel wide, a
    // 24 by 22 button gets a 20 by 18 pattern.
    rect.DeflateRect(2 * GetSystemMetrics(SM_CXBORDER), 2 * GetSystemMetrics(SM_CYBORDER));
    CQXVPToolBarImages::FillDitheredRect(pDC, &rect);
}

void CQXVPVisualManager::OnDrawButtonBorder(CDC* pDC, CQXVPButtonSubject* pButton, CRect& rect,
                                            QXVButtonState state) {
    DrawButtonBorder(pDC, ButtonFactsOf(pButton), rect, state);
}

// The order of the two colours makes the effect: dark first looks pressed in, light first looks
// raised. Any other state draws nothing, and the rectangle is left unchanged although it is passed
// by reference.
void CQXVPVisualManager::DrawButtonBorder(CDC* pDC, const QXVButtonFacts& button, CRect& rect,
                                          QXVButtonState state) {
    const QXVGlobalData& data = GlobalDataInstance();
    const COLORREF dark =
        button.kind == QXVButtonFacts::Kind::Outlook ? data.colorBarDarkShadow : data.colorBarShadow;
    if (state == ButtonsIsPressed)
        pDC->Draw3dRect(&rect, dark, data.colorBarHighlight);
    else if (state == ButtonsIsHighlighted)
        pDC->Draw3dRect(&rect, data.colorBarHighlight, dark);
}

void CQXVPVisualManager::OnDrawMenuButtonBorder(CDC* pDC, CQXVPButtonSubject* pButton, CRect rect,
                                                QXVButtonState state) {
    const QXVButtonFacts button = MenuButtonFactsOf(pButton);
    // In the flat look a menu button with its menu open gets no border from here. In all other
    // cases it shares the toolbar button's border.
    if (flatButtonLook && button.isDroppedDown)
        return;
    DrawButtonBorder(pDC, button, rect, state);
}

COLORREF CQXVPVisualManager::GetToolbarButtonTextColor(CQXVPButtonSubject* pButton, QXVButtonState state) {
    return ToolbarButtonTextColor(ButtonFactsOf(pButton), state);
}

// The first matching rule decides, so the order of the tests matters. An Outlook button is settled
// first and never reaches the highlight colour.
COLORREF CQXVPVisualManager::ToolbarButtonTextColor(const QXVButtonFacts& button,
                                                    QXVButtonState state) const {
    const QXVGlobalData& data = GlobalDataInstance();
    // While the user customizes, a button shows whether it can be kept, not its command's state.
    const BOOL disabled = button.customizeMode ? !button.canBeStored : (button.style & TBBS_DISABLED) != 0;
    if (button.kind == QXVButtonFacts::Kind::Outlook)
        return disabled ? data.colorBarFace : data.colorWindow;
    // A calendar button's own colour wins even when the button is disabled. Without one, days
    // outside the current month are grey, and the remaining days follow the common rules below.
    if (button.kind == QXVButtonFacts::Kind::Calendar) {
        if (button.ownTextColor != static_cast<COLORREF>(-1))
            return button.ownTextColor;
        if (!button.inCurrentMonth)
            return data.colorGrayText;
    }
    // This comes before the highlight test so that a disabled button stays grey under the pointer.
    if (disabled)
        return data.colorGrayText;
    if (state == ButtonsIsHighlighted && button.hotTextColor != static_cast<COLORREF>(-1))
        return button.hotTextColor;
    return data.colorBarText;
}

void CQXVPVisualManager::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                               BOOL bIsHighlighted, CQXVPButtonSubject*) {
    QXVGlobalData& data = GlobalDataInstance();
    const COLORREF oldText = pDC->GetTextColor();
    pDC->FillRect(&rect, &data.brushBarFace);
    qxvlook::FrameSolid(pDC, rect, data.colorBarHighlight);
    // A dropped button moves its frame by one pixel, and the glyph, placed from the moved
    // rectangle, by one more. With a left edge of 100 the frame starts at 101 and the glyph area
    // at 102. When not dropped, the glyph area starts at 101.
    if (bIsDropped) {
        rect.OffsetRect(1, 1);
        pDC->Draw3dRect(&rect, data.colorBarShadow, data.colorBarHighlight);
    } else if (bIsHighlighted) {
        pDC->Draw3dRect(&rect, data.colorBarHighlight, data.colorBarShadow);
    }
    CRect glyphArea = rect;
    glyphArea.OffsetRect(1, 1);
    qxvlook::DrawGlyphCentered(pDC, 0, glyphArea, bDisabled ? qxvlook::GlyphGray : qxvlook::GlyphBlack);
    // The caller gets its text colour back whatever the glyph drawing did to it.
    pDC->SetTextColor(oldText);
}

// A combo box at rest has no border. Dropped and highlighted look the same here: one dark frame in
// the flat look, otherwise a sunken one.
void CQXVPVisualManager::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL, BOOL bIsDropped, BOOL bIsHighlighted,
                                           CQXVPButtonSubject*) {
    if (!bIsDropped && !bIsHighlighted)
        return;
    const QXVGlobalData& data = GlobalDataInstance();
    if (flatButtonLook)
        qxvlook::FrameSolid(pDC, rect, data.colorBarDarkShadow);
    else
        pDC->Draw3dRect(&rect, data.colorBarShadow, data.colorBarHighlight);
}

void CQXVPVisualManager::OnDrawEditBorder(CDC* pDC, CRect rect, BOOL, BOOL bIsHighlighted,
                                          CQXVPButtonSubject*) {
    // The edge is drawn only while the edit box is highlighted, and the disabled flag plays no
    // part.
    if (bIsHighlighted)
        pDC->DrawEdge(&rect, EDGE_SUNKEN, BF_RECT);
}
