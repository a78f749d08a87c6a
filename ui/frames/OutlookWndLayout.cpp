// The outlook window's layout: page buttons, page, caption, splitter, scroll buttons and the 2003
// icon toolbar.
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/GlyphImages.h"
#include "ui/frames/OutlookCustomizeButton.h"
#include "ui/frames/OutlookWnd.h"
#include "ui/toolbars/OutlookBarPane.h"

// The toolbar's own image list wins over the tab images. The size returned here sets the 2003
// toolbar's height and buttons as well as the centring in DrawPageIcon, so the three agree.
CSize CQXVPOutlookWnd::PageIconSize() const {
    if (m_imagesToolbar.GetSafeHandle() != nullptr)
        return m_sizeToolbarImage;
    return m_sizeImage;
}

void CQXVPOutlookWnd::RecalcLayout() {
    if (GetSafeHwnd() == nullptr || m_nTabsHeight == 0)
        return;
    // Ends a press or mouse capture the scroll buttons may hold before they are moved from under
    // the cursor.
    m_btnUp.SendMessage(WM_CANCELMODE);
    m_btnDown.SendMessage(WM_CANCELMODE);
    const CSize sizeIcon = PageIconSize();
    // A 24-pixel icon gives a toolbar of 36; with no icon size the fallback of 16 gives 28.
    // Outside 2003 mode the toolbar takes no height.
    const int nToolbarHeight = m_bMode2003 ? (sizeIcon.cy > 0 ? sizeIcon.cy : 16) + 12 : 0;

    CRect rectClient;
    GetClientRect(rectClient);
    outlook::LayoutInput in;
    in.rect = rectClient;
    // One pixel is kept for the frame line OnPaint draws inside the border, so a border of 2
    // insets the layout by 3 on each side.
    in.rect.DeflateRect(1 + m_nBorderSize, 1 + m_nBorderSize);
    in.nButtonHeight = m_nTabsHeight;
    in.nToolbarHeight = nToolbarHeight;
    in.nTextHeight = GlobalDataInstance().textHeight;
    // Hidden tabs get an entry too, so that positions in this list, and in layout.buttons below,
    // stay tab indexes.
    for (int i = 0; i < GetTabsNum(); ++i)
        in.visible.push_back(GetTabInfo(i)->m_bVisible != FALSE);
    in.nActive = m_iActiveTab;
    in.b2003 = m_bMode2003;
    in.nShown = m_nVisiblePageButtons;
    in.bScrollButtons = m_bScrollButtons;
    in.bHideSingle = IsHideSingleTab();
    const outlook::Layout layout = outlook::Arrange(in);

    // The count Arrange settled on replaces the one asked for, so the next splitter drag counts
    // its steps from what is really shown.
    if (m_bMode2003)
        m_nVisiblePageButtons = layout.nShown;
    m_nMaxVisiblePageButtons = layout.nFit;
    m_rectPage = layout.page;
    m_rectCaption = layout.caption;
    m_rectSplitter = layout.splitter;
    // An empty rectangle means the tab has no large button: DrawPageButton then skips it, and
    // RebuildToolBar gives it an icon if the page is visible.
    for (int i = 0; i < GetTabsNum(); ++i)
        TabAt(i)->m_rect = layout.buttons[static_cast<size_t>(i)];
    if (m_bScrollButtons) {
        m_btnUp.SetWindowPos(nullptr, layout.scrollUp.left, layout.scrollUp.top, layout.scrollUp.Width(),
                             layout.scrollUp.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        m_btnDown.SetWindowPos(nullptr, layout.scrollDown.left, layout.scrollDown.top,
                               layout.scrollDown.Width(), layout.scrollDown.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Must follow the assignment of m_rectPage, which is the rectangle the pages are moved to.
    MovePages();

    if (!m_bMode2003) {
        if (m_wndToolBar.GetSafeHwnd() != nullptr)
            m_wndToolBar.ShowWindow(SW_HIDE);
    } else {
        m_wndToolBar.SetWindowPos(nullptr, layout.toolbar.left, layout.toolbar.top, layout.toolbar.Width(),
                                  layout.toolbar.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        // The toolbar already has its new size here, so the rebuild places the buttons within the
        // right width.
        RebuildToolBar(layout.buttons);
    }
    for (const CQXVPOutlookSrcrollButton* pButton : {&m_btnUp, &m_btnDown})
        ::RedrawWindow(pButton->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CQXVPOutlookWnd::MovePages() {
    for (int i = 0; i < GetTabsNum(); ++i) {
        const CQXVPTabInfo* pTab = GetTabInfo(i);
        CWnd* pPage = pTab->m_pWnd;
        if (!pTab->m_bVisible || pPage == nullptr || pPage->GetSafeHwnd() == nullptr)
            continue;
        // For an outlook bar pane the flag is up just around the move, so the sizing messages that
        // SetWindowPos sends find it set. Other page windows are moved without it.
        auto* pPane = DYNAMIC_DOWNCAST(CQXVPOutlookBarPane, pPage);
        if (pPane != nullptr)
            pPane->SetDontAdjustLayout(TRUE);
        pPage->SetWindowPos(nullptr, m_rectPage.left, m_rectPage.top, m_rectPage.Width(), m_rectPage.Height(),
                            SWP_NOZORDER | SWP_NOACTIVATE);
        if (pPane != nullptr)
            pPane->SetDontAdjustLayout(FALSE);
    }
}

void CQXVPOutlookWnd::RebuildToolBar(const std::vector<CRect>& buttons) {
    const CSize sizeIcon = PageIconSize().cx > 0 ? PageIconSize() : CSize(16, 16);
    m_wndToolBar.RemoveAllButtons();
    m_wndToolBar.ClearMap();
    m_wndToolBar.SetIconSize(sizeIcon);
    // A 16 by 16 icon gives buttons of 22 by 30.
    m_wndToolBar.SetLockedSizes(CSize(sizeIcon.cx + 6, sizeIcon.cy + 14), sizeIcon);
    for (int i = 0; i < GetTabsNum(); ++i) {
        const CQXVPTabInfo* pTab = GetTabInfo(i);
        // Only a page that is visible and got no large button goes to the toolbar, so a page never
        // shows in both places.
        if (!pTab->m_bVisible || !buttons[static_cast<size_t>(i)].IsRectEmpty())
            continue;
        // The tab index is used both as the offset of the command id and as the image number.
        auto pButton = std::make_unique<CQXVPToolbarButton>(ID_QXV_OUTLOOK_FIRST_PAGE + static_cast<UINT>(i),
                                                            i, pTab->m_strText, FALSE, TRUE);
        const int iButton = m_wndToolBar.InsertButton(std::move(pButton));
        // Button positions and tab indexes drift apart as pages are skipped. With tabs 0 to 3
        // visible and 0 and 2 shown large, button 0 maps to tab 1 and button 1 to tab 3.
        if (iButton >= 0)
            m_wndToolBar.MapButton(iButton, i);
    }
    // Goes in after the pages so that it stands last, and has no entry in the map because it
    // stands for no page.
    m_wndToolBar.InsertButton(std::make_unique<COutlookCustomizeButton>());
    m_wndToolBar.OnUpdateCmdUI(nullptr, FALSE);
    m_wndToolBar.AdjustLocations();
    ::InvalidateRect(m_wndToolBar.GetSafeHwnd(), nullptr, TRUE);
}
