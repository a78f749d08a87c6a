// The property sheet with real controls on its pages, worked by the scripted user.

#include "tests/afx/AfxTestWindows.h"
#include "tests/support/Printers.h"
#include "tests/user/DialogFixture.h"

#include "platform/afx/ScriptedUser.h"
#include "platform/afx/TabCtrl.h"
#include "platform/controls/BasicControls.h"
#include "platform/controls/MessageBox.h"
#include "platform/user/ResourceRegistrar.h"

#include <gtest/gtest.h>

namespace {

using afxtest::Log;
using platform::afx::ScriptedUser;
using platform::user::input::TypeKey;

// Puts a text page and a number page on a CPropertySheet and works the running sheet through
// ScriptedUser. The WhenModal steps are queued before DoModal and run one after another inside its
// loop, so each step checks what the previous one caused and then gives the next input.
// CLoggingPage turns the sheet's calls into log lines, which the tests compare for order and
// refusals. A message box hook collects the validation texts and answers OK, so that no box waits
// for a user. The last test creates the sheet as a child window and calls it directly.
constexpr UINT kNamePageId = 7300;
constexpr UINT kCountPageId = 7301;
constexpr int kPageNameId = 10;
constexpr int kNotify = 11;
constexpr int kPageCountId = 12;

void AddPageResource(UINT id, const wchar_t* caption, std::vector<dlgtest::Item> items, short cx, short cy) {
    dlgtest::Template t = dlgtest::Dialog(WS_CHILD | WS_CAPTION, std::move(items));
    t.caption = caption;
    // Sizes are in dialog units. The font set below decides how many pixels a unit has, and with
    // it the size of the page.
    t.cx = cx;
    t.cy = cy;
    t.pointSize = 8;
    t.face = L"DejaVu Sans";
    platform::user::AddResource(platform::user::ProgramModule(), RT_DIALOG, MAKEINTRESOURCEW(id),
                                dlgtest::Build(t));
}

// A page that writes down what the sheet asks of it, as "<name> <call>".
class CLoggingPage : public CPropertyPage {
public:
    // Keeps a reference to the log, which must therefore outlive the page.
    CLoggingPage(UINT nIDTemplate, const char* name, Log& log)
        : CPropertyPage(nIDTemplate), m_name(name), m_log(log) {}

    // The base runs first, as an argument, and its answer decides whether the line ends in "
    // refused".
    BOOL OnSetActive() override { return Note("active", CPropertyPage::OnSetActive()); }
    // The base reads and checks the page's fields here. A value outside its limits gives FALSE,
    // logged as "leave refused", and the page stays active.
    BOOL OnKillActive() override { return Note("leave", CPropertyPage::OnKillActive()); }
    BOOL OnApply() override { return Note("apply", CPropertyPage::OnApply()); }
    // There is no result to report, so TRUE is passed just to keep " refused" out of the line.
    void OnReset() override { Note("reset", TRUE); }
    BOOL OnQueryCancel() override { return Note("cancel?", allowCancel); }

    BOOL allowCancel = TRUE;

protected:
    // Returns the result unchanged, so an override can log and answer in one expression.
    BOOL Note(const char* call, BOOL result) {
        m_log.push_back(m_name + " " + call + (result ? "" : " refused"));
        return result;
    }

private:
    std::string m_name;
    Log& m_log;
};

class CNamePage : public CLoggingPage {
public:
    explicit CNamePage(Log& log) : CLoggingPage(kNamePageId, "name", log) {}
    // Hides the private member of the same name in CLoggingPage: here it is the text of the edit
    // field, there the page's label in the log.
    CString m_name = L"abc";

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, kPageNameId, m_name);
        // Must follow the DDX line of the same field, because a failed check puts the focus on the
        // control exchanged last.
        DDV_MaxChars(pDX, m_name, 5);
    }
    // Follows the check box in both directions: a set mark reports a change and turns Apply on, a
    // cleared one takes the change back.
    void OnNotifyClicked() { SetModified(IsDlgButtonChecked(kNotify) == BST_CHECKED); }
    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(CNamePage, CLoggingPage)
    ON_BN_CLICKED(kNotify, &CNamePage::OnNotifyClicked)
END_MESSAGE_MAP()
// clang-format on

class CCountPage : public CLoggingPage {
public:
    explicit CCountPage(Log& log) : CLoggingPage(kCountPageId, "count", log) {}
    int m_count = 3;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, kPageCountId, m_count);
        DDV_MinMaxInt(pDX, m_count, 1, 10);
    }
};

class PropertySheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        afxtest::DrainQueue();
        // The window classes of the controls must exist before a page is created from its
        // template.
        platform::controls::RegisterBasicControls();
        // This page is 200 by 60 units and the other 120 by 90. Neither covers the other, so the
        // sheet has to combine the width of one with the height of the other.
        AddPageResource(kNamePageId, L"Name",
                        {{L"Edit", L"", kPageNameId, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 5, 5, 80, 12},
                         {L"Button", L"&Notify", kNotify, WS_TABSTOP | BS_AUTOCHECKBOX, 5, 22, 60, 10}},
                        200, 60);
        AddPageResource(kCountPageId, L"Count",
                        {{L"Edit", L"", kPageCountId, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 5, 5, 40, 12}},
                        120, 90);
        // Answers at once, since a real box would run a loop of its own in the middle of a step.
        // The previous hook is kept and put back in TearDown.
        previousHook = platform::controls::SetMessageBoxHook([this](HWND, LPCWSTR text, LPCWSTR, UINT) {
            boxes.emplace_back(text);
            return IDOK;
        });
        ASSERT_TRUE(afxtest::CreateTopLevel(owner));
        owner.ShowWindow(SW_SHOW);
        // The order fixes the indexes used below: 0 is the name page and 1 the count page.
        sheet.AddPage(&namePage);
        sheet.AddPage(&countPage);
    }
    void TearDown() override {
        EXPECT_EQ(user.Problems(), std::vector<std::string>{});
        platform::controls::SetMessageBoxHook(std::move(previousHook));
        owner.DestroyWindow();
        afxtest::DrainQueue();
    }

    static CRect ScreenRect(HWND hWnd) {
        CRect rect;
        GetWindowRect(hWnd, &rect);
        return rect;
    }

    ScriptedUser user;
    CWnd owner;
    // Declared before the pages that refer to it, and the pages before the sheet that points to
    // them, so destruction runs the other way round.
    Log log;
    CNamePage namePage{log};
    CCountPage countPage{log};
    CPropertySheet sheet{L"Settings", &owner};
    std::vector<std::wstring> boxes;
    platform::controls::MessageBoxHook previousHook;
};

TEST_F(PropertySheetTest, PagesAreMadeWhenFirstShownAndOkHasEveryMadePageApply) {
    // Starts as true, so the later check also fails if the step that sets it never ran.
    bool ownerEnabled = true;
    user.WhenModal([&](HWND hSheet) {
        ownerEnabled = owner.IsWindowEnabled() != FALSE;
        EXPECT_EQ(CWnd::FromHandlePermanent(hSheet), &sheet);
        EXPECT_EQ(sheet.GetActivePage(), &namePage);
        EXPECT_EQ(countPage.m_hWnd, nullptr) << "a page is made when it is first shown";
        user.TypeInto(hSheet, kPageNameId, L"xyz");
        // The name page has to pass its check before the count page is created, which is why the
        // next step does the looking.
        user.SelectTab(hSheet, L"Count");
    });
    user.WhenModal([&](HWND hSheet) {
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        EXPECT_FALSE(namePage.IsWindowVisible());
        EXPECT_TRUE(countPage.IsWindowVisible());
        user.TypeInto(hSheet, kPageCountId, L"7");
        user.Click(hSheet, L"OK");
    });

    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_EQ(sheet.m_hWnd, nullptr);
    EXPECT_EQ(namePage.m_hWnd, nullptr);
    // The windows are gone by now, but the values read from the fields stay in the page objects.
    EXPECT_EQ(namePage.m_name, L"xyz");
    EXPECT_EQ(countPage.m_count, 7);
    // OK makes only the active page leave, as the name page already did so on the tab change.
    // Apply then goes through the pages in their order.
    EXPECT_EQ(log,
              (Log{"name active", "name leave", "count active", "count leave", "name apply", "count apply"}));
    EXPECT_EQ(sheet.GetActiveIndex(), 1) << "the sheet opens next time where it was left";
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PropertySheetTest, TheTabsHoldTheLargestPageAndTheButtonsLieBelowThemOnTheRight) {
    user.WhenModal([&](HWND hSheet) {
        CTabCtrl* pTab = sheet.GetTabControl();
        ASSERT_NE(pTab, nullptr);
        EXPECT_EQ(reinterpret_cast<HWND>(sheet.SendMessage(PSM_GETTABCONTROL)), pTab->m_hWnd);
        EXPECT_EQ(pTab->GetItemCount(), 2);
        const CRect tab = ScreenRect(pTab->m_hWnd);
        const CRect page = ScreenRect(namePage.m_hWnd);
        CRect area = tab;
        // Shrinks the control's outer rectangle to the part inside the tabs and borders.
        pTab->AdjustRect(FALSE, &area);
        EXPECT_EQ(page, area) << "the page fills the tab control's display area";
        // The count page is the taller, the name page the wider one.
        CRect namePixels(0, 0, 200, 60);
        CRect countPixels(0, 0, 120, 90);
        namePage.MapDialogRect(&namePixels);
        // Converted through the name page because the count page has no window yet. Both templates
        // use the same font, so the result is the same.
        namePage.MapDialogRect(&countPixels);
        EXPECT_EQ(area.Width(), namePixels.Width());
        EXPECT_EQ(area.Height(), countPixels.Height());

        const CRect ok = ScreenRect(ScriptedUser::FindControl(hSheet, IDOK));
        const CRect cancel = ScreenRect(ScriptedUser::FindControl(hSheet, IDCANCEL));
        const HWND hApply = ScriptedUser::FindControl(hSheet, static_cast<int>(ID_APPLY_NOW));
        ASSERT_NE(hApply, nullptr);
        const CRect apply = ScreenRect(hApply);
        EXPECT_GT(ok.top, tab.bottom);
        EXPECT_EQ(ok.top, apply.top);
        EXPECT_LT(ok.right, cancel.left);
        EXPECT_LT(cancel.right, apply.left);
        CRect client;
        sheet.GetClientRect(&client);
        sheet.ClientToScreen(&client);
        EXPECT_EQ(client.right - apply.right, tab.left - client.left) << "the same margin on both sides";
        EXPECT_FALSE(IsWindowEnabled(hApply)) << "nothing to apply yet";
        EXPECT_EQ(ScriptedUser::FindControl(hSheet, L"Help"), nullptr) << "no help without PSH_HASHELP";
        TypeKey(VK_ESCAPE);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

TEST_F(PropertySheetTest, APageThatFailsItsCheckKeepsItsTabAndTheSheet) {
    // Called before the sheet has a window, so it just chooses the page to start with.
    sheet.SetActivePage(&countPage);
    user.WhenModal([&](HWND hSheet) {
        user.TypeInto(hSheet, kPageCountId, L"42");
        user.SelectTab(hSheet, L"Name");
    });
    user.WhenModal([&](HWND hSheet) {
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        EXPECT_EQ(sheet.GetTabControl()->GetCurSel(), 1) << "the tab stays with the page";
        EXPECT_EQ(GetFocus(), ScriptedUser::FindControl(hSheet, kPageCountId))
            << "the failing field has the focus";
        // This attempt runs the same check and raises the second of the three message boxes.
        EXPECT_FALSE(sheet.SetActivePage(0)) << "code is refused alike";
        user.Click(hSheet, IDOK);
    });
    user.WhenModal([&](HWND hSheet) {
        EXPECT_TRUE(IsWindowVisible(hSheet)) << "OK did not end the sheet";
        user.TypeInto(hSheet, kPageCountId, L"4");
        user.Click(hSheet, IDOK);
    });

    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(countPage.m_count, 4);
    // One box each for the tab click, the call from code and the OK button; the log shows the same
    // three refusals. Typing 4 then passes.
    EXPECT_EQ(boxes, (std::vector<std::wstring>(3, L"Please enter an integer between 1 and 10.")));
    EXPECT_EQ(log, (Log{"count active", "count leave refused", "count leave refused", "count leave refused",
                        "count leave", "count apply"}));
}

TEST_F(PropertySheetTest, ApplyComesOnWithAChangeAndAppliesWithoutEndingTheSheet) {
    // Outlives the steps, which capture it by reference: the first one fills it in and the later
    // ones use it.
    HWND hApply = nullptr;
    user.WhenModal([&](HWND hSheet) {
        hApply = ScriptedUser::FindControl(hSheet, static_cast<int>(ID_APPLY_NOW));
        user.Click(hSheet, L"Notify");
    });
    user.WhenModal([&](HWND) {
        EXPECT_TRUE(IsWindowEnabled(hApply));
        user.PressKeys({VK_MENU}, 'N'); // the mnemonic reaches into the page
    });
    user.WhenModal([&](HWND hSheet) {
        EXPECT_FALSE(IsWindowEnabled(hApply)) << "the page took its change back";
        // Marks the box a third time, so that there is a change for Apply to take.
        user.Click(hSheet, L"Notify");
    });
    user.WhenModal([&](HWND hSheet) {
        log.clear();
        user.Click(hSheet, L"Apply");
    });
    user.WhenModal([&](HWND hSheet) {
        // Apply checks the active page before it applies it. The count page was never shown, so it
        // is not called.
        EXPECT_EQ(log, (Log{"name leave", "name apply"}));
        EXPECT_FALSE(IsWindowEnabled(hApply));
        EXPECT_TRUE(IsWindowVisible(hSheet));
        log.clear();
        TypeKey(VK_ESCAPE);
    });

    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // The page is asked first and reset only after it has agreed.
    EXPECT_EQ(log, (Log{"name cancel?", "name reset"}));
}

TEST_F(PropertySheetTest, APageMayRefuseCancelAndOnlyMadePagesAreReset) {
    namePage.allowCancel = FALSE;
    // This attempt is refused, so the sheet is still open for the next step, which allows the
    // cancel.
    user.WhenModal([&](HWND hSheet) { user.Click(hSheet, IDCANCEL); });
    user.WhenModal([&](HWND hSheet) {
        EXPECT_TRUE(IsWindowVisible(hSheet));
        namePage.allowCancel = TRUE;
        user.Click(hSheet, L"Cancel");
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(log, (Log{"name active", "name cancel? refused", "name cancel?", "name reset"}));
}

TEST_F(PropertySheetTest, CtrlTabGoesRoundThePagesAndEnterIsOk) {
    sheet.SetActivePage(1);
    user.WhenModal([&](HWND) {
        EXPECT_EQ(sheet.GetActivePage(), &countPage);
        user.PressKeys({VK_CONTROL}, VK_TAB);
    });
    user.WhenModal([&](HWND) {
        EXPECT_EQ(sheet.GetActiveIndex(), 0) << "from the last page round to the first";
        user.PressKeys({VK_CONTROL, VK_SHIFT}, VK_TAB);
    });
    user.WhenModal([&](HWND) {
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        TypeKey(VK_TAB);
    });
    user.WhenModal([&](HWND hSheet) {
        EXPECT_EQ(GetFocus(), ScriptedUser::FindControl(hSheet, kPageCountId)) << "Tab reaches into the page";
        // Tabbing into the field selects its old 3, so the 9 replaces it. Added to it, the text
        // would be 39 and fail the limit of 10.
        platform::user::input::TypeText(L"9");
        TypeKey(VK_RETURN);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(countPage.m_count, 9);
}

TEST_F(PropertySheetTest, AChildSheetHasNoButtonsAndTakesPagesAndSwitchesFromCode) {
    // Has to be set before Create, which builds the sheet according to these flags.
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    ASSERT_TRUE(sheet.Create(&owner, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS));
    EXPECT_EQ(sheet.GetParent(), &owner);
    // This style lets the Tab key of a surrounding dialog move into the sheet's controls.
    EXPECT_NE(sheet.GetExStyle() & WS_EX_CONTROLPARENT, 0u);
    for (int id : {IDOK, IDCANCEL, static_cast<int>(ID_APPLY_NOW)}) {
        EXPECT_EQ(ScriptedUser::FindControl(sheet.m_hWnd, id), nullptr) << "button " << id << " shows";
    }
    CRect client;
    sheet.GetClientRect(&client);
    CRect tab;
    sheet.GetTabControl()->GetWindowRect(&tab);
    sheet.ScreenToClient(&tab);
    // The gap below the tabs equals the gap above them, so no room is kept for a row of buttons.
    EXPECT_EQ(client.bottom - tab.bottom, tab.top) << "the sheet ends below its tabs";

    EXPECT_TRUE(sheet.SetActivePage(&countPage));
    EXPECT_TRUE(countPage.IsWindowVisible());
    EXPECT_FALSE(namePage.IsWindowVisible());

    Log otherLog;
    // Uses the same dialog template as the count page but its own log, so the shared one is not
    // touched.
    CCountPage third(otherLog);
    sheet.AddPage(&third);
    // Adding a page to a sheet that already has its window also adds a tab at the end.
    EXPECT_EQ(sheet.GetTabControl()->GetItemCount(), 3);
    EXPECT_EQ(sheet.GetPageIndex(&third), 2);
    EXPECT_TRUE(sheet.SetActivePage(2));
    EXPECT_EQ(sheet.GetActivePage(), &third);
    // With three pages the valid indexes are 0 to 2.
    EXPECT_FALSE(sheet.SetActivePage(3));
    // Destroyed here because the third page is a local object and would otherwise go while its
    // window is still in use.
    sheet.DestroyWindow();
}

} // namespace
