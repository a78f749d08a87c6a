/*
 * Ties a C++ object to one image list handle and passes editing and drawing on to the ImageList_
 * functions. A shared table maps handles back to their objects: Attach enters the object there and
 * Detach takes it out. The creation functions make a list first and then go through Attach, so
 * they fail on an object that already holds one. The destructor and DeleteImageList destroy the
 * held list after detaching it.
 */
#include "platform/gdi/ImageList.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNCREATE(CImageList, CObject)

namespace {

using ImageListMap = platform::gdi::HandleMap<CImageList, HIMAGELIST, &CImageList::m_hImageList>;

ImageListMap& ImageListTable() {
    static ImageListMap map;
    return map;
}

std::unique_ptr<CImageList> MakeWrapper(HIMAGELIST) {
    return std::make_unique<CImageList>();
}

HBITMAP BitmapOf(const CBitmap* bitmap) {
    return platform::gdi::HandleOf<HBITMAP>(bitmap);
}

} // namespace

CImageList::~CImageList() {
    DeleteImageList();
}

CImageList* CImageList::FromHandle(HIMAGELIST hImageList) {
    return ImageListTable().FromHandle(hImageList, &MakeWrapper);
}

CImageList* CImageList::FromHandlePermanent(HIMAGELIST hImageList) {
    return ImageListTable().FromHandlePermanent(hImageList);
}

void CImageList::DeleteTempMap() {
    ImageListTable().DeleteTemporaries();
}

BOOL CImageList::Attach(HIMAGELIST hImageList) {
    if (!hImageList || m_hImageList)
        return FALSE;
    // Entered in the table before the member is set, so an exception from the table leaves this
    // object empty.
    ImageListTable().AddPermanent(hImageList, this);
    m_hImageList = hImageList;
    return TRUE;
}

HIMAGELIST CImageList::Detach() {
    HIMAGELIST hImageList = m_hImageList;
    if (hImageList)
        ImageListTable().RemovePermanent(hImageList, this);
    m_hImageList = nullptr;
    return hImageList;
}

BOOL CImageList::DeleteImageList() {
    if (!m_hImageList)
        return FALSE;
    // Detach runs first, so the table no longer names this object when the handle dies.
    return ImageList_Destroy(Detach());
}

namespace {

// Takes a list a creation function just made; a null one means the creation failed.
BOOL AttachNew(CImageList& owner, HIMAGELIST list) {
    if (!list)
        return FALSE;
    if (owner.Attach(list))
        return TRUE;
    // Attach refused because the owner still holds a list. That list stays in place, and the new
    // one, which nobody else knows of, is destroyed.
    ImageList_Destroy(list);
    return FALSE;
}

} // namespace

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow) {
    return AttachNew(*this, ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask) {
    // A small integer in the pointer's low 16 bits stands for a resource number, so higher bits
    // are cut off: 0x10080 asks for resource 0x80.
    return Create(reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(nBitmapID & 0xFFFF)), cx, nGrow, crMask);
}

BOOL CImageList::Create(LPCWSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask) {
    // AddBitmap records a declared depth for DIB sections alone, and ImageList_LoadImageW picks
    // the list's colour flag from that depth.
    return AttachNew(*this, ImageList_LoadImageW(nullptr, lpszBitmapID, cx, nGrow, crMask, IMAGE_BITMAP,
                                                 LR_CREATEDIBSECTION));
}

BOOL CImageList::Create(CImageList* pImageList) {
    return pImageList && AttachNew(*this, ImageList_Duplicate(pImageList->m_hImageList));
}

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask) {
    return ImageList_Add(m_hImageList, BitmapOf(pbmImage), BitmapOf(pbmMask));
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask) {
    return ImageList_AddMasked(m_hImageList, BitmapOf(pbmImage), crMask);
}

BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask) {
    return ImageList_Replace(m_hImageList, nImage, BitmapOf(pbmImage), BitmapOf(pbmMask));
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) {
    return pDC && ImageList_Draw(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, nStyle);
}

BOOL CImageList::DrawEx(CDC* pDC, int nImage, POINT pt, SIZE sz, COLORREF clrBk, COLORREF clrFg,
                        UINT nStyle) {
    return pDC &&
           ImageList_DrawEx(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, sz.cx, sz.cy, clrBk, clrFg, nStyle);
}
