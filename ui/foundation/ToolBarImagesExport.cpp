// Copies of an image strip, and exports of its images as icons, clipboard bitmaps and regions.

#include "ui/foundation/ToolBarImages.h"

#include "platform/afx/MessageBox.h"
#include "platform/afx/Wnd.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Image.h"
#include "platform/gdi/ImageListApi.h"
#include "platform/user/Clipboard.h"
#include "ui/foundation/GlobalData.h"

#include <new>

CWnd* AfxGetMainWnd();

namespace {

// String ids for the message boxes of CopyToClipboard: this one for a bitmap or clipboard step
// that reports failure, the next one for a caught exception.
constexpr UINT idsCantCopyBitmap = 16010;
constexpr UINT idsInternalError = 16008;

// Gives a new handle that the receiver must delete, or null for a null source. Zero width and
// height make CopyImage keep the source's size, and the flag makes the copy a DIB section.
HBITMAP DuplicateBitmap(HBITMAP hbmp) {
    return hbmp != nullptr ? static_cast<HBITMAP>(::CopyImage(hbmp, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))
                           : nullptr;
}

} // namespace

// Lends the strip instead of duplicating it: both stores hold the same handle afterwards, so the
// target can be used just as long as the source keeps that bitmap. The m_bShared mark makes Load,
// LoadStr, Save, Reload and CopyImageTo leave such a target alone.
void CQXVPToolBarImages::CopyTo(CQXVPToolBarImages& imageList) {
    imageList.Clear();
    imageList.m_bShared = TRUE;
    imageList.m_sizeImage = m_sizeImage;
    imageList.m_sizeImageDest = m_sizeImageDest;
    imageList.m_hbmStrip = m_hbmStrip;
    imageList.m_bFromFile = m_bFromFile;
    imageList.m_iCount = m_iCount;
    imageList.m_nBitsPerPixel = m_nBitsPerPixel;
    imageList.m_bReadOnlyFile = TRUE;
}

// Makes an independent copy with bitmaps of its own, unlike CopyTo. TRUE means that the target was
// not a shared one; a source without a strip gives a target without one.
BOOL CQXVPToolBarImages::CopyImageTo(CQXVPToolBarImages& imageList) const {
    if (imageList.m_bShared)
        return FALSE;
    if (imageList.m_hbmStrip != nullptr)
        imageList.Clear();
    imageList.m_sizeImage = m_sizeImage;
    imageList.m_sizeImageDest = m_sizeImageDest;
    imageList.m_bFromFile = m_bFromFile;
    imageList.m_strPath = m_strPath;
    imageList.m_bModified = m_bModified;
    imageList.m_iCount = m_iCount;
    imageList.m_clrTransparent = m_clrTransparent;
    imageList.m_bReadOnlyFile = m_bReadOnlyFile;
    imageList.m_clrShadow = m_clrShadow;
    imageList.m_bFadedInUse = m_bFadedInUse;
    imageList.m_nBitsPerPixel = m_nBitsPerPixel;
    imageList.m_hbmStrip = DuplicateBitmap(m_hbmStrip);
    imageList.m_hbmFaded = DuplicateBitmap(m_hbmFaded);
    // AddTail appends a whole list, so the old entries go first; otherwise they would stay in
    // front of the copied ones.
    imageList.m_lstResourceIds.RemoveAll();
    imageList.m_lstResourceIds.AddTail(&m_lstResourceIds);
    imageList.m_lstResourceInstances.RemoveAll();
    imageList.m_lstResourceInstances.AddTail(&m_lstResourceInstances);
    imageList.m_mapFirstIndexById.RemoveAll();
    for (POSITION pos = m_lstResourceIds.GetHeadPosition(); pos != nullptr;) {
        const UINT id = m_lstResourceIds.GetNext(pos);
        int offset;
        if (m_mapFirstIndexById.Lookup(id, offset))
            imageList.m_mapFirstIndexById.SetAt(id, offset);
    }
    return TRUE;
}

// Turns the strip into a temporary image list and takes one image out of it. The caller owns the
// icon and must destroy it.
HICON CQXVPToolBarImages::ExtractIcon(int nIndex) {
    if (nIndex < 0 || nIndex >= m_iCount || m_hbmStrip == nullptr)
        return nullptr;
    UINT flags;
    switch (m_nBitsPerPixel) {
    case 8:
        flags = ILC_COLOR8;
        break;
    case 16:
        flags = ILC_COLOR16;
        break;
    case 24:
        flags = ILC_COLOR24;
        break;
    case 32:
        flags = ILC_COLOR32;
        break;
    default:
        flags = ILC_COLOR4;
        break;
    }
    // At 32 bits the alpha channel carries the transparency; the lower depths need a mask made
    // from one colour.
    if (m_nBitsPerPixel != 32)
        flags |= ILC_MASK;
    HIMAGELIST list = ::ImageList_Create(m_sizeImage.cx, m_sizeImage.cy, flags, 0, 0);
    if (list == nullptr)
        return nullptr;
    // The list is filled from a duplicate, so the strip keeps its pixels whatever
    // ImageList_AddMasked does to its bitmap. The call cuts the bitmap by the list's image width:
    // 160 pixels at 16 each become 10 images.
    HBITMAP copy = DuplicateBitmap(m_hbmStrip);
    const COLORREF mask =
        m_clrTransparent == (COLORREF)-1 ? GlobalDataInstance().colorBtnFace : m_clrTransparent;
    ::ImageList_AddMasked(list, copy, mask);
    ::DeleteObject(copy);
    HICON icon = ::ImageList_GetIcon(list, nIndex, ILD_NORMAL);
    ::ImageList_Destroy(list);
    return icon;
}

BOOL CQXVPToolBarImages::CopyToClipboard(int iImage) {
    try {
        CDC dcMem;
        CBitmap bitmap;
        if (!dcMem.CreateCompatibleDC(nullptr) ||
            !bitmap.CreateCompatibleBitmap(nullptr, m_sizeImage.cx, m_sizeImage.cy)) {
            AfxMessageBox(idsCantCopyBitmap);
            return FALSE;
        }
        CBitmap* pOld = dcMem.SelectObject(&bitmap);
        // Pixels that DrawImage leaves unwritten show the button face colour.
        dcMem.FillRect(CRect(CPoint(0, 0), m_sizeImage), &GlobalDataInstance().brushBtnFace);
        CQXVPDrawState ds;
        if (PrepareDrawImage(ds)) {
            DrawImage(&dcMem, 0, 0, iImage);
            EndDrawImage(ds);
        }
        // The bitmap must be out of the device context before the clipboard can take it.
        dcMem.SelectObject(pOld);

        CWnd* pMainWnd = AfxGetMainWnd();
        if (!::OpenClipboard(pMainWnd != nullptr ? pMainWnd->GetSafeHwnd() : nullptr)) {
            AfxMessageBox(idsCantCopyBitmap);
            return FALSE;
        }
        if (!::EmptyClipboard()) {
            ::CloseClipboard();
            AfxMessageBox(idsCantCopyBitmap);
            return FALSE;
        }
        // The clipboard takes the bitmap only when it accepts it; a refusal is a failure the
        // caller must hear of, not a copy that silently never happened.
        const BOOL copied = ::SetClipboardData(CF_BITMAP, bitmap.GetSafeHandle()) != nullptr;
        // An accepted bitmap belongs to the system, so the wrapper lets go of it. A refused one
        // stays with the wrapper, whose destructor deletes it.
        if (copied)
            bitmap.Detach();
        ::CloseClipboard();
        if (!copied)
            AfxMessageBox(idsCantCopyBitmap);
        return copied;
    } catch (CException* e) {
        e->Delete();
    } catch (const std::bad_alloc&) {
    }
    AfxMessageBox(idsInternalError);
    return FALSE;
}

// Starts from the full rectangle and cuts out each pixel of the transparent colour, so pixel (3,
// 2) removes the area from (3, 2) to (4, 3). The caller owns the region. The cost grows with width
// times height.
HRGN CQXVPToolBarImages::CreateRegionFromImage(HBITMAP bmp, COLORREF clrTransparent) {
    BITMAP info;
    if (bmp == nullptr || ::GetObject(bmp, sizeof(info), &info) == 0)
        return nullptr;
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return nullptr;
    HGDIOBJ old = ::SelectObject(dc, bmp);
    HRGN region = ::CreateRectRgn(0, 0, info.bmWidth, info.bmHeight);
    HRGN pixel = ::CreateRectRgn(0, 0, 0, 0);
    for (int y = 0; y < info.bmHeight; ++y) {
        for (int x = 0; x < info.bmWidth; ++x) {
            if (dc.GetPixel(x, y) == clrTransparent) {
                ::SetRectRgn(pixel, x, y, x + 1, y + 1);
                ::CombineRgn(region, region, pixel, RGN_DIFF);
            }
        }
    }
    ::DeleteObject(pixel);
    ::SelectObject(dc, old);
    return region;
}
