#pragma once
// The MDI tests' application, whose File > New opens a document as a program's map asks of it, and
// their fixture: that application with a registry of its own and the test's MDI frame as its main
// window, made by the frame class's Make at a rectangle on a clock that stands still. The mouse
// waits in the screen's corner, away from the frame. Once the frame is gone the application's loop
// runs to the quit the frame's going posted.

#include "platform/afx/WinApp.h"
#include "platform/user/InputDriver.h"
#include "tests/frames/ApplicationLoop.h"
#include "tests/frames/MDIFrameTestIds.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/toolbars/RegistryScope.h"

#include <gtest/gtest.h>

#include <memory>

namespace framestest {

class CMDITestApp : public CWinApp {
public:
    CMDITestApp() : CWinApp(L"Documents") {}

protected:
    DECLARE_MESSAGE_MAP()
};

template <typename Frame, typename Base = ::testing::Test>
class MDIFixture : public dockingtest::FrameTest<Frame, Base> {
protected:
    MDIFixture(ULONGLONG nClockStart, const CRect& rectFrame)
        : dockingtest::FrameTest<Frame, Base>(nClockStart), m_rectFrame(rectFrame) {}

    void SetUp() override {
        dockingtest::FrameTest<Frame, Base>::SetUp();
        dockingtest::MoveTo(CPoint(5, 5));
        m_pApp = std::make_unique<CMDITestApp>();
        m_pApp->SetRegistryKey(L"Orvane");
        this->Adopt(Frame::Make(m_rectFrame));
        ASSERT_NE(this->m_pFrame, nullptr);
        m_pApp->m_pMainWnd = this->m_pFrame;
        platform::user::input::PumpUntilIdle();
    }

    void TearDown() override {
        dockingtest::FrameTest<Frame, Base>::TearDown();
        RunToQuit();
        m_pApp->m_pMainWnd = nullptr;
        m_pApp.reset();
        platform::user::input::PumpUntilIdle();
    }

    toolbarstest::RegistryScope m_registry;
    std::unique_ptr<CMDITestApp> m_pApp;

private:
    CRect m_rectFrame;
};

} // namespace framestest
