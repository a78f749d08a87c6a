/*
 * Runs a find window that works directly on the caller's FINDREPLACEW. FindTextW checks the
 * structure, Create makes the object and its window, and Handle then passes messages to the other
 * methods. OnInitDialog loads the controls from the structure, and FindNext writes them back
 * before TellOwner sends the message. The structure is held by reference, so it and its text
 * buffer must outlive the window. Once the window exists it owns the object, which deletes itself
 * on WM_NCDESTROY.
 */
#include "platform/controls/FindDialog.h"

#include <algorithm>
#include <memory>
#include <string>

namespace platform::controls {
namespace {

// WS_GROUP marks where a run of controls begins, so the arrow keys move between Up and Down
// without leaving the pair.
std::vector<BYTE> FindDialogTemplate() {
    const DialogControl controls[] = {
        {L"Static", L"Fi&nd what:", 0xFFFF, SS_LEFT, 4, 8, 42, 8},
        {L"Edit", L"", kFindWhatId, ES_AUTOHSCROLL | WS_BORDER | WS_GROUP | WS_TABSTOP, 47, 7, 128, 12},
        {L"Button", L"Match &whole word only", kFindWholeWordId, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 4,
         26, 100, 12},
        {L"Button", L"Match &case", kFindMatchCaseId, BS_AUTOCHECKBOX | WS_TABSTOP, 4, 42, 64, 12},
        {L"Button", L"Direction", kFindDirectionId, BS_GROUPBOX | WS_GROUP, 107, 26, 68, 28},
        {L"Button", L"&Up", kFindUpId, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 111, 38, 25, 12},
        {L"Button", L"&Down", kFindDownId, BS_AUTORADIOBUTTON, 138, 38, 35, 12},
        {L"Button", L"&Find Next", IDOK, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 182, 5, 50, 14},
        {L"Button", L"Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 182, 23, 50, 14},
    };
    return StandardDialogTemplate(L"Find", 236, 62, controls);
}

// Hidden with one flag, disabled with the other.
void ApplyFlags(HWND hDlg, DWORD flags, DWORD hide, DWORD disable, std::initializer_list<int> ids) {
    for (const int id : ids) {
        const HWND control = GetDlgItem(hDlg, id);
        // Hiding wins when both flags are set. A hidden or disabled control keeps its check, so
        // FindNext still reads the value the caller gave.
        if ((flags & hide) != 0) {
            ShowWindow(control, SW_HIDE);
        } else if ((flags & disable) != 0) {
            EnableWindow(control, FALSE);
        }
    }
}

bool Usable(const FINDREPLACEW* fr) {
    // The buffer needs at least one character because OnInitDialog subtracts one from its length,
    // and 0 would wrap to a huge limit.
    return fr != nullptr && fr->lStructSize >= sizeof(FINDREPLACEW) && IsWindow(fr->hwndOwner) &&
           fr->lpstrFindWhat != nullptr && fr->wFindWhatLen >= 1;
}

} // namespace

FindDialog::FindDialog(FINDREPLACEW& fr) : m_fr(fr), m_message(RegisterWindowMessageW(FINDMSGSTRINGW)) {}

HWND FindDialog::Create(FINDREPLACEW& fr) {
    auto dialog = std::make_unique<FindDialog>(fr);
    const HWND hDlg = dialog->CreateModeless(FindDialogTemplate(), fr.hwndOwner);
    // The flag is set only after creation succeeds. If creation fails, a WM_NCDESTROY on the way
    // does not delete the object, and the unique_ptr does so alone.
    if (hDlg != nullptr) {
        dialog.release()->m_ownedByWindow = true;
    }
    return hDlg;
}

INT_PTR FindDialog::Handle(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        OnInitDialog();
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            FindNext();
        } else if (LOWORD(wParam) == IDCANCEL) {
            Close();
        } else if (LOWORD(wParam) == kFindWhatId && HIWORD(wParam) == EN_CHANGE) {
            // Find Next follows the box, so an empty text cannot be searched for.
            EnableWindow(GetDlgItem(m_hwnd, IDOK), GetWindowTextLengthW(GetDlgItem(m_hwnd, kFindWhatId)) > 0);
        }
        return TRUE;
    case WM_NCDESTROY:
        // The slot is cleared while m_hwnd can still be read. After the delete no member may be
        // touched, so the return value is a constant.
        SetWindowLongPtrW(m_hwnd, DWLP_USER, 0);
        if (m_ownedByWindow) {
            delete this;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

void FindDialog::OnInitDialog() {
    // A buffer of 80 characters allows 79 to be typed and keeps one for the terminator.
    SendDlgItemMessageW(m_hwnd, kFindWhatId, EM_LIMITTEXT, m_fr.wFindWhatLen - 1u, 0);
    SetDlgItemTextW(m_hwnd, kFindWhatId, m_fr.lpstrFindWhat);
    EnableWindow(GetDlgItem(m_hwnd, IDOK), m_fr.lpstrFindWhat[0] != L'\0');
    CheckDlgButton(m_hwnd, kFindWholeWordId, (m_fr.Flags & FR_WHOLEWORD) != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(m_hwnd, kFindMatchCaseId, (m_fr.Flags & FR_MATCHCASE) != 0 ? BST_CHECKED : BST_UNCHECKED);
    // There is no flag for up; a missing FR_DOWN means it.
    CheckRadioButton(m_hwnd, kFindUpId, kFindDownId, (m_fr.Flags & FR_DOWN) != 0 ? kFindDownId : kFindUpId);
    ApplyFlags(m_hwnd, m_fr.Flags, FR_HIDEWHOLEWORD, FR_NOWHOLEWORD, {kFindWholeWordId});
    ApplyFlags(m_hwnd, m_fr.Flags, FR_HIDEMATCHCASE, FR_NOMATCHCASE, {kFindMatchCaseId});
    ApplyFlags(m_hwnd, m_fr.Flags, FR_HIDEUPDOWN, FR_NOUPDOWN, {kFindDirectionId, kFindUpId, kFindDownId});
}

void FindDialog::FindNext() {
    // Text and flags go into the caller's structure before TellOwner, because the owner reads them
    // while handling the message.
    GetDlgItemTextW(m_hwnd, kFindWhatId, m_fr.lpstrFindWhat, m_fr.wFindWhatLen);
    // Only the three bits the user can change are rebuilt; the hide and disable flags pass through
    // unchanged.
    DWORD flags = m_fr.Flags & ~(FR_DOWN | FR_WHOLEWORD | FR_MATCHCASE);
    flags |= IsDlgButtonChecked(m_hwnd, kFindDownId) == BST_CHECKED ? FR_DOWN : 0;
    flags |= IsDlgButtonChecked(m_hwnd, kFindWholeWordId) == BST_CHECKED ? FR_WHOLEWORD : 0;
    flags |= IsDlgButtonChecked(m_hwnd, kFindMatchCaseId) == BST_CHECKED ? FR_MATCHCASE : 0;
    m_fr.Flags = flags;
    TellOwner(FR_FINDNEXT);
}

void FindDialog::Close() {
    // The owner may end the dialog itself when it hears, and this object with it.
    const HWND hDlg = m_hwnd;
    TellOwner(FR_DIALOGTERM);
    if (IsWindow(hDlg)) {
        DestroyWindow(hDlg);
    }
}

void FindDialog::TellOwner(DWORD flag) {
    // The bits of the previous event are cleared first. Otherwise closing after a search would
    // report FR_FINDNEXT together with FR_DIALOGTERM.
    m_fr.Flags = (m_fr.Flags & ~(FR_FINDNEXT | FR_REPLACE | FR_REPLACEALL | FR_DIALOGTERM)) | flag;
    // The call returns only after the owner has handled the message, and the owner may destroy the
    // dialog meanwhile. Neither this method nor its callers touch a member afterwards.
    SendMessageW(m_fr.hwndOwner, m_message, 0, reinterpret_cast<LPARAM>(&m_fr));
}

} // namespace platform::controls

HWND FindTextW(LPFINDREPLACEW lpfr) {
    return platform::controls::Usable(lpfr) ? platform::controls::FindDialog::Create(*lpfr) : nullptr;
}
