// What Open or Save does with the name box: enter a folder, apply a typed mask, or check the
// chosen file and hand its path back.

#include "platform/controls/FileDialog.h"

#include "platform/controls/MessageBox.h"
#include "platform/controls/StaticPaint.h"
#include "platform/kernel/Path.h"

#include <algorithm>

namespace platform::controls {
namespace {

std::wstring Trimmed(const std::wstring& text) {
    const size_t first = text.find_first_not_of(L' ');
    return first == std::wstring::npos ? std::wstring()
                                       : text.substr(first, text.find_last_not_of(L' ') - first + 1);
}

} // namespace

// Decides in a fixed order: selected folder, empty box, mask, folder path, file. The dialog ends
// only when CheckChoice and WriteResult both succeed; every other way out leaves it open.
void FileDialog::OnOk() {
    const FolderEntry* selected = SelectedEntry();
    const HWND list = GetDlgItem(m_hwnd, kFileListId);
    // Enter on a folder in the list, or with nothing typed, opens the folder.
    const std::wstring typed = Trimmed(WindowText(GetDlgItem(m_hwnd, kFileNameId)));
    if (selected != nullptr && selected->folder && (GetFocus() == list || typed.empty())) {
        ShowFolder(path::Join(m_folder, selected->name).GetString());
        return;
    }
    if (typed.empty()) {
        return;
    }
    // The mask replaces m_masks and stays in force for later folders, so "*.md" keeps filtering
    // while the user moves around.
    if (HasWildcards(typed)) {
        m_masks = SplitPatterns(typed);
        ShowFolder(m_folder);
        return;
    }
    std::wstring path = ResolveTypedPath(m_folder, typed);
    // The slash is looked for in the typed text because ResolveTypedPath drops it. "docs/"
    // therefore goes to ShowFolder even if no such folder exists, and the text stays in the box
    // when that fails.
    if (typed.back() == L'/' || IsFolder(path)) {
        if (ShowFolder(path)) {
            SetDlgItemTextW(m_hwnd, kFileNameId, L"");
        }
        return;
    }
    if (CheckChoice(path) && WriteResult(path)) {
        EndDialog(m_hwnd, IDOK);
    }
}

// May change the path in place, and WriteResult then gets the changed one. False means the reason
// was shown, another folder was opened or the user declined to overwrite.
bool FileDialog::CheckChoice(std::wstring& path) {
    const bool open = m_kind == FileDialogKind::Open;
    const std::wstring folder = ParentFolder(path);
    if ((m_ofn.Flags & OFN_PATHMUSTEXIST) != 0 && !IsFolder(folder)) {
        ShowMessage(L"The folder \"" + folder + L"\" does not exist.");
        return false;
    }
    if (path.back() == L'.') {
        // A name ended by a dot is wanted without an extension.
        path.pop_back();
    } else if (!HasExtension(path)) {
        // Open looks for the name as typed first.
        const std::wstring extension = ExtensionToAdd(CurrentFilter(), m_ofn.lpstrDefExt);
        // With the extension "txt", Open keeps "notes" if it exists and otherwise tries
        // "notes.txt", while Save adds the extension either way.
        if (!extension.empty() && (!open || !PathExists(path))) {
            path += L"." + extension;
        }
    }
    // OnOk tested the path before its ending changed, so the test is repeated. Typing "..." in
    // "/home/a" leaves "/home/a/.." here, which resolves to "/home".
    if (IsFolder(path)) {
        ShowFolder(ResolveTypedPath(L"/", path));
        return false;
    }
    const bool exists = PathExists(path);
    if (open && (m_ofn.Flags & OFN_FILEMUSTEXIST) != 0 && !exists) {
        ShowMessage(L"The file \"" + path + L"\" does not exist.");
        return false;
    }
    // Only Save asks, and only for an existing file with OFN_OVERWRITEPROMPT set.
    return open || !exists || (m_ofn.Flags & OFN_OVERWRITEPROMPT) == 0 || AskOverwrite(path);
}

bool FileDialog::AskOverwrite(const std::wstring& path) const {
    const std::wstring question = path + L" already exists.\nDo you want to replace it?";
    const std::wstring caption = WindowText(m_hwnd);
    return MessageBoxW(m_hwnd, question.c_str(), caption.c_str(), MB_YESNO | MB_ICONWARNING) == IDYES;
}

bool FileDialog::WriteResult(const std::wstring& path) {
    // The terminator needs a place too: an nMaxFile of 260 takes at most 259 characters.
    if (m_ofn.lpstrFile == nullptr || path.size() >= m_ofn.nMaxFile) {
        ShowMessage(L"The path is longer than the " + std::to_wstring(m_ofn.nMaxFile) +
                    L" characters this program takes.");
        return false;
    }
    std::copy(path.begin(), path.end(), m_ofn.lpstrFile);
    m_ofn.lpstrFile[path.size()] = L'\0';
    // For "/home/a/notes.txt" the name starts at 8, the dot is at 13 and the extension offset is
    // 14. Without an extension that offset points at the terminator.
    const size_t nameStart = path.rfind(L'/') + 1;
    const size_t dot = path.rfind(L'.');
    m_ofn.nFileOffset = static_cast<WORD>(nameStart);
    m_ofn.nFileExtension = static_cast<WORD>(HasExtension(path) ? dot + 1 : path.size());
    const std::wstring name = path.substr(nameStart);
    // A title that does not fit is left out without failing the choice, since the full path is
    // already written.
    if (m_ofn.lpstrFileTitle != nullptr && name.size() < m_ofn.nMaxFileTitle) {
        std::copy(name.begin(), name.end(), m_ofn.lpstrFileTitle);
        m_ofn.lpstrFileTitle[name.size()] = L'\0';
    }
    const LRESULT type = SendDlgItemMessageW(m_hwnd, kFileTypeId, CB_GETCURSEL, 0, 0);
    // The combo counts from 0 and nFilterIndex from 1; no selection is negative and becomes 0.
    m_ofn.nFilterIndex = type >= 0 ? static_cast<DWORD>(type) + 1 : 0;
    if (IsWindowVisible(GetDlgItem(m_hwnd, kFileReadOnlyId))) {
        const bool readOnly = IsDlgButtonChecked(m_hwnd, kFileReadOnlyId) == BST_CHECKED;
        m_ofn.Flags = readOnly ? m_ofn.Flags | OFN_READONLY : m_ofn.Flags & ~OFN_READONLY;
    }
    return true;
}

} // namespace platform::controls
