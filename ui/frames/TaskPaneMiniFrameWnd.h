#pragma once
// CQXVPTaskPaneMiniFrameWnd: the floating frame of a tasks pane. Besides the usual caption buttons
// it carries the pane's navigation: Back (23), Forward (24) and the pages menu (25), shown while the
// pane has more than one page and no navigation toolbar of its own.

#include "ui/docking/MiniFrameWnd.h"

class CQXVPTasksPane;

class CQXVPTaskPaneMiniFrameWnd : public CQXVPMiniFrameWnd {
    DECLARE_SERIAL(CQXVPTaskPaneMiniFrameWnd)
public:
    CQXVPTaskPaneMiniFrameWnd() = default;

    void CalcBorderSize(CRect& rectBorderSize) const override;
    void OnCaptionButtonClick(UINT nHit) override;
    void AddButton(UINT nHit) override;
    void OnTrackCaptionButtons(CPoint point) override;
    void StopCaptionButtonsTracking() override;

    // The pages menu of the caption is open.
    BOOL m_bMenuBtnPressed = FALSE;

protected:
    // The navigation follows the docking pane's buttons, its pages menu in the menu button's place.
    DWORD AddCaptionButtons(DWORD dwButtons) override;
    CQXVPTasksPane* GetTasksPane() const;
    // Shows or hides the navigation buttons for the pane's pages and enables them for its history.
    void UpdateNavigationButtons();

    void OnNcPaint();
    BOOL OnNeedTipText(UINT id, NMHDR* pNMH, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};
