// The colour menu button's stripe of its colour under its image.

#include "platform/gdi/DC.h"
#include "ui/controls/ColorMenuButton.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/VisualManager.h"
#include "ui/foundation/VisualManagerXP.h"
#include "ui/toolbars/ToolBar.h"

#include <algorithm>

// Draws the menu button first and the stripe over it. On a display of 8 bits per pixel the
// button's colours are put in a palette, selected for the stripe and taken out again afterwards.
// Without an image, or without the image list, there is no stripe.
void CQXVPColorMenuButton::OnDraw(CDC* pDC, const CRect& rect, CQXVPToolBarImages* pImages, BOOL bHorz,
                                  BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                  BOOL bGrayDisabledButtons) {
    CQXVPToolbarMenuButton::OnDraw(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                   bGrayDisabledButtons);
    if (!HasImage() || pImages == nullptr)
        return;
    CPalette* pOldPalette = nullptr;
    if (GlobalDataInstance().bitsPerPixel == 8) {
        if (m_Palette.GetSafeHandle() == nullptr && !m_Colors.empty()) {
            // LOGPALETTE already contains one entry, so the buffer has room for one more than the
            // colours need.
            std::vector<BYTE> buffer(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * m_Colors.size());
            auto* pLogPalette = reinterpret_cast<LOGPALETTE*>(buffer.data());
            pLogPalette->palVersion = 0x300;
            // The palette takes at most 256 entries: of 300 colours the first 256 go in.
            pLogPalette->palNumEntries = static_cast<WORD>(std::min<size_t>(m_Colors.size(), 256));
            for (WORD i = 0; i < pLogPalette->palNumEntries; ++i)
                pLogPalette->palPalEntry[i] = {GetRValue(m_Colors[i]), GetGValue(m_Colors[i]),
                                               GetBValue(m_Colors[i]), 0};
            m_Palette.CreatePalette(pLogPalette);
        }
        if (m_Palette.GetSafeHandle() != nullptr) {
            pOldPalette = pDC->SelectPalette(&m_Palette, FALSE);
            pDC->RealizePalette();
        }
    } else {
        // At other depths the palette must be gone, since DrawStripe takes an existing handle as
        // the sign to paint through it.
        m_Palette.DeleteObject();
    }
    DrawStripe(pDC, StripeRect(rect, bHorz), bHighlight, bCustomizeMode);
    if (pOldPalette != nullptr)
        pDC->SelectPalette(pOldPalette, FALSE);
}

CRect CQXVPColorMenuButton::StripeRect(const CRect& rect, BOOL bHorz) const {
    CQXVPVisualManager* pLook = VisualManagerInstance();
    const BOOL bLarge = CQXVPToolBar::IsLargeIcons();
    if (m_bMenuMode) {
        const int nLeft = rect.left + 1 + pLook->GetMenuButtonPadding();
        // Five high, ending two above the bottom: a bottom of 22 gives 15 to 20.
        return CRect(nLeft, rect.bottom - 7, nLeft + CQXVPToolBar::GetMenuImageSize().cx, rect.bottom - 2);
    }
    CRect rectButton = rect;
    if (m_bExtraSize) {
        const CSize sizeExtra = pLook->GetButtonExtraBorder();
        rectButton.DeflateRect(sizeExtra.cx / 2 + 1, sizeExtra.cy / 2 + 1);
    }
    const auto* pBar = DYNAMIC_DOWNCAST(CQXVPToolBar, m_pWndParent);
    const int nImageHeight = pBar != nullptr ? pBar->GetImageSize().cy : CQXVPToolBar::GetMenuImageSize().cy;
    // Starts on the last row of the image's height: with top 0 and an image 16 high it runs from
    // 15 to 20, or to 25 with large icons.
    CRect rectStripe(rectButton.left, rectButton.top + nImageHeight - 1, rectButton.right,
                     rectButton.top + nImageHeight - 1 + (bLarge ? 10 : 5));
    rectStripe.DeflateRect(4, 0);
    // Leaves the arrow free. For a button from 0 to 40 with a glyph 5 wide, the inset gives 4 to
    // 36 and this moves the right edge to 27.
    if (m_bDrawDownArrow && bHorz)
        rectStripe.right -= 4 + GlyphSize().cx;
    if (!bHorz)
        rectStripe.OffsetRect(-1, 3);
    const BOOL bBaseLook = !pLook->IsKindOf(RUNTIME_CLASS(CQXVPVisualManagerXP));
    // Under looks not derived from the XP one, the stripe shifts by one while the button is
    // pressed or its popup is open.
    if (bBaseLook && ((m_nStyle & TBBS_PRESSED) != 0 || IsDroppedDown()))
        rectStripe.OffsetRect(1, 1);
    return rectStripe;
}

// rectStripe is a copy, so the shift for the shadow does not reach the caller.
void CQXVPColorMenuButton::DrawStripe(CDC* pDC, CRect rectStripe, BOOL bHighlight, BOOL bCustomizeMode) {
    CQXVPVisualManager* pLook = VisualManagerInstance();
    const QXVGlobalData& data = GlobalDataInstance();
    const BOOL bDisabled = (m_nStyle & TBBS_DISABLED) != 0;
    const BOOL bPushed = (m_nStyle & (TBBS_CHECKED | TBBS_PRESSED)) != 0;
    if (pLook->shadowHotImages && bHighlight && !bCustomizeMode && !bPushed && !bDisabled) {
        pDC->FillSolidRect(rectStripe, data.colorBtnShadow);
        // The stripe moves up and left by one, leaving the shadow visible along its right and
        // bottom edges.
        rectStripe.OffsetRect(-1, -1);
    }
    const COLORREF color = GetShownColor();
    // PALETTERGB makes GDI match the colour in the selected palette. It sets a high byte, so the
    // plain color is kept for the comparison with the bar face below.
    const COLORREF painted = m_Palette.GetSafeHandle() != nullptr
                                 ? PALETTERGB(GetRValue(color), GetGValue(color), GetBValue(color))
                                 : color;
    pDC->FillSolidRect(rectStripe, bDisabled ? data.colorBtnShadow : painted);
    if (!pLook->IsKindOf(RUNTIME_CLASS(CQXVPVisualManagerXP)))
        pDC->Draw3dRect(rectStripe, data.colorBtnShadow, data.colorBtnLight);
    else if (color == data.colorBarFace)
        pDC->Draw3dRect(rectStripe, data.colorBarDarkShadow, data.colorBarDarkShadow);
}
