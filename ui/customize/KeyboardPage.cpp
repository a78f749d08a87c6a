/*
 * Runs the page from one working copy, m_Entries, of the table that belongs to the selected view
 * type. Choosing a view type reloads the copy and choosing a category refills the command list;
 * both end in OnSelchangeCommandsList, which lists the command's keys and judges the typed
 * shortcut again. Assigning and removing build a changed copy and pass it to SetEntries. The rows
 * of the lists carry pointers or indexes as item data, so the key list has to be rebuilt whenever
 * m_Entries changes.
 */
#include "ui/customize/KeyboardPage.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/DDX.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/MessageMap.h"
#include "platform/afx/MultiDocTemplate.h"
#include "platform/afx/WinApp.h"
#include "platform/gdi/Image.h"
#include "platform/user/AcceleratorApi.h"
#include "platform/user/WindowApi.h"
#include "ui/customize/KeyboardManager.h"
#include "ui/customize/ToolbarCustomize.h"
#include "ui/toolbars/ToolbarButton.h"

#include <algorithm>

namespace {

constexpr UINT kIddKeyboardPage = 16136;
constexpr int kIdcKeyboardDescription = 16514;
constexpr int kIdcViewIcon = 16526;
constexpr int kIdcAssignedTo = 16527;
constexpr int kIdcAssignedToTitle = 16528;
constexpr int kIdcCategory = 16601;
constexpr int kIdcKeyCommands = 16641;
constexpr int kIdcViewType = 16642;
constexpr int kIdcCurrentKeys = 16643;
constexpr int kIdcNewKey = 16644;
constexpr int kIdcAssign = 16645;
constexpr int kIdcRemove = 16646;
constexpr int kIdcKeyResetAll = 16647;
constexpr UINT kIdsUnassigned = 16009;
constexpr UINT kIdsDefaultTarget = 16114;
constexpr UINT kIdsResetKeyboard = 16115;

// Two entries are the same key when their keys and the FVIRTKEY, FSHIFT, FCONTROL and FALT bits agree.
bool SameKey(const ACCEL& a, const ACCEL& b) {
    // The mask leaves out FNOINVERT (0x02), which does not affect which key is pressed: flags 0x0B
    // and 0x09 both come to 0x09 and count as the same Ctrl key.
    constexpr BYTE kKeyBits = 0x1D;
    return a.key == b.key && (a.fVirt & kKeyBits) == (b.fVirt & kKeyBits);
}

} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CQXVPKeyboardPage, CPropertyPage)
    ON_CBN_SELCHANGE(kIdcCategory, &CQXVPKeyboardPage::OnSelchangeCategory)
    ON_LBN_SELCHANGE(kIdcKeyCommands, &CQXVPKeyboardPage::OnSelchangeCommandsList)
    ON_LBN_SELCHANGE(kIdcCurrentKeys, &CQXVPKeyboardPage::OnSelchangeCurrentKeysList)
    ON_EN_UPDATE(kIdcNewKey, &CQXVPKeyboardPage::OnUpdateNewShortcutKey)
    ON_CBN_SELCHANGE(kIdcViewType, &CQXVPKeyboardPage::OnSelchangeViewType)
    ON_BN_CLICKED(kIdcAssign, &CQXVPKeyboardPage::OnAssign)
    ON_BN_CLICKED(kIdcRemove, &CQXVPKeyboardPage::OnRemove)
    ON_BN_CLICKED(kIdcKeyResetAll, &CQXVPKeyboardPage::OnResetAll)
END_MESSAGE_MAP()
// clang-format on

CQXVPKeyboardPage::CQXVPKeyboardPage(CFrameWnd* pParentFrame, BOOL bAutoSet)
    : CPropertyPage(kIddKeyboardPage), m_pParentFrame(pParentFrame), m_bAutoSet(bAutoSet) {}

CQXVPKeyboardPage::~CQXVPKeyboardPage() = default;

void CQXVPKeyboardPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, kIdcAssignedToTitle, m_wndAssignedToTitle);
    DDX_Control(pDX, kIdcNewKey, m_wndNewKey);
    DDX_Control(pDX, kIdcViewType, m_wndViewTypeList);
    DDX_Control(pDX, kIdcViewIcon, m_wndViewIcon);
    DDX_Control(pDX, kIdcRemove, m_wndRemoveButton);
    DDX_Control(pDX, kIdcCurrentKeys, m_wndCurrentKeysList);
    DDX_Control(pDX, kIdcKeyCommands, m_wndCommandsList);
    DDX_Control(pDX, kIdcCategory, m_wndCategoryList);
    DDX_Control(pDX, kIdcAssign, m_wndAssignButton);
    DDX_Text(pDX, kIdcKeyboardDescription, m_strDescription);
    DDX_Text(pDX, kIdcAssignedTo, m_strAssignedTo);
}

BOOL CQXVPKeyboardPage::OnInitDialog() {
    // The base call runs the data exchange that attaches the control members; the lists cannot be
    // filled before it.
    CPropertyPage::OnInitDialog();
    if (auto* pSheet = DYNAMIC_DOWNCAST(CQXVPToolbarCustomize, GetParent()))
        pSheet->FillCategoryCombo(m_wndCategoryList, FALSE);
    m_wndCategoryList.SetCurSel(0);

    if (m_bAutoSet) {
        for (CMultiDocTemplate* pTemplate : AfxGetMultiDocTemplates()) {
            if (pTemplate->m_hAccelTable == nullptr)
                continue;
            CString strName;
            // A template without a name for new files has nothing to show in the list and is left
            // out.
            if (!pTemplate->GetDocString(strName, CDocTemplate::fileNewName) || strName.IsEmpty())
                continue;
            const int iIndex = m_wndViewTypeList.AddString(strName);
            m_wndViewTypeList.SetItemDataPtr(iIndex, pTemplate);
        }
    }
    if (m_pParentFrame != nullptr && m_pParentFrame->m_hAccelTable != nullptr) {
        CString strDefault;
        strDefault.LoadString(kIdsDefaultTarget);
        // Added last, so the index returned is still right for the selection even if the box sorts
        // its rows.
        const int iIndex = m_wndViewTypeList.AddString(strDefault);
        // The null pointer marks the default target, which is what SelectedTemplate then returns
        // for this row.
        m_wndViewTypeList.SetItemDataPtr(iIndex, nullptr);
        m_wndViewTypeList.SetCurSel(iIndex);
    } else {
        m_wndViewTypeList.SetCurSel(0);
    }
    // The view type goes first: it fills m_Entries, which OnSelchangeCategory needs when it ends
    // by showing the first command's keys.
    OnSelchangeViewType();
    OnSelchangeCategory();
    return TRUE;
}

// Null stands both for the default row and for no selection. Callers treat the two alike and fall
// back to the parent frame.
CMultiDocTemplate* CQXVPKeyboardPage::SelectedTemplate() const {
    const int iSel = m_wndViewTypeList.GetCurSel();
    return iSel >= 0 ? static_cast<CMultiDocTemplate*>(m_wndViewTypeList.GetItemDataPtr(iSel)) : nullptr;
}

void CQXVPKeyboardPage::OnSelchangeViewType() {
    CMultiDocTemplate* pTemplate = SelectedTemplate();
    HICON hIcon = nullptr;
    if (pTemplate != nullptr) {
        hIcon = ::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(pTemplate->GetResourceID()));
        m_Entries = CQXVPKeyboardManager::GetEntries(pTemplate->m_hAccelTable);
    } else {
        // The default target has no template resource to load an icon from, so the icon of the
        // frame's window class is shown.
        if (m_pParentFrame != nullptr)
            hIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(m_pParentFrame->GetSafeHwnd(), GCLP_HICON));
        m_Entries = CQXVPKeyboardManager::GetEntries(m_pParentFrame != nullptr ? m_pParentFrame->m_hAccelTable
                                                                               : nullptr);
    }
    m_wndViewIcon.SetIcon(hIcon);
    // The indexes held by the key list belong to the former entries, so the list is rebuilt.
    OnSelchangeCommandsList();
}

void CQXVPKeyboardPage::OnSelchangeCategory() {
    m_wndCommandsList.ResetContent();
    m_wndCurrentKeysList.ResetContent();
    const int iCategory = m_wndCategoryList.GetCurSel();
    const auto* pButtons = iCategory >= 0 ? static_cast<const CQXVPToolbarCustomize::ButtonList*>(
                                                m_wndCategoryList.GetItemDataPtr(iCategory))
                                          : nullptr;
    if (pButtons != nullptr) {
        CString strCategory;
        m_wndCategoryList.GetLBText(iCategory, strCategory);
        const BOOL bAllCommands = strCategory == m_strAllCommands;
        for (const auto& pButton : *pButtons) {
            // Entries whose command may not be customised are loaded with command 0; a button of
            // id 0 in the list would show them as its own keys.
            if (pButton->m_nID == 0 || pButton->m_nID == static_cast<UINT>(-1))
                continue;
            // Commands of the same text are told apart by their menu paths.
            int nSameText = 0;
            // The count includes the button itself, so two commands called "Open" each get 2 and
            // both show their paths, while a text used once gets 1.
            for (const auto& pOther : *pButtons)
                nSameText += pOther->m_strText == pButton->m_strText ? 1 : 0;
            const BOOL bPath = !pButton->m_strTextCustom.IsEmpty() && (bAllCommands || nSameText >= 2);
            const int iIndex =
                m_wndCommandsList.AddString(bPath ? pButton->m_strTextCustom : pButton->m_strText);
            // The row keeps a raw pointer, later copied to m_pSelButton, so the category's buttons
            // must outlive this list.
            m_wndCommandsList.SetItemDataPtr(iIndex, pButton.get());
        }
    }
    // Selecting from code sends no selection message, so the handler is called directly. In an
    // empty list nothing is selected and m_pSelButton becomes null.
    m_wndCommandsList.SetCurSel(0);
    OnSelchangeCommandsList();
}

void CQXVPKeyboardPage::OnSelchangeCommandsList() {
    const int iSel = m_wndCommandsList.GetCurSel();
    m_pSelButton =
        iSel >= 0 ? static_cast<CQXVPToolbarButton*>(m_wndCommandsList.GetItemDataPtr(iSel)) : nullptr;
    m_strDescription.Empty();
    if (m_pSelButton != nullptr && m_pParentFrame != nullptr)
        m_pParentFrame->GetMessageString(m_pSelButton->m_nID, m_strDescription);
    ShowCommandKeys();
    m_wndNewKey.EnableWindow(m_pSelButton != nullptr);
    // Shows the description, but also writes whatever m_strAssignedTo still holds; the call that
    // follows works that text out afresh.
    UpdateData(FALSE);
    OnUpdateNewShortcutKey();
}

void CQXVPKeyboardPage::ShowCommandKeys() {
    m_wndCurrentKeysList.ResetContent();
    m_iSelectedKey = -1;
    if (m_pSelButton != nullptr) {
        for (size_t i = 0; i < m_Entries.size(); ++i) {
            if (m_Entries[i].cmd != m_pSelButton->m_nID)
                continue;
            CString strKey;
            CQXVPKeyHelper(&m_Entries[i]).Format(strKey);
            const int iIndex = m_wndCurrentKeysList.AddString(strKey);
            // The row holds the entry's index in m_Entries, not its place in the list: if entries
            // 3 and 7 belong to the command, the rows carry 3 and 7. OnRemove erases by this
            // index.
            m_wndCurrentKeysList.SetItemData(iIndex, i);
        }
    }
    // The refilled list has no selection, so this turns the Remove button off.
    OnSelchangeCurrentKeysList();
}

void CQXVPKeyboardPage::OnSelchangeCurrentKeysList() {
    const int iSel = m_wndCurrentKeysList.GetCurSel();
    m_iSelectedKey = iSel >= 0 ? static_cast<int>(m_wndCurrentKeysList.GetItemData(iSel)) : -1;
    m_wndRemoveButton.EnableWindow(m_iSelectedKey >= 0);
}

void CQXVPKeyboardPage::OnUpdateNewShortcutKey() {
    m_wndAssignedToTitle.ShowWindow(SW_HIDE);
    // Assign starts disabled and is enabled again in one case: a complete shortcut that no entry
    // holds, with a command selected.
    m_wndAssignButton.EnableWindow(FALSE);
    m_strAssignedTo.Empty();
    if (m_wndNewKey.IsKeyDefined()) {
        const ACCEL& accel = m_wndNewKey.GetAccel();
        // The whole table is searched, so a key the selected command already has counts as taken
        // too.
        const auto found = std::find_if(m_Entries.begin(), m_Entries.end(),
                                        [&](const ACCEL& e) { return SameKey(e, accel); });
        if (found != m_Entries.end()) {
            const auto* pSheet = DYNAMIC_DOWNCAST(CQXVPToolbarCustomize, GetParent());
            LPCTSTR lpszCommand = pSheet != nullptr ? pSheet->FindCommandText(found->cmd) : nullptr;
            // The marks stand in when no text is found for the command, or when the parent is not
            // the customization sheet.
            m_strAssignedTo = lpszCommand != nullptr ? lpszCommand : L"????";
        } else {
            m_strAssignedTo.LoadString(kIdsUnassigned);
            m_wndAssignButton.EnableWindow(m_pSelButton != nullptr);
        }
        m_wndAssignedToTitle.ShowWindow(SW_SHOW);
    }
    // Writes this one field, where UpdateData(FALSE) would rewrite the description as well.
    SetDlgItemText(kIdcAssignedTo, m_strAssignedTo);
}

// The manager receives the whole table, not the difference. The parent frame it is also given
// matters when SelectedTemplate returns null, that is, for the default target.
void CQXVPKeyboardPage::SetEntries(std::vector<ACCEL> entries) {
    m_Entries = std::move(entries);
    if (g_pKeyboardManager != nullptr)
        g_pKeyboardManager->SetAcceleratorEntries(SelectedTemplate(), m_Entries.data(),
                                                  static_cast<int>(m_Entries.size()), m_pParentFrame);
}

void CQXVPKeyboardPage::OnAssign() {
    if (m_pSelButton == nullptr || !m_wndNewKey.IsKeyDefined())
        return;
    ACCEL accel = m_wndNewKey.GetAccel();
    accel.cmd = static_cast<WORD>(m_pSelButton->m_nID);
    // The sheet can refuse the assignment. Nothing has changed by then, and the typed shortcut
    // stays in the edit.
    if (auto* pSheet = DYNAMIC_DOWNCAST(CQXVPToolbarCustomize, GetParent());
        pSheet != nullptr && !pSheet->ConfirmKeyAssignment(m_pSelButton->m_nID, accel))
        return;
    std::vector<ACCEL> entries = m_Entries;
    entries.push_back(accel);
    SetEntries(std::move(entries));
    // Resetting comes before the refresh: with no key defined, OnUpdateNewShortcutKey disables
    // Assign, so the same entry cannot be added twice. Focus then moves to the command list, as a
    // disabled button should not keep it.
    m_wndNewKey.ResetKey();
    ShowCommandKeys();
    OnUpdateNewShortcutKey();
    ::SetFocus(m_wndCommandsList.GetSafeHwnd());
}

void CQXVPKeyboardPage::OnRemove() {
    if (m_iSelectedKey < 0 || m_iSelectedKey >= static_cast<int>(m_Entries.size()))
        return;
    std::vector<ACCEL> entries = m_Entries;
    entries.erase(entries.begin() + m_iSelectedKey);
    SetEntries(std::move(entries));
    // The full refresh also judges the typed shortcut again, because the key just removed may be
    // the one it was blocked by.
    OnSelchangeCommandsList();
    ::SetFocus(m_wndCommandsList.GetSafeHwnd());
}

void CQXVPKeyboardPage::OnResetAll() {
    CString strQuestion;
    strQuestion.LoadString(kIdsResetKeyboard);
    if (AfxMessageBox(strQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (g_pKeyboardManager != nullptr)
        g_pKeyboardManager->ResetAllAccelerators();
    // Sent after the tables are back. SendMessage returns when the frame has handled it, so the
    // entries read next include anything the frame did in response.
    if (m_pParentFrame != nullptr)
        m_pParentFrame->SendMessage(::RegisterWindowMessageW(L"QXVTOOLBAR_RESETKEYBOARD"));
    OnSelchangeViewType();
}
