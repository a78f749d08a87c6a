// The chevron's size and drawing, and running a hidden button chosen from its popup.

#include "ui/toolbars/CustomizeButton.h"

#include "platform/user/PaintApi.h"
#include "ui/foundation/GlyphImages.h"
#include "ui/foundation/SerialSchemas.h"
#include "ui/foundation/VisualManager.h"
#include "ui/toolbars/PopupMenuBar.h"
#include "ui/toolbars/ToolBar.h"
#include "ui/toolbars/UserToolList.h"

// Besides serialization, this supplies the runtime class that the DYNAMIC_DOWNCAST in CopyFrom
// tests for.
IMPLEMENT_SERIAL(CCustomizeButton, CQXVPToolbarMenuButton, QXVSerialSchemaOf("CCustomizeButton"))

namespace {

// The string of the chevron's text while it has none of its own.
constexpr UINT kIdsMoreButtons = 16026;

// A glyph of the given size centred in the band.
CRect CentredIn(const CRect& rectBand, CSize sizeGlyph) {
    // An odd remainder goes to the right or bottom: a 9 pixel glyph in a band from 10 to 30 starts
    // at 10 + 11 / 2 = 15.
    const CPoint topLeft(rectBand.left + (rectBand.Width() - sizeGlyph.cx) / 2,
                         rectBand.top + (rectBand.Height() - sizeGlyph.cy) / 2);
    return CRect(topLeft, sizeGlyph);
}

} // namespace

CCustomizeButton::CCustomizeButton() = default;

CCustomizeButton::CCustomizeButton(int iCustomizeCmdId, const CString& strCustomizeText)
    : m_iCustomizeCmdId(iCustomizeCmdId), m_strCustomizeText(strCustomizeText) {}

QXVButtonFacts CCustomizeButton::GetButtonFacts() const {
    QXVButtonFacts facts = CQXVPToolbarMenuButton::GetButtonFacts();
    facts.kind = QXVButtonFacts::Kind::CustomizeButton;
    facts.customizeCmdId = m_iCustomizeCmdId;
    facts.hasHiddenButtons = !m_lstInvisibleButtons.empty();
    // Without a toolbar window there is no client rectangle to ask for, and the fact keeps its
    // initial value.
    if (m_pWndParentToolbar != nullptr && m_pWndParentToolbar->GetSafeHwnd() != nullptr)
        m_pWndParentToolbar->GetClientRect(facts.barClientRect);
    return facts;
}

// The hidden-button list, the parent toolbar and the extra size are not copied. The first two tie
// a chevron to one bar: the layout refills the list and OnChangeParentWnd sets the toolbar.
void CCustomizeButton::CopyFrom(const CQXVPToolbarButton& src) {
    CQXVPToolbarMenuButton::CopyFrom(src);
    const auto* pSrc = DYNAMIC_DOWNCAST(CCustomizeButton, const_cast<CQXVPToolbarButton*>(&src));
    if (pSrc == nullptr)
        return;
    m_iCustomizeCmdId = pSrc->m_iCustomizeCmdId;
    m_strCustomizeText = pSrc->m_strCustomizeText;
    m_bIsEmpty = pSrc->m_bIsEmpty;
    m_bIsOnRebar = pSrc->m_bIsOnRebar;
    m_bMenuRightAlign = pSrc->m_bMenuRightAlign;
}

void CCustomizeButton::OnChangeParentWnd(CWnd* pWndParent) {
    CQXVPToolbarMenuButton::OnChangeParentWnd(pWndParent);
    // Null when the new parent is not a toolbar; the chevron then measures nothing and
    // InvokeHiddenButton refuses to run.
    m_pWndParentToolbar = DYNAMIC_DOWNCAST(CQXVPToolBar, pWndParent);
    m_bText = FALSE;
    m_bIsEmpty = FALSE;
}

SIZE CCustomizeButton::OnCalculateSize(CDC*, const CSize& sizeDefault, BOOL bHorz) {
    m_bSizeHorz = bHorz;
    // A floating toolbar has every button in view and no chevron to show.
    if (m_bIsEmpty || m_pWndParentToolbar == nullptr || m_pWndParentToolbar->IsFloating())
        return CSize(0, 0);
    if (m_strText.IsEmpty())
        m_strText.LoadString(kIdsMoreButtons);
    // With a 9 by 9 glyph, a margin of 2 and a default size of 23 by 22, a horizontal bar gets 13
    // by 22 and a vertical one 23 by 13. OnDraw builds its bands from the same glyph and margin,
    // so change both together.
    const int iMargin = VisualManagerInstance()->GetCustomizeButtonMargin();
    const CSize sizeGlyph = GlyphSize();
    return bHorz ? CSize(sizeGlyph.cx + 2 * iMargin, sizeDefault.cy)
                 : CSize(sizeDefault.cx, sizeGlyph.cy + 2 * iMargin);
}

void CCustomizeButton::OnDraw(CDC* pDC, const CRect& rect, CQXVPToolBarImages*, BOOL bHorz,
                              BOOL bCustomizeMode, BOOL bHighlight, BOOL, BOOL) {
    if (DYNAMIC_DOWNCAST(CQXVPPopupMenuBar, m_pWndParent) != nullptr)
        return;
    m_bHorz = bHorz;
    m_bDefaultDraw = TRUE;
    const BOOL bOpen = IsDroppedDown();
    FillInterior(pDC, rect, bHighlight || bOpen);

    CQXVPVisualManager* pLook = VisualManagerInstance();
    const int iMargin = pLook->GetCustomizeButtonMargin();
    const CSize sizeGlyph = GlyphSize();
    // An open popup counts as pressed, so the chevron keeps its pushed look for as long as its
    // menu shows.
    const BOOL bPushed = (m_nStyle & (TBBS_CHECKED | TBBS_PRESSED)) != 0 || bOpen;
    const CPoint ptShift = bPushed && pLook->IsOffsetPressedImage() ? CPoint(1, 1) : CPoint(0, 0);
    // The arrow takes the band at the bottom (the left of a vertical bar), the mark the other end.
    if (m_iCustomizeCmdId > 0) {
        // The two bands are measured from opposite ends and independently of each other. With a 9
        // pixel glyph and a margin of 2 in a button 22 high, the arrow takes 9 to 22 and the mark
        // 0 to 13, so the bands overlap by 4 pixels while the centred glyphs, at 11 to 20 and 2 to
        // 11, stay apart.
        CRect rectArrow = rect;
        if (bHorz)
            rectArrow.top = rectArrow.bottom - (sizeGlyph.cy + 2 * iMargin);
        else
            rectArrow.right = rectArrow.left + sizeGlyph.cx + 2 * iMargin;
        CQXVPGlyphImages::Draw(pDC, bHorz ? CQXVPGlyphImages::ArrowDown : CQXVPGlyphImages::ArrowLeft,
                               CentredIn(rectArrow, sizeGlyph) + ptShift, 0, sizeGlyph);
    }
    if (!m_lstInvisibleButtons.empty()) {
        CRect rectMark = rect;
        if (bHorz)
            rectMark.bottom = rectMark.top + sizeGlyph.cy + 2 * iMargin;
        else
            rectMark.left = rectMark.right - (sizeGlyph.cx + 2 * iMargin);
        CQXVPGlyphImages::Draw(pDC, bHorz ? CQXVPGlyphImages::MoreRight : CQXVPGlyphImages::MoreDown,
                               CentredIn(rectMark, sizeGlyph) + ptShift, 0, sizeGlyph);
    }

    // While the toolbars are customized the chevron shows its face and glyphs but gets no pressed
    // or highlighted border.
    if (bCustomizeMode)
        return;
    CRect rectBorder = rect;
    if (bPushed)
        pLook->OnDrawButtonBorder(pDC, this, rectBorder, CQXVPVisualManager::ButtonsIsPressed);
    else if (bHighlight && (m_nStyle & (TBBS_DISABLED | TBBS_INDETERMINATE)) == 0)
        pLook->OnDrawButtonBorder(pDC, this, rectBorder, CQXVPVisualManager::ButtonsIsHighlighted);
}

void CCustomizeButton::OnCancelMode() {
    CQXVPToolbarMenuButton::OnCancelMode();
    if (m_sizeExtra != CSize(0, 0))
        RedrawWithExtraSize();
}

void CCustomizeButton::RedrawWithExtraSize() const {
    if (m_pWndParentToolbar == nullptr || m_pWndParentToolbar->GetSafeHwnd() == nullptr)
        return;
    CRect rect = m_rect;
    rect.InflateRect(m_sizeExtra);
    ::RedrawWindow(m_pWndParentToolbar->GetSafeHwnd(), &rect, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

// Offers the button to its handlers in turn: the toolbar's OnSendCommand, the button's own
// OnClickUp, the user tools, and last a WM_COMMAND to the owner window. The first to accept it
// ends the search. FALSE means only that no button was found for the item; once one is found the
// answer is TRUE, even if no window was there to take the command.
BOOL CCustomizeButton::InvokeHiddenButton(CQXVPPopupMenuBar* pMenuBar, const CQXVPToolbarButton* pItem) {
    if (pMenuBar == nullptr || m_pWndParentToolbar == nullptr)
        return FALSE;
    // The items stand for the listed buttons one for one, so an item's index is its button's.
    const int iItem = pMenuBar->ButtonToIndex(pItem);
    // The list is worked out again rather than remembered from when the popup was built, so the
    // hidden buttons must not change while the popup is open, or the index would pick another
    // button.
    const std::vector<CQXVPToolbarButton*> listed = ListedHiddenButtons();
    if (iItem < 0 || iItem >= static_cast<int>(listed.size()))
        return FALSE;
    CQXVPToolbarButton* pButton = listed[static_cast<size_t>(iItem)];
    if (m_pWndParentToolbar->OnSendCommand(pButton))
        return TRUE;
    // Ids 0 and -1 name no command, so there is nothing to count or send, but the item did match a
    // button.
    const UINT uiCmd = pButton->m_nID;
    if (uiCmd == 0 || uiCmd == static_cast<UINT>(-1))
        return TRUE;
    CQXVPToolBar::AddCommandUsage(uiCmd);
    if (pButton->OnClickUp() || CQXVPUserToolList::Run(uiCmd))
        return TRUE;
    CWnd* pTarget = m_pWndParentToolbar->GetOwner();
    if (pTarget == nullptr)
        pTarget = m_pWndParentToolbar->GetParent();
    // Posted rather than sent, so the command's handler runs only after this call has returned to
    // the popup's code.
    if (pTarget != nullptr)
        pTarget->PostMessage(WM_COMMAND, uiCmd);
    return TRUE;
}

// Hidden buttons A and B with separators around and between them, as in separator, A, separator,
// B, separator, give A, separator, B. InvokeHiddenButton finds buttons by their position in this
// result, so the popup's items must be built from the same filtering. The pointers stay owned by
// the toolbar.
std::vector<CQXVPToolbarButton*> CCustomizeButton::ListedHiddenButtons() const {
    std::vector<CQXVPToolbarButton*> listed;
    for (CQXVPToolbarButton* pButton : m_lstInvisibleButtons) {
        // A gap opens no list, nor ends one.
        if ((pButton->m_nStyle & TBBS_SEPARATOR) != 0 && listed.empty())
            continue;
        listed.push_back(pButton);
    }
    if (!listed.empty() && (listed.back()->m_nStyle & TBBS_SEPARATOR) != 0)
        listed.pop_back();
    return listed;
}
