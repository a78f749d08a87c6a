// CView's printing: preparing the pages, the default page drawing, print preview and Print, which
// prints nothing: it says why, as the computer's print service tells.

#include "platform/afx/View.h"

#include "platform/afx/FrameWnd.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/PreviewBar.h"
#include "platform/afx/PreviewView.h"
#include "platform/kernel/PrintService.h"

namespace {

// What Print answers (string resources): no printer to print on, or printers the program does not
// print on.
constexpr UINT kIdpNoPrinter = 61904;
constexpr UINT kIdpPrintingNotSupported = 61905;

void ReportNoPrinter() {
    const bool bPrinters = platform::kernel::AskPrintService() == platform::kernel::PrintService::Printers;
    CString strText;
    strText.LoadString(bPrinters ? kIdpPrintingNotSupported : kIdpNoPrinter);
    AfxMessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) {
    return DoPreparePrinting(pInfo);
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrepareDC(CDC*, CPrintInfo* pInfo) {
    // A view that does not say how many pages it has prints one.
    if (pInfo != nullptr && pInfo->GetMaxPage() == CPrintInfo::kUnknownMaxPage)
        pInfo->m_bContinuePrinting = pInfo->m_nCurPage == 1;
}

void CView::OnPrint(CDC* pDC, CPrintInfo*) {
    OnDraw(pDC);
}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

void CView::OnEndPrintPreview(CDC*, CPrintInfo*, POINT, CPreviewView* pView) {
    pView->ClosePreview();
}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo) {
    if (pInfo->m_bPreview)
        return TRUE;
    ReportNoPrinter();
    return FALSE;
}

void CView::OnFilePrint() {
    // A view that prepares without asking for a printer learns the same: there is none.
    CPrintInfo printInfo;
    if (OnPreparePrinting(&printInfo))
        ReportNoPrinter();
}

void CView::OnFilePrintPreview() {
    DoPrintPreview(0, this, RUNTIME_CLASS(CPreviewView), std::make_unique<CPrintPreviewState>());
}

BOOL CView::DoPrintPreview(UINT, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
                           std::unique_ptr<CPrintPreviewState> pState) {
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame == nullptr || pPrintView == nullptr || pPreviewViewClass == nullptr ||
        !pPreviewViewClass->IsDerivedFrom(RUNTIME_CLASS(CPreviewView)))
        return FALSE;
    auto* pView = static_cast<CPreviewView*>(pPreviewViewClass->CreateObject());
    if (pView == nullptr)
        return FALSE;
    CPrintPreviewState* pFrameState = pState.get();
    pView->m_pPreviewState = std::move(pState);
    pView->m_pOrigView = this;
    pFrame->OnSetPreviewMode(TRUE, pFrameState);

    // The printing view steps aside for the preview, which takes its pane.
    ::SetWindowLongPtrW(m_hWnd, GWLP_ID, AFX_IDW_PANE_LAST);
    ShowWindow(SW_HIDE);
    pView->m_pToolBar = std::make_unique<CPreviewBar>();
    if (!pView->m_pToolBar->Create(pFrame, pView) ||
        !pView->Create(nullptr, L"Print Preview", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), pFrame,
                       AFX_IDW_PANE_FIRST) ||
        !pView->SetPrintView(pPrintView)) {
        pView->ClosePreview();
        return FALSE;
    }
    pFrame->SetActiveView(pView);
    pFrame->RecalcLayout();
    pView->SetCurrentPage(1);
    pFrame->UpdateWindow();
    return TRUE;
}
