#pragma once
// CButtonsTextList: the Commands page's list of the chosen category's commands. Each row is the
// command's toolbar button drawn as the customization lists draw it (its image, then the row's text),
// and a press on the selected row drags a copy of the button onto the toolbars through their one
// drop source. The list's items hold the buttons as their data; the sheet owns the buttons.

#include "platform/afx/ListBox.h"

class CQXVPToolbarButton;

class CButtonsTextList : public CListBox {
public:
    // The button of an item, null for none.
    CQXVPToolbarButton* GetButton(int iItem) const;

    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

protected:
    void PreSubclassWindow() override;
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    // A row's button fits a menu image and its frame.
    int m_iButtonWidth = 0;
    int m_iButtonHeight = 0;
};
