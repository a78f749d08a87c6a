/*
 * Shows a document window's icon and opens a copy of its system menu. The constructor gives the
 * menu to the base class, which supplies the lines, and keeps the handle as well, so that
 * CreateMenu can bring each new popup menu up to date with the live one. A double click takes back
 * the menu opened by the first click and asks the active document window to close.
 */
#include "ui/toolbars/ToolbarSystemMenuButton.h"

#include "platform/afx/MDIChildWnd.h"
#include "platform/afx/MDIFrameWnd.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Image.h"
#include "platform/user/MenuApi.h"
#include "platform/user/MenuBar.h"
#include "platform/user/SystemApi.h"
#include "ui/foundation/SerialSchemas.h"
#include "ui/toolbars/ToolBar.h"

IMPLEMENT_SERIAL(CQXVPToolbarSystemMenuButton, CQXVPToolbarMenuButton,
                 QXVSerialSchemaOf("CQXVPToolbarSystemMenuButton"))

CQXVPToolbarSystemMenuButton::CQXVPToolbarSystemMenuButton() = default;

CQXVPToolbarSystemMenuButton::CQXVPToolbarSystemMenuButton(HMENU hSystemMenu, HICON hSystemIcon)
    : CQXVPToolbarMenuButton(0, hSystemMenu, -1), m_hSysIcon(hSystemIcon), m_hSysMenu(hSystemMenu) {}

void CQXVPToolbarSystemMenuButton::Serialize(CArchive&) {}

void CQXVPToolbarSystemMenuButton::CopyFrom(const CQXVPToolbarButton& src) {
    CQXVPToolbarMenuButton::CopyFrom(src);
    if (const auto* pSource =
            DYNAMIC_DOWNCAST(CQXVPToolbarSystemMenuButton, const_cast<CQXVPToolbarButton*>(&src))) {
        // Only the handles are copied, so both buttons refer to the same icon and the same system
        // menu.
        m_hSysIcon = pSource->m_hSysIcon;
        m_hSysMenu = pSource->m_hSysMenu;
    }
}

void CQXVPToolbarSystemMenuButton::CreateFromMenu(HMENU hMenu) {
    m_hSysMenu = hMenu;
}

HMENU CQXVPToolbarSystemMenuButton::CreateMenu() const {
    HMENU hMenu = CQXVPToolbarMenuButton::CreateMenu();
    // The remembered handle can outlive its menu. IsMenu then fails and the lines keep the states
    // the base class gave them.
    if (hMenu == nullptr || m_hSysMenu == nullptr || !::IsMenu(m_hSysMenu))
        return hMenu;
    // The window may have checked or disabled lines of its system menu since the button was made.
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i) {
        const UINT uiCmd = ::GetMenuItemID(hMenu, i);
        // Separators have the id 0 and lines that open a submenu give -1; neither can be looked up
        // by command.
        if (uiCmd == 0 || uiCmd == static_cast<UINT>(-1))
            continue;
        // Looked up by command, since positions in the two menus may differ; the result is then
        // set by position in the copy. A command that the system menu no longer has gives -1, and
        // its line stays as it is.
        const UINT uiState = ::GetMenuState(m_hSysMenu, uiCmd, MF_BYCOMMAND);
        if (uiState == static_cast<UINT>(-1))
            continue;
        ::CheckMenuItem(hMenu, static_cast<UINT>(i), MF_BYPOSITION | (uiState & MF_CHECKED));
        ::EnableMenuItem(hMenu, static_cast<UINT>(i), MF_BYPOSITION | (uiState & (MF_GRAYED | MF_DISABLED)));
    }
    return hMenu;
}

SIZE CQXVPToolbarSystemMenuButton::OnCalculateSize(CDC*, const CSize& sizeDefault, BOOL) {
    // The width is the system's, but the height is the bar's, so OnDraw has to centre the icon
    // itself: in a button 24 high, an icon 18 high starts 3 below the top.
    return CSize(::GetSystemMetrics(SM_CXMENUSIZE), sizeDefault.cy);
}

void CQXVPToolbarSystemMenuButton::OnDraw(CDC* pDC, const CRect& rect, CQXVPToolBarImages*, BOOL, BOOL, BOOL,
                                          BOOL, BOOL) {
    if (m_hSysIcon == nullptr)
        return;
    const int cx = ::GetSystemMetrics(SM_CXMENUSIZE);
    const int cy = ::GetSystemMetrics(SM_CYMENUSIZE);
    ::DrawIconEx(pDC->GetSafeHdc(), rect.left, rect.top + (rect.Height() - cy) / 2, m_hSysIcon, cx, cy, 0,
                 nullptr, DI_NORMAL);
}

void CQXVPToolbarSystemMenuButton::OnDblClk(CWnd* pWnd) {
    if (CQXVPToolBar::IsCustomizeMode() || pWnd == nullptr) {
        CQXVPToolbarMenuButton::OnDblClk(pWnd);
        return;
    }
    // The first click of the two opened the menu.
    OnCancelMode();
    // A menu bar floating in a frame of its own belongs to the MDI frame above that one.
    CMDIFrameWnd* pMDIFrame = nullptr;
    // The search starts at the nearest frame and stops at the first MDI frame; with none, pChild
    // stays null and nothing is closed.
    for (CFrameWnd* pFrame = pWnd->GetParentFrame(); pFrame != nullptr && pMDIFrame == nullptr;
         pFrame = pFrame->GetParentFrame())
        pMDIFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, pFrame);
    CMDIChildWnd* pChild = pMDIFrame != nullptr ? pMDIFrame->MDIGetActive() : nullptr;
    if (pChild == nullptr)
        return;
    // FALSE gets the window's current menu, where TRUE would reset it to the default. A missing
    // Close line gives -1 and does not stop the close; only a grayed or disabled one does.
    const UINT uiClose = ::GetMenuState(::GetSystemMenu(pChild->m_hWnd, FALSE), SC_CLOSE, MF_BYCOMMAND);
    if (uiClose != static_cast<UINT>(-1) && (uiClose & (MF_GRAYED | MF_DISABLED)) != 0)
        return;
    // Posted: closing the document takes this button off the bar, which is still handling the click.
    pChild->PostMessage(WM_SYSCOMMAND, SC_CLOSE);
}
