#pragma once
// Types and constants of the module's resources: resource handles, the numbered resource types
// and accelerator entries. The type numbers keep their usual values, since the resource
// compiler writes them into the program.

#include "platform/user/WinUser.h"

using HRSRC = struct HRSRC__*;
using HGLOBAL = HANDLE;
using HACCEL = struct HACCEL__*;

using ENUMRESNAMEPROCW = BOOL (*)(HMODULE hModule, LPCWSTR lpType, LPWSTR lpName, LONG_PTR lParam);

// A number passed where a resource name or type is expected, as IS_INTRESOURCE recognises it.
inline LPWSTR MAKEINTRESOURCEW(WORD id) {
    return reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(id));
}
inline LPWSTR MAKEINTRESOURCE(WORD id) {
    return MAKEINTRESOURCEW(id);
}

inline const LPWSTR RT_CURSOR = MAKEINTRESOURCEW(1);
inline const LPWSTR RT_BITMAP = MAKEINTRESOURCEW(2);
inline const LPWSTR RT_ICON = MAKEINTRESOURCEW(3);
inline const LPWSTR RT_MENU = MAKEINTRESOURCEW(4);
inline const LPWSTR RT_DIALOG = MAKEINTRESOURCEW(5);
inline const LPWSTR RT_STRING = MAKEINTRESOURCEW(6);
inline const LPWSTR RT_ACCELERATOR = MAKEINTRESOURCEW(9);
inline const LPWSTR RT_RCDATA = MAKEINTRESOURCEW(10);
inline const LPWSTR RT_GROUP_CURSOR = MAKEINTRESOURCEW(12);
inline const LPWSTR RT_GROUP_ICON = MAKEINTRESOURCEW(14);
// Strings a dialog's list and combo boxes start with, by control.
inline const LPWSTR RT_DLGINIT = MAKEINTRESOURCEW(240);
// Toolbar layouts: a version word (1), image width, image height, item count, then the command
// ids, all little-endian words; 0 is a separator.
inline const LPWSTR RT_TOOLBAR = MAKEINTRESOURCEW(241);
// PNG images are kept under a named type, as the file's own bytes.
inline constexpr wchar_t RT_PNG[] = L"PNG";

// One accelerator as the program handles it: six bytes, the flags, a pad byte, the key and the
// command.
struct ACCEL {
    BYTE fVirt;
    WORD key;
    WORD cmd;
};
static_assert(sizeof(ACCEL) == 6);
using LPACCEL = ACCEL*;

constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

namespace platform::user {
// Marks the last entry of a stored accelerator table.
constexpr BYTE kAcceleratorLastEntry = 0x80;
} // namespace platform::user
