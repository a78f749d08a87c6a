// The chevron's popup: the hidden buttons as items, then the customize command or the toolbar options
// with their "Add or Remove Buttons" lists; and the same options for a floating toolbar's caption.

#include "ui/toolbars/CustomizeButton.h"

#include "platform/user/MenuApi.h"
#include "ui/docking/DockBarRow.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/ToolBar.h"
#include "ui/toolbars/ToolbarComboBoxButton.h"

#include <algorithm>
#include <string>

namespace {

constexpr UINT kIdsAddOrRemoveButtons = 17018;
constexpr UINT kIdsUntitledToolbar = 16104;
// The placeholder of a toolbar's list until the frame fills it as it opens.
constexpr UINT kListPlaceholderCmd = 1;

// The command's name from its string: the part after the first newline, up to a further one.
CString CommandName(UINT uiCmd) {
    CString strCommand;
    if (!strCommand.LoadString(uiCmd))
        return CString();
    const int iNewLine = strCommand.Find(L'\n');
    if (iNewLine < 0)
        return CString();
    CString strName = strCommand.Mid(iNewLine + 1);
    const int iNext = strName.Find(L'\n');
    return iNext >= 0 ? strName.Left(iNext) : strName;
}

CString ToolbarTitle(const CQXVPToolBar& toolBar) {
    CString strTitle;
    if (toolBar.GetSafeHwnd() != nullptr)
        toolBar.GetWindowText(strTitle);
    strTitle.Trim();
    if (strTitle.IsEmpty())
        strTitle.LoadString(kIdsUntitledToolbar);
    return strTitle;
}

// The toolbars whose lists the options offer: the visible ones with a chevron in the bar's dock row,
// or the bar alone when it lies in none.
std::vector<CQXVPToolBar*> ToolbarsOfRow(CQXVPToolBar* pToolBar) {
    CQXVPDockBarRow* pRow = pToolBar->GetDockBarRow();
    if (pRow == nullptr || pToolBar->IsFloating())
        return {pToolBar};
    std::vector<CQXVPToolBar*> toolBars;
    const CObList& allToolbars = CQXVPToolBar::GetAllToolbars();
    for (POSITION pos = allToolbars.GetHeadPosition(); pos != nullptr;) {
        auto* pRowBar = DYNAMIC_DOWNCAST(CQXVPToolBar, allToolbars.GetNext(pos));
        if (pRowBar != nullptr && pRowBar->GetDockBarRow() == pRow && pRowBar->IsVisible() &&
            pRowBar->GetCustomizeButton() != nullptr)
            toolBars.push_back(pRowBar);
    }
    // In the row's order, from its start.
    std::sort(toolBars.begin(), toolBars.end(), [](const CQXVPToolBar* pA, const CQXVPToolBar* pB) {
        CRect rectA;
        CRect rectB;
        pA->GetWindowRect(rectA);
        pB->GetWindowRect(rectB);
        return rectA.left != rectB.left ? rectA.left < rectB.left : rectA.top < rectB.top;
    });
    return toolBars;
}

} // namespace

BOOL CCustomizeButton::OpenPopupMenu(CWnd* pWnd) {
    if (CQXVPToolBar::IsCustomizeMode() || CQXVPToolBar::IsAltCustomizeMode())
        return FALSE;
    if (m_pWndParentToolbar != nullptr) {
        pWnd = m_pWndParentToolbar->GetOwner();
        if (pWnd == nullptr)
            pWnd = m_pWndParentToolbar->GetParent();
    }
    return CQXVPToolbarMenuButton::OpenPopupMenu(pWnd);
}

CQXVPPopupMenu* CCustomizeButton::CreatePopupMenu() {
    CQXVPPopupMenu* pPopup = CQXVPToolbarMenuButton::CreatePopupMenu();
    if (m_pWndParentToolbar == nullptr)
        return pPopup;
    pPopup->m_bRightAlign = m_bMenuRightAlign && m_pWndParentToolbar->GetSafeHwnd() != nullptr &&
                            (m_pWndParentToolbar->GetExStyle() & WS_EX_LAYOUTRTL) == 0;
    AddHiddenItems(pPopup);
    if (m_iCustomizeCmdId <= 0)
        return pPopup;
    if (pPopup->GetMenuItemCount() > 0)
        pPopup->InsertSeparator();
    if (!m_pWndParentToolbar->IsQuickCustomize()) {
        pPopup->InsertItem(CQXVPToolbarMenuButton(m_iCustomizeCmdId, nullptr, -1, m_strCustomizeText));
        return pPopup;
    }
    AddToolbarOptions(pPopup, m_pWndParentToolbar, m_iCustomizeCmdId, m_strCustomizeText);
    return pPopup;
}

void CCustomizeButton::AddHiddenItems(CQXVPPopupMenu* pPopup) const {
    const BOOL bLocked = m_pWndParentToolbar == nullptr || m_pWndParentToolbar->IsLocked();
    for (CQXVPToolbarButton* pButton : ListedHiddenButtons()) {
        if (auto* pMenuButton = DYNAMIC_DOWNCAST(CQXVPToolbarMenuButton, pButton)) {
            pPopup->InsertItem(*pMenuButton);
            continue;
        }
        if ((pButton->m_nStyle & TBBS_SEPARATOR) != 0 || pButton->m_nID == 0) {
            pPopup->InsertSeparator();
            continue;
        }
        CString strText = pButton->m_strText;
        if (strText.IsEmpty() || pButton->IsKindOf(RUNTIME_CLASS(CQXVPToolbarComboBoxButton)))
            strText = CommandName(pButton->m_nID);
        CQXVPToolbarMenuButton item(pButton->m_nID, nullptr, bLocked ? -1 : pButton->GetImage(), strText,
                                    pButton->m_bUserButton);
        item.m_bText = TRUE;
        pPopup->InsertItem(item);
    }
}

void CCustomizeButton::AddToolbarOptions(CQXVPPopupMenu* pPopup, CQXVPToolBar* pToolBar, int iCustomizeCmdId,
                                         const CString& strCustomizeText) {
    HMENU hAddRemove = ::CreatePopupMenu();
    for (CQXVPToolBar* pRowBar : ToolbarsOfRow(pToolBar)) {
        // The frame replaces the placeholder by the bar's buttons as the list opens; its text names
        // the bar by its control id.
        HMENU hList = ::CreatePopupMenu();
        const std::wstring strId = std::to_wstring(pRowBar->GetDlgCtrlID());
        ::AppendMenuW(hList, MF_STRING, kListPlaceholderCmd, strId.c_str());
        ::AppendMenuW(hAddRemove, MF_POPUP, reinterpret_cast<UINT_PTR>(hList),
                      ToolbarTitle(*pRowBar).GetString());
    }
    if (iCustomizeCmdId > 0)
        ::AppendMenuW(hAddRemove, MF_STRING, static_cast<UINT_PTR>(iCustomizeCmdId),
                      strCustomizeText.GetString());
    CString strAddRemove;
    strAddRemove.LoadString(kIdsAddOrRemoveButtons);
    CQXVPToolbarMenuButton item(static_cast<UINT>(-1), hAddRemove, -1, strAddRemove);
    item.m_bDropDownArrowInMenu = TRUE;
    ::DestroyMenu(hAddRemove);
    pPopup->InsertItem(item);
    pPopup->SuspendRecentlyUsedMenus();
    pPopup->m_iMenuKind = CQXVPPopupMenu::kToolbarOptions;
}

BOOL CCustomizeButton::ShowToolbarOptions(CQXVPToolBar* pToolBar, CWnd* pFrame, CPoint ptScreen) {
    CCustomizeButton* pChevron = pToolBar != nullptr ? pToolBar->GetCustomizeButton() : nullptr;
    if (pChevron == nullptr || pFrame == nullptr || CQXVPToolBar::IsCustomizeMode())
        return FALSE;
    auto* pPopup = new CQXVPPopupMenu;
    AddToolbarOptions(pPopup, pToolBar, pChevron->m_iCustomizeCmdId, pChevron->m_strCustomizeText);
    // The commands go where the bar's own go: its owner, else the frame the bar belongs to.
    CWnd* pTarget = pToolBar->GetOwner();
    if (pTarget == nullptr)
        pTarget = pToolBar->GetTopLevelFrame();
    if (pTarget == nullptr)
        pTarget = pFrame;
    // A popup that cannot come up is gone with its window.
    return pPopup->Create(pTarget, ptScreen.x, ptScreen.y, nullptr, FALSE, TRUE);
}
