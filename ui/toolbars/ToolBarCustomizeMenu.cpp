// A toolbar button's context menu while customizing, and its commands on the selected button:
// back to its defaults, its image to the clipboard, off the bar, its appearance, how it shows
// (image, text or both) and whether a group starts before it. Also the colours of the windows the
// buttons host while customizing, and a bar hidden while it holds the selection.

#include "ui/toolbars/ToolBar.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/Menu.h"
#include "platform/user/PopupMenu.h"
#include "platform/user/Sound.h"
#include "ui/toolbars/ButtonAppearanceRunner.h"
#include "ui/toolbars/CommandManager.h"
#include "ui/toolbars/ToolBarCustomizeIds.h"
#include "ui/toolbars/ToolbarButton.h"
#include "ui/toolbars/ToolbarMenuButton.h"
#include "ui/toolbars/ToolbarShownNotice.h"

#include <memory>
#include <utility>

// Outside customize mode the base class handles the request. Inside it, the button under the
// pointer becomes the selection first, because the menu's commands carry no button and act on
// whatever is selected when they arrive.
void CQXVPToolBar::OnContextMenu(CWnd* pWnd, CPoint point) {
    if (m_bLocked && Settings().bCustomizeMode) {
        ::MessageBeep(static_cast<UINT>(-1));
        return;
    }
    if (GetExtraStateFlag() != 0)
        return;
    OnChangeHot(-1);
    if (!Settings().bCustomizeMode) {
        CQXVPBaseToolBar::OnContextMenu(pWnd, point);
        return;
    }
    ::SetFocus(m_hWnd);
    // WM_CONTEXTMENU gives -1 for both coordinates when the keyboard asked for the menu.
    const BOOL bFromKeyboard = point.x == -1 && point.y == -1;
    CPoint ptClient = point;
    if (bFromKeyboard) {
        // The keyboard's request opens the menu at the bar's corner, for the button selected.
        point = CPoint(0, 0);
        ClientToScreen(&point);
    } else {
        ScreenToClient(&ptClient);
        SelectButton(HitTest(ptClient));
    }
    CQXVPToolbarButton* pButton = SelectedButton();
    if (pButton == nullptr)
        return;
    // A button that cannot be stored loses the selection, whereas one that is merely not editable
    // keeps it and just gets no menu.
    if (!pButton->CanBeStored()) {
        SelectButton(-1);
        return;
    }
    if (!pButton->IsEditable())
        return;
    CMenu menu;
    if (!menu.LoadMenu(IDR_QXV_BUTTON_MENU))
        return;
    // The popup belongs to menu and goes when menu does, so menu has to outlive the tracking
    // below.
    CMenu* pPopup = menu.GetSubMenu(0);
    if (pPopup == nullptr)
        return;
    if (pButton->IsLocked())
        pPopup->EnableMenuItem(ID_QXV_TOOLBAR_RESET, MF_BYCOMMAND | MF_GRAYED);
    if (EnableContextMenuItems(pButton, pPopup)) {
        // EnableContextMenuItems looks only at the button's index, so a hidden neighbour is tested
        // for here.
        const CQXVPToolbarButton* pBefore = ButtonAt(m_iSelected - 1);
        if (pBefore != nullptr && pBefore->IsHidden())
            pPopup->EnableMenuItem(ID_QXV_TOOLBAR_START_GROUP, MF_BYCOMMAND | MF_GRAYED);
    }
    // TPM_RETURNCMD is not passed, so the choice comes to this bar as a command message and not as
    // a return value.
    pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

// Shared last step of the commands that change how a button shows or add and remove buttons. The
// buttons are placed again before the bar's size is fitted to them, and the repaint happens at
// once.
void CQXVPToolBar::AfterDisplayChange() {
    AdjustLocations();
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    AdjustSizeToLayout();
    UpdateWindow();
}

void CQXVPToolBar::OnToolbarReset() {
    CQXVPToolbarButton* pButton = SelectedButton();
    if (pButton == nullptr)
        return;
    const int iImage = GetDefaultImage(pButton->m_nID);
    if (iImage >= 0) {
        // The flag decides which image list the index refers to, as OnCopyImage shows, so it has
        // to change together with the image.
        pButton->m_bUserButton = FALSE;
        pButton->SetImage(iImage);
        pButton->m_bImage = TRUE;
    } else {
        pButton->m_bImage = FALSE;
    }
    // Decided after the image, so that a button left without one shows its text. In menu mode the
    // text shows in either case.
    pButton->m_bText = m_bMenuMode || !pButton->m_bImage;
    OnSetDefaultButtonText(pButton);
    AdjustLocations();
    GetCommandManager()->ClearCmdImage(pButton->m_nID);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    AdjustSizeToLayout();
    UpdateWindow();
}

void CQXVPToolBar::OnCopyImage() {
    CQXVPToolbarButton* pButton = SelectedButton();
    if (pButton == nullptr || pButton->GetImage() < 0)
        return;
    // The same index names different pictures in the two lists, so the list must be picked by
    // m_bUserButton.
    CQXVPToolBarImages* pImages = pButton->m_bUserButton ? GetUserImages() : GetImages();
    if (pImages != nullptr)
        pImages->CopyToClipboard(pButton->GetImage());
}

void CQXVPToolBar::OnToolbarDelete() {
    if (SelectedButton() == nullptr)
        return;
    RemoveButton(m_iSelected);
    // The old index would now name the button that moved into the gap, or none.
    m_iSelected = -1;
    RefreshLayout();
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    UpdateWindow();
}

void CQXVPToolBar::OnToolbarAppearance() {
    CQXVPToolbarButton* pButton = SelectedButton();
    if (pButton == nullptr)
        return;
    // The text is filled in before the runner starts, so it works on a button that already has its
    // default text.
    if (pButton->m_strText.IsEmpty())
        OnSetDefaultButtonText(pButton);
    if (CQXVPButtonAppearanceRunner::Run(pButton, this, m_bMenuMode))
        AfterDisplayChange();
}

void CQXVPToolBar::OnToolbarImage() {
    CQXVPToolbarButton* pButton = SelectedButton();
    if (pButton == nullptr)
        return;
    const BOOL bText = std::exchange(pButton->m_bText, FALSE);
    pButton->m_bImage = TRUE;
    // An image index below 0 means there is nothing to show yet, and the runner has to supply it.
    // If it returns false, the text flag goes back to its old value and the image flag is cleared.
    if (pButton->GetImage() < 0 && !CQXVPButtonAppearanceRunner::Run(pButton, this, m_bMenuMode)) {
        pButton->m_bText = bText;
        pButton->m_bImage = FALSE;
        return;
    }
    AfterDisplayChange();
}

// Expects the caller to have set the display flags already. It returns FALSE after switching them
// to image only, which happens when even the default text is empty; both callers ignore the
// result, as the flags are settled by then.
BOOL CQXVPToolBar::ShowButtonText(CQXVPToolbarButton& button) {
    if (button.m_strText.IsEmpty())
        OnSetDefaultButtonText(&button);
    if (!button.m_strText.IsEmpty())
        return TRUE;
    // No text to show: the button keeps to its image, and the user hears why nothing changed.
    ::MessageBeep(static_cast<UINT>(-1));
    button.m_bText = FALSE;
    button.m_bImage = TRUE;
    return FALSE;
}

void CQXVPToolBar::OnToolbarText() {
    CQXVPToolbarButton* pButton = SelectedButton();
    if (pButton == nullptr)
        return;
    pButton->m_bText = TRUE;
    pButton->m_bImage = FALSE;
    ShowButtonText(*pButton);
    AfterDisplayChange();
}

void CQXVPToolBar::OnToolbarImageAndText() {
    CQXVPToolbarButton* pButton = SelectedButton();
    if (pButton == nullptr)
        return;
    // Both old flags are kept, so a failed run leaves the button showing exactly as before.
    const BOOL bText = std::exchange(pButton->m_bText, TRUE);
    const BOOL bImage = std::exchange(pButton->m_bImage, TRUE);
    if (pButton->GetImage() < 0 && !CQXVPButtonAppearanceRunner::Run(pButton, this, m_bMenuMode)) {
        pButton->m_bText = bText;
        pButton->m_bImage = bImage;
        return;
    }
    ShowButtonText(*pButton);
    AfterDisplayChange();
}

// Works as a toggle and keeps the same button selected while its index shifts.
void CQXVPToolBar::OnToolbarStartGroup() {
    const CQXVPToolbarButton* pBefore = ButtonAt(m_iSelected - 1);
    if (SelectedButton() == nullptr || pBefore == nullptr)
        return;
    // With button 4 selected, the separator goes in at 4 and the button moves to 5, so the
    // selection follows. A negative result means nothing was inserted and the index stays.
    if (!IsSeparatorBefore(m_iSelected)) {
        if (InsertSeparator(m_iSelected) >= 0)
            ++m_iSelected;
    } else if (pBefore->IsVisible()) {
        // Removing separator 4 moves the selected button from 5 to 4. The index is worked out
        // before the removal and stored after it, so it holds whatever RemoveButton does to
        // m_iSelected.
        const int iSelected = m_iSelected - 1;
        RemoveButton(iSelected);
        m_iSelected = iSelected;
    }
    AfterDisplayChange();
}

void CQXVPToolBar::OnToolbarNewMenu() {
    auto pMenuButton = std::make_unique<CQXVPToolbarMenuButton>();
    pMenuButton->m_bText = TRUE;
    pMenuButton->m_bImage = FALSE;
    // On a false result the new button is freed with its unique_ptr, and the bar has not been
    // touched.
    if (!CQXVPButtonAppearanceRunner::Run(pMenuButton.get(), this, m_bMenuMode))
        return;
    // The new button goes in before the selected one, or -1 is passed when nothing is selected.
    // Ownership moves into the call, so the button is fetched again through ButtonAt below.
    const int iIndex = InsertButton(std::move(pMenuButton), m_iSelected < 0 ? -1 : m_iSelected);
    if (iIndex < 0)
        return;
    SelectButton(iIndex);
    AfterDisplayChange();
    ButtonAt(iIndex)->OnClick(this, FALSE);
}

// ---- Hosted windows and showing ----

HBRUSH CQXVPToolBar::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    if (Settings().bCustomizeMode && !m_bLocked && pWnd != nullptr) {
        for (CQXVPToolbarButton* pButton : Buttons()) {
            if (pButton->IsOwnerOf(pWnd->GetSafeHwnd())) {
                // A null brush from the button means it has no colour of its own to give, and the
                // base class then answers.
                if (const HBRUSH hBrush = pButton->OnCtlColor(pDC, nCtlColor))
                    return hBrush;
                break;
            }
        }
    }
    return CQXVPBaseToolBar::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CQXVPToolBar::OnShowWindow(BOOL bShow, UINT nStatus) {
    CQXVPBaseToolBar::OnShowWindow(bShow, nStatus);
    if (Settings().bCustomizeMode && !m_bLocked)
        CQXVPToolbarShownNotice::Tell(this, bShow);
    // Both halves of the selection are dropped together, the shared pointer and this bar's index.
    // A selection held by another bar is left as it is.
    if (!bShow && Settings().bCustomizeMode && !m_bLocked && Settings().pSelectedToolbar == this) {
        Settings().pSelectedToolbar = nullptr;
        m_iSelected = -1;
    }
}
