// The mouse manager: a view's double click, made through the input queue, runs the command the view
// is associated with, and beeps when it has none; the associations come back after a save and a
// load through the workspace, and a damaged value changes nothing.

#include "ui/customize/MouseManager.h"

#include "platform/afx/AfxWin.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/kernel/Clock.h"
#include "platform/user/InputDriver.h"
#include "tests/customize/ManagerFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace input = platform::user::input;

constexpr int kResultsView = 7;
constexpr int kTreeView = 8;
constexpr UINT kOpenFile = 34201;
constexpr UINT kProperties = 34202;

// The program's own view: its double click asks the workspace.
class CDoubleClickedView : public CWnd {
protected:
    // The view stands for kResultsView whatever window it is, so the test picks what a double
    // click runs by changing that id's command. Returning 0 ends the message here; without a
    // workspace it falls through to CWnd.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_LBUTTONDBLCLK && CQXVPWorkspace::GetInstance() != nullptr) {
            CQXVPWorkspace::GetInstance()->OnViewDoubleClick(this, kResultsView);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The fixture only borrows m_pManager: the workspace deletes the manager, so the pointer must not
// be used, or deleted, after TearDown resets the workspace.
class MouseManagerTest : public customizetest::ManagerFixture {
protected:
    void SetUp() override {
        // The clock stands still unless a test advances it, so the time between clicks does not
        // depend on how fast the machine runs.
        platform::kernel::Clock::SetManual(5000);
        m_pManager = new CQXVPMouseManager;
        ASSERT_TRUE(m_pManager->AddView(kResultsView, L"Results", 0));
        ASSERT_TRUE(m_pManager->AddView(kTreeView, L"Folders", 0));
    }
    void TearDown() override {
        // Reset here rather than left to the base fixture's destructor, so that the global pointer
        // can be checked once the manager is gone.
        m_workspace.reset();
        EXPECT_EQ(g_pMouseManager, nullptr) << "the workspace ended the manager";
        platform::kernel::Clock::SetAutomatic();
    }
    // A running total, so a test compares the counts before and after. The cast to a reference
    // throws if the current display is not the headless one.
    int Beeps() const {
        return dynamic_cast<platform::display::HeadlessDisplay&>(platform::display::Current()).Beeps();
    }

    CQXVPMouseManager* m_pManager = nullptr;
};

TEST_F(MouseManagerTest, AViewsDoubleClickRunsItsCommandAndBeepsWithoutOne) {
    auto* pFrame = new customizetest::CCommandsHeardFrame;
    ASSERT_TRUE(pFrame->Create(nullptr, L"Results", WS_POPUP | WS_VISIBLE, CRect(200, 100, 500, 400)));
    CDoubleClickedView view;
    // CS_DBLCLKS is needed: a window whose class lacks it gets no WM_LBUTTONDBLCLK. The view is a
    // local object, while the frame is on the heap and deletes itself when its window is
    // destroyed.
    ASSERT_TRUE(view.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), L"view", WS_CHILD | WS_VISIBLE,
                              CRect(0, 0, 300, 300), pFrame, AFX_IDW_PANE_FIRST));
    // In screen coordinates: the frame starts at (200, 100), so this is (150, 150) in the view's
    // 300 by 300.
    const CPoint inView(350, 250);
    auto doubleClick = [&] {
        input::MoveMouse(inView);
        input::DoubleClick(inView);
        input::PumpUntilIdle();
        // Moves time on so that the next double click is not taken together with this one.
        platform::kernel::Clock::Advance(1000);
    };

    m_pManager->SetViewCommand(kResultsView, kOpenFile);
    doubleClick();
    EXPECT_EQ(pFrame->m_commands, std::vector<UINT>{kOpenFile});

    m_pManager->SetViewCommand(kResultsView, 0);
    const int beepsBefore = Beeps();
    doubleClick();
    EXPECT_EQ(pFrame->m_commands.size(), 1u) << "no command, none runs";
    EXPECT_EQ(Beeps(), beepsBefore + 1);

    view.DestroyWindow();
    pFrame->DestroyWindow();
    input::PumpUntilIdle();
}

TEST_F(MouseManagerTest, AssociationsComeBackAfterASaveAndALoad) {
    m_pManager->SetViewCommand(kResultsView, kOpenFile);
    m_pManager->SetViewCommand(kTreeView, kProperties);
    // A view no longer registered keeps its entry, and it is saved again.
    m_pManager->SetViewCommand(99, kProperties);
    m_workspace->SaveState();

    // Each of the three now differs from what was saved, so the checks below pass only if the load
    // really puts the values back.
    m_pManager->SetViewCommand(kResultsView, kProperties);
    m_pManager->SetViewCommand(kTreeView, 0);
    m_pManager->SetViewCommand(99, 0);
    m_workspace->LoadState();
    EXPECT_EQ(m_pManager->GetViewCommand(kResultsView), kOpenFile);
    EXPECT_EQ(m_pManager->GetViewCommand(kTreeView), kProperties);
    EXPECT_EQ(m_pManager->GetViewCommand(99), kProperties);
}

TEST_F(MouseManagerTest, ADamagedValueChangesNothing) {
    m_pManager->SetViewCommand(kResultsView, kOpenFile);
    m_workspace->SaveState();
    // Set after the save, so this value exists only in memory and would be lost if a failed load
    // cleared the associations first.
    m_pManager->SetViewCommand(kTreeView, kProperties);
    // Two entries promised, one and a half there.
    WriteStoredValue(L"", L"Mouse", {2, 0, 0, 0, 7, 0, 0, 0, 0x1A, 0x86, 0, 0, 8, 0, 0, 0});
    // The bytes give a count of 2, then view 7 with command 0x861A (34330), then view 8 with its
    // command cut off. As 34330 is not kOpenFile, applying the complete first entry before finding
    // the damage would show in the next check.
    EXPECT_FALSE(m_pManager->LoadState(m_workspace->GetRegSectionPath()));
    EXPECT_EQ(m_pManager->GetViewCommand(kResultsView), kOpenFile);
    EXPECT_EQ(m_pManager->GetViewCommand(kTreeView), kProperties);
    EXPECT_FALSE(m_pManager->LoadState(L"SOFTWARE\\Nowhere\\")) << "no key";
    EXPECT_EQ(m_pManager->GetViewCommand(kTreeView), kProperties);
}

TEST_F(MouseManagerTest, ViewsAreFoundByNameAndListedInTheOrderOfTheirCodes) {
    // Differs from the registered "Folders" only in case and is accepted, so names are compared
    // with case.
    EXPECT_TRUE(m_pManager->AddView(9, L"folders", 16931));
    EXPECT_FALSE(m_pManager->AddView(10, L"Results")) << "a name registered already";
    EXPECT_FALSE(m_pManager->AddView(kTreeView, L"Other")) << "an id registered already";
    CStringList names;
    // An entry already in the list, which must be gone from the result: GetViewNames replaces the
    // contents rather than adding to them.
    names.AddTail(L"left over");
    m_pManager->GetViewNames(names);
    std::vector<std::wstring> listed;
    for (POSITION pos = names.GetHeadPosition(); pos != nullptr;)
        listed.push_back(names.GetNext(pos).GetString());
    // Sorted by character code, not by view id or alphabet: F (0x46), R (0x52), f (0x66), though
    // the ids run 8, 7, 9.
    EXPECT_EQ(listed, (std::vector<std::wstring>{L"Folders", L"Results", L"folders"}));
    EXPECT_EQ(m_pManager->GetViewIdByName(L"folders"), 9);
    EXPECT_EQ(m_pManager->GetViewIdByName(L"Nothing"), -1);
    EXPECT_EQ(m_pManager->GetViewIconId(9), 16931u);
    EXPECT_EQ(m_pManager->GetViewIconId(kTreeView), 0u);
}

} // namespace
