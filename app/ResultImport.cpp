#include "app/ResultImport.h"

#include "app/MainFrame.h"
#include "app/MyQXVPListCtrl.h"
#include "app/ResultImportFile.h"
#include "app/ResultListSink.h"
#include "platform/afx/AfxWin.h"
#include "platform/afx/WinThread.h"
#include "platform/base/Exception.h"
#include "platform/controls/MessageBox.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/FileAttributes.h"
#include "platform/kernel/FileSearch.h"
#include "platform/kernel/Path.h"
#include "platform/user/MessageApi.h"

#include <algorithm>
#include <optional>

namespace {

// A turn of checking entries between two looks at the user's input: short against what a user
// notices, long against what a turn costs beyond its entries (the rows' insertion, the status).
constexpr DWORD kTurnMs = 20;
// The clock is read between such runs of entries, which take well under a turn.
constexpr std::size_t kEntriesBetweenClockReads = 64;
// The list and the status bar are painted a few times a second: a paint after every turn would
// cost more than the turn.
constexpr DWORD kPaintMs = 250;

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

// Handles what waits for the thread between two turns of checking: input and posted messages
// always, paint no more often than kPaintMs, so that the list is drawn a few times a second rather
// than after every turn. False once the user pressed Escape or the program is quitting.
bool HandleWaitingMessages(DWORD& lastPaint) {
    const DWORD now = ::GetTickCount();
    const bool paintDue = now - lastPaint >= kPaintMs;
    if (paintDue)
        lastPaint = now;
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        // Paint comes after all input and posted messages: when it is next, only timers wait.
        if (msg.message == WM_PAINT && !paintDue)
            return true;
        ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);
        if (msg.message == WM_QUIT) {
            // The quit is the program's loop's to see as well.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        if ((msg.message == WM_KEYDOWN || msg.message == WM_CHAR) && msg.wParam == VK_ESCAPE)
            return false;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return true;
}

CString CheckedText(const CString& strPath, std::size_t checked, std::size_t entries) {
    CString text;
    text.Format(L"Loading: %zu of %zu entries checked (%s)", checked, entries, strPath.GetString());
    return text;
}

} // namespace

std::optional<CFoundItem> CResultImport::LookUpEntry(const CString& folder, const CString& name) {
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

CResultImport::Outcome CResultImport::Load(CMyQXVPListCtrl& list, const CString& strPath) {
    CResultImportFile file;
    if (!file.Read(strPath) && !MayLoadAfterProblem(file, strPath))
        return Outcome::kRefused;
    list.ClearResults();
    // Shown as a search's progress is, and stopped by the same Stop, which the running state
    // enables (and Start and the other loads and saves refuse meanwhile).
    const HWND hList = list.m_hWnd;
    CResultListSink shown(list);
    shown.SetSearchState(TRUE);
    if (auto* pFrame = dynamic_cast<CMainFrame*>(list.GetParentFrame()))
        pFrame->ShowProgress();
    // The bars show Stop enabled at once: the program's loop, which would update them when idle,
    // waits until the load ends.
    if (CWinThread* pThread = AfxGetThread())
        pThread->OnIdle(0);
    const std::vector<CResultImportFile::Entry>& entries = file.GetEntries();
    std::vector<CFoundItem> found;
    std::size_t checked = 0;
    DWORD lastPaint = ::GetTickCount();
    bool stopped = false;
    while (checked < entries.size() && !stopped) {
        const DWORD turnStart = ::GetTickCount();
        found.clear();
        do {
            const CResultImportFile::Entry& entry = entries[checked++];
            if (std::optional<CFoundItem> item = LookUpEntry(file.GetFolders()[entry.nFolder], entry.strName))
                found.push_back(std::move(*item));
        } while (checked < entries.size() &&
                 (checked % kEntriesBetweenClockReads != 0 || ::GetTickCount() - turnStart < kTurnMs));
        list.AddItems(found);
        shown.SetPercent(static_cast<int>(checked * 100 / entries.size()));
        shown.SetStatusText(CheckedText(strPath, checked, entries.size()));
        // The list goes with its window when the program closes meanwhile.
        stopped = !HandleWaitingMessages(lastPaint) || !::IsWindow(hList) || !CMainFrame::bRunning;
    }
    ::SetSearchState(FALSE);
    if (!::IsWindow(hList))
        return Outcome::kCancelled;
    CString text;
    // The figures first: the pane may be too narrow for the whole path.
    text.Format(stopped ? L"Loading stopped, results: %d (from %s)" : L"Results loaded: %d (from %s)",
                list.GetItemCount(), strPath.GetString());
    shown.SetStatusText(text);
    return stopped ? Outcome::kCancelled : Outcome::kLoaded;
}
