#include "tests/frames/PaperView.h"

#include "platform/gdi/DC.h"

namespace framestest {

namespace {

// Not white, which the edges around an MDI client have too.
constexpr COLORREF kPaper = RGB(255, 252, 235);

} // namespace

IMPLEMENT_DYNCREATE(CPaperDoc, CDocument)
IMPLEMENT_DYNCREATE(CPaperView, CView)

void CPaperView::OnDraw(CDC* pDC) {
    CRect rectClient;
    GetClientRect(&rectClient);
    pDC->FillSolidRect(&rectClient, kPaper);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->TextOut(8, 8, GetDocument()->GetTitle());
}

} // namespace framestest
