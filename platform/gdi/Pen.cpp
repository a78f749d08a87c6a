/*
 * Forwards pen creation to the global GDI functions and passes each new handle to AttachNew; the
 * creation methods return its result, while the constructor throws on failure.
 */
#include "platform/gdi/Pen.h"

#include "platform/base/Exception.h"

IMPLEMENT_DYNAMIC(CPen, CGdiObject)

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor) {
    if (!CreatePen(nPenStyle, nWidth, crColor))
        AfxThrowResourceException();
}

CPen* CPen::FromHandle(HPEN hPen) {
    return DYNAMIC_DOWNCAST(CPen, CGdiObject::FromHandle(hPen));
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
    return AttachNew(::CreatePen(nPenStyle, nWidth, crColor));
}

BOOL CPen::CreatePenIndirect(const LOGPEN* lpLogPen) {
    return AttachNew(::CreatePenIndirect(lpLogPen));
}
