/*
 * Gives CBrush its ways to create a GDI brush: each Create method passes the handle from the
 * global function of the same name to AttachNew and returns its result, while the creating
 * constructors turn a failure into a resource exception.
 */
#include "platform/gdi/Brush.h"

#include "platform/base/Exception.h"
#include "platform/gdi/Bitmap.h"

IMPLEMENT_DYNAMIC(CBrush, CGdiObject)

namespace {

void ThrowUnless(BOOL created) {
    if (!created)
        AfxThrowResourceException();
}

} // namespace

CBrush::CBrush(COLORREF crColor) {
    ThrowUnless(CreateSolidBrush(crColor));
}

CBrush::CBrush(int nIndex, COLORREF crColor) {
    ThrowUnless(CreateHatchBrush(nIndex, crColor));
}

CBrush::CBrush(CBitmap* pBitmap) {
    ThrowUnless(CreatePatternBrush(pBitmap));
}

CBrush* CBrush::FromHandle(HBRUSH hBrush) {
    // Yields null when the object found for the handle is not a CBrush.
    return DYNAMIC_DOWNCAST(CBrush, CGdiObject::FromHandle(hBrush));
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor) {
    return AttachNew(::CreateSolidBrush(crColor));
}

BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor) {
    return AttachNew(::CreateHatchBrush(nIndex, crColor));
}

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap) {
    // The pointer is tested first because it is dereferenced for the call; null returns FALSE,
    // which makes the matching constructor throw.
    return pBitmap && AttachNew(::CreatePatternBrush(*pBitmap));
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush) {
    return AttachNew(::CreateBrushIndirect(lpLogBrush));
}
