#include "platform/user/InputDriver.h"

#include "platform/user/Focus.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MessageApi.h"
#include "platform/user/MessageQueue.h"

#include <algorithm>

namespace platform::user::input {

namespace {

bool AsyncDown(BYTE vk) {
    return (GetAsyncKeyState(vk) & 0x8000) != 0;
}

HWND Target() {
    const HWND focus = GetFocus();
    return focus != nullptr ? focus : GetActiveWindow();
}

// The bits Windows packs into a key message's lParam: repeat count, scan code, extended key,
// Alt held, previous state and transition.
LPARAM KeyData(BYTE vk, bool wasDown, bool up) {
    WORD flags = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    if (IsExtendedKey(vk)) {
        flags |= KF_EXTENDED;
    }
    if (AsyncDown(VK_MENU)) {
        flags |= KF_ALTDOWN;
    }
    if (wasDown) {
        flags |= KF_REPEAT;
    }
    if (up) {
        flags |= KF_UP;
    }
    return static_cast<LPARAM>(MAKELONG(1, flags));
}

bool IsSystemKey(BYTE vk) {
    return (AsyncDown(VK_MENU) && !AsyncDown(VK_CONTROL)) || vk == VK_F10;
}

void Send(BYTE vk, bool up) {
    const bool wasDown = AsyncDown(vk);
    if (!up) {
        NoteKeyInput(vk, true);
    }
    const bool system = IsSystemKey(vk);
    const LPARAM data = KeyData(vk, wasDown, up);
    if (up) {
        NoteKeyInput(vk, false);
    }
    const HWND target = Target();
    if (target == nullptr) {
        return;
    }
    const UINT message = up ? (system ? WM_SYSKEYUP : WM_KEYUP) : (system ? WM_SYSKEYDOWN : WM_KEYDOWN);
    MessageQueue::Current().PostInput(target, message, vk, data);
}

} // namespace

void PressKey(BYTE vk) {
    Send(vk, false);
}

void ReleaseKey(BYTE vk) {
    Send(vk, true);
}

void TypeKey(BYTE vk) {
    PressKey(vk);
    ReleaseKey(vk);
}

void TypeText(const wchar_t* text) {
    for (; text != nullptr && *text != L'\0'; ++text) {
        const auto stroke = KeyForChar(*text);
        if (!stroke) {
            if (const HWND target = Target(); target != nullptr) {
                MessageQueue::Current().PostInput(target, WM_CHAR, static_cast<WPARAM>(*text), 1);
            }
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
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i) {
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
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

} // namespace platform::user::input
