// The scripted user: finding controls, answering modal dialogs of either loop, and working the
// frame's menu bar the way a user does.

#include "tests/afx/AfxTestWindows.h"
#include "tests/support/Printers.h"
#include "tests/user/DialogFixture.h"

#include "platform/afx/ScriptedUser.h"
#include "platform/controls/BasicControls.h"
#include "platform/user/MenuApi.h"
#include "platform/user/MenuBar.h"
#include "platform/user/ResourceRegistrar.h"

#include <gtest/gtest.h>

namespace {

using afxtest::Log;
using platform::afx::ScriptedUser;

constexpr UINT kScriptedDialogId = 7400;
constexpr int kEdit = 10;
constexpr int kScriptedCheck = 11;
constexpr int kHidden = 12;

// A box of the window system's own making: a "#32770" dialog with a text and the answer buttons.
std::vector<BYTE> QuestionBox(bool withCancel) {
    dlgtest::Template t =
        dlgtest::Dialog(WS_POPUP | WS_CAPTION | DS_MODALFRAME,
                        {{L"Static", L"Replace the file?", 0xFFFF, 0, 5, 5, 100, 10},
                         {L"Button", L"&Yes", IDYES, WS_TABSTOP | BS_DEFPUSHBUTTON, 5, 20, 40, 14},
                         {L"Button", L"&No", IDNO, WS_TABSTOP, 50, 20, 40, 14}});
    if (withCancel) {
        // The button is added last, so the box is otherwise the same with and without it.
        t.items.push_back({L"Button", L"Cancel", IDCANCEL, WS_TABSTOP, 95, 20, 40, 14});
    }
    t.caption = L"Question";
    return dlgtest::Build(t);
}

// Ends the box with the button pressed; with `stubborn` it ignores Cancel, as a box without one does.
INT_PTR QuestionProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
    // A dialog procedure is a plain function with no object behind it, so the mode travels as a
    // property of the window.
    const bool stubborn = GetPropW(hDlg, L"stubborn") != nullptr;
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && !(stubborn && LOWORD(wParam) == IDCANCEL)) {
        // The pressed button's id becomes the result of DialogBoxIndirectParamW, and so what
        // AskQuestion returns.
        EndDialog(hDlg, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

// Sets the property when the box is initialised, before any button can be pressed, and leaves the
// rest to QuestionProc. The value 1 has no meaning beyond being non-null.
INT_PTR StubbornProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetPropW(hDlg, L"stubborn", reinterpret_cast<HANDLE>(1));
    }
    return QuestionProc(hDlg, message, wParam, lParam);
}

class ScriptedUserTest : public ::testing::Test {
protected:
    // The queue is emptied first so that messages of an earlier test do not reach this one. The
    // basic controls are registered before any dialog is built because the templates name their
    // classes: Static, Button and Edit.
    void SetUp() override {
        afxtest::DrainQueue();
        platform::controls::RegisterBasicControls();
        ASSERT_TRUE(afxtest::CreateTopLevel(owner));
        owner.ShowWindow(SW_SHOW);
    }
    // The window is destroyed before the queue is drained, so whatever its end leaves behind is
    // removed too.
    void TearDown() override {
        owner.DestroyWindow();
        afxtest::DrainQueue();
    }

    // Does not return until the box has ended, since the modal loop runs inside the call. Whatever
    // is to answer the box must therefore be queued on `user` beforehand. The template bytes live
    // in a local that outlasts the loop.
    INT_PTR AskQuestion(bool withCancel, DLGPROC proc = &QuestionProc) {
        const std::vector<BYTE> box = QuestionBox(withCancel);
        return DialogBoxIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(box.data()), owner.m_hWnd,
                                       proc, 0);
    }

    ScriptedUser user;
    CWnd owner;
};

TEST_F(ScriptedUserTest, ControlsAreFoundByIdOrByTheTextAUserReads) {
    // In a button's text '&' marks the access key and "&&" shows one '&', so a user reads the
    // second control as "Save & close".
    dlgtest::Template t =
        dlgtest::Dialog(WS_POPUP | WS_VISIBLE,
                        {{L"Edit", L"", kEdit, WS_TABSTOP | WS_BORDER, 5, 5, 60, 12},
                         {L"Button", L"&Save && close", kScriptedCheck, BS_AUTOCHECKBOX, 5, 20, 80, 10},
                         {L"Button", L"Hidden", kHidden, 0, 5, 35, 40, 10}});
    platform::user::AddResource(platform::user::ProgramModule(), RT_DIALOG,
                                MAKEINTRESOURCEW(kScriptedDialogId), dlgtest::Build(t));
    CDialog dlg;
    // The dialog is modeless: no modal loop runs, and the test works its controls directly instead
    // of queuing steps.
    ASSERT_TRUE(dlg.Create(kScriptedDialogId, &owner));
    dlg.GetDlgItem(kHidden)->ShowWindow(SW_HIDE);

    EXPECT_EQ(ScriptedUser::FindControl(dlg.m_hWnd, kEdit), dlg.GetDlgItem(kEdit)->m_hWnd);
    // Both the text as read and the raw text with its '&' signs lead to the same button.
    EXPECT_EQ(ScriptedUser::FindControl(dlg.m_hWnd, L"Save & close"), dlg.GetDlgItem(kScriptedCheck)->m_hWnd);
    EXPECT_EQ(ScriptedUser::FindControl(dlg.m_hWnd, L"&Save && close"),
              dlg.GetDlgItem(kScriptedCheck)->m_hWnd);
    EXPECT_EQ(ScriptedUser::FindControl(dlg.m_hWnd, kHidden), nullptr) << "a hidden control is not there";
    EXPECT_EQ(ScriptedUser::FindControl(dlg.m_hWnd, L"Save"), nullptr) << "the whole text counts";

    EXPECT_TRUE(user.Click(dlg.m_hWnd, L"Save & close"));
    EXPECT_TRUE(user.TypeInto(dlg.m_hWnd, kEdit, L"typed"));
    // The results above say that the controls took the input; its effect is read only after the
    // wait.
    user.WaitForIdle();
    EXPECT_EQ(dlg.IsDlgButtonChecked(kScriptedCheck), BST_CHECKED);
    CString text;
    dlg.GetDlgItemText(kEdit, text);
    EXPECT_EQ(text, L"typed");

    // Three refusals follow: a disabled control, a hidden one and an id that no control has. They
    // show in the result alone, and the list of problems stays empty.
    dlg.GetDlgItem(kScriptedCheck)->EnableWindow(FALSE);
    EXPECT_FALSE(user.Click(dlg.m_hWnd, kScriptedCheck)) << "a disabled control takes no click";
    EXPECT_FALSE(user.Click(dlg.m_hWnd, kHidden));
    EXPECT_FALSE(user.TypeInto(dlg.m_hWnd, 99, L"x"));
    EXPECT_TRUE(user.Problems().empty());
    dlg.DestroyWindow();
}

TEST_F(ScriptedUserTest, ABoxOfTheWindowSystemIsAnsweredByButtonIdOrText) {
    // The text names the button as it is read, without the '&' of "&No". The step waits until
    // AskQuestion opens the box.
    user.Answer(L"No");
    EXPECT_EQ(AskQuestion(false), IDNO);
    user.Answer(IDYES);
    EXPECT_EQ(AskQuestion(false), IDYES);
    // This step leaves the box open, so two steps serve one box: the first finds the question's
    // text, the second presses No. The flag is captured by reference and must outlive the step.
    bool sawBox = false;
    user.WhenModal([&](HWND hDlg) {
        sawBox = ScriptedUser::FindControl(hDlg, L"Replace the file?") != nullptr;
    }); // a step that only looks is followed at once by the next
    user.Answer(IDNO);
    EXPECT_EQ(AskQuestion(false), IDNO);
    EXPECT_TRUE(sawBox);
    // Steps are used up as they run: four were queued for the three boxes and none is left.
    EXPECT_EQ(user.PendingSteps(), 0u);
    EXPECT_TRUE(user.Problems().empty());
}

TEST_F(ScriptedUserTest, ADialogNobodyAnswersIsClosedOrEndedAndReported) {
    // No step is queued in this test, so the scripted user has to end both boxes by itself.
    // QuestionProc accepts the Cancel of the first one.
    EXPECT_EQ(AskQuestion(true), IDCANCEL) << "closing is cancelling";
    // StubbornProc ignores the Cancel that closing sends, so the box has to be ended by force.
    // IDABORT belongs to none of its buttons, which sets this end apart from an answer.
    EXPECT_EQ(AskQuestion(false, &StubbornProc), IDABORT) << "a box that will not close is ended";
    // Both boxes have the same caption, so the same line is expected twice, once for each box.
    EXPECT_EQ(user.Problems(),
              (std::vector<std::string>(2, "nobody answered the modal dialog \"Question\"")));
}

constexpr UINT ID_OPEN = 33201;
constexpr UINT ID_GRAYED = 33202;
constexpr UINT ID_DEEP = 33203;
constexpr UINT ID_MENU_CHECKED = 33204;

// The command handlers write to `log`, so a test can tell which commands arrived and in what
// order; the update handlers change their items as the menu opens.
class CScriptedMenuFrame : public CFrameWnd {
public:
    Log log;

protected:
    void OnOpen() { log.push_back("open"); }
    // Its handler would log the command if it came, so a log without "grayed" shows that the item
    // was refused, not that nobody listened.
    void OnGrayed() { log.push_back("grayed"); }
    void OnDeep() { log.push_back("deep"); }
    void OnUpdateGrayed(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    void OnUpdateChecked(CCmdUI* pCmdUI) {
        pCmdUI->SetCheck(1);
        // The menu is built with the text "Checked"; finding the new text later proves that this
        // handler was heard.
        pCmdUI->SetText(L"Checked &now");
    }
    // Does nothing, but gives the item a command handler: MFC's automatic menu enabling grays
    // items that have none.
    void OnChecked() {}
    // The frame is a local variable, and CFrameWnd's own version would call delete on it.
    void PostNcDestroy() override {} // the test owns the frame

    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(CScriptedMenuFrame, CFrameWnd)
    ON_COMMAND(ID_OPEN, &CScriptedMenuFrame::OnOpen)
    ON_COMMAND(ID_GRAYED, &CScriptedMenuFrame::OnGrayed)
    ON_COMMAND(ID_DEEP, &CScriptedMenuFrame::OnDeep)
    ON_COMMAND(ID_MENU_CHECKED, &CScriptedMenuFrame::OnChecked)
    ON_UPDATE_COMMAND_UI(ID_GRAYED, &CScriptedMenuFrame::OnUpdateGrayed)
    ON_UPDATE_COMMAND_UI(ID_MENU_CHECKED, &CScriptedMenuFrame::OnUpdateChecked)
END_MESSAGE_MAP()
// clang-format on

TEST_F(ScriptedUserTest, MenuItemsAreChosenThroughTheBarWithTheirUpdateHandlersHeard) {
    CScriptedMenuFrame frame;
    ASSERT_TRUE(frame.Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(10, 10, 400, 300)));
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    HMENU more = CreatePopupMenu();
    // The part after the tab is the shortcut shown at the right edge of the item.
    AppendMenuW(file, MF_STRING, ID_OPEN, L"&Open...\tCtrl+O");
    AppendMenuW(file, MF_STRING, ID_GRAYED, L"&Grayed");
    AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
    // With MF_POPUP the id parameter carries the submenu's handle. Submenus belong to the menu
    // they hang in and the bar to its window, so the test destroys none of them itself.
    AppendMenuW(file, MF_POPUP, reinterpret_cast<UINT_PTR>(more), L"&More");
    AppendMenuW(more, MF_STRING, ID_DEEP, L"&Deep");
    AppendMenuW(more, MF_STRING, ID_MENU_CHECKED, L"Checked");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");
    ASSERT_TRUE(::SetMenu(frame.m_hWnd, bar));
    user.WaitForIdle();

    EXPECT_TRUE(user.ChooseMenuItem(frame.m_hWnd, ID_OPEN));
    // Each part between slashes is one menu level, given as the user reads it, without '&'.
    EXPECT_TRUE(user.ChooseMenuItem(frame.m_hWnd, L"File/More/Deep"));
    EXPECT_FALSE(user.ChooseMenuItem(frame.m_hWnd, ID_GRAYED)) << "its update handler disabled it";
    EXPECT_EQ(frame.log, (Log{"open", "deep"}));
    EXPECT_TRUE(user.Problems().empty()) << "a refused item is no fault of the script";

    // Looking runs the update handlers but chooses nothing. The text comes back raw, with its '&',
    // and the check mark is in the state bits.
    const auto seen = user.LookAtMenuItem(frame.m_hWnd, ID_MENU_CHECKED);
    ASSERT_TRUE(seen.has_value()) << ::testing::PrintToString(user.Problems());
    EXPECT_NE(seen->state & MF_CHECKED, 0u);
    EXPECT_EQ(seen->text, L"Checked &now");
    // An open menu holds the mouse capture.
    EXPECT_EQ(GetCapture(), nullptr) << "the menu is closed again";

    // A path that leads nowhere is reported as a problem, while an unknown id merely gives an
    // empty result; hence the single entry expected below.
    EXPECT_FALSE(user.ChooseMenuItem(frame.m_hWnd, L"File/Nothing"));
    EXPECT_FALSE(user.LookAtMenuItem(frame.m_hWnd, 1).has_value());
    EXPECT_EQ(user.Problems(), (std::vector<std::string>{"no menu item is at File/Nothing"}));
    frame.DestroyWindow();
}

} // namespace
