// The MDI client's list of documents at the end of the frame's Window menu.

#include "platform/afx/MDIClient.h"

#include "platform/user/MenuApi.h"
#include "platform/user/MenuBar.h"
#include "platform/user/User.h"

#include <string>

namespace platform::afx {

namespace {

// Keeps a numbered list of open documents at the end of the Window menu and maps its commands back
// to windows. ListedChildren is the common base: AppendWindowList gives the entries consecutive
// identifiers in its order, and ChildOfCommand looks an identifier up in the same order. A refresh
// removes the old list before adding the new one, and m_listShown records whether there is one to
// remove. While the list is held, refreshes are only noted and one rebuild follows the release.
constexpr size_t kListedChildren = 9;

// "&1 title": an ampersand of the title shows as itself instead of marking a key.
std::wstring MDIListEntry(size_t index, HWND hWndChild) {
    std::wstring entry = L"&" + std::to_wstring(index + 1) + L" ";
    const int length = GetWindowTextLengthW(hWndChild);
    std::wstring title(static_cast<size_t>(length) + 1, L'\0');
    // The buffer has room for the terminator; the resize then cuts it to the characters really
    // copied, which drops the terminator.
    title.resize(static_cast<size_t>(GetWindowTextW(hWndChild, title.data(), length + 1)));
    for (const wchar_t c : title) {
        entry += c;
        if (c == L'&') {
            entry += L'&';
        }
    }
    return entry;
}

} // namespace

std::vector<HWND> MDIClient::ListedChildren() const {
    std::vector<HWND> listed;
    for (HWND h : m_children) {
        if (listed.size() < kListedChildren && (GetWindowLongW(h, GWL_STYLE) & WS_VISIBLE) != 0) {
            listed.push_back(h);
        }
    }
    return listed;
}

HWND MDIClient::ChildOfCommand(UINT nID) const {
    // Checked first because the unsigned subtraction below would wrap. With a first identifier of
    // 100, command 102 has index 2, the third listed child.
    if (nID < m_idFirstChild) {
        return nullptr;
    }
    const std::vector<HWND> listed = ListedChildren();
    const size_t index = nID - m_idFirstChild;
    return index < listed.size() ? listed[index] : nullptr;
}

HMENU MDIClient::SetMenu(HMENU hMenuFrame, HMENU hMenuWindow) {
    const HWND hWndFrame = Frame();
    const HMENU hMenuOld = GetMenu(hWndFrame);
    // Must come before m_hWindowMenu changes, or the old menu would keep its entries.
    RemoveWindowList();
    if (hMenuWindow != nullptr) {
        m_hWindowMenu = hMenuWindow;
    }
    if (hMenuFrame != nullptr && hMenuFrame != hMenuOld) {
        ::SetMenu(hWndFrame, hMenuFrame);
    }
    AppendWindowList();
    DrawMenuBar(hWndFrame);
    return hMenuOld;
}

void MDIClient::RefreshWindowMenu() {
    if (m_listHeld) {
        m_listStale = true;
        return;
    }
    RemoveWindowList();
    AppendWindowList();
}

void MDIClient::HoldWindowMenu(bool hold) {
    m_listHeld = hold;
    if (!hold && m_listStale) {
        m_listStale = false;
        RefreshWindowMenu();
    }
}

void MDIClient::RemoveWindowList() {
    // A menu that has been destroyed took the list with it, so only the flag is cleared.
    if (!m_listShown || !IsMenu(m_hWindowMenu)) {
        m_listShown = false;
        return;
    }
    // Runs from the end so that a deletion does not shift the positions still to be visited.
    for (int pos = GetMenuItemCount(m_hWindowMenu) - 1; pos >= 0; --pos) {
        const UINT nID = GetMenuItemID(m_hWindowMenu, pos);
        if (nID >= m_idFirstChild && nID < m_idFirstChild + kListedChildren) {
            DeleteMenu(m_hWindowMenu, static_cast<UINT>(pos), MF_BYPOSITION);
        }
    }
    // With the entries gone, the separator added ahead of them is last.
    const int last = GetMenuItemCount(m_hWindowMenu) - 1;
    if (last >= 0 &&
        (GetMenuState(m_hWindowMenu, static_cast<UINT>(last), MF_BYPOSITION) & MF_SEPARATOR) != 0) {
        DeleteMenu(m_hWindowMenu, static_cast<UINT>(last), MF_BYPOSITION);
    }
    m_listShown = false;
}

void MDIClient::AppendWindowList() {
    const std::vector<HWND> listed = ListedChildren();
    if (!IsMenu(m_hWindowMenu) || listed.empty()) {
        return;
    }
    AppendMenuW(m_hWindowMenu, MF_SEPARATOR, 0, nullptr);
    for (size_t i = 0; i < listed.size(); ++i) {
        const UINT flags = MF_STRING | (listed[i] == m_hWndActive ? MF_CHECKED : MF_UNCHECKED);
        AppendMenuW(m_hWindowMenu, flags, m_idFirstChild + i, MDIListEntry(i, listed[i]).c_str());
    }
    m_listShown = true;
}

void HoldMDIWindowMenu(HWND hWndClient, BOOL bHold) {
    if (MDIClient* client = MDIClient::From(hWndClient)) {
        client->HoldWindowMenu(bHold != FALSE);
    }
}

} // namespace platform::afx
