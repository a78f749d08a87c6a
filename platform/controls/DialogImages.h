#pragma once
// The small pictures of the standard dialogs, drawn from pixel maps of our own.

#include "platform/gdi/ImageListApi.h"

namespace platform::controls {

enum DialogImage { kImageFolder, kImageFile, kImageDrive };

// 16 x 16 images in DialogImage order; whoever ends up holding the list destroys it.
HIMAGELIST CreateDialogImageList();
// The "up one level" picture of the open and save dialog's button, on the button face colour.
HBITMAP CreateUpFolderBitmap();

} // namespace platform::controls
