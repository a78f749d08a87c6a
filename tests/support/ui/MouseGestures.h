#pragma once
// What the ui tests' scenarios share: a hand's gestures through the input queue, each step handled
// before the next, the program's way of handling what is queued, the colour the screen shows at a
// point, and the build folder that pictures go to.

#include "platform/afx/AfxWin.h"
#include "platform/afx/ScriptedUser.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/gdi/Surface.h"
#include "platform/kernel/Clock.h"
#include "platform/user/InputDriver.h"
#include "tests/support/ui/BuildDir.h"

namespace dockingtest {

using uitest::BuildDir;

inline void MoveTo(CPoint point) {
    platform::user::input::MoveMouse(point);
    platform::user::input::PumpUntilIdle();
}

inline void Press(CPoint point) {
    MoveTo(point);
    platform::user::input::PressButton();
    platform::user::input::PumpUntilIdle();
}

inline void Release() {
    platform::user::input::ReleaseButton();
    platform::user::input::PumpUntilIdle();
}

// The mouse moves from where it is to the point in steps, the button held or not.
inline void MoveAlong(CPoint from, CPoint to, int steps) {
    for (int i = 1; i <= steps; ++i)
        MoveTo(from + CPoint((to.x - from.x) * i / steps, (to.y - from.y) * i / steps));
}

// Down at from, along the way in steps, up at to.
inline void DragBy(CPoint from, CPoint to, int steps = 6) {
    Press(from);
    MoveAlong(from, to, steps);
    Release();
}

// Lets the test clock run in steps of 1 ms, handling what each step brings (timers, slides).
inline void RunClock(int ms) {
    for (int i = 0; i < ms; ++i) {
        platform::kernel::Clock::Advance(1);
        platform::user::input::PumpUntilIdle();
    }
}

// The colour a screenshot shows at a point. A screenshot composes the whole screen: a test that
// reads many pixels takes one and reads them all from it.
inline COLORREF PixelOf(const platform::gdi::Surface& screen, CPoint point) {
    const BYTE* pixel = screen.Row(point.y) + 4 * point.x; // blue, green, red, alpha
    return RGB(pixel[2], pixel[1], pixel[0]);
}

// The colour the headless screen shows at a point.
inline COLORREF ScreenPixel(CPoint point) {
    return PixelOf(*platform::display::Screenshot(), point);
}

// Handles what is queued the way the program's loop does, pre-translation included.
inline void Pump() {
    platform::afx::ScriptedUser().WaitForIdle();
}

} // namespace dockingtest
