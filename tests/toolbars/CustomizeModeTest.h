#pragma once
// The toolbar test frame with its bars in customize mode, as the customization dialog leaves them
// while it is open; the clock starts where the deriving test asks, so that tests of one binary
// keep apart on it.

#include "platform/user/InputDriver.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/toolbars/ToolbarTestFrame.h"

#include <gtest/gtest.h>

namespace toolbartest {

class CustomizeModeTest : public dockingtest::FrameTest<CToolbarTestFrame> {
protected:
    explicit CustomizeModeTest(ULONGLONG clockStart) : FrameTest(clockStart) {}

    void SetUp() override {
        FrameTest::SetUp();
        Adopt(CToolbarTestFrame::Make(CRect(100, 80, 900, 600)));
        ASSERT_NE(m_pFrame, nullptr);
        platform::user::input::PumpUntilIdle();
        ASSERT_TRUE(CQXVPToolBar::SetCustomizeMode(TRUE));
        platform::user::input::PumpUntilIdle();
    }

    void TearDown() override {
        CQXVPToolBar::SetCustomizeMode(FALSE);
        FrameTest::TearDown();
    }

    CQXVPToolBar& Standard() { return m_pFrame->m_wndStandard; }
    CQXVPToolBar& Format() { return m_pFrame->m_wndFormat; }
};

} // namespace toolbartest
