// The image editor's copy and paste through the clipboard.

#include "platform/afx/CmdUI.h"
#include "platform/afx/MessageBox.h"
#include "platform/gdi/DC.h"
#include "platform/user/Clipboard.h"
#include "ui/customize/BitmapClipboard.h"
#include "ui/customize/ImageEditDlg.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/ToolBarImages.h"

#include <algorithm>
#include <new>

namespace {

// A copy of the bitmap's pixels in a bitmap of its own; FALSE when it cannot be made.
BOOL CopyBitmap(CBitmap& bitmapCopy, CBitmap& bitmapSource, CSize size) {
    CDC dcSource, dcCopy;
    if (!dcSource.CreateCompatibleDC(nullptr) || !dcCopy.CreateCompatibleDC(nullptr) ||
        !bitmapCopy.CreateCompatibleBitmap(&dcSource, size.cx, size.cy))
        return FALSE;
    // The bitmap being edited must not be selected in another DC at this point, since GDI lets a
    // bitmap into one memory DC at a time.
    CBitmap* pOldSource = dcSource.SelectObject(&bitmapSource);
    CBitmap* pOldCopy = dcCopy.SelectObject(&bitmapCopy);
    dcCopy.BitBlt(0, 0, size.cx, size.cy, &dcSource, 0, 0, SRCCOPY);
    // Both bitmaps leave their DCs before the return, so the caller can hand the copy on and the
    // editor can select its own bitmap again.
    dcCopy.SelectObject(pOldCopy);
    dcSource.SelectObject(pOldSource);
    return TRUE;
}

} // namespace

// The clipboard takes over the handle it is given, so it gets a copy and the edited bitmap stays
// with the dialog. Success returns from inside the try block; the message at the end is reached
// from the handlers only.
void CQXVPImageEditDlg::OnToolCopy() {
    try {
        CBitmap bitmapCopy;
        if (!CopyBitmap(bitmapCopy, *m_pBitmap, m_sizeImage)) {
            AfxMessageBox(kIdsCantCopyImage);
            return;
        }
        QXVPutBitmapOnClipboard(GetSafeHwnd(), bitmapCopy);
        return;
    } catch (CException* e) {
        // MFC exceptions are caught by pointer and must be deleted by whoever handles them.
        e->Delete();
    } catch (const std::bad_alloc&) {
    }
    AfxMessageBox(kIdsInternalError);
}

void CQXVPImageEditDlg::OnUpdateToolPaste(CCmdUI* pCmdUI) {
    // This asks without opening the clipboard, so it can run at idle time without blocking other
    // programs.
    pCmdUI->Enable(::IsClipboardFormatAvailable(CF_BITMAP));
}

void CQXVPImageEditDlg::PasteCentred(CBitmap& bitmapDest, CSize sizeDest, HBITMAP hbmpSource) {
    BITMAP bmp;
    // The checks come before any drawing, so a throw from them leaves the destination bitmap as it
    // was.
    if (hbmpSource == nullptr || ::GetObject(hbmpSource, sizeof(bmp), &bmp) == 0)
        AfxThrowResourceException();
    CDC dcDest, dcSource;
    if (!dcDest.CreateCompatibleDC(nullptr) || !dcSource.CreateCompatibleDC(nullptr))
        AfxThrowResourceException();
    CBitmap* pOldDest = dcDest.SelectObject(&bitmapDest);
    // FromHandle gives a temporary wrapper that does not own the handle, so the source bitmap is
    // not deleted here.
    CBitmap* pOldSource = dcSource.SelectObject(CBitmap::FromHandle(hbmpSource));
    dcDest.FillSolidRect(CRect(CPoint(0, 0), sizeDest), GlobalDataInstance().colorBtnFace);
    // Centred, yet never before the image's corner; what lies beyond the image is cut off.
    const int x = std::max<LONG>(0, (sizeDest.cx - bmp.bmWidth) / 2);
    // For an image 16 high, a source 10 high starts at (16 - 10) / 2 = 3; one 20 high would start
    // at -2, so it starts at 0 and loses its last 4 rows.
    const int y = std::max<LONG>(0, (sizeDest.cy - bmp.bmHeight) / 2);
    const int cx = std::min<LONG>(bmp.bmWidth, sizeDest.cx);
    const int cy = std::min<LONG>(bmp.bmHeight, sizeDest.cy);
    CQXVPToolBarImages::DrawTransparent(dcDest, x, y, cx, cy, &dcSource, 0, 0, kPasteTransparent);
    dcSource.SelectObject(pOldSource);
    dcDest.SelectObject(pOldDest);
}

void CQXVPImageEditDlg::OnToolPaste() {
    BOOL bPasted = FALSE;
    if (::OpenClipboard(GetSafeHwnd())) {
        try {
            // The handle belongs to the clipboard and is good only until it is closed, so the
            // pixels are drawn while it is open. The handlers below keep an exception from
            // skipping CloseClipboard.
            const HANDLE hData = ::GetClipboardData(CF_BITMAP);
            if (hData != nullptr) {
                PasteCentred(*m_pBitmap, m_sizeImage, static_cast<HBITMAP>(hData));
                bPasted = TRUE;
            }
        } catch (CException* e) {
            e->Delete();
        } catch (const std::bad_alloc&) {
        }
        ::CloseClipboard();
    }
    // A clipboard that will not open, one without a bitmap and a paste that threw all end here.
    if (!bPasted) {
        AfxMessageBox(kIdsCantPasteImage);
        return;
    }
    RedrawImage();
}
