#pragma once
// What the tests of the result list's file commands share: the message boxes answered from a
// script and written down, the clipboard read back as another program would, and the folder
// browser worked by the scripted user.

#include "platform/afx/ScriptedUser.h"
#include "platform/controls/CommCtrl.h"
#include "platform/controls/FolderBrowse.h"
#include "platform/controls/FolderBrowseDialog.h"
#include "platform/controls/MessageBox.h"
#include "platform/kernel/GlobalMemory.h"
#include "platform/user/Clipboard.h"
#include "platform/user/ClipboardExchange.h"
#include "platform/user/InputDriver.h"

#include <cstring>
#include <deque>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace resultcommandstest {

// Answers every message box from a queue of answers (IDOK once it runs out) and keeps what each
// said, for as long as it lives.
class BoxScript {
public:
    struct Box {
        std::wstring text;
        std::wstring caption;
        UINT type;
    };

    BoxScript() {
        m_previous =
            platform::controls::SetMessageBoxHook([this](HWND, LPCWSTR text, LPCWSTR caption, UINT type) {
                m_boxes.push_back({text, caption, type});
                if (m_answers.empty())
                    return IDOK;
                const int answer = m_answers.front();
                m_answers.pop_front();
                return answer;
            });
    }
    ~BoxScript() { platform::controls::SetMessageBoxHook(m_previous); }
    BoxScript(const BoxScript&) = delete;
    BoxScript& operator=(const BoxScript&) = delete;

    void Answer(std::initializer_list<int> answers) { m_answers.insert(m_answers.end(), answers); }
    const std::vector<Box>& Boxes() const { return m_boxes; }
    size_t PendingAnswers() const { return m_answers.size(); }

private:
    std::deque<int> m_answers;
    std::vector<Box> m_boxes;
    platform::controls::MessageBoxHook m_previous;
};

// What the clipboard holds as a file list: the names and whether the header says they are wide;
// none when it holds no file list.
struct DroppedFiles {
    std::vector<std::wstring> files;
    bool wide = false;
};
inline std::optional<DroppedFiles> ClipboardFiles() {
    if (!::OpenClipboard(nullptr))
        return std::nullopt;
    std::optional<DroppedFiles> dropped;
    if (const HANDLE block = ::GetClipboardData(CF_HDROP)) {
        dropped = DroppedFiles{platform::user::FilesOfDrop(block), false};
        if (const auto* header = static_cast<const DROPFILES*>(::GlobalLock(block))) {
            dropped->wide = header->fWide != FALSE;
            ::GlobalUnlock(block);
        }
    }
    ::CloseClipboard();
    return dropped;
}

inline std::optional<std::wstring> ClipboardText() {
    if (!::OpenClipboard(nullptr))
        return std::nullopt;
    std::optional<std::wstring> text = platform::user::TextOfBlock(::GetClipboardData(CF_UNICODETEXT));
    ::CloseClipboard();
    return text;
}

// Empties the clipboard, as if nothing had been copied yet.
inline void ClearClipboard() {
    if (::OpenClipboard(nullptr)) {
        ::EmptyClipboard();
        ::CloseClipboard();
    }
}

// The scripted user's answer to the folder browser: the tree opened down to the folder, the user
// clicks it and then OK. With an empty folder the user cancels instead.
inline void ChooseFolder(platform::afx::ScriptedUser& user, const std::wstring& folder) {
    if (folder.empty()) {
        user.WhenModal([&user](HWND hDlg) { user.Click(hDlg, IDCANCEL); });
        return;
    }
    user.WhenModal([folder](HWND hDlg) {
        const HWND hTree = ::GetDlgItem(hDlg, platform::controls::kBrowseTreeId);
        ::SendMessageW(hDlg, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(folder.c_str()));
        const auto hItem = reinterpret_cast<HTREEITEM>(::SendMessageW(hTree, TVM_GETNEXTITEM, TVGN_CARET, 0));
        RECT rect{};
        std::memcpy(&rect, &hItem, sizeof hItem); // the item goes in, its rectangle comes out
        ::SendMessageW(hTree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect));
        POINT point{rect.left + 4, (rect.top + rect.bottom) / 2};
        ::ClientToScreen(hTree, &point);
        platform::user::input::Click(point);
    });
    user.WhenModal([&user](HWND hDlg) { user.Click(hDlg, IDOK); });
}

} // namespace resultcommandstest
