// CQXVPToolbarsPage: the list of the frame's toolbars and what its buttons do to them.

#include "ui/customize/ToolbarsPage.h"

#include "platform/afx/DDX.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/MessageMap.h"
#include "platform/user/PaintApi.h"
#include "platform/user/Sound.h"
#include "ui/customize/ToolbarCustomize.h"
#include "ui/customize/ToolbarNameDlg.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/foundation/RegisteredMessages.h"
#include "ui/toolbars/CommandManager.h"
#include "ui/toolbars/DropDownToolBar.h"
#include "ui/toolbars/ToolBar.h"

namespace {

constexpr UINT kIddToolbarsPage = 16105;
constexpr int kIdcToolbarList = 16611;
constexpr int kIdcTextLabels = 16612;
constexpr int kIdcReset = 16613;
constexpr int kIdcResetAll = 16614;
constexpr int kIdcNew = 16615;
constexpr int kIdcRename = 16616;
constexpr int kIdcDelete = 16617;
constexpr UINT kIdsUntitled = 16104;
constexpr UINT kIdsDeleteToolbar = 16109;
constexpr UINT kIdsResetToolbar = 16111;
constexpr UINT kIdsResetAll = 16112;

// Answers the toolbar's title, which serves as its name in the list and in the questions.
CString WindowTextOf(const CWnd& wnd) {
    CString strText;
    wnd.GetWindowText(strText);
    return strText;
}

// Hiding alone would leave an enabled button reachable through its access key.
void ShowAndEnable(CWnd& wnd, BOOL bOn) {
    wnd.EnableWindow(bOn);
    wnd.ShowWindow(bOn ? SW_SHOW : SW_HIDE);
}

} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CQXVPToolbarsPage, CPropertyPage)
    ON_LBN_SELCHANGE(kIdcToolbarList, &CQXVPToolbarsPage::OnSelectToolbar)
    ON_LBN_DBLCLK(kIdcToolbarList, &CQXVPToolbarsPage::OnDblclkToolbarList)
    ON_BN_CLICKED(kIdcTextLabels, &CQXVPToolbarsPage::OnShowTextLabels)
    ON_BN_CLICKED(kIdcReset, &CQXVPToolbarsPage::OnResetToolbar)
    ON_BN_CLICKED(kIdcResetAll, &CQXVPToolbarsPage::OnResetAllToolbars)
    ON_BN_CLICKED(kIdcNew, &CQXVPToolbarsPage::OnNewToolbar)
    ON_BN_CLICKED(kIdcRename, &CQXVPToolbarsPage::OnRenameToolbar)
    ON_BN_CLICKED(kIdcDelete, &CQXVPToolbarsPage::OnDeleteToolbar)
END_MESSAGE_MAP()
// clang-format on

CQXVPToolbarsPage::CQXVPToolbarsPage(CFrameWnd* pParentFrame)
    : CPropertyPage(kIddToolbarsPage), m_pParentFrame(pParentFrame) {}

CQXVPToolbarsPage::~CQXVPToolbarsPage() = default;

void CQXVPToolbarsPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    // The members are attached to their controls on the first exchange, which the base
    // OnInitDialog makes, so they can be used right after that call.
    DDX_Control(pDX, kIdcTextLabels, m_wndTextLabels);
    DDX_Control(pDX, kIdcRename, m_bntRenameToolbar);
    DDX_Control(pDX, kIdcNew, m_btnNewToolbar);
    DDX_Control(pDX, kIdcDelete, m_btnDelete);
    DDX_Control(pDX, kIdcReset, m_btnReset);
    DDX_Control(pDX, kIdcToolbarList, m_wndToolbarList);
    DDX_Check(pDX, kIdcTextLabels, m_bTextLabels);
}

BOOL CQXVPToolbarsPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    // New is also disabled, since nothing else sets its state. Rename and Delete are only hidden,
    // because OnSelectToolbar sets their enabled state at each selection.
    if (!m_bUserDefinedToolbars) {
        ShowAndEnable(m_btnNewToolbar, FALSE);
        m_bntRenameToolbar.ShowWindow(SW_HIDE);
        m_btnDelete.ShowWindow(SW_HIDE);
    }
    // Null without a parent frame; then only toolbars that have no top-level frame either pass the
    // test below.
    const CFrameWnd* pTopFrame = m_pParentFrame != nullptr ? m_pParentFrame->GetTopLevelFrame() : nullptr;
    const CObList& allToolbars = CQXVPToolBar::GetAllToolbars();
    for (POSITION pos = allToolbars.GetHeadPosition(); pos != nullptr;) {
        auto* pToolBar = DYNAMIC_DOWNCAST(CQXVPToolBar, allToolbars.GetNext(pos));
        // Left out are toolbars without a window, drop-down toolbars, those of another top-level
        // frame and those that ask not to be listed. With two main windows open, each sheet thus
        // shows only its own frame's toolbars.
        if (pToolBar == nullptr || pToolBar->GetSafeHwnd() == nullptr ||
            pToolBar->IsKindOf(RUNTIME_CLASS(CQXVPDropDownToolBar)) ||
            pToolBar->GetTopLevelFrame() != pTopFrame || !pToolBar->IsShownInToolbarsList())
            continue;
        AddToolbarEntry(pToolBar, WindowTextOf(*pToolBar));
    }
    const auto* pSheet = DYNAMIC_DOWNCAST(CQXVPToolbarCustomize, GetParent());
    // The text labels box is offered only when the sheet was opened with that flag.
    if (pSheet == nullptr || (pSheet->GetFlags() & CQXVPToolbarCustomize::kTextLabels) == 0)
        m_wndTextLabels.ShowWindow(SW_HIDE);
    // An empty list still needs OnSelectToolbar, which then disables the buttons that work on a
    // selection.
    if (m_wndToolbarList.GetCount() > 0)
        SelectEntry(0);
    else
        OnSelectToolbar();
    return TRUE;
}

// Each entry carries a plain pointer to its toolbar as item data, and the other methods get back
// to the toolbar through it. The list does not own the toolbar, so the entry must go when the
// toolbar is deleted.
int CQXVPToolbarsPage::AddToolbarEntry(CQXVPToolBar* pToolBar, const CString& strName, int iIndex) {
    CString strShown = strName;
    if (strShown.IsEmpty())
        strShown.LoadString(kIdsUntitled);
    // InsertString answers the real position, which differs from iIndex when that is -1, so the
    // calls below use the answer.
    const int iEntry = m_wndToolbarList.InsertString(iIndex, strShown);
    m_wndToolbarList.SetItemDataPtr(iEntry, pToolBar);
    // Reads the toolbar's own visible style, so a toolbar that is only hidden along with its
    // parent still gets a tick.
    m_wndToolbarList.SetCheck(iEntry, (pToolBar->GetStyle() & WS_VISIBLE) != 0 ? 1 : 0);
    // A toolbar that must stay keeps its tick: the list refuses it with a beep.
    m_wndToolbarList.EnableCheck(iEntry, pToolBar->CanBeClosed());
    return iEntry;
}

// The range check also covers the -1 that GetCurSel gives without a selection, so callers can pass
// it straight in and test for null.
CQXVPToolBar* CQXVPToolbarsPage::ToolbarAt(int iEntry) const {
    if (iEntry < 0 || iEntry >= m_wndToolbarList.GetCount())
        return nullptr;
    return static_cast<CQXVPToolBar*>(m_wndToolbarList.GetItemDataPtr(iEntry));
}

// Compares pointers only and never reads through pToolBar.
int CQXVPToolbarsPage::FindToolbar(const CQXVPToolBar* pToolBar) const {
    for (int i = 0; i < m_wndToolbarList.GetCount(); ++i) {
        if (ToolbarAt(i) == pToolBar)
            return i;
    }
    return -1;
}

// SetCurSel sends no selection message, so OnSelectToolbar is called by hand. An index of -1
// clears the selection, and the buttons are disabled with it.
void CQXVPToolbarsPage::SelectEntry(int iEntry) {
    m_wndToolbarList.SetCurSel(iEntry);
    if (iEntry >= 0)
        m_wndToolbarList.SetTopIndex(iEntry);
    OnSelectToolbar();
}

void CQXVPToolbarsPage::OnSelectToolbar() {
    // The one place where a toolbar becomes the selected one; the button handlers work on this
    // member and not on the list.
    m_pSelectedToolbar = ToolbarAt(m_wndToolbarList.GetCurSel());
    const CQXVPToolBar* pToolBar = m_pSelectedToolbar;
    m_btnReset.EnableWindow(pToolBar != nullptr && pToolBar->CanBeRestored());
    m_btnDelete.EnableWindow(pToolBar != nullptr && pToolBar->IsUserDefined());
    m_bntRenameToolbar.EnableWindow(pToolBar != nullptr && pToolBar->IsUserDefined());
    m_wndTextLabels.EnableWindow(pToolBar != nullptr && pToolBar->AllowShowTextLabels());
    // UpdateData(FALSE) puts the toolbar's label setting into the box. Without a selection the box
    // keeps its last tick but is disabled.
    if (pToolBar != nullptr) {
        m_bTextLabels = pToolBar->AreTextLabels();
        UpdateData(FALSE);
    }
}

BOOL CQXVPToolbarsPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The list reports a changed check as a command with this notification code; it is caught
    // here, ahead of the message map.
    if (LOWORD(wParam) == kIdcToolbarList && HIWORD(wParam) == CLBN_CHKCHANGE) {
        OnToolbarCheckChanged();
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

// Takes the selected entry as the one whose check changed. The check already has its new state
// here, so it says what the toolbar should do now.
void CQXVPToolbarsPage::OnToolbarCheckChanged() {
    const int iEntry = m_wndToolbarList.GetCurSel();
    CQXVPToolBar* pToolBar = ToolbarAt(iEntry);
    if (pToolBar == nullptr)
        return;
    const BOOL bShow = m_wndToolbarList.GetCheck(iEntry) != 0;
    if (pToolBar->CanBeClosed()) {
        pToolBar->ShowControlBar(bShow, FALSE, TRUE);
        return;
    }
    // Puts the old state back: if the user cleared the tick, bShow is FALSE and the tick is set
    // again.
    m_wndToolbarList.SetCheck(iEntry, bShow ? 0 : 1);
    ::MessageBeep(static_cast<UINT>(-1));
}

// Double-clicking an entry works like clicking its check box: the check is flipped first, and the
// toolbar then follows the state read back from the list. A toolbar that cannot be closed keeps
// its check.
void CQXVPToolbarsPage::OnDblclkToolbarList() {
    const int iEntry = m_wndToolbarList.GetCurSel();
    CQXVPToolBar* pToolBar = ToolbarAt(iEntry);
    if (pToolBar == nullptr || !pToolBar->CanBeClosed()) {
        ::MessageBeep(static_cast<UINT>(-1));
        return;
    }
    m_wndToolbarList.SetCheck(iEntry, m_wndToolbarList.GetCheck(iEntry) != 0 ? 0 : 1);
    pToolBar->ShowControlBar(m_wndToolbarList.GetCheck(iEntry) != 0, FALSE, TRUE);
    OnSelectToolbar();
}

void CQXVPToolbarsPage::ShowToolBarCheck(CQXVPToolBar* pToolBar, BOOL bShow) {
    // Before the page is created there is no list to update; OnInitDialog later takes the checks
    // from the toolbars themselves.
    if (m_wndToolbarList.GetSafeHwnd() == nullptr)
        return;
    if (const int iEntry = FindToolbar(pToolBar); iEntry >= 0)
        m_wndToolbarList.SetCheck(iEntry, bShow ? 1 : 0);
}

void CQXVPToolbarsPage::OnShowTextLabels() {
    // Brings the box's new state into m_bTextLabels before it is passed to the toolbar.
    UpdateData();
    if (m_pSelectedToolbar != nullptr)
        m_pSelectedToolbar->EnableTextLabels(m_bTextLabels);
}

// The string resource is used as a format, so its placeholders must fit a single text argument.
BOOL CQXVPToolbarsPage::AskYesNo(UINT nIDPrompt, LPCTSTR lpszText) {
    CString strPrompt;
    strPrompt.LoadString(nIDPrompt);
    CString strQuestion;
    strQuestion.Format(strPrompt.GetString(), lpszText);
    return AfxMessageBox(strQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CQXVPToolbarsPage::OnResetToolbar() {
    // The null test comes first, so no question is asked when no toolbar is selected.
    if (m_pSelectedToolbar == nullptr || !AskYesNo(kIdsResetToolbar, WindowTextOf(*m_pSelectedToolbar)))
        return;
    m_pSelectedToolbar->RestoreOriginalState();
}

// Resets the command images first and the toolbars after them, following a single question for
// everything.
void CQXVPToolbarsPage::OnResetAllToolbars() {
    if (!AskYesNo(kIdsResetAll, L""))
        return;
    CQXVPCommandManager* pManager = GetCommandManager();
    // Clearing comes before the defaults are set again, so a command without a default image does
    // not keep the one it was given.
    pManager->ClearAllCmdImages();
    const auto& defaultImages = CQXVPToolBar::GetDefaultImages();
    for (POSITION pos = defaultImages.GetStartPosition(); pos != nullptr;) {
        UINT uiCmd = 0;
        int iImage = -1;
        defaultImages.GetNextAssoc(pos, uiCmd, iImage);
        pManager->SetCmdImage(uiCmd, iImage, FALSE);
    }
    for (int i = 0; i < m_wndToolbarList.GetCount(); ++i) {
        // Entries are made only by AddToolbarEntry, which stores the toolbar, so the pointer is
        // not tested here. Toolbars that cannot be restored are passed over.
        if (CQXVPToolBar* pToolBar = ToolbarAt(i); pToolBar->CanBeRestored())
            pToolBar->RestoreOriginalState();
    }
}

void CQXVPToolbarsPage::OnNewToolbar() {
    CToolbarNameDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    if (m_pParentFrame == nullptr) {
        ::MessageBeep(static_cast<UINT>(-1));
        return;
    }
    // The frame creates the toolbar and answers with its pointer; null means none was made, and
    // the list stays as it is. The name's buffer belongs to dlg, which outlives the sent message.
    auto* pToolBar = reinterpret_cast<CQXVPToolBar*>(m_pParentFrame->SendMessage(
        QXVTOOLBAR_CREATE, 0, reinterpret_cast<LPARAM>(dlg.m_strToolbarName.GetString())));
    if (pToolBar == nullptr)
        return;
    const int iEntry = AddToolbarEntry(pToolBar, dlg.m_strToolbarName);
    // Ticks the new toolbar whatever visible style AddToolbarEntry found on its window.
    m_wndToolbarList.SetCheck(iEntry, 1);
    SelectEntry(iEntry);
}

void CQXVPToolbarsPage::OnRenameToolbar() {
    CQXVPToolBar* pToolBar = m_pSelectedToolbar;
    if (pToolBar == nullptr)
        return;
    CToolbarNameDlg dlg(this);
    dlg.m_strToolbarName = WindowTextOf(*pToolBar);
    if (dlg.DoModal() != IDOK)
        return;
    pToolBar->SetWindowText(dlg.m_strToolbarName);
    // A floating toolbar's title is shown by the mini frame around it, so that window needs the
    // new text and a redraw of its caption as well.
    if (pToolBar->IsFloating()) {
        if (CQXVPMiniFrameWnd* pMiniFrame = pToolBar->GetParentMiniFrame(TRUE)) {
            pMiniFrame->SetWindowText(dlg.m_strToolbarName);
            ::RedrawWindow(pMiniFrame->GetSafeHwnd(), nullptr, nullptr,
                           RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
        }
    }
    // A list box cannot change an entry's text in place, so the entry is removed and added again
    // at the same index: the third entry goes out at 2 and comes back at 2. AddToolbarEntry
    // restores its pointer and check.
    const int iOld = FindToolbar(pToolBar);
    m_wndToolbarList.DeleteString(static_cast<UINT>(iOld));
    SelectEntry(AddToolbarEntry(pToolBar, dlg.m_strToolbarName, iOld));
}

void CQXVPToolbarsPage::OnDeleteToolbar() {
    CQXVPToolBar* pToolBar = m_pSelectedToolbar;
    if (pToolBar == nullptr)
        return;
    if (m_pParentFrame == nullptr) {
        ::MessageBeep(static_cast<UINT>(-1));
        return;
    }
    if (!AskYesNo(kIdsDeleteToolbar, WindowTextOf(*pToolBar)))
        return;
    const int iEntry = FindToolbar(pToolBar);
    // The frame does the deleting and answers 0 when it did not; the entry and the selection then
    // stay.
    if (m_pParentFrame->SendMessage(QXVTOOLBAR_DELETE, 0, reinterpret_cast<LPARAM>(pToolBar)) == 0) {
        ::MessageBeep(static_cast<UINT>(-1));
        return;
    }
    // The toolbar is gone: neither the list nor the buttons may reach it again.
    m_pSelectedToolbar = nullptr;
    m_wndToolbarList.DeleteString(static_cast<UINT>(iEntry));
    // The first remaining toolbar is selected, or none when the list is now empty.
    SelectEntry(m_wndToolbarList.GetCount() > 0 ? 0 : -1);
}
