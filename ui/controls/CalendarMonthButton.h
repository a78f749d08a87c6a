#pragma once
// CCalendarMonthButton: the title of the calendar bar: the full name of the month shown. It is
// kept disabled, so a click on it only takes its hot look away.

#include "ui/toolbars/ToolbarButton.h"

class CCalendarMonthButton : public CQXVPToolbarButton {
    DECLARE_SERIAL(CCalendarMonthButton)
public:
    CCalendarMonthButton();

    void OnDraw(CDC* pDC, const CRect& rect, CQXVPToolBarImages* pImages, BOOL bHorz, BOOL bCustomizeMode,
                BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons) override;

    // The caption's text colour, as the look last gave it.
    COLORREF m_clrText = static_cast<COLORREF>(-1);
};
