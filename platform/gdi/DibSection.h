#pragma once
// DIBSECTION: what GetObject tells of a DIB section given room for it. dsBmih.biHeight is
// negative for a top-down section, so callers that walk dsBm.bmBits know which row comes first.

#include "platform/gdi/GdiTypes.h"

struct DIBSECTION {
    BITMAP dsBm;
    BITMAPINFOHEADER dsBmih;
    DWORD dsBitfields[3];
    HANDLE dshSection;
    DWORD dsOffset;
};
