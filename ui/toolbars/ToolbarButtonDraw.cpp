// How a button paints itself: face, image, text and border, through the current look.

#include "platform/gdi/DC.h"
#include "ui/foundation/DrawState.h"
#include "ui/foundation/ToolBarImages.h"
#include "ui/foundation/VisualManager.h"
#include "ui/toolbars/ToolBar.h"
#include "ui/toolbars/ToolbarButton.h"
#include "ui/toolbars/UserToolIcon.h"

namespace {

// The index of the mnemonic character in a text shown without its markers: the character after the
// first single "&", counted with each "&&" as one character; -1 when there is none.
int MnemonicIndex(const CString& strText) {
    // iShown counts characters as displayed, i as stored. In "A&&B&C" the pair moves i by two but
    // iShown by one, so the answer is 3, the place of "C" in "A&BC". A lone "&" at the end marks
    // nothing and gives -1.
    int iShown = 0;
    for (int i = 0; i < strText.GetLength(); ++i, ++iShown) {
        if (strText[i] != L'&')
            continue;
        if (i + 1 < strText.GetLength() && strText[i + 1] == L'&') {
            ++i;
            continue;
        }
        return i + 1 < strText.GetLength() ? iShown : -1;
    }
    return -1;
}

} // namespace

CQXVPVisualManager::QXVButtonState CQXVPToolbarButton::StateOf(BOOL bHighlight) const {
    // Highlight wins over pressed, so a checked button under the pointer gets the highlighted face
    // and text colour.
    if (bHighlight)
        return CQXVPVisualManager::ButtonsIsHighlighted;
    if (m_nStyle & (TBBS_PRESSED | TBBS_CHECKED))
        return CQXVPVisualManager::ButtonsIsPressed;
    return CQXVPVisualManager::ButtonsIsRegular;
}

void CQXVPToolbarButton::FillInterior(CDC* pDC, const CRect& rect, BOOL bHighlight) {
    if (m_bDisableFill)
        return;
    CQXVPVisualManager::QXVButtonState state = StateOf(bHighlight);
    // While the toolbars are customized a button shows no state of its command.
    if (CQXVPToolBar::IsCustomizeMode() && !CQXVPToolBar::IsAltCustomizeMode() && !m_bLocked)
        state = CQXVPVisualManager::ButtonsIsRegular;
    VisualManagerInstance()->OnFillButtonInterior(pDC, this, rect, state);
}

void CQXVPToolbarButton::OnDraw(CDC* pDC, const CRect& rect, CQXVPToolBarImages* pImages, BOOL bHorz,
                                BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                BOOL bGrayDisabledButtons) {
    CQXVPVisualManager* pLook = VisualManagerInstance();
    // Kept in the member because DrawButtonText chooses its layout from m_bHorz, not from a
    // parameter.
    m_bHorz = bHorz;
    // The face covers the whole rectangle; the extra border taken off below narrows just the room
    // for image and text.
    FillInterior(pDC, rect, bHighlight);

    const CSize sizeImage = pImages != nullptr ? pImages->GetImageSize() : CSize(0, 0);
    CRect rectInternal = rect;
    if (m_bExtraSize) {
        const CSize sizeExtra = pLook->GetButtonExtraBorder();
        rectInternal.DeflateRect(sizeExtra.cx / 2, sizeExtra.cy / 2);
    }

    const BOOL bTextBelow = m_bTextBelow && bHorz;
    const BOOL bInlineText = m_bText && !m_strText.IsEmpty() && !bTextBelow;
    // Measured without the markers, since "&" takes no room when drawn. For a vertical bar cx is
    // still the length along the text, which there runs downwards.
    const CSize sizeText = bInlineText ? pDC->GetTextExtent(TextWithoutMnemonics(m_strText)) : CSize(0, 0);

    // The image is centred in what the inline text leaves, or at the top above text below it.
    CRect rectImageArea = rectInternal;
    // The 6 is the gap of 3 after the image plus the text offset of 3. In a width of 80 with a 40
    // wide text and a 16 wide image, 34 remain, the image starts at 9 and the text at 31, leaving
    // 9 on the right as well.
    if (bInlineText)
        (bHorz ? rectImageArea.right : rectImageArea.bottom) -= sizeText.cx + 6;
    if (bTextBelow)
        rectImageArea.bottom = rectImageArea.top + sizeImage.cy + 6;
    int x = rectImageArea.left + (rectImageArea.Width() - sizeImage.cx) / 2;
    int y = rectImageArea.top + (rectImageArea.Height() - sizeImage.cy) / 2;

    CPoint ptTextOffset(3, 3);
    if (bInlineText) {
        if (bHorz)
            ptTextOffset.y = (rectInternal.Height() - sizeText.cy - 1) / 2;
        else
            ptTextOffset.x = (rectInternal.Width() - sizeText.cy + 1) / 2;
    }

    const BOOL bPushed = (m_nStyle & (TBBS_CHECKED | TBBS_PRESSED)) != 0;
    const BOOL bDisabled = (m_nStyle & TBBS_DISABLED) != 0;
    const BOOL bShadowImage =
        bHighlight && !bCustomizeMode && !IsDroppedDown() && !bPushed && !bDisabled && pLook->shadowHotImages;
    if (bPushed && !bCustomizeMode && !pLook->shadowHotImages && pLook->IsOffsetPressedImage()) {
        ++x;
        ++y;
        ptTextOffset.y++;
        // DrawButtonText subtracts this offset from the right edge in a vertical bar, so a smaller
        // value is what moves the text right.
        ptTextOffset.x += bHorz ? 1 : -1;
    }

    // A user tool's command shows the tool's icon, plain.
    const BOOL bToolIcon =
        !m_bUserButton && CQXVPUserToolIcon::Draw(m_nID, pDC, CRect(CPoint(x, y), sizeImage));
    // The tool's icon takes the place of the button's own image, so the two are not drawn over
    // each other.
    if (!bToolIcon && HasImage() && pImages != nullptr) {
        const BOOL bFade = !bHighlight && pLook->fadeInactiveImages;
        if (bShadowImage) {
            // The shadow goes down first at the normal place and the image over it, one pixel up
            // and left; in the other order the shadow would cover the image. bFade is FALSE on
            // this path, as a shadow needs the highlight.
            pImages->DrawImage(pDC, x, y, GetImage(), FALSE, FALSE, FALSE, TRUE);
            pImages->DrawImage(pDC, x - 1, y - 1, GetImage(), FALSE, FALSE, FALSE, FALSE, bFade);
        } else {
            const BOOL bGray =
                bDisabled && !(m_nStyle & TBBS_PRESSED) && !bCustomizeMode && bGrayDisabledButtons;
            pImages->DrawImage(pDC, x, y, GetImage(), FALSE, bGray, FALSE, FALSE, bFade);
        }
    }

    if (bTextBelow || bInlineText) {
        CRect rectImage(CPoint(x, y), sizeImage);
        DrawButtonText(pDC, rectInternal, rectImage, ptTextOffset, bHighlight);
    }

    if (bCustomizeMode || !bDrawBorder || !HaveHotBorder())
        return;
    CRect rectBorder = rect;
    // Tested before the highlight, the reverse of StateOf: a checked button under the pointer has
    // a highlighted face but a pressed border.
    if (bPushed)
        pLook->OnDrawButtonBorder(pDC, this, rectBorder, CQXVPVisualManager::ButtonsIsPressed);
    else if (bHighlight && !(m_nStyle & (TBBS_DISABLED | TBBS_INDETERMINATE)))
        pLook->OnDrawButtonBorder(pDC, this, rectBorder, CQXVPVisualManager::ButtonsIsHighlighted);
}

void CQXVPToolbarButton::DrawButtonText(CDC* pDC, const CRect& rectInternal, const CRect& rectImage,
                                        CPoint ptTextOffset, BOOL bHighlight) {
    CQXVPVisualManager* pLook = VisualManagerInstance();
    const COLORREF clrTextOld =
        pDC->SetTextColor(pLook->GetToolbarButtonTextColor(this, StateOf(bHighlight)));
    const int iBkModeOld = pDC->SetBkMode(TRANSPARENT);

    if (m_bTextBelow && m_bHorz) {
        // Uses the stored m_sizeText instead of measuring again, so it must be up to date before
        // drawing. In a width of 60 a 40 wide text starts 10 from the left.
        CRect rectText(
            CPoint(rectInternal.left + (rectInternal.Width() - m_sizeText.cx) / 2, rectImage.bottom + 3),
            m_sizeText);
        if (m_bExtraSize)
            rectText.OffsetRect(0, pLook->GetButtonExtraBorder().cy / 2);
        pDC->DrawText(m_strText, rectText, DT_CENTER | (m_bWrapText ? DT_WORDBREAK : 0));
    } else if (m_bHorz) {
        CRect rectText = rectInternal;
        rectText.left = (HasImage() ? rectImage.right + 3 : rectInternal.left) + ptTextOffset.x;
        rectText.top += ptTextOffset.y;
        pDC->DrawText(m_strText, rectText, DT_SINGLELINE);
    } else {
        // The bar's font turns the text downwards, its top towards the right edge.
        const CString strPlain = TextWithoutMnemonics(m_strText);
        const int x = rectInternal.right - ptTextOffset.x;
        const int y = (HasImage() ? rectImage.bottom + 3 : rectInternal.top) + ptTextOffset.y;
        // With a turned font the top left corner is what places the text. The rest of the
        // rectangle does not match the area covered, hence DT_NOCLIP. DT_NOPREFIX keeps an "&"
        // left over from "&&" from being taken for a marker.
        CRect rectText(x, y, x + rectInternal.Height(), y + rectInternal.Height());
        pDC->DrawText(strPlain, rectText, DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
        // A turned font draws no underline of its own under the mnemonic.
        if (const int iMnemonic = MnemonicIndex(m_strText); iMnemonic >= 0) {
            // Widths measured along the text become heights here. For "A&BC" the line runs from
            // the width of "A" to the width of "AB", which is the stretch beside "B".
            const int yFrom = y + pDC->GetTextExtent(strPlain.Left(iMnemonic)).cx;
            const int yTo = y + pDC->GetTextExtent(strPlain.Left(iMnemonic + 1)).cx;
            CPen pen(PS_SOLID, 1, pDC->GetTextColor());
            CPen* pPenOld = pDC->SelectObject(&pen);
            pDC->MoveTo(rectInternal.left + 3, yFrom);
            pDC->LineTo(rectInternal.left + 3, yTo);
            // The pen must leave the device context before it is destroyed at the end of this
            // block.
            pDC->SelectObject(pPenOld);
        }
    }
    pDC->SetBkMode(iBkModeOld);
    pDC->SetTextColor(clrTextOld);
}

int CQXVPToolbarButton::OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) {
    const BOOL bTextModeOld = m_bText;
    // With text mode off OnDraw reserves no room for inline text, so the image is centred in its
    // column and the row draws the text itself. The old mode is put back at the end, so any return
    // added in between must restore it too.
    m_bText = FALSE;

    CQXVPToolBarImages* pImages = CQXVPToolBar::GetUserImages();
    if (!m_bUserButton) {
        pImages = CQXVPToolBar::GetImages();
        // The same image index is used for both sets, so the menu images stand in just when their
        // count matches the toolbar's.
        if (CQXVPToolBar::GetMenuImages()->GetCount() == pImages->GetCount())
            pImages = CQXVPToolBar::GetMenuImages();
    }
    const BOOL bImage = GetImage() >= 0 && pImages != nullptr;
    const CSize sizeMenuImage = CQXVPToolBar::GetMenuImageSize();
    const int iImageColumn = sizeMenuImage.cx + 6;

    CQXVPVisualManager* pLook = VisualManagerInstance();
    CRect rectFill = rect;
    // The image column of a selected row is left out of the fill, since OnDraw paints that part as
    // the button's own face.
    if (bSelected && bImage)
        rectFill.left += iImageColumn;
    const COLORREF clrText = pLook->OnFillCommandsListBackground(pDC, rectFill, bSelected);

    if (bImage) {
        CRect rectImage = rect;
        rectImage.right = rectImage.left + iImageColumn;
        CQXVPDrawState ds;
        if (pImages->PrepareDrawImage(ds, sizeMenuImage, pLook->fadeInactiveImages)) {
            // Customize mode keeps OnDraw from greying or shifting the image and from drawing a
            // border.
            OnDraw(pDC,
                   {.rect = rectImage, .pImages = pImages, .bCustomizeMode = TRUE, .bHighlight = bSelected});
            pImages->EndDrawImage(ds);
        }
    }

    CRect rectText = rect;
    rectText.left += sizeMenuImage.cx + 10;
    const int iBkModeOld = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrTextOld = pDC->SetTextColor(clrText);
    pDC->DrawText(m_strText, rectText, DT_SINGLELINE | DT_VCENTER);
    pDC->SetTextColor(clrTextOld);
    pDC->SetBkMode(iBkModeOld);

    m_bText = bTextModeOld;
    // The text counts for no more than the row has left: with a 16 wide menu image the column is
    // 22, so a 200 wide text in a row of 100 counts as 78. A row narrower than the column makes
    // this negative, which the next line turns into 0.
    const int iTextWidth = std::min<int>(pDC->GetTextExtent(m_strText).cx, rect.Width() - iImageColumn);
    return iImageColumn + std::max(iTextWidth, 0);
}
