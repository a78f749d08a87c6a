/*
 * Adds Back, Forward and a pages menu to the caption of a tasks pane's floating frame and passes
 * clicks on them to the pane. AddCaptionButtons creates the buttons; UpdateNavigationButtons sets
 * their hidden and enabled state from the pane, once after creation and again at every non-client
 * paint. While the pages menu is being shown, m_bMenuBtnPressed holds off the base class's
 * tracking of the caption buttons.
 */
#include "ui/frames/TaskPaneMiniFrameWnd.h"

#include "platform/controls/CommCtrl.h"
#include "ui/docking/CaptionButton.h"
#include "ui/foundation/LocalResource.h"
#include "ui/frames/TasksPane.h"
#include "ui/toolbars/CaptionMenuButton.h"
#include "ui/toolbars/PopupMenu.h"

IMPLEMENT_SERIAL(CQXVPTaskPaneMiniFrameWnd, CQXVPMiniFrameWnd, VERSIONABLE_SCHEMA | 2)

BEGIN_MESSAGE_MAP(CQXVPTaskPaneMiniFrameWnd, CQXVPMiniFrameWnd)
ON_WM_NCPAINT()
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CQXVPTaskPaneMiniFrameWnd::OnNeedTipText)
END_MESSAGE_MAP()

CQXVPTasksPane* CQXVPTaskPaneMiniFrameWnd::GetTasksPane() const {
    // Null when the frame has no bar or one of another class, so callers have to test it.
    return DYNAMIC_DOWNCAST(CQXVPTasksPane, GetControlBar());
}

DWORD CQXVPTaskPaneMiniFrameWnd::AddCaptionButtons(DWORD dwButtons) {
    // The base class is not asked for its own menu button, since the pages menu button added below
    // takes that place.
    CQXVPMiniFrameWnd::AddCaptionButtons(dwButtons & ~kMenuButton);
    AddButton(QXVP_HTLEFTBUTTON);
    AddButton(QXVP_HTRIGHTBUTTON);
    AddButton(QXVP_HTMENUBUTTON);
    UpdateNavigationButtons();
    return dwButtons | 0x70;
}

void CQXVPTaskPaneMiniFrameWnd::AddButton(UINT nHit) {
    // An existing button is kept, so adding the same one twice makes no duplicate.
    if (FindButton(nHit) != nullptr)
        return;
    switch (nHit) {
    case QXVP_HTLEFTBUTTON:
    case QXVP_HTRIGHTBUTTON:
        InsertCaptionButton(std::make_unique<CQXVPCaptionButton>(nHit, TRUE));
        break;
    case QXVP_HTMENUBUTTON:
        InsertCaptionButton(std::make_unique<CQXVPCaptionMenuButton>(nHit));
        break;
    default:
        CQXVPMiniFrameWnd::AddButton(nHit);
        break;
    }
}

void CQXVPTaskPaneMiniFrameWnd::CalcBorderSize(CRect& rectBorderSize) const {
    rectBorderSize.SetRect(3, 3, 3, 3);
}

void CQXVPTaskPaneMiniFrameWnd::OnCaptionButtonClick(UINT nHit) {
    if (CQXVPTasksPane* pPane = GetTasksPane()) {
        switch (nHit) {
        case QXVP_HTLEFTBUTTON:
            pPane->GoBack();
            break;
        case QXVP_HTRIGHTBUTTON:
            pPane->GoForward();
            break;
        case QXVP_HTMENUBUTTON:
            if (auto* pMenuButton = dynamic_cast<CQXVPCaptionMenuButton*>(FindButton(nHit))) {
                // The flag is up for just the duration of the call, during which both tracking
                // overrides below do nothing.
                m_bMenuBtnPressed = TRUE;
                pPane->ShowPanesMenuFromCaption(pMenuButton, this);
                m_bMenuBtnPressed = FALSE;
            }
            break;
        default:
            break;
        }
    }
    // The base class gets every click, those on the navigation buttons included.
    CQXVPMiniFrameWnd::OnCaptionButtonClick(nHit);
}

void CQXVPTaskPaneMiniFrameWnd::OnTrackCaptionButtons(CPoint point) {
    if (!m_bMenuBtnPressed)
        CQXVPMiniFrameWnd::OnTrackCaptionButtons(point);
}

void CQXVPTaskPaneMiniFrameWnd::StopCaptionButtonsTracking() {
    if (!m_bMenuBtnPressed)
        CQXVPMiniFrameWnd::StopCaptionButtonsTracking();
}

void CQXVPTaskPaneMiniFrameWnd::UpdateNavigationButtons() {
    CQXVPTasksPane* pPane = GetTasksPane();
    // A single page leaves nothing to navigate to, and a forced navigation toolbar already offers
    // these commands in the pane.
    const BOOL bHide = pPane == nullptr || pPane->GetPagesCount() <= 1 || pPane->IsNavigationToolbarForced();
    for (UINT nHit : {QXVP_HTLEFTBUTTON, QXVP_HTRIGHTBUTTON, QXVP_HTMENUBUTTON}) {
        if (CQXVPCaptionButton* pButton = FindButton(nHit))
            pButton->m_bHidden = bHide;
    }
    if (CQXVPCaptionButton* pBack = FindButton(QXVP_HTLEFTBUTTON))
        pBack->m_bEnabled = pPane != nullptr && pPane->IsBackButtonEnabled();
    if (CQXVPCaptionButton* pForward = FindButton(QXVP_HTRIGHTBUTTON))
        pForward->m_bEnabled = pPane != nullptr && pPane->IsForwardButtonEnabled();
}

void CQXVPTaskPaneMiniFrameWnd::OnNcPaint() {
    // The pane's pages and history change without telling the frame: the buttons follow them at
    // every paint.
    UpdateNavigationButtons();
    // The order counts: first the hidden flags, then the positions, then the painting that uses
    // both.
    ArrangeButtons();
    CQXVPMiniFrameWnd::OnNcPaint();
}

BOOL CQXVPTaskPaneMiniFrameWnd::OnNeedTipText(UINT id, NMHDR* pNMH, LRESULT* pResult) {
    // Static because the tooltip control receives only a pointer to the text and reads it after
    // this handler has returned.
    static CString s_strTipText;
    if (pNMH->hwndFrom != m_ToolTip.GetSafeHwnd() || CQXVPPopupMenu::GetActiveMenu() != nullptr)
        return FALSE;
    const auto nID = static_cast<INT_PTR>(pNMH->idFrom);
    // Tool ids start at 1, so id 3 is the button at index 2. Ids outside the list are left to the
    // base class.
    if (nID < 1 || nID > static_cast<INT_PTR>(m_lstCaptionButtons.size()))
        return CQXVPMiniFrameWnd::OnNeedTipText(id, pNMH, pResult);
    const CQXVPCaptionButton* pButton = m_lstCaptionButtons[static_cast<size_t>(nID - 1)].get();
    CQXVPLocalResource localRes;
    switch (pButton->GetHit()) {
    case QXVP_HTLEFTBUTTON:
        s_strTipText.LoadString(QXV_ID_TASKS_BACK);
        break;
    case QXVP_HTRIGHTBUTTON:
        s_strTipText.LoadString(QXV_ID_TASKS_FORWARD);
        break;
    case QXVP_HTMENUBUTTON:
        s_strTipText = L"Other Tasks Pane";
        break;
    default:
        return CQXVPMiniFrameWnd::OnNeedTipText(id, pNMH, pResult);
    }
    reinterpret_cast<NMTTDISPINFOW*>(pNMH)->lpszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(s_strTipText));
    *pResult = 0;
    return TRUE;
}
