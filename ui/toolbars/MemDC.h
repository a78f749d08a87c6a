#pragma once
// CQXVPMemDC: an off-screen drawing context over a window's paint DC, so that a framework window
// that paints in several layers shows only the finished picture. The caller paints on GetDC();
// the destructor copies what was painted to the target over the part being repainted. When the
// switch is off or the buffer cannot be made, GetDC() is the target itself and nothing is copied.
//
// User-interface thread only.

#include "platform/afx/Wnd.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"

class CQXVPMemDC {
public:
    CQXVPMemDC(CDC& dc, CWnd* pWnd);
    ~CQXVPMemDC();
    CQXVPMemDC(const CQXVPMemDC&) = delete;
    CQXVPMemDC& operator=(const CQXVPMemDC&) = delete;

    CDC& GetDC() { return m_bMemDC ? m_dcMem : m_dc; }
    BOOL IsMemDC() const { return m_bMemDC; }

    // Whether framework windows paint through a buffer at all.
    static BOOL m_bUseMemoryDC;

protected:
    CDC& m_dc;
    BOOL m_bMemDC = FALSE;
    CDC m_dcMem;
    CBitmap m_bmp;
    CBitmap* m_pOldBmp = nullptr;
    // The client area, widened by how far the window is scrolled, since a scrolled window paints
    // at its content's coordinates.
    CRect m_rect;
};
