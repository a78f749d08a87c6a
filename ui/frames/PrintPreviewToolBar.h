#pragma once
// CQXVPPrintPreviewToolBar: the framework's toolbar across the top of print preview, in the
// platform's preview bar. It is listed with the frame's dock manager while it lives and leaves the
// list quietly when its window goes, without a layout of the frame; it has no context menu, its
// tooltips read the framework's own resources, and the frame gives it Alt with its buttons' mnemonics.

#include "ui/toolbars/ToolBar.h"

class CQXVPPrintPreviewToolBar : public CQXVPToolBar {
    DECLARE_DYNAMIC(CQXVPPrintPreviewToolBar)
public:
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

protected:
    void OnDestroy();
    void OnContextMenu(CWnd* pWnd, CPoint point);
    DECLARE_MESSAGE_MAP()
};
