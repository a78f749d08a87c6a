/*
 * Keeps the items in a one-column report list view and runs the in-place edit over it. The list
 * view's notifications reach OnNotify and its mouse messages PreTranslateMessage; both can lead to
 * EditItem, which selects the item, opens the list view's label editor, attaches m_wndEdit to that
 * window and calls EnableButtons(FALSE). The edit ends with LVN_ENDLABELEDITW, where the text goes
 * to OnEndEditLabel before EnableButtons(TRUE). The item methods test the list view's handle,
 * directly or through GetCount, so they do nothing until CreateList has made the window.
 */
#include "ui/controls/EditListBox.h"

#include "platform/afx/AfxWin.h"
#include "platform/controls/CommCtrl.h"
#include "platform/user/Capture.h"
#include "platform/user/Focus.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CQXVPEditListBox, CQXVPEditListBase)

namespace {
constexpr UINT kEditListViewId = 1;
constexpr DWORD kEditListViewStyle = WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                                     LVS_EDITLABELS | LVS_NOCOLUMNHEADER;
} // namespace

CQXVPEditListBox::~CQXVPEditListBox() = default;

BOOL CQXVPEditListBox::CreateList() {
    if (!m_wndList.CreateEx(WS_EX_CLIENTEDGE, kEditListViewStyle, CRect(0, 0, 0, 0), this, kEditListViewId))
        return FALSE;
    m_wndList.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    // A report view shows its items through a column, so one is needed even though
    // LVS_NOCOLUMNHEADER hides its heading. AdjustColumnWidth gives it its width.
    m_wndList.InsertColumn(0, L"");
    return TRUE;
}

void CQXVPEditListBox::AdjustColumnWidth() {
    if (m_wndList.GetSafeHwnd() == nullptr)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    // Room for a vertical scroll bar is kept whether or not one is showing, so that its arrival
    // does not push the column out of view. With a client width of 200, edges of 2 and a bar of 17
    // the column gets 200 - 4 - 17 = 179.
    m_wndList.SetColumnWidth(0, rectClient.Width() - 2 * ::GetSystemMetrics(SM_CXEDGE) -
                                    ::GetSystemMetrics(SM_CXVSCROLL));
}

// ---- Items ----

int CQXVPEditListBox::AddItem(const CString& strText, DWORD_PTR dwData, int iIndex) {
    if (m_wndList.GetSafeHwnd() == nullptr)
        return -1;
    if (iIndex < 0)
        iIndex = m_wndList.GetItemCount();
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE;
    item.iItem = iIndex;
    item.pszText = const_cast<LPWSTR>(strText.GetString());
    item.lParam = static_cast<LPARAM>(dwData);
    // The image is not stored: the list view asks for it with LVN_GETDISPINFOW, and OnNotify
    // answers from GetItemImage.
    item.iImage = I_IMAGECALLBACK;
    const int iItem = m_wndList.InsertItem(&item);
    if (iItem == 0)
        SelectItem(0);
    return iItem;
}

BOOL CQXVPEditListBox::RemoveItem(int iIndex) {
    // GetCount is -1 without a window, so this test refuses every index then.
    if (iIndex < 0 || iIndex >= GetCount())
        return FALSE;
    const BOOL bWasSelected = GetSelItem() == iIndex;
    if (!m_wndList.DeleteItem(iIndex))
        return FALSE;
    // With three items, removing the selected item 1 selects the new item 1; removing the selected
    // item 2 leaves a count of 2, so item 1 is taken.
    if (bWasSelected && GetCount() > 0)
        SelectItem(iIndex < GetCount() ? iIndex : GetCount() - 1);
    return TRUE;
}

int CQXVPEditListBox::GetCount() const {
    return m_wndList.GetSafeHwnd() != nullptr ? m_wndList.GetItemCount() : -1;
}

int CQXVPEditListBox::GetSelItem() const {
    return m_wndList.GetSafeHwnd() != nullptr ? m_wndList.GetNextItem(-1, LVNI_SELECTED) : -1;
}

BOOL CQXVPEditListBox::SelectItem(int iItem) {
    if (m_wndList.GetSafeHwnd() == nullptr)
        return FALSE;
    if (!m_wndList.SetItemState(iItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED))
        return FALSE;
    return m_wndList.EnsureVisible(iItem, FALSE);
}

CString CQXVPEditListBox::GetItemText(int iIndex) const {
    return m_wndList.GetSafeHwnd() != nullptr ? m_wndList.GetItemText(iIndex, 0) : CString();
}

void CQXVPEditListBox::SetItemText(int iIndex, const CString& strText) {
    if (m_wndList.GetSafeHwnd() != nullptr)
        m_wndList.SetItemText(iIndex, 0, strText);
}

DWORD_PTR CQXVPEditListBox::GetItemData(int iIndex) const {
    return m_wndList.GetSafeHwnd() != nullptr ? m_wndList.GetItemData(iIndex) : 0;
}

void CQXVPEditListBox::SetItemData(int iIndex, DWORD_PTR dwData) {
    if (m_wndList.GetSafeHwnd() != nullptr)
        m_wndList.SetItemData(iIndex, dwData);
}

CQXVPEditListEdit* CQXVPEditListBox::GetEditControl() {
    return m_wndEdit.GetSafeHwnd() != nullptr ? &m_wndEdit : nullptr;
}

// ---- Editing ----

BOOL CQXVPEditListBox::EditItem(int iIndex) {
    if (m_wndList.GetSafeHwnd() == nullptr)
        return FALSE;
    // The edit ends on the selected item: the one edited is selected first (New appends one that
    // is not).
    if (!SelectItem(iIndex))
        return FALSE;
    ::SetFocus(m_wndList.GetSafeHwnd());
    // EditLabel needs both the LVS_EDITLABELS style and the focus on the list view to give an edit
    // box.
    CWnd* pEdit = m_wndList.EditLabel(iIndex);
    if (pEdit == nullptr)
        return FALSE;
    CRect rectEdit;
    pEdit->GetWindowRect(rectEdit);
    m_wndList.ScreenToClient(rectEdit);
    CRect rectList;
    m_wndList.GetClientRect(rectList);
    // The list view sizes its box to the label. The right edge is moved out as far as the list
    // view's width allows, less the edges and a scroll bar's room, in the list view's coordinates
    // that BeginEdit expects.
    rectEdit.right = rectEdit.left + rectList.Width() - 2 * ::GetSystemMetrics(SM_CXEDGE) -
                     ::GetSystemMetrics(SM_CXVSCROLL);
    if (!m_wndEdit.BeginEdit(pEdit->GetSafeHwnd(), rectEdit))
        return FALSE;
    switch (m_nBrowseMode) {
    case CQXVPEdit::BrowseMode_Default:
        m_wndEdit.EnableBrowseButton(TRUE, L"...");
        break;
    case CQXVPEdit::BrowseMode_Calculator:
        m_wndEdit.EnableCalculatorButton();
        break;
    case CQXVPEdit::BrowseMode_File:
        m_wndEdit.EnableFileBrowseButton();
        break;
    case CQXVPEdit::BrowseMode_Folder:
        m_wndEdit.EnableFolderBrowseButton();
        break;
    default:
        break;
    }
    EnableButtons(FALSE);
    return TRUE;
}

// ---- The list's notifications and clicks ----

BOOL CQXVPEditListBox::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* pHdr = reinterpret_cast<const NMHDR*>(lParam);
    if (pHdr == nullptr || pHdr->idFrom != kEditListViewId || pHdr->hwndFrom != m_wndList.GetSafeHwnd())
        return CQXVPEditListBase::OnNotify(wParam, lParam, pResult);
    *pResult = 0;
    switch (pHdr->code) {
    case LVN_KEYDOWN:
        HandleShortcut(reinterpret_cast<const NMLVKEYDOWN*>(lParam)->wVKey);
        return TRUE;
    case NM_DBLCLK:
        if (const int iSelItem = GetSelItem(); iSelItem >= 0)
            EditItem(iSelItem);
        else if ((m_uiStandardBtns & kButtonNew) != 0)
            CreateNewItem();
        return TRUE;
    case LVN_ENDLABELEDITW:
        // The text is null when the edit was cancelled, and OnEndEditLabel gets it as it comes.
        // *pResult stays 0, so the list view does not store the new text itself.
        OnEndEditLabel(reinterpret_cast<const NMLVDISPINFOW*>(lParam)->item.pszText);
        EnableButtons(TRUE);
        return TRUE;
    case LVN_GETDISPINFOW: {
        auto* pInfo = reinterpret_cast<NMLVDISPINFOW*>(lParam);
        if ((pInfo->item.mask & LVIF_IMAGE) != 0)
            pInfo->item.iImage = GetItemImage(pInfo->item.iItem);
        return TRUE;
    }
    case LVN_ITEMCHANGED: {
        const auto* pView = reinterpret_cast<const NMLISTVIEW*>(lParam);
        // Only a change of the selected bit counts; a move of the focus alone is passed over. When
        // the selection goes from one item to another, the item that loses it and the one that
        // gains it each send a notification.
        if ((pView->uChanged & LVIF_STATE) != 0 &&
            ((pView->uNewState ^ pView->uOldState) & LVIS_SELECTED) != 0 && m_bNotifyOnRemove)
            OnSelectionChanged();
        return TRUE;
    }
    default:
        return CQXVPEditListBase::OnNotify(wParam, lParam, pResult);
    }
}

BOOL CQXVPEditListBox::PreTranslateMessage(MSG* pMsg) {
    const HWND hList = m_wndList.GetSafeHwnd();
    if (hList == nullptr || pMsg->hwnd != hList)
        return CQXVPEditListBase::PreTranslateMessage(pMsg);
    const CPoint point(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
    if (pMsg->message == WM_LBUTTONDOWN) {
        m_ptClick = CPoint(-1, -1);
        const int iItem = m_wndList.HitTest(point);
        // A press on the item that is already selected and focused starts an edit once let go.
        if (iItem >= 0 && iItem == GetSelItem() &&
            (m_wndList.GetItemState(iItem, LVIS_FOCUSED) & LVIS_FOCUSED) != 0 &&
            GetEditControl() == nullptr && ::GetFocus() == hList) {
            // Returning TRUE keeps this press from the list view, and the capture brings the
            // release here even when the mouse has left the window.
            m_ptClick = point;
            ::SetCapture(hList);
            return TRUE;
        }
    } else if (pMsg->message == WM_LBUTTONUP && m_ptClick != CPoint(-1, -1)) {
        const CPoint ptClick = m_ptClick;
        m_ptClick = CPoint(-1, -1);
        if (::GetCapture() == hList)
            ::ReleaseCapture();
        const int iItem = m_wndList.HitTest(point);
        // The release has to land on an item within the double-click distance of the press: with a
        // distance of 4, a press at x 50 accepts 46 to 54. Otherwise the message goes on to the
        // base class and no edit starts.
        if (std::abs(point.x - ptClick.x) <= ::GetSystemMetrics(SM_CXDOUBLECLK) &&
            std::abs(point.y - ptClick.y) <= ::GetSystemMetrics(SM_CYDOUBLECLK) && iItem >= 0) {
            EditItem(iItem);
            return TRUE;
        }
    }
    return CQXVPEditListBase::PreTranslateMessage(pMsg);
}
