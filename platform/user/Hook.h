#pragma once
// Thread hooks: procedures a thread installs to see mouse, key, retrieved and sent messages of
// one thread before they are handled. The newest hook of a kind runs first and passes on with
// CallNextHookEx; there are no hooks for the whole system.

#include "platform/user/WinUser.h"

// dwThreadId 0 means the calling thread. hmod is not used: hooks are never loaded from modules.
HHOOK SetWindowsHookExW(int idHook, HOOKPROC lpfn, HINSTANCE hmod, DWORD dwThreadId);
BOOL UnhookWindowsHookEx(HHOOK hhk);
// Runs the next older hook of the chain that is running, or answers 0 at its end. Inside a hook
// the chain position is known, so hhk matters only outside one.
LRESULT CallNextHookEx(HHOOK hhk, int nCode, WPARAM wParam, LPARAM lParam);

namespace platform::user {

// Runs the calling thread's chain of idHook from its newest hook; 0 when the thread has none.
LRESULT CallHooks(int idHook, int code, WPARAM wParam, LPARAM lParam);
// The WH_CALLWNDPROC chain for a message about to reach a window procedure of this thread.
void CallWndProcHooks(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace platform::user
