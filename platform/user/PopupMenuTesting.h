#pragma once
// For tests that meet a popup menu with no one to answer it: the next TrackPopupMenu sends the
// owner the messages of showing the menu, then ends at once as if the given item had been
// chosen (0: as if the menu had been dismissed), instead of waiting for keys or the mouse.

#include "platform/user/WinUser.h"

namespace platform::user {

struct ShownPopupMenu {
    HMENU menu = nullptr;
    UINT flags = 0;
    POINT at{};
    HWND owner = nullptr;
};

// Applies to the calling thread's next menu only.
void SetPopupMenuAnswer(UINT id);
// The last menu the calling thread tracked, answered or not.
ShownPopupMenu LastPopupMenu();

} // namespace platform::user
