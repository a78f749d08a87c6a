#include "ui/toolbars/ShowAllButton.h"

#include "ui/foundation/VisualManager.h"

IMPLEMENT_DYNCREATE(CQXVPShowAllButton, CQXVPToolbarMenuButton)

namespace {

constexpr int kShowAllWidth = 50;

} // namespace

CQXVPShowAllButton::CQXVPShowAllButton() = default;

SIZE CQXVPShowAllButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL) {
    return CSize(kShowAllWidth, VisualManagerInstance()->GetShowAllMenuItemsHeight(pDC, sizeDefault));
}

void CQXVPShowAllButton::OnDraw(CDC* pDC, const CRect& rect, CQXVPToolBarImages*, BOOL, BOOL, BOOL bHighlight,
                                BOOL, BOOL) {
    using State = CQXVPVisualManager::QXVButtonState;
    CQXVPVisualManager* pLook = VisualManagerInstance();
    CRect rectInner = rect;
    rectInner.DeflateRect(1, 1);
    const BOOL bPressed = (m_nStyle & (TBBS_PRESSED | TBBS_CHECKED)) != 0;
    const State stateFill = bHighlight ? State::ButtonsIsHighlighted
                            : bPressed ? State::ButtonsIsPressed
                                       : State::ButtonsIsRegular;
    pLook->OnFillButtonInterior(pDC, this, rectInner, stateFill);
    pLook->OnDrawShowAllMenuItems(pDC, rectInner, stateFill);
    // A pressed look wins over a hot one for the border.
    if (bPressed)
        pLook->OnDrawButtonBorder(pDC, this, rectInner, State::ButtonsIsPressed);
    else if (bHighlight)
        pLook->OnDrawButtonBorder(pDC, this, rectInner, State::ButtonsIsHighlighted);
}
