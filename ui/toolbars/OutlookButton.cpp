/*
 * Measures and draws a button with its image on top and a word-wrapped label beneath. The pane
 * sets the image size and label flag, then calls OnCalculateSize, which also records whether the
 * label fits; OnDraw reads that flag later, so measuring must come before drawing.
 * OnChangeParentWnd keeps the link to the pane, from which drawing takes the shaded highlight and
 * the label's colour. The link is null under any other parent, and drawing then falls back to the
 * visual manager.
 */
#include "ui/toolbars/OutlookButton.h"

#include "ui/foundation/DrawManager.h"
#include "ui/foundation/DrawState.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/SerialSchemas.h"
#include "ui/foundation/ToolBarImages.h"
#include "ui/toolbars/OutlookBarPane.h"

IMPLEMENT_SERIAL(CQXVPOutlookButton, CQXVPToolbarButton, QXVSerialSchemaOf("CQXVPOutlookButton"))

QXVButtonFacts CQXVPOutlookButton::GetButtonFacts() const {
    // The base class fills in the facts, and the kind alone is replaced.
    QXVButtonFacts facts = CQXVPToolbarButton::GetButtonFacts();
    facts.kind = QXVButtonFacts::Kind::Outlook;
    return facts;
}

BOOL CQXVPOutlookButton::CanBeDropped(CQXVPToolBar* pToolbar) {
    return pToolbar != nullptr && pToolbar->IsKindOf(RUNTIME_CLASS(CQXVPOutlookBarPane));
}

void CQXVPOutlookButton::OnChangeParentWnd(CWnd* pWndParent) {
    CQXVPToolbarButton::OnChangeParentWnd(pWndParent);
    // The cast gives null for a window that is not an outlook bar pane, which is why OnDraw and
    // LabelColor test the pointer first.
    m_pWndParentBar = DYNAMIC_DOWNCAST(CQXVPOutlookBarPane, pWndParent);
}

void CQXVPOutlookButton::SetImage(int iImage) {
    m_iImage = iImage;
}

SIZE CQXVPOutlookButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL) {
    // Three blanks of the bar's font keep the label off the pane's edges.
    const int nRoom = sizeDefault.cx - pDC->GetTextExtent(CString(L"   ")).cx;
    // Without a label the button keeps this width and adds no height for text.
    CSize sizeLabel(nRoom, 0);
    if (m_bTextBelow && !m_strText.IsEmpty()) {
        CRect rectText(0, 0, nRoom, 1);
        pDC->DrawText(m_strText, rectText, DT_CALCRECT | DT_WORDBREAK);
        sizeLabel = rectText.Size();
    }
    // DT_CALCRECT widens the rectangle when a single word is longer than the room, so the width
    // can exceed the pane's. OnDraw then ends the text with an ellipsis instead of centring it.
    m_bIsWholeText = sizeLabel.cx <= sizeDefault.cx;
    CSize size;
    // The 10 extra pixels are 5 above the image, 2 between image and label, and 3 below. With a
    // default of 100 by 32 and a label of 70 by 26, the button is 70 by 68. The width never falls
    // below the image plus the 2-pixel border on each side.
    size.cy = sizeDefault.cy + sizeLabel.cy + 10;
    size.cx = std::max<LONG>(std::min<LONG>(sizeDefault.cx, sizeLabel.cx), m_sizeImage.cx + 4);
    return size;
}

// Disabled is tested first, so a colour set on the pane does not hide the greyed state. Next comes
// the pane's own colour, where -1 means none is set, and then a system colour over a background
// image or the visual manager's colour.
COLORREF CQXVPOutlookButton::LabelColor(BOOL bHighlight) const {
    const QXVGlobalData& data = GlobalDataInstance();
    const BOOL bBackImage = m_pWndParentBar != nullptr && m_pWndParentBar->HasBackgroundImage();
    const auto state = bHighlight                                   ? CQXVPVisualManager::ButtonsIsHighlighted
                       : (m_nStyle & (TBBS_CHECKED | TBBS_PRESSED)) ? CQXVPVisualManager::ButtonsIsPressed
                                                                    : CQXVPVisualManager::ButtonsIsRegular;
    auto* pSelf = const_cast<CQXVPOutlookButton*>(this);
    if (m_nStyle & TBBS_DISABLED)
        return bBackImage ? data.colorGrayText
                          : VisualManagerInstance()->GetToolbarButtonTextColor(pSelf, state);
    if (m_pWndParentBar != nullptr && m_pWndParentBar->GetRegularColor() != static_cast<COLORREF>(-1))
        return m_pWndParentBar->GetRegularColor();
    return bBackImage ? data.colorWindowText
                      : VisualManagerInstance()->GetToolbarButtonTextColor(pSelf, state);
}

void CQXVPOutlookButton::OnDraw(CDC* pDC, const CRect& rect, CQXVPToolBarImages* pImages, BOOL,
                                BOOL bCustomizeMode, BOOL bHighlight, BOOL, BOOL) {
    CQXVPVisualManager* pLook = VisualManagerInstance();
    const CSize sizeExtra = pLook->GetButtonExtraBorder();
    const BOOL bExtra = IsExtraSize() && sizeExtra != CSize(0, 0);
    CRect rectInternal = rect;
    CRect rectText = rect;
    if (bExtra) {
        // With an extra border the face shrinks inside the button, while the label moves down by
        // the border's full height to stay clear of it.
        rectInternal.DeflateRect(sizeExtra.cx / 2 + 1, sizeExtra.cy / 2 + 1);
        rectText.OffsetRect(0, sizeExtra.cy);
    }
    rectText.top += 5;

    const BOOL bShaded = m_pWndParentBar != nullptr && m_pWndParentBar->IsDrawShadedHighlight();
    const BOOL bLiveHighlight = bHighlight && !bCustomizeMode;
    CRect rectBorder = rectInternal;
    if (pImages != nullptr && GetImage() >= 0) {
        const CSize sizeImage = pImages->GetImageSize();
        const int x = rectInternal.left + (rectInternal.Width() - sizeImage.cx) / 2;
        const int y = rectInternal.top + 5;
        // For a 32-pixel image in a button at top 0 without an extra border, the image starts at 5
        // and the label at 5 + 32 + 2 = 39.
        rectText.top += sizeImage.cy + 2;
        // Around an image the border and the fill hug the image; without one rectBorder stays the
        // whole face.
        rectBorder = CRect(CPoint(x, y), sizeImage);
        rectBorder.InflateRect(2, 2);
        if (bShaded) {
            if (bLiveHighlight)
                CQXVPDrawManager(*pDC).HighlightRect(rectBorder, 85);
        } else {
            CRect rectFill = rectBorder;
            if (bExtra)
                rectFill.InflateRect(sizeExtra.cx / 2 - 1, sizeExtra.cy / 2 - 1);
            FillInterior(pDC, rectFill, bHighlight);
        }
        // The image shifts by a pixel only while the pressed button is also highlighted, so it
        // springs back when the highlight goes.
        const BOOL bPressedOffset = (m_nStyle & TBBS_PRESSED) && bLiveHighlight;
        pImages->DrawImage(pDC, x + (bPressedOffset ? 1 : 0), y + (bPressedOffset ? 1 : 0), GetImage(), FALSE,
                           (m_nStyle & TBBS_DISABLED) != 0);
    } else if (bLiveHighlight && bShaded) {
        CQXVPDrawManager(*pDC).HighlightRect(rectInternal, 85);
    }

    if (!bCustomizeMode && (bHighlight || (m_nStyle & (TBBS_PRESSED | TBBS_CHECKED)))) {
        // A checked button looks down at all times, a pressed one only under the highlight.
        // Pressed without the highlight, it gets the highlighted border.
        const BOOL bDown = (m_nStyle & TBBS_CHECKED) || ((m_nStyle & TBBS_PRESSED) && bHighlight);
        pLook->OnDrawButtonBorder(pDC, this, rectBorder,
                                  bDown ? CQXVPVisualManager::ButtonsIsPressed
                                        : CQXVPVisualManager::ButtonsIsHighlighted);
    }

    if (!m_bTextBelow || m_strText.IsEmpty())
        return;
    const COLORREF clrOld = pDC->SetTextColor(LabelColor(bHighlight));
    pDC->DrawText(m_strText, rectText,
                  m_bIsWholeText ? DT_CENTER | DT_WORDBREAK : DT_WORDBREAK | DT_END_ELLIPSIS);
    // The DC belongs to the caller, so its text colour is put back.
    pDC->SetTextColor(clrOld);
}
