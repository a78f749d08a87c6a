#pragma once
// CButtonsList: a scrolling grid of toolbar buttons, one cell each, from which the user picks one
// by the mouse or the arrow keys; the button appearance dialog shows the user images in it. The
// grid only shows the buttons; whoever fills it owns them. User-interface thread only.

#include "platform/afx/Button.h"

#include <vector>

class CQXVPToolbarButton;
class CQXVPToolBarImages;

class CButtonsList : public CButton {
    DECLARE_DYNAMIC(CButtonsList)
public:
    CButtonsList();
    ~CButtonsList() override;

    // The strip the buttons' images come from; empties the grid.
    void SetImages(CQXVPToolBarImages* pImages);
    void AddButton(CQXVPToolbarButton* pButton);
    void RemoveButtons();

    // Selects the button (null: none), scrolls it into view and tells the parent.
    void SelectButton(CQXVPToolbarButton* pButton);
    // Selects the button whose image in use is the index (-1: none).
    void SelectImage(int iImage);
    CQXVPToolbarButton* GetSelectedButton() const { return m_pSelButton; }
    int GetCount() const { return static_cast<int>(m_Buttons.size()); }
    CQXVPToolbarButton* GetButton(int i) const { return m_Buttons[i]; }
    // The client rectangle of the button as shown now (scroll position applied).
    CRect GetButtonRect(const CQXVPToolbarButton* pButton) const;
    int GetScrollOffset() const { return m_iScrollOffset; }

    void EnableDragFromList(BOOL bEnable = TRUE) { m_bEnableDragFromList = bEnable; }

protected:
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

    BOOL OnEraseBkgnd(CDC* pDC);
    void OnLButtonDown(UINT nFlags, CPoint point);
    UINT OnGetDlgCode();
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnEnable(BOOL bEnable);
    void OnSysColorChange();

    DECLARE_MESSAGE_MAP()

private:
    // Places the buttons in rows and sets the scroll range.
    void RebuildLocations();
    CQXVPToolbarButton* HitTest(CPoint point) const;
    void SelectAt(int i);
    int IndexOf(const CQXVPToolbarButton* pButton) const;
    CRect InnerRect() const;
    int RowHeight() const { return m_sizeButton.cy + 5; }
    void ScrollTo(int iOffset);

    std::vector<CQXVPToolbarButton*> m_Buttons;
    CQXVPToolbarButton* m_pSelButton = nullptr;
    int m_iScrollOffset = 0;
    int m_iScrollTotal = 0;
    CQXVPToolBarImages* m_pImages = nullptr;
    CSize m_sizeButton{0, 0};
    BOOL m_bEnableDragFromList = FALSE;
    BOOL m_bInited = FALSE;
};
