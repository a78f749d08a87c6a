/*
 * Sizes rebar bands from the toolbars they hold. Adding a toolbar and refitting its band later
 * both measure through ToolBarBandSize, so the two agree on what a band must hold. Other windows
 * keep the base class's sizing.
 */
#include "ui/toolbars/ReBar.h"

#include "ui/toolbars/ToolBar.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CQXVPReBar, CReBar)

namespace {

// The toolbar's size in a band: its buttons' size with the borders around them, never negative.
CSize ToolBarBandSize(CQXVPToolBar& toolBar) {
    CSize size = toolBar.CalcSize(FALSE);
    // The probe turns CalcInsideRect into a border measure: if 1000 comes back as 994, the borders
    // take 6, and buttons 200 wide need 206.
    constexpr int kProbe = 1000;
    CRect rectInside(0, 0, kProbe, kProbe);
    toolBar.CalcInsideRect(rectInside, TRUE);
    size.cx = std::max<LONG>(size.cx + kProbe - rectInside.Width(), 0);
    size.cy = std::max<LONG>(size.cy + kProbe - rectInside.Height(), 0);
    return size;
}

} // namespace

CSize CQXVPReBar::OnAddBar(CWnd* pBar) {
    auto* pToolBar = DYNAMIC_DOWNCAST(CQXVPToolBar, pBar);
    if (pToolBar == nullptr)
        return CReBar::OnAddBar(pBar);
    // The style changes first, so that the frame change, the layout and the final measurement all
    // work without the gripper.
    pToolBar->SetBarStyle(pToolBar->GetBarStyle() & ~CBRS_GRIPPER);
    // The gripper's room in the bar's frame goes, and the buttons move into it.
    pToolBar->SetWindowPos(nullptr, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    pToolBar->RecalcLayout();
    return ToolBarBandSize(*pToolBar);
}

BOOL CQXVPReBar::FitToolBarBand(CQXVPToolBar& toolBar) {
    const UINT nCount = GetBandCount();
    for (UINT i = 0; i < nCount; ++i) {
        REBARBANDINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_IDEALSIZE;
        if (!GetBandInfo(i, &info) || info.hwndChild != toolBar.GetSafeHwnd())
            continue;
        const CSize size = ToolBarBandSize(toolBar);
        // Without RBBIM_CHILD the band's window is left alone; the child-size fields not set below
        // go back as GetBandInfo read them.
        info.fMask = RBBIM_CHILDSIZE | RBBIM_IDEALSIZE;
        info.cxMinChild = static_cast<UINT>(toolBar.GetButtonSize().cx);
        info.cyMinChild = static_cast<UINT>(size.cy);
        info.cxIdeal = static_cast<UINT>(size.cx);
        return SetBandInfo(i, &info);
    }
    return FALSE;
}
