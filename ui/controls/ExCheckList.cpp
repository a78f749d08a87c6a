/*
 * Guards the boxes of a check list box with one flag per item in m_arCheckData. The handlers for
 * added, deleted and cleared items pass the message to the base class and change the flags to
 * match, so that an index means the same item in both. The mouse and key handlers look the flag up
 * before the base class sees the input, and stop it there when the check is locked.
 */
#include "ui/controls/ExCheckList.h"

#include "platform/user/Focus.h"
#include "platform/user/Sound.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CQXVPExCheckList, CCheckListBox)

BEGIN_MESSAGE_MAP(CQXVPExCheckList, CCheckListBox)
ON_MESSAGE(LB_ADDSTRING, &CQXVPExCheckList::OnAddString)
ON_MESSAGE(LB_INSERTSTRING, &CQXVPExCheckList::OnInsertString)
ON_MESSAGE(LB_DELETESTRING, &CQXVPExCheckList::OnDeleteString)
ON_MESSAGE(LB_RESETCONTENT, &CQXVPExCheckList::OnResetContent)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace {
// The default beep, as MessageBeep takes it.
constexpr UINT kLockedCheckBeep = 0xFFFFFFFF;

// Turns away LB_ERR, which is -1, as well as an index past the last flag.
bool IsCheckIndex(const std::vector<BOOL>& checks, int nIndex) {
    return nIndex >= 0 && nIndex < static_cast<int>(checks.size());
}
} // namespace

void CQXVPExCheckList::EnableCheck(int nIndex, BOOL bEnable) {
    if (!IsCheckIndex(m_arCheckData, nIndex))
        return;
    m_arCheckData[static_cast<size_t>(nIndex)] = bEnable;
    // The platform draws the locked box, and its text, greyed.
    Enable(nIndex, bEnable);
}

BOOL CQXVPExCheckList::IsCheckEnabled(int nIndex) const {
    return IsCheckIndex(m_arCheckData, nIndex) ? m_arCheckData[static_cast<size_t>(nIndex)] : FALSE;
}

LRESULT CQXVPExCheckList::OnItemAdded(LRESULT nIndex) {
    // LB_ERR and LB_ERRSPACE: no item came, so no lock moves.
    if (nIndex < 0)
        return nIndex;
    // The index comes from the list box, which need not put a new item last when it sorts. Flags
    // 1, 0, 1 with a new item at 1 become 1, 1, 0, 1, so the lock moves to index 2 along with its
    // item. An index past the end is cut to the end, since insert takes no position beyond it.
    const auto at =
        static_cast<size_t>(std::min<LRESULT>(nIndex, static_cast<LRESULT>(m_arCheckData.size())));
    m_arCheckData.insert(m_arCheckData.begin() + static_cast<std::ptrdiff_t>(at), TRUE);
    // Brings the flags to the item count, with added ones free. A failed GetCount gives -1, which
    // is raised to 0 before it becomes a size.
    m_arCheckData.resize(static_cast<size_t>(std::max(0, GetCount())), TRUE);
    return nIndex;
}

LRESULT CQXVPExCheckList::OnAddString(WPARAM wParam, LPARAM lParam) {
    return OnItemAdded(CCheckListBox::OnAddString(wParam, lParam));
}

LRESULT CQXVPExCheckList::OnInsertString(WPARAM wParam, LPARAM lParam) {
    return OnItemAdded(CCheckListBox::OnInsertString(wParam, lParam));
}

LRESULT CQXVPExCheckList::OnDeleteString(WPARAM wParam, LPARAM lParam) {
    const LRESULT lResult = CCheckListBox::OnDeleteString(wParam, lParam);
    const int nIndex = static_cast<int>(wParam);
    // The flag goes only once the list box has deleted the item, so a refused deletion leaves the
    // locks as they were.
    if (lResult != LB_ERR && IsCheckIndex(m_arCheckData, nIndex))
        m_arCheckData.erase(m_arCheckData.begin() + nIndex);
    return lResult;
}

LRESULT CQXVPExCheckList::OnResetContent(WPARAM wParam, LPARAM lParam) {
    m_arCheckData.clear();
    return CCheckListBox::OnResetContent(wParam, lParam);
}

BOOL CQXVPExCheckList::IsLockedCheckAt(CPoint point) const {
    BOOL bInCheck = FALSE;
    const int nIndex = CheckFromPoint(point, bInCheck);
    return bInCheck && IsCheckIndex(m_arCheckData, nIndex) && !m_arCheckData[static_cast<size_t>(nIndex)];
}

void CQXVPExCheckList::OnLButtonDown(UINT nFlags, CPoint point) {
    ::SetFocus(GetSafeHwnd());
    if (IsLockedCheckAt(point)) {
        ::MessageBeep(kLockedCheckBeep);
        return;
    }
    CCheckListBox::OnLButtonDown(nFlags, point);
}

void CQXVPExCheckList::OnLButtonDblClk(UINT nFlags, CPoint point) {
    // The second press of a double click comes as this message and not through OnLButtonDown, so
    // the lock is tested here too.
    if (IsLockedCheckAt(point)) {
        ::MessageBeep(kLockedCheckBeep);
        return;
    }
    CCheckListBox::OnLButtonDblClk(nFlags, point);
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), CLBN_CHKCHANGE),
                             reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

void CQXVPExCheckList::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // The item whose check Space changes: the selection, or the caret where several may be selected.
    const BOOL bSingle = (GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) == 0;
    // With nothing selected GetCurSel gives LB_ERR, and the key goes on to the base class.
    const int nCurrent = bSingle ? GetCurSel() : GetCaretIndex();
    if (nChar == VK_SPACE && IsCheckIndex(m_arCheckData, nCurrent) &&
        !m_arCheckData[static_cast<size_t>(nCurrent)]) {
        ::MessageBeep(kLockedCheckBeep);
        return;
    }
    CCheckListBox::OnKeyDown(nChar, nRepCnt, nFlags);
}
