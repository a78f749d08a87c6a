/*
 * Supplies the runtime class data by which MFC recognises the palette's type.
 */
#include "ui/customize/ImageEditorPaletteBar.h"

IMPLEMENT_DYNAMIC(CImageEditorPaletteBar, CQXVPToolBar)
