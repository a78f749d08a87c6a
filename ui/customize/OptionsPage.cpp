// CQXVPOptionsPage: the boxes and the program-wide settings they switch.

#include "ui/customize/OptionsPage.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/DDX.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/MessageMap.h"
#include "platform/user/PaintApi.h"
#include "ui/customize/ToolbarCustomize.h"
#include "ui/foundation/VisualManager.h"
#include "ui/toolbars/CmdUsageCount.h"
#include "ui/toolbars/MenuBar.h"
#include "ui/toolbars/ToolBar.h"

namespace {

// The dialog, its controls and one string, by resource id. The control ids tie the message map and
// DoDataExchange to the dialog template, so a number changed here must change there too.
constexpr UINT kIddOptionsPage = 16137;
constexpr int kIdcShowTooltips = 16651;
constexpr int kIdcShowShortcutKeys = 16652;
constexpr int kIdcLargeIcons = 16653;
constexpr int kIdcLook2000 = 16654;
constexpr int kIdcRecentlyUsedMenus = 16655;
constexpr int kIdcShowAllMenusDelay = 16656;
constexpr int kIdcResetUsage = 16657;
constexpr int kIdcMenusTitle = 16538;
constexpr int kIdcMenusLine = 16539;
constexpr int kIdcVisualizations = 17001;
constexpr UINT kIdsResetUsage = 16244;

// Hiding alone is not enough: a hidden control that is still enabled can be reached by its
// keyboard mnemonic.
void HideAndDisable(CWnd& wnd) {
    wnd.EnableWindow(FALSE);
    wnd.ShowWindow(SW_HIDE);
}

} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CQXVPOptionsPage, CPropertyPage)
    ON_BN_CLICKED(kIdcShowTooltips, &CQXVPOptionsPage::OnShowTooltips)
    ON_BN_CLICKED(kIdcShowShortcutKeys, &CQXVPOptionsPage::OnShowTooltipsWithKeys)
    ON_BN_CLICKED(kIdcRecentlyUsedMenus, &CQXVPOptionsPage::OnRecentlyUsedMenus)
    ON_BN_CLICKED(kIdcShowAllMenusDelay, &CQXVPOptionsPage::OnShowAllMenusAfterDelay)
    ON_BN_CLICKED(kIdcLargeIcons, &CQXVPOptionsPage::OnLargeIcons)
    ON_BN_CLICKED(kIdcLook2000, &CQXVPOptionsPage::OnLook2000)
    ON_BN_CLICKED(kIdcResetUsage, &CQXVPOptionsPage::OnResetUsageData)
END_MESSAGE_MAP()
// clang-format on

CQXVPOptionsPage::CQXVPOptionsPage(BOOL bIsMenuBarExist)
    : CPropertyPage(kIddOptionsPage), m_bShowTooltips(CQXVPToolBar::GetShowTooltips()),
      m_bShowShortcutKeys(CQXVPToolBar::GetShowShortcutKeys()),
      m_bRecentlyUsedMenus(CQXVPMenuBar::IsRecentlyUsedMenus()),
      m_bShowAllMenusDelay(CQXVPMenuBar::IsShowAllMenusAfterDelay()),
      m_bLargeIcons(CQXVPToolBar::IsLargeIcons()), m_bLook2000(VisualManagerInstance()->look2000),
      m_bIsMenuBarExist(bIsMenuBarExist) {}

CQXVPOptionsPage::~CQXVPOptionsPage() = default;

void CQXVPOptionsPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, kIdcVisualizations, m_wndVisualizations);
    DDX_Control(pDX, kIdcLook2000, m_wndLook2000);
    DDX_Control(pDX, kIdcLargeIcons, m_wndLargeIcons);
    DDX_Control(pDX, kIdcRecentlyUsedMenus, m_wndRecentlyUsedMenus);
    DDX_Control(pDX, kIdcResetUsage, m_wndResetUsageBtn);
    DDX_Control(pDX, kIdcMenusLine, m_wndRuMenusLine);
    DDX_Control(pDX, kIdcMenusTitle, m_wndRuMenusTitle);
    DDX_Control(pDX, kIdcShowAllMenusDelay, m_wndShowAllMenusDelay);
    DDX_Control(pDX, kIdcShowShortcutKeys, m_wndShowShortcutKeys);
    // The checks are copied both ways: UpdateData(FALSE) puts the members into the boxes, and
    // UpdateData() reads every box back, not just the one clicked. A member changed in code must
    // therefore be pushed to its box, or the next click overwrites it.
    DDX_Check(pDX, kIdcShowTooltips, m_bShowTooltips);
    DDX_Check(pDX, kIdcShowShortcutKeys, m_bShowShortcutKeys);
    DDX_Check(pDX, kIdcRecentlyUsedMenus, m_bRecentlyUsedMenus);
    DDX_Check(pDX, kIdcShowAllMenusDelay, m_bShowAllMenusDelay);
    DDX_Check(pDX, kIdcLargeIcons, m_bLargeIcons);
    DDX_Check(pDX, kIdcLook2000, m_bLook2000);
}

BOOL CQXVPOptionsPage::OnInitDialog() {
    // The base call attaches the control members and shows the settings the constructor read; the
    // enabling and hiding below need those windows.
    CPropertyPage::OnInitDialog();
    // Two boxes depend on another: shortcut keys appear only within tooltips, and the delay
    // matters only while recently used menus are on. The click handlers of the leading boxes
    // repeat these lines.
    m_wndShowShortcutKeys.EnableWindow(m_bShowTooltips);
    m_wndShowAllMenusDelay.EnableWindow(m_bRecentlyUsedMenus);
    // The menu usage group is shown only when the toolbars have basic commands and the frame has a
    // menu bar; if either is lacking, all five controls go.
    if (!CQXVPToolBar::HasBasicCommands() || !m_bIsMenuBarExist) {
        for (CWnd* pWnd :
             std::initializer_list<CWnd*>{&m_wndRuMenusLine, &m_wndRuMenusTitle, &m_wndRecentlyUsedMenus,
                                          &m_wndResetUsageBtn, &m_wndShowAllMenusDelay})
            HideAndDisable(*pWnd);
    }
    const auto* pSheet = DYNAMIC_DOWNCAST(CQXVPToolbarCustomize, GetParent());
    // Without a customization sheet as parent the flags count as 0, which hides the Look 2000 box
    // but leaves the large icons box.
    const UINT uiFlags = pSheet != nullptr ? pSheet->GetFlags() : 0;
    if ((uiFlags & CQXVPToolbarCustomize::kLook2000) == 0)
        HideAndDisable(m_wndLook2000);
    if ((uiFlags & CQXVPToolbarCustomize::kNoLargeIcons) != 0) {
        HideAndDisable(m_wndLargeIcons);
        // Clears only the page's copy. The toolbars' own setting changes in OnLargeIcons alone.
        m_bLargeIcons = FALSE;
    }
    // Its command does nothing in this program.
    HideAndDisable(m_wndVisualizations);
    // Pushes the cleared large icons value into its box, since the base call had already filled
    // the boxes before it changed.
    UpdateData(FALSE);
    return TRUE;
}

void CQXVPOptionsPage::OnShowTooltips() {
    UpdateData();
    CQXVPToolBar::SetShowTooltips(m_bShowTooltips);
    // Turning tooltips off greys the shortcut keys box but keeps its check and its setting, so
    // both are back as they were when tooltips return.
    m_wndShowShortcutKeys.EnableWindow(m_bShowTooltips);
}

void CQXVPOptionsPage::OnShowTooltipsWithKeys() {
    UpdateData();
    CQXVPToolBar::SetShowShortcutKeys(m_bShowShortcutKeys);
}

void CQXVPOptionsPage::OnRecentlyUsedMenus() {
    UpdateData();
    // The setting takes effect at the click, and the delay box is then enabled or greyed to match;
    // its own value is left alone.
    CQXVPMenuBar::SetRecentlyUsedMenus(m_bRecentlyUsedMenus);
    m_wndShowAllMenusDelay.EnableWindow(m_bRecentlyUsedMenus);
}

void CQXVPOptionsPage::OnShowAllMenusAfterDelay() {
    UpdateData();
    CQXVPMenuBar::SetShowAllMenusAfterDelay(m_bShowAllMenusDelay);
}

void CQXVPOptionsPage::OnLargeIcons() {
    UpdateData();
    CQXVPToolBar::SetLargeIcons(m_bLargeIcons);
}

void CQXVPOptionsPage::OnLook2000() {
    UpdateData();
    VisualManagerInstance()->SetLook2000(m_bLook2000);
    // The look affects how the frame is drawn, so the whole main window is marked for repainting,
    // background included. There may be no main window, and then only the setting changes.
    if (CWnd* pMainWnd = AfxGetMainWnd())
        ::InvalidateRect(pMainWnd->GetSafeHwnd(), nullptr, TRUE);
}

void CQXVPOptionsPage::OnResetUsageData() {
    CString strPrompt;
    strPrompt.LoadString(kIdsResetUsage);
    // The usage counts are cleared only on Yes; any other way out of the question leaves them. No
    // UpdateData is needed, as the button has no state to read.
    if (AfxMessageBox(strPrompt, MB_YESNO | MB_ICONQUESTION) == IDYES)
        CQXVPToolBar::GetUsageCount().Reset();
}
