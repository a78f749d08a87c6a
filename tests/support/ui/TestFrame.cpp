/*
 * Holds the parts of the ui tests' frames that need no template: the white view, the frame's
 * rectangle, the shared toolbar images and the view's creation.
 */
#include "tests/support/ui/TestFrame.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/PaintDC.h"
#include "platform/gdi/DC.h"
#include "ui/toolbars/ToolBar.h"

namespace uitest {

BEGIN_MESSAGE_MAP(CWhiteView, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

void CWhiteView::OnPaint() {
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(rect);
    dc.FillSolidRect(rect, RGB(255, 255, 255));
}

CRect FrameRectForClient(CSize sizeClient) {
    // The client area starts here; the adjustment pushes the edges outward for border and caption,
    // with no menu counted.
    CRect rect(CPoint(100, 80), sizeClient);
    ::AdjustWindowRectEx(&rect, kFrameStyle, FALSE, 0);
    return rect;
}

void LoadToolbarImages(UINT nIDBitmap) {
    CQXVPToolBarImages* pImages = CQXVPToolBar::GetImages();
    if (!pImages->IsValid())
        pImages->Load(nIDBitmap);
}

BOOL CreateView(CWnd& view, CWnd* pFrame, DWORD dwExStyle, DWORD dwStyle) {
    // The pane id is how the frame's layout finds the view to size.
    return view.CreateEx(dwExStyle, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_WINDOW)), L"view",
                         dwStyle, CRect(0, 0, 10, 10), pFrame, AFX_IDW_PANE_FIRST);
}

} // namespace uitest
