#pragma once
// The real program for a test: the application object of the test binary started and closed as a
// user starts and closes it, in a registry of the test's own, with a scripted user at the mouse and
// keyboard. It finds the main window's parts as a user sees them (bars by their titles, tabs by
// their labels, buttons by their commands) and runs a search from Start to "Search completed".

#include "app/MainFrame.h"
#include "app/MyQXVPListCtrl.h"
#include "app/Orvane2App.h"
#include "app/Resource.h"
#include "engine/Orvane.h"
#include "engine/Search.h"
#include "platform/afx/ScriptedUser.h"
#include "platform/base/TextCodec.h"
#include "platform/kernel/Clock.h"
#include "platform/user/InputDriver.h"
#include "platform/user/MessageApi.h"
#include "tests/app/MenuLines.h"
#include "tests/program/GatedSink.h"
#include "tests/program/GeneratedTree.h"
#include "tests/toolbars/RegistryScope.h"
#include "ui/docking/BaseTabWnd.h"
#include "ui/frames/StatusBar.h"
#include "ui/toolbars/ToolBar.h"
#include "ui/toolbars/ToolbarComboBoxButton.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

inline void PrintTo(const CRect& rect, std::ostream* os) {
    *os << "{" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << "}";
}

namespace programtest {

namespace input = platform::user::input;

// The test binary's one application object, as the program has one.
COrvane2App& TheApp();

inline std::string Narrow(const CString& text) {
    return platform::text::WideToUtf8(text.View());
}
inline CString Wide(const std::string& text) {
    return CString(platform::text::Utf8ToWide(text).c_str());
}

// Every descendant window of the window, depth first.
inline void ForEachDescendant(HWND hWnd, const std::function<void(HWND)>& visit) {
    for (HWND child = ::GetWindow(hWnd, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        visit(child);
        ForEachDescendant(child, visit);
    }
}

// Every framework object of the class among the window's descendants and those of the top-level
// windows it owns (a floating bar lives in a mini-frame of its own, which the main window owns).
template <class T> std::vector<T*> WindowsOf(CWnd& window) {
    std::vector<T*> found;
    const auto take = [&](HWND hWnd) {
        if (T* pWnd = dynamic_cast<T*>(CWnd::FromHandlePermanent(hWnd)))
            found.push_back(pWnd);
    };
    ForEachDescendant(window.m_hWnd, take);
    for (HWND top = ::GetWindow(::GetDesktopWindow(), GW_CHILD); top != nullptr;
         top = ::GetWindow(top, GW_HWNDNEXT))
        if (::GetWindow(top, GW_OWNER) == window.m_hWnd) {
            take(top);
            ForEachDescendant(top, take);
        }
    return found;
}

class ProgramTest : public testing::Test {
protected:
    void SetUp() override { Start(); }
    void TearDown() override {
        if (m_pFrame != nullptr)
            Close();
        EXPECT_TRUE(m_user.Problems().empty()) << m_user.Problems().front();
    }

    // The user starts the program: the application object runs its start, the window shows.
    void Start() {
        ASSERT_EQ(m_pFrame, nullptr);
        ASSERT_TRUE(TheApp().InitInstance()) << "the program did not start";
        m_pFrame = dynamic_cast<CMainFrame*>(TheApp().m_pMainWnd);
        ASSERT_NE(m_pFrame, nullptr) << "the main window is not the program's main frame";
        m_user.WaitForIdle();
    }
    // The user closes the main window (its close box sends WM_CLOSE); the program then ends as the
    // platform's message loop ends it.
    void Close() {
        ASSERT_NE(m_pFrame, nullptr);
        const HWND hFrame = m_pFrame->m_hWnd;
        m_pFrame->PostMessage(WM_CLOSE);
        m_user.WaitForIdle();
        m_pFrame = nullptr;
        EXPECT_FALSE(::IsWindow(hFrame)) << "the main window did not close";
        End();
    }

    // The program dies where it stands, as a kill ends it: its window goes without the close that
    // saves the layout, and only what it wrote while it ran stays behind.
    void Kill() {
        ASSERT_NE(m_pFrame, nullptr);
        m_pFrame->DestroyWindow();
        m_user.WaitForIdle();
        m_pFrame = nullptr;
        End();
    }
    // The program's loop ends on the quit message the main window posted as it went, which is taken
    // before the end runs: a box the end shows (settings that could not be saved) would end with
    // it at once, and the next start's loop too.
    void End() {
        TheApp().m_pMainWnd = nullptr;
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        TheApp().ExitInstance();
    }

    CMainFrame& Frame() { return *m_pFrame; }
    CMyQXVPListCtrl& List() {
        auto* pList = dynamic_cast<CMyQXVPListCtrl*>(CWnd::FromHandlePermanent(
            platform::afx::ScriptedUser::FindControl(m_pFrame->m_hWnd, IDC_RESULT_LIST)));
        EXPECT_NE(pList, nullptr) << "no result list in the main window";
        return *pList;
    }

    // The toolbar (menu bar, tabbed bar) whose window text is the title; null when none shows.
    CQXVPToolBar* Bar(const wchar_t* title) {
        for (CQXVPToolBar* pBar : WindowsOf<CQXVPToolBar>(*m_pFrame)) {
            CString text;
            pBar->GetWindowText(text);
            if (text == title)
                return pBar;
        }
        return nullptr;
    }
    // The labels of every tab window among the window's descendants, each window's in order.
    std::vector<std::vector<std::wstring>> TabLabels(CWnd& window) {
        std::vector<std::vector<std::wstring>> all;
        for (CQXVPBaseTabWnd* pTabs : WindowsOf<CQXVPBaseTabWnd>(window)) {
            std::vector<std::wstring> labels;
            for (int i = 0; i < pTabs->GetTabsNum(); ++i) {
                CString label;
                pTabs->GetTabLabel(i, label);
                labels.push_back(label.Str());
            }
            all.push_back(labels);
        }
        return all;
    }

    // The screen rectangle of the first shown toolbar button of the command; empty when none.
    CRect CommandButtonOnScreen(UINT nID) {
        for (CQXVPToolBar* pBar : WindowsOf<CQXVPToolBar>(*m_pFrame)) {
            const int index = pBar->CommandToIndex(nID);
            if (index < 0 || !pBar->IsWindowVisible())
                continue;
            CRect rect;
            pBar->GetItemRect(index, rect);
            if (rect.IsRectEmpty())
                continue;
            pBar->ClientToScreen(rect);
            return rect;
        }
        return CRect();
    }
    // The user clicks the toolbar button of the command; with `wait` false the click is only
    // queued, for the test to let the program take it in its own steps.
    void ClickCommand(UINT nID, bool wait = true) {
        const CRect button = CommandButtonOnScreen(nID);
        ASSERT_FALSE(button.IsRectEmpty()) << "no toolbar button shows command " << nID;
        Wait(::GetDoubleClickTime() + 1);
        input::Click(button.CenterPoint());
        if (wait)
            m_user.WaitForIdle();
    }
    // The hand rests a while, on the program's clock.
    void Wait(UINT ms) {
        platform::kernel::Clock::Advance(ms);
        m_user.WaitForIdle();
    }

    // The user clicks into the edit and types the text over all it held.
    void TypeOver(HWND edit, const wchar_t* text) {
        ASSERT_TRUE(m_user.Click(edit)) << "the edit to type into is not shown";
        m_user.WaitForIdle();
        input::TypeKey(VK_END);
        m_user.PressKeys({VK_SHIFT}, VK_HOME);
        input::TypeText(text);
        m_user.WaitForIdle();
    }
    // The user types the mask into the search toolbar's mask box.
    void TypeMask(const wchar_t* mask) {
        CQXVPToolbarComboBoxButton* pBox = m_pFrame->FindComboButton(ID_FILE_MASK);
        ASSERT_NE(pBox, nullptr) << "no mask box";
        // The box paints the combo itself; its text is typed into the edit over it.
        ASSERT_NE(pBox->GetEditCtrl(), nullptr) << "the mask box has no edit";
        const HWND edit = pBox->GetEditCtrl()->m_hWnd;
        TypeOver(edit, mask);
    }
    // The masks the mask box's list drops down, top to bottom.
    std::vector<std::wstring> MaskHistory() {
        std::vector<std::wstring> masks;
        CQXVPToolbarComboBoxButton* pBox = m_pFrame->FindComboButton(ID_FILE_MASK);
        EXPECT_NE(pBox, nullptr) << "no mask box";
        if (pBox == nullptr || pBox->GetComboBox() == nullptr)
            return masks;
        for (int i = 0; i < pBox->GetComboBox()->GetCount(); ++i) {
            CString mask;
            pBox->GetComboBox()->GetLBText(i, mask);
            masks.push_back(mask.Str());
        }
        return masks;
    }
    // The user opens the menu bar's menu of the letter with Alt and clicks the command's line; a
    // modal dialog the command opens runs its scripted steps before this returns. Whether the line
    // was there.
    bool ChooseMenuLine(BYTE letter, UINT nID) {
        const auto pump = [this] { m_user.WaitForIdle(); };
        return apptest::OpenMenuWithKeys(letter, pump) != nullptr && apptest::ClickMenuLine(nID, pump);
    }
    // The user clicks the tab of that label on a tab window among the window's descendants.
    void ClickTab(CWnd& window, const wchar_t* label) {
        for (CQXVPBaseTabWnd* pTabs : WindowsOf<CQXVPBaseTabWnd>(window))
            for (int i = 0; i < pTabs->GetTabsNum(); ++i) {
                CString text;
                CRect tab;
                if (!pTabs->GetTabLabel(i, text) || text != label || !pTabs->GetTabRect(i, tab))
                    continue;
                pTabs->ClientToScreen(tab);
                Wait(::GetDoubleClickTime() + 1);
                input::Click(tab.CenterPoint());
                m_user.WaitForIdle();
                return;
            }
        ADD_FAILURE() << "no tab " << Narrow(label);
    }

    // The user shows the options pane with its button when it is hidden, as it is at first.
    void ShowOptionsPane();
    // The user clicks a group's caption in the options pane (shown first) and waits for the group
    // to open or close.
    void ClickGroupCaption(const wchar_t* name);

    // The user opens the folders of the path in the network tree under "My Computer" and ticks
    // the last one's box.
    void TickFolder(const std::filesystem::path& folder);

    // Start with the engine's rows passing through the gate on their way to the window; true once
    // the gate holds the search (at most a bounded wait for the engine's threads).
    bool StartHeldAt(GatedSink& gate) {
        COrvane::SetListCtrl(&gate);
        ClickCommand(ID_START);
        for (int i = 0; i < 600 && !gate.Holding(); ++i) {
            Wait(20);
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        }
        return gate.Holding();
    }

    // The program's time runs in short steps until the list holds the rows (at most a bounded
    // wait): rows that reach the window's sink after a step wait for the next one, since their
    // batch's timer is set on the program's clock when the window first hears of them.
    void WaitForRows(int count) {
        for (int i = 0; i < 600 && List().GetItemCount() < count; ++i) {
            Wait(20);
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        }
    }

    // Start, then the program's time runs until the window is idle again and the engine too (at
    // most a bounded wait for the engine's threads). What the status bar said then goes to
    // m_statusAtEnd ("Search completed", which may go on to say what could not be read; the pointer
    // resting on a button may replace it with the button's prompt soon after), the progress pane's
    // values seen on the way to m_progressSeen.
    void StartAndWait() {
        ClickCommand(ID_START);
        WaitForSearchEnd();
    }
    void WaitForSearchEnd() {
        m_progressSeen.clear();
        m_statusAtEnd.clear();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            // The rows wait for their batch on the program's clock; the progress timer ticks on it.
            Wait(200);
            if (const QXVP_STATUSPANE* pPane = CMainFrame::pStatusBar->GetPane(2))
                m_progressSeen.push_back(pPane->nProgressCurr);
            if (!engine::Searching() && CMainFrame::bIdle) {
                m_statusAtEnd = StatusText();
                break;
            }
            // Waits for the engine's threads to hand something over, not for a time.
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        }
        ASSERT_TRUE(CMainFrame::bIdle) << "the search did not end within a minute";
        ASSERT_EQ(m_statusAtEnd.rfind(L"Search completed", 0), 0u) << Narrow(m_statusAtEnd.c_str());
    }

    std::wstring StatusText() {
        CString text;
        CMainFrame::pStatusBar->GetWindowText(text);
        return text.Str();
    }
    std::wstring PaneText(int nPane) {
        const QXVP_STATUSPANE* pPane = CMainFrame::pStatusBar->GetPane(nPane);
        return pPane == nullptr ? L"" : pPane->strText.Str();
    }

    // The full path of every row (folder cell and name cell), sorted, as find prints them.
    std::vector<std::string> RowPaths() {
        std::vector<std::string> paths;
        CMyQXVPListCtrl& list = List();
        for (int row = 0; row < list.GetItemCount(); ++row)
            paths.push_back(Narrow(list.GetItemText(row, CMyQXVPListCtrl::kPath) +
                                   list.GetItemText(row, CMyQXVPListCtrl::kName)));
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    toolbarstest::RegistryScope m_registry;
    platform::afx::ScriptedUser m_user;
    CMainFrame* m_pFrame = nullptr;
    std::vector<long> m_progressSeen;
    std::wstring m_statusAtEnd;
};

} // namespace programtest
