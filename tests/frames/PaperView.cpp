/*
 * Fills the view with the paper colour, then writes the document's title with a transparent
 * background, so the paper shows between the letters.
 */
#include "tests/frames/PaperView.h"

#include "platform/gdi/DC.h"

namespace framestest {

IMPLEMENT_DYNCREATE(CPaperDoc, CDocument)
IMPLEMENT_DYNCREATE(CPaperView, CView)

void CPaperView::OnDraw(CDC* pDC) {
    CRect rectClient;
    GetClientRect(&rectClient);
    pDC->FillSolidRect(&rectClient, kPaperColour);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->TextOut(8, 8, GetDocument()->GetTitle());
}

} // namespace framestest
