// Drag and drop within the program: a press on a source window starts the drag, which the user
// works with the mouse and keys through the input queue while the drag loop runs. The user's next
// move is queued each time the source hears the effect, as a hand moves on after seeing the cursor.

#include "tests/afx/AfxTestWindows.h"

#include "platform/afx/DragCursors.h"
#include "platform/afx/OleDataObject.h"
#include "platform/afx/OleDataSource.h"
#include "platform/afx/OleDropSource.h"
#include "platform/afx/OleDropTarget.h"
#include "platform/afx/ScriptedUser.h"
#include "platform/base/File.h"
#include "platform/gdi/Image.h"
#include "platform/gdi/SystemImages.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/GlobalMemory.h"
#include "platform/user/InputDriver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace dragdroptest {

using afxtest::Log;
using platform::afx::DefaultDragCursor;
namespace input = platform::user::input;

// Where the windows stand on the screen: the source, then two targets side by side.
constexpr RECT kSourceRect{0, 0, 200, 100};
constexpr RECT kFirstRect{250, 0, 450, 100};
constexpr RECT kSecondRect{500, 0, 700, 100};
constexpr POINT kPress{100, 50};
constexpr UINT kTakeCapture = WM_APP + 1;
constexpr UINT kSentDuringDrag = WM_APP + 2;
constexpr UINT kAdvanceClock = WM_APP + 3;

std::string EffectName(DROPEFFECT effect) {
    switch (effect & ~DROPEFFECT_SCROLL) {
    case DROPEFFECT_NONE:
        return "none";
    case DROPEFFECT_COPY:
        return "copy";
    case DROPEFFECT_MOVE:
        return "move";
    default:
        return "copy|move";
    }
}

// A target that logs what it hears, with the point in its window, and answers copy with Ctrl,
// move without, or always what it was told to.
class RecordingTarget : public COleDropTarget {
public:
    RecordingTarget(std::string name, Log& log) : m_name(std::move(name)), m_log(log) {}

    std::optional<DROPEFFECT> m_answer;

    DROPEFFECT OnDragEnter(CWnd*, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override {
        return Answer("enter", pDataObject, dwKeyState, point);
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override {
        return Answer("over", pDataObject, dwKeyState, point);
    }
    void OnDragLeave(CWnd*) override { m_log.push_back(m_name + " leave"); }
    BOOL OnDrop(CWnd*, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override {
        std::string text;
        if (const std::unique_ptr<CFile> pFile(pDataObject->GetFileData(Format())); pFile != nullptr) {
            text.resize(static_cast<size_t>(pFile->GetLength()));
            pFile->Read(text.data(), static_cast<UINT>(text.size()));
        }
        m_log.push_back(m_name + " drop " + EffectName(dropEffect) + " " + Where(point) + " " + text);
        return TRUE;
    }

    static CLIPFORMAT Format() {
        return static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"OrvaneDragTest"));
    }

private:
    static std::string Where(CPoint point) { return std::to_string(point.x) + "," + std::to_string(point.y); }

    DROPEFFECT Answer(const char* what, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
        m_log.push_back(m_name + " " + what + " " + Where(point) +
                        (pDataObject->IsDataAvailable(Format()) ? "" : " without data"));
        if (m_answer) {
            return *m_answer;
        }
        return (dwKeyState & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    }

    std::string m_name;
    Log& m_log;
};

// The default source that logs each effect it is shown and the cursor it then showed, and runs
// the user's next step.
class RecordingSource : public COleDropSource {
public:
    explicit RecordingSource(Log& log) : m_log(log) {}

    std::deque<std::function<void()>> m_steps;
    HCURSOR m_lastCursor = nullptr;

    SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) override {
        m_lastCursor = GetCursor();
        return COleDropSource::QueryContinueDrag(bEscapePressed, dwKeyState);
    }
    SCODE GiveFeedback(DROPEFFECT dropEffect) override {
        m_log.push_back("feedback " + EffectName(dropEffect));
        if (!m_steps.empty()) {
            const auto step = std::move(m_steps.front());
            m_steps.pop_front();
            step();
        }
        return COleDropSource::GiveFeedback(dropEffect);
    }

private:
    Log& m_log;
};

// The window a drag starts from: a press drags "payload" with the effects allowed through the
// source given, and the effect is kept. It takes the capture when asked to, answers a message
// sent by another thread by letting go of the button, and moves the clock while a press is held.
class SourceWindow : public CWnd {
public:
    explicit SourceWindow(Log& log) : m_log(log) {}

    COleDropSource* m_pDropSource = nullptr;
    DWORD m_dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    std::optional<DROPEFFECT> m_result;
    std::function<void()> m_onDragEnd;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case WM_LBUTTONDOWN:
            m_result = Drag();
            if (m_onDragEnd) {
                m_onDragEnd();
            }
            return 0;
        case kTakeCapture:
            m_log.push_back("capture taken");
            ::SetCapture(m_hWnd);
            return 0;
        case kSentDuringDrag:
            m_log.push_back("sent message");
            input::ReleaseButton();
            return 1;
        case kAdvanceClock:
            if (::GetCapture() == nullptr) {
                return 0;
            }
            m_log.push_back("held " + std::to_string(wParam) + " ms");
            platform::kernel::Clock::Advance(wParam);
            return 1;
        default:
            return CWnd::WindowProc(message, wParam, lParam);
        }
    }

private:
    DROPEFFECT Drag() {
        COleDataSource source;
        const char payload[] = "payload";
        const HGLOBAL hGlobal = GlobalAlloc(GMEM_MOVEABLE, sizeof payload - 1);
        std::memcpy(GlobalLock(hGlobal), payload, sizeof payload - 1);
        GlobalUnlock(hGlobal);
        source.CacheGlobalData(RecordingTarget::Format(), hGlobal);
        return source.DoDragDrop(m_dwEffects, nullptr, m_pDropSource);
    }

    Log& m_log;
};

POINT In(const RECT& rect, int x, int y) {
    return POINT{rect.left + x, rect.top + y};
}

class DragDropTest : public ::testing::Test {
protected:
    void SetUp() override {
        afxtest::DrainQueue();
        ASSERT_TRUE(Make(m_source, kSourceRect));
        ASSERT_TRUE(Make(m_first, kFirstRect));
        ASSERT_TRUE(Make(m_second, kSecondRect));
        ASSERT_TRUE(m_firstTarget.Register(&m_first));
        ASSERT_TRUE(m_secondTarget.Register(&m_second));
        SetActiveWindow(m_source);
        SetFocus(m_source);
        m_source.m_pDropSource = &m_dropSource;
        m_source.m_onDragEnd = [this] {
            std::lock_guard lock(m_mutex);
            m_bDragEnded = true;
            m_ended.notify_all();
        };
    }
    void TearDown() override {
        // A drag that ended early leaves the button for the user to let go.
        if (GetAsyncKeyState(VK_LBUTTON) < 0) {
            input::ReleaseButton();
        }
        input::PumpUntilIdle();
        ReleaseCapture();
        m_source.DestroyWindow();
        m_first.DestroyWindow();
        m_second.DestroyWindow();
    }

    static bool Make(CWnd& wnd, const RECT& rect) {
        return wnd.CreateEx(0, AfxRegisterWndClass(0), L"drag", WS_POPUP | WS_VISIBLE, rect.left, rect.top,
                            rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr) != FALSE;
    }

    // The press on the source and the first move, then the steps, one after each feedback.
    void Drag(POINT firstMove, std::initializer_list<std::function<void()>> steps) {
        m_dropSource.m_steps.assign(steps.begin(), steps.end());
        input::MoveMouse(kPress);
        input::PressButton();
        input::MoveMouse(firstMove);
        input::PumpUntilIdle();
    }

    static std::function<void()> MoveTo(POINT point) {
        return [point] { input::MoveMouse(point); };
    }
    static std::function<void()> Release() {
        return [] { input::ReleaseButton(); };
    }
    // A step that sends the message to the source from another thread while the drag waits for
    // input. Should the drag not end within the patience after that, the button is let go in its
    // stead, so that the test fails instead of waiting for ever.
    std::function<void()> SendFromAnotherThread(UINT message) {
        return [this, message] {
            m_sender = std::thread([this, message] {
                DWORD_PTR answer = 0;
                const bool bSent = SendMessageTimeoutW(m_source.GetSafeHwnd(), message, 0, 0, SMTO_NORMAL,
                                                       5000, &answer) != 0;
                std::unique_lock lock(m_mutex);
                if (!bSent ||
                    !m_ended.wait_for(lock, std::chrono::seconds(5), [this] { return m_bDragEnded; })) {
                    m_bGaveUp = true;
                    input::ReleaseButton();
                }
            });
        };
    }

    platform::afx::ScriptedUser m_user;
    std::thread m_sender;
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_bDragEnded = false;
    std::atomic<bool> m_bGaveUp = false;
    Log m_log;
    RecordingSource m_dropSource{m_log};
    SourceWindow m_source{m_log};
    CWnd m_first;
    CWnd m_second;
    RecordingTarget m_firstTarget{"first", m_log};
    RecordingTarget m_secondTarget{"second", m_log};
};

TEST_F(DragDropTest, AMoveOverTwoTargetsEntersLeavesAndDropsOnTheSecond) {
    Drag(In(kFirstRect, 50, 50), {MoveTo(In(kFirstRect, 60, 50)), MoveTo(In(kSecondRect, 10, 40)),
                                  MoveTo(In(kSecondRect, 20, 40)), Release()});
    EXPECT_EQ(m_log, (Log{"first enter 50,50", "feedback move", "first over 60,50", "feedback move",
                          "first leave", "second enter 10,40", "feedback move", "second over 20,40",
                          "feedback move", "second drop move 20,40 payload"}));
    EXPECT_EQ(m_source.m_result, DROPEFFECT_MOVE);
    EXPECT_TRUE(m_dropSource.m_bDragStarted);
    EXPECT_EQ(m_dropSource.m_lastCursor, DefaultDragCursor(DROPEFFECT_MOVE))
        << "the cursor follows the effect";
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(DragDropTest, CtrlHeldMakesACopy) {
    input::PressKey(VK_CONTROL);
    Drag(In(kFirstRect, 50, 50), {Release()});
    input::ReleaseKey(VK_CONTROL);
    input::PumpUntilIdle();
    EXPECT_EQ(m_log, (Log{"first enter 50,50", "feedback copy", "first drop copy 50,50 payload"}));
    EXPECT_EQ(m_source.m_result, DROPEFFECT_COPY);
    EXPECT_EQ(m_dropSource.m_lastCursor, DefaultDragCursor(DROPEFFECT_COPY));
}

TEST_F(DragDropTest, EscapeCancelsWithoutADrop) {
    Drag(In(kFirstRect, 50, 50), {[] { input::TypeKey(VK_ESCAPE); }});
    EXPECT_EQ(m_log, (Log{"first enter 50,50", "feedback move", "first leave"}));
    EXPECT_EQ(m_source.m_result, DROPEFFECT_NONE);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(DragDropTest, ATargetAnsweringNoEffectGetsNoDrop) {
    m_secondTarget.m_answer = DROPEFFECT_NONE;
    Drag(In(kSecondRect, 50, 50), {Release()});
    EXPECT_EQ(m_log, (Log{"second enter 50,50", "feedback none", "second leave"}));
    EXPECT_EQ(m_source.m_result, DROPEFFECT_NONE);
    EXPECT_EQ(m_dropSource.m_lastCursor, LoadCursorW(nullptr, IDC_NO));
}

TEST_F(DragDropTest, AnEffectTheSourceDoesNotAllowIsNone) {
    m_source.m_dwEffects = DROPEFFECT_MOVE;
    m_firstTarget.m_answer = DROPEFFECT_COPY;
    Drag(In(kFirstRect, 50, 50), {Release()});
    EXPECT_EQ(m_log, (Log{"first enter 50,50", "feedback none", "first leave"}));
    EXPECT_EQ(m_source.m_result, DROPEFFECT_NONE);
}

TEST_F(DragDropTest, ATargetWhoseWindowWentHearsNothingMore) {
    Drag(In(kFirstRect, 50, 50), {[this] {
                                      m_first.DestroyWindow();
                                      input::MoveMouse(In(kFirstRect, 60, 50));
                                  },
                                  Release()});
    EXPECT_EQ(m_log, (Log{"first enter 50,50", "feedback move", "feedback none"}));
    EXPECT_EQ(m_source.m_result, DROPEFFECT_NONE);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(DragDropTest, LosingTheCaptureEndsTheDrag) {
    Drag(In(kFirstRect, 50, 50), {[this] { m_source.PostMessage(kTakeCapture); }});
    EXPECT_EQ(m_log, (Log{"first enter 50,50", "feedback move", "capture taken", "first leave"}));
    EXPECT_EQ(m_source.m_result, DROPEFFECT_NONE);
    EXPECT_EQ(GetCapture(), m_source.GetSafeHwnd()) << "the capture stays with the window that took it";
    ReleaseCapture();
}

TEST_F(DragDropTest, AMessageSentDuringTheDragIsHandled) {
    Drag(In(kFirstRect, 50, 50), {SendFromAnotherThread(kSentDuringDrag)});
    m_sender.join();
    EXPECT_FALSE(m_bGaveUp);
    EXPECT_EQ(m_log,
              (Log{"first enter 50,50", "feedback move", "sent message", "first drop move 50,50 payload"}));
    EXPECT_EQ(m_source.m_result, DROPEFFECT_MOVE);
}

TEST_F(DragDropTest, LosingTheCaptureWhileTheDragWaitsEndsIt) {
    Drag(In(kFirstRect, 50, 50), {SendFromAnotherThread(kTakeCapture)});
    m_sender.join();
    EXPECT_FALSE(m_bGaveUp) << "the drag went on waiting without the capture";
    EXPECT_EQ(m_log, (Log{"first enter 50,50", "feedback move", "capture taken", "first leave"}));
    EXPECT_EQ(m_source.m_result, DROPEFFECT_NONE);
    EXPECT_EQ(GetCapture(), m_source.GetSafeHwnd());
}

TEST_F(DragDropTest, APlainClickIsNoDrag) {
    input::MoveMouse(kPress);
    input::PressButton();
    input::MoveMouse(POINT{kPress.x + 3, kPress.y - 3});
    input::ReleaseButton();
    input::PumpUntilIdle();
    EXPECT_EQ(m_log, Log{});
    EXPECT_EQ(m_source.m_result, DROPEFFECT_NONE);
    EXPECT_FALSE(m_dropSource.m_bDragStarted);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(DragDropTest, AStillPressBecomesADragAfterTheDelay) {
    RecordingTarget sourceTarget("source", m_log);
    ASSERT_TRUE(sourceTarget.Register(&m_source));
    m_dropSource.m_steps.assign({Release()});
    // Another thread moves the clock, through a message the waiting press handles: the source
    // refuses it until the press holds the capture, then moves the clock once.
    std::thread clock([hWnd = m_source.GetSafeHwnd()] {
        for (const UINT ms : {COleDropSource::kDragDelay - 1, 1U}) {
            DWORD_PTR moved = 0;
            for (int tries = 0; tries < 100000 && moved == 0; ++tries) {
                if (SendMessageTimeoutW(hWnd, kAdvanceClock, ms, 0, SMTO_NORMAL, 5000, &moved) == 0) {
                    input::ReleaseButton();
                    return;
                }
            }
        }
    });
    input::MoveMouse(kPress);
    input::PressButton();
    input::PumpUntilIdle();
    clock.join();
    EXPECT_EQ(m_log, (Log{"held 199 ms", "held 1 ms", "source enter 100,50", "feedback move",
                          "source drop move 100,50 payload"}));
    EXPECT_TRUE(m_dropSource.m_bDragStarted);
}

} // namespace dragdroptest
