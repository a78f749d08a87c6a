#pragma once
// CImageEditorPaletteBar: the image editor's tool palette, a locked toolbar whose buttons keep the
// plain button size so that the tools lie in a tight block beside the picture.

#include "ui/toolbars/ToolBar.h"

class CImageEditorPaletteBar : public CQXVPToolBar {
    DECLARE_DYNAMIC(CImageEditorPaletteBar)
public:
    BOOL IsButtonExtraSizeAvailable() const override { return FALSE; }
};
