#pragma once
// CPalette: the framework's palette. The raster draws in true colour, so a palette only holds its
// entries for whoever reads them back; selecting and realizing it changes no pixel.

#include "platform/gdi/GdiObject.h"

class CPalette : public CGdiObject {
    DECLARE_DYNAMIC(CPalette)
public:
    static CPalette* FromHandle(HPALETTE hPalette);
    operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }

    BOOL CreatePalette(LPLOGPALETTE lpLogPalette);
    UINT GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const;
    int GetEntryCount() const;
};
