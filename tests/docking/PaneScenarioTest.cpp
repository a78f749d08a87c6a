// Docking panes the way a user meets them: the four-pane test frame (a tree, a list, an edit and a
// plain window), worked with the mouse through the input queue on the test clock.

#include "platform/afx/AfxWin.h"
#include "platform/kernel/Clock.h"
#include "platform/user/InputDriver.h"
#include "platform/user/Screen.h"
#include "tests/docking/MouseGestures.h"
#include "tests/docking/PaneTestFrame.h"
#include "ui/docking/DockManager.h"

#include <gtest/gtest.h>

namespace {

using dockingtest::CPaneTestFrame;
using dockingtest::CTestPane;
using dockingtest::ScreenRectOf;
namespace input = platform::user::input;
using platform::kernel::Clock;

class PaneScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::SetManual(9'000'000);
        m_nSavedMode = CQXVPDockManager::s_dockMode;
        m_pFrame = CPaneTestFrame::Make();
        ASSERT_NE(m_pFrame, nullptr);
        m_hFrame = m_pFrame->GetSafeHwnd();
        input::PumpUntilIdle();
    }

    void TearDown() override {
        if (::IsWindow(m_hFrame))
            m_pFrame->DestroyWindow();
        input::PumpUntilIdle();
        CQXVPDockManager::s_dockMode = m_nSavedMode;
        platform::user::ConfigureScreen({});
        Clock::SetAutomatic();
    }

    CPaneTestFrame* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
    int m_nSavedMode = 0;
};

TEST_F(PaneScenarioTest, EachPaneIsFilledByItsControl) {
    const struct {
        CTestPane* pane;
        CWnd* content;
        LPCWSTR caption;
    } cases[] = {{&m_pFrame->m_paneTree, &m_pFrame->m_wndTree, L"Folders"},
                 {&m_pFrame->m_paneList, &m_pFrame->m_wndList, L"Results"},
                 {&m_pFrame->m_paneEdit, &m_pFrame->m_wndEdit, L"Notes"},
                 {&m_pFrame->m_panePlain, &m_pFrame->m_wndPlain, L"Preview"}};
    for (const auto& c : cases) {
        CString strCaption;
        c.pane->GetWindowText(strCaption);
        EXPECT_EQ(strCaption, CString(c.caption));
        ASSERT_EQ(c.content->GetParent(), c.pane) << strCaption.GetString();
        // A pane resized by whatever holds it takes its control along.
        c.pane->SetWindowPos(nullptr, 0, 0, 230, 170, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        CRect rectClient;
        c.pane->GetClientRect(rectClient);
        CRect rectContent = ScreenRectOf(*c.content);
        c.pane->ScreenToClient(rectContent);
        EXPECT_EQ(rectContent, rectClient) << strCaption.GetString();
    }
}

} // namespace
