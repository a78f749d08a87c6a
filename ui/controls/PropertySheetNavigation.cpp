// CQXVPPropertySheet: the layout the looks with a navigation strip at the left share (the tree and
// the outlook pane): the sheet widens by the strip, its tab row goes up out of sight, the buttons
// of a modal sheet line up along the bottom right corner and the pages move to the frame's new place.

#include "platform/afx/AfxWin.h"
#include "platform/afx/PropSheetTypes.h"
#include "platform/afx/TabCtrl.h"
#include "ui/controls/PropSheetLayout.h"
#include "ui/controls/PropertySheet.h"

namespace {
// The sheet's buttons in the order they stand, the rightmost last.
constexpr int kSheetButtons[] = {IDOK, IDCANCEL, static_cast<int>(ID_APPLY_NOW), IDHELP};
} // namespace

CRect CQXVPPropertySheet::LayOutBesideNavigation() {
    CTabCtrl* pTabCtrl = GetTabControl();
    pTabCtrl->ModifyStyle(WS_TABSTOP, 0);
    CRect rectFirstTab(0, 0, 0, 0);
    if (pTabCtrl->GetItemCount() > 0)
        pTabCtrl->GetItemRect(0, rectFirstTab);
    CRect rectTabBefore;
    pTabCtrl->GetWindowRect(rectTabBefore);
    CRect rectClient;
    GetClientRect(rectClient);

    // The buttons that show: a modeless sheet has none and keeps no room for them.
    std::vector<CWnd*> buttons;
    std::vector<CRect> rects;
    for (int nId : kSheetButtons) {
        CWnd* pButton = GetDlgItem(nId);
        if (pButton == nullptr || (pButton->GetStyle() & WS_VISIBLE) == 0)
            continue;
        CRect rect;
        pButton->GetWindowRect(rect);
        ScreenToClient(rect);
        buttons.push_back(pButton);
        rects.push_back(rect);
    }
    const QXVSheetNavigationLayout layout = QXVLayOutSheetNavigation(
        rectClient.Size(), rectTabBefore.Height(), m_nBarWidth, rectFirstTab.Height(), !buttons.empty());

    CRect rectWindow;
    GetWindowRect(rectWindow);
    SetWindowPos(nullptr, 0, 0, rectWindow.Width() + layout.client.cx - rectClient.Width(),
                 rectWindow.Height() + layout.client.cy - rectClient.Height(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    pTabCtrl->MoveWindow(layout.tab);

    const std::vector<CRect> placed = QXVLayOutSheetButtons(rects, layout.client);
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->SetWindowPos(nullptr, placed[i].left, placed[i].top, 0, 0,
                                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    // The pages made so far move to where the frame now is.
    CRect rectPages = layout.tab;
    pTabCtrl->AdjustRect(FALSE, rectPages);
    for (int i = 0; i < GetPageCount(); ++i) {
        if (CPropertyPage* pPage = GetPage(i); pPage->GetSafeHwnd() != nullptr)
            pPage->SetWindowPos(nullptr, rectPages.left, rectPages.top, rectPages.Width(), rectPages.Height(),
                                SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return layout.navigate;
}
