/*
 * Passes a bitmap's handle to the clipboard, and closes the clipboard again before a failed copy
 * is reported.
 */
#include "ui/customize/BitmapClipboard.h"

#include "platform/afx/MessageBox.h"
#include "platform/gdi/DC.h"
#include "platform/user/Clipboard.h"

namespace {

constexpr UINT kIdsCantCopyImage = 16010;

} // namespace

BOOL QXVPutBitmapOnClipboard(HWND hwndOwner, CBitmap& bitmap) {
    if (!::OpenClipboard(hwndOwner)) {
        AfxMessageBox(kIdsCantCopyImage);
        return FALSE;
    }
    const BOOL bCopied =
        ::EmptyClipboard() && ::SetClipboardData(CF_BITMAP, bitmap.GetSafeHandle()) != nullptr;
    // The system owns the handle now; without the detach the bitmap's destructor would delete it.
    if (bCopied)
        bitmap.Detach();
    ::CloseClipboard();
    if (!bCopied)
        AfxMessageBox(kIdsCantCopyImage);
    return bCopied;
}
