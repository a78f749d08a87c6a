/*
 * Lets the user pick a view and choose the command its double click runs. OnInitDialog fills both
 * lists and selects the first view; that selection, like each later one, reaches
 * OnItemchangedListViews, which records the view's id and sets the buttons and command list from
 * the mouse manager. The button and command handlers then act on that recorded id and write
 * straight to the manager, so the page has nothing to apply on closing. While no view has been
 * selected the id is -1 and those handlers only beep.
 */
#include "ui/customize/MousePage.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/DDX.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/MessageMap.h"
#include "platform/controls/CommCtrl.h"
#include "platform/gdi/Image.h"
#include "platform/user/Sound.h"
#include "platform/user/SystemApi.h"
#include "ui/customize/MouseManager.h"
#include "ui/customize/ToolbarCustomize.h"

namespace {

constexpr UINT kIddMousePage = 16135;
constexpr int kIdcMouseDescription = 16514;
constexpr int kIdcListOfViews = 16631;
constexpr int kIdcNoDoubleClick = 16632;
constexpr int kIdcAssociate = 16633;
constexpr int kIdcListOfCommands = 16634;

} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CQXVPMousePage, CPropertyPage)
    ON_BN_CLICKED(kIdcNoDoubleClick, &CQXVPMousePage::OnNoDoubleClick)
    ON_BN_CLICKED(kIdcAssociate, &CQXVPMousePage::OnAssignDoubleClick)
    ON_LBN_SELCHANGE(kIdcListOfCommands, &CQXVPMousePage::OnSelchangeListOfCommands)
    ON_NOTIFY(LVN_ITEMCHANGED, kIdcListOfViews, &CQXVPMousePage::OnItemchangedListViews)
END_MESSAGE_MAP()
// clang-format on

CQXVPMousePage::CQXVPMousePage() : CPropertyPage(kIddMousePage) {}

CQXVPMousePage::~CQXVPMousePage() = default;

// Runs first from the base OnInitDialog and attaches the wrappers to the dialog's controls, so
// none of them may be used before that. The description is bound twice, as a window to enable and
// as text.
void CQXVPMousePage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, kIdcListOfViews, m_wndListOfViews);
    DDX_Control(pDX, kIdcListOfCommands, m_wndListOfCommands);
    DDX_Control(pDX, kIdcNoDoubleClick, m_wndNoDoubleClick);
    DDX_Control(pDX, kIdcAssociate, m_wndAssociate);
    DDX_Control(pDX, kIdcMouseDescription, m_wndCommandDescription);
    DDX_Text(pDX, kIdcMouseDescription, m_strCommandDescription);
}

BOOL CQXVPMousePage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    // Without a manager both lists stay empty and the current view id stays -1, so the handlers
    // refuse to act.
    if (g_pMouseManager == nullptr)
        return TRUE;
    CStringList listOfViews;
    g_pMouseManager->GetViewNames(listOfViews);

    const int cxIcon = ::GetSystemMetrics(SM_CXSMICON);
    // The image list is a member because the list control only refers to it while drawing; it has
    // to live as long as the page.
    m_ViewsImages.Create(cxIcon, ::GetSystemMetrics(SM_CYSMICON), ILC_COLOR32 | ILC_MASK, 0, 1);
    m_wndListOfViews.SetImageList(&m_ViewsImages, LVSIL_SMALL);
    m_wndListOfViews.InsertColumn(0, L"");

    // Alphabetical by the names' codes: each goes before the first item whose name is greater.
    int iMaxWidth = 0;
    for (POSITION pos = listOfViews.GetHeadPosition(); pos != nullptr;) {
        const CString strViewName = listOfViews.GetNext(pos);
        const int iId = g_pMouseManager->GetViewIdByName(strViewName);
        int iImage = -1;
        if (const UINT uiIconId = g_pMouseManager->GetViewIconId(iId); uiIconId != 0) {
            if (const HICON hIcon = ::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(uiIconId))) {
                iImage = m_ViewsImages.Add(hIcon);
                ::DestroyIcon(hIcon);
            }
        }
        int iIndex = 0;
        // With "Chart" and "Text" in the list, "Map" passes "Chart", stops at "Text" and goes in
        // at index 1.
        while (iIndex < m_wndListOfViews.GetItemCount() &&
               m_wndListOfViews.GetItemText(iIndex, 0) < strViewName)
            ++iIndex;
        iIndex = m_wndListOfViews.InsertItem(iIndex, strViewName, iImage);
        // The row carries the view's id, which OnItemchangedListViews reads back. The index
        // returned by InsertItem is used, as that is where the row really went.
        m_wndListOfViews.SetItemData(iIndex, static_cast<DWORD_PTR>(iId));
        iMaxWidth = std::max(iMaxWidth, m_wndListOfViews.GetStringWidth(strViewName));
    }
    // Leaves room for the icon and a margin beside the widest name: 80 pixels of text and a
    // 16-pixel icon give 80 + 10 + 16 = 106.
    m_wndListOfViews.SetColumnWidth(0, iMaxWidth + 10 + cxIcon);

    if (auto* pSheet = DYNAMIC_DOWNCAST(CQXVPToolbarCustomize, GetParent()))
        pSheet->FillAllCommandsList(m_wndListOfCommands);

    // Selecting the row sends LVN_ITEMCHANGED, which sets up the rest of the page. The command
    // list has to be filled before this, or SelectCommand would find nothing to select.
    if (m_wndListOfViews.GetItemCount() > 0) {
        m_wndListOfViews.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_wndListOfViews.EnsureVisible(0, FALSE);
    } else {
        EnableCommands(FALSE);
    }
    return TRUE;
}

void CQXVPMousePage::EnableCommands(BOOL bEnable) {
    m_wndListOfCommands.EnableWindow(bEnable);
    m_wndCommandDescription.EnableWindow(bEnable);
    // Switching off also clears the selection and the prompt, so no command of an earlier view
    // stays visible. Switching on leaves both for SelectCommand to fill.
    if (!bEnable) {
        m_wndListOfCommands.SetCurSel(-1);
        m_strCommandDescription.Empty();
        m_wndCommandDescription.SetWindowText(m_strCommandDescription);
    }
}

void CQXVPMousePage::OnItemchangedListViews(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    const auto* pNMListView = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
    if ((pNMListView->uChanged & LVIF_STATE) == 0 || g_pMouseManager == nullptr)
        return;
    // One click can send several notifications, for the row losing the selection and the row
    // gaining it. Asking the list for its present selection gives the same answer whichever
    // arrives; when nothing is selected, the page stays with the last view.
    const int iSelected = m_wndListOfViews.GetNextItem(-1, LVNI_SELECTED);
    if (iSelected < 0)
        return;
    m_iCurrViewId = static_cast<int>(m_wndListOfViews.GetItemData(iSelected));
    // Command 0 means the view has none: exactly one of the two buttons is checked, and the
    // command list is usable only for a view with a command.
    const UINT uiCmd = g_pMouseManager->GetViewCommand(m_iCurrViewId);
    m_wndNoDoubleClick.SetCheck(uiCmd == 0 ? BST_CHECKED : BST_UNCHECKED);
    m_wndAssociate.SetCheck(uiCmd != 0 ? BST_CHECKED : BST_UNCHECKED);
    EnableCommands(uiCmd != 0);
    if (uiCmd != 0)
        SelectCommand(uiCmd);
}

void CQXVPMousePage::OnNoDoubleClick() {
    if (m_iCurrViewId < 0 || g_pMouseManager == nullptr) {
        ::MessageBeep(static_cast<UINT>(-1));
        return;
    }
    // Command 0 erases the view's entry, so associating the view again starts with no command
    // chosen.
    g_pMouseManager->SetViewCommand(m_iCurrViewId, 0);
    EnableCommands(FALSE);
}

void CQXVPMousePage::OnAssignDoubleClick() {
    if (m_iCurrViewId < 0 || g_pMouseManager == nullptr) {
        ::MessageBeep(static_cast<UINT>(-1));
        return;
    }
    // A view already associated keeps its command: only choosing another one changes it.
    EnableCommands(TRUE);
    // Nothing is stored here. A view without a command still has none in the manager until a
    // command is picked in the list.
    if (const UINT uiCmd = g_pMouseManager->GetViewCommand(m_iCurrViewId); uiCmd != 0)
        SelectCommand(uiCmd);
}

void CQXVPMousePage::OnSelchangeListOfCommands() {
    const int iSelected = m_wndListOfCommands.GetCurSel();
    if (m_iCurrViewId < 0 || g_pMouseManager == nullptr || iSelected < 0) {
        ::MessageBeep(static_cast<UINT>(-1));
        return;
    }
    // Each row's item data is its command id, the same value SelectCommand searches for.
    const UINT uiCmd = static_cast<UINT>(m_wndListOfCommands.GetItemData(iSelected));
    g_pMouseManager->SetViewCommand(m_iCurrViewId, uiCmd);
    // Updates the prompt for the new command. Selecting a row from code sends no LBN_SELCHANGE, so
    // this does not come back into the handler.
    SelectCommand(uiCmd);
}

BOOL CQXVPMousePage::SelectCommand(UINT uiCmd) {
    m_strCommandDescription.Empty();
    // The prompt the customized frame shows for the command on its status bar.
    const auto* pSheet = DYNAMIC_DOWNCAST(CQXVPToolbarCustomize, GetParent());
    // The frame being customized is asked first and the main window stands in when the sheet gives
    // none. With neither, the description stays empty.
    CFrameWnd* pFrame = pSheet != nullptr ? pSheet->GetParentFrame() : nullptr;
    if (pFrame == nullptr)
        pFrame = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
    if (pFrame != nullptr)
        pFrame->GetMessageString(uiCmd, m_strCommandDescription);
    m_wndCommandDescription.SetWindowText(m_strCommandDescription);
    // The first row with the command wins and is scrolled to the top of the list, even if the user
    // clicked a later row with the same command.
    for (int i = 0; i < m_wndListOfCommands.GetCount(); ++i) {
        if (static_cast<UINT>(m_wndListOfCommands.GetItemData(i)) == uiCmd) {
            m_wndListOfCommands.SetCurSel(i);
            m_wndListOfCommands.SetTopIndex(i);
            return TRUE;
        }
    }
    return FALSE;
}
