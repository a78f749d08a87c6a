/*
 * Completes the base class's bar facts with the toolbar's kind and sizes; large icons report the
 * layout's cell.
 */
#include "ui/toolbars/ToolBar.h"

QXVBarFacts CQXVPToolBar::GetBarFacts() const {
    QXVBarFacts facts = CQXVPBaseToolBar::GetBarFacts();
    facts.kind = QXVBarFacts::Kind::ToolBar;
    facts.buttonSize = IsLargeIcons() ? CSize(GetColumnWidth(), GetRowHeight()) : GetButtonSize();
    facts.imageSize = GetImageSize();
    return facts;
}
