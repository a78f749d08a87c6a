#pragma once
// A bitmap put on the clipboard (CF_BITMAP) for a window, as the customization dialogs copy images:
// the clipboard takes the bitmap over. A clipboard that cannot be opened, emptied or filled is told
// (string 16010) and leaves the bitmap to the caller. User-interface thread only.

#include "platform/base/WinTypes.h"

class CBitmap;

BOOL QXVPutBitmapOnClipboard(HWND hwndOwner, CBitmap& bitmap);
