#pragma once
// The icons and cursors of the system itself, which LoadIconW and LoadCursorW give for a null
// instance. They are drawn here, at 32 x 32, and shared: destroying one is a harmless success.

#include "platform/base/WinTypes.h"

inline const LPWSTR IDI_APPLICATION = reinterpret_cast<LPWSTR>(ULONG_PTR{32512});
inline const LPWSTR IDI_HAND = reinterpret_cast<LPWSTR>(ULONG_PTR{32513});
inline const LPWSTR IDI_QUESTION = reinterpret_cast<LPWSTR>(ULONG_PTR{32514});
inline const LPWSTR IDI_EXCLAMATION = reinterpret_cast<LPWSTR>(ULONG_PTR{32515});
inline const LPWSTR IDI_ASTERISK = reinterpret_cast<LPWSTR>(ULONG_PTR{32516});
inline const LPWSTR IDI_WINLOGO = reinterpret_cast<LPWSTR>(ULONG_PTR{32517});
inline const LPWSTR IDI_WARNING = IDI_EXCLAMATION;
inline const LPWSTR IDI_ERROR = IDI_HAND;
inline const LPWSTR IDI_INFORMATION = IDI_ASTERISK;

inline const LPWSTR IDC_ARROW = reinterpret_cast<LPWSTR>(ULONG_PTR{32512});
inline const LPWSTR IDC_IBEAM = reinterpret_cast<LPWSTR>(ULONG_PTR{32513});
inline const LPWSTR IDC_WAIT = reinterpret_cast<LPWSTR>(ULONG_PTR{32514});
inline const LPWSTR IDC_CROSS = reinterpret_cast<LPWSTR>(ULONG_PTR{32515});
inline const LPWSTR IDC_UPARROW = reinterpret_cast<LPWSTR>(ULONG_PTR{32516});
inline const LPWSTR IDC_SIZE = reinterpret_cast<LPWSTR>(ULONG_PTR{32640});
inline const LPWSTR IDC_ICON = reinterpret_cast<LPWSTR>(ULONG_PTR{32641});
inline const LPWSTR IDC_SIZENWSE = reinterpret_cast<LPWSTR>(ULONG_PTR{32642});
inline const LPWSTR IDC_SIZENESW = reinterpret_cast<LPWSTR>(ULONG_PTR{32643});
inline const LPWSTR IDC_SIZEWE = reinterpret_cast<LPWSTR>(ULONG_PTR{32644});
inline const LPWSTR IDC_SIZENS = reinterpret_cast<LPWSTR>(ULONG_PTR{32645});
inline const LPWSTR IDC_SIZEALL = reinterpret_cast<LPWSTR>(ULONG_PTR{32646});
inline const LPWSTR IDC_NO = reinterpret_cast<LPWSTR>(ULONG_PTR{32648});
inline const LPWSTR IDC_HAND = reinterpret_cast<LPWSTR>(ULONG_PTR{32649});
inline const LPWSTR IDC_APPSTARTING = reinterpret_cast<LPWSTR>(ULONG_PTR{32650});
inline const LPWSTR IDC_HELP = reinterpret_cast<LPWSTR>(ULONG_PTR{32651});

namespace platform::gdi {

// The shared image for the id, made on first use; null for an id the system has no image for.
HICON SystemIcon(ULONG_PTR id);
HCURSOR SystemCursor(ULONG_PTR id);

} // namespace platform::gdi
