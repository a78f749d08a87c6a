// What the open and save dialog shows: the folder's entries, the "Look in" chain and the types.

#include "platform/controls/FileDialog.h"

#include "platform/base/FileTime.h"
#include "platform/base/TextCodec.h"
#include "platform/controls/CommCtrl.h"
#include "platform/controls/DialogImages.h"
#include "platform/controls/ListBoxApi.h"
#include "platform/kernel/Drives.h"
#include "platform/kernel/Path.h"

#include <algorithm>
#include <cwchar>

namespace platform::controls {
namespace {

// Whole kilobytes, rounded up as the classic lists show sizes, with thousands grouped.
std::wstring SizeText(ULONGLONG size) {
    // 0 bytes give "0 KB", 1 byte gives "1 KB", and 1234567 bytes give 1206, shown as "1,206 KB".
    std::wstring digits = std::to_wstring((size + 1023) / 1024);
    // The position is signed so that it can pass below zero and end the loop. Stopping at 0 keeps
    // a comma from being put before a three-digit number.
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<size_t>(at), 1, L',');
    }
    return digits + L" KB";
}

std::wstring TypeText(const FolderEntry& entry) {
    if (entry.folder) {
        return L"Folder";
    }
    const size_t dot = entry.name.rfind(L'.');
    // "name", ".profile" and "name." all count as having no extension, the same rule as
    // HasExtension.
    if (dot == std::wstring::npos || dot == 0 || dot + 1 == entry.name.size()) {
        return L"File";
    }
    std::wstring extension = entry.name.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(), text::ToUpper);
    return extension + L" File";
}

std::wstring TimeText(const FILETIME& time) {
    FILETIME local{};
    SYSTEMTIME st{};
    // File times are in UTC and are shown in local time; a time that cannot be converted gives an
    // empty cell.
    if (!FileTimeToLocalFileTime(&time, &local) || !FileTimeToSystemTime(&local, &st)) {
        return {};
    }
    wchar_t text[32];
    std::swprintf(text, 32, L"%04d-%02d-%02d %02d:%02d", int{st.wYear}, int{st.wMonth}, int{st.wDay},
                  int{st.wHour}, int{st.wMinute});
    return text;
}

void SetCell(HWND list, int row, int column, const std::wstring& text) {
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = const_cast<LPWSTR>(text.c_str());
    SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

// The folders of the path from the root down: "/", "/home", "/home/a".
std::vector<std::wstring> FolderChain(const std::wstring& folder) {
    std::vector<std::wstring> chain{L"/"};
    // For "/home/a" the ends found are 5 and 7, giving "/home" and "/home/a". The last search
    // finds no slash, so min turns npos into the length. The root alone never enters the loop.
    for (size_t at = 1; at < folder.size();) {
        const size_t end = std::min(folder.find(L'/', at), folder.size());
        chain.push_back(folder.substr(0, end));
        at = end + 1;
    }
    return chain;
}

std::vector<std::wstring> DriveFolders() {
    // The first call has no buffer and only tells the length needed. The second fills in the drive
    // strings one after another, with an empty string marking the end.
    std::wstring buffer(GetLogicalDriveStringsW(0, nullptr), L'\0');
    GetLogicalDriveStringsW(static_cast<DWORD>(buffer.size()), buffer.data());
    std::vector<std::wstring> drives;
    for (const wchar_t* each = buffer.c_str(); *each != L'\0'; each += std::wcslen(each) + 1) {
        // Resolving drops a trailing slash, so that FillLookIn can compare drives with the folder
        // chain as plain text.
        drives.push_back(ResolveTypedPath(L"/", each));
    }
    return drives;
}

} // namespace

// Gathers candidates in order of preference and takes the first that is a folder now: the caller's
// folder, the preset file's folder, the working folder, home. The root is the last resort.
std::wstring FileDialog::InitialFolder() const {
    std::vector<std::wstring> candidates;
    const std::wstring working = WorkingFolder();
    if (m_ofn.lpstrInitialDir != nullptr && m_ofn.lpstrInitialDir[0] != L'\0') {
        candidates.push_back(ResolveTypedPath(working, m_ofn.lpstrInitialDir));
    }
    // A preset name without a slash says nothing about a folder, so it adds no candidate.
    if (m_ofn.lpstrFile != nullptr && std::wcschr(m_ofn.lpstrFile, L'/') != nullptr) {
        candidates.push_back(ParentFolder(ResolveTypedPath(working, m_ofn.lpstrFile)));
    }
    candidates.insert(candidates.end(), {working, HomeFolder()});
    const auto found = std::find_if(candidates.begin(), candidates.end(), IsFolder);
    return found != candidates.end() ? *found : L"/";
}

// Reads the folder before changing any state, so a failed read keeps the list and m_folder as they
// were. The exception is the first call, when m_folder is still empty: the folder is then taken
// despite the error, so that the dialog has a current one. The result is false on an error in both
// cases.
bool FileDialog::ShowFolder(const std::wstring& folder) {
    FolderContents contents = ReadFolder(folder, m_masks, false);
    // An empty text clears the message left by an earlier attempt.
    ShowMessage(contents.error != 0 ? FolderErrorText(folder, contents.error) : std::wstring());
    if (contents.error != 0 && !m_folder.empty()) {
        return false;
    }
    m_folder = folder;
    m_entries = std::move(contents.entries);
    ShowEntries();
    FillLookIn();
    EnableWindow(GetDlgItem(m_hwnd, kFileUpId), m_folder != L"/");
    return contents.error == 0;
}

void FileDialog::ShowEntries() {
    const HWND list = GetDlgItem(m_hwnd, kFileListId);
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const FolderEntry& entry = m_entries[i];
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
        item.iItem = static_cast<int>(i);
        item.pszText = const_cast<LPWSTR>(entry.name.c_str());
        item.iImage = entry.folder ? kImageFolder : kImageFile;
        // The entry's index travels with its row, and SelectedEntry reads it back. The rows must
        // therefore be rebuilt whenever m_entries changes.
        item.lParam = static_cast<LPARAM>(i);
        const auto row =
            static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
        // Folders keep an empty size cell.
        if (!entry.folder) {
            SetCell(list, row, 1, SizeText(entry.size));
        }
        SetCell(list, row, 2, TypeText(entry));
        SetCell(list, row, 3, TimeText(entry.modified));
    }
}

// Builds m_lookIn and the combo's rows in step, so that a row number in the combo is also the
// index of its path in m_lookIn. Anything added to one must be added to the other at the same
// place.
void FileDialog::FillLookIn() {
    const HWND combo = GetDlgItem(m_hwnd, kFileLookInId);
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    m_lookIn = FolderChain(m_folder);
    std::vector<std::wstring> shown;
    for (size_t depth = 0; depth < m_lookIn.size(); ++depth) {
        const std::wstring name = depth == 0 ? L"/" : path::SplitLast(m_lookIn[depth]).name.GetString();
        // Two spaces per level draw the chain as a tree: for "/home/a", "home" gets two and "a"
        // gets four.
        shown.push_back(std::wstring(depth * 2, L' ') + name);
    }
    // Then the other places to start from: home and the other drives.
    std::vector<std::wstring> places{HomeFolder()};
    for (std::wstring& drive : DriveFolders()) {
        places.push_back(std::move(drive));
    }
    for (const std::wstring& place : places) {
        // A place already in the list is skipped, for instance a home folder that lies on the
        // current path, or the root.
        if (std::find(m_lookIn.begin(), m_lookIn.end(), place) == m_lookIn.end()) {
            m_lookIn.push_back(place);
            shown.push_back(place);
        }
    }
    for (const std::wstring& text : shown) {
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    // For "/home/a" this is index 2, the end of the chain, whatever places follow it.
    const auto current = std::find(m_lookIn.begin(), m_lookIn.end(), m_folder) - m_lookIn.begin();
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(current), 0);
}

// Sets m_masks from the chosen type, so it has to run before ShowFolder for the first listing to
// be filtered. It appends to the combo without emptying it, so a second call would double the
// rows.
void FileDialog::FillTypes() {
    m_filters = ParseFilterList(m_ofn.lpstrFilter);
    const HWND combo = GetDlgItem(m_hwnd, kFileTypeId);
    for (const FileFilter& filter : m_filters) {
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(filter.description.c_str()));
    }
    if (m_filters.empty()) {
        return;
    }
    // nFilterIndex counts from 1. With three types, 2 selects index 1, while 0 or 5 falls back to
    // the first type.
    const size_t index =
        m_ofn.nFilterIndex >= 1 && m_ofn.nFilterIndex <= m_filters.size() ? m_ofn.nFilterIndex - 1 : 0;
    SendMessageW(combo, CB_SETCURSEL, index, 0);
    m_masks = m_filters[index].patterns;
}

void FileDialog::ShowMessage(const std::wstring& text) const {
    SetDlgItemTextW(m_hwnd, kFileMessageId, text.c_str());
}

// The pointer leads into m_entries and is valid only until ShowFolder replaces them.
const FolderEntry* FileDialog::SelectedEntry() const {
    const HWND list = GetDlgItem(m_hwnd, kFileListId);
    // Starting at -1 makes the search include the first row.
    const auto row =
        static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    if (row < 0) {
        return nullptr;
    }
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    const auto index = static_cast<size_t>(item.lParam);
    return index < m_entries.size() ? &m_entries[index] : nullptr;
}

const FileFilter* FileDialog::CurrentFilter() const {
    // No selection is returned as -1, which becomes a huge index in size_t and so fails the range
    // check, as does any index when there are no filters.
    const auto index = static_cast<size_t>(SendDlgItemMessageW(m_hwnd, kFileTypeId, CB_GETCURSEL, 0, 0));
    return index < m_filters.size() ? &m_filters[index] : nullptr;
}

} // namespace platform::controls
