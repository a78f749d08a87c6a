// The options sheet as the user works it from the main window's "Settings..." command: the worker
// threads chosen with the slider and with "-" and "+" within 1 to 200 and kept in the registry on
// OK only, and the tray choices, whose OK puts the main window's tray icon in line at once. The
// picture goes to build/app-dialogs-options.png.

#include "app/Options.h"
#include "app/ProcessPage.h"
#include "app/Resource.h"
#include "app/TrayIcon.h"
#include "platform/afx/ScriptedUser.h"
#include "platform/afx/SliderCtrl.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/user/InputDriver.h"
#include "tests/app/MainFrameFixture.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"
#include "ui/controls/PropertySheet.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

namespace input = platform::user::input;
using platform::afx::ScriptedUser;

std::wstring TextOfControl(HWND hDlg, int id) {
    wchar_t text[64] = {};
    ::GetWindowTextW(ScriptedUser::FindControl(hDlg, id), text, 64);
    return text;
}

class OptionsDialogTest : public mainframetest::MainFrameDialogTest {
protected:
    // Opens the sheet from the menu with the steps given; the sheet is gone when this returns.
    void RunSettings() { RunFromMenu('T', ID_SETTINGS); }

    // The step that brings the page of that tab to the front, as the user clicks its tab.
    void ShowTab(int nTab) {
        m_user.WhenModal([nTab](HWND hDlg) {
            auto* pSheet = dynamic_cast<CQXVPPropertySheet*>(CWnd::FromHandlePermanent(hDlg));
            ASSERT_NE(pSheet, nullptr);
            CRect tab;
            pSheet->GetTab().GetTabRect(nTab, tab);
            pSheet->GetTab().ClientToScreen(tab);
            input::Click(tab.CenterPoint());
        });
    }

    int StoredThreads() { return static_cast<int>(m_pApp->GetProfileInt(L"thread", L"count", -1)); }

    std::vector<platform::display::TrayIcon> FrameIcons() {
        std::vector<platform::display::TrayIcon> icons;
        auto& display = dynamic_cast<platform::display::HeadlessDisplay&>(platform::display::Current());
        for (const platform::display::TrayIcon& icon : display.TrayIcons())
            if (icon.owner == m_hFrame)
                icons.push_back(icon);
        return icons;
    }
};

// Drags the slider's thumb past the end of its channel on that side.
void DragSliderTo(HWND hDlg, bool bRight) {
    auto* pSlider = dynamic_cast<CSliderCtrl*>(
        CWnd::FromHandlePermanent(ScriptedUser::FindControl(hDlg, IDC_THREADS_SLIDER)));
    ASSERT_NE(pSlider, nullptr);
    CRect thumb, channel;
    pSlider->GetThumbRect(thumb);
    pSlider->GetChannelRect(channel);
    pSlider->ClientToScreen(thumb);
    pSlider->ClientToScreen(channel);
    const CPoint to(bRight ? channel.right + 30 : channel.left - 30, thumb.CenterPoint().y);
    input::Drag(thumb.CenterPoint(), to);
}

TEST_F(OptionsDialogTest, TheThreadsFollowTheSliderAndTheButtonsWithinOneTo200AndOnlyOKKeepsThem) {
    struct Move {
        const char* what;
        std::function<void(HWND)> act;
        const wchar_t* shown; // the count beside the slider afterwards
    };
    const auto click = [this](int id) { return [this, id](HWND hDlg) { m_user.Click(hDlg, id); }; };
    const Move moves[] = {
        {"opened with no count kept", [](HWND) {}, L"40"},
        {"+", click(IDC_THREADS_MORE), L"41"},
        {"+ again", click(IDC_THREADS_MORE), L"42"},
        {"-", click(IDC_THREADS_LESS), L"41"},
        {"slider to the right end", [](HWND hDlg) { DragSliderTo(hDlg, true); }, L"200"},
        {"+ at 200", click(IDC_THREADS_MORE), L"200"},
        {"slider to the left end", [](HWND hDlg) { DragSliderTo(hDlg, false); }, L"1"},
        {"- at 1", click(IDC_THREADS_LESS), L"1"},
        {"+ from 1", click(IDC_THREADS_MORE), L"2"},
    };
    std::vector<std::string> wrong;
    ShowTab(1);
    for (size_t i = 0; i < std::size(moves); ++i) {
        m_user.WhenModal([&, i](HWND hDlg) {
            if (i > 0 && TextOfControl(hDlg, IDC_THREADS_COUNT) != moves[i - 1].shown)
                wrong.push_back(moves[i - 1].what);
            moves[i].act(hDlg);
        });
    }
    m_user.WhenModal([&](HWND hDlg) {
        if (TextOfControl(hDlg, IDC_THREADS_COUNT) != moves[std::size(moves) - 1].shown)
            wrong.push_back(moves[std::size(moves) - 1].what);
        EXPECT_EQ(StoredThreads(), -1) << "nothing is kept before OK";
        m_user.Click(hDlg, IDOK);
    });
    RunSettings();
    EXPECT_EQ(wrong, std::vector<std::string>{});
    EXPECT_EQ(StoredThreads(), 2);

    // Moved again, then cancelled: the kept count stays, and the page shows it next time.
    ShowTab(1);
    m_user.WhenModal([](HWND hDlg) { DragSliderTo(hDlg, true); });
    m_user.WhenModal([&](HWND hDlg) {
        EXPECT_EQ(TextOfControl(hDlg, IDC_THREADS_COUNT), L"200");
        m_user.Click(hDlg, IDCANCEL);
    });
    RunSettings();
    EXPECT_EQ(StoredThreads(), 2);
    ShowTab(1);
    m_user.WhenModal([&](HWND hDlg) {
        EXPECT_EQ(TextOfControl(hDlg, IDC_THREADS_COUNT), L"2");
        m_user.Click(hDlg, IDCANCEL);
    });
    RunSettings();
}

TEST_F(OptionsDialogTest, TheTrayChoicesAreKeptAndTheIconFollowsThemAtOnce) {
    struct Case {
        const char* what;
        int nShowBefore; // -1: not in the registry
        int nMinimizeBefore;
        std::vector<int> clicks;
        BOOL bMinimizeEnabledAtFirst;
        BOOL bMinimizeEnabledAfter;
        int nButton; // IDOK or IDCANCEL
        BOOL bShow;  // the record and the registry afterwards
        BOOL bMinimize;
        LONG_PTR nIconStyle; // -1: no tray icon
    };
    const Case cases[] = {
        {"first run, both ticked",
         -1,
         -1,
         {IDC_SHOW_ICON_IN_TRAY, IDC_MINIMIZE_TO_TRAY},
         FALSE,
         TRUE,
         IDOK,
         TRUE,
         TRUE,
         TRAYICON_HIDEMINIMIZED},
        {"both cleared",
         1,
         1,
         {IDC_MINIMIZE_TO_TRAY, IDC_SHOW_ICON_IN_TRAY},
         TRUE,
         FALSE,
         IDOK,
         FALSE,
         FALSE,
         -1},
        {"minimising no longer", 1, 1, {IDC_MINIMIZE_TO_TRAY}, TRUE, TRUE, IDOK, TRUE, FALSE, 0},
        {"icon asked for, then cancelled",
         0,
         0,
         {IDC_SHOW_ICON_IN_TRAY},
         FALSE,
         TRUE,
         IDCANCEL,
         FALSE,
         FALSE,
         -1},
        {"icon taken away, then cancelled",
         1,
         0,
         {IDC_SHOW_ICON_IN_TRAY},
         TRUE,
         FALSE,
         IDCANCEL,
         TRUE,
         FALSE,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CloseFrame();
        // Each test starts with a registry of its own, so only the first case finds no values.
        for (const auto& [entry, value] :
             {std::pair{L"ShowIconInTray", c.nShowBefore}, std::pair{L"MinimizeToTray", c.nMinimizeBefore}})
            if (value >= 0)
                m_pApp->WriteProfileInt(L"Settings", entry, value);
        ASSERT_NE(MakeFrame(), nullptr);
        BOOL bEnabledAtFirst = -1, bEnabledAfter = -1;
        const auto minimizeEnabled = [](HWND hDlg) {
            return ::IsWindowEnabled(ScriptedUser::FindControl(hDlg, IDC_MINIMIZE_TO_TRAY));
        };
        // One click a step: the second box takes a click only once the first click enabled it.
        m_user.WhenModal([&](HWND hDlg) { bEnabledAtFirst = minimizeEnabled(hDlg); });
        for (int id : c.clicks)
            m_user.WhenModal([this, id](HWND hDlg) { EXPECT_TRUE(m_user.Click(hDlg, id)) << id; });
        m_user.WhenModal([&](HWND hDlg) {
            bEnabledAfter = minimizeEnabled(hDlg);
            m_user.Click(hDlg, c.nButton);
        });
        RunSettings();
        EXPECT_EQ(bEnabledAtFirst, c.bMinimizeEnabledAtFirst);
        EXPECT_EQ(bEnabledAfter, c.bMinimizeEnabledAfter);
        EXPECT_EQ(theOptions.bShowIconInTray, c.bShow);
        EXPECT_EQ(theOptions.bMinimizeToTray, c.bMinimize);
        if (c.nButton == IDOK) {
            EXPECT_EQ(m_pApp->GetProfileInt(L"Settings", L"ShowIconInTray", -1), static_cast<UINT>(c.bShow));
            EXPECT_EQ(m_pApp->GetProfileInt(L"Settings", L"MinimizeToTray", -1),
                      static_cast<UINT>(c.bMinimize));
        } else {
            EXPECT_EQ(static_cast<int>(m_pApp->GetProfileInt(L"Settings", L"ShowIconInTray", -1)),
                      c.nShowBefore);
        }
        const auto icons = FrameIcons();
        ASSERT_EQ(icons.size(), c.nIconStyle >= 0 ? 1u : 0u);
        if (c.nIconStyle < 0)
            continue;
        EXPECT_EQ(icons[0].id, static_cast<UINT>(ID_TRAY_ICON));
        EXPECT_EQ(reinterpret_cast<LONG_PTR>(::GetPropW(m_hFrame, L"#TrayIconStyle#")), c.nIconStyle);
        const auto hMenu = static_cast<HMENU>(::GetPropW(m_hFrame, L"#TrayIconMenuHandle#"));
        ASSERT_NE(hMenu, nullptr);
        EXPECT_EQ(::GetMenuItemCount(hMenu), 2) << "the icon's menu is made once, not added to";
    }
}

TEST_F(OptionsDialogTest, BothPagesArePictured) {
    m_user.WhenModal([&](HWND hDlg) {
        EXPECT_TRUE(::IsWindowVisible(ScriptedUser::FindControl(hDlg, L"Show icon in system tray")));
        CRect window;
        ::GetWindowRect(hDlg, window);
        EXPECT_TRUE(uitest::SavePicture("app-dialogs-options.png", window));
    });
    ShowTab(1);
    m_user.WhenModal([&](HWND hDlg) {
        CRect window;
        ::GetWindowRect(hDlg, window);
        EXPECT_TRUE(uitest::SavePicture("app-dialogs-options-threads.png", window));
        m_user.Click(hDlg, IDCANCEL);
    });
    RunSettings();
}

} // namespace
