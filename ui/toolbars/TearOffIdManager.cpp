/*
 * Keeps a use count for each control id in a fixed range and carries an id inside a menu item's
 * text, between two marks ahead of the text proper. SetupMenu walks a menu tree, takes a free id
 * for each marked submenu that has none and writes it into the item; Reset walks the same kind of
 * tree and frees the ids it finds. The manager does not record which submenu holds which id: only
 * the texts tell. The two free functions at the end read and write such texts, and leave ids alone
 * while g_pTearOffMenuManager is null.
 */
#include "ui/toolbars/TearOffIdManager.h"

#include "platform/user/MenuApi.h"

#include <algorithm>
#include <cwctype>
#include <vector>

CQXVPTearOffIdManager* g_pTearOffMenuManager = nullptr;

namespace {

// What separates the id from the text: a character no menu text shows.
constexpr wchar_t kIdMark = L'\x01';

} // namespace

CQXVPTearOffIdManager::CQXVPTearOffIdManager(UINT uiFirst, UINT uiLast)
    : m_uiFirst(uiFirst), m_uiLast(uiLast) {
    // One counter per id: a range of 100 to 109 gives ten. A bad range leaves the vector empty,
    // and that alone makes IsInRange and GetFreeTearOffId refuse.
    if (m_uiFirst != 0 && m_uiLast != 0 && m_uiLast >= m_uiFirst)
        m_inUse.assign(static_cast<size_t>(m_uiLast - m_uiFirst) + 1, 0);
}

BOOL CQXVPTearOffIdManager::IsInRange(UINT uiID) const {
    return !m_inUse.empty() && uiID >= m_uiFirst && uiID <= m_uiLast;
}

UINT CQXVPTearOffIdManager::GetFreeTearOffId() {
    for (size_t i = 0; i < m_inUse.size(); ++i) {
        if (m_inUse[i] == 0) {
            m_inUse[i] = 1;
            return m_uiFirst + static_cast<UINT>(i);
        }
    }
    return 0;
}

void CQXVPTearOffIdManager::SetInUse(UINT uiID, BOOL bUsed) {
    if (!IsInRange(uiID))
        return;
    // This is a count and not a flag: an id taken once by GetFreeTearOffId and once more here
    // needs two releases before it is free.
    int& nCount = m_inUse[uiID - m_uiFirst];
    if (bUsed)
        ++nCount;
    else if (nCount > 0)
        --nCount;
}

void CQXVPTearOffIdManager::BuildItemText(UINT uiID, CString& strText) {
    CString strBuilt;
    // Id 1200 and "&File" become mark, 1200, mark, "&File". The text passed in must not carry an
    // id yet, because an older one would stay inside it.
    strBuilt.Format(L"%c%u%c%s", kIdMark, uiID, kIdMark, static_cast<LPCTSTR>(strText));
    strText = strBuilt;
}

UINT CQXVPTearOffIdManager::ParseItemText(CString& strText) {
    if (strText.IsEmpty() || strText[0] != kIdMark)
        return 0;
    UINT uiID = 0;
    for (int i = 1; i < strText.GetLength() && std::iswdigit(strText[i]); ++i)
        uiID = uiID * 10 + static_cast<UINT>(strText[i] - L'0');
    strText = strText.Mid(strText.ReverseFind(kIdMark) + 1);
    return uiID;
}

void CQXVPTearOffIdManager::Reset(HMENU hMenu) {
    if (hMenu == nullptr) {
        std::fill(m_inUse.begin(), m_inUse.end(), 0);
        return;
    }
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i) {
        CString strText = QXVMenuItemText(hMenu, i);
        // The text was read without asking for the id, so the id is still in it here. Only this
        // local copy loses it; the menu keeps its text.
        if (const UINT uiID = ParseItemText(strText); IsInRange(uiID))
            m_inUse[uiID - m_uiFirst] = 0;
        if (HMENU hSubMenu = ::GetSubMenu(hMenu, i))
            Reset(hSubMenu);
    }
}

void CQXVPTearOffIdManager::SetupMenu(HMENU hMenu) {
    if (hMenu != nullptr)
        SetupSubMenus(hMenu);
}

BOOL CQXVPTearOffIdManager::SetupSubMenus(HMENU hMenu) {
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i) {
        HMENU hSubMenu = ::GetSubMenu(hMenu, i);
        if (hSubMenu == nullptr)
            continue;
        const UINT uiState = ::GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION);
        CString strText = QXVMenuItemText(hMenu, i);
        // An item that already carries an id keeps it, so running SetupMenu twice on a menu uses
        // up no further ids.
        if ((uiState & MF_MENUBARBREAK) != 0 && (strText.IsEmpty() || strText[0] != kIdMark)) {
            const UINT uiID = GetFreeTearOffId();
            if (uiID == 0)
                return FALSE;
            BuildItemText(uiID, strText);
            // Only the text changes: the item keeps its submenu and its state.
            MENUITEMINFOW info{};
            info.cbSize = sizeof(info);
            info.fMask = MIIM_STRING;
            info.dwTypeData = const_cast<LPWSTR>(static_cast<LPCWSTR>(strText));
            ::SetMenuItemInfoW(hMenu, static_cast<UINT>(i), TRUE, &info);
        }
        if (!SetupSubMenus(hSubMenu))
            return FALSE;
    }
    return TRUE;
}

CString QXVMenuItemText(HMENU hMenu, int iPosition, UINT* puiTearOffID) {
    CString strText;
    const int nLength = ::GetMenuStringW(hMenu, static_cast<UINT>(iPosition), nullptr, 0, MF_BYPOSITION);
    if (nLength > 0) {
        std::vector<wchar_t> text(static_cast<size_t>(nLength) + 1);
        ::GetMenuStringW(hMenu, static_cast<UINT>(iPosition), text.data(), nLength + 1, MF_BYPOSITION);
        strText = text.data();
    }
    if (puiTearOffID != nullptr) {
        *puiTearOffID = 0;
        // Only submenu items are parsed; the text of a plain command is returned as it stands.
        if (g_pTearOffMenuManager != nullptr && ::GetSubMenu(hMenu, iPosition) != nullptr)
            *puiTearOffID = CQXVPTearOffIdManager::ParseItemText(strText);
    }
    return strText;
}

CString QXVTearOffItemText(UINT uiTearOffID, const CString& strText) {
    CString strItem = strText;
    if (g_pTearOffMenuManager != nullptr && uiTearOffID != 0)
        CQXVPTearOffIdManager::BuildItemText(uiTearOffID, strItem);
    return strItem;
}
