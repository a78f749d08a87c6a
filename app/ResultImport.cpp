#include "app/ResultImport.h"

#include "app/MyQXVPListCtrl.h"
#include "app/ProgressWnd.h"
#include "app/ResultImportFile.h"
#include "platform/base/Exception.h"
#include "platform/controls/MessageBox.h"
#include "platform/kernel/FileAttributes.h"
#include "platform/kernel/FileSearch.h"
#include "platform/kernel/Path.h"

#include <algorithm>
#include <optional>

namespace {

constexpr LPCWSTR kIntroduction =
    L"You have selected to load result list from XML file. \nDuring the loading process "
    L"each file will be validated for existence. \nThis may take some time.\nPlease wait...";

// The entry of exactly that name in the folder, looked up as a path: no character of the name is
// a pattern, so "a.", "*.txt" or "[x]" name that entry and no other.
std::optional<CFoundItem> LookUpEntry(const CString& folder, const CString& name) {
    const CString path = platform::path::Join(folder.View(), name.View());
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    if (!::GetFileAttributesExW(path.GetString(), GetFileExInfoStandard, &attributes))
        return std::nullopt;
    WIN32_FIND_DATAW data{};
    data.dwFileAttributes = attributes.dwFileAttributes;
    data.ftCreationTime = attributes.ftCreationTime;
    data.ftLastAccessTime = attributes.ftLastAccessTime;
    data.ftLastWriteTime = attributes.ftLastWriteTime;
    data.nFileSizeHigh = attributes.nFileSizeHigh;
    data.nFileSizeLow = attributes.nFileSizeLow;
    // The importer takes only names a Linux entry can have, which fit.
    const std::size_t length = std::min<std::size_t>(name.View().size(), MAX_PATH - 1);
    std::copy_n(name.View().data(), length, data.cFileName);
    try {
        return CFoundItem(data, folder);
    } catch (CInvalidArgException* e) {
        e->Delete(); // a time the program cannot hold: the entry is left out
        return std::nullopt;
    }
}

// Tells what kept the file from loading; a file cut short is offered with the entries before the
// cut, since they are whole, and the user chooses. True when the entries read are to be loaded.
bool MayLoadAfterProblem(const CResultImportFile& file, const CString& strPath) {
    CString text;
    switch (file.GetProblem()) {
    case CResultImportFile::Problem::kCannotOpen:
        text.Format(L"Can't open file: %s", strPath.GetString());
        AfxMessageBox(text, MB_ICONINFORMATION);
        return false;
    case CResultImportFile::Problem::kTruncated:
        text.Format(L"The result file %s is incomplete: %s.\n\nLoad the %d entries before the cut?",
                    strPath.GetString(), file.GetReason().GetString(),
                    static_cast<int>(file.GetEntries().size()));
        return AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) == IDYES;
    default:
        text.Format(L"Can't load results from %s: %s.\n\nThe result list is left as it was.",
                    strPath.GetString(), file.GetReason().GetString());
        AfxMessageBox(text, MB_ICONEXCLAMATION);
        return false;
    }
}

// Disables the window for as long as it lives, and gives it back the state it had.
class DisabledWindow {
public:
    explicit DisabledWindow(CWnd* pWnd) : m_pWnd(pWnd) {
        if (m_pWnd != nullptr && m_pWnd->GetSafeHwnd() != nullptr)
            m_bWasEnabled = !m_pWnd->EnableWindow(FALSE);
    }
    ~DisabledWindow() {
        if (m_bWasEnabled && m_pWnd->GetSafeHwnd() != nullptr)
            m_pWnd->EnableWindow(TRUE);
    }
    DisabledWindow(const DisabledWindow&) = delete;
    DisabledWindow& operator=(const DisabledWindow&) = delete;

private:
    CWnd* m_pWnd;
    bool m_bWasEnabled = false;
};

} // namespace

CResultImport::Outcome CResultImport::Load(CMyQXVPListCtrl& list, const CString& strPath, CWnd* pOwner) {
    CResultImportFile file;
    if (!file.Read(strPath) && !MayLoadAfterProblem(file, strPath))
        return Outcome::kRefused;
    list.ClearResults();
    CWnd* owner = pOwner != nullptr ? pOwner : AfxGetMainWnd();
    const DisabledWindow disabled(owner);
    CProgressWnd progress(owner, L"Load Results", TRUE);
    progress.SetText(kIntroduction);
    progress.SetRange(0, file.GetCount(), 1);

    bool cancelled = false;
    for (const CResultImportFile::Entry& entry : file.GetEntries()) {
        if (std::optional<CFoundItem> item = LookUpEntry(file.GetFolders()[entry.nFolder], entry.strName)) {
            list.AddItem(*item);
            progress.StepIt();
        }
        // After every entry, found or gone: a file of entries that no longer exist must not
        // leave the program deaf to Cancel while it checks them all.
        if (!progress.PeekAndPump(TRUE)) {
            cancelled = true;
            break;
        }
    }
    progress.DestroyWindow();
    return cancelled ? Outcome::kCancelled : Outcome::kLoaded;
}
