/*
 * Collects what a look needs to paint the tab strip or one tab of it into a single QXVTabFacts
 * value, so painting code need not query the window itself.
 */
#include "ui/docking/BaseTabWnd.h"

QXVTabFacts CQXVPBaseTabWnd::GetTabFacts(int iTab) const {
    QXVTabFacts facts;
    using Shape = QXVTabFacts::Shape;
    // The first style query to answer TRUE wins, and ThreeD remains when none does.
    facts.shape = IsFlatStyle()   ? Shape::Flat
                  : IsTabStyle4() ? Shape::Style4
                  : IsTabStyle5() ? Shape::Style5
                  : IsTabStyle6() ? Shape::Style6
                                  : Shape::ThreeD;
    facts.atBottom = GetLocation() == 0;
    facts.hidePrefixes = IsDrawNoPrefix();
    GetTabsRect(facts.tabsRect);
    facts.activeTab = GetActiveTab();
    facts.hotTab = GetHighlightedTab();
    facts.activeTabBackground = GetTabBkColor(facts.activeTab);
    facts.hasColoredTabs = HasColoredTabs();
    if (GetSafeHwnd() != nullptr)
        GetClientRect(facts.clientRect);
    const CQXVPTabInfo* pTab = GetTabInfo(iTab);
    // Without such a tab the caller still gets the facts of the whole strip.
    if (pTab == nullptr)
        return facts;
    facts.tab = iTab;
    GetTabLabel(iTab, facts.label);
    facts.tabBackground = GetTabBkColor(iTab);
    facts.tabTextColor = pTab->m_clrText;
    facts.icon = pTab->m_hIcon;
    facts.images = GetImageList();
    facts.image = static_cast<int>(pTab->m_uiIcon);
    facts.iconSize = GetImageSize();
    return facts;
}
