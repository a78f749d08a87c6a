/*
 * Paints the button from back to front: face, border, image and text, then the focus rectangle.
 * DrawItem calls these as virtual steps, so a derived button can replace one and keep the rest.
 * OnDrawBorder hands back the rectangle left for the content, shifted when the button is down, and
 * OnDraw lays out image and text inside it. Hot, checked and mouse-pressed come from the button's
 * own flags, while focus, disabled and the Space key's press come from the item state.
 */
#include "platform/gdi/Brush.h"
#include "platform/gdi/Font.h"
#include "ui/controls/Button.h"
#include "ui/foundation/DrawState.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/GlyphImages.h"
#include "ui/foundation/VisualManager.h"
#include "ui/toolbars/MemDC.h"

namespace {
// What the look's button and a missing border leave of the face on every side.
constexpr int kPlainContentInset = 2;
} // namespace

void CQXVPButton::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
    CQXVPMemDC memDC(*CDC::FromHandle(lpDIS->hDC), this);
    CDC* pDC = &memDC.GetDC();
    const CRect rectClient = lpDIS->rcItem;
    const UINT uiState = lpDIS->itemState;

    OnFillBackground(pDC, rectClient);
    // A copy, because the border step shrinks and shifts it; the focus rectangle is later drawn
    // from the unchanged client area and so stays put when the content moves.
    CRect rectContent = rectClient;
    if (m_bDrawBorder)
        OnDrawBorder(pDC, rectContent, uiState);
    else
        rectContent.DeflateRect(kPlainContentInset, kPlainContentInset);

    CFont* pOldFont = SelectFont(pDC);
    pDC->SetBkMode(TRANSPARENT);
    OnDraw(pDC, rectContent, uiState);
    // The previous font goes back because the selected one belongs to whoever set it and must not
    // stay in the device context.
    pDC->SelectObject(pOldFont);

    if ((uiState & ODS_FOCUS) != 0 && m_bDrawFocus)
        OnDrawFocusRect(pDC, rectClient);
}

// Returns the font that was selected before, which the caller must select again. SizeToContent
// uses it as well, so text is measured in the font it is drawn with.
CFont* CQXVPButton::SelectFont(CDC* pDC) {
    const HFONT hFont = m_hFont != nullptr ? m_hFont : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    return pDC->SelectObject(CFont::FromHandle(hFont));
}

void CQXVPButton::OnFillBackground(CDC* pDC, const CRect& rectClient) {
    // The value -1 stands for no colour of its own, and the shared button-face brush is used.
    if (m_clrFace == static_cast<COLORREF>(-1)) {
        pDC->FillRect(rectClient, &GlobalDataInstance().brushBtnFace);
        return;
    }
    CBrush brush(m_clrFace);
    pDC->FillRect(rectClient, &brush);
}

// On return rectClient is the room for the content. A raised 3D border on a 100 x 30 button draws
// two one-pixel rings and leaves (2,2)-(98,28); pressed, the same area is moved by the default
// offset of 2 to (4,4)-(100,30).
void CQXVPButton::OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState) {
    if (m_nFlatStyle == BUTTONSTYLE_NOBORDERS) {
        rectClient.DeflateRect(kPlainContentInset, kPlainContentInset);
        return;
    }
    // When the look's button answers FALSE, the classic border below is drawn instead.
    if (UsesVisualManagerLook() &&
        VisualManagerInstance()->OnDrawPushButton(pDC, rectClient, this, uiState)) {
        rectClient.DeflateRect(kPlainContentInset, kPlainContentInset);
        return;
    }
    const QXVGlobalData& data = GlobalDataInstance();
    // Held down by the mouse, or by the Space key, which only the platform button sees.
    const BOOL bPressed = IsPressed() || (uiState & ODS_SELECTED) != 0;
    // A checked button is drawn sunken like a pressed one, its content shifted too.
    if (!bPressed && !m_bChecked) {
        // A flat button at rest has no border, and its content gets the whole rectangle.
        if (m_nFlatStyle == BUTTONSTYLE_FLAT && !m_bHighlighted)
            return;
        pDC->Draw3dRect(rectClient, data.colorBtnHighlight, data.colorBtnShadow);
        rectClient.DeflateRect(1, 1);
        // The second ring makes the full raised edge. A semi-flat button has it at rest and loses
        // it while hot, leaving a single thin ring.
        if (m_nFlatStyle == BUTTONSTYLE_3D || (m_nFlatStyle == BUTTONSTYLE_SEMIFLAT && !m_bHighlighted)) {
            pDC->Draw3dRect(rectClient, data.colorBtnLight, data.colorBtnDarkShadow);
            rectClient.DeflateRect(1, 1);
        }
        return;
    }
    // The same rings with light and shadow exchanged make the face look sunken.
    pDC->Draw3dRect(rectClient, data.colorBtnShadow, data.colorBtnHighlight);
    rectClient.DeflateRect(1, 1);
    if (m_nFlatStyle != BUTTONSTYLE_FLAT) {
        pDC->Draw3dRect(rectClient, data.colorBtnDarkShadow, data.colorBtnLight);
        rectClient.DeflateRect(1, 1);
    }
    rectClient.OffsetRect(m_sizePushOffset);
}

void CQXVPButton::OnDrawFocusRect(CDC* pDC, const CRect& rectClient) {
    const BOOL bBorder = m_bDrawBorder && m_nFlatStyle != BUTTONSTYLE_NOBORDERS;
    CRect rectFocus = rectClient;
    // Two pixels keep the focus rectangle inside both border rings; without a border one is
    // enough.
    rectFocus.DeflateRect(bBorder ? 2 : 1, bBorder ? 2 : 1);
    pDC->DrawFocusRect(rectFocus);
}

// Chooses the set first, then the state. A checked button without a checked image uses the
// unchecked set, and a disabled one without a disabled image falls through to the hot image, if
// the pointer is over it, and then to the normal one. Null therefore means that even the chosen
// set's normal image is absent.
CQXVPToolBarImages* CQXVPButton::CurrentImages(BOOL bDisabled) {
    const BOOL bChecked = m_bChecked && m_ImageChecked.IsValid();
    CQXVPToolBarImages& normal = bChecked ? m_ImageChecked : m_Image;
    CQXVPToolBarImages& hot = bChecked ? m_ImageCheckedHot : m_ImageHot;
    CQXVPToolBarImages& disabled = bChecked ? m_ImageCheckedDisabled : m_ImageDisabled;
    if (bDisabled && disabled.IsValid())
        return &disabled;
    if (m_bHighlighted && hot.IsValid())
        return &hot;
    return normal.IsValid() ? &normal : nullptr;
}

void CQXVPButton::DrawImage(CDC* pDC, CPoint ptImage, BOOL bDisabled) {
    if (m_nStdImageId >= 0) {
        // A disabled glyph of -1 keeps the normal glyph for the disabled state.
        const int nGlyph = bDisabled && m_nStdImageDisabledId >= 0 ? m_nStdImageDisabledId : m_nStdImageId;
        CQXVPGlyphImages::Draw(pDC, nGlyph, CRect(ptImage, m_sizeImage), m_nStdImageState);
        return;
    }
    CQXVPToolBarImages* pImages = CurrentImages(bDisabled);
    if (pImages == nullptr)
        return;
    // Without an image of its own for the disabled state, the normal one is drawn greyed.
    const BOOL bGrey = bDisabled && pImages != &m_ImageDisabled && pImages != &m_ImageCheckedDisabled;
    CQXVPDrawState ds;
    // A successful PrepareDrawImage must be matched by EndDrawImage; after a failed one nothing is
    // drawn and nothing is ended.
    if (!pImages->PrepareDrawImage(ds))
        return;
    pImages->DrawImage(pDC, ptImage.x, ptImage.y, 0, FALSE, bGrey);
    pImages->EndDrawImage(ds);
}

void CQXVPButton::OnDraw(CDC* pDC, const CRect& rect, UINT uiState) {
    const BOOL bDisabled = (uiState & ODS_DISABLED) != 0;
    CString strText;
    GetWindowText(strText);
    const BOOL bShowText = m_bDrawText && !strText.IsEmpty();
    CRect rectText = rect;

    const CSize sizeImage = m_sizeImage;
    // Room is set aside only when there is something to draw in it; otherwise the text would make
    // way for an empty place.
    if (sizeImage.cx > 0 && (m_nStdImageId >= 0 || CurrentImages(bDisabled) != nullptr)) {
        // Centred both ways, which stands when no text is shown. With text, one coordinate is
        // replaced below according to the image position.
        CPoint ptImage(rect.left + (rect.Width() - sizeImage.cx) / 2,
                       rect.top + (rect.Height() - sizeImage.cy) / 2);
        if (bShowText) {
            // The outer edge gets half the margin, the gap to the text a whole one. With rect.left
            // 2, a 16-pixel image on the left and the margin of 10, the image starts at 2 + 5 = 7
            // and the text at 7 + 16 + 10 = 33.
            const int nEdge = GetImageHorzMargin() / 2;
            switch (m_nImagePosition) {
            case ImageOnTop:
                ptImage.y = rect.top + GetVertMargin();
                rectText.top = ptImage.y + sizeImage.cy + GetVertMargin();
                break;
            case ImageOnRight:
                ptImage.x = rect.right - nEdge - sizeImage.cx;
                rectText.right = ptImage.x - GetImageHorzMargin();
                break;
            default:
                ptImage.x = rect.left + nEdge;
                rectText.left = ptImage.x + sizeImage.cx + GetImageHorzMargin();
                break;
            }
        }
        DrawImage(pDC, ptImage, bDisabled);
    }
    if (!bShowText)
        return;

    UINT uiDTFlags = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
    // BS_CENTER is the BS_LEFT and BS_RIGHT bits together, so the mask reads both; with neither or
    // both set the text is centred.
    switch (GetStyle() & BS_CENTER) {
    case BS_LEFT:
        uiDTFlags |= DT_LEFT;
        break;
    case BS_RIGHT:
        uiDTFlags |= DT_RIGHT;
        break;
    default:
        uiDTFlags |= DT_CENTER;
        break;
    }
    if ((GetExStyle() & (WS_EX_RTLREADING | WS_EX_LAYOUTRTL)) != 0)
        uiDTFlags |= DT_RTLREADING;
    OnDrawText(pDC, rectText, strText, uiDTFlags, uiState);
}

void CQXVPButton::OnDrawText(CDC* pDC, const CRect& rect, const CString& strText, UINT uiDTFlags,
                             UINT uiState) {
    const QXVGlobalData& data = GlobalDataInstance();
    COLORREF clrText = m_clrText;
    // A colour given to SetTextColor holds in the disabled state too; the grey applies only when
    // none was set.
    if (clrText == static_cast<COLORREF>(-1))
        clrText = (uiState & ODS_DISABLED) != 0 ? data.colorGrayText : data.colorBtnText;
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    CRect rectText = rect;
    pDC->DrawText(strText, rectText, uiDTFlags);
    pDC->SetTextColor(clrOld);
}
