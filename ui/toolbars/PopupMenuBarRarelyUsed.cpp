// The shading of the rarely used items in a menu that shows every item after it was shortened, so
// that the user sees which lines the short menu left out.

#include "ui/toolbars/PopupMenuBar.h"

#include "ui/foundation/VisualManager.h"
#include "ui/toolbars/MenuBar.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/ToolbarButton.h"

void CQXVPPopupMenuBar::OnAfterBackground(CDC* pDC) {
    DrawRarelyUsedBands(pDC);
}

void CQXVPPopupMenuBar::DrawRarelyUsedBands(CDC* pDC) {
    const CQXVPPopupMenu* pPopup = GetPopupMenu();
    if (!CQXVPMenuBar::IsRecentlyUsedMenus() || IsCustomizeMode() || pPopup == nullptr ||
        pPopup->GetParentButton() == nullptr)
        return;
    CRect rectBand;
    const auto shade = [&] {
        if (!rectBand.IsRectEmpty())
            VisualManagerInstance()->OnHighlightRarelyUsedMenuItems(pDC, rectBand);
        rectBand.SetRectEmpty();
    };
    // A separator between two rarely used items falls inside their band; one before a used item
    // ends it.
    for (const CQXVPToolbarButton* pButton : Buttons()) {
        if ((pButton->m_nStyle & TBBS_SEPARATOR) != 0)
            continue;
        const CRect rectItem = pButton->Rect();
        if (!IsCommandRarelyUsed(pButton->m_nID)) {
            shade();
        } else if (rectBand.IsRectEmpty()) {
            rectBand = rectItem;
        } else if (rectItem.top < rectBand.bottom) {
            // The first item of the next column starts a band of its own.
            shade();
            rectBand = rectItem;
        } else {
            rectBand.bottom = rectItem.bottom;
        }
    }
    shade();
}
