#pragma once
// Key state and the translation of key messages, on a US keyboard layout. Each thread's key
// state changes when it retrieves key messages, so GetKeyState agrees with the message being
// handled; GetAsyncKeyState follows the input as it happens.

#include "platform/user/ResourceTypes.h"
#include "platform/user/WinUser.h"

#include <optional>

// The high bit is set while the key is down, the low bit toggles with each press.
SHORT GetKeyState(int nVirtKey);
SHORT GetAsyncKeyState(int vKey);
BOOL GetKeyboardState(LPBYTE lpKeyState);
BOOL SetKeyboardState(LPBYTE lpKeyState);
// A WM_KEYDOWN or WM_SYSKEYDOWN matches a FVIRTKEY entry with exactly its Ctrl, Shift and Alt; a
// WM_CHAR or WM_SYSCHAR matches a character entry (FALT for WM_SYSCHAR). The window gets
// WM_COMMAND with 1 in the high word of wParam.
int TranslateAcceleratorW(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg);
// The characters the key types with the key state given (256 bytes as GetKeyboardState fills them),
// in the keyboard layout in use: the window server's when a display with one is open, else the
// built-in US layout. Writes at most cchBuff characters (and a terminator when there is room);
// returns the number written, 0 for a key that types nothing.
int ToUnicode(UINT wVirtKey, UINT wScanCode, const BYTE* lpKeyState, LPWSTR pwszBuff, int cchBuff,
              UINT wFlags);
// Scan codes are those of set 1; 0 for a key the layout does not have.
UINT MapVirtualKeyW(UINT uCode, UINT uMapType);
// The name of the key whose scan code is in bits 16 to 23 of lParam, bit 24 marking an extended
// key: "Ctrl", "Page Up", "Num 7", "F5", or the character a key types ("A", ";"). Copies at most
// cchSize - 1 characters and a terminator; returns the number copied, 0 for an unknown key.
int GetKeyNameTextW(LONG lParam, LPWSTR lpString, int cchSize);

namespace platform::user {

struct KeyStroke {
    BYTE vk;
    bool shift;
};

// The key that types the character, if the layout has one.
std::optional<KeyStroke> KeyForChar(wchar_t ch);
bool IsExtendedKey(BYTE vk);
// A key message the thread retrieved.
void NoteRetrievedKey(const MSG& msg);
// A key (or mouse button) going down or up at its device, without a message.
void NoteKeyInput(BYTE vk, bool down);
// A key going down or up at the keyboard, from any thread: the key state follows it, and the
// key message waits as input in the queue of the target's thread. A null target takes only the
// key state.
void PostKeyInput(HWND target, BYTE vk, bool up);
// A character no key of the layout types, as WM_CHAR alone.
void PostCharInput(HWND target, wchar_t ch);

} // namespace platform::user
