/*
 * Prepares an off-screen bitmap in the constructor and copies it to the window in the destructor,
 * so the object has to live until the drawing is done.
 */
#include "ui/docking/NcPaintBuffer.h"

#include "platform/afx/AfxWin.h"

CQXVPNcPaintBuffer::CQXVPNcPaintBuffer(CWnd* pWnd) : m_dcWindow(pWnd) {
    CRect rectWindow;
    pWnd->GetWindowRect(rectWindow);
    m_rectFrame = CRect(CPoint(0, 0), rectWindow.Size());
    pWnd->GetClientRect(m_rectClient);
    pWnd->ClientToScreen(m_rectClient);
    // A client corner at screen (108, 130) in a window at (100, 100) becomes (8, 30).
    m_rectClient.OffsetRect(-rectWindow.TopLeft());

    m_bMemory = m_dcMem.CreateCompatibleDC(&m_dcWindow) &&
                m_bmpMem.CreateCompatibleBitmap(&m_dcWindow, m_rectFrame.Width(), m_rectFrame.Height());
    if (m_bMemory)
        m_pOldBitmap = m_dcMem.SelectObject(&m_bmpMem);
    m_dcWindow.ExcludeClipRect(m_rectClient);
}

CQXVPNcPaintBuffer::~CQXVPNcPaintBuffer() {
    if (!m_bMemory)
        return;
    m_dcWindow.BitBlt(0, 0, m_rectFrame.Width(), m_rectFrame.Height(), &m_dcMem, 0, 0, SRCCOPY);
    // A bitmap still selected into a DC cannot be deleted, so it comes out before the members are
    // destroyed.
    m_dcMem.SelectObject(m_pOldBitmap);
}
