#pragma once
// CPalette: the raster draws in true colour and has no palettes, so this class holds no palette
// and cannot create one. It exists so that code passing palettes around compiles and finds none.

#include "platform/gdi/GdiObject.h"

class CPalette : public CGdiObject {
    DECLARE_DYNAMIC(CPalette)
public:
    static CPalette* FromHandle(HPALETTE hPalette);
    operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }
};
