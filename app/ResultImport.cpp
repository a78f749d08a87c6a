#include "app/ResultImport.h"

#include "app/MyQXVPListCtrl.h"
#include "app/ProgressWnd.h"
#include "app/ResultMarkup.h"
#include "platform/base/Exception.h"
#include "platform/base/StdioFile.h"
#include "platform/controls/MessageBox.h"
#include "platform/kernel/FileSearch.h"
#include "platform/kernel/Path.h"

#include <cwctype>
#include <optional>

namespace {

constexpr LPCWSTR kIntroduction =
    L"You have selected to load result list from XML file. \nDuring the loading process "
    L"each file will be validated for existence. \nThis may take some time.\nPlease wait...";

// The line without the tags, which count only with the indentation the exporter writes.
CString Strip(const CString& line, LPCWSTR open, LPCWSTR close) {
    CString text = line;
    text.Replace(open, L"");
    text.Replace(close, L"");
    return text;
}

// Leading blanks skipped, digits up to the first other character; 0 without any.
int ReadCount(const CString& text) {
    std::size_t i = 0;
    const std::wstring_view view = text.View();
    while (i < view.size() && std::iswspace(view[i]))
        ++i;
    long long count = 0;
    for (; i < view.size() && view[i] >= L'0' && view[i] <= L'9' && count < 0x7FFFFFFF; ++i)
        count = count * 10 + (view[i] - L'0');
    return static_cast<int>(std::min<long long>(count, 0x7FFFFFFF));
}

// The entry of exactly that name in the folder. A name holding wildcard characters names that
// entry and no other one that the pattern would match.
std::optional<CFoundItem> LookUp(const CString& folder, const CString& name) {
    const CString path = platform::path::Join(folder.View(), name.View());
    WIN32_FIND_DATAW data{};
    HANDLE find = ::FindFirstFileW(path.GetString(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::optional<CFoundItem> item;
    do {
        if (name == data.cFileName) {
            try {
                item.emplace(data, folder);
            } catch (CInvalidArgException* e) {
                e->Delete(); // a time the program cannot hold: the entry is left out
            }
            break;
        }
    } while (::FindNextFileW(find, &data));
    ::FindClose(find);
    return item;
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
    CStdioFile file;
    if (!file.Open(strPath.GetString(), CFile::modeRead | CFile::shareDenyNone | CFile::typeText)) {
        CString text;
        text.Format(L"Can't open file: %s", strPath.GetString());
        AfxMessageBox(text, MB_ICONINFORMATION);
        return Outcome::kCannotOpen;
    }
    list.ClearResults();
    CWnd* owner = pOwner != nullptr ? pOwner : AfxGetMainWnd();
    const DisabledWindow disabled(owner);
    CProgressWnd progress(owner, L"Load Results", TRUE);
    progress.SetText(kIntroduction);

    CString name;
    CString folder;
    CString line;
    bool cancelled = false;
    while (!cancelled && file.ReadString(line)) {
        if (line.Find(L"<COUNT>") >= 0) {
            progress.SetRange(0, ReadCount(Strip(line, L"\t<COUNT>", L"</COUNT>")), 1);
        } else if (line.Find(L"<NAME>") >= 0) {
            name = resultmarkup::Unescape(Strip(line, L"\t\t<NAME>", L"</NAME>"));
        } else if (line.Find(L"<PATH>") >= 0) {
            folder = resultmarkup::Unescape(Strip(line, L"\t\t<PATH>", L"</PATH>"));
            if (name.IsEmpty())
                continue;
            if (std::optional<CFoundItem> item = LookUp(folder, name)) {
                list.AddItem(*item);
                progress.StepIt();
            }
            // After every entry, found or gone: a file of entries that no longer exist must not
            // leave the program deaf to Cancel while it checks them all.
            cancelled = !progress.PeekAndPump(TRUE);
            name.Empty();
            folder.Empty();
        }
    }
    file.Close();
    progress.DestroyWindow();
    return cancelled ? Outcome::kCancelled : Outcome::kLoaded;
}
