// Customize mode on the toolbars: entering and leaving it on every bar, the one selected button
// across all bars, and which bars the user made.

#include "ui/toolbars/ToolBar.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/Menu.h"
#include "ui/toolbars/ToolBarCustomizeIds.h"
#include "ui/toolbars/ToolbarButton.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Null until SetUserDefinedQuery installs one, and while it is null IsUserDefined answers false
// for every bar.
CQXVPToolBar::UserDefinedQuery theUserDefinedQuery = nullptr;

// How often the walk over the bars starts again when a bar told of the mode makes or ends bars;
// a bar that always makes another would otherwise keep it walking.
constexpr int kMaxCustomizeWalks = 8;

// Copies the pointers out of the shared list, so a caller can run handlers that add or remove bars
// without walking that list at the same time. Bars without a window are left out. The copy does
// not keep a bar alive.
std::vector<CQXVPToolBar*> LiveToolbars() {
    std::vector<CQXVPToolBar*> bars;
    const CObList& all = CQXVPToolBar::GetAllToolbars();
    for (POSITION pos = all.GetHeadPosition(); pos != nullptr;) {
        auto* pToolBar = static_cast<CQXVPToolBar*>(all.GetNext(pos));
        if (::IsWindow(pToolBar->GetSafeHwnd()))
            bars.push_back(pToolBar);
    }
    return bars;
}

// Tells every live bar once, starting over while the bars change under the walk.
void TellToolbarsOfMode(BOOL bCustomize) {
    // Entries are only compared by address, so a pointer may stay here after its bar has gone.
    std::vector<CQXVPToolBar*> told;
    for (int iWalk = 0; iWalk < kMaxCustomizeWalks; ++iWalk) {
        const INT_PTR nBefore = CQXVPToolBar::GetAllToolbars().GetCount();
        bool bChanged = false;
        for (CQXVPToolBar* pToolBar : LiveToolbars()) {
            if (std::find(told.begin(), told.end(), pToolBar) != told.end())
                continue;
            told.push_back(pToolBar);
            pToolBar->OnCustomizeMode(bCustomize);
            // A changed count means the copied list may name a bar that has ended or lack a new
            // one. The walk drops it and takes a fresh copy, and told keeps the bars already
            // reached from being told twice.
            if (CQXVPToolBar::GetAllToolbars().GetCount() != nBefore) {
                bChanged = true;
                break;
            }
        }
        if (!bChanged)
            return;
    }
}

} // namespace

BOOL CQXVPToolBar::SetCustomizeMode(BOOL bCustomize) {
    if (Settings().bCustomizeMode == bCustomize)
        return FALSE;
    // The bars are told while the shared flag still holds the old mode. The flag changes before
    // the layouts below, so those run under the new mode.
    TellToolbarsOfMode(bCustomize);
    Settings().bCustomizeMode = bCustomize;
    for (CQXVPToolBar* pToolBar : LiveToolbars()) {
        if (!pToolBar->m_bLocked)
            pToolBar->RecalcLayout();
    }
    // Only the first visible bar that has a parent frame gets its frame laid out; the bars after
    // it are just redrawn.
    BOOL bFrameLaidOut = FALSE;
    for (CQXVPToolBar* pToolBar : LiveToolbars()) {
        if (!pToolBar->IsWindowVisible())
            continue;
        CFrameWnd* pFrame = pToolBar->GetParentFrame();
        if (!bFrameLaidOut && pFrame != nullptr) {
            pFrame->RecalcLayout();
            bFrameLaidOut = TRUE;
        }
        ::RedrawWindow(pToolBar->GetSafeHwnd(), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
    if (!bCustomize)
        Settings().pSelectedToolbar = nullptr;
    return TRUE;
}

// Forgets the captured, highlighted and selected buttons in both directions, entering and leaving.
// A button with TBBS_DISABLED is passed over, so leaving the mode does not enable the window of a
// button that is itself disabled.
void CQXVPToolBar::OnCustomizeMode(BOOL bSet) {
    m_iButtonCapture = m_iHighlighted = m_iSelected = -1;
    for (CQXVPToolbarButton* pButton : Buttons()) {
        pButton->OnCancelMode();
        // Hosted windows take no input while their bars are edited.
        if ((pButton->m_nStyle & TBBS_DISABLED) == 0)
            pButton->EnableWindow(!bSet);
    }
}

// Keeps one selection across all bars through Settings().pSelectedToolbar. If bar A has button 3
// selected and bar B selects 2, A's index goes to -1 and A repaints before B takes over. An index
// of -1 clears the button, yet this bar stays the selected toolbar.
void CQXVPToolBar::SelectButton(int iIndex) {
    CQXVPToolBar* pOther = Settings().pSelectedToolbar;
    if (pOther != nullptr && pOther != this && ::IsWindow(pOther->GetSafeHwnd())) {
        const int iOther = std::exchange(pOther->m_iSelected, -1);
        pOther->InvalidateButton(iOther);
        pOther->UpdateWindow();
    }
    Settings().pSelectedToolbar = this;
    const int iOld = std::exchange(m_iSelected, iIndex);
    InvalidateButton(iOld);
    InvalidateButton(iIndex);
    UpdateWindow();
}

// Hands back the query that was installed before, so a caller can put it back later.
CQXVPToolBar::UserDefinedQuery CQXVPToolBar::SetUserDefinedQuery(UserDefinedQuery query) {
    return std::exchange(theUserDefinedQuery, query);
}

BOOL CQXVPToolBar::IsUserDefined() const {
    return theUserDefinedQuery != nullptr && theUserDefinedQuery(this);
}

// ---- The button's context menu ----

BOOL CQXVPToolBar::EnableContextMenuItems(CQXVPToolbarButton* pButton, CMenu* pPopup) {
    if (pButton == nullptr || pPopup == nullptr)
        return FALSE;
    // A button that returns TRUE here has dealt with its own items, and the defaults below are
    // skipped. The start-group item after this block is set either way.
    if (!pButton->OnCustomizeMenu(pPopup)) {
        const auto enable = [pPopup](UINT uiCmd, BOOL bEnable) {
            pPopup->EnableMenuItem(uiCmd, MF_BYCOMMAND | (bEnable ? MF_ENABLED : MF_GRAYED));
        };
        const auto check = [pPopup](UINT uiCmd, BOOL bCheck) {
            pPopup->CheckMenuItem(uiCmd, MF_BYCOMMAND | (bCheck ? MF_CHECKED : MF_UNCHECKED));
        };
        enable(ID_QXV_TOOLBAR_COPY_IMAGE, pButton->m_bImage && pButton->GetImage() >= 0);
        enable(ID_QXV_TOOLBAR_RESET, pButton->m_nID != 0 && pButton->m_nID != static_cast<UINT>(-1));
        // Text labels count only on a horizontal bar. With labels on, a button with m_bImage set
        // and m_bText clear gets the image-and-text item checked, because that is how it shows.
        const BOOL bTextLabels = m_bShowTextLabels && IsHorizontal();
        const BOOL bShowsText = pButton->m_bText || bTextLabels;
        UINT uiChecked = ID_QXV_TOOLBAR_IMAGE;
        if (bShowsText && pButton->m_bImage)
            uiChecked = ID_QXV_TOOLBAR_IMAGE_AND_TEXT;
        else if (bShowsText)
            uiChecked = ID_QXV_TOOLBAR_TEXT;
        for (UINT uiCmd : {ID_QXV_TOOLBAR_IMAGE, ID_QXV_TOOLBAR_TEXT, ID_QXV_TOOLBAR_IMAGE_AND_TEXT})
            check(uiCmd, uiCmd == uiChecked);
        if (bTextLabels)
            enable(ID_QXV_TOOLBAR_IMAGE, FALSE);
        // In menu mode the three display choices are greyed and the button's own m_bText is set,
        // so preparing the menu changes the button as well as the popup.
        if (IsMenuMode()) {
            for (UINT uiCmd : {ID_QXV_TOOLBAR_IMAGE, ID_QXV_TOOLBAR_TEXT, ID_QXV_TOOLBAR_IMAGE_AND_TEXT})
                enable(uiCmd, FALSE);
            pButton->m_bText = TRUE;
        }
    }
    // Index 0 has no button before it that could be a separator, so the group item is greyed
    // there, as it is for a negative index.
    const int iIndex = ButtonToIndex(pButton);
    if (iIndex <= 0)
        pPopup->EnableMenuItem(ID_QXV_TOOLBAR_START_GROUP, MF_BYCOMMAND | MF_GRAYED);
    pPopup->CheckMenuItem(ID_QXV_TOOLBAR_START_GROUP,
                          MF_BYCOMMAND | (IsSeparatorBefore(iIndex) ? MF_CHECKED : MF_UNCHECKED));
    return TRUE;
}

// A group is no flag on the button: it is a separator standing as a button of its own just before
// it. For index 4 the answer depends on button 3.
BOOL CQXVPToolBar::IsSeparatorBefore(int iIndex) const {
    const CQXVPToolbarButton* pBefore = ButtonAt(iIndex - 1);
    return pBefore != nullptr && (pBefore->m_nStyle & TBBS_SEPARATOR) != 0;
}
