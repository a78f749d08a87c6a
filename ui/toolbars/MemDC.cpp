/*
 * Chooses between buffered and direct painting at construction; only a completed buffer sets
 * m_bMemDC, which the destructor checks before copying.
 */
#include "ui/toolbars/MemDC.h"

#include "platform/user/ScrollBar.h"

BOOL CQXVPMemDC::m_bUseMemoryDC = TRUE;

CQXVPMemDC::CQXVPMemDC(CDC& dc, CWnd* pWnd) : m_dc(dc) {
    if (!m_bUseMemoryDC || pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return;
    pWnd->GetClientRect(m_rect);
    // A client 300 wide scrolled by 100 gets a buffer 400 wide.
    m_rect.right += ::GetScrollPos(pWnd->GetSafeHwnd(), SB_HORZ);
    m_rect.bottom += ::GetScrollPos(pWnd->GetSafeHwnd(), SB_VERT);
    if (m_rect.IsRectEmpty() || !m_dcMem.CreateCompatibleDC(&m_dc) ||
        !m_bmp.CreateCompatibleBitmap(&m_dc, m_rect.Width(), m_rect.Height()))
        return;
    m_pOldBmp = m_dcMem.SelectObject(&m_bmp);
    m_bMemDC = TRUE;
}

CQXVPMemDC::~CQXVPMemDC() {
    if (!m_bMemDC)
        return;
    CRect rectClip;
    const int nClip = m_dc.GetClipBox(rectClip);
    // A clip of several pieces, or a failed query, falls back to the whole buffer.
    if (nClip != SIMPLEREGION)
        rectClip = m_rect;
    if (nClip != NULLREGION && !rectClip.IsRectEmpty())
        m_dc.BitBlt(rectClip.left, rectClip.top, rectClip.Width(), rectClip.Height(), &m_dcMem, rectClip.left,
                    rectClip.top, SRCCOPY);
    // GDI cannot delete a bitmap still selected, and m_bmp is destroyed before m_dcMem.
    m_dcMem.SelectObject(m_pOldBmp);
}
