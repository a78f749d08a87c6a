// The calculator's size and the places of its keys, from the plain functions of CalculatorLayout.h.

#include "platform/afx/AfxWin.h"
#include "platform/gdi/DC.h"
#include "ui/controls/Calculator.h"
#include "ui/controls/CalculatorLayout.h"
#include "ui/foundation/GlobalData.h"
#include "ui/toolbars/ToolbarButton.h"

#include <algorithm>

void CQXVPCalculator::AdjustLocations() {
    // An empty bar must leave here, because the display's rectangle is read from index 0 below.
    if (GetSafeHwnd() == nullptr || Buttons().empty())
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    CClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(GetBarFont());
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    dc.SelectObject(pOldFont);

    const calclayout::KeyLayout layout =
        calclayout::LayOutKeys(rectClient, tm.tmHeight, m_nColumns, m_nRows, GetCount());
    // CalcSize reads these margins, so the size the calculator asks for follows the client area it
    // was last laid out in.
    m_nVertMargin = m_nHorzMargin = layout.margin;
    for (size_t i = 0; i < Buttons().size(); ++i) {
        // Only a key whose place has changed is given a new rectangle.
        if (Buttons()[i]->Rect() != layout.keys[i])
            Buttons()[i]->SetRect(layout.keys[i]);
    }
    m_rectDisplay = layout.keys[0];
    UpdateTooltips();
}

CSize CQXVPCalculator::CalcSize(BOOL) {
    if (Buttons().empty())
        return CSize(0, 0);
    CClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(GetBarFont());
    CSize sizeLargest(0, 0);
    // The loop starts at 1 to pass over the display, whose text grows with the number and would
    // otherwise widen each cell of the grid. The widest and the tallest text may belong to
    // different keys.
    for (size_t i = 1; i < Buttons().size(); ++i) {
        const CSize sizeText = dc.GetTextExtent(Buttons()[i]->m_strText);
        sizeLargest.cx = std::max(sizeLargest.cx, sizeText.cx);
        sizeLargest.cy = std::max(sizeLargest.cy, sizeText.cy);
    }
    dc.SelectObject(pOldFont);
    return calclayout::CalculatorSize(sizeLargest, m_nColumns, m_nRows, m_nHorzMargin, m_nVertMargin,
                                      GlobalDataInstance().textHeight);
}
