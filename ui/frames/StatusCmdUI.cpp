/*
 * Turns the calls of an update handler into style bits and text of the pane at m_nIndex.
 */
#include "ui/frames/StatusCmdUI.h"

#include "ui/frames/StatusBar.h"

namespace {

CQXVPStatusBar* BarOf(const CCmdUI& state) {
    // The cast is unchecked: m_pOther must be a status bar, as OnUpdateCmdUI sets it.
    return static_cast<CQXVPStatusBar*>(state.m_pOther);
}

} // namespace

void CQXVStatusCmdUI::Enable(BOOL bOn) {
    m_bEnableChanged = TRUE;
    CQXVPStatusBar* pBar = BarOf(*this);
    const int nIndex = static_cast<int>(m_nIndex);
    // Only this bit is replaced; an unchanged result ends in SetPaneStyle without a paint.
    const UINT nStyle = pBar->GetPaneStyle(nIndex) & ~SBPS_DISABLED;
    pBar->SetPaneStyle(nIndex, bOn ? nStyle : nStyle | SBPS_DISABLED);
}

void CQXVStatusCmdUI::SetCheck(int nCheck) {
    CQXVPStatusBar* pBar = BarOf(*this);
    const int nIndex = static_cast<int>(m_nIndex);
    const UINT nStyle = pBar->GetPaneStyle(nIndex) & ~SBPS_POPOUT;
    pBar->SetPaneStyle(nIndex, nCheck != 0 ? nStyle | SBPS_POPOUT : nStyle);
}

void CQXVStatusCmdUI::SetText(LPCTSTR lpszText) {
    BarOf(*this)->SetPaneText(static_cast<int>(m_nIndex), lpszText, TRUE);
}
