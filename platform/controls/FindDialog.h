#pragma once
// The modeless find dialog: the text to find, whole word, match case and the direction, each
// check hidden or disabled as the flags ask. Find Next and the dialog's end are told to the owner
// through the registered FINDMSGSTRINGW message with the caller's FINDREPLACEW, whose flags and
// text the dialog has written first.

#include "platform/controls/CommDlg.h"
#include "platform/controls/StandardDialog.h"

namespace platform::controls {

// The controls, by their usual ids.
constexpr WORD kFindWholeWordId = 0x0410;
constexpr WORD kFindMatchCaseId = 0x0411;
constexpr WORD kFindUpId = 0x0420;
constexpr WORD kFindDownId = 0x0421;
constexpr WORD kFindDirectionId = 0x0430;
constexpr WORD kFindWhatId = 0x0480;

class FindDialog : public StandardDialog {
public:
    explicit FindDialog(FINDREPLACEW& fr);

    // The dialog's window, which owns the object made for it; null when it could not be made.
    static HWND Create(FINDREPLACEW& fr);

private:
    INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog();
    void FindNext();
    void Close();
    void TellOwner(DWORD flag);

    FINDREPLACEW& m_fr;
    bool m_ownedByWindow = false;
    UINT m_message;
};

} // namespace platform::controls
