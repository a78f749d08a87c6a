#pragma once
// The search-area pane in a framework main frame made the way the program makes it (the pane
// created with the program's caption, id and styles, docked at the left), with the application
// object of the test in a registry of its own and the test clock standing still, and the gestures
// a user makes on the pane and its IP range view: clicks on tabs, buttons and rows, and addresses
// typed into the address controls.

#include "app/LeftDocPanel.h"
#include "app/Resource.h"
#include "engine/Orvane.h"
#include "platform/afx/BarStyles.h"
#include "platform/afx/WinApp.h"
#include "platform/controls/MessageBoxRecorder.h"
#include "platform/user/InputDriver.h"
#include "tests/app/PaneTestFrame.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/toolbars/RegistryScope.h"
#include "ui/frames/FrameWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace searchareatest {

class CSearchAreaTestFrame : public apptest::CPaneTestFrame {
public:
    static CSearchAreaTestFrame* Make(const RECT& rect) {
        return CPaneTestFrame::Make<CSearchAreaTestFrame>(rect);
    }

    CLeftDocPanel m_wndSearchArea;

protected:
    CQXVPDockingControlBar* MakePane() override {
        return CreatePane(m_wndSearchArea, L"Search Area", ID_SEARCH_AREA_PANE) ? &m_wndSearchArea : nullptr;
    }
};

class SearchAreaTest : public dockingtest::FrameTest<CSearchAreaTestFrame> {
protected:
    SearchAreaTest() : FrameTest(37'000'000) {}

    void SetUp() override {
        FrameTest::SetUp();
        m_pRegistry = std::make_unique<toolbarstest::RegistryScope>();
        m_pApp = std::make_unique<CWinApp>(L"Orvane");
        m_pApp->SetRegistryKey(L"Orvane");
        ClearRanges();
    }

    void TearDown() override {
        platform::user::input::ReleaseButton();
        platform::user::input::PumpUntilIdle();
        FrameTest::TearDown();
        ClearRanges();
        m_pApp.reset();
        m_pRegistry.reset();
    }

    static void ClearRanges() {
        COrvane::additionalRanges.RemoveAll();
        COrvane::excludedRanges.RemoveAll();
        COrvane::nSearchRangeIndex = -1;
    }

    void MakeFrame() {
        Adopt(CSearchAreaTestFrame::Make(CRect(60, 40, 860, 740)));
        ASSERT_NE(m_pFrame, nullptr);
        platform::user::input::PumpUntilIdle();
    }
    // Closes the frame as the user does, so that the panes write their settings.
    void CloseFrame() {
        m_pFrame->SendMessage(WM_CLOSE);
        platform::user::input::PumpUntilIdle();
        ASSERT_FALSE(::IsWindow(m_hFrame));
        Adopt(nullptr);
    }

    CLeftDocPanel& Pane() { return m_pFrame->m_wndSearchArea; }
    CIPRangeView& View() { return Pane().GetIpRangeView(); }
    CWnd& Control(UINT nID) { return *View().GetDlgItem(static_cast<int>(nID)); }
    bool Shown(UINT nID) { return ::IsWindowVisible(Control(nID).GetSafeHwnd()) != FALSE; }

    // A click in the middle of the window's rectangle; the hand waits first, as a user does, so that
    // two clicks are never a double click.
    static void ClickOn(const CRect& rectScreen, std::initializer_list<BYTE> held = {}) {
        namespace input = platform::user::input;
        platform::kernel::Clock::Advance(::GetDoubleClickTime() + 1);
        for (const BYTE vk : held)
            input::PressKey(vk);
        dockingtest::Press(rectScreen.CenterPoint());
        dockingtest::Release();
        for (const BYTE vk : held)
            input::ReleaseKey(vk);
        input::PumpUntilIdle();
    }
    void ClickControl(UINT nID) {
        CRect rect;
        Control(nID).GetWindowRect(rect);
        ClickOn(rect);
    }
    // Clicks the tab with the label.
    void ClickTab(const wchar_t* label) {
        CQXVPTabWnd& tabs = Pane().GetTabWnd();
        for (int i = 0; i < tabs.GetTabsNum(); ++i) {
            CString text;
            CRect rect;
            if (tabs.GetTabLabel(i, text) && text == label && tabs.GetTabRect(i, rect)) {
                tabs.ClientToScreen(&rect);
                ClickOn(rect);
                return;
            }
        }
        ADD_FAILURE() << "no tab labelled " << CString(label).Str().size();
    }
    // Clicks into the address control's first field, selects it and types the dotted address over
    // what the fields held; each field the typing reaches is selected whole as it is entered.
    void TypeAddress(UINT nID, const wchar_t* address) {
        namespace input = platform::user::input;
        CRect rect;
        Control(nID).GetWindowRect(rect);
        ClickOn(CRect(rect.left + 2, rect.top, rect.left + 12, rect.bottom));
        input::TypeKey(VK_HOME);
        input::PressKey(VK_SHIFT);
        input::TypeKey(VK_END);
        input::ReleaseKey(VK_SHIFT);
        // One key at a time, each taken in before the next, as the fields hand the focus on.
        for (const wchar_t* each = address; *each != L'\0'; ++each) {
            const wchar_t key[2] = {*each, L'\0'};
            input::TypeText(key);
            input::PumpUntilIdle();
        }
    }
    // Selects exactly the rows given (ascending) as a user does in a list that shows two rows at a
    // time: a click on the first row, then Ctrl+Down to walk and Ctrl+Space to pick or drop a row.
    void SelectRows(UINT nList, const std::vector<int>& rows) {
        namespace input = platform::user::input;
        auto& list = static_cast<CListCtrl&>(Control(nList));
        // The first row's place once it is in view: a list too short for its rows may be scrolled.
        list.EnsureVisible(0, FALSE);
        CRect rect;
        ASSERT_TRUE(list.GetItemRect(0, &rect, LVIR_BOUNDS));
        list.ClientToScreen(&rect);
        ClickOn(rect);
        input::PressKey(VK_CONTROL);
        for (int row = 0; row <= rows.back(); ++row) {
            if (row > 0)
                input::TypeKey(VK_DOWN);
            const bool wanted = std::find(rows.begin(), rows.end(), row) != rows.end();
            if (wanted != (row > 0 ? false : true))
                input::TypeKey(VK_SPACE);
        }
        input::ReleaseKey(VK_CONTROL);
        input::PumpUntilIdle();
    }

    std::unique_ptr<toolbarstest::RegistryScope> m_pRegistry;
    std::unique_ptr<CWinApp> m_pApp;
    // Answers the pane's messages, so that a test that meets one it did not expect fails on what
    // follows instead of waiting for a user.
    platform::controls::MessageBoxRecorder m_boxes;
};

} // namespace searchareatest
