#pragma once
// CQXVPAutoHideToolBar: a thin strip along a frame edge that holds the buttons of auto-hidden panes
// (one pane each, in practice). Hovering a button for a moment or clicking it slides its pane out.
// The strips of the panes of one tabbed group stand side by side in their row, marked by the three
// state flags (first of the group, last of the group, active); an active strip's buttons show
// their titles. A strip left without buttons destroys itself and its object.

#include "ui/docking/ControlBar.h"
#include "ui/foundation/PointerView.h"

#include <memory>
#include <vector>

class CQXVPAutoHideButton;
class CQXVPDockingControlBar;

class CQXVPAutoHideToolBar : public CQXVPControlBar {
    DECLARE_DYNCREATE(CQXVPAutoHideToolBar)
public:
    CQXVPAutoHideToolBar();
    ~CQXVPAutoHideToolBar() override;

    // NULL when the pane is no docking pane or its button cannot be made.
    CQXVPAutoHideButton* AddAutoHideWindow(CQXVPDockingControlBar* pAutoHideWnd, DWORD dwAlignment);
    // Removes the pane's button; a strip left empty leaves its dock bar and is destroyed. FALSE when
    // the pane has no button here.
    BOOL RemoveAutoHideWindow(CQXVPDockingControlBar* pAutoHideWnd);
    // Every pane of the strip leaves auto-hide: back to its recent place, or as a tab of the first pane.
    void ShowAutoHideWindows(CQXVPDockingControlBar* pFirstBarInGroup);
    BOOL ShowButton(CQXVPDockingControlBar* pAutoHideWnd, BOOL bShow, BOOL bDelay);
    void UpdateVisibility();

    int GetVisibleButtonCount() const;
    CQXVPAutoHideButton* ButtonOfPane(const CQXVPDockingControlBar* pAutoHideWnd) const;
    CQXVPDockingControlBar* GetFirstPane() const;
    CQXVPAutoHideButton* ButtonFromPoint(CPoint pt) const;
    QXVPointerView<CQXVPAutoHideButton> GetButtons() const {
        return QXVPointerView<CQXVPAutoHideButton>(m_lstAutoHideButtons);
    }

    void SetFirstStateFlag(BOOL bFlag) { m_bFirstStateFlag = bFlag; }
    void SetSecondStateFlag(BOOL bFlag) { m_bSecondStateFlag = bFlag; }
    void SetThirdStateFlag(BOOL bFlag) override;

    // A tab stands for its auto-hidden pane: the menu shown over it is the pane's own. FALSE (the
    // frame's menu of bars) between tabs.
    BOOL OnShowControlBarMenu(CPoint point) override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    using CQXVPControlBar::StretchBar;
    CSize StretchBar(int nLength, BOOL bVert) override;
    void DoPaint(CDC* pDC) override;

    // Milliseconds a hovered button waits before its pane slides out; the class of new buttons.
    static int s_hoverDelay;
    static CRuntimeClass* s_buttonClass;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    void OnNcDestroy();
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    // Every button takes its size; the strip takes the last one's.
    CSize UpdateButtonSizes();
    void KillHoverTimer();

    std::vector<std::unique_ptr<CQXVPAutoHideButton>> m_lstAutoHideButtons;
    CQXVPAutoHideButton* m_pHighlightedButton = nullptr;
    BOOL m_bReadyToDisplayAHWnd = FALSE;
    UINT_PTR m_nDisplayAHWndTimerID = 0;
};
