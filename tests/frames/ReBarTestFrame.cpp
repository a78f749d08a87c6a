/*
 * Lays a rebar with two toolbars as its bands over the top of the frame's view. CreateMoreBars
 * builds the windows and bands once, RecalcLayout then keeps the rebar as wide as the view, and
 * BandOrder and BandRect read the bands' present state back from the control.
 */
#include "tests/frames/ReBarTestFrame.h"

#include "ui/toolbars/ToolbarButton.h"

#include <memory>
#include <utility>

namespace framestest {

namespace {

BOOL CreateBandBar(CQXVPToolBar& toolBar, CWnd* pParent, UINT nID, LPCWSTR lpszName,
                   std::initializer_list<std::pair<UINT, int>> buttons) {
    if (!toolBar.CreateEx(pParent, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1),
                          nID))
        return FALSE;
    toolBar.SetWindowText(lpszName);
    for (const auto& [nCommand, iImage] : buttons)
        toolBar.InsertButton(std::make_unique<CQXVPToolbarButton>(nCommand, iImage));
    // Laid out only after the last button is in, so that the layout counts them all.
    toolBar.RecalcLayout();
    return TRUE;
}

} // namespace

CReBarTestFrame* CReBarTestFrame::Make(const RECT& rect) {
    return CFrameTestFrame::Make<CReBarTestFrame>(rect);
}

BOOL CReBarTestFrame::CreateMoreBars() {
    // The rebar comes first because both toolbars are created as its children; the chain stops at
    // the first failure.
    if (!m_wndReBar.Create(&m_wndView, RBS_BANDBORDERS,
                           WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_TOP, kReBarId) ||
        !CreateBandBar(m_wndEdit, &m_wndReBar, kEditBandId, L"Edit",
                       {{ID_FRAME_CUT, 3}, {ID_FRAME_COPY, 4}, {ID_FRAME_PASTE, 5}}) ||
        !CreateBandBar(m_wndFormatBand, &m_wndReBar, kFormatBandId, L"Format",
                       {{ID_FRAME_BOLD, 8}, {ID_FRAME_ITALIC, 9}, {ID_FRAME_UNDERLINE, 10}}))
        return FALSE;
    // A toolbar needs its band before the band can be fitted to it. Edit is added first and so
    // starts as band 0, Format as band 1.
    for (CQXVPToolBar* pToolBar : {&m_wndEdit, &m_wndFormatBand}) {
        if (!m_wndReBar.AddBar(pToolBar) || !m_wndReBar.FitToolBarBand(*pToolBar))
            return FALSE;
    }
    return TRUE;
}

void CReBarTestFrame::RecalcLayout(BOOL bNotify) {
    // The base class goes first, as it may resize the view whose width is read below.
    CFrameTestFrame::RecalcLayout(bNotify);
    // The rebar stands across the top of the view, as tall as its rows.
    if (m_wndReBar.GetSafeHwnd() != nullptr && m_wndView.GetSafeHwnd() != nullptr) {
        CRect rectView;
        m_wndView.GetClientRect(rectView);
        m_wndReBar.SetWindowPos(nullptr, 0, 0, rectView.Width(), static_cast<int>(m_wndReBar.GetBarHeight()),
                                SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// Ids come in the bands' present order, so moving Format ahead of Edit turns kEditBandId,
// kFormatBandId into kFormatBandId, kEditBandId.
std::vector<UINT> CReBarTestFrame::BandOrder() {
    std::vector<UINT> ids;
    for (UINT i = 0; i < m_wndReBar.GetBandCount(); ++i) {
        REBARBANDINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = RBBIM_CHILD;
        m_wndReBar.GetBandInfo(i, &info);
        ids.push_back(static_cast<UINT>(::GetDlgCtrlID(info.hwndChild)));
    }
    return ids;
}

// The rectangle is relative to the rebar, so add its screen origin to compare with screen
// positions.
CRect CReBarTestFrame::BandRect(UINT nBand) {
    CRect rect;
    m_wndReBar.GetRect(nBand, rect);
    return rect;
}

} // namespace framestest
