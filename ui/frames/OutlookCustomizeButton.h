#pragma once
// COutlookCustomizeButton: the drop-down at the right end of an outlook window's 2003 icon toolbar.
// Its popup is the customize button's own, then Show More Buttons, Show Fewer Buttons and the
// Navigation Pane Options, whose commands go to the outlook window. It draws as a toolbar button
// with the drop-down glyph centred.

#include "ui/toolbars/CustomizeButton.h"

class COutlookCustomizeButton : public CCustomizeButton {
    DECLARE_SERIAL(COutlookCustomizeButton)
public:
    COutlookCustomizeButton() = default;

    void OnDraw(CDC* pDC, const CRect& rect, CQXVPToolBarImages* pImages, BOOL bHorz, BOOL bCustomizeMode,
                BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons) override;
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;

protected:
    CQXVPPopupMenu* CreatePopupMenu() override;
};
