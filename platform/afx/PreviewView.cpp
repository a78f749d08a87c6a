// CPreviewView's life and commands: preparing the printing view's pages, paging, the one-or-two
// choice, zooming, Print and closing.

#include "platform/afx/PreviewView.h"

#include "platform/afx/ClientDC.h"
#include "platform/afx/CmdUI.h"
#include "platform/afx/PreviewBar.h"
#include "platform/gdi/DC.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CPreviewView, CView)

// clang-format off
BEGIN_MESSAGE_MAP(CPreviewView, CView)
    ON_WM_ERASEBKGND()
    ON_COMMAND(AFX_ID_PREVIEW_CLOSE, &CPreviewView::OnPreviewClose)
    ON_COMMAND(AFX_ID_PREVIEW_PRINT, &CPreviewView::OnPreviewPrint)
    ON_COMMAND(AFX_ID_PREVIEW_NEXT, &CPreviewView::OnNextPage)
    ON_COMMAND(AFX_ID_PREVIEW_PREV, &CPreviewView::OnPrevPage)
    ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, &CPreviewView::OnNumPageChange)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, &CPreviewView::OnZoomIn)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, &CPreviewView::OnZoomOut)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NUMPAGE, &CPreviewView::OnUpdateNumPageChange)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NEXT, &CPreviewView::OnUpdateNextPage)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_PREV, &CPreviewView::OnUpdatePrevPage)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMIN, &CPreviewView::OnUpdateZoomIn)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMOUT, &CPreviewView::OnUpdateZoomOut)
END_MESSAGE_MAP()
// clang-format on

CPreviewView::CPreviewView() = default;

// Defaulted here and not in the header, where CPreviewBar is only declared: the unique_ptr needs
// the complete type to delete it.
CPreviewView::~CPreviewView() = default;

// Fills a fresh CPrintInfo before OnPreparePrinting, so the view can change the defaults, such as
// the page range and page description. Only when the view accepts are its answers read back and
// OnBeginPrinting called, which ClosePreview later matches with OnEndPrinting.
BOOL CPreviewView::SetPrintView(CView* pPrintView) {
    m_pPrintView = pPrintView;
    m_pPreviewInfo = std::make_unique<CPrintInfo>();
    m_pPreviewInfo->m_bPreview = TRUE;
    m_pPreviewInfo->m_strPageDesc = L"Page %u\nPages %u-%u\n";
    m_pPreviewInfo->m_rectDraw.SetRect(0, 0, kPageWidth, kPageHeight);
    if (!m_pPrintView->OnPreparePrinting(m_pPreviewInfo.get()))
        return FALSE;
    // The view may ask for any number of pages side by side, but only one or two can be laid out:
    // 0 becomes 1 and 5 becomes 2.
    m_nZoomOutPages = std::clamp(m_pPreviewInfo->m_nNumPreviewPages, 1u, 2u);
    m_nCurrentPage = m_pPreviewInfo->GetMinPage();
    CClientDC dc(this);
    m_pPrintView->OnBeginPrinting(&dc, m_pPreviewInfo.get());
    return TRUE;
}

// The one-or-two choice is left untouched while zoomed in, so zooming out shows as many pages as
// before.
UINT CPreviewView::GetPagesDisplayed() const {
    return m_nZoomState == ZOOM_IN ? 1 : m_nZoomOutPages;
}

// Paging, zooming and the one-or-two choice all end here, so the print info, the message line and
// the picture change together.
void CPreviewView::SetCurrentPage(UINT nPage) {
    const UINT nMin = m_pPreviewInfo->GetMinPage();
    // Keeps the upper bound from falling below the lower one, which std::clamp requires, even if
    // the view set a maximum under its minimum.
    const UINT nMax = std::max(nMin, m_pPreviewInfo->GetMaxPage());
    m_nCurrentPage = std::clamp(nPage, nMin, nMax);
    m_pPreviewInfo->m_nCurPage = m_nCurrentPage;
    m_pPreviewInfo->m_nNumPreviewPages = m_nZoomOutPages;
    // Counts only pages that exist. With two side by side on page 5 of 5 this is min(2, 5 - 5 + 1)
    // = 1, so the text names one page. The clamp above keeps the subtraction from wrapping.
    const UINT nShown = std::min(GetPagesDisplayed(), nMax - m_nCurrentPage + 1);
    OnDisplayPageNumber(m_nCurrentPage, nShown);
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

// With the default description, page 3 alone reads "Page 3", and pages 3 and 4 together read
// "Pages 3-4".
CString CPreviewView::FormatPageNumber(UINT nPage, UINT nPagesDisplayed) const {
    const CString& strFormat = m_pPreviewInfo->m_strPageDesc;
    const int nFirstEnd = strFormat.Find(L'\n');
    CString strText;
    if (nPagesDisplayed <= 1) {
        strText.Format(nFirstEnd >= 0 ? strFormat.Left(nFirstEnd) : strFormat, nPage);
        return strText;
    }
    // Without a line feed nFirstEnd is -1, so Mid starts at 0 and the whole description serves
    // here too.
    CString strSeveral = strFormat.Mid(nFirstEnd + 1);
    if (const int nSecondEnd = strSeveral.Find(L'\n'); nSecondEnd >= 0)
        strSeveral = strSeveral.Left(nSecondEnd);
    strText.Format(strSeveral, nPage, nPage + nPagesDisplayed - 1);
    return strText;
}

void CPreviewView::OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed) {
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->SetMessageText(FormatPageNumber(nPage, nPagesDisplayed));
}

// The order matters: printing ends while its info is alive, the bar goes before the layout is
// redone, and the saved state is handed back before this object, which owns it, is destroyed.
void CPreviewView::ClosePreview() {
    // Taken into a local because it is needed after this view is gone.
    CFrameWnd* pFrame = m_pOrigView->GetParentFrame();
    if (m_pPrintView != nullptr && m_pPreviewInfo != nullptr) {
        CClientDC dc(m_pOrigView);
        m_pPrintView->OnEndPrinting(&dc, m_pPreviewInfo.get());
    }
    if (m_pToolBar != nullptr && m_pToolBar->GetSafeHwnd() != nullptr)
        m_pToolBar->DestroyWindow();
    m_pToolBar.reset();
    // The preview gives the pane back before the view that had it shows again.
    if (m_hWnd != nullptr)
        ::SetWindowLongPtrW(m_hWnd, GWLP_ID, AFX_IDW_PANE_LAST);
    ::SetWindowLongPtrW(m_pOrigView->m_hWnd, GWLP_ID, AFX_IDW_PANE_FIRST);
    m_pOrigView->ShowWindow(SW_SHOW);
    pFrame->OnSetPreviewMode(FALSE, m_pPreviewState.get());
    pFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    if (m_hWnd != nullptr)
        DestroyWindow();
    else
        delete this;
    // The members may no longer be touched here; only the local frame pointer is used.
    pFrame->RecalcLayout();
}

BOOL CPreviewView::OnEraseBkgnd(CDC*) {
    // The pages and the grey around them are drawn in one pass.
    return TRUE;
}

// Closing is asked of the original view, through its OnEndPrintPreview, rather than done directly,
// so that view has its say first.
void CPreviewView::OnPreviewClose() {
    m_pOrigView->OnEndPrintPreview(nullptr, m_pPreviewInfo.get(), CPoint(0, 0), this);
}

void CPreviewView::OnPreviewPrint() {
    // Closing destroys this view: what Print goes to is taken first.
    CView* pOrigView = m_pOrigView;
    OnPreviewClose();
    pOrigView->SendMessage(WM_COMMAND, ID_FILE_PRINT);
}

void CPreviewView::OnNextPage() {
    // Moves by what is shown: from page 3 with two side by side to page 5. SetCurrentPage stops it
    // at the last page.
    SetCurrentPage(m_nCurrentPage + GetPagesDisplayed());
}

void CPreviewView::OnPrevPage() {
    const UINT nStep = GetPagesDisplayed();
    // The comparison keeps the unsigned subtraction from wrapping: from page 2 with a step of 2
    // the result is 1, which SetCurrentPage raises to the first page if that is higher.
    SetCurrentPage(m_nCurrentPage > nStep ? m_nCurrentPage - nStep : 1);
}

void CPreviewView::OnNumPageChange() {
    m_nZoomOutPages = m_nZoomOutPages == 1 ? 2 : 1;
    SetCurrentPage(m_nCurrentPage);
}

void CPreviewView::OnZoomIn() {
    m_nZoomState = ZOOM_IN;
    SetCurrentPage(m_nCurrentPage);
}

void CPreviewView::OnZoomOut() {
    m_nZoomState = ZOOM_OUT;
    SetCurrentPage(m_nCurrentPage);
}

void CPreviewView::OnUpdateNumPageChange(CCmdUI* pCmdUI) {
    // The button offers the other choice.
    pCmdUI->SetText(m_nZoomOutPages == 1 ? L"&Two Page" : L"&One Page");
    // The choice has no effect while zoomed in, and a single page leaves nothing to put beside it.
    pCmdUI->Enable(m_nZoomState == ZOOM_OUT && m_pPreviewInfo->GetMaxPage() != m_pPreviewInfo->GetMinPage());
}

void CPreviewView::OnUpdateNextPage(CCmdUI* pCmdUI) {
    // Compares the last page shown with the last there is: two pages from page 4 of 5 end at 4 + 2
    // - 1 = 5, so the command is disabled.
    pCmdUI->Enable(m_nCurrentPage + GetPagesDisplayed() - 1 < m_pPreviewInfo->GetMaxPage());
}

void CPreviewView::OnUpdatePrevPage(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_nCurrentPage > m_pPreviewInfo->GetMinPage());
}

void CPreviewView::OnUpdateZoomIn(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_nZoomState != ZOOM_IN);
}

void CPreviewView::OnUpdateZoomOut(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_nZoomState != ZOOM_OUT);
}
