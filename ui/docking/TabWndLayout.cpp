// The tab window's layout: the strip, the page and the buttons, the tabs' rectangles and tooltips,
// scrolling and hit testing. The arithmetic is TabStripMath's; this file measures and applies.

#include "platform/afx/ClientDC.h"
#include "platform/user/SystemApi.h"
#include "ui/docking/TabStripMath.h"
#include "ui/docking/TabWnd.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/GlyphImages.h"
#include "ui/foundation/VisualManager.h"

#include <algorithm>

// Turns the client size, the tab style and the tab list into rectangles for the strip, the page,
// the buttons and the tabs. RecalcLayout runs LayOutStrip, which fixes the strip first, then has
// CalcTabsWidth place the tabs on it and AdjustTabsScroll bound the scroll offset and enable the
// scroll buttons. That order matters, because the later steps read m_rectTabsArea and
// m_nTabsTotalWidth as the earlier ones left them. EnsureVisible, SwapTabs and MoveTab change the
// scroll position (m_nTabsHorzOffset, and m_nFirstVisibleTab in the overlapping styles). An empty
// tab rectangle means that the tab is not on show.
BOOL CQXVPTabWnd::IsTabAreaHidden() const {
    const int nVisible = GetVisibleTabsNum();
    return (m_bHideSingleTab && nVisible < 2) || (m_bHideTabsWhenEmpty && nVisible == 0);
}

// Zero is the sign for a hidden strip that LayOutStrip and CalcTabsWidth test. Style 2 keeps its
// full height even with no tabs to show.
int CQXVPTabWnd::GetTabsHeight() const {
    if (m_nStyle != 2 && IsTabAreaHidden())
        return 0;
    return m_nTabsHeight;
}

void CQXVPTabWnd::CalcTabsHeight() {
    if (!m_bFlat) {
        CQXVPBaseTabWnd::CalcTabsHeight();
        return;
    }
    // The flat strip is as high as a horizontal scroll bar plus two pixels, whatever the font; the
    // font is fitted to it below.
    m_nTabsHeight = ::GetSystemMetrics(SM_CYHSCROLL) + 2;
    // The flat look writes in Arial, as large as the strip allows.
    LOGFONTW lf{};
    GlobalDataInstance().fontRegular.GetLogFont(&lf);
    wcscpy(lf.lfFaceName, L"Arial");
    CClientDC dc(nullptr);
    for (;;) {
        m_fntTabs.DeleteObject();
        m_fntTabs.CreateFontIndirect(&lf);
        CFont* pOld = dc.SelectObject(&m_fntTabs);
        TEXTMETRICW tm{};
        dc.GetTextMetrics(&tm);
        // The font must leave the DC before the next round deletes it.
        dc.SelectObject(pOld);
        if (tm.tmHeight + 2 <= m_nTabsHeight || lf.lfHeight == 0)
            break;
        // Steps the height one unit towards zero whichever its sign, so -15 becomes -14 and 15
        // becomes 14. The loop therefore ends at the latest at height 0.
        lf.lfHeight += lf.lfHeight < 0 ? 1 : -1;
    }
    lf.lfWeight = FW_BOLD;
    m_fntTabsBold.DeleteObject();
    m_fntTabsBold.CreateFontIndirect(&lf);
}

CFont* CQXVPTabWnd::TabFont(BOOL bActive) {
    // The flat look has its own pair of fonts and writes the active tab in bold whatever
    // IsActiveTabBold says.
    if (m_bFlat)
        return bActive ? &m_fntTabsBold : &m_fntTabs;
    QXVGlobalData& global = GlobalDataInstance();
    return bActive && IsActiveTabBold() ? &global.fontBold : &global.fontRegular;
}

int CQXVPTabWnd::ButtonWidth() const {
    const int nWidth =
        VisualManagerInstance()->GetButtonExtraBorder().cx + CQXVPGlyphImages::GetImageSize().cx + 4;
    // Outside the flat look a button is kept at least four pixels narrower than the strip is high:
    // a computed width of 15 on a strip 18 high gives 14.
    return m_bFlat ? nWidth : std::min(nWidth + 2, m_nTabsHeight - 4);
}

std::vector<CQXVTabButton*> CQXVPTabWnd::ShownButtons() {
    std::vector<CQXVTabButton*> buttons;
    const UINT order[] = {kScrollFirst, kScrollLeft, kScrollRight, kScrollLast, kClose};
    for (UINT nID : order) {
        CQXVTabButton& button = GetButton(nID);
        // With the menu of the tabs the right button alone stands for scrolling, and always; else
        // the scroll buttons stand only while the tabs reach past the strip.
        const BOOL bScrolls = nID != kClose && !(nID == kScrollRight && m_bTabDocumentsMenu);
        if (button.GetSafeHwnd() == nullptr || (nID == kClose && !m_bCloseBtn) ||
            (nID != kScrollRight && nID != kClose && m_bTabDocumentsMenu) || (bScrolls && !m_bTabsOverflow))
            continue;
        buttons.push_back(&button);
    }
    return buttons;
}

// The overflow flag is cleared before the first pass because ShownButtons reads it. With tabs 300
// wide on a strip of 280 the second pass adds the scroll buttons and places the tabs again on what
// is left. A strip that is still scrolled gets the buttons too, even if its tabs would fit, so
// that the user can scroll back.
void CQXVPTabWnd::RecalcLayout() {
    if (GetSafeHwnd() == nullptr)
        return;
    // The tabs are placed on a strip without scroll buttons first, and again beside the buttons
    // when they reach past it.
    m_bTabsOverflow = FALSE;
    LayOutStrip();
    if (m_bScroll &&
        (m_nTabsTotalWidth > m_rectTabsArea.Width() || m_nTabsHorzOffset > 0 || m_nFirstVisibleTab > 0)) {
        m_bTabsOverflow = TRUE;
        LayOutStrip();
    }
    SynchronizeScrollBar();
    // Painted when the thread next takes its messages: a pane gathering many tabs paints once.
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CQXVPTabWnd::LayOutStrip() {
    docking::TabAreaInput in;
    GetClientRect(in.client);
    CutResizeArea(in.client);
    in.location = m_location;
    in.tabsHeight = m_nTabsHeight;
    in.areaHidden = GetTabsHeight() == 0;
    in.borderSize = m_nTabBorderSize;
    in.flat = m_bFlat;
    in.overlapping = IsOverlapping();
    std::vector<CQXVTabButton*> buttons = ShownButtons();
    in.buttonCount = static_cast<int>(buttons.size());
    in.buttonWidth = ButtonWidth();
    const docking::TabAreaLayout layout = docking::LayOutTabArea(in);
    m_rectTabsArea = layout.strip;
    m_rectWndArea = layout.page;
    CalcTabAreaMetrics();

    // Buttons not in the shown list are hidden here, since the loop below touches only those that
    // are.
    for (UINT nID = kScrollLeft; nID <= kClose; ++nID) {
        CQXVTabButton& button = GetButton(nID);
        if (button.GetSafeHwnd() != nullptr &&
            std::find(buttons.begin(), buttons.end(), &button) == buttons.end())
            button.ShowWindow(SW_HIDE);
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        // A button for which the layout gave no rectangle gets an empty one and is hidden.
        const CRect rect = i < layout.buttons.size() ? layout.buttons[i] : CRect();
        buttons[i]->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                 SWP_NOZORDER | SWP_NOACTIVATE |
                                     (rect.IsRectEmpty() ? SWP_HIDEWINDOW : SWP_SHOWWINDOW));
    }
    // Every visible tab's page gets the same rectangle, not just the active one, so switching tabs
    // needs no resizing. The call neither shows nor hides a page.
    if (m_bPlacePages) {
        for (const auto& pTab : m_arTabs)
            if (pTab->m_bVisible && pTab->m_pWnd->GetSafeHwnd() != nullptr)
                pTab->m_pWnd->SetWindowPos(nullptr, m_rectWndArea.left, m_rectWndArea.top,
                                           m_rectWndArea.Width(), m_rectWndArea.Height(),
                                           SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CalcTabsWidth();
    AdjustTabsScroll();
}

// Measures each visible label, has PlaceTabs set the tabs out from the current scroll offset, and
// stores the results in the tabs. It does not correct the offset itself; AdjustTabsScroll does
// that and calls back here when the offset changed.
void CQXVPTabWnd::CalcTabsWidth() {
    if (GetSafeHwnd() == nullptr || GetVisibleTabsNum() == 0)
        return;
    if (GetTabsHeight() == 0) {
        for (auto& pTab : m_arTabs)
            pTab->m_rect.SetRectEmpty();
        return;
    }
    CClientDC dc(this);
    const int nImageWidth = m_sizeImage.cx;
    std::vector<docking::TabToPlace> tabs;
    for (int i = 0; i < GetTabsNum(); ++i) {
        const CQXVPTabInfo* pTab = TabAt(i);
        docking::TabToPlace tab;
        tab.visible = pTab->m_bVisible;
        tab.noLabel = pTab->m_bIconOnly || pTab->m_strText.IsEmpty();
        if (tab.visible) {
            // In styles 4 and 5 every tab is measured with the active tab's font, so a tab keeps
            // its width when it becomes active. TabFont still answers with the regular font when
            // bold is off.
            const BOOL bBold = (i == m_iActiveTab && IsActiveTabBold()) || m_bStyle4 || m_bStyle5;
            CFont* pOld = dc.SelectObject(TabFont(bBold && !m_bFlat ? TRUE : FALSE));
            const int nLabel = pTab->m_bIconOnly ? 0 : dc.GetTextExtent(pTab->m_strText).cx;
            dc.SelectObject(pOld);
            tab.naturalWidth = docking::NaturalTabWidth(nLabel, HasTabImage(i) ? nImageWidth : 0, m_nStyle,
                                                        m_rectTabsArea.Height());
        }
        // Invisible tabs go in as well, so that index i means the same tab in tabs, placed and
        // m_arTabs.
        tabs.push_back(tab);
    }
    docking::TabPlacementInput in;
    in.strip = m_rectTabsArea;
    in.atTop = m_location == 1;
    in.style = m_nStyle;
    in.scrollButtons = m_bScroll;
    in.scrollOffset = m_nTabsHorzOffset;
    in.borderSize = m_nTabBorderSize;
    in.imageWidth = nImageWidth;
    in.tabsHeight = m_nTabsHeight;
    const std::vector<docking::PlacedTab> placed = docking::PlaceTabs(in, tabs, m_nTabsTotalWidth);
    for (int i = 0; i < GetTabsNum(); ++i) {
        CQXVPTabInfo* pTab = TabAt(i);
        pTab->m_rect = placed[static_cast<size_t>(i)].rect;
        pTab->m_nFullWidth = tabs[static_cast<size_t>(i)].naturalWidth;
        // A flat tab reaches half the strip's height further right than it was placed, 9 pixels on
        // a strip 19 high. This comes before HideTabBeyondStrip, which must judge the final right
        // edge.
        if (m_bFlat && !pTab->m_rect.IsRectEmpty())
            pTab->m_rect.right += m_nTabsHeight / 2;
        if (m_bTabDocumentsMenu)
            HideTabBeyondStrip(i);
        if (m_ToolTip.GetSafeHwnd() != nullptr) {
            const BOOL bTip =
                pTab->m_bAlwaysShowToolTip || m_bCustomToolTips || placed[static_cast<size_t>(i)].clipped;
            // An empty tool rectangle keeps the tooltip from appearing over a tab whose label is
            // fully readable.
            const CRect rectTool = bTip ? pTab->m_rect : CRect(0, 0, 0, 0);
            m_ToolTip.SetToolRect(this, static_cast<UINT_PTR>(pTab->m_iTabID), &rectTool);
        }
    }
}

// Must follow CalcTabsWidth, whose total width sets the limit. An offset of 90 with a maximum of
// 80 becomes 80, and the tabs are placed again. The overlapping styles are held only at zero from
// below, because they scroll by whole tabs and are bounded by m_nFirstVisibleTab instead.
void CQXVPTabWnd::AdjustTabsScroll() {
    if (!m_bScroll)
        return;
    m_nTabsHorzOffsetMax = docking::MaxScrollOffset(m_nTabsTotalWidth, m_rectTabsArea.Width());
    const int nOld = m_nTabsHorzOffset;
    m_nTabsHorzOffset = IsOverlapping() ? std::max(m_nTabsHorzOffset, 0)
                                        : std::clamp(m_nTabsHorzOffset, 0, m_nTabsHorzOffsetMax);
    if (nOld != m_nTabsHorzOffset)
        CalcTabsWidth();
    if (m_bFlat)
        return;
    BOOL bLeft = FALSE;
    BOOL bRight = FALSE;
    if (IsOverlapping()) {
        bLeft = m_nFirstVisibleTab > 0;
        int iLast = -1;
        GetLastVisibleTab(iLast);
        // Scrolling right ends once the last visible tab is itself the first one shown, even if it
        // is wider than the strip.
        bRight =
            iLast != -1 && TabAt(iLast)->m_rect.right > m_rectTabsArea.right && m_nFirstVisibleTab != iLast;
    } else {
        bLeft = m_nTabsHorzOffset > 0;
        bRight = m_nTabsHorzOffset < m_nTabsHorzOffsetMax;
    }
    // The menu of the tabs is always there to open.
    bRight = bRight || m_bTabDocumentsMenu;
    for (auto [nID, bEnable] : {std::pair{kScrollLeft, bLeft}, std::pair{kScrollRight, bRight}}) {
        CQXVTabButton& button = GetButton(nID);
        if (button.GetSafeHwnd() == nullptr)
            continue;
        // Sent before disabling, so that a button still held down can end its press first.
        if (!bEnable)
            button.SendMessage(WM_CANCELMODE);
        button.EnableWindow(bEnable);
    }
}

// The emptied rectangle is also what tells EnsureVisible to bring the tab to the front.
void CQXVPTabWnd::HideTabBeyondStrip(int iTab) {
    CQXVPTabInfo* pTab = TabAt(iTab);
    if (pTab->m_rect.IsRectEmpty() || pTab->m_rect.right <= m_rectTabsArea.right)
        return;
    BOOL bFirst = TRUE;
    for (int i = 0; i < iTab; ++i)
        bFirst = bFirst && !TabAt(i)->m_bVisible;
    const int nStrip = m_rectTabsArea.Height();
    const int nOverlap = m_bStyle4 || m_bStyle5 ? nStrip - 5 : m_bStyle6 ? nStrip / 2 : 0;
    // On a strip 20 high, style 4 gives an overlap of 15, so the tab is cut at the strip's end
    // only if at least 23 pixels of it fit; style 6 needs 18, and styles without overlap need 8.
    if (bFirst && iTab == m_iActiveTab && pTab->m_rect.left + nOverlap + 8 <= m_rectTabsArea.right) {
        pTab->m_rect.right = m_rectTabsArea.right;
        return;
    }
    pTab->m_rect.SetRectEmpty();
}

// FALSE means only that there is no such tab; a tab that cannot be scrolled still gives TRUE.
BOOL CQXVPTabWnd::EnsureVisible(int iTab) {
    const CQXVPTabInfo* pTab = TabAt(iTab);
    if (pTab == nullptr)
        return FALSE;
    // With the menu of the tabs, a tab off the strip comes to its front.
    if (m_bTabDocumentsMenu && m_bScroll &&
        (pTab->m_rect.IsRectEmpty() || pTab->m_rect.left >= m_rectTabsArea.right)) {
        // This changes the tab order, so an index the caller holds may name another tab
        // afterwards.
        MoveTab(iTab, 0);
        return TRUE;
    }
    if (!m_bScroll || m_rectTabsArea.IsRectEmpty() || pTab->m_rect.IsRectEmpty())
        return TRUE;
    if (IsOverlapping()) {
        if (pTab->m_rect.left >= m_rectTabsArea.left && pTab->m_rect.right <= m_rectTabsArea.right)
            return TRUE;
        // Each tab advances the row by its width less the overlap w. With a strip 25 high and 200
        // wide, w is 20 and three visible tabs of 100 sum to 240. Dropping the first makes the
        // offset 80 and the sum 160, which fits. The loop stops before iTab itself would be
        // dropped.
        const int w = m_rectTabsArea.Height() - 5;
        int nSum = 0;
        for (int i = 0; i <= iTab; ++i)
            nSum += TabAt(i)->m_rect.Width() - w;
        m_nTabsHorzOffset = 0;
        m_nFirstVisibleTab = 0;
        while (nSum > m_rectTabsArea.Width() && m_nFirstVisibleTab < iTab) {
            const int nStep = TabAt(m_nFirstVisibleTab)->m_rect.Width() - w;
            m_nTabsHorzOffset += nStep;
            nSum -= nStep;
            ++m_nFirstVisibleTab;
        }
    } else if (pTab->m_rect.left < m_rectTabsArea.left) {
        m_nTabsHorzOffset -= m_rectTabsArea.left - pTab->m_rect.left;
    } else if (pTab->m_rect.right > m_rectTabsArea.right && pTab->m_rect.Width() <= m_rectTabsArea.Width()) {
        // Scrolls just far enough to bring the right edge in: a tab ending at 230 on a strip
        // ending at 200 adds 30. A tab wider than the strip is left alone, since aligning its
        // right edge would push its left edge out.
        m_nTabsHorzOffset += pTab->m_rect.right - m_rectTabsArea.right;
    } else {
        return TRUE;
    }
    // The new offset takes effect only when the tabs are placed again; the limits and button
    // states are then brought up to date.
    CalcTabsWidth();
    AdjustTabsScroll();
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return TRUE;
}

int CQXVPTabWnd::GetTabFromPoint(CPoint& point) const {
    if (!m_rectTabsArea.PtInRect(point))
        return -1;
    if (IsOverlapping()) {
        // Overlapping tabs share pixels, so the active tab is asked first and wins over its
        // neighbours.
        if (const CQXVPTabInfo* pActive = TabAt(m_iActiveTab);
            pActive != nullptr && pActive->m_bVisible && pActive->m_rect.PtInRect(point)) {
            const CRect& rect = pActive->m_rect;
            // The corner is a quarter circle of radius h / 2 about the tab's top left. With h 20,
            // the point 5, 5 inside the tab gives 50, below 100, and goes to the previous visible
            // tab; 8, 8 gives 128 and stays with the active one.
            const int h = rect.Height();
            const int dx = point.x - rect.left;
            const int dy = point.y - rect.top;
            // The active tab's slanted left corner shows the tab before it.
            if (point.x < rect.left + h && dx * dx + dy * dy < (h / 2) * (h / 2))
                return NearestVisibleTab(m_iActiveTab - 1, -1);
            return m_iActiveTab;
        }
    }
    return CQXVPBaseTabWnd::GetTabFromPoint(point);
}

void CQXVPTabWnd::SwapTabs(int nFirst, int nSecond) {
    CQXVPBaseTabWnd::SwapTabs(nFirst, nSecond);
    // In the overlapping styles the offset is the summed advance of the tabs before
    // m_nFirstVisibleTab, so a new order makes both stale. In the other styles it is a plain pixel
    // distance and is kept.
    if (IsOverlapping()) {
        m_nTabsHorzOffset = 0;
        m_nFirstVisibleTab = 0;
    }
}

void CQXVPTabWnd::MoveTab(int nSource, int nDest) {
    CQXVPBaseTabWnd::MoveTab(nSource, nDest);
    if (IsOverlapping()) {
        m_nTabsHorzOffset = 0;
        m_nFirstVisibleTab = 0;
        // With the scroll reset to the start, the active tab may lie beyond the strip, so it is
        // scrolled back into view.
        EnsureVisible(m_iActiveTab);
    }
}
