/*
 * Forwards each CRgn operation to the GDI function of the same name, passing the object's own
 * handle through its HRGN conversion. The Create functions hand the new handle to AttachNew, and
 * the other members work on the region held by then.
 */
#include "platform/gdi/Rgn.h"

IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

using platform::gdi::HandleOf;

// The downcast checks the runtime class, so a wrapper of another class gives null instead of a
// wrongly typed pointer.
CRgn* CRgn::FromHandle(HRGN hRgn) {
    return DYNAMIC_DOWNCAST(CRgn, CGdiObject::FromHandle(hRgn));
}

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) {
    // The leading :: is essential: without it the name would find this member and the call would
    // recurse.
    return AttachNew(::CreateRectRgn(x1, y1, x2, y2));
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect) {
    return AttachNew(::CreateRectRgnIndirect(lpRect));
}

BOOL CRgn::CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode) {
    return AttachNew(::CreatePolygonRgn(lpPoints, nCount, nMode));
}

BOOL CRgn::CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3) {
    return AttachNew(::CreateRoundRectRgn(x1, y1, x2, y2, x3, y3));
}

BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2) {
    return AttachNew(::CreateEllipticRgn(x1, y1, x2, y2));
}

BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT lpRect) {
    return AttachNew(::CreateEllipticRgnIndirect(lpRect));
}

int CRgn::CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode) {
    return ::CombineRgn(*this, HandleOf<HRGN>(pRgn1), HandleOf<HRGN>(pRgn2), nCombineMode);
}

// RGN_COPY reads only the first source, so the second is null. The result is written into an
// existing region, so this object must already hold one.
int CRgn::CopyRgn(const CRgn* pRgnSrc) {
    return CombineRgn(pRgnSrc, nullptr, RGN_COPY);
}

int CRgn::OffsetRgn(int x, int y) {
    return ::OffsetRgn(*this, x, y);
}

int CRgn::GetRgnBox(LPRECT lpRect) const {
    return ::GetRgnBox(*this, lpRect);
}

void CRgn::SetRectRgn(int x1, int y1, int x2, int y2) {
    ::SetRectRgn(*this, x1, y1, x2, y2);
}

void CRgn::SetRectRgn(LPCRECT lpRect) {
    // Reads through lpRect directly, so it must not be null.
    SetRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

BOOL CRgn::PtInRegion(int x, int y) const {
    return ::PtInRegion(*this, x, y);
}

BOOL CRgn::RectInRegion(LPCRECT lpRect) const {
    return ::RectInRegion(*this, lpRect);
}

BOOL CRgn::EqualRgn(const CRgn* pRgn) const {
    return ::EqualRgn(*this, HandleOf<HRGN>(pRgn));
}
