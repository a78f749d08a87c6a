// The combo-box button's items, its stored form, and its windows on the toolbar.

#include "ui/toolbars/ToolbarComboBoxButton.h"

#include "platform/afx/ToolTipCtrl.h"
#include "platform/user/Focus.h"
#include "platform/user/PaintApi.h"
#include "platform/user/WindowApi.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/GlyphImages.h"
#include "ui/foundation/SerialSchemas.h"
#include "ui/toolbars/DataVersion.h"
#include "ui/toolbars/ToolBar.h"
#include "ui/toolbars/ToolbarMenuButton.h"

#include <algorithm>

// An archive creates the button by class name, which is how CreateFromOleData can return a
// combo-box button although it asks for the base class. The macro needs the constructor without
// arguments.
IMPLEMENT_SERIAL(CQXVPToolbarComboBoxButton, CQXVPToolbarButton,
                 QXVSerialSchemaOf("CQXVPToolbarComboBoxButton"))

namespace {

constexpr DWORD kChildStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL;
// WS_CHILD | WS_VISIBLE | ES_WANTRETURN | ES_AUTOHSCROLL.
constexpr DWORD kEditStyle = 0x50001080;
// The context menu id joined the stored form in version 1.41.
constexpr int kMenuIdVersion = QXVDataVersionOf(1, 41);

// The low two bits hold the combo's type as a number, not as flags: CBS_DROPDOWNLIST is 3 and
// contains the bit of CBS_DROPDOWN, which is 2, so a plain bit test would take both for editable.
// A style of 0x50200002 gives 2 and passes.
BOOL IsEditableStyle(DWORD dwStyle) {
    return (dwStyle & 0x3) == CBS_DROPDOWN;
}

} // namespace

CQXVPToolbarComboBoxButton::CQXVPToolbarComboBoxButton() = default;

CQXVPToolbarComboBoxButton::CQXVPToolbarComboBoxButton(UINT uiID, int iImage, DWORD dwStyle, int iWidth)
    : CQXVPToolbarButton(uiID, iImage) {
    // The caller need not pass the child-window bits. The finished style is also what gets stored
    // and copied, and CreateCombo uses it unchanged.
    m_dwStyle = dwStyle | kChildStyle;
    m_iWidth = iWidth == 0 ? 150 : iWidth;
}

// The edit was built with a reference to this button, so both windows go while the button's
// members still exist. Messages sent during the destruction then find a live object.
CQXVPToolbarComboBoxButton::~CQXVPToolbarComboBoxButton() {
    if (m_pWndEdit != nullptr)
        m_pWndEdit->DestroyWindow();
    if (m_pWndCombo != nullptr)
        m_pWndCombo->DestroyWindow();
}

// ---- Items ----

LPCTSTR CQXVPToolbarComboBoxButton::GetItem(int iIndex) const {
    // FindIndex gives null for an index outside the list. The returned pointer belongs to the
    // stored string and is invalid once that item is removed or the list is reloaded.
    const POSITION pos = m_lstItems.FindIndex(iIndex);
    return pos == nullptr ? nullptr : static_cast<LPCTSTR>(m_lstItems.GetAt(pos));
}

// Data sits at the same index as its text in m_lstItems. An index outside the list gives 0, which
// can't be told from a stored 0.
DWORD_PTR CQXVPToolbarComboBoxButton::GetItemData(int iIndex) const {
    return iIndex >= 0 && iIndex < m_lstItemData.GetSize() ? m_lstItemData.GetAt(iIndex) : 0;
}

// Ignores case, so Red and red count as one item. The duplicate checks in InsertItem and
// InsertItemAt rest on this.
int CQXVPToolbarComboBoxButton::FindItem(LPCTSTR lpszText) const {
    int iIndex = 0;
    for (POSITION pos = m_lstItems.GetHeadPosition(); pos != nullptr; ++iIndex)
        if (m_lstItems.GetNext(pos).CompareNoCase(lpszText) == 0)
            return iIndex;
    return -1;
}

// Case matters here, unlike in FindItem. InsertItem uses the sign of the result to place sorted
// items.
int CQXVPToolbarComboBoxButton::Compare(LPCTSTR lpszItem1, LPCTSTR lpszItem2) {
    const int iResult = CString(lpszItem1).Compare(lpszItem2);
    return iResult < 0 ? -1 : iResult > 0 ? 1 : 0;
}

// Runs after m_lstItemData has been refilled as a whole, by a copy, a load or a read from the
// window. The values are then plain copies, so this is the place to duplicate anything they point
// to.
void CQXVPToolbarComboBoxButton::DuplicateData() {}

// Runs before m_lstItemData is emptied, as the last chance to release what the values point to. By
// then m_lstItems no longer holds the matching texts, so an implementation has to walk
// m_lstItemData alone.
void CQXVPToolbarComboBoxButton::ClearData() {}

CString CQXVPToolbarComboBoxButton::GetPrompt() const {
    return CString();
}

// Writes only when the text differs. Setting an edit's text reports a change even if the text is
// the same and moves the caret, so an unconditional write would disturb typing and could keep
// linked buttons updating each other.
void CQXVPToolbarComboBoxButton::ShowEditText() {
    if (m_pWndEdit == nullptr || m_pWndEdit->GetSafeHwnd() == nullptr)
        return;
    CString strShown;
    m_pWndEdit->GetWindowText(strShown);
    if (strShown != m_strEdit)
        m_pWndEdit->SetWindowText(m_strEdit);
}

int CQXVPToolbarComboBoxButton::AddItem(LPCTSTR lpszItem, DWORD_PTR dwData) {
    InsertItem(lpszItem, dwData, FALSE);
    return GetCount() - 1;
}

// A text already in the list makes InsertItem return the count, which is no valid index. With
// three items it returns 3 and the cap makes it 2.
int CQXVPToolbarComboBoxButton::AddSortedItem(LPCTSTR lpszItem, DWORD_PTR dwData) {
    const int iIndex = InsertItem(lpszItem, dwData, TRUE);
    return iIndex < GetCount() - 1 ? iIndex : GetCount() - 1;
}

// Common path of AddItem and AddSortedItem. The button's lists and the window are checked for the
// text separately, because the window may not exist yet or may hold items of its own.
int CQXVPToolbarComboBoxButton::InsertItem(LPCTSTR lpszItem, DWORD_PTR dwData, BOOL bSorted) {
    // The first text added to a button without one also becomes its shown text.
    if (m_strEdit.IsEmpty()) {
        m_strEdit = lpszItem;
        ShowEditText();
    }
    int iIndex = GetCount();
    if (FindItem(lpszItem) < 0) {
        // Stops before the first item that sorts after the new one, so the list must already be in
        // order. Adding b to a, c compares 1, then -1, and gives index 1; with no greater item the
        // index ends at the count.
        if (bSorted) {
            iIndex = 0;
            for (POSITION pos = m_lstItems.GetHeadPosition(); pos != nullptr; ++iIndex)
                if (Compare(lpszItem, m_lstItems.GetNext(pos)) < 0)
                    break;
        }
        PutInLists(iIndex, lpszItem, dwData);
    }
    if (m_pWndCombo != nullptr && m_pWndCombo->GetSafeHwnd() != nullptr) {
        int iInWindow = m_pWndCombo->FindStringExact(-1, lpszItem);
        if (iInWindow == CB_ERR)
            iInWindow = bSorted && iIndex < m_pWndCombo->GetCount()
                            ? m_pWndCombo->InsertString(iIndex, lpszItem)
                            : m_pWndCombo->AddString(lpszItem);
        m_pWndCombo->SetCurSel(iInWindow);
        m_pWndCombo->SetItemData(iInWindow, dwData);
        m_pWndCombo->SetEditSel(-1, 0);
    }
    return iIndex;
}

// Keeps both lists the same length and in step. The index must lie between 0 and the count, where
// the count means append: a larger one would put the text at the tail but pad the data array with
// zeros.
void CQXVPToolbarComboBoxButton::PutInLists(int iIndex, LPCTSTR lpszItem, DWORD_PTR dwData) {
    const POSITION posBefore = m_lstItems.FindIndex(iIndex);
    if (posBefore == nullptr)
        m_lstItems.AddTail(lpszItem);
    else
        m_lstItems.InsertBefore(posBefore, lpszItem);
    m_lstItemData.InsertAt(iIndex, static_cast<DWORD>(dwData));
}

// Unlike InsertItem, leaves the shown text and the window's current item alone. A text already
// present is not moved; its index is returned.
int CQXVPToolbarComboBoxButton::InsertItemAt(int iIndex, LPCTSTR lpszItem, DWORD_PTR dwData) {
    if (const int iFound = FindItem(lpszItem); iFound >= 0)
        return iFound;
    iIndex = std::clamp(iIndex, 0, GetCount());
    PutInLists(iIndex, lpszItem, dwData);
    // The selection must go on naming the same item. With item 2 selected, an insertion at 1 makes
    // it 3. No selection, -1, stays as it is because the index is at least 0 after the clamp.
    if (m_iSelIndex >= iIndex)
        ++m_iSelIndex;
    if (m_pWndCombo != nullptr && m_pWndCombo->GetSafeHwnd() != nullptr) {
        const int iInWindow = m_pWndCombo->InsertString(iIndex, lpszItem);
        if (iInWindow != CB_ERR)
            m_pWndCombo->SetItemData(iInWindow, dwData);
    }
    return iIndex;
}

// Any negative index clears the selection, while one past the end is refused and changes nothing.
// Without a window only the index is kept, and OnChangeParentWnd applies it once the combo exists.
BOOL CQXVPToolbarComboBoxButton::SelectItem(int iIndex, BOOL bNotify) {
    if (iIndex >= GetCount())
        return FALSE;
    m_iSelIndex = std::max(iIndex, -1);
    if (m_pWndCombo == nullptr || m_pWndCombo->GetSafeHwnd() == nullptr)
        return TRUE;
    // Writing the text makes the edit report a change, which may select the item in the window
    // already; whether the selection changes is known before.
    const BOOL bChanged = m_pWndCombo->GetCurSel() != m_iSelIndex;
    m_strEdit = m_iSelIndex < 0 ? CString() : CString(GetItem(m_iSelIndex));
    ShowEditText();
    if (!bChanged)
        return TRUE;
    // The selection is asked for again because writing the text may already have moved it.
    // SetCurSel returns CB_ERR for -1 even when it clears the selection as asked, so the result
    // counts as a failure only for a real index.
    if (m_pWndCombo->GetCurSel() != m_iSelIndex && m_pWndCombo->SetCurSel(m_iSelIndex) == CB_ERR &&
        m_iSelIndex >= 0)
        return FALSE;
    // The selection is handled as if the user had made it, which also carries it to the other
    // buttons of the same command.
    if (bNotify)
        NotifyCommand(CBN_SELENDOK);
    return TRUE;
}

// ---- Copies and storage ----

void CQXVPToolbarComboBoxButton::CopyFrom(const CQXVPToolbarButton& src) {
    CQXVPToolbarButton::CopyFrom(src);
    // A source of another class gives null here, and then only the base part is copied and the
    // items stay.
    const auto* pSource = DYNAMIC_DOWNCAST(const CQXVPToolbarComboBoxButton, &src);
    if (pSource == nullptr)
        return;
    m_lstItems.RemoveAll();
    ClearData();
    m_lstItemData.RemoveAll();
    m_lstItems.AddTail(&pSource->m_lstItems);
    for (INT_PTR i = 0; i < pSource->m_lstItemData.GetSize(); ++i)
        m_lstItemData.Add(pSource->m_lstItemData.GetAt(i));
    DuplicateData();
    // The windows are not copied: each button creates its own in OnChangeParentWnd from these
    // values.
    m_dwStyle = pSource->m_dwStyle;
    m_iWidth = pSource->m_iWidth;
    m_iSelIndex = pSource->m_iSelIndex;
    m_nDropDownHeight = pSource->m_nDropDownHeight;
    m_uiMenuResID = pSource->m_uiMenuResID;
}

// Replaces the button's items with those of the window. The combo must exist; the callers check
// that, and call DuplicateData afterwards.
void CQXVPToolbarComboBoxButton::ReadItemsFromCombo() {
    m_lstItems.RemoveAll();
    ClearData();
    m_lstItemData.RemoveAll();
    for (int i = 0; i < m_pWndCombo->GetCount(); ++i) {
        CString strItem;
        m_pWndCombo->GetLBText(i, strItem);
        m_lstItems.AddTail(strItem);
        m_lstItemData.Add(static_cast<DWORD>(m_pWndCombo->GetItemData(i)));
    }
}

void CQXVPToolbarComboBoxButton::Serialize(CArchive& ar) {
    CQXVPToolbarButton::Serialize(ar);
    // Storing and loading both decide by the current data version, so it must be the same for both
    // or each later field is read from the wrong place.
    const BOOL bMenuId = QXVGetDataVersion() >= kMenuIdVersion;
    if (ar.IsStoring()) {
        // Items may have been changed directly in the window, so its list is taken over before
        // storing.
        if (m_pWndCombo != nullptr) {
            ReadItemsFromCombo();
            DuplicateData();
        }
        ar << m_iWidth << m_dwStyle << m_iSelIndex << m_strEdit << m_nDropDownHeight;
        if (bMenuId)
            ar << m_uiMenuResID;
        m_lstItems.Serialize(ar);
        // No count is written for the data. Loading reads one value per stored text, which works
        // only while both lists are equally long.
        for (INT_PTR i = 0; i < m_lstItemData.GetSize(); ++i)
            ar << m_lstItemData.GetAt(i);
        return;
    }
    // Kept apart until the items are there, because SelectItem checks the index against the count.
    // A stored 5 with three items loaded is refused.
    int iSelIndex = -1;
    ar >> m_iWidth >> m_dwStyle >> iSelIndex >> m_strEdit >> m_nDropDownHeight;
    if (bMenuId)
        ar >> m_uiMenuResID;
    m_rect.right = m_rect.left + m_iWidth;
    // Texts go into a temporary list first, so a failure while reading them leaves the button's
    // present items in place.
    CStringList loaded;
    loaded.Serialize(ar);
    // Each text needs one 4-byte value, so three texts ask for 12 more bytes. The check comes
    // before the old items are dropped.
    ar.EnsureAvailable(static_cast<ULONGLONG>(loaded.GetCount()), sizeof(DWORD));
    m_lstItems.RemoveAll();
    m_lstItems.AddTail(&loaded);
    ClearData();
    m_lstItemData.RemoveAll();
    for (INT_PTR i = 0; i < loaded.GetCount(); ++i) {
        DWORD dwData = 0;
        ar >> dwData;
        m_lstItemData.Add(dwData);
    }
    DuplicateData();
    SelectItem(iSelIndex);
}

// ---- Windows ----

CComboBox* CQXVPToolbarComboBoxButton::CreateCombo(CWnd* pWndParent, const CRect& rect) {
    // The smart pointer deletes the object if the window can't be created. On success ownership
    // passes to the caller, which puts it in m_pWndCombo.
    auto pCombo = std::make_unique<CComboBox>();
    if (!pCombo->Create(m_dwStyle, rect, pWndParent, m_nID))
        return nullptr;
    return pCombo.release();
}

CEdit* CQXVPToolbarComboBoxButton::CreateEdit(CWnd* pWndParent, const CRect& rect, DWORD dwEditStyle) {
    // The object must be a CQXVPComboEdit, because OnChangeParentWnd casts the result to that type
    // without a check. As in CreateCombo, the caller takes ownership.
    auto pEdit = std::make_unique<CQXVPComboEdit>(*this);
    if (!pEdit->Create(dwEditStyle, rect, pWndParent, m_nID))
        return nullptr;
    return pEdit.release();
}

void CQXVPToolbarComboBoxButton::OnChangeParentWnd(CWnd* pWndParent) {
    CQXVPToolbarButton::OnChangeParentWnd(pWndParent);
    // A combo under another parent is thrown away together with its edit, and both are built anew
    // below. One that already has the right parent is kept, and the method ends at the next check.
    if (m_pWndCombo != nullptr && m_pWndCombo->GetSafeHwnd() != nullptr &&
        ::GetParent(m_pWndCombo->GetSafeHwnd()) != pWndParent->GetSafeHwnd()) {
        m_pWndCombo->DestroyWindow();
        m_pWndCombo.reset();
        if (m_pWndEdit != nullptr)
            m_pWndEdit->DestroyWindow();
        m_pWndEdit.reset();
    }
    if (pWndParent == nullptr || pWndParent->GetSafeHwnd() == nullptr || m_pWndCombo != nullptr)
        return;

    CRect rect = m_rect;
    rect.InflateRect(-2, 0);
    // For a drop-down combo the height given at creation includes the opened list, not just the
    // closed field.
    rect.bottom = rect.top + m_nDropDownHeight;
    m_pWndCombo.reset(CreateCombo(pWndParent, rect));
    if (m_pWndCombo == nullptr)
        return;
    if (CQXVPToolBar::IsCustomizeMode() || (m_nStyle & TBBS_DISABLED))
        m_pWndCombo->EnableWindow(FALSE);
    ::RedrawWindow(m_pWndCombo->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);

    QXVGlobalData& data = GlobalDataInstance();
    // Only the editable type gets an edit of its own. It is created beside the combo under the
    // same parent, not inside it.
    if (IsEditableStyle(m_dwStyle)) {
        const DWORD dwEditStyle = kEditStyle | (m_dwStyle & WS_TABSTOP);
        m_pWndEdit.reset(static_cast<CQXVPComboEdit*>(CreateEdit(pWndParent, rect, dwEditStyle)));
        if (m_pWndEdit != nullptr) {
            // The edit shows the button's text from the start, whether or not an item is selected.
            ShowEditText();
            m_pWndEdit->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(data.fontRegular.GetSafeHandle()),
                                    FALSE);
            m_pWndEdit->SetOwner(m_pWndCombo->GetOwner());
        }
    }
    AdjustRect();
    m_pWndCombo->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(data.fontRegular.GetSafeHandle()), FALSE);

    // CreateCombo may return a combo that is already filled; then the window's items and selection
    // win. Otherwise the button's own items are put into the window.
    if (m_pWndCombo->GetCount() > 0) {
        ReadItemsFromCombo();
        DuplicateData();
        m_iSelIndex = m_pWndCombo->GetCurSel();
    } else {
        m_pWndCombo->ResetContent();
        int iIndex = 0;
        for (POSITION pos = m_lstItems.GetHeadPosition(); pos != nullptr; ++iIndex) {
            const int iInWindow = m_pWndCombo->AddString(m_lstItems.GetNext(pos));
            // Uses the index AddString returned, since a sorting combo may place the text
            // elsewhere than at iIndex.
            m_pWndCombo->SetItemData(iInWindow, GetItemData(iIndex));
        }
        if (m_iSelIndex != CB_ERR)
            m_pWndCombo->SetCurSel(m_iSelIndex);
    }
    // With a valid selection the item's text replaces whatever m_strEdit held. Without one, the
    // text shown earlier stays.
    if (m_iSelIndex >= 0 && m_iSelIndex < GetCount()) {
        m_strEdit = GetItem(m_iSelIndex);
        m_pWndCombo->SetWindowText(m_strEdit);
        ShowEditText();
    }
}

// Places the combo and edit inside m_rect, then fits m_rect to the result. Without a window or a
// horizontal bar both part rectangles are emptied, so nothing keeps an outdated position.
void CQXVPToolbarComboBoxButton::AdjustRect() {
    if (m_pWndCombo == nullptr || m_pWndCombo->GetSafeHwnd() == nullptr || m_rect.IsRectEmpty() || !m_bHorz) {
        m_rectCombo.SetRectEmpty();
        m_rectButton.SetRectEmpty();
        return;
    }
    m_pWndCombo->SetWindowPos(nullptr, m_rect.left + 1, m_rect.top, m_rect.Width() - 2, m_nDropDownHeight,
                              SWP_NOZORDER | SWP_NOACTIVATE);
    m_pWndCombo->SetEditSel(-1, 0);
    // The result is the closed combo, not the height with the list passed above, and is in screen
    // coordinates. The other rectangles are in the parent's client coordinates, hence the
    // conversion.
    m_pWndCombo->GetWindowRect(&m_rectCombo);
    CWnd* pParent = m_pWndCombo->GetParent();
    if (pParent != nullptr)
        pParent->ScreenToClient(&m_rectCombo);

    CQXVPGlyphImages::Load();
    // The drop button sits at the right end, two glyphs wide before the margin comes off. For a
    // glyph 9 wide and a combo from 0 to 100 it spans 82 to 100, then 84 to 98.
    m_rectButton = m_rectCombo;
    m_rectButton.left = m_rectButton.right - 2 * CQXVPGlyphImages::GetImageSize().cx;
    m_rectButton.DeflateRect(2, 2);

    // Undoes the inset used to place the combo, so repeated calls don't shrink the button: 10 to
    // 160 gives a combo from 11 to 159, and that gives 10 to 160 again.
    m_rect.left = m_rectCombo.left - 1;
    m_rect.right = m_rectCombo.right + 1;
    // With text below, m_rect keeps its height so that the label still has room under the combo.
    if (!m_bTextBelow || m_strText.IsEmpty()) {
        m_rect.top = m_rectCombo.top;
        m_rect.bottom = m_rectCombo.bottom;
    }
    if (m_pWndEdit != nullptr && m_pWndEdit->GetSafeHwnd() != nullptr) {
        // Leaves a 3-pixel border and stops short of the drop button. For a combo 100 wide and a
        // drop button 14 wide, the edit is 80 wide and ends at 83, just before the button at 84.
        m_pWndEdit->SetWindowPos(nullptr, m_rectCombo.left + 3, m_rect.top + 3,
                                 m_rectCombo.Width() - m_rectButton.Width() - 6, m_rectCombo.Height() - 6,
                                 SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CQXVPToolbarComboBoxButton::OnMove() {
    AdjustRect();
}

// The given size is the new width. It is also what OnCalculateSize reports next and what gets
// stored.
void CQXVPToolbarComboBoxButton::OnSize(int iSize) {
    m_iWidth = iSize;
    m_rect.right = m_rect.left + m_iWidth;
    AdjustRect();
}

SIZE CQXVPToolbarComboBoxButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) {
    // Remembered for AdjustRect, OnShow, OnClick and OnUpdateToolTip, which treat the combo as
    // usable only in a horizontal bar. Those depend on this method having run for the current
    // orientation.
    m_bHorz = bHorz;
    m_sizeText = CSize(0, 0);
    const BOOL bCombo = m_pWndCombo != nullptr && m_pWndCombo->GetSafeHwnd() != nullptr;
    const BOOL bEdit = m_pWndEdit != nullptr && m_pWndEdit->GetSafeHwnd() != nullptr;
    auto hideWindows = [&] {
        if (bCombo)
            m_pWndCombo->ShowWindow(SW_HIDE);
        if (bEdit)
            m_pWndEdit->ShowWindow(SW_HIDE);
    };
    if (!m_bVisible) {
        hideWindows();
        return CSize(0, 0);
    }
    // The button paints the combo itself; the window only keeps the items and drops the list.
    if (bCombo)
        m_pWndCombo->ShowWindow(SW_HIDE);
    // A vertical bar has no room for the combo, so the button is measured like a plain one.
    if (!bHorz) {
        hideWindows();
        return CQXVPToolbarButton::OnCalculateSize(pDC, sizeDefault, bHorz);
    }
    int iHeight = sizeDefault.cy;
    if (bCombo) {
        CRect rectCombo;
        m_pWndCombo->GetWindowRect(&rectCombo);
        // The window knows its real closed height, which follows its font. A combo 21 high with a
        // label 13 high below makes the button 34 high.
        iHeight = rectCombo.Height();
    }
    if (m_bTextBelow && !m_strText.IsEmpty()) {
        CRect rectText(0, 0, m_iWidth, sizeDefault.cy);
        pDC->DrawText(m_strText, rectText, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
        m_sizeText = rectText.Size();
        iHeight += m_sizeText.cy;
    }
    // Brings back an edit hidden by an earlier vertical or invisible layout, without taking the
    // activation from another window.
    if (bEdit && !(m_pWndEdit->GetStyle() & WS_VISIBLE) && !m_bIsHidden)
        m_pWndEdit->ShowWindow(SW_SHOWNOACTIVATE);
    return CSize(m_iWidth, iHeight);
}

void CQXVPToolbarComboBoxButton::OnShow(BOOL bShow) {
    if (m_pWndCombo != nullptr && m_pWndCombo->GetSafeHwnd() != nullptr) {
        // The windows are placed before they appear, so they don't flash up at an old position.
        if (bShow && m_bHorz)
            OnMove();
        m_pWndCombo->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    }
    if (m_pWndEdit != nullptr && m_pWndEdit->GetSafeHwnd() != nullptr)
        m_pWndEdit->ShowWindow(bShow && m_bHorz ? SW_SHOWNOACTIVATE : SW_HIDE);
}

// In customize mode the disabled style is ignored: what counts is whether the button can be
// stored.
BOOL CQXVPToolbarComboBoxButton::IsDisabled() const {
    return CQXVPToolBar::IsCustomizeMode() ? !CanBeStored() : (m_nStyle & TBBS_DISABLED) != 0;
}

void CQXVPToolbarComboBoxButton::SetStyle(UINT nStyle) {
    // The base goes first because IsDisabled reads m_nStyle.
    CQXVPToolbarButton::SetStyle(nStyle);
    const BOOL bEnable = !IsDisabled();
    for (CWnd* pWnd : {static_cast<CWnd*>(m_pWndCombo.get()), static_cast<CWnd*>(m_pWndEdit.get())}) {
        if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
            continue;
        pWnd->EnableWindow(bEnable);
        ::RedrawWindow(pWnd->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    }
}

HWND CQXVPToolbarComboBoxButton::GetHwnd() {
    return m_pWndCombo != nullptr ? m_pWndCombo->GetSafeHwnd() : nullptr;
}

BOOL CQXVPToolbarComboBoxButton::CanBeStretched() const {
    return TRUE;
}

void CQXVPToolbarComboBoxButton::EnableWindow(BOOL bEnable) {
    for (CWnd* pWnd : {static_cast<CWnd*>(m_pWndCombo.get()), static_cast<CWnd*>(m_pWndEdit.get())})
        if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
            pWnd->EnableWindow(bEnable);
}

BOOL CQXVPToolbarComboBoxButton::IsWindowVisible() {
    // Looks at each window's own visible bit, not at its parents, so the answer can be TRUE while
    // the bar itself is hidden.
    for (CWnd* pWnd : {static_cast<CWnd*>(m_pWndCombo.get()), static_cast<CWnd*>(m_pWndEdit.get())})
        if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && (pWnd->GetStyle() & WS_VISIBLE))
            return TRUE;
    return FALSE;
}

// The edit is a sibling of the combo, not its child, so both windows have to be asked. IsChild
// also covers windows inside the combo.
BOOL CQXVPToolbarComboBoxButton::IsOwnerOf(HWND hwnd) {
    for (CWnd* pWnd : {static_cast<CWnd*>(m_pWndCombo.get()), static_cast<CWnd*>(m_pWndEdit.get())}) {
        HWND hOwn = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
        if (hOwn != nullptr && (hwnd == hOwn || ::IsChild(hOwn, hwnd)))
            return TRUE;
    }
    return FALSE;
}

BOOL CQXVPToolbarComboBoxButton::HasFocus() {
    if (m_pWndCombo == nullptr || m_pWndCombo->GetSafeHwnd() == nullptr)
        return FALSE;
    // The opened list is not a child of the combo, so IsOwnerOf wouldn't recognise it; the dropped
    // state covers that case.
    return m_pWndCombo->GetDroppedState() || IsOwnerOf(::GetFocus());
}

void CQXVPToolbarComboBoxButton::OnGlobalFontsChanged() {
    CQXVPToolbarButton::OnGlobalFontsChanged();
    HFONT hFont = static_cast<HFONT>(GlobalDataInstance().fontRegular.GetSafeHandle());
    for (CWnd* pWnd : {static_cast<CWnd*>(m_pWndEdit.get()), static_cast<CWnd*>(m_pWndCombo.get())})
        if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
            pWnd->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), TRUE);
}

void CQXVPToolbarComboBoxButton::SetHotEdit(BOOL bHot) {
    // Without a change nothing is repainted, which avoids flicker if the same state is set
    // repeatedly.
    if (m_bIsHotEdit == bHot)
        return;
    m_bIsHotEdit = bHot;
    if (m_pWndCombo != nullptr && m_pWndCombo->GetSafeHwnd() != nullptr) {
        // The button's picture of the combo is drawn on the parent, and m_rectCombo is in the
        // parent's client coordinates, so the parent is invalidated and not the combo.
        if (CWnd* pParent = m_pWndCombo->GetParent(); pParent != nullptr)
            ::InvalidateRect(pParent->GetSafeHwnd(), &m_rectCombo, TRUE);
    }
}

// Visits the other combo-box buttons with the same command. Buttons of other classes and this one
// itself are left out, so a visitor never works on the button that started the update.
template <class Visit> void CQXVPToolbarComboBoxButton::ForEachTwin(Visit&& visit) {
    CObList listButtons;
    CQXVPToolBar::GetCommandButtons(m_nID, listButtons);
    for (POSITION pos = listButtons.GetHeadPosition(); pos != nullptr;) {
        auto* pOther = DYNAMIC_DOWNCAST(CQXVPToolbarComboBoxButton, listButtons.GetNext(pos));
        if (pOther != nullptr && pOther != this)
            visit(*pOther);
    }
}

// TRUE means the code was handled here; FALSE leaves it to the caller. Code 0 is accepted without
// any effect.
BOOL CQXVPToolbarComboBoxButton::NotifyCommand(int iNotifyCode) {
    if (m_pWndCombo == nullptr || m_pWndCombo->GetSafeHwnd() == nullptr)
        return FALSE;
    if (iNotifyCode == 0)
        return TRUE;
    if (CWnd* pParent = m_pWndCombo->GetParent(); pParent != nullptr) {
        ::InvalidateRect(pParent->GetSafeHwnd(), &m_rectCombo, TRUE);
        ::UpdateWindow(pParent->GetSafeHwnd());
    }
    switch (iNotifyCode) {
    // Moving through the list only previews the item in the edit. m_iSelIndex changes when
    // CBN_SELENDOK confirms the choice.
    case CBN_SELCHANGE: {
        const int iSel = m_pWndCombo->GetCurSel();
        if (iSel >= 0 && m_pWndEdit != nullptr) {
            CString strItem;
            m_pWndCombo->GetLBText(iSel, strItem);
            m_pWndEdit->SetWindowText(strItem);
        }
        return TRUE;
    }
    // Typing belongs in the button's own edit, so the focus is passed on from the combo.
    case CBN_SETFOCUS:
        if (m_pWndEdit != nullptr && m_pWndEdit->GetSafeHwnd() != nullptr)
            ::SetFocus(m_pWndEdit->GetSafeHwnd());
        return TRUE;
    case CBN_KILLFOCUS:
    case CBN_EDITUPDATE:
    // The edit took only what its limit allows: the frame says so, or the rest goes without a word.
    case EN_MAXTEXT:
        return TRUE;
    case CBN_EDITCHANGE: {
        m_pWndCombo->GetWindowText(m_strEdit);
        if (m_pWndEdit != nullptr && m_pWndEdit->GetSafeHwnd() != nullptr) {
            m_pWndEdit->GetWindowText(m_strEdit);
            // Tries the whole text first, then a beginning. With the items Arial and Arial Black,
            // typing Arial B finds nothing exact but selects Arial Black by its beginning. Without
            // a match the selection stays.
            int iFound = m_pWndCombo->FindStringExact(m_pWndCombo->GetCurSel(), m_strEdit);
            if (iFound == CB_ERR)
                iFound = m_pWndCombo->FindString(m_pWndCombo->GetCurSel(), m_strEdit);
            if (iFound != CB_ERR)
                m_pWndCombo->SetCurSel(iFound);
            // SetCurSel put the item's full text into the combo; this restores what was typed.
            m_pWndCombo->SetWindowText(m_strEdit);
        }
        // A separate copy gives each linked button the same text, even if updating one of them
        // changes m_strEdit.
        const CString strEdit = m_strEdit;
        ForEachTwin([&strEdit](CQXVPToolbarComboBoxButton& other) {
            other.m_strEdit = strEdit;
            if (other.m_pWndCombo != nullptr && other.m_pWndCombo->GetSafeHwnd() != nullptr)
                other.m_pWndCombo->SetWindowText(strEdit);
            other.ShowEditText();
        });
        return TRUE;
    }
    case CBN_SELENDOK: {
        m_iSelIndex = m_pWndCombo->GetCurSel();
        if (m_iSelIndex < 0) {
            m_iSelIndex = -1;
            return FALSE;
        }
        m_pWndCombo->GetLBText(m_iSelIndex, m_strEdit);
        ShowEditText();
        const int iSel = m_iSelIndex;
        // Passes the index, not the text, so the linked lists need the same order. FALSE keeps the
        // others from reporting the choice in turn and starting a further round.
        ForEachTwin([iSel](CQXVPToolbarComboBoxButton& other) {
            other.SelectItem(iSel, FALSE);
            if (other.m_pWndCombo != nullptr && other.m_pWndCombo->GetSafeHwnd() != nullptr)
                if (CWnd* pParent = other.m_pWndCombo->GetParent(); pParent != nullptr)
                    ::InvalidateRect(pParent->GetSafeHwnd(), &other.m_rectCombo, TRUE);
        });
        if (m_pWndEdit != nullptr && m_pWndEdit->GetSafeHwnd() != nullptr)
            ::SetFocus(m_pWndEdit->GetSafeHwnd());
        return TRUE;
    }
    default:
        return FALSE;
    }
}

BOOL CQXVPToolbarComboBoxButton::OnClick(CWnd* pWnd, BOOL) {
    if (m_pWndCombo == nullptr || m_pWndCombo->GetSafeHwnd() == nullptr || !m_bHorz)
        return FALSE;
    // The focus moves before the list drops, so that typing goes to the edit if there is one.
    if (m_pWndEdit != nullptr && m_pWndEdit->GetSafeHwnd() != nullptr)
        ::SetFocus(m_pWndEdit->GetSafeHwnd());
    else
        ::SetFocus(m_pWndCombo->GetSafeHwnd());
    m_pWndCombo->ShowDropDown();
    if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
        ::InvalidateRect(pWnd->GetSafeHwnd(), &m_rectCombo, TRUE);
    return TRUE;
}

BOOL CQXVPToolbarComboBoxButton::OnUpdateToolTip(CWnd*, int, CToolTipCtrl& wndToolTip, CString& str) {
    if (!m_bHorz || m_pWndEdit == nullptr || m_pWndEdit->GetSafeHwnd() == nullptr)
        return FALSE;
    CString strTip;
    if (!GetCustomToolTip(strTip))
        strTip = str;
    // The edit covers part of the button and receives the mouse messages there, so it needs a tool
    // of its own. A custom tip takes precedence over the text passed in.
    wndToolTip.AddTool(m_pWndEdit.get(), strTip);
    return TRUE;
}

BOOL CQXVPToolbarComboBoxButton::ExportToMenuButton(CQXVPToolbarMenuButton& menuButton) const {
    LoadCommandMenuText(m_nID, menuButton.m_strText);
    return TRUE;
}

void CQXVPToolbarComboBoxButton::OnAddToCustomizePage() {
    CObList listButtons;
    // Takes over the items, width and selection of the first button found for this command, so the
    // customize page shows a filled combo. If none is found, the button stays as it is.
    if (CQXVPToolBar::GetCommandButtons(m_nID, listButtons) > 0)
        CopyFrom(*static_cast<CQXVPToolbarButton*>(listButtons.GetHead()));
}
