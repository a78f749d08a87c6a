#include "ui/foundation/DibArea.h"

#include "platform/gdi/Gdi.h"

CQXVPDibArea::CQXVPDibArea(CDC& target, int width, int height)
    : m_target(target), m_nWidth(width), m_nHeight(height) {
    if (width <= 0 || height <= 0 || !m_dcMem.CreateCompatibleDC(&target))
        return;
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    m_hBitmap = ::CreateDIBSection(target.GetSafeHdc(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (m_hBitmap == nullptr)
        return;
    m_hOldBitmap = ::SelectObject(m_dcMem.GetSafeHdc(), m_hBitmap);
    if (m_hOldBitmap == nullptr)
        return;
    m_pBits = static_cast<std::uint32_t*>(bits);
}

CQXVPDibArea::~CQXVPDibArea() {
    if (m_hOldBitmap != nullptr)
        ::SelectObject(m_dcMem.GetSafeHdc(), m_hOldBitmap);
    if (m_hBitmap != nullptr)
        ::DeleteObject(m_hBitmap);
}

BOOL CQXVPDibArea::CopyFrom(int x, int y) {
    return IsValid() && m_dcMem.BitBlt(0, 0, m_nWidth, m_nHeight, &m_target, x, y, SRCCOPY);
}

BOOL CQXVPDibArea::CopyTo(int x, int y) {
    return IsValid() && m_target.BitBlt(x, y, m_nWidth, m_nHeight, &m_dcMem, 0, 0, SRCCOPY);
}
