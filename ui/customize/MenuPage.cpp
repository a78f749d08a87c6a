/*
 * Lets the user edit menus in place: the real menu bar is loaded with the menu chosen in the list,
 * and a context menu is opened as a live popup. Edits live in the bar or popup until they are
 * saved through MenuHashInstance together with the menu handle, so each switch saves the outgoing
 * menu before its items are replaced. m_hmenuSelected is the menu being edited, and m_hmenuCurr
 * the one put back on the bar when the page is destroyed. Animation and shadow choices are read as
 * they change and reach the popup menus' static settings at that same point.
 */
#include "ui/customize/MenuPage.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/DDX.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/MDIFrameWnd.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/MessageMap.h"
#include "platform/afx/MultiDocTemplate.h"
#include "platform/afx/WinApp.h"
#include "platform/gdi/Image.h"
#include "platform/gdi/SystemImages.h"
#include "platform/user/Dialog.h"
#include "platform/user/MenuApi.h"
#include "platform/user/Sound.h"
#include "platform/user/WindowApi.h"
#include "ui/customize/ToolbarCustomize.h"
#include "ui/foundation/RegisteredMessages.h"
#include "ui/toolbars/ContextMenuManager.h"
#include "ui/toolbars/MenuHash.h"
#include "ui/toolbars/PopupMenu.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

constexpr UINT kIddMenuPage = 16134;
constexpr int kIdcMenuDescription = 16506;
constexpr int kIdcMenuIcon = 16507;
constexpr int kIdcContextMenuCaption = 16508;
constexpr int kIdcContextHint = 16519;
constexpr int kIdcContextFrame = 16520;
constexpr int kIdcMenuAnimationsLabel = 16543;
constexpr int kIdcMenuFrame = 16621;
constexpr int kIdcMenuContext = 16622;
constexpr int kIdcResetContextMenu = 16623;
constexpr int kIdcResetFrameMenu = 16624;
constexpr int kIdcMenuAnimations = 16625;
constexpr int kIdcMenuShadows = 16626;
constexpr UINT kIdsCantCustomizeMenus = 16007;
constexpr UINT kIdsDefaultMenu = 16106;
constexpr UINT kIdsDefaultMenuDescription = 16107;
constexpr UINT kIdsNoContextMenu = 16108;
constexpr UINT kIdsResetMenu = 16113;

// The animations in the order of their numbers (popupmenu::Animation).
constexpr LPCWSTR kAnimationNames[] = {L"None", L"Unfold", L"Slide", L"Fade"};

// The context menu the page opens: it tells the page when it goes by itself, while its items are
// still there to be kept.
class CMenuPageContextPopup : public CQXVPPopupMenu {
public:
    explicit CMenuPageContextPopup(CQXVPMenuPage* pPage) : m_pPage(pPage) {}

protected:
    void OnDestroy() {
        // When the page itself closes the popup it has already cleared its pointer, and
        // CloseContextMenu ignores this call; otherwise the page saves the items and returns to
        // the row for no menu.
        m_pPage->CloseContextMenu(this);
        CQXVPPopupMenu::OnDestroy();
    }
    DECLARE_MESSAGE_MAP()

private:
    // Not owned. The page closes the popup in its own OnDestroy.
    CQXVPMenuPage* m_pPage;
};

BEGIN_MESSAGE_MAP(CMenuPageContextPopup, CQXVPPopupMenu)
ON_WM_DESTROY()
END_MESSAGE_MAP()

// The frame's menu bar: the first toolbar made that is one.
CQXVPMenuBar* FindMenuBar() {
    const CObList& toolbars = CQXVPToolBar::GetAllToolbars();
    for (POSITION pos = toolbars.GetHeadPosition(); pos != nullptr;) {
        auto* pMenuBar = DYNAMIC_DOWNCAST(CQXVPMenuBar, toolbars.GetNext(pos));
        // A menu bar object without a window is passed over. When none is left the result is null,
        // and the page disables its menu list.
        if (pMenuBar != nullptr && pMenuBar->GetSafeHwnd() != nullptr)
            return pMenuBar;
    }
    return nullptr;
}

} // namespace

// Where the context popup was last seen, in screen coordinates. Being static, it carries over from
// one popup to the next and to a later page.
CPoint CQXVPMenuPage::s_ptContextMenuPos(-1, -1);

// clang-format off
BEGIN_MESSAGE_MAP(CQXVPMenuPage, CPropertyPage)
    ON_CBN_SELCHANGE(kIdcMenuFrame, &CQXVPMenuPage::OnSelchangeMenuFrame)
    ON_CBN_SELCHANGE(kIdcMenuContext, &CQXVPMenuPage::OnSelchangeMenuContext)
    ON_BN_CLICKED(kIdcResetFrameMenu, &CQXVPMenuPage::OnResetFrameMenu)
    ON_BN_CLICKED(kIdcResetContextMenu, &CQXVPMenuPage::OnResetContextMenu)
    ON_CBN_SELCHANGE(kIdcMenuAnimations, &CQXVPMenuPage::OnMenuOptionChanged)
    ON_BN_CLICKED(kIdcMenuShadows, &CQXVPMenuPage::OnMenuOptionChanged)
    ON_WM_DESTROY()
END_MESSAGE_MAP()
// clang-format on

CQXVPMenuPage::CQXVPMenuPage(CFrameWnd* pParentFrame, BOOL bAutoSet)
    : CPropertyPage(kIddMenuPage), m_iMenuAnimationType(CQXVPPopupMenu::s_nAnimationType),
      m_bMenuShadows(CQXVPPopupMenu::s_bMenuShadows), m_bAutoSet(bAutoSet), m_pParentFrame(pParentFrame) {}

CQXVPMenuPage::~CQXVPMenuPage() = default;

void CQXVPMenuPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, kIdcMenuAnimationsLabel, m_wndMenuAnimationsLabel);
    DDX_Control(pDX, kIdcMenuAnimations, m_wndMenuAnimations);
    DDX_Control(pDX, kIdcMenuShadows, m_wndMenuShadows);
    DDX_Control(pDX, kIdcContextFrame, m_wndContextFrame);
    DDX_Control(pDX, kIdcContextHint, m_wndContextHint);
    DDX_Control(pDX, kIdcResetContextMenu, m_wndResetMenuButton);
    DDX_Control(pDX, kIdcContextMenuCaption, m_wndContextMenuCaption);
    DDX_Control(pDX, kIdcMenuContext, m_wndContextMenus);
    DDX_Control(pDX, kIdcMenuIcon, m_wndIcon);
    DDX_Control(pDX, kIdcMenuFrame, m_wndMenuesList);
    DDX_Text(pDX, kIdcMenuDescription, m_strMenuDescr);
    DDX_CBString(pDX, kIdcMenuContext, m_strContextMenuName);
    DDX_CBString(pDX, kIdcMenuFrame, m_strMenuName);
    DDX_CBIndex(pDX, kIdcMenuAnimations, m_iMenuAnimationType);
    DDX_Check(pDX, kIdcMenuShadows, m_bMenuShadows);
}

BOOL CQXVPMenuPage::OnInitDialog() {
    // The animations are listed before the data exchange selects one.
    for (LPCWSTR lpszName : kAnimationNames)
        ::SendDlgItemMessageW(m_hWnd, kIdcMenuAnimations, CB_ADDSTRING, 0,
                              reinterpret_cast<LPARAM>(lpszName));
    CPropertyPage::OnInitDialog();

    m_pMenuBar = FindMenuBar();
    if (m_pMenuBar == nullptr) {
        m_wndMenuesList.EnableWindow(FALSE);
        if (CWnd* pReset = GetDlgItem(kIdcResetFrameMenu))
            pReset->EnableWindow(FALSE);
        m_strMenuDescr.LoadString(kIdsCantCustomizeMenus);
    } else {
        // The bar holds a pointer to the page from here on, which OnDestroy takes back.
        m_pMenuBar->SetMenuPage(this);
        m_hmenuCurr = m_pMenuBar->GetMenu();
        m_pMenuBar->ClearHot();
        // Keeps the bar's present items before selecting a row rebuilds the bar.
        MenuHashInstance().SaveMenuBar(m_hmenuCurr, m_pMenuBar);

        int iCurrMenu = -1;
        if (m_bAutoSet) {
            std::vector<UINT> listed;
            for (CMultiDocTemplate* pTemplate : CQXVPMenuBar::GetMenuTemplates()) {
                // Templates that share a resource id share one row: two with id 129 are listed
                // once, under the name of the first.
                if (std::find(listed.begin(), listed.end(), pTemplate->GetResourceID()) != listed.end())
                    continue;
                listed.push_back(pTemplate->GetResourceID());
                CString strName;
                pTemplate->GetDocString(strName, CDocTemplate::fileNewName);
                const int iIndex = m_wndMenuesList.AddString(strName);
                // Stored as CDocTemplate* because SelectedTemplate casts the untyped pointer back
                // to that type and SelectMenu compares with it. Storing the derived pointer would
                // rely on both having the same address.
                m_wndMenuesList.SetItemDataPtr(iIndex, static_cast<CDocTemplate*>(pTemplate));
                if (pTemplate->m_hMenuShared == m_hmenuCurr)
                    iCurrMenu = iIndex;
            }
        }
        CString strDefaultMenu;
        strDefaultMenu.LoadString(kIdsDefaultMenu);
        const int iDefault = m_wndMenuesList.AddString(strDefaultMenu);
        m_wndMenuesList.SetItemDataPtr(iDefault, nullptr);
        // No listed template uses the menu on the bar, so it is taken for the default one. The
        // flag lets a later reset of the default menu also replace m_hmenuCurr.
        if (iCurrMenu < 0) {
            iCurrMenu = iDefault;
            m_bIsDefaultMDIMenu = TRUE;
        }
        m_wndMenuesList.SetCurSel(iCurrMenu);
        // The handler first saves the bar under m_hmenuSelected, so that must already name the
        // menu the bar is showing. The handler is called directly because SetCurSel sends no
        // notification.
        m_hmenuSelected = m_hmenuCurr;
        OnSelchangeMenuFrame();
    }

    CString strNoContextMenu;
    strNoContextMenu.LoadString(kIdsNoContextMenu);
    // This row comes first, and OnSelchangeMenuContext takes index 0 to mean that no menu is to be
    // opened.
    m_wndContextMenus.AddString(strNoContextMenu);
    m_wndContextMenus.SetCurSel(0);
    if (g_pContextMenuManager == nullptr) {
        HideContextMenus();
    } else {
        CStringList listOfNames;
        g_pContextMenuManager->GetMenuNames(listOfNames);
        for (POSITION pos = listOfNames.GetHeadPosition(); pos != nullptr;)
            m_wndContextMenus.AddString(listOfNames.GetNext(pos));
        // The row for no menu is counted too, so a real context menu exists from a count of 2 on.
        const BOOL bAny = m_wndContextMenus.GetCount() > 1;
        m_wndContextMenuCaption.EnableWindow(bAny);
        m_wndContextMenus.EnableWindow(bAny);
    }
    m_wndResetMenuButton.EnableWindow(FALSE);

    const auto* pSheet = DYNAMIC_DOWNCAST(CQXVPToolbarCustomize, GetParent());
    // Under a parent that is not the customization sheet the flags are 0, which hides both
    // options.
    const UINT uiFlags = pSheet != nullptr ? pSheet->GetFlags() : 0;
    if ((uiFlags & CQXVPToolbarCustomize::kMenuAnimations) == 0) {
        m_wndMenuAnimationsLabel.ShowWindow(SW_HIDE);
        m_wndMenuAnimations.ShowWindow(SW_HIDE);
    }
    if ((uiFlags & CQXVPToolbarCustomize::kMenuShadows) == 0)
        m_wndMenuShadows.ShowWindow(SW_HIDE);
    // Brings the description to the screen, including the text loaded above when there is no menu
    // bar.
    UpdateData(FALSE);
    return TRUE;
}

void CQXVPMenuPage::HideContextMenus() {
    for (CWnd* pWnd :
         std::initializer_list<CWnd*>{&m_wndContextFrame, &m_wndContextHint, &m_wndContextMenuCaption,
                                      &m_wndContextMenus, &m_wndResetMenuButton}) {
        pWnd->ShowWindow(SW_HIDE);
        // Disabled as well as hidden, so that none of them takes input.
        pWnd->EnableWindow(FALSE);
    }
}

// Null means either the default row or no selection. OnSelchangeMenuFrame tests the selection
// itself first to tell the two apart.
CDocTemplate* CQXVPMenuPage::SelectedTemplate() const {
    const int iSel = m_wndMenuesList.GetCurSel();
    return iSel >= 0 ? static_cast<CDocTemplate*>(m_wndMenuesList.GetItemDataPtr(iSel)) : nullptr;
}

CString CQXVPMenuPage::SelectedName(const CComboBox& wndCombo) const {
    CString strName;
    if (const int iSel = wndCombo.GetCurSel(); iSel >= 0)
        wndCombo.GetLBText(iSel, strName);
    return strName;
}

void CQXVPMenuPage::OnSelchangeMenuFrame() {
    UpdateData();
    if (m_pMenuBar == nullptr)
        return;
    m_pMenuBar->ClearHot();
    // Saves the edits to the menu being left. A null handle means there is nothing to keep, which
    // is how SelectMenu discards them.
    if (m_hmenuSelected != nullptr)
        MenuHashInstance().SaveMenuBar(m_hmenuSelected, m_pMenuBar);

    HMENU hMenu = nullptr;
    HICON hIcon = nullptr;
    m_strMenuDescr.Empty();
    if (m_wndMenuesList.GetCurSel() >= 0) {
        // The default row's null pointer fails the cast and leads to the other branch.
        if (auto* pTemplate = DYNAMIC_DOWNCAST(CMultiDocTemplate, SelectedTemplate())) {
            pTemplate->GetDocString(m_strMenuDescr, CDocTemplate::regFileTypeName);
            hIcon = ::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(pTemplate->GetResourceID()));
            // A template without an icon of its own gets the system's application icon.
            if (hIcon == nullptr)
                hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
            hMenu = pTemplate->m_hMenuShared;
        } else {
            m_strMenuDescr.LoadString(kIdsDefaultMenuDescription);
            CWnd* pMainWnd = AfxGetMainWnd();
            if (pMainWnd == nullptr)
                pMainWnd = m_pParentFrame;
            if (pMainWnd != nullptr)
                hIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(pMainWnd->GetSafeHwnd(), GCLP_HICON));
            hMenu = m_pMenuBar->GetDefaultMenu();
        }
    }
    m_wndIcon.SetIcon(hIcon);
    // Without a menu to load, the bar keeps its items and m_hmenuSelected stays as it is.
    // Otherwise both change together, so that the next save puts the bar's items under the right
    // handle.
    if (hMenu != nullptr) {
        m_pMenuBar->CreateFromMenu(hMenu);
        m_hmenuSelected = hMenu;
    }
    UpdateData(FALSE);
}

// Selects the row of the template, or the default row for null; FALSE when no row matches. With
// bSaveMenu FALSE the bar's present items are not saved before it is rebuilt.
BOOL CQXVPMenuPage::SelectMenu(CDocTemplate* pTemplate, BOOL bSaveMenu) {
    int iSel = -1;
    for (int i = 0; i < m_wndMenuesList.GetCount(); ++i) {
        if (m_wndMenuesList.GetItemDataPtr(i) == pTemplate)
            iSel = i;
    }
    if (iSel < 0)
        return FALSE;
    m_wndMenuesList.SetCurSel(iSel);
    if (!bSaveMenu)
        m_hmenuSelected = nullptr;
    // Taken before the handler rebuilds the bar: this becomes the menu that OnDestroy restores.
    if (m_pMenuBar != nullptr)
        m_hmenuCurr = m_pMenuBar->GetMenu();
    OnSelchangeMenuFrame();
    return TRUE;
}

BOOL CQXVPMenuPage::AskReset(const CString& strName) {
    CString strFormat;
    strFormat.LoadString(kIdsResetMenu);
    CString strPrompt;
    // The resource text is itself the format string, so a translation must keep its place for the
    // name.
    strPrompt.Format(strFormat.GetString(), strName.GetString());
    return AfxMessageBox(strPrompt, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CQXVPMenuPage::OnResetFrameMenu() {
    // The question comes last in the condition, so the user is not asked when there is nothing to
    // reset.
    if (m_pMenuBar == nullptr || m_hmenuSelected == nullptr || !AskReset(SelectedName(m_wndMenuesList)))
        return;
    const HMENU hOldMenu = m_hmenuSelected;
    HMENU hNewMenu = nullptr;
    CWnd* pFrame = m_pParentFrame != nullptr ? static_cast<CWnd*>(m_pParentFrame) : AfxGetMainWnd();
    auto* pTemplate = DYNAMIC_DOWNCAST(CMultiDocTemplate, SelectedTemplate());
    const UINT uiResId =
        pTemplate != nullptr ? pTemplate->GetResourceID() : m_pMenuBar->GetDefaultMenuResId();
    // With id 0, or an id without a menu resource, hNewMenu stays null and the reset ends with a
    // beep, having changed nothing.
    if (uiResId != 0)
        hNewMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(uiResId));
    if (hNewMenu == nullptr) {
        ::MessageBeep(static_cast<UINT>(-1));
        return;
    }
    // The bar shows the new menu built from its items; the old one is no longer the bar's.
    if (pTemplate != nullptr) {
        // The template and its open documents move to the new menu before the old one is destroyed
        // at the end.
        pTemplate->m_hMenuShared = hNewMenu;
        CQXVPMenuBar::ShareMenuWithDocuments(*pTemplate, hNewMenu);
    }
    m_pMenuBar->CreateFromMenu(hNewMenu, pTemplate == nullptr, TRUE);
    // The frame may adjust the fresh menu while it handles this message; a nonzero answer has the
    // bar laid out again.
    if (pFrame != nullptr && pFrame->SendMessage(QXVTOOLBAR_RESETMENU, uiResId, 0) != 0)
        m_pMenuBar->RecalcLayout();
    // If the frame's default is the old menu, it would be left holding a destroyed handle.
    if (pTemplate == nullptr && m_pParentFrame != nullptr && m_pParentFrame->m_hMenuDefault == hOldMenu)
        m_pParentFrame->m_hMenuDefault = hNewMenu;
    // An MDI frame's documents and its Window list leave the old menu before it goes.
    if (auto* pMDIFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, pFrame))
        pMDIFrame->OnUpdateFrameMenu(nullptr);
    // Saved after the frame's message, so that whatever it changed on the bar is kept as well.
    MenuHashInstance().SaveMenuBar(hNewMenu, m_pMenuBar);
    // OnDestroy loads m_hmenuCurr back into the bar, so it must not go on naming the old menu,
    // which is about to be destroyed.
    if (hOldMenu == m_hmenuCurr || (pTemplate == nullptr && m_bIsDefaultMDIMenu))
        m_hmenuCurr = hNewMenu;
    // The entry is removed before the handle is destroyed, because Windows may give the same
    // handle value to a menu created later.
    MenuHashInstance().RemoveMenu(hOldMenu);
    // The old menu may already have gone during the steps above, so the handle is tested first.
    if (::IsMenu(hOldMenu))
        ::DestroyMenu(hOldMenu);
    m_hmenuSelected = hNewMenu;
    ::RedrawWindow(m_pMenuBar->GetSafeHwnd(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
}

void CQXVPMenuPage::OnSelchangeMenuContext() {
    m_wndResetMenuButton.EnableWindow(FALSE);
    if (g_pContextMenuManager == nullptr)
        return;
    UpdateData();
    if (m_pContextMenu != nullptr) {
        // Saving needs m_pContextMenu, so it comes before the pointer is cleared. Clearing in turn
        // comes before CloseMenu: the popup's OnDestroy calls CloseContextMenu, which would
        // otherwise save a second time and set the list back to row 0, losing the user's new
        // choice.
        SaveContextMenu();
        CQXVPPopupMenu* pMenu = m_pContextMenu;
        m_pContextMenu = nullptr;
        pMenu->CloseMenu();
    }
    m_uiContextMenuResId = 0;
    // Covers the row for no menu (0) and no selection (-1); the id has already been cleared for
    // both.
    if (m_wndContextMenus.GetCurSel() <= 0)
        return;
    const HMENU hMenu = g_pContextMenuManager->GetMenuByName(m_strContextMenuName, &m_uiContextMenuResId);
    // The items to edit are in the first submenu of the named menu, not in its top level.
    const HMENU hPopup = hMenu != nullptr ? ::GetSubMenu(hMenu, 0) : nullptr;
    if (hPopup == nullptr) {
        ::MessageBeep(static_cast<UINT>(-1));
        return;
    }
    auto* pMenu = new CMenuPageContextPopup(this);
    pMenu->m_bAutoDestroy = FALSE;
    CWnd* pOwner = m_pParentFrame != nullptr ? static_cast<CWnd*>(m_pParentFrame) : AfxGetMainWnd();
    // A popup that fails to come up has deleted itself.
    if (!pMenu->Create(pOwner, s_ptContextMenuPos.x, s_ptContextMenuPos.y, hPopup, FALSE, TRUE)) {
        AfxMessageBox(L"Can't create context menu!");
        return;
    }
    // Set once the popup is up. Until then CloseContextMenu does not recognise it, so a popup that
    // fails in Create leaves the page's state alone.
    m_pContextMenu = pMenu;
    m_wndResetMenuButton.EnableWindow(TRUE);
}

void CQXVPMenuPage::SaveContextMenu() {
    // The position is read from the window, so a popup without one is not saved.
    if (m_pContextMenu == nullptr || m_pContextMenu->GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    m_pContextMenu->GetWindowRect(rect);
    s_ptContextMenuPos = rect.TopLeft();
    MenuHashInstance().SaveMenuBar(m_pContextMenu->GetHMenu(), m_pContextMenu->GetMenuBar());
}

// Reached when the popup is destroyed without the page having asked for it. A popup other than the
// current one is ignored.
void CQXVPMenuPage::CloseContextMenu(CQXVPPopupMenu* pMenu) {
    if (pMenu == nullptr || pMenu != m_pContextMenu)
        return;
    // Must run while m_pContextMenu is still set, since it saves nothing for a null pointer.
    SaveContextMenu();
    m_pContextMenu = nullptr;
    m_strContextMenuName.Empty();
    m_wndContextMenus.SetCurSel(0);
    m_wndResetMenuButton.EnableWindow(FALSE);
    m_uiContextMenuResId = 0;
}

void CQXVPMenuPage::OnResetContextMenu() {
    if (m_pContextMenu == nullptr || g_pContextMenuManager == nullptr)
        return;
    // Reads the name chosen in the list, which serves both the question and the lookup.
    UpdateData();
    if (!AskReset(m_strContextMenuName))
        return;
    const HMENU hMenu = g_pContextMenuManager->GetMenuByName(m_strContextMenuName);
    const HMENU hPopup = hMenu != nullptr ? ::GetSubMenu(hMenu, 0) : nullptr;
    // The pointer is tested again because messages are handled while the question is open, and the
    // popup may have closed meanwhile.
    if (hPopup == nullptr || m_pContextMenu == nullptr) {
        ::MessageBeep(static_cast<UINT>(-1));
        return;
    }
    m_pContextMenu->GetMenuBar()->ImportFromMenu(hPopup);
    // The frame gets the resource id and the popup itself, and can adjust the restored items
    // before they are saved below.
    if (CWnd* pFrame = m_pParentFrame != nullptr ? static_cast<CWnd*>(m_pParentFrame) : AfxGetMainWnd())
        pFrame->SendMessage(QXVTOOLBAR_RESETCONTEXTMENU, m_uiContextMenuResId,
                            reinterpret_cast<LPARAM>(m_pContextMenu));
    SaveContextMenu();
    m_pContextMenu->RecalcLayout();
    ::RedrawWindow(m_pContextMenu->GetSafeHwnd(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void CQXVPMenuPage::OnMenuOptionChanged() {
    // Read as the user chooses: the controls hold nothing any more once the page hears WM_DESTROY.
    UpdateData();
}

void CQXVPMenuPage::OnDestroy() {
    CQXVPPopupMenu::s_nAnimationType = m_iMenuAnimationType;
    if (m_pMenuBar != nullptr) {
        // The bar must not keep a pointer to a page that is going away.
        m_pMenuBar->SetMenuPage(nullptr);
        m_pMenuBar->ClearHot();
        // The edits are saved before the bar is rebuilt from m_hmenuCurr, which replaces the items
        // on it.
        if (m_hmenuSelected != nullptr)
            MenuHashInstance().SaveMenuBar(m_hmenuSelected, m_pMenuBar);
        if (m_hmenuCurr != nullptr)
            m_pMenuBar->CreateFromMenu(m_hmenuCurr);
    }
    if (m_pContextMenu != nullptr) {
        // The same order as in OnSelchangeMenuContext: save, clear the pointer, then close, so
        // that the popup's own notice finds nothing to do and does not touch the page's controls.
        SaveContextMenu();
        CQXVPPopupMenu* pMenu = m_pContextMenu;
        m_pContextMenu = nullptr;
        pMenu->CloseMenu();
    }
    CQXVPPopupMenu::s_bMenuShadows = m_bMenuShadows;
    CPropertyPage::OnDestroy();
}
