/*
 * Ties wrapper objects to graphics handles through one process-wide map. Attach records a wrapper
 * as its handle's permanent owner, Detach takes that record back, and DeleteObject and the
 * destructor go through Detach before the object is freed. FromHandle answers with the owner if
 * there is one, else with a temporary wrapper of the calling thread, which lasts until
 * DeleteTempGdiObjects runs there.
 */
#include "platform/gdi/GdiObject.h"

#include "platform/gdi/Font.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/ImageList.h"
#include "platform/gdi/Palette.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/Rgn.h"

IMPLEMENT_DYNAMIC(CGdiObject, CObject)

namespace {

using ObjectMap = platform::gdi::HandleMap<CGdiObject, HGDIOBJ, &CGdiObject::m_hObject>;

// Built on first use, so a wrapper attached while other statics are still being set up finds a
// constructed map.
ObjectMap& ObjectWrappers() {
    static ObjectMap map;
    return map;
}

// The wrapper class a caller expects for the object, so that CPen::FromHandle and the pen that
// CDC::SelectObject hands back are the same temporary.
std::unique_ptr<CGdiObject> WrapperFor(HGDIOBJ hObject) {
    switch (::GetObjectType(hObject)) {
    case OBJ_PEN:
        return std::make_unique<CPen>();
    case OBJ_BRUSH:
        return std::make_unique<CBrush>();
    case OBJ_BITMAP:
        return std::make_unique<CBitmap>();
    case OBJ_REGION:
        return std::make_unique<CRgn>();
    case OBJ_PAL:
        return std::make_unique<CPalette>();
    case OBJ_FONT:
        return std::make_unique<CFont>();
    default:
        return std::make_unique<CGdiObject>();
    }
}

} // namespace

namespace platform::gdi {

void DeleteTempGdiObjects() {
    ObjectWrappers().DeleteTemporaries();
    CDC::DeleteTempMap();
    CImageList::DeleteTempMap();
}

} // namespace platform::gdi

// Temporaries have had their handle nulled by then, so a borrowed object survives its wrapper.
CGdiObject::~CGdiObject() {
    DeleteObject();
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject) {
    return ObjectWrappers().FromHandle(hObject, &WrapperFor);
}

BOOL CGdiObject::Attach(HGDIOBJ hObject) {
    if (!hObject || m_hObject)
        return FALSE;
    ObjectWrappers().AddPermanent(hObject, this);
    m_hObject = hObject;
    return TRUE;
}

BOOL CGdiObject::AttachNew(HGDIOBJ hObject) {
    if (!hObject)
        return FALSE;
    // Fails if this wrapper already holds a handle; the new object is then deleted, as nobody else
    // knows of it, and the old one stays.
    if (Attach(hObject))
        return TRUE;
    ::DeleteObject(hObject);
    return FALSE;
}

HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ hObject = m_hObject;
    if (hObject)
        ObjectWrappers().RemovePermanent(hObject, this);
    m_hObject = nullptr;
    return hObject;
}

BOOL CGdiObject::DeleteObject() {
    if (!m_hObject)
        return FALSE;
    return ::DeleteObject(Detach());
}

BOOL CGdiObject::CreateStockObject(int nIndex) {
    HGDIOBJ stock = ::GetStockObject(nIndex);
    return stock && Attach(stock);
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const {
    return ::GetObjectW(m_hObject, nCount, lpObject);
}
