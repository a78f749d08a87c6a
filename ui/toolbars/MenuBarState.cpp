// The menu bar's layouts between runs and its resets: the layout of each document template's menu and
// of the frame's default menu is kept in the registry beside the toolbars' (under the template's
// resource id, and id 0 for the default menu), the layouts of the menus it showed in the saved-menu
// store.

#include "ui/toolbars/MenuBar.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/Document.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/MDIChildWnd.h"
#include "platform/afx/MDIFrameWnd.h"
#include "platform/afx/MultiDocTemplate.h"
#include "platform/afx/View.h"
#include "platform/afx/WinApp.h"
#include "platform/base/Archive.h"
#include "platform/user/MenuApi.h"
#include "ui/foundation/RegisteredMessages.h"
#include "ui/toolbars/MenuHash.h"
#include "ui/toolbars/TearOffIdManager.h"

namespace {

// The default menu's layout is stored under this id, apart from every toolbar's.
constexpr UINT kDefaultMenuStateId = 0;

} // namespace

// Reaches the child frames through the template's open documents and their views, as a frame keeps
// its own copy of the shared menu handle. A frame with several views is set once for each, to the
// same value. RestoreOriginalState calls this after ReloadMenu has destroyed the old menu, so that
// no open child keeps a dead handle.
void CQXVPMenuBar::ShareMenuWithDocuments(CMultiDocTemplate& docTemplate, HMENU hMenu) {
    for (POSITION posDoc = docTemplate.GetFirstDocPosition(); posDoc != nullptr;) {
        CDocument* pDocument = docTemplate.GetNextDoc(posDoc);
        for (POSITION posView = pDocument->GetFirstViewPosition(); posView != nullptr;) {
            CView* pView = pDocument->GetNextView(posView);
            if (auto* pChild = DYNAMIC_DOWNCAST(CMDIChildWnd, pView->GetParentFrame()))
                pChild->m_hMenuShared = hMenu;
        }
    }
}

// Filters a copy of the list, leaving the application's templates alone. Callers may use each
// result's shared menu as a key into the saved-menu store without a null check.
std::vector<CMultiDocTemplate*> CQXVPMenuBar::GetMenuTemplates() {
    std::vector<CMultiDocTemplate*> templates = AfxGetMultiDocTemplates();
    std::erase_if(templates,
                  [](const CMultiDocTemplate* pTemplate) { return pTemplate->m_hMenuShared == nullptr; });
    return templates;
}

// The flag is up only while an archive is being read, and RestoreOriginalState refuses to run
// during that time. Clearing it in a destructor also covers a read that ends in an exception.
void CQXVPMenuBar::Serialize(CArchive& ar) {
    struct LoadingScope {
        explicit LoadingScope(BOOL& bLoading, BOOL bOn) : m_bLoading(bLoading) { m_bLoading = bOn; }
        LoadingScope(const LoadingScope&) = delete;
        LoadingScope& operator=(const LoadingScope&) = delete;
        ~LoadingScope() { m_bLoading = FALSE; }
        BOOL& m_bLoading;
    };
    const LoadingScope loading(m_bLoadingLayout, !ar.IsStoring());
    CQXVPToolBar::Serialize(ar);
}

// Ends the passes that use the bar as a work area for one menu after another, by bringing back the
// items of the given menu. With a null menu the present items stay and are only laid out again.
void CQXVPMenuBar::ShowKeptLayout(HMENU hMenu) {
    if (hMenu != nullptr && !MenuHashInstance().LoadMenuBar(hMenu, this))
        BuildItems(hMenu);
    if (m_hWnd == nullptr)
        return;
    RecalcLayout();
    // The items were replaced, so the keys gathered from the previous ones no longer apply.
    RebuildAccelerationKeys();
    if (m_pParentFrame != nullptr)
        m_pParentFrame->RecalcLayout();
}

// The layout has to be on the bar to be written, so this replaces the bar's items, and the caller
// must put the shown menu back. A menu with no kept layout writes nothing and returns FALSE.
BOOL CQXVPMenuBar::SaveMenuState(HMENU hMenu, UINT uiStateId, LPCTSTR lpszProfileName, int nIndex) {
    if (hMenu == nullptr || !MenuHashInstance().LoadMenuBar(hMenu, this))
        return FALSE;
    // The base class is named because the bar's own SaveState calls this method and would recurse.
    return CQXVPToolBar::SaveState(lpszProfileName, nIndex, uiStateId);
}

BOOL CQXVPMenuBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT) {
    // The maximised document window's buttons are no part of any stored layout.
    const BOOL bMaximizeMode = m_bMaximizeMode;
    SetMaximizeMode(FALSE, nullptr, FALSE);
    // The shown menu's latest changes exist only on the bar, and the loop below overwrites its
    // items.
    if (m_hMenu != nullptr)
        MenuHashInstance().SaveMenuBar(m_hMenu, this);
    for (CMultiDocTemplate* pTemplate : GetMenuTemplates())
        SaveMenuState(pTemplate->m_hMenuShared, pTemplate->GetResourceID(), lpszProfileName, nIndex);
    // Only the default menu's result is returned; a template's failure goes unreported.
    const BOOL bSaved = SaveMenuState(m_hDefaultMenu, kDefaultMenuStateId, lpszProfileName, nIndex);
    ShowKeptLayout(m_hMenu);
    // The system menu and icon remembered when the buttons were added survive their removal, which
    // lets them be put back here.
    if (bMaximizeMode)
        RestoreMaximizeMode(TRUE);
    return bSaved;
}

// The two ids differ for the default menu: its layout is read under id 0, while the owner is told
// the menu's real resource id. The result says whether a stored layout was read, so it is TRUE
// even when that layout was then dropped for the built one.
BOOL CQXVPMenuBar::LoadMenuState(HMENU hMenu, UINT uiStateId, UINT uiResId, LPCTSTR lpszProfileName,
                                 int nIndex) {
    // The stored layout is read over the menu's own, so that a damaged value leaves the menu as it
    // was rather than with another menu's items.
    CMenuHash& savedMenus = MenuHashInstance();
    if (!savedMenus.LoadMenuBar(hMenu, this))
        BuildItems(hMenu);
    const BOOL bLoaded = CQXVPToolBar::LoadState(lpszProfileName, nIndex, uiStateId);
    if (!bLoaded || IsOriginalItemsChanged()) {
        // The stored layout cannot be used: the menu as built, and the owner may adjust it.
        BuildItems(hMenu);
        if (CWnd* pOwner = GetOwnerOrParent())
            pOwner->SendMessage(QXVTOOLBAR_RESETMENU, uiResId, 0);
    }
    // The owner's message was sent, not posted, so its adjustments are already on the bar and are
    // kept too.
    savedMenus.SaveMenuBar(hMenu, this);
    return bLoaded;
}

BOOL CQXVPMenuBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT) {
    if (m_hDefaultMenu == nullptr)
        return FALSE;
    const BOOL bMaximizeMode = m_bMaximizeMode;
    SetMaximizeMode(FALSE, nullptr, FALSE);
    if (m_hMenu != nullptr)
        MenuHashInstance().SaveMenuBar(m_hMenu, this);
    for (CMultiDocTemplate* pTemplate : GetMenuTemplates()) {
        LoadMenuState(pTemplate->m_hMenuShared, pTemplate->GetResourceID(), pTemplate->GetResourceID(),
                      lpszProfileName, nIndex);
    }
    const BOOL bLoaded =
        LoadMenuState(m_hDefaultMenu, kDefaultMenuStateId, m_uiDefaultMenuResId, lpszProfileName, nIndex);
    ShowKeptLayout(m_hMenu);
    if (bMaximizeMode)
        RestoreMaximizeMode(TRUE);
    return bLoaded;
}

// Loads the new menu before touching the old one, so on failure it returns null with the old
// handle and its kept layout intact. On success the old menu is destroyed, and the caller must
// replace every copy of its handle.
HMENU CQXVPMenuBar::ReloadMenu(HMENU hOldMenu, UINT uiResId) {
    const HMENU hMenu =
        uiResId != 0 ? ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(uiResId)) : nullptr;
    if (hMenu == nullptr)
        return nullptr;
    if (g_pTearOffMenuManager != nullptr) {
        g_pTearOffMenuManager->Reset(hOldMenu);
        g_pTearOffMenuManager->SetupMenu(hMenu);
    }
    BuildItems(hMenu);
    CMenuHash& savedMenus = MenuHashInstance();
    savedMenus.SaveMenuBar(hMenu, this);
    if (hOldMenu != nullptr) {
        savedMenus.RemoveMenu(hOldMenu);
        if (::IsMenu(hOldMenu))
            ::DestroyMenu(hOldMenu);
    }
    return hMenu;
}

BOOL CQXVPMenuBar::RestoreOriginalState() {
    if (m_bLoadingLayout)
        return FALSE;
    const BOOL bMaximizeMode = m_bMaximizeMode;
    SetMaximizeMode(FALSE, nullptr, FALSE);
    if (m_hMenu != nullptr)
        MenuHashInstance().SaveMenuBar(m_hMenu, this);

    // Follows the shown menu through the reloads. If the bar shows A and a template's A is
    // reloaded as B, this becomes B and that template is remembered; if the default menu is shown,
    // the template stays null.
    HMENU hCurrent = m_hMenu;
    CMultiDocTemplate* pCurrentTemplate = nullptr;
    for (CMultiDocTemplate* pTemplate : GetMenuTemplates()) {
        const HMENU hOldMenu = pTemplate->m_hMenuShared;
        const HMENU hMenu = ReloadMenu(hOldMenu, pTemplate->GetResourceID());
        if (hMenu == nullptr)
            continue;
        pTemplate->m_hMenuShared = hMenu;
        ShareMenuWithDocuments(*pTemplate, hMenu);
        if (hOldMenu == hCurrent) {
            hCurrent = hMenu;
            pCurrentTemplate = pTemplate;
        }
    }
    const HMENU hOldDefault = m_hDefaultMenu;
    if (const HMENU hDefault = ReloadMenu(hOldDefault, m_uiDefaultMenuResId)) {
        m_hDefaultMenu = hDefault;
        // The frame's handle is replaced only if it was this same menu; a different one is still
        // valid.
        if (m_pParentFrame != nullptr && m_pParentFrame->m_hMenuDefault == hOldDefault)
            m_pParentFrame->m_hMenuDefault = hDefault;
        if (hOldDefault == hCurrent)
            hCurrent = hDefault;
    }
    m_hMenu = hCurrent;
    ShowKeptLayout(m_hMenu);
    // The MDI client and the active document still hold the menus just destroyed.
    if (auto* pMDIFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, m_pParentFrame))
        pMDIFrame->OnUpdateFrameMenu(nullptr);
    if (bMaximizeMode)
        RestoreMaximizeMode(TRUE);
    if (m_pMenuPage != nullptr)
        m_pMenuPage->SelectMenu(pCurrentTemplate, FALSE);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    return TRUE;
}

void CQXVPMenuBar::ResetImagesToDefault() {
    CMenuHash& savedMenus = MenuHashInstance();
    if (m_hMenu != nullptr)
        savedMenus.SaveMenuBar(m_hMenu, this);
    // The shown menu can appear again as a template's or the default one. The second pass then
    // loads what the first one saved.
    std::vector<HMENU> menus = {m_hMenu};
    for (CMultiDocTemplate* pTemplate : GetMenuTemplates())
        menus.push_back(pTemplate->m_hMenuShared);
    menus.push_back(m_hDefaultMenu);
    for (HMENU hMenu : menus) {
        if (hMenu == nullptr || !savedMenus.LoadMenuBar(hMenu, this))
            continue;
        CQXVPToolBar::ResetImagesToDefault();
        savedMenus.SaveMenuBar(hMenu, this);
    }
    ShowKeptLayout(m_hMenu);
}
