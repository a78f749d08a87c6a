// The open and save dialog's window: its template, its messages and the calls that run it.

#include "platform/controls/FileDialog.h"

#include "platform/controls/CommCtrl.h"
#include "platform/controls/DialogImages.h"
#include "platform/controls/ListBoxApi.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Path.h"

#include <cstddef>

namespace platform::controls {
namespace {

constexpr DWORD kTab = WS_TABSTOP;
constexpr DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL | kTab;

// The order of the controls matters: it is the tab order, and a label's mnemonic moves the focus
// to the control after it, so each label stands right before its box. The kind of dialog changes
// only the text of the default button.
std::vector<BYTE> FileDialogTemplate(const wchar_t* caption, bool open) {
    const DialogControl controls[] = {
        {L"Static", L"Look &in:", 0xFFFF, SS_LEFT, 7, 8, 38, 8},
        {WC_COMBOBOXW, L"", kFileLookInId, kDropList, 46, 6, 202, 160},
        {L"Button", L"", kFileUpId, BS_PUSHBUTTON | BS_BITMAP | kTab, 252, 5, 18, 14},
        {WC_LISTVIEWW, L"", kFileListId, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | kTab, 7,
         24, 286, 112},
        {L"Static", L"", kFileMessageId, SS_LEFTNOWORDWRAP | SS_NOPREFIX, 7, 139, 286, 8},
        {L"Static", L"File &name:", 0xFFFF, SS_LEFT, 7, 154, 50, 8},
        {L"Edit", L"", kFileNameId, ES_AUTOHSCROLL | WS_BORDER | kTab, 60, 152, 170, 12},
        {L"Static", L"Files of &type:", 0xFFFF, SS_LEFT, 7, 170, 50, 8},
        {WC_COMBOBOXW, L"", kFileTypeId, kDropList, 60, 168, 170, 100},
        {L"Button", L"Open as &read-only", kFileReadOnlyId, BS_AUTOCHECKBOX | kTab, 60, 184, 100, 10},
        {L"Button", open ? L"&Open" : L"&Save", IDOK, BS_DEFPUSHBUTTON | kTab, 238, 151, 55, 14},
        {L"Button", L"Cancel", IDCANCEL, BS_PUSHBUTTON | kTab, 238, 168, 55, 14},
    };
    return StandardDialogTemplate(caption, 300, 198, controls);
}

void AddColumn(HWND list, int index, const wchar_t* title, int width, int format) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    column.fmt = format;
    column.cx = width;
    // The field is not const because the same structure also serves to read a column back;
    // inserting one only reads the text.
    column.pszText = const_cast<LPWSTR>(title);
    SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
}

// A structure too small for the fields this dialog writes is refused, as the system refuses it.
bool Usable(const OPENFILENAMEW* ofn) {
    // The size has to reach lpTemplateName, so that the fields before it, lpstrFile and Flags
    // among them, lie inside the caller's structure.
    return ofn != nullptr && ofn->lStructSize >= offsetof(OPENFILENAMEW, lpTemplateName);
}

} // namespace

// Keeps a reference to the caller's structure, which has to outlive the dialog because the result
// is written into it.
FileDialog::FileDialog(OPENFILENAMEW& ofn, FileDialogKind kind) : m_ofn(ofn), m_kind(kind) {}

FileDialog::~FileDialog() {
    // The button only shows the bitmap and does not take it over, so the dialog deletes it. It is
    // still null if the dialog was never initialised.
    if (m_upImage != nullptr) {
        DeleteObject(m_upImage);
    }
}

BOOL FileDialog::Run() {
    // The list view's class has to be registered before the template is turned into windows, or
    // the dialog could not be created.
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&classes);
    const bool open = m_kind == FileDialogKind::Open;
    const wchar_t* caption = m_ofn.lpstrTitle != nullptr ? m_ofn.lpstrTitle : open ? L"Open" : L"Save As";
    // Any result other than IDOK, a cancel or a failure to open alike, gives FALSE.
    return RunModal(FileDialogTemplate(caption, open), m_ofn.hwndOwner) == IDOK;
}

INT_PTR FileDialog::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        OnInitDialog();
        return FALSE; // the focus is set
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_NOTIFY: {
        const auto& hdr = *reinterpret_cast<const NMHDR*>(lParam);
        if (hdr.idFrom == kFileListId) {
            OnListNotify(hdr);
        }
        return FALSE;
    }
    default:
        return FALSE;
    }
}

void FileDialog::OnInitDialog() {
    m_upImage = CreateUpFolderBitmap();
    SendDlgItemMessageW(m_hwnd, kFileUpId, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_upImage));

    const HWND list = GetDlgItem(m_hwnd, kFileListId);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    // The list view is created without LVS_SHAREIMAGELISTS, so it destroys the image list along
    // with itself and the destructor has nothing to free.
    SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(CreateDialogImageList()));
    AddColumn(list, 0, L"Name", 190, LVCFMT_LEFT);
    AddColumn(list, 1, L"Size", 70, LVCFMT_RIGHT);
    AddColumn(list, 2, L"Type", 90, LVCFMT_LEFT);
    AddColumn(list, 3, L"Modified", 120, LVCFMT_LEFT);

    // The read-only box shows only when opening and only if the caller did not hide it. Its check
    // mark is set from the flags even while it is hidden.
    const bool readOnlyShown = m_kind == FileDialogKind::Open && (m_ofn.Flags & OFN_HIDEREADONLY) == 0;
    ShowWindow(GetDlgItem(m_hwnd, kFileReadOnlyId), readOnlyShown ? SW_SHOW : SW_HIDE);
    CheckDlgButton(m_hwnd, kFileReadOnlyId, (m_ofn.Flags & OFN_READONLY) != 0 ? BST_CHECKED : BST_UNCHECKED);

    FillTypes();
    // The caller's buffer may hold a whole path; only its last part goes into the name box.
    if (m_ofn.lpstrFile != nullptr && m_ofn.lpstrFile[0] != L'\0') {
        SetDlgItemTextW(m_hwnd, kFileNameId, path::SplitLast(m_ofn.lpstrFile).name.GetString());
    }
    ShowFolder(InitialFolder());
    user::SetDialogFocus(m_hwnd, GetDlgItem(m_hwnd, kFileNameId));
}

void FileDialog::OnCommand(WORD id, WORD code) {
    switch (id) {
    case IDOK:
        OnOk();
        break;
    case IDCANCEL:
        EndDialog(m_hwnd, IDCANCEL);
        break;
    case kFileUpId:
        if (code == BN_CLICKED) {
            ShowFolder(ParentFolder(m_folder));
        }
        break;
    case kFileLookInId:
        if (code == CBN_SELCHANGE) {
            // With no selection the message answers CB_ERR, which is -1; as a size_t that is
            // larger than any list, so the bounds check below catches it too.
            const auto index =
                static_cast<size_t>(SendDlgItemMessageW(m_hwnd, kFileLookInId, CB_GETCURSEL, 0, 0));
            if (index >= m_lookIn.size() || !ShowFolder(m_lookIn[index])) {
                // When the folder could not be shown, the dialog is still in the old one, so the
                // list is filled again to stop naming the failed choice.
                FillLookIn();
            }
        }
        break;
    case kFileTypeId:
        if (code == CBN_SELCHANGE) {
            const FileFilter* filter = CurrentFilter();
            // Choosing a type replaces the masks, a typed one included, and the same folder is
            // then listed again. Without a filter the masks are empty.
            m_masks = filter != nullptr ? filter->patterns : std::vector<std::wstring>{};
            ShowFolder(m_folder);
        }
        break;
    default:
        break;
    }
}

void FileDialog::OnListNotify(const NMHDR& hdr) {
    switch (hdr.code) {
    case LVN_ITEMCHANGED: {
        // A file the user picks in the list goes into the name box.
        const auto& change = reinterpret_cast<const NMLISTVIEW&>(hdr);
        // True only when the item goes from unselected to selected. A change of focus alone, or
        // the message for the item that loses the selection, gives false.
        const bool nowSelected = (change.uNewState & ~change.uOldState & LVIS_SELECTED) != 0;
        const auto index = static_cast<size_t>(change.lParam);
        // The item's lParam is used as its index into m_entries. Folders are passed over, so
        // picking one leaves the name box as it was.
        if (nowSelected && index < m_entries.size() && !m_entries[index].folder) {
            SetDlgItemTextW(m_hwnd, kFileNameId, m_entries[index].name.c_str());
        }
        break;
    }
    case NM_DBLCLK:
        // A double click on the empty part of the list finds no entry and does nothing.
        if (const FolderEntry* entry = SelectedEntry()) {
            if (entry->folder) {
                ShowFolder(path::Join(m_folder, entry->name).GetString());
            } else {
                // The name goes into the box first because OnOk works from what the box holds.
                SetDlgItemTextW(m_hwnd, kFileNameId, entry->name.c_str());
                OnOk();
            }
        }
        break;
    case LVN_KEYDOWN:
        // Backspace in the list goes up one level, like the button.
        if (reinterpret_cast<const NMLVKEYDOWN&>(hdr).wVKey == VK_BACK) {
            ShowFolder(ParentFolder(m_folder));
        }
        break;
    default:
        break;
    }
}

} // namespace platform::controls

BOOL GetOpenFileNameW(LPOPENFILENAMEW lpofn) {
    // The check runs first and stops the expression, so a null pointer is never dereferenced. The
    // dialog is a temporary that lives until Run has returned.
    return platform::controls::Usable(lpofn) &&
           platform::controls::FileDialog(*lpofn, platform::controls::FileDialogKind::Open).Run();
}

BOOL GetSaveFileNameW(LPOPENFILENAMEW lpofn) {
    // Takes the same path as opening; the kind changes the default caption, the button's text and
    // whether the read-only box shows.
    return platform::controls::Usable(lpofn) &&
           platform::controls::FileDialog(*lpofn, platform::controls::FileDialogKind::Save).Run();
}
