#pragma once
// CQXVPColorPickerCtrl: one owner-drawn button that shows and picks colours in five ways, chosen by
// its type: a preview of a new colour over an old one, a vertical luminance bar, a hue-saturation
// field, a hexagon of colour cells and a strip of grey cells. It keeps its colour both as a
// COLORREF and as hue, luminance and saturation (each 0 to 1), tells its parent of every change
// the user makes as BN_CLICKED (and of a double click on the field or a cell as BN_DOUBLECLICKED),
// and takes the arrow keys on the bar and the field. The colour dialog holds one of each.
//
// User-interface thread only.

#include "platform/afx/Button.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Palette.h"
#include "ui/controls/ColorPickerCtrlCell.h"

#include <memory>
#include <vector>

class CQXVPColorPickerCtrl : public CButton {
    DECLARE_DYNAMIC(CQXVPColorPickerCtrl)
public:
    enum COLORTYPE { CURRENT = 0, LUMINANCE = 1, PICKER = 2, HEX = 3, HEX_GREYSCALE = 4 };

    CQXVPColorPickerCtrl();
    ~CQXVPColorPickerCtrl() override;

    void SetType(int nType) { m_COLORTYPE = nType; }
    int GetType() const { return m_COLORTYPE; }
    void SetOldColor(COLORREF color) { m_colorOriginal = color; }
    COLORREF GetOldColor() const { return m_colorOriginal; }
    // The palette the control draws with; the field's picture is made again.
    void SetPalette(CPalette* pPalette);

    // The colour, its hue, luminance and saturation following it.
    void SetColor(COLORREF color);
    // As SetColor, and the control repaints at once.
    void SetRGB(BYTE r, BYTE g, BYTE b);
    // Each value other than -1.0 replaces the one kept; the colour itself stays.
    void SetHLS(double hue, double luminance, double saturation, BOOL bInvalidate = TRUE);
    void GetHLS(double* hue, double* luminance, double* saturation) const;
    COLORREF GetColor() const { return m_colorNew; }

    // The bar's width, at most three quarters of the control's.
    void SetLuminanceBarWidth(int w);
    int GetLuminanceBarWidth() const { return m_nLumBarWidth; }

    // The cells of the hexagon and grey types, made when first drawn.
    int GetCellCount() const { return static_cast<int>(m_arCells.size()); }
    const CCellObj* GetCell(int nIndex) const { return m_arCells[static_cast<size_t>(nIndex)].get(); }
    // The cursor's rectangle in client coordinates (empty for the types without one).
    CRect GetCursorRect() const;

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    virtual void DrawCursor(CDC* pDC, const CRect& rect);

protected:
    void PreSubclassWindow() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    UINT OnGetDlgCode();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnCancelMode();

    DECLARE_MESSAGE_MAP()

private:
    void DrawPreview(CDC* pDC, const CRect& rect) const;
    void DrawLuminanceBar(CDC* pDC, const CRect& rect);
    void DrawPicker(CDC* pDC, const CRect& rect);
    void DrawCells(CDC* pDC, const CRect& rect);
    // Builds the cells of the hexagon or grey type for the client area once.
    void BuildCells(const CRect& rect);
    // The colour from hue, luminance and saturation.
    void UpdateColorFromHLS();
    // The cell that holds the point, first in order, or none.
    const CCellObj* CellAt(CPoint point) const;
    void Notify(UINT nCode);
    // The old and new cursor rectangles, each grown by one pixel, are repainted.
    void InvalidateCursorMove(const CRect& rectOldCursor);

    int m_COLORTYPE = PICKER;
    double m_dblLum = 0.5;
    double m_dblSat = 0.0;
    double m_dblHue = 0.0;
    COLORREF m_colorNew = 0;
    COLORREF m_colorOriginal = 0;
    int m_nLumBarWidth = 20;
    CPalette* m_pPalette = nullptr;
    CBitmap m_bmpPicker;
    std::vector<std::unique_ptr<CCellObj>> m_arCells;
};
