#pragma once
// CCalculatorDisplay: the calculator's display, the first key of its bar: the number right-aligned,
// and "M" at the top left while the memory holds a number.

#include "ui/toolbars/ToolbarButton.h"

class CQXVPCalculator;

class CCalculatorDisplay : public CQXVPToolbarButton {
    DECLARE_SERIAL(CCalculatorDisplay)
public:
    // An absent or empty text shows "0".
    explicit CCalculatorDisplay(LPCTSTR lpszText = nullptr);

    void OnDraw(CDC* pDC, const CRect& rect, CQXVPToolBarImages* pImages, BOOL bHorz, BOOL bCustomizeMode,
                BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons) override;
    void OnChangeParentWnd(CWnd* pWndParent) override;

    BOOL m_bMem = FALSE;
    CQXVPCalculator* m_pCalculator = nullptr;
};
