#include "platform/user/InputDriver.h"

#include "platform/user/Focus.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MessageApi.h"

namespace platform::user::input {

namespace {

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
