/*
 * Wraps the modeless find dialog: Create fills the FINDREPLACE and opens the window, and later
 * notifications lead back to the object through lCustData. The object deletes itself with its
 * window, so it must be allocated with new.
 */
#include "platform/afx/FindReplaceDialog.h"

#include <algorithm>
#include <string_view>

IMPLEMENT_DYNAMIC(CFindReplaceDialog, CCommonDialog)

CFindReplaceDialog::CFindReplaceDialog() : CCommonDialog(nullptr) {
    m_fr.lStructSize = sizeof(m_fr);
    m_fr.lpstrFindWhat = m_szFindWhat;
    m_fr.wFindWhatLen = static_cast<WORD>(std::size(m_szFindWhat));
    m_fr.lCustData = reinterpret_cast<LPARAM>(this);
}

BOOL CFindReplaceDialog::Create(BOOL bFindDialogOnly, LPCTSTR lpszFindWhat, LPCTSTR, DWORD dwFlags,
                                CWnd* pParentWnd) {
    // Only the find form can be created; asking for replace fails before anything is changed.
    if (!bFindDialogOnly) {
        return FALSE;
    }
    m_pParentWnd = pParentWnd;
    m_fr.hwndOwner = OwnerWindow();
    m_fr.Flags = dwFlags;
    // Null counts as empty text, and longer text is cut to leave room for the terminator.
    const std::wstring_view text = std::wstring_view(lpszFindWhat != nullptr ? lpszFindWhat : L"")
                                       .substr(0, std::size(m_szFindWhat) - 1);
    std::fill(std::begin(m_szFindWhat), std::end(m_szFindWhat), L'\0');
    std::copy(text.begin(), text.end(), m_szFindWhat);
    const HWND hWnd = ::FindTextW(&m_fr);
    // Subclassing routes the window's messages here, without which PostNcDestroy would not run.
    return hWnd != nullptr && SubclassWindow(hWnd);
}

CFindReplaceDialog* CFindReplaceDialog::GetNotifier(LPARAM lParam) {
    const auto* fr = reinterpret_cast<const FINDREPLACE*>(lParam);
    return fr != nullptr ? reinterpret_cast<CFindReplaceDialog*>(fr->lCustData) : nullptr;
}

CString CFindReplaceDialog::GetFindString() const {
    return CString(m_fr.lpstrFindWhat);
}

BOOL CFindReplaceDialog::FindNext() const {
    // The flags describe the latest notification, so read them while handling it.
    return (m_fr.Flags & FR_FINDNEXT) != 0;
}

BOOL CFindReplaceDialog::IsTerminating() const {
    return (m_fr.Flags & FR_DIALOGTERM) != 0;
}

void CFindReplaceDialog::PostNcDestroy() {
    // Nothing may use the object after this; pointers kept by the owner dangle.
    delete this;
}
