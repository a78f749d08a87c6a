#pragma once
// CQXVPMarkerBmpWnd: the window of one smart-docking side marker: a top-most popup that shows a
// bitmap it does not own at its own size. A window region, when given, shapes it.

#include "platform/afx/Wnd.h"

class CQXVPMarkerBmpWnd : public CWnd {
public:
    BOOL Create(const CRect& rect, HBITMAP hBitmap, HRGN hRegion, int x, int y, CWnd* pParent);
    // A non-NULL bitmap replaces the shown one; the window is painted again either way.
    void SetBitmap(HBITMAP hBitmap, BOOL bErase);
    HBITMAP GetBitmap() const { return m_hBitmap; }

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    HBITMAP m_hBitmap = nullptr;
    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
};
