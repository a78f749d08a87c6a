// The framework's objects for the standard dialogs, each answered by a scripted user: the file
// dialog with the framework's filter form, the modeless find dialog telling its owner and
// deleting itself, and the colour dialog starting at its colour.

#include "platform/afx/ColorDialog.h"
#include "platform/afx/FileDialog.h"
#include "platform/afx/FindReplaceDialog.h"
#include "platform/controls/ColorDialog.h"
#include "platform/controls/FileDialog.h"
#include "platform/controls/FindDialog.h"
#include "tests/afx/AfxTestWindows.h"
#include "tests/controls/ScriptedUser.h"
#include "tests/support/TempDir.h"

#include "platform/user/InputDriver.h"

#include <gtest/gtest.h>

namespace {

using platform::user::input::Click;
using platform::user::input::TypeKey;
using platform::user::input::TypeText;

TEST(CommonDialogTest, FileDialogTakesTheFrameworksFilterFormAndAStarredExtension) {
    testsupport::TempDir dir;
    controlstest::ScriptedUser user;
    CFileDialog dlg(FALSE, L"*.ovp", nullptr, OFN_OVERWRITEPROMPT,
                    L"Orvane search parameters (*.ovp)|*.ovp||", CWnd::FromHandle(user.Owner()));
    // The dialog's structure stores only a pointer to this text, so the string has to live until
    // DoModal has returned.
    const std::wstring folder = dir.Path().wstring();
    dlg.m_ofn.lpstrInitialDir = folder.c_str();
    // The script is queued beforehand, because DoModal does not return until the dialog has been
    // answered.
    user.Then([](HWND dialog) {
        wchar_t type[128] = {};
        GetDlgItemTextW(dialog, platform::controls::kFileTypeId, type, 128);
        EXPECT_STREQ(type, L"Orvane search parameters (*.ovp)");
        TypeText(L"params");
        TypeKey(VK_RETURN);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // The star of the default extension is dropped: typing params with "*.ovp" gives params.ovp.
    EXPECT_EQ(dlg.GetPathName(), CString((folder + L"/params.ovp").c_str()));

    CFileDialog open(TRUE, L"*.xml", nullptr, OFN_HIDEREADONLY, L"XML File (*.xml)|*.xml||",
                     CWnd::FromHandle(user.Owner()));
    user.Then([](HWND) { TypeKey(VK_ESCAPE); });
    EXPECT_EQ(open.DoModal(), IDCANCEL);
}

// Plays the program's side of a modeless find dialog: it notes each request as a short string and
// forgets its pointer once the dialog says it is ending.
class CFindOwner : public CWnd {
public:
    std::vector<std::string> heard;
    CFindReplaceDialog* pFind = nullptr;

protected:
    LRESULT OnFindReplace(WPARAM, LPARAM lParam) {
        CFindReplaceDialog* pNotifier = CFindReplaceDialog::GetNotifier(lParam);
        EXPECT_EQ(pNotifier, pFind);
        if (pNotifier->IsTerminating()) {
            heard.push_back("term");
            // The dialog object deletes itself after this message, so the pointer must not be
            // kept.
            pFind = nullptr;
            return 0;
        }
        const CString text = pNotifier->GetFindString();
        // Each wide character is narrowed to a char, which is enough for the plain ASCII texts
        // searched for here.
        heard.push_back(std::string(pNotifier->FindNext() ? "next " : "? ") +
                        std::string(text.GetString(), text.GetString() + text.GetLength()));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// Registering the same string gives the same message number, so this matches what the find dialog
// sends to its owner.
const UINT g_findMessage = RegisterWindowMessageW(FINDMSGSTRINGW);

// clang-format off
BEGIN_MESSAGE_MAP(CFindOwner, CWnd)
    ON_REGISTERED_MESSAGE(g_findMessage, &CFindOwner::OnFindReplace)
END_MESSAGE_MAP()
// clang-format on

class CCountedFind : public CFindReplaceDialog {
public:
    // Counts itself in the caller's integer, which must outlive the object; the test can then see
    // the deletion without touching freed memory.
    explicit CCountedFind(int& alive) : m_alive(alive) { ++m_alive; }
    ~CCountedFind() override { --m_alive; }

private:
    int& m_alive;
};

TEST(CommonDialogTest, FindDialogTellsItsOwnerThroughTheFrameworkAndDeletesItselfAtItsEnd) {
    afxtest::DrainQueue();
    CFindOwner owner;
    ASSERT_TRUE(afxtest::CreateTopLevel(owner));
    owner.ShowWindow(SW_SHOW);
    EXPECT_FALSE(CFindReplaceDialog().Create(FALSE, L"x")) << "no replace dialog";

    int alive = 0;
    // Nothing here deletes this object: it goes when its window is destroyed.
    owner.pFind = new CCountedFind(alive);
    ASSERT_TRUE(owner.pFind->Create(TRUE, L"al", nullptr, FR_DOWN | FR_HIDEUPDOWN, &owner));
    // The handle is kept apart, because after the dialog's end there is no object left to ask for
    // it.
    const HWND hFind = owner.pFind->GetSafeHwnd();
    const auto pump = [&] {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // The framework's own way in: its dialog object hands keys to the dialog manager.
            CWnd* pWnd = CWnd::FromHandlePermanent(hFind);
            // The object is looked up again for every message, since handling the one before may
            // have destroyed the dialog; the rest are then dispatched plainly.
            if (pWnd == nullptr || !pWnd->PreTranslateMessage(&msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
    };
    pump();
    TypeKey(VK_RETURN);
    pump();
    // End puts the caret behind the "al" already there, so that the typed letters extend it to
    // "alpha".
    TypeKey(VK_END);
    TypeText(L"pha");
    Click(controlstest::ScriptedUser::CentreOf(GetDlgItem(hFind, IDOK)));
    pump();
    TypeKey(VK_ESCAPE);
    pump();

    EXPECT_EQ(owner.heard, (std::vector<std::string>{"next al", "next alpha", "term"}));
    EXPECT_EQ(owner.pFind, nullptr);
    EXPECT_FALSE(IsWindow(hFind));
    EXPECT_EQ(alive, 0) << "the object went with its window";
    owner.DestroyWindow();
}

TEST(CommonDialogTest, ColorDialogStartsAtItsColourAndGivesTheChoice) {
    controlstest::ScriptedUser user;
    CColorDialog dlg(RGB(255, 0, 0), CC_FULLOPEN | CC_ANYCOLOR, CWnd::FromHandle(user.Owner()));
    EXPECT_EQ(dlg.m_cc.Flags & CC_RGBINIT, CC_RGBINIT);
    EXPECT_EQ(CColorDialog().m_cc.Flags & CC_RGBINIT, 0u) << "black is no colour to start at";
    user.Then([](HWND dialog) {
        using platform::controls::kColorGreenId;
        EXPECT_EQ(GetDlgItemInt(dialog, platform::controls::kColorRedId, nullptr, FALSE), 255u);
        SetFocus(GetDlgItem(dialog, kColorGreenId));
        // Selects the whole text, so that the typed 128 replaces the old green value instead of
        // being added to it.
        SendDlgItemMessageW(dialog, kColorGreenId, EM_SETSEL, 0, -1);
        TypeText(L"128");
        TypeKey(VK_RETURN);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // Red and blue keep their starting values, and only green changes from 0 to 128.
    EXPECT_EQ(dlg.GetColor(), RGB(255, 128, 0));
}

} // namespace
