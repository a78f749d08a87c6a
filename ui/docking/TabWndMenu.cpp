// The tab window's menu of its tabs: the open-files menu that its right button drops, listing every
// shown tab by label, through the program's menus.

#include "ui/docking/TabWnd.h"

#include "platform/user/MenuApi.h"
#include "ui/docking/MenuService.h"

#include <vector>

namespace {

// A label as a menu line shows it: a single '&' would underline the next letter, so it is doubled;
// one already doubled stays.
CString MenuLineOf(const CString& strLabel) {
    CString strLine;
    for (int i = 0; i < strLabel.GetLength(); ++i) {
        strLine += strLabel[i];
        if (strLabel[i] != L'&')
            continue;
        if (i + 1 < strLabel.GetLength() && strLabel[i + 1] == L'&')
            strLine += strLabel[++i];
        else
            strLine += L'&';
    }
    return strLine;
}

} // namespace

void CQXVPTabWnd::EnableOpenFilesMenu(BOOL bEnable) {
    if (m_bSharedScroll)
        return;
    m_bTabDocumentsMenu = bEnable;
    ConfigureButtons();
    m_nTabsHorzOffset = 0;
    m_nFirstVisibleTab = 0;
    RecalcLayout();
    EnsureVisible(m_iActiveTab);
}

void CQXVPTabWnd::ShowTabsMenu(int x, int y) {
    CQXVPMenuService& menus = CQXVPMenuService::Get();
    if (!menus.CanTrackMenu())
        return;
    // Sorted by label whatever the case; a label equal to one before goes after it.
    struct Line {
        CString strText;
        int iTab;
    };
    std::vector<Line> lines;
    for (int i = 0; i < GetTabsNum(); ++i) {
        const CQXVPTabInfo* pTab = TabAt(i);
        if (!pTab->m_bVisible)
            continue;
        const Line line{MenuLineOf(pTab->m_strText), i};
        auto it = lines.begin();
        while (it != lines.end() && it->strText.CompareNoCase(line.strText) <= 0)
            ++it;
        lines.insert(it, line);
    }
    HMENU hMenu = ::CreatePopupMenu();
    if (hMenu == nullptr)
        return;
    for (const Line& line : lines)
        ::AppendMenuW(hMenu, MF_STRING, TabsMenuCommand(line.iTab), line.strText);
    const HWND hWnd = m_hWnd;
    const UINT uiCmd = menus.TrackMenu(hMenu, x, y, this, (GetExStyle() & WS_EX_LAYOUTRTL) != 0);
    ::DestroyMenu(hMenu);
    if (uiCmd == 0 || !::IsWindow(hWnd))
        return;
    for (const Line& line : lines) {
        if (TabsMenuCommand(line.iTab) == uiCmd) {
            SetActiveTab(line.iTab);
            return;
        }
    }
}
