/*
 * Wraps the GDI palette calls: creation attaches the new handle, and reading works from the handle
 * held.
 */
#include "platform/gdi/Palette.h"

IMPLEMENT_DYNAMIC(CPalette, CGdiObject)

CPalette* CPalette::FromHandle(HPALETTE hPalette) {
    return DYNAMIC_DOWNCAST(CPalette, CGdiObject::FromHandle(hPalette));
}

BOOL CPalette::CreatePalette(LPLOGPALETTE lpLogPalette) {
    return AttachNew(::CreatePalette(lpLogPalette));
}

UINT CPalette::GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const {
    return ::GetPaletteEntries(*this, nStartIndex, nNumEntries, lpPaletteColors);
}

int CPalette::GetEntryCount() const {
    WORD count = 0;
    // GetObject fills in a 16-bit count for a palette, hence the WORD.
    return GetObject(sizeof count, &count) ? count : 0;
}
