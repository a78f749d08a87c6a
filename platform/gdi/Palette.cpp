#include "platform/gdi/Palette.h"

IMPLEMENT_DYNAMIC(CPalette, CGdiObject)

CPalette* CPalette::FromHandle(HPALETTE hPalette) {
    return DYNAMIC_DOWNCAST(CPalette, CGdiObject::FromHandle(hPalette));
}
