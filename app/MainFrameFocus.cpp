// The main window's keyboard focus: where it starts and comes back to, F6 and Shift+F6 from place to
// place (the mask box, the search area, the options, the result list), Tab and Shift+Tab from
// control to control across them, and the window's accelerators reaching it from an edit for every
// key the edit does not use itself.

#include "app/MainFrame.h"

#include "app/MyQXVPListCtrl.h"
#include "app/Resource.h"
#include "platform/user/Focus.h"
#include "platform/user/Keyboard.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/ToolbarComboBoxButton.h"

#include <algorithm>
#include <string_view>

namespace mainframefocus {

bool IsDown(int vk) {
    return ::GetKeyState(vk) < 0;
}

bool IsEdit(HWND hWnd) {
    wchar_t szClass[16] = {};
    return ::GetClassNameW(hWnd, szClass, static_cast<int>(std::size(szClass))) != 0 &&
           std::wstring_view(szClass) == L"Edit";
}

// Whether an edit uses the key itself: what types, moves the caret or selects (Delete and
// Backspace, Home and End, the arrows among them), the clipboard's keys (Ctrl+C, X, V and the
// Insert and Delete combinations), undo and select all. Function keys and every other Ctrl
// combination are the window's.
bool IsEditOwnKey(WPARAM vk, bool bControl) {
    if (vk >= VK_F1 && vk <= VK_F24)
        return false;
    if (!bControl)
        return true;
    switch (vk) {
    case 'C':
    case 'X':
    case 'V':
    case 'Z':
    case 'A':
    case VK_INSERT:
    case VK_DELETE:
    case VK_BACK:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
        return true;
    default:
        return false;
    }
}

// The window's visible and enabled tab stops under the root, in the order of the window tree; the
// controls inside a tab stop (a combo box's edit) are its own.
void CollectTabStops(HWND hRoot, std::vector<HWND>& stops) {
    for (HWND child = ::GetWindow(hRoot, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(child) || !::IsWindowEnabled(child))
            continue;
        if ((::GetWindowLongW(child, GWL_STYLE) & WS_TABSTOP) != 0)
            stops.push_back(child);
        else
            CollectTabStops(child, stops);
    }
}

bool Holds(HWND hControl, HWND hFocus) {
    return hFocus != nullptr && (hControl == hFocus || ::IsChild(hControl, hFocus));
}

// The place (index into the places) that holds the focus; -1 when none does.
int PlaceOf(const std::vector<std::vector<HWND>>& places, HWND hFocus) {
    for (std::size_t i = 0; i < places.size(); ++i)
        if (std::any_of(places[i].begin(), places[i].end(), [&](HWND h) { return Holds(h, hFocus); }))
            return static_cast<int>(i);
    return -1;
}

} // namespace mainframefocus

HWND CMainFrame::GetMaskEditOfBar() {
    // The search toolbar's own box: the window is asked for it while it is being activated, and
    // toolbars elsewhere may be on their way out then.
    if (m_wndSearchBar.GetSafeHwnd() == nullptr)
        return nullptr;
    const int nIndex = m_wndSearchBar.CommandToIndex(ID_FILE_MASK);
    auto* pBox = nIndex >= 0 ? DYNAMIC_DOWNCAST(CQXVPToolbarComboBoxButton, m_wndSearchBar.GetButton(nIndex))
                             : nullptr;
    CEdit* pEdit = pBox != nullptr ? pBox->GetEditCtrl() : nullptr;
    return pEdit != nullptr ? pEdit->GetSafeHwnd() : nullptr;
}

HWND CMainFrame::GetMaskEdit() {
    const HWND hEdit = GetMaskEditOfBar();
    return hEdit != nullptr && ::IsWindowVisible(hEdit) ? hEdit : nullptr;
}

std::vector<std::vector<HWND>> CMainFrame::GetFocusPlaces() {
    std::vector<std::vector<HWND>> places;
    if (const HWND hMask = GetMaskEdit())
        places.push_back({hMask});
    for (CWnd* pPane : {static_cast<CWnd*>(&m_wndSearchArea), static_cast<CWnd*>(&m_wndOptionsPane)}) {
        std::vector<HWND> stops;
        if (pPane->GetSafeHwnd() != nullptr && pPane->IsWindowVisible())
            mainframefocus::CollectTabStops(pPane->GetSafeHwnd(), stops);
        if (!stops.empty())
            places.push_back(stops);
    }
    if (CMyQXVPListCtrl* pList = GetResultList(); pList != nullptr && pList->IsWindowVisible())
        places.push_back({pList->GetSafeHwnd()});
    return places;
}

void CMainFrame::MoveFocusToPlace(BOOL bNext) {
    const std::vector<std::vector<HWND>> places = GetFocusPlaces();
    if (places.empty())
        return;
    const int nCount = static_cast<int>(places.size());
    const int nHere = mainframefocus::PlaceOf(places, ::GetFocus());
    const int nThere = nHere < 0 ? (bNext ? 0 : nCount - 1) : (nHere + (bNext ? 1 : nCount - 1)) % nCount;
    ::SetFocus(places[static_cast<std::size_t>(nThere)].front());
}

void CMainFrame::MoveFocusToControl(BOOL bNext) {
    std::vector<HWND> order;
    for (const std::vector<HWND>& place : GetFocusPlaces())
        order.insert(order.end(), place.begin(), place.end());
    if (order.empty())
        return;
    const HWND hFocus = ::GetFocus();
    const auto here =
        std::find_if(order.begin(), order.end(), [&](HWND h) { return mainframefocus::Holds(h, hFocus); });
    const int nCount = static_cast<int>(order.size());
    const int nHere = here == order.end() ? -1 : static_cast<int>(here - order.begin());
    const int nThere = nHere < 0 ? (bNext ? 0 : nCount - 1) : (nHere + (bNext ? 1 : nCount - 1)) % nCount;
    ::SetFocus(order[static_cast<std::size_t>(nThere)]);
}

void CMainFrame::OnNextPane() {
    MoveFocusToPlace(TRUE);
}

void CMainFrame::OnPrevPane() {
    MoveFocusToPlace(FALSE);
}

BOOL CMainFrame::FocusKeptControl() {
    // The window gives the focus back to the control that had it, and at first to the mask box,
    // where a search begins. The window may be on its way to the screen, its bars not yet shown:
    // the box counts while the search toolbar is meant to show.
    const HWND hKept = m_hWndFocusKept;
    if (hKept != nullptr && ::IsChild(m_hWnd, hKept) && ::IsWindowVisible(hKept) &&
        ::IsWindowEnabled(hKept)) {
        ::SetFocus(hKept);
        return TRUE;
    }
    const HWND hEdit = GetMaskEditOfBar();
    if (hEdit == nullptr || (m_wndSearchBar.GetStyle() & WS_VISIBLE) == 0)
        return FALSE;
    ::SetFocus(hEdit);
    return TRUE;
}

void CMainFrame::OnSetFocus(CWnd* pOldWnd) {
    if (!FocusKeptControl())
        CQXVPFrameWnd::OnSetFocus(pOldWnd);
}

void CMainFrame::OnShowWindow(BOOL bShow, UINT nStatus) {
    CQXVPFrameWnd::OnShowWindow(bShow, nStatus);
    // The window took the focus while it was being made, before it had its controls.
    if (bShow && (::GetFocus() == m_hWnd || ::GetFocus() == nullptr))
        FocusKeptControl();
}

void CMainFrame::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    if (nState == WA_INACTIVE) {
        const HWND hFocus = ::GetFocus();
        m_hWndFocusKept = hFocus != nullptr && ::IsChild(m_hWnd, hFocus) ? hFocus : nullptr;
    }
    CQXVPFrameWnd::OnActivate(nState, pWndOther, bMinimized);
}

BOOL CMainFrame::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_SYSKEYDOWN)
        return PreTranslateAltKey(pMsg);
    // Keys for the window's own controls, while no menu takes them.
    if (pMsg->message != WM_KEYDOWN || CQXVPPopupMenu::GetActiveMenu() != nullptr ||
        !::IsChild(m_hWnd, pMsg->hwnd) || mainframefocus::IsDown(VK_MENU))
        return CQXVPFrameWnd::PreTranslateMessage(pMsg);
    const bool bControl = mainframefocus::IsDown(VK_CONTROL);
    if (pMsg->wParam == VK_TAB && !bControl) {
        const LRESULT code =
            ::SendMessageW(pMsg->hwnd, WM_GETDLGCODE, pMsg->wParam, reinterpret_cast<LPARAM>(pMsg));
        if ((code & (DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) == 0) {
            MoveFocusToControl(!mainframefocus::IsDown(VK_SHIFT));
            return TRUE;
        }
    }
    if (mainframefocus::IsEdit(pMsg->hwnd)) {
        // The edit's own keys go to it, never to the commands of the same keys (a row being renamed
        // would otherwise lose its text to Delete or Ctrl+C on the rows); the rest are the window's
        // accelerators, which the toolbar holding the edit would keep from the window.
        if (mainframefocus::IsEditOwnKey(pMsg->wParam, bControl))
            return FALSE;
        return m_hAccelTable != nullptr && ::TranslateAcceleratorW(m_hWnd, m_hAccelTable, pMsg) != 0;
    }
    return CQXVPFrameWnd::PreTranslateMessage(pMsg);
}

BOOL CMainFrame::PreTranslateAltKey(MSG* pMsg) {
    if (CQXVPFrameWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // The framework leaves Alt and a letter to a control inside a toolbar (the mask box) that has
    // the focus; the menu bar's menus open from it all the same.
    const WPARAM vk = pMsg->wParam;
    const bool bMnemonic = (vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9');
    return bMnemonic && !mainframefocus::IsDown(VK_CONTROL) && CQXVPPopupMenu::GetActiveMenu() == nullptr &&
           ::IsChild(m_hWnd, pMsg->hwnd) && GetFrameImpl().ProcessMenuChar(static_cast<UINT>(vk));
}
