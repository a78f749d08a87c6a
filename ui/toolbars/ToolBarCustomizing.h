#pragma once
// CQXVPToolBarCustomizing: one toolbar's customize mode, held by the toolbar. It takes the press
// that selects a button, drags it to another place, another bar or off the bars, or starts
// widening or narrowing a stretchable button (a combo box, an edit box) with a tracking frame; and,
// with a button dragged over the bar, keeps where it would drop and the marker that shows it, and
// drops it there. The bar's own choices (where a drop goes, the button the data makes, whether a
// dragged button may leave, a group started or ended) stay the bar's virtual functions, which this
// calls. User-interface thread only.

#include "platform/afx/OleDragTypes.h"
#include "platform/base/Point.h"
#include "platform/base/Rect.h"

class CQXVPToolBar;
class CQXVPToolbarButton;
class COleDataObject;

class CQXVPToolBarCustomizing {
public:
    explicit CQXVPToolBarCustomizing(CQXVPToolBar& bar) : m_bar(bar) {}
    CQXVPToolBarCustomizing(const CQXVPToolBarCustomizing&) = delete;
    CQXVPToolBarCustomizing& operator=(const CQXVPToolBarCustomizing&) = delete;

    // ---- The mouse (ToolBarCustomizing.cpp) ----
    void OnLButtonDown(UINT nFlags, CPoint point);
    BOOL IsResizing() const { return m_bResizingButton; }
    // The tracking frame follows the pointer; the resize ends, applied or given up.
    void TrackResize(CPoint point);
    void EndResize(CPoint point, BOOL bApply);
    // Shows the sizing cursor while resizing or over the selected button's right edge (client
    // coordinates); FALSE where it leaves the cursor to the bar.
    BOOL SetResizeCursor(CPoint point) const;

    // ---- A dragged button over the bar (ToolBarCustomizingDrop.cpp) ----
    DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    void OnDragLeave();
    BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    int GetDropIndex() const { return m_iDropIndex; }
    const CRect& GetDropMarkerRect() const { return m_rectDropMarker; }

private:
    void DragButton(CQXVPToolbarButton* pButton, CPoint point);
    // The tracking frame of a resize with its right edge at nRight.
    CRect ResizeTrackRect(const CQXVPToolbarButton& button, int nRight) const;
    void StartResize(CQXVPToolbarButton& button);
    void DrawResizeTrack(const CRect& rectNew);
    // The marker's old and new places repainted.
    void InvalidateDropMarker(const CRect& rectOld, const CRect& rectNew);

    CQXVPToolBar& m_bar;
    // Where a dragged button would go and its marker (client coordinates), this bar's button being
    // dragged and where the drag began, whether it is copied, and a stretchable button being resized
    // with its tracking frame.
    int m_iDropIndex = -1;
    CRect m_rectDropMarker;
    CQXVPToolbarButton* m_pDraggedButton = nullptr;
    CPoint m_ptDragStart{-1, -1};
    BOOL m_bDragCopy = FALSE;
    BOOL m_bResizingButton = FALSE;
    CRect m_rectResizeTrack;
};
