/*
 * Describes one uncompressed 32-bit plane to GDI, with a local pointer taking the pixel address
 * when the caller wants none.
 */
#include "ui/foundation/DibSection32.h"

HBITMAP CreateDibSection32(HDC hdc, int nWidth, int nHeight, void** ppBits) {
    BITMAPINFO info{};
    info.bmiHeader =
        BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), nWidth, nHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* pBits = nullptr;
    return ::CreateDIBSection(hdc, &info, DIB_RGB_COLORS, ppBits != nullptr ? ppBits : &pBits, nullptr, 0);
}
