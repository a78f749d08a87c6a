/*
 * Turns mouse strokes into pixels of a bitmap it does not own, and shows that bitmap as a grid of
 * enlarged cells. A press inside the grid captures the mouse and notes the start cell; moves paint
 * cells or stretch an inverted outline; the release applies the tool to the bitmap and has the
 * area and the parent's preview redrawn. The capture marks a drag in progress, so moves and
 * releases without it are ignored. The cell size comes from the client area as it is when
 * SetPaintBitmap is called, and is not worked out again later.
 */
#include "ui/customize/ImagePaintArea.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/ClientDC.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DC.h"
#include "ui/customize/ImageEditDlg.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/LocalResource.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CImagePaintArea, CButton)

BEGIN_MESSAGE_MAP(CImagePaintArea, CButton)
ON_WM_ERASEBKGND()
ON_WM_SETCURSOR()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_CANCELMODE()
END_MESSAGE_MAP()

namespace {

// The cursors of the tools, in the order of their modes.
constexpr UINT kPaintToolCursors[CImagePaintArea::kToolCount] = {16144, 16142, 16143, 16140, 16141, 16145};

} // namespace

CImagePaintArea::CImagePaintArea(CQXVPImageEditDlg* pParentDlg) : m_pParentDlg(pParentDlg) {
    CQXVPLocalResource locaRes;
    for (int i = 0; i < kToolCount; ++i)
        m_hcurTools[i] = ::LoadCursorW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(kPaintToolCursors[i]));
    // Called with the default colour to create m_penDraw, which DrawShape needs even if no colour
    // is ever chosen.
    SetPaintColor(m_rgbColor);
}

CImagePaintArea::~CImagePaintArea() {
    for (HCURSOR hCursor : m_hcurTools) {
        if (hCursor != nullptr)
            ::DestroyCursor(hCursor);
    }
}

CSize CImagePaintArea::CalcCellSize(const CRect& rectClient, CSize sizeImage) {
    // An empty image gets empty cells, which also avoids a division by zero below. Each axis is
    // divided separately, so cells need not be square: a client of 102 by 82 and an image of 16 by
    // 16 give cells of 6 by 5.
    if (sizeImage.cx <= 0 || sizeImage.cy <= 0)
        return CSize(0, 0);
    return CSize(std::max<LONG>(1, (rectClient.Width() - 2) / sizeImage.cx),
                 std::max<LONG>(1, (rectClient.Height() - 2) / sizeImage.cy));
}

void CImagePaintArea::SetPaintBitmap(CBitmap* pBitmap) {
    m_pBitmap = pBitmap;
    m_sizeImage = CSize(0, 0);
    if (m_pBitmap != nullptr) {
        BITMAP bmp;
        m_pBitmap->GetBitmap(&bmp);
        m_sizeImage = CSize(bmp.bmWidth, bmp.bmHeight);
    }
    CRect rectClient;
    GetClientRect(rectClient);
    m_sizeCell = CalcCellSize(rectClient, m_sizeImage);

    // The old pen must go first, because a CPen that still holds a handle cannot take a new one.
    m_penStretch.DeleteObject();
    // The rubber band is as thick as the shorter side of a cell, to look like the pixels it stands
    // for. The lower bound of 1 also covers the empty cells of a null bitmap.
    m_penStretch.CreatePen(PS_SOLID, std::max<LONG>(1, std::min(m_sizeCell.cx, m_sizeCell.cy)),
                           GlobalDataInstance().colorBtnShadow);
    if (GetSafeHwnd() != nullptr)
        ::InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
}

void CImagePaintArea::SetPaintColor(COLORREF color) {
    m_rgbColor = color;
    m_penDraw.DeleteObject();
    m_penDraw.CreatePen(PS_SOLID, 1, m_rgbColor);
}

CRect CImagePaintArea::GetGridRect() const {
    return CRect(0, 0, m_sizeImage.cx * m_sizeCell.cx + 2, m_sizeImage.cy * m_sizeCell.cy + 2);
}

// Takes off the frame pixel, then divides. With cells of 6 and an image 16 wide, x = 14 gives 13 /
// 6 = cell 2, and x = 200 gives 33, clamped to 15. A drag that leaves the grid thus keeps acting
// on the edge cells.
CPoint CImagePaintArea::CellFromPoint(CPoint point) const {
    if (m_sizeCell.cx <= 0 || m_sizeCell.cy <= 0)
        return CPoint(0, 0);
    const auto clamp = [](LONG v, LONG size) { return std::clamp<LONG>(v, 0, std::max<LONG>(0, size - 1)); };
    return CPoint(clamp((point.x - 1) / m_sizeCell.cx, m_sizeImage.cx),
                  clamp((point.y - 1) / m_sizeCell.cy, m_sizeImage.cy));
}

// With cells of 6, cell 2 runs from 13 up to but not including 19, and column 13 is its grid line.
CRect CImagePaintArea::CellToClient(CPoint ptCell) const {
    const CPoint ptTopLeft(1 + ptCell.x * m_sizeCell.cx, 1 + ptCell.y * m_sizeCell.cy);
    return CRect(ptTopLeft, CSize(m_sizeCell.cx, m_sizeCell.cy));
}

// The corners are not put in order, so a line keeps the direction of its drag. With cells of 6,
// cells 0 to 3 give the centres 4 and 22.
CRect CImagePaintArea::CellRectToClient(const CRect& rectCells) const {
    const auto centre = [this](LONG x, LONG y) { return CellToClient(CPoint(x, y)).CenterPoint(); };
    return CRect(centre(rectCells.left, rectCells.top), centre(rectCells.right, rectCells.bottom));
}

// The frame does not count as grid. Without a bitmap the answer is FALSE, so no drag can start
// then.
BOOL CImagePaintArea::IsInGrid(CPoint point) const {
    CRect rectGrid = GetGridRect();
    rectGrid.DeflateRect(1, 1);
    return m_pBitmap != nullptr && rectGrid.PtInRect(point);
}

void CImagePaintArea::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const QXVGlobalData& data = GlobalDataInstance();
    CRect rectClient;
    GetClientRect(rectClient);
    pDC->FillSolidRect(rectClient, data.colorBtnFace);
    if (m_pBitmap == nullptr)
        return;

    const CRect rectGrid = GetGridRect();
    pDC->Draw3dRect(rectGrid, data.colorBtnShadow, data.colorBtnHighlight);
    const COLORREF clrGrid = data.colorBtnShadow;
    // One line more than there are cells: with 16 cells of 6 the last lies at 97, on the frame's
    // right column.
    for (int x = 0; x <= m_sizeImage.cx; ++x)
        pDC->FillSolidRect(1 + x * m_sizeCell.cx, 1, 1, rectGrid.Height() - 2, clrGrid);
    for (int y = 0; y <= m_sizeImage.cy; ++y)
        pDC->FillSolidRect(1, 1 + y * m_sizeCell.cy, rectGrid.Width() - 2, 1, clrGrid);

    CDC dcMem;
    dcMem.CreateCompatibleDC(pDC);
    CBitmap* pOld = dcMem.SelectObject(m_pBitmap);
    for (int y = 0; y < m_sizeImage.cy; ++y) {
        for (int x = 0; x < m_sizeImage.cx; ++x) {
            CRect rectCell = CellToClient(CPoint(x, y));
            // Only the left and top are trimmed, which spares the cell's grid lines. A cell one
            // pixel wide or high has nothing left to fill.
            rectCell.DeflateRect(1, 1, 0, 0);
            if (!rectCell.IsRectEmpty())
                pDC->FillSolidRect(rectCell, dcMem.GetPixel(x, y));
        }
    }
    dcMem.SelectObject(pOld);
}

// DrawItem fills the whole client area itself, so erasing first would only cause flicker.
BOOL CImagePaintArea::OnEraseBkgnd(CDC*) {
    return TRUE;
}

BOOL CImagePaintArea::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    // SetMode takes any number, so the mode is checked before it serves as an index. Returning
    // TRUE keeps the default handling from setting its own cursor.
    if (IsInGrid(point) && m_Mode >= 0 && m_Mode < kToolCount && m_hcurTools[m_Mode] != nullptr) {
        ::SetCursor(m_hcurTools[m_Mode]);
        return TRUE;
    }
    return CButton::OnSetCursor(pWnd, nHitTest, message);
}

void CImagePaintArea::OnLButtonDown(UINT, CPoint point) {
    if (!IsInGrid(point))
        return;
    ::SetFocus(GetSafeHwnd());
    ::SetCapture(GetSafeHwnd());
    const CPoint ptCell = CellFromPoint(point);
    m_rectDraw = CRect(ptCell, ptCell);
    switch (m_Mode) {
    case IMAGE_EDIT_MODE_PEN:
        PaintCell(point);
        break;
    case IMAGE_EDIT_MODE_LINE:
    case IMAGE_EDIT_MODE_RECT:
    case IMAGE_EDIT_MODE_ELLIPSE:
        // This first inversion draws the band, and m_bRubberBand records that one is on the screen
        // and has to be inverted again to vanish.
        InvertRubberBand();
        m_bRubberBand = TRUE;
        break;
    // The fill and colour tools do their work on release.
    default:
        break;
    }
}

void CImagePaintArea::OnMouseMove(UINT nFlags, CPoint point) {
    if ((nFlags & MK_LBUTTON) == 0 || ::GetCapture() != GetSafeHwnd())
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    // Captured moves also arrive from outside the window, with negative or large coordinates.
    point.x = std::clamp(point.x, rectClient.left, rectClient.right - 1);
    point.y = std::clamp(point.y, rectClient.top, rectClient.bottom - 1);
    switch (m_Mode) {
    case IMAGE_EDIT_MODE_PEN:
        PaintCell(point);
        break;
    case IMAGE_EDIT_MODE_LINE:
    case IMAGE_EDIT_MODE_RECT:
    case IMAGE_EDIT_MODE_ELLIPSE: {
        const CPoint ptCell = CellFromPoint(point);
        if (ptCell == m_rectDraw.BottomRight())
            break;
        // The old band must be inverted with its old corners before they change; otherwise its
        // traces would stay on the screen.
        InvertRubberBand();
        m_rectDraw.right = ptCell.x;
        m_rectDraw.bottom = ptCell.y;
        InvertRubberBand();
        break;
    }
    default:
        break;
    }
}

void CImagePaintArea::OnLButtonUp(UINT, CPoint point) {
    if (::GetCapture() != GetSafeHwnd())
        return;
    ::ReleaseCapture();
    // The band is erased while m_rectDraw still holds the corners it was drawn with; the final end
    // cell is stored further down.
    if (m_bRubberBand) {
        InvertRubberBand();
        m_bRubberBand = FALSE;
    }
    const CPoint ptCell = CellFromPoint(point);
    switch (m_Mode) {
    case IMAGE_EDIT_MODE_PEN:
        PaintCell(point);
        break;
    // Fills the connected area that has the colour of the clicked pixel and stops at any other
    // colour.
    case IMAGE_EDIT_MODE_FILL: {
        CDC dcMem;
        dcMem.CreateCompatibleDC(nullptr);
        CBitmap* pOld = dcMem.SelectObject(m_pBitmap);
        CBrush brush(m_rgbColor);
        CBrush* pOldBrush = dcMem.SelectObject(&brush);
        ::ExtFloodFill(dcMem, ptCell.x, ptCell.y, dcMem.GetPixel(ptCell), FLOODFILLSURFACE);
        // The brush is deselected before it goes out of scope, since GDI does not delete an object
        // still selected in a DC.
        dcMem.SelectObject(pOldBrush);
        dcMem.SelectObject(pOld);
        break;
    }
    case IMAGE_EDIT_MODE_LINE:
    case IMAGE_EDIT_MODE_RECT:
    case IMAGE_EDIT_MODE_ELLIPSE:
        m_rectDraw.right = ptCell.x;
        m_rectDraw.bottom = ptCell.y;
        DrawShape();
        break;
    case IMAGE_EDIT_MODE_COLOR: {
        CDC dcMem;
        dcMem.CreateCompatibleDC(nullptr);
        CBitmap* pOld = dcMem.SelectObject(m_pBitmap);
        const COLORREF color = dcMem.GetPixel(ptCell);
        // The bitmap is released before the dialog is told, so that no DC holds it during the
        // call.
        dcMem.SelectObject(pOld);
        m_pParentDlg->ColourPicked(color);
        break;
    }
    default:
        break;
    }
    m_rectDraw.SetRectEmpty();
    RedrawAll();
}

void CImagePaintArea::DrawShape() {
    const CPoint ptStart = m_rectDraw.TopLeft();
    const CPoint ptEnd = m_rectDraw.BottomRight();
    CDC dcMem;
    dcMem.CreateCompatibleDC(nullptr);
    CBitmap* pOld = dcMem.SelectObject(m_pBitmap);
    // A click without a drag sets one pixel for every shape, where LineTo would draw nothing.
    if (ptStart == ptEnd) {
        dcMem.SetPixel(ptStart, m_rgbColor);
    } else if (m_Mode == IMAGE_EDIT_MODE_LINE) {
        CPen* pOldPen = dcMem.SelectObject(&m_penDraw);
        dcMem.MoveTo(ptStart);
        dcMem.LineTo(ptEnd);
        dcMem.SelectObject(pOldPen);
        // LineTo leaves out its end point, so that pixel is set separately.
        dcMem.SetPixel(ptEnd, m_rgbColor);
    } else {
        // Both end cells belong to the shape whichever way it was dragged: the outline runs from
        // the smaller coordinate to one past the larger on each axis.
        CRect rectShape(ptStart, ptEnd);
        // A drag from (5, 5) to (2, 3) becomes 2, 3, 5, 5 and then 2, 3, 6, 6. GDI leaves out the
        // right and bottom edges, so the outline covers columns 2 to 5 and rows 3 to 5.
        rectShape.NormalizeRect();
        rectShape.right++;
        rectShape.bottom++;
        CPen* pOldPen = dcMem.SelectObject(&m_penDraw);
        // The null brush leaves the pixels inside the outline as they are.
        CGdiObject* pOldBrush = dcMem.SelectStockObject(NULL_BRUSH);
        if (m_Mode == IMAGE_EDIT_MODE_RECT)
            dcMem.Rectangle(rectShape);
        else
            dcMem.Ellipse(rectShape);
        dcMem.SelectObject(pOldBrush);
        dcMem.SelectObject(pOldPen);
    }
    dcMem.SelectObject(pOld);
}

// R2_NOT flips the screen pixels, so a second call with the same mode and corners restores them.
// The clipping keeps the thick pen off the frame.
void CImagePaintArea::InvertRubberBand() {
    const CRect rectBand = CellRectToClient(m_rectDraw);
    CClientDC dc(this);
    CRect rectClip = GetGridRect();
    rectClip.DeflateRect(1, 1);
    dc.IntersectClipRect(rectClip);
    const int nOldRop = dc.SetROP2(R2_NOT);
    CPen* pOldPen = dc.SelectObject(&m_penStretch);
    CGdiObject* pOldBrush = dc.SelectStockObject(NULL_BRUSH);
    switch (m_Mode) {
    case IMAGE_EDIT_MODE_LINE:
        dc.MoveTo(rectBand.TopLeft());
        dc.LineTo(rectBand.BottomRight());
        break;
    case IMAGE_EDIT_MODE_RECT:
        dc.Rectangle(rectBand);
        break;
    default:
        dc.Ellipse(rectBand);
        break;
    }
    dc.SelectObject(pOldBrush);
    dc.SelectObject(pOldPen);
    dc.SetROP2(nOldRop);
}

// Paints the cell on the screen as well as the pixel in the bitmap, so a pencil stroke shows at
// once without all cells being redrawn.
void CImagePaintArea::PaintCell(CPoint point) {
    if (m_pBitmap == nullptr)
        return;
    const CPoint ptCell = CellFromPoint(point);
    CRect rectCell = CellToClient(ptCell);
    rectCell.DeflateRect(1, 1, 0, 0);
    CClientDC dc(this);
    dc.FillSolidRect(rectCell, m_rgbColor);

    CDC dcMem;
    dcMem.CreateCompatibleDC(nullptr);
    CBitmap* pOld = dcMem.SelectObject(m_pBitmap);
    dcMem.SetPixel(ptCell, m_rgbColor);
    dcMem.SelectObject(pOld);
    ::InvalidateRect(::GetParent(GetSafeHwnd()), m_rectParentPreviewArea, FALSE);
}

void CImagePaintArea::RedrawAll() {
    ::InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
    ::InvalidateRect(::GetParent(GetSafeHwnd()), m_rectParentPreviewArea, FALSE);
}

// Drops an unfinished shape without drawing it; cells the pencil has already painted stay. A later
// button release finds no capture and does nothing.
void CImagePaintArea::OnCancelMode() {
    CButton::OnCancelMode();
    if (::GetCapture() == GetSafeHwnd()) {
        ::ReleaseCapture();
        if (m_bRubberBand)
            InvertRubberBand();
        m_bRubberBand = FALSE;
        m_rectDraw.SetRectEmpty();
    }
}
