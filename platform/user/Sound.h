#pragma once
// The system's sounds: the display's bell stands for every kind.

#include "platform/user/WinUser.h"

// uType is an MB_ICON kind, MB_OK or 0xFFFFFFFF; all ring the same bell.
BOOL MessageBeep(UINT uType);
