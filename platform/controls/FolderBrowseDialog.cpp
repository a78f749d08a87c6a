// The folder-browse dialog's window: its template, its messages and the call that runs it.

#include "platform/controls/FolderBrowseDialog.h"

#include "platform/controls/CommCtrl.h"
#include "platform/controls/DialogImages.h"
#include "platform/controls/FileDialogNames.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>

namespace platform::controls {
namespace {

// SS_NOPREFIX on the title and message lines shows an "&" in a text or folder name as it is, not
// as an underlined letter.
std::vector<BYTE> FolderBrowseTemplate() {
    const DialogControl controls[] = {
        {L"Static", L"", kBrowseTitleId, SS_LEFT | SS_NOPREFIX, 7, 7, 198, 20},
        {WC_TREEVIEWW, L"", kBrowseTreeId,
         TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 7, 30,
         198, 122},
        {L"Static", L"", kBrowseMessageId, SS_LEFTNOWORDWRAP | SS_NOPREFIX, 7, 155, 198, 8},
        {L"Button", L"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 101, 168, 50, 14},
        {L"Button", L"Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 155, 168, 50, 14},
    };
    return StandardDialogTemplate(L"Browse for Folder", 212, 188, controls);
}

} // namespace

FolderBrowseDialog::FolderBrowseDialog(BROWSEINFOW& info) : m_info(info) {}

FolderBrowseDialog::~FolderBrowseDialog() {
    if (m_images != nullptr) {
        // A tree view does not destroy the image list it was given, so the dialog does, after
        // RunModal has returned.
        ImageList_Destroy(m_images);
    }
}

// The tree view class must be registered before RunModal, or the template's tree could not be
// created. Only OnOk sets m_result, so cancelling returns its initial value.
PIDLIST_ABSOLUTE FolderBrowseDialog::Run() {
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_TREEVIEW_CLASSES};
    InitCommonControlsEx(&classes);
    RunModal(FolderBrowseTemplate(), m_info.hwndOwner);
    return m_result;
}

INT_PTR FolderBrowseDialog::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        OnInitDialog();
        // Sent after the tree has its top items, so the callback can answer at once with
        // BFFM_SETSELECTIONW.
        Callback(BFFM_INITIALIZED, 0);
        return FALSE; // the tree has the focus
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            OnOk();
        } else if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(m_hwnd, IDCANCEL);
        }
        return TRUE;
    case WM_NOTIFY:
        if (reinterpret_cast<const NMHDR*>(lParam)->idFrom == kBrowseTreeId) {
            OnTreeNotify(*reinterpret_cast<const NMHDR*>(lParam));
        }
        // For TVN_ITEMEXPANDINGW, FALSE lets the expansion go ahead; TRUE would stop it.
        return FALSE;
    case BFFM_SETSELECTIONW:
        // Both forms end in SelectPath; an item list that yields no path changes nothing.
        if (wParam != FALSE && lParam != 0) {
            SelectPath(reinterpret_cast<LPCWSTR>(lParam));
        } else if (const auto path = PathOfItemList(reinterpret_cast<PCIDLIST_ABSOLUTE>(lParam))) {
            SelectPath(*path);
        }
        return TRUE;
    default:
        return FALSE;
    }
}

void FolderBrowseDialog::OnInitDialog() {
    SetDlgItemTextW(m_hwnd, kBrowseTitleId, m_info.lpszTitle != nullptr ? m_info.lpszTitle : L"");
    m_tree = GetDlgItem(m_hwnd, kBrowseTreeId);
    m_images = CreateDialogImageList();
    SendMessageW(m_tree, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(m_images));
    const HTREEITEM home = AddItem(TVI_ROOT, L"Home", HomeFolder(), kImageFolder);
    // The empty path marks a virtual item, and Selected relies on that to tell it from a folder.
    m_computer = AddItem(TVI_ROOT, L"Computer", L"", kImageDrive);
    // The first expansion sends TVN_ITEMEXPANDINGW, so the children are filled in through
    // OnTreeNotify like those of any other item.
    SendMessageW(m_tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(m_computer));
    SendMessageW(m_tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(home));
    SetFocus(m_tree);
}

void FolderBrowseDialog::OnTreeNotify(const NMHDR& hdr) {
    const auto& tree = reinterpret_cast<const NMTREEVIEWW&>(hdr);
    // Children are read when an item is first opened, not for the whole tree at the start.
    // TVIS_EXPANDEDONCE is set from then on, so opening the item again adds no duplicates. The
    // code is tested first because only tree view notifications carry the fields after the header.
    if (hdr.code == TVN_ITEMEXPANDINGW && tree.action == TVE_EXPAND &&
        (tree.itemNew.state & TVIS_EXPANDEDONCE) == 0) {
        FillChildren(tree.itemNew.hItem);
    } else if (hdr.code == TVN_SELCHANGEDW) {
        Selected(tree.itemNew.hItem);
    }
}

void FolderBrowseDialog::Selected(HTREEITEM item) {
    const std::wstring* path = PathOf(item);
    const bool fileSystem = path != nullptr && !path->empty();
    // With BIF_RETURNONLYFSDIRS, selecting "Computer" disables OK and selecting a folder enables
    // it again; without the flag OK stays enabled.
    EnableWindow(GetDlgItem(m_hwnd, IDOK), fileSystem || (m_info.ulFlags & BIF_RETURNONLYFSDIRS) == 0);
    if (m_info.lpfn != nullptr && path != nullptr) {
        // The list is made only if there is a callback, and it is freed right after the call, so a
        // callback that wants to keep it must copy it.
        const PIDLIST_ABSOLUTE pidl = MakeItemList(*path);
        Callback(BFFM_SELCHANGED, reinterpret_cast<LPARAM>(pidl));
        std::free(pidl);
    }
}

void FolderBrowseDialog::OnOk() {
    TVITEMW item{};
    item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_PARAM;
    item.hItem = reinterpret_cast<HTREEITEM>(SendMessageW(m_tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    wchar_t name[MAX_PATH] = {};
    item.pszText = name;
    item.cchTextMax = MAX_PATH;
    const std::wstring* path = item.hItem != nullptr ? PathOf(item.hItem) : nullptr;
    // With nothing selected, or if the item cannot be read, the dialog stays open and the caller's
    // structure is untouched.
    if (path == nullptr || SendMessageW(m_tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)) == FALSE) {
        return;
    }
    if (m_info.pszDisplayName != nullptr) {
        // The copy includes the terminator and can fill MAX_PATH characters, so the caller's
        // buffer must hold that many.
        std::wmemcpy(m_info.pszDisplayName, name, std::wcslen(name) + 1);
    }
    m_info.iImage = item.iImage;
    // Unlike the list made in Selected, this one is not freed here: Run returns it and the caller
    // takes it over.
    m_result = MakeItemList(*path);
    EndDialog(m_hwnd, IDOK);
}

int FolderBrowseDialog::Callback(UINT message, LPARAM lParam) const {
    // The caller's own lParam goes along as the last argument; without a callback the answer is 0.
    return m_info.lpfn != nullptr ? m_info.lpfn(m_hwnd, message, lParam, m_info.lParam) : 0;
}

} // namespace platform::controls

PIDLIST_ABSOLUTE SHBrowseForFolderW(LPBROWSEINFOW lpbi) {
    // The temporary dialog lives until Run has returned, so its image list lasts as long as the
    // window does.
    return lpbi != nullptr ? platform::controls::FolderBrowseDialog(*lpbi).Run() : nullptr;
}
