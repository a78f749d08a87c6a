#pragma once
// The system's sounds: the display's bell stands for every message-box kind, and the named system
// sounds come from the desktop's sound theme where the display offers one.

#include "platform/user/WinUser.h"

// uType is an MB_ICON kind, MB_OK or 0xFFFFFFFF; all ring the same bell.
BOOL MessageBeep(UINT uType);

constexpr DWORD SND_SYNC = 0x00000000;
constexpr DWORD SND_ASYNC = 0x00000001;
constexpr DWORD SND_NODEFAULT = 0x00000002;
constexpr DWORD SND_PURGE = 0x00000040;
constexpr DWORD SND_NOWAIT = 0x00002000;
constexpr DWORD SND_ALIAS = 0x00010000;

// Plays a system sound named by its alias (SND_ALIAS; hmod is not used) as the desktop's theme
// sound of the same meaning, and returns at once whatever the flags say: the sound plays on by
// itself. SND_NOWAIT drops the sound while an earlier one still plays. A null sound, or
// SND_PURGE, stops what still plays and answers TRUE. FALSE, silently, for an alias the theme has
// no sound for (there is no default sound), for anything but an alias, and where the display has
// no sound: the headless display only notes the sound.
BOOL PlaySoundW(LPCWSTR pszSound, HMODULE hmod, DWORD fdwSound);
