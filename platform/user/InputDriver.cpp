/*
 * Builds keyboard and mouse gestures out of single presses, releases and moves that reach the
 * queue as input. Larger gestures are plain sequences of the smaller ones, so their events keep
 * the order of the calls. PumpUntilIdle then runs the calling thread's message loop until the
 * queue is empty.
 */
#include "platform/user/InputDriver.h"

#include "platform/user/Focus.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MessageApi.h"

#include <algorithm>

namespace platform::user::input {

namespace {

// Asked again for each key event, and may be null when the thread has neither window.
HWND Target() {
    const HWND focus = GetFocus();
    return focus != nullptr ? focus : GetActiveWindow();
}

} // namespace

void PressKey(BYTE vk) {
    PostKeyInput(Target(), vk, false);
}

void ReleaseKey(BYTE vk) {
    PostKeyInput(Target(), vk, true);
}

void TypeKey(BYTE vk) {
    PressKey(vk);
    ReleaseKey(vk);
}

void TypeText(const wchar_t* text) {
    for (; text != nullptr && *text != L'\0'; ++text) {
        const auto stroke = KeyForChar(*text);
        if (!stroke) {
            PostCharInput(Target(), *text);
            continue;
        }
        if (stroke->shift) {
            PressKey(VK_SHIFT);
        }
        TypeKey(stroke->vk);
        if (stroke->shift) {
            ReleaseKey(VK_SHIFT);
        }
    }
}

void MoveMouse(POINT screen) {
    MouseMoveTo(screen);
}

void PressButton(MouseButton button) {
    MouseButtonAt(CursorPosition(), button, true);
}

void ReleaseButton(MouseButton button) {
    MouseButtonAt(CursorPosition(), button, false);
}

void Click(POINT screen, MouseButton button) {
    MoveMouse(screen);
    PressButton(button);
    ReleaseButton(button);
}

void DoubleClick(POINT screen, MouseButton button) {
    Click(screen, button);
    Click(screen, button);
}

void Drag(POINT from, POINT to, int steps) {
    MoveMouse(from);
    PressButton();
    // With zero or fewer steps the pointer still has to reach the end before the button goes up.
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing keeps the fractions: from 0 to 10 in 4 steps gives 2, 5, 7,
        // 10, and the last step lands exactly on the end.
        MoveMouse(POINT{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
    }
    ReleaseButton();
}

void Wheel(POINT screen, int delta) {
    MouseWheelAt(screen, delta);
}

void PumpUntilIdle() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // Posted again for an outer loop; without the return this loop would keep fetching it.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

} // namespace platform::user::input
