#pragma once
// CQXVPShowAllButton: the line at the foot of a shortened menu that shows the commands it hides. It
// is as wide as a short menu line and as high as the look makes its expander row, and draws the
// look's expander with a border while it is hot or pressed.

#include "ui/toolbars/ToolbarMenuButton.h"

class CQXVPShowAllButton : public CQXVPToolbarMenuButton {
    DECLARE_DYNCREATE(CQXVPShowAllButton)
public:
    CQXVPShowAllButton();

    void OnDraw(CDC* pDC, const CRect& rect, CQXVPToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
};
