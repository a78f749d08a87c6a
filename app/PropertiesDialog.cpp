/*
 * Fills a dialog with facts about one path when it opens. The name and folder come from the path
 * text itself, while the type, the attributes and the ownership are three separate queries, so a
 * failure of one leaves the others' lines filled. Small helpers turn times and sizes into text.
 */
#include "app/PropertiesDialog.h"

#include "app/Resource.h"
#include "platform/base/Time.h"
#include "platform/kernel/FileAttributes.h"
#include "platform/kernel/Path.h"
#include "platform/shell/FileOwnership.h"
#include "platform/shell/ShellApi.h"
#include "platform/shell/ShlwApi.h"

#include <string>

namespace {

bool IsSet(const FILETIME& time) {
    return time.dwLowDateTime != 0 || time.dwHighDateTime != 0;
}

CString FormatTime(const FILETIME& time) {
    // An all-zero time counts as not set and gives an empty line instead of a date in 1601.
    return IsSet(time) ? CTime(time).Format(L"%B %d, %Y, %H:%M:%S") : CString();
}

// The number with a comma between each group of three digits.
std::wstring Grouped(ULONGLONG nValue) {
    std::wstring digits = std::to_wstring(nValue);
    // Works from the right, so inserted commas do not shift the places still to come: 1234567
    // becomes 1234,567 at 4, then 1,234,567 at 1. The index is signed so that it can drop below
    // zero and end the loop.
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), 1, L',');
    return digits;
}

} // namespace

CPropertiesDialog::CPropertiesDialog(const CString& strPath, CWnd* pParent)
    : CDialog(IDD_PROPERTIES, pParent), m_strPath(strPath) {}

BOOL CPropertiesDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowFacts();
    return TRUE;
}

CString CPropertiesDialog::FormatSize(ULONGLONG nBytes) {
    const std::wstring strBytes = Grouped(nBytes) + (nBytes == 1 ? L" byte" : L" bytes");
    // 1023 gives "1,023 bytes" alone; from 1024 on, the short form precedes the exact count.
    if (nBytes < 1024)
        return CString(strBytes.c_str());
    wchar_t szShort[32] = {};
    ::StrFormatByteSizeW(static_cast<LONGLONG>(nBytes), szShort, static_cast<UINT>(std::size(szShort)));
    return CString(szShort) + L" (" + CString(strBytes.c_str()) + L")";
}

void CPropertiesDialog::ShowFacts() {
    const platform::path::FolderAndName parts = platform::path::SplitLast(m_strPath.View());
    SetWindowText(parts.name + L" Properties");
    SetDlgItemText(IDC_PROP_NAME, parts.name);
    SetDlgItemText(IDC_PROP_FOLDER, parts.folder);
    SHFILEINFOW info{};
    if (::SHGetFileInfoW(m_strPath, 0, &info, sizeof info, SHGFI_TYPENAME) != 0)
        SetDlgItemText(IDC_PROP_TYPE, info.szTypeName);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (::GetFileAttributesExW(m_strPath, GetFileExInfoStandard, &data)) {
        // A folder's size line stays empty. For a file the high half is widened before the shift:
        // high 1 and low 0 make 4,294,967,296 bytes.
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            SetDlgItemText(IDC_PROP_SIZE, FormatSize((static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) |
                                                     data.nFileSizeLow));
        SetDlgItemText(IDC_PROP_CREATED, FormatTime(data.ftCreationTime));
        SetDlgItemText(IDC_PROP_MODIFIED, FormatTime(data.ftLastWriteTime));
        SetDlgItemText(IDC_PROP_ACCESSED, FormatTime(data.ftLastAccessTime));
    }
    if (const auto ownership = platform::shell::ReadFileOwnership(m_strPath)) {
        SetDlgItemText(IDC_PROP_OWNER, ownership->owner.c_str());
        SetDlgItemText(IDC_PROP_GROUP, ownership->group.c_str());
        SetDlgItemText(IDC_PROP_PERMISSIONS, ownership->permissions.c_str());
    }
}
