// The menu bar's creation, its items built from the frame's menu (or taken back from the saved-menu
// store), and its sizes.

#include "ui/toolbars/MenuBar.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/MDIChildWnd.h"
#include "platform/afx/MDIFrameWnd.h"
#include "platform/afx/MultiDocTemplate.h"
#include "platform/user/MenuApi.h"
#include "ui/docking/DockBar.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/SerialSchemas.h"
#include "ui/toolbars/HelpComboBoxButton.h"
#include "ui/toolbars/MenuHash.h"
#include "ui/toolbars/TearOffIdManager.h"
#include "ui/toolbars/ToolbarMenuButton.h"

#include <algorithm>
#include <vector>

IMPLEMENT_SERIAL(CQXVPMenuBar, CQXVPToolBar, QXVSerialSchemaOf("CQXVPMenuBar"))

BEGIN_MESSAGE_MAP(CQXVPMenuBar, CQXVPToolBar)
ON_WM_CREATE()
ON_WM_SETFOCUS()
ON_WM_TIMER()
ON_WM_LBUTTONDBLCLK()
ON_WM_SETTINGCHANGE()
END_MESSAGE_MAP()

namespace {

// The bar hides while an embedded item is edited in place, as toolbars do.
constexpr DWORD kHideInPlace = 0x0008;

// The text of the command's item anywhere in the menu and its submenus; empty when none has it.
CString CommandText(HMENU hMenu, UINT uiCmd) {
    const int nCount = GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i) {
        if (HMENU hSubMenu = GetSubMenu(hMenu, i)) {
            if (CString strText = CommandText(hSubMenu, uiCmd); !strText.IsEmpty())
                return strText;
        } else if (GetMenuItemID(hMenu, i) == uiCmd) {
            return QXVMenuItemText(hMenu, i);
        }
    }
    return CString();
}

} // namespace

CQXVPMenuBar::CQXVPMenuBar() : m_pMenuItemRTC(RUNTIME_CLASS(CQXVPToolbarMenuButton)) {
    m_bMenuMode = TRUE;
    // The menu never shares its dock row with another bar.
    SetExclusiveRowMode(TRUE);
}

CQXVPMenuBar::~CQXVPMenuBar() {
    for (HMENU hMenu : {m_hMenu, m_hDefaultMenu}) {
        if (hMenu != nullptr && ::IsMenu(hMenu) && !IsTemplateMenu(hMenu))
            ::DestroyMenu(hMenu);
        if (m_hMenu == m_hDefaultMenu)
            break;
    }
}

BOOL CQXVPMenuBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    m_pParentFrame = DYNAMIC_DOWNCAST(CFrameWnd, pParentWnd);
    return CQXVPToolBar::Create(pParentWnd, dwStyle, nID);
}

BOOL CQXVPMenuBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID) {
    m_pParentFrame = DYNAMIC_DOWNCAST(CFrameWnd, pParentWnd);
    return CQXVPToolBar::CreateEx(pParentWnd, dwCtrlStyle, dwStyle, rcBorders, nID);
}

int CQXVPMenuBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CQXVPToolBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    SetWindowText(L"Menu Bar");
    SetBarStyle(GetBarStyle() | kHideInPlace);
    MeasureMDIButtons();
    return 0;
}

// ---- The items ----

void CQXVPMenuBar::CreateFromMenu(HMENU hMenu, BOOL bDefaultMenu, BOOL bForceUpdate) {
    if (m_hWnd != nullptr && ::GetFocus() == m_hWnd && m_pParentFrame != nullptr)
        ::SetFocus(m_pParentFrame->GetSafeHwnd());
    if (hMenu == m_hMenu && !IsCustomizeMode() && !bForceUpdate) {
        // The MDI frame puts the buttons back for a maximised document window.
        SetMaximizeMode(FALSE);
    } else {
        // The maximised document window's buttons are no part of the layout kept for the old menu.
        const BOOL bMaximizeMode = m_bMaximizeMode;
        SetMaximizeMode(FALSE, nullptr, FALSE);
        CMenuHash& savedMenus = MenuHashInstance();
        if (m_hMenu != nullptr && GetCount() > 0)
            savedMenus.SaveMenuBar(m_hMenu, this);
        // A handle that is not a menu would leave the bar with no items: it keeps what it shows.
        if (hMenu == nullptr || !::IsMenu(hMenu)) {
            if (bMaximizeMode)
                RestoreMaximizeMode(TRUE);
            return;
        }
        // The old menu's torn-off ids are free again; the new one's marked submenus get theirs.
        if (g_pTearOffMenuManager != nullptr) {
            g_pTearOffMenuManager->Reset(m_hMenu);
            g_pTearOffMenuManager->SetupMenu(hMenu);
        }
        // A document template's menu is the template's: it comes back with the template's next
        // document, and the template destroys it.
        if (m_hMenu != nullptr && m_hMenu != hMenu && m_hMenu != m_hDefaultMenu && ::IsMenu(m_hMenu) &&
            !IsTemplateMenu(m_hMenu)) {
            savedMenus.RemoveMenu(m_hMenu);
            ::DestroyMenu(m_hMenu);
        }
        m_hMenu = hMenu;
        if (bDefaultMenu)
            m_hDefaultMenu = hMenu;
        const DWORD dwAlignment = GetCurrentAlignment();
        if (bForceUpdate || !savedMenus.LoadMenuBar(hMenu, this))
            BuildItems(hMenu);
        else
            SetCurrentAlignment(dwAlignment);
        if (bMaximizeMode) {
            BOOL bMaximized = FALSE;
            auto* pMDIFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, m_pParentFrame);
            CMDIChildWnd* pChild = pMDIFrame != nullptr ? pMDIFrame->MDIGetActive(&bMaximized) : nullptr;
            if (pChild != nullptr && bMaximized)
                SetMaximizeMode(TRUE, pChild, FALSE);
        }
        if (m_hWnd != nullptr) {
            RecalcLayout();
            if (m_pParentFrame != nullptr)
                m_pParentFrame->RecalcLayout();
        }
    }
    RebuildAccelerationKeys();
}

BOOL CQXVPMenuBar::IsTemplateMenu(HMENU hMenu) {
    const std::vector<CMultiDocTemplate*> templates = GetMenuTemplates();
    return std::any_of(templates.begin(), templates.end(), [hMenu](const CMultiDocTemplate* pTemplate) {
        return pTemplate->m_hMenuShared == hMenu;
    });
}

void CQXVPMenuBar::ClearHot() {
    const int iHot = m_iHighlighted;
    m_iHighlighted = -1;
    if (iHot >= 0 && m_hWnd != nullptr)
        InvalidateButton(iHot);
}

void CQXVPMenuBar::BuildItems(HMENU hMenu) {
    RemoveAllButtons();
    const int nCount = GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i) {
        const UINT uiState = GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION);
        if ((uiState & MF_SEPARATOR) != 0) {
            InsertSeparator();
            continue;
        }
        UINT uiTearOffID = 0;
        const CString strText = QXVMenuItemText(hMenu, i, &uiTearOffID);
        std::unique_ptr<CQXVPToolbarButton> pItem;
        if (HMENU hSubMenu = GetSubMenu(hMenu, i)) {
            std::unique_ptr<CObject> pCreated(m_pMenuItemRTC->CreateObject());
            auto* pMenuItem = DYNAMIC_DOWNCAST(CQXVPToolbarMenuButton, pCreated.get());
            if (pMenuItem == nullptr)
                continue;
            pMenuItem->m_strText = strText;
            pMenuItem->SetTearOff(uiTearOffID);
            pMenuItem->CreateFromMenu(hSubMenu);
            pCreated.release();
            pItem.reset(pMenuItem);
        } else {
            pItem = std::make_unique<CQXVPToolbarButton>(GetMenuItemID(hMenu, i), -1, strText);
        }
        pItem->m_bText = TRUE;
        pItem->m_bImage = FALSE;
        InsertButton(std::move(pItem));
    }
    if (m_uiHelpComboID != 0 && CommandToIndex(m_uiHelpComboID) < 0)
        InsertButton(
            std::make_unique<CHelpComboBoxButton>(m_uiHelpComboID, m_nHelpComboWidth, m_strHelpComboPrompt));
}

void CQXVPMenuBar::OnSetDefaultButtonText(CQXVPToolbarButton* pButton) {
    if (pButton != nullptr && m_hMenu != nullptr) {
        if (CString strText = CommandText(m_hMenu, pButton->m_nID); !strText.IsEmpty()) {
            pButton->m_strText = strText;
            return;
        }
    }
    CQXVPToolBar::OnSetDefaultButtonText(pButton);
}

// ---- Sizes ----

CFont& CQXVPMenuBar::GetMenuFont(BOOL bHorz) {
    QXVGlobalData& data = GlobalDataInstance();
    return bHorz ? data.fontRegular : data.fontVert;
}

CSize CQXVPMenuBar::CalcFixedLayout(BOOL, BOOL bHorz) {
    CSize size = CQXVPToolBar::CalcFixedLayout(FALSE, bHorz);
    // Docked, the bar spans its dock bar, so that the menu titles start at the frame's edge and the
    // row holds nothing else.
    if (const CQXVPDockBar* pDockBar = GetParentDockBar(); pDockBar != nullptr && pDockBar->GetSafeHwnd()) {
        CRect rectDockBar;
        pDockBar->GetClientRect(rectDockBar);
        LONG& nAlong = bHorz ? size.cx : size.cy;
        nAlong = std::max<LONG>(nAlong, bHorz ? rectDockBar.Width() : rectDockBar.Height());
    }
    return size;
}

int CQXVPMenuBar::GetRowHeight() const {
    const QXVGlobalData& data = GlobalDataInstance();
    const int nFontHeight = IsHorizontal() ? data.textHeight : data.textHeightVert;
    return std::max<int>(GetMenuButtonSize().cy - 2, nFontHeight);
}

int CQXVPMenuBar::GetColumnWidth() const {
    return GetMenuButtonSize().cx - 2;
}
