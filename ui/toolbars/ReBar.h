#pragma once
// CQXVPReBar: the framework's rebar, a platform rebar whose bands hold the framework's toolbars.
// A toolbar added as a band is measured as the toolbar lays itself out, and FitToolBarBand fits
// its band to its buttons again. The band layout is kept between runs by the workspace (CQXVPRebarBandState).

#include "platform/afx/ReBar.h"

class CQXVPToolBar;

class CQXVPReBar : public CReBar {
    DECLARE_DYNAMIC(CQXVPReBar)
public:
    CQXVPReBar() = default;

    // The band holding the toolbar gets its least width from the toolbar's default button, its
    // height and ideal width from the toolbar's size with its inside borders; FALSE when no band
    // holds it.
    BOOL FitToolBarBand(CQXVPToolBar& toolBar);

protected:
    // A toolbar shows no gripper of its own in a band, whose gripper moves it.
    CSize OnAddBar(CWnd* pBar) override;
};
