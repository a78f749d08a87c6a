// Data exchange through the dialog manager on the window system's own edit and button controls,
// driven by typed keys and mouse clicks.

#include "tests/afx/AfxTestWindows.h"
#include "tests/support/Printers.h"
#include "tests/user/DialogFixture.h"

#include "platform/controls/BasicControls.h"
#include "platform/user/ResourceRegistrar.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using platform::user::input::Click;
using platform::user::input::TypeKey;
using platform::user::input::TypeText;

// Runs a modal dialog with real edit, check and radio controls and works it from inside its own
// message loop. DoModal returns only once the dialog closes, so the user's actions are queued
// beforehand as steps, and the idle handler runs one each time the queue runs dry. The last step
// presses Return, which ends the dialog with OK and copies the controls back into the members that
// the test then checks.
constexpr UINT kEditDialogId = 7200;
constexpr int kEditName = 10;
constexpr int kEditCheck = 12;
constexpr int kEditRadio1 = 20;
constexpr int kEditRadio3 = 22;

class CRealControlsDialog : public CDialog {
public:
    explicit CRealControlsDialog(CWnd* pParent) : CDialog(kEditDialogId, pParent) {}

    CString m_name = L"start";
    int m_check = 1;
    int m_radio = 0;
    std::vector<std::function<void(CRealControlsDialog&)>> steps;

protected:
    // The same three calls fill the controls when the dialog opens and read them back on OK.
    // DDX_Radio is given the first button of the group and exchanges a zero-based position.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, kEditName, m_name);
        DDX_Check(pDX, kEditCheck, m_check);
        DDX_Radio(pDX, kEditRadio1, m_radio);
    }
    // The modal loop counts idle calls since the last message. Acting only on count 0 lets the
    // input queued by one step be handled before the next step runs.
    LRESULT OnKickIdle(WPARAM, LPARAM lCount) {
        if (lCount == 0 && m_nextStep < steps.size()) {
            // The index moves on before the step runs, so an idle call made during the step cannot
            // repeat it.
            steps[m_nextStep++](*this);
        }
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()

private:
    size_t m_nextStep = 0;
};

// clang-format off
BEGIN_MESSAGE_MAP(CRealControlsDialog, CDialog)
    ON_MESSAGE(WM_KICKIDLE, &CRealControlsDialog::OnKickIdle)
END_MESSAGE_MAP()
// clang-format on

POINT CentreOf(CWnd& dlg, int id) {
    CRect rect;
    dlg.GetDlgItem(id)->GetWindowRect(&rect);
    // Four pixels in from the left edge is where check and radio buttons draw their mark.
    return POINT{rect.left + 4, (rect.top + rect.bottom) / 2};
}

TEST(AfxRealControlsDialogTest, TypedTextAndClickedButtonsComeBackThroughDataExchange) {
    afxtest::DrainQueue();
    platform::controls::RegisterBasicControls();
    // WS_GROUP on "One" and again on "OK" bounds the radio group, so the exchange counts just the
    // three buttons between.
    dlgtest::Template t = dlgtest::Dialog(
        WS_POPUP | WS_CAPTION | WS_VISIBLE,
        {{L"Edit", L"", kEditName, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 5, 5, 80, 12},
         {L"Button", L"Check", kEditCheck, WS_TABSTOP | BS_AUTOCHECKBOX, 5, 20, 60, 10},
         {L"Button", L"One", kEditRadio1, WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, 5, 32, 60, 10},
         {L"Button", L"Two", 21, BS_AUTORADIOBUTTON, 5, 44, 60, 10},
         {L"Button", L"Three", kEditRadio3, BS_AUTORADIOBUTTON, 5, 56, 60, 10},
         {L"Button", L"OK", IDOK, WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, 120, 5, 50, 14}});
    platform::user::AddResource(platform::user::ProgramModule(), RT_DIALOG, MAKEINTRESOURCEW(kEditDialogId),
                                dlgtest::Build(t));
    CWnd parent;
    ASSERT_TRUE(afxtest::CreateTopLevel(parent));
    parent.ShowWindow(SW_SHOW);

    CRealControlsDialog dlg(&parent);
    CString shown;
    DWORD selection = 0;
    dlg.steps.push_back([&](CRealControlsDialog& d) {
        d.GetDlgItemText(kEditName, shown);
        selection = static_cast<DWORD>(d.GetDlgItem(kEditName)->SendMessage(EM_GETSEL));
        TypeText(L"typed"); // replaces the selected text
    });
    dlg.steps.push_back([&](CRealControlsDialog& d) { Click(CentreOf(d, kEditCheck)); });
    dlg.steps.push_back([&](CRealControlsDialog& d) { Click(CentreOf(d, kEditRadio3)); });
    dlg.steps.push_back([&](CRealControlsDialog&) { TypeKey(VK_RETURN); });

    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(shown, L"start");
    // EM_GETSEL packs the start in the low word and the end in the high one: 0 and 5 cover all of
    // "start".
    EXPECT_EQ(selection, static_cast<DWORD>(MAKELONG(0, 5))) << "the first field comes up selected";
    EXPECT_EQ(dlg.m_name, L"typed");
    // The box came up checked from m_check = 1, so a single click clears it.
    EXPECT_EQ(dlg.m_check, 0);
    EXPECT_EQ(dlg.m_radio, 2);
    parent.DestroyWindow();
    afxtest::DrainQueue();
}

} // namespace
