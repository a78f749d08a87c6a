#include "ui/toolbars/BaseToolBar.h"

#include "platform/afx/AfxWin.h"

IMPLEMENT_DYNCREATE(CQXVPBaseToolBar, CQXVPControlBar)

BEGIN_MESSAGE_MAP(CQXVPBaseToolBar, CQXVPControlBar)
ON_WM_SIZE()
END_MESSAGE_MAP()

void CQXVPBaseToolBar::GetMinSize(CSize& size) const {
    size = IsHorizontal() ? CSize(40, 16) : CSize(16, 40);
}

void CQXVPBaseToolBar::OnSize(UINT nType, int cx, int cy) {
    CQXVPControlBar::OnSize(nType, cx, cy);
    // Rows and separators are drawn across the whole width, so a new width shows anew.
    if (cx != m_nLastWidth) {
        m_nLastWidth = cx;
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    }
}
