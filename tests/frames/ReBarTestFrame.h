#pragma once
// The frame test frame with a rebar at the top of its view: two toolbars as its bands, "Edit" (cut,
// copy, paste) and "Format" (bold, italic, underline). The frame saves and loads its state through
// the workspace as the frame test frame does, the rebar's bands with it.

#include "tests/frames/FrameTestFrame.h"
#include "ui/toolbars/ReBar.h"

namespace framestest {

constexpr UINT kReBarId = 601;
constexpr UINT kEditBandId = 611;
constexpr UINT kFormatBandId = 612;

class CReBarTestFrame : public CFrameTestFrame {
public:
    static CReBarTestFrame* Make(const RECT& rect);

    // The ids of the bands' children, in band order.
    std::vector<UINT> BandOrder();
    CRect BandRect(UINT nBand);

    CQXVPReBar m_wndReBar;
    CQXVPToolBar m_wndEdit;
    CQXVPToolBar m_wndFormatBand;

protected:
    BOOL CreateMoreBars() override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
};

} // namespace framestest
