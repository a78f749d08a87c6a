/*
 * Extends the base toolbar's facts for a menu bar: whether it has an image column and, when its
 * parent window is a popup menu, that popup's kind and any second image column.
 */
#include "ui/toolbars/PopupMenuBar.h"

#include "ui/toolbars/PopupMenu.h"

QXVBarFacts CQXVPPopupMenuBar::GetBarFacts() const {
    QXVBarFacts facts = CQXVPBaseToolBar::GetBarFacts();
    facts.kind = QXVBarFacts::Kind::PopupMenuBar;
    facts.hasImageColumn = !m_bDisableSideBarInXPMode;
    if (const auto* pPopup = DYNAMIC_DOWNCAST(CQXVPPopupMenu, GetParent())) {
        facts.popupMenuKind = pPopup->m_iMenuKind;
        const CQXVPPopupMenu* pParent = pPopup->GetParentPopupMenu();
        facts.twoImageColumns = pParent != nullptr && pParent->m_iMenuKind == CQXVPPopupMenu::kButtonList;
    }
    return facts;
}
