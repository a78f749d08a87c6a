/*
 * Wraps a static control that shows text, an icon or a bitmap, passing the handles to and from it
 * by message. The class neither keeps nor frees them.
 */
#include "platform/afx/Static.h"

#include "platform/controls/BasicControls.h"
#include "platform/gdi/Image.h"

IMPLEMENT_DYNAMIC(CStatic, CWnd)

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    platform::controls::RegisterBasicControls();
    return CWnd::Create(L"Static", lpszText, dwStyle, rect, pParentWnd, nID);
}

HICON CStatic::GetIcon() const {
    return reinterpret_cast<HICON>(SendMessage(STM_GETICON));
}

HICON CStatic::SetIcon(HICON hIcon) {
    // Gives back the icon shown before, which the caller may still have to destroy.
    return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(hIcon)));
}

HBITMAP CStatic::GetBitmap() const {
    return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP));
}

HBITMAP CStatic::SetBitmap(HBITMAP hBitmap) {
    // Returns the earlier bitmap in the same way; IMAGE_BITMAP tells the control which kind of
    // handle it gets.
    return reinterpret_cast<HBITMAP>(
        SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}
