#pragma once
// CQXVPBaseToolBar: what every toolbar is to the docking framework before it has buttons: a control
// bar with a small minimum size that repaints itself whenever its client width changes. Floating
// frames and the dock manager tell toolbars from panes by this class. User-interface thread only.

#include "ui/docking/ControlBar.h"

class CQXVPBaseToolBar : public CQXVPControlBar {
    DECLARE_DYNCREATE(CQXVPBaseToolBar)
public:
    // A floating frame holding a toolbar of any kind draws as a toolbar's.
    QXVBarFacts GetBarFacts() const override {
        QXVBarFacts facts = CQXVPControlBar::GetBarFacts();
        facts.isToolBar = TRUE;
        return facts;
    }

    // 40 x 16 along a horizontal bar, 16 x 40 along a vertical one.
    void GetMinSize(CSize& size) const override;

protected:
    void OnSize(UINT nType, int cx, int cy);

    // The client width the bar was last painted at.
    int m_nLastWidth = -1;

    DECLARE_MESSAGE_MAP()
};
