/*
 * Gives 32-bit pixel access to a rectangle of a device context, either straight in the target's
 * own bitmap or in a memory copy. The constructor tries the first if allowed and falls back to the
 * second. A copy needs Load before its pixels are read and Store after they are written; in place,
 * both have nothing to move. Either way the first row pointer and the row step lead from the top
 * row down. One section is kept between areas, without a lock, so areas belong on one thread.
 */
#include "ui/foundation/DibArea.h"

#include "platform/gdi/DibSection.h"
#include "platform/gdi/Gdi.h"
#include "ui/foundation/DibSection32.h"

namespace {

// The section kept for reuse between areas, with the size it was made for.
struct KeptSection {
    HBITMAP hBitmap = nullptr;
    void* pBits = nullptr;
    int width = 0;
    int height = 0;
    // True while an area draws in the section; a second area alive at the same time then makes a
    // bitmap of its own.
    bool lent = false;
};

KeptSection& Kept() {
    static KeptSection kept;
    return kept;
}

} // namespace

CQXVPDibArea::CQXVPDibArea(CDC& target, const CRect& rect, BOOL bAllowInPlace)
    : m_target(target), m_rect(rect) {
    if (m_rect.Width() <= 0 || m_rect.Height() <= 0)
        return;
    if (bAllowInPlace && TryInPlace())
        return;
    MakeCopy();
}

CQXVPDibArea::~CQXVPDibArea() {
    // The bitmap has to leave the memory context first: a selected bitmap cannot be deleted, nor
    // selected into the next borrower's context.
    if (m_hOldBitmap != nullptr)
        ::SelectObject(m_dcMem.GetSafeHdc(), m_hOldBitmap);
    if (m_bBorrowed)
        Kept().lent = false;
    else if (m_hBitmap != nullptr)
        ::DeleteObject(m_hBitmap);
}

// Writing to the bits bypasses GDI, so this accepts only a target where GDI would change nothing:
// a 32-bit section, no mirroring, no clip region and no scaling, with the rectangle wholly inside
// the bitmap.
BOOL CQXVPDibArea::TryInPlace() {
    HDC hdc = m_target.GetSafeHdc();
    DIBSECTION section{};
    HGDIOBJ hBitmap = ::GetCurrentObject(hdc, OBJ_BITMAP);
    // GetObject fills the whole DIBSECTION only for a DIB section; an ordinary bitmap returns a
    // smaller size and is refused.
    if (hBitmap == nullptr ||
        ::GetObject(hBitmap, sizeof(section), &section) != static_cast<int>(sizeof(section)) ||
        section.dsBm.bmBitsPixel != 32 || section.dsBm.bmBits == nullptr || ::GetLayout(hdc) != 0)
        return FALSE;
    HRGN clip = ::CreateRectRgn(0, 0, 0, 0);
    // Zero means no clip region; both a region and an error send the area to the copy.
    const int clipped = ::GetClipRgn(hdc, clip);
    ::DeleteObject(clip);
    if (clipped != 0)
        return FALSE;
    CRect device = m_rect;
    ::LPtoDP(hdc, reinterpret_cast<LPPOINT>(&device), 2);
    // A shifted origin is fine, as the device rectangle is used below; a changed size means
    // scaling.
    if (device.Width() != m_rect.Width() || device.Height() != m_rect.Height() || device.left < 0 ||
        device.top < 0 || device.right > section.dsBm.bmWidth || device.bottom > section.dsBm.bmHeight)
        return FALSE;

    const std::ptrdiff_t stride = section.dsBm.bmWidthBytes / 4;
    auto* bits = static_cast<std::uint32_t*>(section.dsBm.bmBits);
    const bool bottomUp = section.dsBmih.biHeight > 0;
    // A bottom-up bitmap stores its last row first: with a height of 100, row 10 from the top is
    // stored row 89, and the step to the next row down is negative.
    const int firstStored = bottomUp ? section.dsBm.bmHeight - 1 - device.top : device.top;
    m_pFirstRow = bits + firstStored * stride + device.left;
    m_nRowStep = bottomUp ? -stride : stride;
    m_bInPlace = TRUE;
    return TRUE;
}

BOOL CQXVPDibArea::MakeCopy() {
    const int width = m_rect.Width();
    const int height = m_rect.Height();
    if (!m_dcMem.CreateCompatibleDC(&m_target))
        return FALSE;
    KeptSection& kept = Kept();
    void* bits = nullptr;
    if (!kept.lent) {
        // Only an exact match in size is reused, because the row step and the first row are worked
        // out from the area's own width and height.
        if (kept.hBitmap == nullptr || kept.width != width || kept.height != height) {
            ::DeleteObject(kept.hBitmap);
            // Emptied before the new section is made, so that a failure leaves no deleted handle
            // behind for the next area.
            kept = KeptSection{};
            kept.hBitmap = CreateDibSection32(m_target.GetSafeHdc(), width, height, &kept.pBits);
            if (kept.hBitmap == nullptr)
                return FALSE;
            kept.width = width;
            kept.height = height;
        }
        kept.lent = true;
        m_bBorrowed = TRUE;
        m_hBitmap = kept.hBitmap;
        bits = kept.pBits;
    } else {
        m_hBitmap = CreateDibSection32(m_target.GetSafeHdc(), width, height, &bits);
        if (m_hBitmap == nullptr)
            return FALSE;
    }
    m_hOldBitmap = ::SelectObject(m_dcMem.GetSafeHdc(), m_hBitmap);
    if (m_hOldBitmap == nullptr)
        return FALSE;
    m_pCopyBits = static_cast<LPBYTE>(bits);
    // The copy is stored bottom-up, and 32-bit rows need no padding: an area 30 wide and 20 high
    // has its top row at pixel 19 * 30 = 570 and steps by -30.
    m_pFirstRow = reinterpret_cast<std::uint32_t*>(bits) + static_cast<std::ptrdiff_t>(height - 1) * width;
    m_nRowStep = -width;
    return TRUE;
}

BOOL CQXVPDibArea::Load() {
    if (!IsValid())
        return FALSE;
    return m_bInPlace || m_dcMem.BitBlt(0, 0, Width(), Height(), &m_target, m_rect.left, m_rect.top, SRCCOPY);
}

BOOL CQXVPDibArea::Store() {
    if (!IsValid())
        return FALSE;
    return m_bInPlace || m_target.BitBlt(m_rect.left, m_rect.top, Width(), Height(), &m_dcMem, 0, 0, SRCCOPY);
}
