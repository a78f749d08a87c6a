#pragma once
// The customization sheet tests' fixture: the test frame, made anew for each test on the test
// clock, with message boxes answered by a script (Yes unless a test says otherwise and noted) and
// a scripted user for the sheet's modal dialogs. The sheet is opened the way the program opens it:
// a toolbar's customize command to the frame.

#include "platform/afx/ListBox.h"
#include "platform/afx/ScriptedUser.h"
#include "platform/controls/MessageBox.h"
#include "platform/kernel/Clock.h"
#include "platform/user/InputDriver.h"
#include "tests/customize/CustomizeTestFrame.h"
#include "tests/support/ui/FrameTest.h"
#include "ui/customize/ToolbarCustomize.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace customizetest {

namespace input = platform::user::input;

// The customize command of a toolbar's chevron, as the chevron posts it to the frame; the sheet then
// stands below the frame's toolbars and inside its right edge, as a user moves it to work on them, on
// the page with the tab's text (the first page for null). The sheet's window, or null when no sheet opened or
// the page is missing.
inline HWND OpenSheetBeside(CWnd& frame, platform::afx::ScriptedUser& user, const wchar_t* page = nullptr) {
    frame.PostMessage(WM_COMMAND, ID_CT_CUSTOMIZE);
    user.WaitForIdle();
    const CQXVPToolbarCustomize* pSheet = CQXVPToolbarCustomize::GetOpen();
    if (pSheet == nullptr)
        return nullptr;
    const HWND hSheet = pSheet->GetSafeHwnd();
    ::SetWindowPos(hSheet, nullptr, 360, 160, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (page != nullptr && !user.SelectTab(hSheet, page))
        return nullptr;
    user.WaitForIdle();
    return hSheet;
}

template <class Base = ::testing::Test>
class SheetFixture : public dockingtest::FrameTest<CCustomizeTestFrame, Base> {
    using Fixture = dockingtest::FrameTest<CCustomizeTestFrame, Base>;

protected:
    explicit SheetFixture(ULONGLONG nClockStart) : Fixture(nClockStart) {}

    void SetUp() override {
        Fixture::SetUp();
        m_previousHook = platform::controls::SetMessageBoxHook([this](HWND, LPCWSTR text, LPCWSTR, UINT) {
            m_boxes.emplace_back(text);
            return m_nBoxAnswer;
        });
        MakeFrame();
    }

    void TearDown() override {
        if (CQXVPToolbarCustomize* pSheet = CQXVPToolbarCustomize::GetOpen())
            pSheet->DestroyWindow();
        Fixture::TearDown();
        platform::controls::SetMessageBoxHook(std::move(m_previousHook));
    }

    // The frame, as the program makes it.
    void MakeFrame() {
        this->Adopt(CCustomizeTestFrame::Make(CRect(40, 40, 840, 600)));
        ASSERT_NE(this->m_pFrame, nullptr);
        input::PumpUntilIdle();
    }

    // The customize command of a toolbar's chevron, as the chevron posts it to the frame.
    CQXVPToolbarCustomize* OpenSheet() {
        this->m_pFrame->PostMessage(WM_COMMAND, ID_CT_CUSTOMIZE);
        m_user.WaitForIdle();
        return CQXVPToolbarCustomize::GetOpen();
    }

    // The sheet beside the frame's toolbars on the page with the tab's text; null when it did not open.
    HWND OpenSheetOn(const wchar_t* page) { return OpenSheetBeside(*this->m_pFrame, m_user, page); }

    HWND SheetWindow() const {
        const CQXVPToolbarCustomize* pSheet = CQXVPToolbarCustomize::GetOpen();
        return pSheet != nullptr ? pSheet->GetSafeHwnd() : nullptr;
    }

    // The list box of the sheet's page with the control id.
    CListBox* ListOf(int nID) const {
        return dynamic_cast<CListBox*>(
            CWnd::FromHandlePermanent(platform::afx::ScriptedUser::FindControl(SheetWindow(), nID)));
    }

    // A click on the item of a list box, dx pixels in from its left edge, a while after the last
    // click, so that two are no double click.
    void ClickItem(const CListBox& list, int iItem, int dx = 40) {
        platform::kernel::Clock::Advance(1000);
        const CPoint point = ItemPoint(list, iItem, dx);
        input::Click(point);
        m_user.WaitForIdle();
    }

    static CPoint ItemPoint(const CListBox& list, int iItem, int dx) {
        CRect rect;
        list.GetItemRect(iItem, rect);
        CPoint point(rect.left + dx, rect.CenterPoint().y);
        list.ClientToScreen(&point);
        return point;
    }

    static CRect WindowRectOf(const CWnd& wnd) {
        CRect rect;
        wnd.GetWindowRect(rect);
        return rect;
    }

    static std::vector<std::wstring> Texts(const CListBox& list) {
        std::vector<std::wstring> texts;
        CString strText;
        for (int i = 0; i < list.GetCount(); ++i) {
            list.GetText(i, strText);
            texts.emplace_back(strText.GetString());
        }
        return texts;
    }

    platform::afx::ScriptedUser m_user;
    std::vector<std::wstring> m_boxes;
    int m_nBoxAnswer = IDYES;
    platform::controls::MessageBoxHook m_previousHook;
};

} // namespace customizetest
