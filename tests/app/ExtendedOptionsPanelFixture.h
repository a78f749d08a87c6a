#pragma once
// The options pane in a framework main frame made the way the program makes it (the pane created
// with the program's caption, id and styles, docked at the left), with the application object of
// the test in a registry of its own, the test clock standing still, and the gestures a user makes
// on the pane: clicks on group captions, typing into the edits, choosing a combo box's item.

#include "app/ExtendedOptionsPanel.h"
#include "app/Resource.h"
#include "engine/Orvane.h"
#include "platform/afx/WinApp.h"
#include "platform/user/InputDriver.h"
#include "tests/app/PaneTestFrame.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/toolbars/RegistryScope.h"
#include "ui/frames/FrameWnd.h"
#include "ui/frames/TasksGroup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace optionstest {

class COptionsTestFrame : public apptest::CPaneTestFrame {
public:
    static COptionsTestFrame* Make(const RECT& rect) { return CPaneTestFrame::Make<COptionsTestFrame>(rect); }

    CExtendedOptionsPanel m_wndOptions;

protected:
    CQXVPDockingControlBar* MakePane() override {
        return CreatePane(m_wndOptions, L"Advanced Search Options", ID_OPTIONS_PANE) ? &m_wndOptions
                                                                                     : nullptr;
    }
};

inline CString TextOf(CWnd& wnd) {
    CString strText;
    wnd.GetWindowText(strText);
    return strText;
}

// The pane's groups in the order they stand.
enum Group { kShare = 0, kText = 1, kDate = 2, kSize = 3 };

class OptionsPaneTest : public dockingtest::FrameTest<COptionsTestFrame> {
protected:
    OptionsPaneTest() : FrameTest(31'000'000) {}

    void SetUp() override {
        FrameTest::SetUp();
        m_pRegistry = std::make_unique<toolbarstest::RegistryScope>();
        m_pApp = std::make_unique<CWinApp>(L"Orvane");
        m_pApp->SetRegistryKey(L"Orvane");
        COrvane::searchCriteria = SearchCriteria{};
        MakeFrame();
    }

    void TearDown() override {
        platform::user::input::ReleaseButton();
        platform::user::input::PumpUntilIdle();
        FrameTest::TearDown();
        m_pApp.reset();
        m_pRegistry.reset();
    }

    void MakeFrame() {
        Adopt(COptionsTestFrame::Make(CRect(60, 40, 860, 740)));
        ASSERT_NE(m_pFrame, nullptr);
        platform::user::input::PumpUntilIdle();
    }

    CExtendedOptionsPanel& Pane() { return m_pFrame->m_wndOptions; }
    CQXVPTasksGroup& GroupOf(Group nGroup) { return *Pane().GetGroup(nGroup); }
    CWnd& Control(UINT nID) { return *Pane().GetDlgItem(nID); }

    // A click at a point of the pane's client area. The hand waits first, as a user does, so that
    // two clicks are never a double click.
    void ClickAt(CPoint ptClient) {
        platform::kernel::Clock::Advance(::GetDoubleClickTime() + 1);
        Pane().ClientToScreen(&ptClient);
        dockingtest::Press(ptClient);
        dockingtest::Release();
    }
    // Clicks the group's caption until the group is in the state asked for, the collapse animation
    // run to its end each time.
    void SetExpanded(Group nGroup, bool bExpanded) {
        for (int i = 0; i < 2 && (GroupOf(nGroup).m_bIsCollapsed != FALSE) == bExpanded; ++i) {
            ClickAt(GroupOf(nGroup).m_rect.CenterPoint());
            dockingtest::RunClock(400);
        }
        ASSERT_EQ(GroupOf(nGroup).m_bIsCollapsed == FALSE, bExpanded);
    }
    void ClickControl(UINT nID) {
        CRect rect;
        Control(nID).GetWindowRect(rect);
        platform::kernel::Clock::Advance(::GetDoubleClickTime() + 1);
        dockingtest::Press(CPoint(rect.left + 4, rect.CenterPoint().y));
        dockingtest::Release();
    }
    // Clicks into the edit, selects what it holds and types the text over it.
    void TypeInto(UINT nID, const std::wstring& text) {
        namespace input = platform::user::input;
        ClickControl(nID);
        input::TypeKey(VK_HOME);
        input::PressKey(VK_SHIFT);
        input::TypeKey(VK_END);
        input::ReleaseKey(VK_SHIFT);
        input::TypeKey(VK_DELETE);
        input::TypeText(text.c_str());
        input::PumpUntilIdle();
    }
    // Opens the combo box's list with a click and clicks the item.
    void Choose(UINT nID, int nItem) {
        auto& combo = static_cast<CComboBox&>(Control(nID));
        ClickControl(nID);
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        ASSERT_TRUE(combo.GetComboBoxInfo(&info));
        ASSERT_TRUE(::IsWindowVisible(info.hwndList)) << "the click drops the list";
        CRect rectItem;
        ::SendMessageW(info.hwndList, LB_GETITEMRECT, nItem, reinterpret_cast<LPARAM>(&rectItem));
        CPoint pt = rectItem.CenterPoint();
        ::ClientToScreen(info.hwndList, &pt);
        dockingtest::MoveTo(pt);
        dockingtest::Press(pt);
        dockingtest::Release();
    }

    // Every group expanded and filled in, as the pictures show the pane.
    void FillEveryGroup() {
        for (Group nGroup : {kShare, kText, kDate, kSize})
            SetExpanded(nGroup, true);
        TypeInto(IDC_SHARE_MASK, L"music*;public");
        TypeInto(IDC_CONTAINING_TEXT, L"chorus");
        Choose(IDC_DATE_KIND, CFindDate::kModified);
        static_cast<CQXVPDateTimeCtrl&>(Control(IDC_DATE_FROM))
            .SetDate(COleDateTime(2026, 11, 13, 0, 0, 0).m_dt);
        static_cast<CQXVPDateTimeCtrl&>(Control(IDC_DATE_TO))
            .SetDate(COleDateTime(2026, 12, 13, 0, 0, 0).m_dt);
        TypeInto(IDC_SIZE_NUMBER, L"2");
        Choose(IDC_SIZE_UNIT, 2);
        platform::user::input::PumpUntilIdle();
    }
    // The pane on the screen with a small margin.
    CRect PictureArea() {
        CRect area;
        Pane().GetWindowRect(area);
        area.InflateRect(4, 4);
        return area;
    }

    std::unique_ptr<toolbarstest::RegistryScope> m_pRegistry;
    std::unique_ptr<CWinApp> m_pApp;
};

} // namespace optionstest
