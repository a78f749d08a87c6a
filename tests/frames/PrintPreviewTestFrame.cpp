/*
 * Puts a view that prints five numbered pages into a test frame and leads keys to it. Accelerators
 * are translated in the frame's PreTranslateMessage and become commands, which the view's message
 * map answers for print and preview and the frame's for full screen. Printing or previewing then
 * comes back to the view through OnPreparePrinting, which sets the page range, and OnPrint, which
 * draws one page per call.
 */
#include "tests/frames/PrintPreviewTestFrame.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/CreateContext.h"
#include "platform/afx/PrintInfo.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Font.h"
#include "platform/user/AcceleratorApi.h"
#include "ui/frames/PrintPreviewView.h"

#include <memory>

namespace framestest {

namespace {

constexpr UINT kPreviewTestAccelerators = 3390;

} // namespace

IMPLEMENT_DYNCREATE(CNumberedPagesView, CView)

// clang-format off
BEGIN_MESSAGE_MAP(CNumberedPagesView, CView)
    ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CNumberedPagesView::OnPreview)
END_MESSAGE_MAP()
// clang-format on

void CNumberedPagesView::OnDraw(CDC* pDC) {
    CRect rect;
    GetClientRect(rect);
    pDC->FillSolidRect(rect, RGB(255, 255, 255));
}

// The last page must be set before DoPreparePrinting takes the info over, or the page range would
// have no end at kPageCount.
BOOL CNumberedPagesView::OnPreparePrinting(CPrintInfo* pInfo) {
    pInfo->SetMaxPage(kPageCount);
    return DoPreparePrinting(pInfo);
}

void CNumberedPagesView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
    // The ruling keeps 80 units clear on every side: on a page from 0 to 1000 the lines start at
    // 80 and the last is at 880, as 920 fails the loop's test.
    const CRect& rectPage = pInfo->m_rectDraw;
    // Ruled lines down the page, as text would lie, and the page's number large across the middle.
    for (int y = rectPage.top + 80; y < rectPage.bottom - 80; y += 40)
        pDC->FillSolidRect(rectPage.left + 80, y, rectPage.Width() - 160, 6, RGB(160, 170, 190));
    CFont font;
    // The size is in tenths of a point, so 1600 is 160 points, scaled to the resolution of pDC.
    font.CreatePointFont(1600, L"DejaVu Sans", pDC);
    CFont* pOld = pDC->SelectObject(&font);
    // An opaque white background blanks the ruled lines behind the number.
    pDC->SetBkMode(OPAQUE);
    pDC->SetBkColor(RGB(255, 255, 255));
    pDC->SetTextColor(RGB(20, 40, 120));
    CString strPage;
    strPage.Format(L"%u", pInfo->m_nCurPage);
    CRect rectText = rectPage;
    pDC->DrawText(strPage, rectText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The font is destroyed on return, so it must leave the DC first.
    pDC->SelectObject(pOld);
}

void CNumberedPagesView::OnPreview() {
    // The preview stays open after this call returns, so its state lives on the heap and is handed
    // over.
    DoPrintPreview(CQXVPPrintPreviewView::kToolbarResId, this, RUNTIME_CLASS(CQXVPPrintPreviewView),
                   std::make_unique<CPrintPreviewState>());
}

// clang-format off
BEGIN_MESSAGE_MAP(CPreviewTestFrame, CFrameTestFrame)
    ON_COMMAND(ID_VIEW_FULLSCREEN_TEST, &CPreviewTestFrame::OnFullScreen)
    ON_MESSAGE(WM_SETMESSAGESTRING, &CPreviewTestFrame::OnMessageString)
END_MESSAGE_MAP()
// clang-format on

CPreviewTestFrame* CPreviewTestFrame::Make(const RECT& rect, BOOL bStatusBar) {
    auto* pFrame = uitest::MakeFrame<CPreviewTestFrame>(
        rect, [bStatusBar](CPreviewTestFrame& frame, const RECT& rectFrame) {
            // Set before LoadAt, so that CreateMoreBars finds the choice in place.
            frame.m_bStatusBar = bStatusBar;
            return frame.LoadAt(rectFrame);
        });
    if (pFrame == nullptr)
        return nullptr;
    pFrame->GetFrameImpl().GetFullScreenImpl().SetFullScreenID(ID_VIEW_FULLSCREEN_TEST);
    return pFrame;
}

BOOL CPreviewTestFrame::CreateMoreBars() {
    const UINT indicators[] = {0};
    if (m_bStatusBar && (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(indicators, 1)))
        return FALSE;
    // The printing view takes the plain view's place.
    m_wndView.DestroyWindow();
    // Made with new and not deleted here, since a CView deletes itself with its window.
    m_pPagesView = new CNumberedPagesView;
    CCreateContext context;
    context.m_pCurrentFrame = this;
    if (!m_pPagesView->Create(nullptr, L"pages", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this,
                              AFX_IDW_PANE_FIRST, &context))
        return FALSE;
    // Commands reach the view's message map through the frame's active view.
    SetActiveView(m_pPagesView, FALSE);
    m_hPreviewAccel = ::LoadAcceleratorsW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kPreviewTestAccelerators));
    return TRUE;
}

BOOL CPreviewTestFrame::PreTranslateMessage(MSG* pMsg) {
    if (m_hPreviewAccel != nullptr && ::TranslateAcceleratorW(m_hWnd, m_hPreviewAccel, pMsg))
        return TRUE;
    return CFrameTestFrame::PreTranslateMessage(pMsg);
}

void CPreviewTestFrame::OnFullScreen() {
    CQXVPFullScreenImpl& fullScreen = GetFrameImpl().GetFullScreenImpl();
    if (fullScreen.IsFullScreen())
        fullScreen.RestoreState(this);
    else
        fullScreen.ShowFullScreen(this);
}

// This handler takes the place of the base class's, so it calls that one itself. Only literal text
// is kept: a nonzero wParam is a string resource's id and leaves m_strLastMessage as it was.
LRESULT CPreviewTestFrame::OnMessageString(WPARAM wParam, LPARAM lParam) {
    if (wParam == 0 && lParam != 0)
        m_strLastMessage = reinterpret_cast<LPCTSTR>(lParam);
    return CFrameTestFrame::OnSetMessageString(wParam, lParam);
}

} // namespace framestest
