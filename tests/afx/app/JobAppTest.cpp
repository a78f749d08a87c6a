// The test application worked by the scripted user on the headless display: start-up, the menu
// with its update states, the keys, the form, the modal dialog and the property sheet.

#include "tests/afx/app/JobAppFixture.h"
#include "tests/afx/app/JobFrame.h"
#include "tests/fixtures/resources/afx-app-ids.h"
#include "tests/support/Printers.h"

#include "tests/support/ui/Picture.h"

namespace {

using platform::afx::ScriptedUser;

class JobAppTest : public JobAppFixture {
protected:
    // Gives false for an item that is not found as well as for one without the mark; Grayed
    // follows the same rule.
    bool Checked(UINT nID) {
        const auto seen = user.LookAtMenuItem(Main(), nID);
        return seen && (seen->state & MF_CHECKED) != 0;
    }
    bool Grayed(UINT nID) {
        const auto seen = user.LookAtMenuItem(Main(), nID);
        return seen && (seen->state & MF_GRAYED) != 0;
    }
    // Exit, answering the question about the changed document with No.
    void ExitWithoutSaving() {
        // The answer is prepared first because the menu choice opens a modal box and does not
        // return until that box is closed.
        user.Answer(L"No");
        EXPECT_TRUE(user.ChooseMenuItem(Main(), ID_APP_EXIT));
    }
};

// Covers one whole run without edits: the state before the start, the window the start produces,
// and an exit that has nothing to ask.
TEST_F(JobAppTest, StartsFromMainAfterItsStaticObjectsAndEndsThroughExit) {
    EXPECT_EQ(AfxGetApp(), &theApp) << "the application object is made before main";
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    // Registering the same string again returns the same number, so this call must yield what the
    // static initialiser stored.
    EXPECT_EQ(WM_JOB_PING, RegisterWindowMessageW(L"AfxApp.Ping")) << "registered before main";

    const int exitCode = RunProgram([&] {
        user.WaitForIdle();
        const HWND main = Main();
        EXPECT_TRUE(IsZoomed(main)) << "InitInstance shows the main window maximised";
        CString title;
        theApp.m_pMainWnd->GetWindowText(title);
        EXPECT_EQ(title, CString(L"AfxApp - Untitled"));
        wchar_t className[128] = {};
        GetClassNameW(main, className, 128);
        WNDCLASSW wc{};
        // The class is looked up under the name the window itself reports, so the test does not
        // depend on how the framework names the frame's class.
        ASSERT_TRUE(GetClassInfoW(nullptr, className, &wc));
        EXPECT_NE(wc.hIcon, nullptr) << "the frame's icon comes from its resource id";
        EXPECT_EQ(Text(main, IDC_MASK), CString(L"*.mp3")) << "the form shows the new document";
        EXPECT_EQ(Text(main, IDC_SUMMARY), CString(L"*.mp3, depth 3, subfolders, fast, 40 threads, 0 runs"));
        // The ping returns the document's run count, which is still 0 here.
        EXPECT_EQ(SendMessageW(main, WM_JOB_PING, 0, 0), 0);

        EXPECT_TRUE(user.ChooseMenuItem(main, L"File/Exit"));
        EXPECT_FALSE(IsWindow(main));
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    EXPECT_TRUE(boxes.empty()) << "nothing changed, nothing to save";
}

// Follows commands from the menu, the keys and the form into the document, and reads the results
// back through the menu, the ping and the summary line. The steps build on each other: the two
// runs and the mode chosen early on appear in the summary checked later.
TEST_F(JobAppTest, MenusShowTheDocumentsStateAndKeysReachTheCommands) {
    RunProgram([&] {
        user.WaitForIdle();
        const HWND main = Main();
        const auto runs = user.LookAtMenuItem(main, ID_JOB_RUNS);
        ASSERT_TRUE(runs.has_value());
        EXPECT_EQ(runs->text, L"Runs: 0");
        // OnUpdateRuns disables this item whatever the count is, since it displays a number and
        // has no command behind it.
        EXPECT_NE(runs->state & MF_GRAYED, 0u);

        // Ctrl+R through the frame's accelerators and the form's button both reach the document.
        user.PressKeys({VK_CONTROL}, 'R');
        user.WaitForIdle();
        EXPECT_EQ(user.LookAtMenuItem(main, ID_JOB_RUNS)->text, L"Runs: 1");
        EXPECT_TRUE(user.Click(main, L"Run"));
        user.WaitForIdle();
        // One run from Ctrl+R and one from the button make 2.
        EXPECT_EQ(SendMessageW(main, WM_JOB_PING, 0, 0), 2);

        // A new document has mode 0, so Fast carries the mark until Thorough is chosen.
        EXPECT_TRUE(Checked(ID_MODE_FAST));
        EXPECT_FALSE(Checked(ID_MODE_THOROUGH));
        EXPECT_TRUE(user.ChooseMenuItem(main, L"Job/Thorough"));
        EXPECT_FALSE(Checked(ID_MODE_FAST));
        EXPECT_TRUE(Checked(ID_MODE_THOROUGH));

        EXPECT_FALSE(Checked(ID_VIEW_DETAILS));
        user.PressKeys({VK_CONTROL}, 'D');
        user.WaitForIdle();
        EXPECT_TRUE(Checked(ID_VIEW_DETAILS));
        // The part after the semicolon appears because Ctrl+D switched the details on; both tray
        // settings still have their initial value, off.
        EXPECT_EQ(Text(main, IDC_SUMMARY),
                  CString(L"*.mp3, depth 3, subfolders, thorough, 40 threads, 2 runs; tray icon off, "
                          L"minimize to tray off"));

        EXPECT_TRUE(user.ChooseMenuItem(main, ID_JOB_CLEAR));
        // OnClear empties the mask in the document and names no sender, so the form's edit field
        // is rewritten from it.
        EXPECT_EQ(Text(main, IDC_MASK), CString(L""));
        EXPECT_TRUE(Grayed(ID_JOB_CLEAR));
        EXPECT_FALSE(user.ChooseMenuItem(main, ID_JOB_CLEAR)) << "nothing left to clear";
        // Typing reaches the document through OnMaskChange. With a mask that is no longer empty,
        // OnUpdateClear enables Clear again.
        EXPECT_TRUE(user.TypeInto(main, IDC_MASK, L"*.txt"));
        user.WaitForIdle();
        EXPECT_EQ(Doc()->m_strMask, CString(L"*.txt")) << "the form writes what is typed into the document";
        EXPECT_FALSE(Grayed(ID_JOB_CLEAR));

        ExitWithoutSaving();
        EXPECT_FALSE(IsWindow(main));
    });
    EXPECT_EQ(boxes, (std::vector<std::wstring>{L"Save changes to Untitled?"}));
}

// Runs the dialog twice over in one opening: a depth out of range is refused, then corrected
// values are accepted. The steps are queued before Ctrl+O because DoModal holds the program in its
// own loop until the dialog closes.
TEST_F(JobAppTest, TheOptionsDialogShowsTheDocumentAndChecksWhatIsTyped) {
    RunProgram([&] {
        user.WaitForIdle();
        const HWND main = Main();
        user.WhenModal([&](HWND dlg) {
            EXPECT_EQ(Text(dlg, IDC_MASK), CString(L"*.mp3"));
            EXPECT_EQ(Text(dlg, IDC_DEPTH), CString(L"3"));
            EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_SUBFOLDERS), BST_CHECKED);
            EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_FAST), BST_CHECKED);
            EXPECT_FALSE(IsWindowEnabled(main)) << "the frame waits for the dialog";
            // The depth may be 1 to 10, so with 12 the OK click fails the check, a message box
            // appears and the dialog stays open.
            user.TypeInto(dlg, IDC_DEPTH, L"12");
            user.Click(dlg, L"OK");
        });
        user.Answer(IDOK); // "Please enter an integer between 1 and 10."
        user.WhenModal([&](HWND dlg) {
            // The failed check returns the focus to the field whose exchange came last before it,
            // here the depth.
            EXPECT_EQ(GetFocus(), ScriptedUser::FindControl(dlg, IDC_DEPTH)) << "the field at fault";
            // These values pass both checks: 5 lies within 1 to 10, and the six characters of the
            // mask are under the limit of 20.
            user.TypeInto(dlg, IDC_DEPTH, L"5");
            user.TypeInto(dlg, IDC_MASK, L"*.flac");
            user.Click(dlg, L"Subfolders");
            user.Click(dlg, L"Thorough");
            // The values reach the document only if the dialog ends with IDOK, so the checks after
            // it also show what Return did.
            user.PressKeys({}, VK_RETURN);
        });
        user.PressKeys({VK_CONTROL}, 'O');
        user.WaitForIdle();

        const CJobDoc* pDoc = Doc();
        EXPECT_EQ(pDoc->m_strMask, CString(L"*.flac"));
        EXPECT_EQ(pDoc->m_nDepth, 5);
        EXPECT_FALSE(pDoc->m_bSubfolders);
        EXPECT_EQ(pDoc->m_nMode, 1);
        EXPECT_EQ(Text(main, IDC_MASK), CString(L"*.flac"));
        // The frame calls Changed without a sender, so the form refreshes its own check box too.
        EXPECT_EQ(IsDlgButtonChecked(View()->m_hWnd, IDC_SUBFOLDERS), BST_UNCHECKED);
        ExitWithoutSaving();
    });
    EXPECT_EQ(boxes, (std::vector<std::wstring>{L"Please enter an integer between 1 and 10.",
                                                L"Save changes to Untitled?"}));
}

// Walks through both pages of the sheet in five queued steps, all of which run while the menu
// choice further down is still waiting for the sheet to close. The effect of one step's clicks is
// checked at the start of the next.
TEST_F(JobAppTest, ThePropertySheetAppliesItsPagesToTheDocument) {
    RunProgram([&] {
        user.WaitForIdle();
        const HWND main = Main();
        // Filled in by the first step and read by the next two. The steps capture it by reference,
        // which holds because they run before this scope ends.
        HWND apply = nullptr;
        user.WhenModal([&](HWND sheet) {
            CString caption;
            CWnd::FromHandle(sheet)->GetWindowText(caption);
            EXPECT_EQ(caption, CString(L"Settings"));
            EXPECT_EQ(ScriptedUser::FindControl(sheet, L"Help"), nullptr);
            // The document starts with m_bShowIcon FALSE, so the page opens with this box
            // disabled.
            EXPECT_FALSE(IsWindowEnabled(ScriptedUser::FindControl(sheet, IDC_MINIMIZE)));
            apply = ScriptedUser::FindControl(sheet, static_cast<int>(ID_APPLY_NOW));
            // Apply stays disabled until a page calls SetModified, which the click on the icon box
            // below brings about.
            EXPECT_FALSE(IsWindowEnabled(apply));
            user.Click(sheet, L"Show icon in system tray");
        });
        user.WhenModal([&](HWND sheet) {
            EXPECT_TRUE(IsWindowEnabled(ScriptedUser::FindControl(sheet, IDC_MINIMIZE)));
            EXPECT_TRUE(IsWindowEnabled(apply));
            user.Click(sheet, L"Apply");
        });
        user.WhenModal([&](HWND sheet) {
            EXPECT_TRUE(Doc()->m_bShowIcon) << "applied while the sheet stays";
            // OnApply has cleared the modified flag, so the button is disabled again.
            EXPECT_FALSE(IsWindowEnabled(apply));
            user.SelectTab(sheet, L"Threads");
        });
        user.WhenModal([&](HWND sheet) {
            EXPECT_EQ(Text(sheet, IDC_THREAD_COUNT), CString(L"40"));
            // Two steps up and one down take the count from 40 to 41.
            user.Click(sheet, L"+");
            user.Click(sheet, L"+");
            user.Click(sheet, L"-");
        });
        user.WhenModal([&](HWND sheet) {
            EXPECT_EQ(Text(sheet, IDC_THREAD_COUNT), CString(L"41"));
            EXPECT_TRUE(uitest::SavePicture("afx-app.png"));
            // Until now 41 exists only in the slider; OK has the page's OnApply copy it to the
            // document.
            user.Click(sheet, L"OK");
        });
        EXPECT_TRUE(user.ChooseMenuItem(main, L"Job/Settings..."));

        EXPECT_EQ(Doc()->m_nThreads, 41);
        EXPECT_TRUE(Doc()->m_bShowIcon);
        EXPECT_FALSE(Doc()->m_bMinimize);
        // The tray icon is on by now, but the summary leaves it out because the details were not
        // switched on in this run.
        EXPECT_EQ(Text(main, IDC_SUMMARY), CString(L"*.mp3, depth 3, subfolders, fast, 41 threads, 0 runs"));
        // Applying the pages marked the document as modified, so the exit asks about saving.
        ExitWithoutSaving();
    });
}

} // namespace
