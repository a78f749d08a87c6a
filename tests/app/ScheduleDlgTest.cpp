// The schedule dialog as the user works it from the main window's "Schedule search..." command:
// the picker and the disabled file edit at first, the edit following "Save results automatically",
// "Set" refused without a file and then leaving the settings record as it was, the schedule shown
// again when the dialog reopens, and a search set through the dialog a minute ahead starting by
// itself when the program's clock reaches that minute and exporting to the chosen file. The
// picture goes to build/app-dialogs-schedule.png.

#include "app/Options.h"
#include "app/Resource.h"
#include "engine/Orvane.h"
#include "engine/Search.h"
#include "platform/afx/ScriptedUser.h"
#include "platform/display/HeadlessDisplay.h"
#include "tests/app/MainFrameFixture.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"
#include "ui/controls/DateTimeCtrl.h"
#include "ui/controls/DateTimeMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using platform::afx::ScriptedUser;

class ScheduleDlgTest : public mainframetest::MainFrameDialogTest {
protected:
    void RunSchedule() { RunFromMenu('T', ID_SCHEDULE_SEARCH); }

    static CQXVPDateTimeCtrl* Picker(HWND hDlg) {
        return dynamic_cast<CQXVPDateTimeCtrl*>(
            CWnd::FromHandlePermanent(ScriptedUser::FindControl(hDlg, IDC_SCHEDULE_TIME)));
    }
    // "Set" and "Cancel" are clicked by their texts: the picker's spin button has the id of OK.
    static HWND PathEdit(HWND hDlg) { return ::GetDlgItem(hDlg, IDC_SCHEDULE_PATH); }
    static std::wstring TextOf(HWND hWnd) {
        wchar_t text[260] = {};
        ::GetWindowTextW(hWnd, text, 260);
        return text;
    }

    // The share of the window's client area that the screen shows in the window colour.
    static double WindowPixelsIn(HWND hWnd) {
        CRect client;
        ::GetClientRect(hWnd, client);
        ::ClientToScreen(hWnd, reinterpret_cast<POINT*>(&client.left));
        ::ClientToScreen(hWnd, reinterpret_cast<POINT*>(&client.right));
        const COLORREF window = ::GetSysColor(COLOR_WINDOW);
        const auto screen = platform::display::Screenshot();
        int count = 0;
        for (int y = client.top; y < client.bottom; ++y) {
            const BYTE* row = screen->Row(y);
            for (int x = client.left; x < client.right; ++x)
                count += RGB(row[4 * x + 2], row[4 * x + 1], row[4 * x]) == window;
        }
        return client.IsRectEmpty() ? 0.0 : static_cast<double>(count) / (client.Width() * client.Height());
    }
};

TEST_F(ScheduleDlgTest, TheFileIsAskedForOnlyWhenSavingAndARefusedSetChangesNothing) {
    const COleDateTime opened = COleDateTime::GetCurrentTime();
    // The first time: the picker shows the current moment, the file edit is empty and disabled,
    // and the box enables it exactly while it is ticked.
    m_user.WhenModal([&](HWND hDlg) {
        ASSERT_NE(Picker(hDlg), nullptr);
        EXPECT_LT(std::fabs(Picker(hDlg)->GetDate() - opened.m_dt), 2.0 / (24 * 60)) << "within a minute";
        EXPECT_FALSE(::IsWindowEnabled(PathEdit(hDlg)));
        EXPECT_EQ(TextOf(PathEdit(hDlg)), L"");
        EXPECT_GT(WindowPixelsIn(Picker(hDlg)->GetSafeHwnd()), 0.5)
            << "the picker shows from the first paint";
        m_user.Click(hDlg, IDC_SCHEDULE_SAVE);
    });
    m_user.WhenModal([&](HWND hDlg) {
        EXPECT_TRUE(::IsWindowEnabled(PathEdit(hDlg)));
        m_user.Click(hDlg, IDC_SCHEDULE_SAVE);
    });
    m_user.WhenModal([&](HWND hDlg) {
        EXPECT_FALSE(::IsWindowEnabled(PathEdit(hDlg)));
        m_user.Click(hDlg, IDC_SCHEDULE_SAVE);
    });
    // Ticked with no file: "Set" is refused with the message, and the dialog stays.
    m_user.WhenModal([&](HWND hDlg) {
        Picker(hDlg)->SetDate(COleDateTime(2031, 5, 4, 3, 2, 0).m_dt);
        m_user.Click(hDlg, L"Set");
    });
    bool bAskedForFile = false;
    m_user.WhenModal([&](HWND hBox) {
        bAskedForFile = ScriptedUser::FindControl(hBox, L"Please enter path to save results.") != nullptr;
        m_user.Click(hBox, IDOK);
    });
    Options recordWhenRefused;
    m_user.WhenModal([&](HWND hDlg) {
        EXPECT_TRUE(::IsWindowVisible(hDlg)) << "the dialog stays for a file or Cancel";
        recordWhenRefused.bScheduled = theOptions.bScheduled;
        recordWhenRefused.timeScheduled = theOptions.timeScheduled;
        recordWhenRefused.bSaveResults = theOptions.bSaveResults;
        m_user.Click(hDlg, L"Cancel");
    });
    RunSchedule();
    EXPECT_TRUE(bAskedForFile);
    EXPECT_FALSE(recordWhenRefused.bScheduled) << "a refused Set leaves the record as it was";
    EXPECT_EQ(recordWhenRefused.timeScheduled, COleDateTime(0.0));
    EXPECT_FALSE(recordWhenRefused.bSaveResults);
    EXPECT_FALSE(theOptions.bScheduled) << "nor does Cancel change it";

    // With a file, "Set" takes the time and the file; the dialog shows them when it opens again.
    const std::wstring path = (m_files.Path() / "found.txt").wstring();
    m_user.WhenModal([&](HWND hDlg) {
        Picker(hDlg)->SetDate(COleDateTime(2031, 5, 4, 3, 2, 0).m_dt);
        m_user.Click(hDlg, IDC_SCHEDULE_SAVE);
    });
    m_user.WhenModal([&](HWND hDlg) { m_user.TypeInto(hDlg, IDC_SCHEDULE_PATH, path.c_str()); });
    m_user.WhenModal([&](HWND hDlg) { m_user.Click(hDlg, L"Set"); });
    RunSchedule();
    EXPECT_TRUE(theOptions.bScheduled);
    EXPECT_EQ(theOptions.timeScheduled, COleDateTime(2031, 5, 4, 3, 2, 0));
    EXPECT_TRUE(theOptions.bSaveResults);
    EXPECT_EQ(theOptions.strResultPath, CString(path.c_str()));
    EXPECT_EQ(m_pFrame->GetStatusBar().GetPane(1)->strText,
              CString(L"Scheduled search at: 03:02 04/05/2031"));

    m_user.WhenModal([&](HWND hDlg) {
        EXPECT_EQ(Picker(hDlg)->GetDate(), COleDateTime(2031, 5, 4, 3, 2, 0).m_dt);
        EXPECT_EQ(::IsDlgButtonChecked(hDlg, IDC_SCHEDULE_SAVE), BST_CHECKED);
        EXPECT_TRUE(::IsWindowEnabled(PathEdit(hDlg)));
        EXPECT_EQ(TextOf(PathEdit(hDlg)), path);
        CRect window;
        ::GetWindowRect(hDlg, window);
        EXPECT_TRUE(uitest::SavePicture("app-dialogs-schedule.png", window));
        // Not saving any more: the file stays in the record, unused.
        m_user.Click(hDlg, IDC_SCHEDULE_SAVE);
    });
    m_user.WhenModal([&](HWND hDlg) { m_user.Click(hDlg, L"Set"); });
    RunSchedule();
    EXPECT_TRUE(theOptions.bScheduled);
    EXPECT_FALSE(theOptions.bSaveResults);
}

TEST_F(ScheduleDlgTest, ASearchSetAMinuteAheadStartsByItselfWhenTheMinuteComesAndExports) {
    SearchTheFolder();
    // The time of day moves with the program's clock. It is taken to the start of a minute other
    // than an hour's last, where the picker's minutes would wrap to the hour's first.
    Advance(static_cast<ULONGLONG>((60 - COleDateTime::GetCurrentTime().GetSecond()) * 1000));
    if (COleDateTime::GetCurrentTime().GetMinute() == 59)
        Advance(60'000);
    const COleDateTime opened = COleDateTime::GetCurrentTime();
    const COleDateTime aMinuteAhead(opened.GetYear(), opened.GetMonth(), opened.GetDay(), opened.GetHour(),
                                    opened.GetMinute() + 1, 0);

    // The user clicks into the picker, goes to its minutes with the arrow keys and adds one.
    const std::wstring path = (m_files.Path() / "scheduled.txt").wstring();
    m_user.WhenModal([&](HWND hDlg) { m_user.Click(Picker(hDlg)->GetSafeHwnd()); });
    m_user.WhenModal([&](HWND hDlg) {
        CQXVPDateTimeCtrl* pPicker = Picker(hDlg);
        int iCurrent = 0;
        int iMinute = 0;
        for (int iPart = 0; iPart < pPicker->GetPartCount(); ++iPart) {
            iCurrent = pPicker->GetPartType(iPart) == pPicker->GetCurrentPart() ? iPart : iCurrent;
            iMinute = pPicker->GetPartType(iPart) == QXVPartMinute ? iPart : iMinute;
        }
        for (int i = 0; i < (iMinute - iCurrent + pPicker->GetPartCount()) % pPicker->GetPartCount(); ++i)
            m_user.PressKeys({}, VK_RIGHT);
        m_user.PressKeys({}, VK_UP);
    });
    m_user.WhenModal([&](HWND hDlg) {
        EXPECT_EQ(Picker(hDlg)->GetDate(), aMinuteAhead.m_dt) << "the picker shows the minute ahead";
        m_user.Click(hDlg, IDC_SCHEDULE_SAVE);
    });
    m_user.WhenModal([&](HWND hDlg) { m_user.TypeInto(hDlg, IDC_SCHEDULE_PATH, path.c_str()); });
    m_user.WhenModal([&](HWND hDlg) { m_user.Click(hDlg, L"Set"); });
    RunSchedule();
    ASSERT_TRUE(theOptions.bScheduled);
    EXPECT_EQ(theOptions.timeScheduled, aMinuteAhead);
    EXPECT_EQ(m_pSink->m_nExports, 0);

    // The clock moves on a second at a time: nothing starts before the minute, and the schedule's
    // first look after it starts the search.
    constexpr ULONGLONG kStep = 1000;
    const int nStepsAtMost = static_cast<int>((60'000 + CMainFrame::kSchedulePeriod) / kStep) + 1;
    COleDateTime started;
    for (int nStep = 0; nStep < nStepsAtMost && theOptions.bScheduled; ++nStep) {
        EXPECT_EQ(m_pSink->m_nExports, 0);
        Advance(kStep);
        started = COleDateTime::GetCurrentTime();
    }
    ASSERT_FALSE(theOptions.bScheduled) << "the schedule fired";
    EXPECT_GE(started, aMinuteAhead) << "not before its minute";
    EXPECT_LT(started, aMinuteAhead + COleDateTimeSpan(0, 0, 0, CMainFrame::kSchedulePeriod / 1000 + 1))
        << "at the schedule's first look after its minute";
    ASSERT_TRUE(PumpUntil([this] {
        return CMainFrame::bIdle.load() && !engine::Searching() && m_pSink->m_nExports > 0;
    })) << "the search ended with the results exported";
    EXPECT_EQ(m_pSink->m_nExports, 1);
    EXPECT_EQ(theOptions.strResultPath, CString(path.c_str())) << "the file the export is given";
    EXPECT_EQ(List().GetItemCount(), 2);
}

} // namespace
