#pragma once
// The 32-bit DIB sections the image strips and effects draw in: B, G, R and A bytes, blue in the
// low byte of each pixel word.

#include "platform/gdi/Gdi.h"

// A section of the size, bottom-up for a positive height and top-down for a negative one; its pixels
// in *ppBits when the caller asks for them. Null when it cannot be made.
HBITMAP CreateDibSection32(HDC hdc, int nWidth, int nHeight, void** ppBits = nullptr);
