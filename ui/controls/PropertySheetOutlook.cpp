// CQXVPPropertySheet, outlook look: an outlook bar at the sheet's left whose one page is a column
// of page buttons; a click on a button activates its page, and the active page's button stays
// highlighted and is scrolled into view.

#include "platform/afx/AfxWin.h"
#include "platform/afx/ClientDC.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"
#include "ui/controls/PropertySheet.h"

namespace {
constexpr UINT kOutlookBarId = 0xE800;
constexpr UINT kPaneId = 1;
// The page buttons' command ids; a click asks the sheet for the page instead of sending them.
constexpr UINT kFirstPageCommand = 0xE900;

// The image every page button shows: a sheet of paper with a folded corner and lines of text, at
// the size the outlook panes' images have (32 x 32 while none is set), on their transparent colour.
// It goes into the panes' shared store once, and again should the store have been emptied.
int PageImage() {
    static int s_iImage = -1;
    if (s_iImage >= 0 && s_iImage < CQXVPOutlookBarPane::GetSharedImages().GetCount())
        return s_iImage;
    CSize size = CQXVPOutlookBarPane::GetLargeImageSize();
    if (size.cx <= 0 || size.cy <= 0 || CQXVPOutlookBarPane::GetSharedImages().GetCount() == 0)
        size = CSize(32, 32);
    CClientDC dcScreen(nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&dcScreen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dcScreen, size.cx, size.cy);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, size.cx, size.cy, RGB(255, 0, 255));
    const CRect page(size.cx / 5, size.cy / 8, size.cx * 4 / 5, size.cy * 7 / 8);
    dc.FillSolidRect(page, RGB(90, 90, 90));
    CRect paper = page;
    paper.DeflateRect(1, 1);
    dc.FillSolidRect(paper, RGB(255, 255, 255));
    const int nFold = page.Width() / 3;
    dc.FillSolidRect(page.right - nFold, page.top, nFold, nFold, RGB(200, 200, 200));
    for (int y = page.top + nFold + 2; y + 1 < page.bottom - 2; y += 3)
        dc.FillSolidRect(paper.left + 2, y, paper.Width() - 4, 1, RGB(70, 110, 190));
    dc.SelectObject(pOld);
    s_iImage = CQXVPOutlookBarPane::AddSharedImage(static_cast<HBITMAP>(bitmap.GetSafeHandle()));
    return s_iImage;
}
} // namespace

void CQXVPPropertySheet::InitOutlookLook() {
    const CRect rectNavigate = LayOutBesideNavigation();
    if (!m_wndOutlookBar.Create(L"", this, rectNavigate, kOutlookBarId,
                                WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, 0))
        return;
    // The bar holds the one pane and needs neither a caption nor a button for it.
    m_wndOutlookBar.EnableGripper(FALSE);
    m_wndOutlookBar.SetWindowPos(nullptr, rectNavigate.left, rectNavigate.top, rectNavigate.Width(),
                                 rectNavigate.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    if (!m_wndPane.Create(&m_wndOutlookBar, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, kPaneId, 0))
        return;
    m_wndPane.SetSheet(this);
    m_wndPane.SetOwner(this);
    for (int i = 0; i < GetPageCount(); ++i)
        AddPageButtonOf(GetPage(i));
    m_wndOutlookBar.AddTab(&m_wndPane, TRUE, TRUE, FALSE);
    m_wndOutlookBar.GetTabWnd()->HideSingleTab(TRUE);
    if (CPropertyPage* pActive = GetActivePage())
        OnActivatePage(pActive);
}

void CQXVPPropertySheet::AddPageButtonOf(CPropertyPage* pPage) {
    const int nButton = m_wndPane.GetCount();
    m_wndPane.AddButtonImage(PageImage(), pPage->GetTitle(), kFirstPageCommand + static_cast<UINT>(nButton));
}

void CQXVPPropertySheet::ShowActivePageButton(CPropertyPage* pPage) {
    m_wndPane.HighlightButton(GetPageIndex(pPage));
    PostMessage(kScrollToHighlightedMessage);
}

LRESULT CQXVPPropertySheet::OnScrollToHighlighted(WPARAM, LPARAM) {
    m_wndPane.EnsureButtonVisible(m_wndPane.GetHighlightedPageButton());
    return 0;
}
