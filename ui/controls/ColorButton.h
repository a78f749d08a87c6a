#pragma once
// CColorButton: one item of the colour bar. Most are cells that show a colour; the special ones
// carry a label instead: the automatic button (a square of the automatic colour before its text),
// the other-colours button, the title of the document colours (a label only, never chosen). The
// swatch is the cell beside the other button that shows a colour chosen through it. A marked item
// shows the bar's selected colour and is drawn checked.

#include "ui/toolbars/ToolbarButton.h"

class CQXVPColorBar;

class CColorButton : public CQXVPToolbarButton {
    DECLARE_SERIAL(CColorButton)
public:
    CColorButton();
    // A cell of the colour, or a special button with its label (-1 for buttons without a colour).
    CColorButton(COLORREF color, LPCTSTR lpszLabel = nullptr);

    void OnDraw(CDC* pDC, const CRect& rect, CQXVPToolBarImages* pImages, BOOL bHorz, BOOL bCustomizeMode,
                BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons) override;
    void OnChangeParentWnd(CWnd* pWndParent) override;

    // A button that a click chooses by its colour: a cell of the palette or of the document, the
    // swatch and the automatic button.
    BOOL ChoosesColor() const { return !m_bIsOther && !m_bIsLabel; }
    // The text shows instead of (or, for the automatic button, beside) a colour.
    BOOL HasLabel() const { return m_bIsAutomatic || m_bIsOther || m_bIsLabel; }

    COLORREF m_Color = static_cast<COLORREF>(-1);
    BOOL m_bHighlight = FALSE;
    BOOL m_bIsAutomatic = FALSE;
    BOOL m_bIsOther = FALSE;
    BOOL m_bIsLabel = FALSE;
    BOOL m_bIsDocument = FALSE;
    BOOL m_bIsOtherColor = FALSE;
    CQXVPColorBar* m_pParentBar = nullptr;

protected:
    // The colour as the bar paints it: relative to its palette when it has one.
    COLORREF PaintedColor(COLORREF color) const;
    void DrawAutomaticSquare(CDC* pDC, CRect& rectInner) const;
    void DrawLabel(CDC* pDC, const CRect& rectText, BOOL bHorz) const;
};
