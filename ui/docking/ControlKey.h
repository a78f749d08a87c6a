#pragma once
// Whether Ctrl is held, which keeps a dragged window from docking. IsCtrlHeld reads the key as the
// message being handled saw it; IsCtrlHeldNow reads the key as it is at this moment, for decisions
// taken on a timer or between messages.

#include "platform/user/Keyboard.h"

inline BOOL IsCtrlHeld() {
    return ::GetKeyState(VK_CONTROL) < 0;
}

inline BOOL IsCtrlHeldNow() {
    return ::GetAsyncKeyState(VK_CONTROL) < 0;
}
