#pragma once
// CImagePaintArea: the image editor's magnified bitmap, one cell a pixel, on which the user paints
// with the editor's tools. It works on the caller's bitmap in place.
//
// The grid: a frame of one pixel around cells of the cell size, each cell's grid line on its left
// and top, the last line on the right and bottom of the grid. Its arithmetic is plain functions of
// rectangles (CalcCellSize, CellFromPoint, CellRectToClient, CellToClient), which the drawing and
// the mouse share. User-interface thread only.

#include "platform/afx/Button.h"
#include "platform/gdi/Pen.h"

class CBitmap;
class CDC;
class CQXVPImageEditDlg;

class CImagePaintArea : public CButton {
    DECLARE_DYNAMIC(CImagePaintArea)
public:
    // The tools, as the editor's palette numbers them.
    enum IMAGE_EDIT_MODE {
        IMAGE_EDIT_MODE_PEN = 0,
        IMAGE_EDIT_MODE_FILL = 1,
        IMAGE_EDIT_MODE_LINE = 2,
        IMAGE_EDIT_MODE_RECT = 3,
        IMAGE_EDIT_MODE_ELLIPSE = 4,
        IMAGE_EDIT_MODE_COLOR = 5
    };
    static constexpr int kToolCount = 6;

    explicit CImagePaintArea(CQXVPImageEditDlg* pParentDlg);
    ~CImagePaintArea() override;

    // The bitmap painted on (null: none); the cells are sized to fit the client area.
    void SetPaintBitmap(CBitmap* pBitmap);
    void SetPaintColor(COLORREF color);
    COLORREF GetPaintColor() const { return m_rgbColor; }
    void SetMode(int iMode) { m_Mode = iMode; }
    int GetMode() const { return m_Mode; }
    CSize GetCellSize() const { return CSize(m_sizeCell.cx, m_sizeCell.cy); }

    // The cell size for a bitmap of the size in a client rectangle: the client less its one-pixel
    // frame divided among the pixels, never below one so that a bitmap larger than the area still
    // gets cells (they are then cut at the area's edge).
    static CSize CalcCellSize(const CRect& rectClient, CSize sizeImage);
    // The cell under the client point, clamped to the bitmap.
    CPoint CellFromPoint(CPoint point) const;
    // The client rectangle of the cell (its grid lines on the left and top included).
    CRect CellToClient(CPoint ptCell) const;
    // The centre lines of a rectangle of cells, which the rubber band follows.
    CRect CellRectToClient(const CRect& rectCells) const;
    // The grid with its frame.
    CRect GetGridRect() const;

    // Where the parent's preview is, invalidated after every change.
    CRect m_rectParentPreviewArea;

protected:
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

    BOOL OnEraseBkgnd(CDC* pDC);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnCancelMode();

    DECLARE_MESSAGE_MAP()

private:
    void PaintCell(CPoint point);
    // The shape from the rubber band's start cell to its end cell drawn into the bitmap.
    void DrawShape();
    // Draws or erases the rubber band (it inverts).
    void InvertRubberBand();
    void RedrawAll();
    BOOL IsInGrid(CPoint point) const;

    COLORREF m_rgbColor = RGB(0, 0, 0);
    CBitmap* m_pBitmap = nullptr;
    CSize m_sizeImage{0, 0};
    int m_Mode = IMAGE_EDIT_MODE_PEN;
    HCURSOR m_hcurTools[kToolCount] = {};
    CSize m_sizeCell{0, 0};
    CQXVPImageEditDlg* m_pParentDlg;
    CPen m_penDraw;
    CPen m_penStretch;
    // Start and end cell of the shape being dragged; empty (start == end, no band shown) otherwise.
    CRect m_rectDraw{0, 0, 0, 0};
    BOOL m_bRubberBand = FALSE;
};
