#pragma once
// Where a docking window paints its non-client area (caption, border, caption buttons) without
// flicker: its window DC with the client area excluded, and an off-screen bitmap of the window's
// size to draw on when one can be made, copied to the window when the buffer goes; without the
// bitmap the drawing goes straight to the window DC. Rectangles are in window coordinates.
// User-interface thread only.

#include "platform/afx/WindowDC.h"
#include "platform/gdi/Bitmap.h"

class CQXVPNcPaintBuffer {
public:
    explicit CQXVPNcPaintBuffer(CWnd* pWnd);
    ~CQXVPNcPaintBuffer();
    CQXVPNcPaintBuffer(const CQXVPNcPaintBuffer&) = delete;
    CQXVPNcPaintBuffer& operator=(const CQXVPNcPaintBuffer&) = delete;

    // The DC to draw on: the off-screen one, or the window's.
    CDC* GetDC() { return m_bMemory ? &m_dcMem : &m_dcWindow; }
    CDC& GetWindowDC() { return m_dcWindow; }
    // The whole window at (0, 0), and the client area within it.
    const CRect& GetFrameRect() const { return m_rectFrame; }
    const CRect& GetClientRect() const { return m_rectClient; }

private:
    CWindowDC m_dcWindow;
    CRect m_rectFrame;
    CRect m_rectClient;
    CDC m_dcMem;
    CBitmap m_bmpMem;
    CBitmap* m_pOldBitmap = nullptr;
    BOOL m_bMemory = FALSE;
};
