/*
 * Tests framework dialogs and form views built from templates that are registered as resources at
 * run time. Modal tests queue steps on a CTestDialog, which runs them from inside DoModal when its
 * message queue is empty, so a step can check the controls and type the key that moves the dialog
 * on. The fixture supplies the shared template and parent window and catches message boxes in a
 * list. The other tests create their windows modeless and call the framework directly, covering
 * control updates, tab order, initial list data and centring.
 */
#include "tests/afx/AfxTestWindows.h"
#include "tests/support/Printers.h"
#include "tests/user/DialogFixture.h"

#include "platform/user/ResourceRegistrar.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using dlgtest::Build;
using dlgtest::Dialog;
using platform::user::input::TypeKey;

namespace {

constexpr UINT kDialogId = 7100;
constexpr UINT kFormId = 7101;
constexpr int kName = 10;
constexpr int kCount = 11;
constexpr int kCheck = 12;
constexpr int kRadio1 = 20;
constexpr int kRadio3 = 22;

void AddDialogResource(UINT id, const dlgtest::Template& t) {
    platform::user::AddResource(platform::user::ProgramModule(), RT_DIALOG, MAKEINTRESOURCEW(id), Build(t));
}

// A dialog whose user acts from WM_KICKIDLE: each time the queue runs dry the next step runs.
class CTestDialog : public CDialog {
public:
    explicit CTestDialog(CWnd* pParent = nullptr) : CDialog(kDialogId, pParent) {}

    CString m_name = L"start";
    int m_count = 3;
    int m_check = 1;
    // The index counts from zero within the group, so 1 stands for the second button, id 21.
    int m_radio = 1;
    std::vector<std::function<void(CTestDialog&)>> steps;

protected:
    // Runs in both directions, loading the controls from the members and saving them back. Each
    // check follows the transfer of its own value, and the first failure ends the exchange, so a
    // name that is too long leaves the count unread.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, kName, m_name);
        DDV_MaxChars(pDX, m_name, 8);
        DDX_Text(pDX, kCount, m_count);
        DDV_MinMaxInt(pDX, m_count, 1, 10);
        DDX_Check(pDX, kCheck, m_check);
        DDX_Radio(pDX, kRadio1, m_radio);
    }

    LRESULT OnKickIdle(WPARAM, LPARAM lCount) {
        // The count is zero only on the first idle call after messages were handled, so one step
        // runs each time and its input is processed before the next.
        if (lCount == 0 && m_nextStep < steps.size()) {
            // The index moves on before the step runs, so a step that pumps messages itself cannot
            // be entered twice.
            steps[m_nextStep++](*this);
        }
        // FALSE tells the modal loop that no more idle work is wanted, so it waits for the next
        // message.
        return FALSE;
    }

    DECLARE_MESSAGE_MAP()

private:
    size_t m_nextStep = 0;
};

// clang-format off
BEGIN_MESSAGE_MAP(CTestDialog, CDialog)
    ON_MESSAGE(WM_KICKIDLE, &CTestDialog::OnKickIdle)
END_MESSAGE_MAP()
// clang-format on

class AfxDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        afxtest::DrainQueue();
        // WS_GROUP on the first radio button opens the group and on the last edit closes it, so
        // the group holds exactly ids 20 to 22.
        AddDialogResource(kDialogId, Dialog(WS_POPUP | WS_CAPTION, {{L"TestEdit", L"", kName, WS_TABSTOP},
                                                                    {L"TestEdit", L"", kCount, WS_TABSTOP},
                                                                    {L"TestCheck", L"", kCheck, WS_TABSTOP},
                                                                    {L"TestRadio", L"", kRadio1, WS_GROUP},
                                                                    {L"TestRadio", L"", 21, 0},
                                                                    {L"TestRadio", L"", kRadio3, 0},
                                                                    {L"TestEdit", L"", 30, WS_GROUP}}));
        // The hook answers IDOK at once, so a validation message cannot block the test; its text
        // is kept for comparison.
        previousHook = platform::controls::SetMessageBoxHook([this](HWND, LPCWSTR text, LPCWSTR, UINT) {
            boxes.emplace_back(text);
            return IDOK;
        });
        ASSERT_TRUE(afxtest::CreateTopLevel(parent));
        parent.ShowWindow(SW_SHOW);
    }
    void TearDown() override {
        // The hook captured this fixture, so the earlier one has to be back in place before the
        // fixture is destroyed.
        platform::controls::SetMessageBoxHook(std::move(previousHook));
        parent.DestroyWindow(); // its painting would stay due for ever in a queue only drained
        afxtest::DrainQueue();
    }

    static CString Text(CWnd& wnd, int nID) {
        CString text;
        wnd.GetDlgItemText(nID, text);
        return text;
    }

    dlgtest::Controls controls;
    CWnd parent;
    std::vector<std::wstring> boxes;
    platform::controls::MessageBoxHook previousHook;
};

} // namespace

TEST_F(AfxDialogTest, DoModalLoadsTheControlsAndSavesThemOnEnter) {
    CTestDialog dlg(&parent);
    std::vector<CString> loaded;
    bool parentEnabled = true;
    // Runs once the dialog is up and idle, and so sees the controls as the members filled them.
    dlg.steps.push_back([&](CTestDialog& d) {
        loaded = {Text(d, kName), Text(d, kCount)};
        EXPECT_EQ(d.IsDlgButtonChecked(kCheck), BST_CHECKED);
        EXPECT_EQ(d.GetCheckedRadioButton(kRadio1, kRadio3), 21);
        EXPECT_EQ(GetFocus(), d.GetDlgItem(kName)->m_hWnd);
        // Noted here because the owner is disabled only while the modal loop runs.
        parentEnabled = parent.IsWindowEnabled() != FALSE;
        d.SetDlgItemText(kName, L"typed");
        d.SetDlgItemInt(kCount, 7);
        d.CheckDlgButton(kCheck, BST_UNCHECKED);
        d.CheckRadioButton(kRadio1, kRadio3, kRadio3);
        // The key is only queued here; the loop handles it after the step returns, and Enter then
        // saves the controls and closes with IDOK.
        TypeKey(VK_RETURN);
    });

    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(loaded, (std::vector<CString>{L"start", L"3"}));
    EXPECT_FALSE(parentEnabled);
    EXPECT_TRUE(parent.IsWindowEnabled());
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(dlg.m_name, L"typed");
    EXPECT_EQ(dlg.m_count, 7);
    EXPECT_EQ(dlg.m_check, 0);
    // The third button, id 22, is saved as index 2.
    EXPECT_EQ(dlg.m_radio, 2);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(AfxDialogTest, AFailedValidationTellsTheUserAndKeepsTheDialogOpen) {
    struct Case {
        const wchar_t* name;
        const wchar_t* count;
        const wchar_t* message;
        int focus;
        int countAfter; // a text that does not read never reaches the member; a value out of range does
    };
    const Case cases[] = {
        {L"ok", L"abc", L"Please enter an integer.", kCount, 3},
        {L"ok", L"11", L"Please enter an integer between 1 and 10.", kCount, 11},
        {L"far too long", L"5", L"Please enter no more than 8 characters.", kName, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.focus << " " << boxes.size());
        boxes.clear();
        CTestDialog dlg(&parent);
        HWND focusAfterFailure = nullptr;
        dlg.steps.push_back([&](CTestDialog& d) {
            d.SetDlgItemText(kName, c.name);
            d.SetDlgItemText(kCount, c.count);
            // Focus is first moved to a control that no case expects, so finding it on the faulty
            // one shows that the failed validation put it there.
            d.GotoDlgCtrl(d.GetDlgItem(30));
            TypeKey(VK_RETURN);
        });
        // Reached only if the dialog is still open after Enter; Escape then leaves without another
        // validation.
        dlg.steps.push_back([&](CTestDialog& d) {
            focusAfterFailure = GetFocus();
            EXPECT_EQ(focusAfterFailure, d.GetDlgItem(c.focus)->m_hWnd);
            TypeKey(VK_ESCAPE);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(boxes, (std::vector<std::wstring>{c.message}));
        EXPECT_EQ(dlg.m_count, c.countAfter);
    }
}

TEST_F(AfxDialogTest, TheModalLoopEndsOnQuitAndPostsItAgain) {
    CTestDialog dlg(&parent);
    dlg.steps.push_back([](CTestDialog&) { PostQuitMessage(5); });
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_TRUE(parent.IsWindowEnabled());
    MSG msg{};
    // The modal loop took the quit message out of the queue, so it is found here only because it
    // was posted again. Reading it also keeps it from ending a later test's loop.
    EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.wParam, 5u);
}

namespace {

constexpr UINT kUpdated = 40;
constexpr UINT kCommandOnly = 41;
constexpr UINT kNoHandler = 42;
constexpr UINT kAutoCheck = 43;
constexpr UINT kEditNoHandler = 44;

// Has an update handler for one id and only a command handler for another, which lets the test
// tell the two apart.
class CUpdateTarget : public CCmdTarget {
protected:
    void OnUpdateUpdated(CCmdUI* pCmdUI) {
        pCmdUI->Enable(FALSE);
        pCmdUI->SetCheck(1);
    }
    // The body can be empty: an entry in the message map is enough to count as a handler.
    void OnCommandOnly() {}
    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(CUpdateTarget, CCmdTarget)
    ON_UPDATE_COMMAND_UI(kUpdated, &CUpdateTarget::OnUpdateUpdated)
    ON_COMMAND(kCommandOnly, &CUpdateTarget::OnCommandOnly)
END_MESSAGE_MAP()
// clang-format on

} // namespace

TEST_F(AfxDialogTest, ModelessDialogOfTheMainWindowUpdatesItsControls) {
    AddDialogResource(kDialogId + 10, Dialog(WS_POPUP, {{L"TestButton", L"", kUpdated, 0},
                                                        {L"TestButton", L"", kCommandOnly, 0},
                                                        {L"TestButton", L"", kNoHandler, 0},
                                                        {L"TestCheck", L"", kAutoCheck, BS_AUTOCHECKBOX},
                                                        {L"TestEdit", L"", kEditNoHandler, 0}}));
    CWinApp app(L"AfxTestApp");
    app.m_pMainWnd = &parent;
    CDialog dlg;
    // No parent is given, so the application's main window becomes the owner.
    ASSERT_TRUE(dlg.Create(kDialogId + 10));
    EXPECT_EQ(GetWindow(dlg.m_hWnd, GW_OWNER), parent.m_hWnd);
    EXPECT_EQ(CWnd::FromHandlePermanent(dlg.m_hWnd), &dlg);

    CUpdateTarget target;
    // TRUE asks for controls without a handler to be disabled.
    dlg.UpdateDialogControls(&target, TRUE);
    std::vector<bool> enabled;
    for (UINT id : {kUpdated, kCommandOnly, kNoHandler, kAutoCheck, kEditNoHandler}) {
        enabled.push_back(dlg.GetDlgItem(static_cast<int>(id))->IsWindowEnabled() != FALSE);
    }
    // The first is disabled by its update handler and the third for having no handler at all. The
    // second stays enabled through its command handler, and the automatic check box and the edit
    // are exempt because they work without one.
    EXPECT_EQ(enabled, (std::vector<bool>{false, true, false, true, true}));
    EXPECT_EQ(dlg.IsDlgButtonChecked(kUpdated), BST_CHECKED);
    // The parent belongs to the fixture, so the application lets go of it before it is destroyed.
    app.m_pMainWnd = nullptr;
}

namespace {

class CTestForm : public CFormView {
public:
    CTestForm() : CFormView(kFormId) {}
    CString m_name = L"form";

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, kName, m_name); }
};

} // namespace

TEST_F(AfxDialogTest, FormViewMakesItsControlsLoadsThemAndTabsAmongThem) {
    dlgtest::Template t = Dialog(WS_CHILD, {{L"TestEdit", L"", kName, WS_TABSTOP, 10, 8, 60, 12},
                                            {L"TestStatic", L"label", 13, 0},
                                            {L"TestEdit", L"", kCount, WS_TABSTOP, 10, 30, 60, 12}});
    // The font decides the size of a dialog unit, and so the positions checked below.
    t.pointSize = 8;
    t.face = L"DejaVu Sans";
    AddDialogResource(kFormId, t);
    auto* form = new CTestForm; // a view deletes itself with its window
    ASSERT_TRUE(form->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, afxtest::Bounds(0, 0, 300, 200), &parent,
                             AFX_IDW_PANE_FIRST));
    // The handle is kept because the form object is gone once its window is destroyed.
    const HWND hForm = form->m_hWnd;
    ASSERT_NE(form->GetDlgItem(kCount), nullptr);
    EXPECT_NE(form->GetExStyle() & WS_EX_CONTROLPARENT, 0u);

    // Laid out in the template's dialog units.
    const auto parsed = platform::user::DialogTemplate::Parse(Build(t).data(), Build(t).size());
    ASSERT_TRUE(parsed.has_value());
    const SIZE base = platform::user::LayoutFor(*parsed).baseUnits;
    CRect rect;
    form->GetDlgItem(kCount)->GetWindowRect(&rect);
    form->ScreenToClient(&rect);
    // A horizontal unit is a quarter of the base width and a vertical one an eighth of the base
    // height; adding half the divisor rounds to the nearest pixel. With a base width of 7, 10
    // units give (70 + 2) / 4 = 18.
    EXPECT_EQ(rect.left, (10 * base.cx + 2) / 4);
    EXPECT_EQ(rect.top, (30 * base.cy + 4) / 8);

    // The controls stay empty until this call, which loads them from the members.
    form->OnInitialUpdate();
    EXPECT_EQ(Text(*form, kName), L"form");

    ::SetFocus(form->m_hWnd);
    EXPECT_EQ(GetFocus(), form->GetDlgItem(kName)->m_hWnd);
    TypeKey(VK_TAB);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // The form gets a chance to treat Tab as dialog navigation first; plain dispatching would
        // hand the key to the edit.
        if (!CWnd::WalkPreTranslateTree(parent.m_hWnd, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    EXPECT_EQ(GetFocus(), form->GetDlgItem(kCount)->m_hWnd);
    DestroyWindow(hForm);
}

TEST_F(AfxDialogTest, DialogInitDataFillsListsAndRefusesATruncatedRecord) {
    const auto record = [](std::vector<BYTE>& b, WORD id, WORD message, const char* text) {
        const std::string s(text);
        // The stored length includes the closing zero, so "one" counts as 4.
        const DWORD length = static_cast<DWORD>(s.size() + 1);
        // Each field is written low byte first, with the length split into its low and high words.
        for (const WORD w : {id, message, static_cast<WORD>(length), static_cast<WORD>(length >> 16)}) {
            b.push_back(static_cast<BYTE>(w));
            b.push_back(static_cast<BYTE>(w >> 8));
        }
        b.insert(b.end(), s.begin(), s.end());
        b.push_back(0);
    };
    std::vector<BYTE> good;
    record(good, kName, 0x0401, "one");  // a list box string
    record(good, kCount, 0x0403, "two"); // a combo box string
    // A zero control id ends the list of records.
    good.push_back(0), good.push_back(0);
    std::vector<BYTE> truncated;
    record(truncated, kName, 0x0401, "three");
    // The record takes 8 + 6 = 14 bytes; cutting 3 leaves 3 bytes of text where the header
    // promises 6.
    truncated.resize(truncated.size() - 3);
    platform::user::AddResource(platform::user::ProgramModule(), RT_DLGINIT, L"GOOD", good);
    platform::user::AddResource(platform::user::ProgramModule(), RT_DLGINIT, L"TRUNCATED", truncated);

    CDialog dlg;
    ASSERT_TRUE(dlg.Create(kDialogId, &parent));
    // Creating the dialog has already sent messages to the controls, and only those from the calls
    // below matter.
    controls.sent.clear();
    EXPECT_TRUE(dlg.ExecuteDlgInit(L"GOOD"));
    // A missing resource counts as success, since there is nothing to fill in.
    EXPECT_TRUE(dlg.ExecuteDlgInit(L"NONE"));
    std::vector<std::pair<HWND, UINT>> adds;
    for (const dlgtest::Sent& s : controls.sent) {
        if (s.message == LB_ADDSTRING || s.message == CB_ADDSTRING) {
            adds.emplace_back(s.hwnd, s.message);
        }
    }
    // The numbers stored in the records are not sent as they stand: they reach the controls as the
    // current list box and combo box messages.
    EXPECT_EQ(adds, (std::vector<std::pair<HWND, UINT>>{{dlg.GetDlgItem(kName)->m_hWnd, LB_ADDSTRING},
                                                        {dlg.GetDlgItem(kCount)->m_hWnd, CB_ADDSTRING}}));
    controls.sent.clear();
    EXPECT_FALSE(dlg.ExecuteDlgInit(L"TRUNCATED"));
    // The length is checked before anything is sent, so no part of the cut text reaches the list.
    EXPECT_TRUE(controls.Take(LB_ADDSTRING).empty());
}

TEST_F(AfxDialogTest, ATemplateAtTheOriginOpensCentredOnItsOwnerAndAPlacedOneStaysPut) {
    // Moves the owner away from the screen's origin, so that a dialog left at the origin would not
    // pass as centred on it.
    parent.SetWindowPos(nullptr, 100, 80, 600, 400, SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rcOwner;
    parent.GetWindowRect(rcOwner);
    struct Case {
        short x, y;
        bool centred;
    };
    for (const Case& c : {Case{0, 0, true}, Case{10, 6, false}}) {
        SCOPED_TRACE(testing::Message() << "template at " << c.x << "," << c.y);
        dlgtest::Template t = Dialog(WS_POPUP | WS_CAPTION);
        t.x = c.x;
        t.y = c.y;
        AddDialogResource(kDialogId + 20, t);
        CDialog dlg;
        ASSERT_TRUE(dlg.Create(kDialogId + 20, &parent));
        CRect rcDialog;
        dlg.GetWindowRect(rcDialog);
        const CPoint offCentre = rcDialog.CenterPoint() - rcOwner.CenterPoint();
        // One pixel either way is allowed for halving odd sizes. Comparing with the flag also
        // makes the placed template fail if it gets centred.
        EXPECT_EQ(std::abs(offCentre.x) <= 1 && std::abs(offCentre.y) <= 1, c.centred)
            << "dialog at " << rcDialog.left << "," << rcDialog.top << ", owner at " << rcOwner.left << ","
            << rcOwner.top;
        dlg.DestroyWindow();
    }
}
