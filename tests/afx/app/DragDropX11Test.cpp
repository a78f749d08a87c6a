// One drag by the pointer of an X server of the test's own: XTest moves and presses it as a hand
// does, the display hands the server's events to the program, and the drag loop carries the data
// from the window pressed to the target of another window, which takes it.

#include "tests/support/xvfb/PumpUntil.h"
#include "tests/support/xvfb/ServerPointer.h"
#include "tests/support/xvfb/X11Screen.h"
#include "tests/support/xvfb/XvfbDisplay.h"
#include "tests/support/xvfb/XvfbServer.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/OleDataObject.h"
#include "platform/afx/OleDataSource.h"
#include "platform/afx/OleDropSource.h"
#include "platform/afx/OleDropTarget.h"
#include "platform/kernel/GlobalMemory.h"
#include "platform/user/Capture.h"
#include "platform/user/InputDriver.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr RECT kPressed{100, 100, 300, 200};
constexpr RECT kTaking{400, 100, 600, 200};
constexpr COLORREF kPressedColour = RGB(200, 220, 255);
constexpr COLORREF kTakingColour = RGB(255, 230, 180);
constexpr auto kPatience = std::chrono::seconds(10);

POINT Centre(const RECT& r) {
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The target of the second window: what it heard, a move over it counted once.
class TakingTarget : public COleDropTarget {
public:
    std::vector<std::string> m_heard;

    DROPEFFECT OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) override {
        m_heard.push_back("enter");
        return DROPEFFECT_MOVE;
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) override {
        if (m_heard.back() != "over") {
            m_heard.push_back("over");
        }
        return DROPEFFECT_MOVE;
    }
    void OnDragLeave(CWnd*) override { m_heard.push_back("leave"); }
    BOOL OnDrop(CWnd*, COleDataObject* pDataObject, DROPEFFECT, CPoint point) override {
        m_heard.push_back(pDataObject->IsDataAvailable(CF_TEXT) ? "drop" : "drop without data");
        m_dropAt = point;
        return TRUE;
    }

    CPoint m_dropAt;
};

// The source whose user moves on each time the cursor shows the effect.
class SteppingSource : public COleDropSource {
public:
    std::deque<std::function<void()>> m_steps;

    SCODE GiveFeedback(DROPEFFECT dropEffect) override {
        if (!m_steps.empty()) {
            const auto step = std::move(m_steps.front());
            m_steps.pop_front();
            step();
        }
        return COleDropSource::GiveFeedback(dropEffect);
    }
};

// A press drags a text through the source.
class PressedWindow : public CWnd {
public:
    SteppingSource m_source;
    std::optional<DROPEFFECT> m_result;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != WM_LBUTTONDOWN) {
            return CWnd::WindowProc(message, wParam, lParam);
        }
        COleDataSource data;
        const HGLOBAL hGlobal = GlobalAlloc(GMEM_MOVEABLE, 4);
        data.CacheGlobalData(CF_TEXT, hGlobal);
        m_result = data.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, nullptr, &m_source);
        return 0;
    }
};

bool Make(CWnd& wnd, const RECT& r, COLORREF colour) {
    return wnd.CreateEx(0, AfxRegisterWndClass(0, nullptr, CreateSolidBrush(colour)), L"drag",
                        WS_POPUP | WS_VISIBLE, r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr,
                        nullptr) != FALSE;
}

TEST(DragDropX11Test, TheServersPointerDragsToATargetOfAnotherWindow) {
    if (displaytest::XvfbServer::Binary().empty()) {
        GTEST_SKIP() << "Xvfb is not installed; no drag by the server's pointer";
    }
    displaytest::XvfbDisplay x;
    ASSERT_EQ(x.Failure(), "");
    displaytest::ServerPointer pointer(x.Probe());
    if (!pointer.Available()) {
        GTEST_SKIP() << "the XTest library (libXtst.so.6) is not installed";
    }
    PressedWindow pressed;
    CWnd taking;
    TakingTarget target;
    ASSERT_TRUE(Make(pressed, kPressed, kPressedColour));
    ASSERT_TRUE(Make(taking, kTaking, kTakingColour));
    ASSERT_TRUE(target.Register(&taking));
    ASSERT_EQ(displaytest::WaitForScreenPixel(x.Probe(), Centre(kPressed), kPressedColour), kPressedColour);
    ASSERT_EQ(displaytest::WaitForScreenPixel(x.Probe(), Centre(kTaking), kTakingColour), kTakingColour);

    const POINT over{Centre(kTaking).x + 10, Centre(kTaking).y};
    pressed.m_source.m_steps = {[&] { pointer.MoveTo(over); }, [&] { pointer.Button(false); }};
    // Should the loop miss the server's events, the button is let go in the program's own input
    // after the patience, so that the test fails instead of waiting for ever.
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (!ended.wait_for(lock, kPatience, [&] { return done; })) {
            platform::user::input::ReleaseButton();
        }
    });
    pointer.MoveTo(Centre(kPressed));
    pointer.Button(true);
    pointer.MoveTo(Centre(kTaking));
    EXPECT_TRUE(displaytest::PumpUntil([&] { return pressed.m_result.has_value(); }, kPatience));
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    ended.notify_one();
    watchdog.join();

    EXPECT_EQ(pressed.m_result, DROPEFFECT_MOVE);
    EXPECT_EQ(target.m_heard, (std::vector<std::string>{"enter", "over", "drop"}));
    EXPECT_EQ(target.m_dropAt, CPoint(over.x - kTaking.left, over.y - kTaking.top));
    EXPECT_EQ(GetCapture(), nullptr);
    pressed.DestroyWindow();
    taking.DestroyWindow();
}

} // namespace
