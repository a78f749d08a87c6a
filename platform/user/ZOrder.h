#pragma once
// The stacking of sibling windows. Top-level windows stand in two bands, the topmost ones above
// the rest; an owned window stays above its owner, so moving an owner up brings its owned
// windows along. Everything here runs with the window manager's lock held.

#include "platform/user/WindowManager.h"

namespace platform::user {

// Where a window newly linked under the parent goes: the top of its band.
std::size_t TopOfBand(const WindowManager& manager, const Window& parent, const Window& window);
// Moves the window as SetWindowPos's hWndInsertAfter says (HWND_TOPMOST and HWND_NOTOPMOST change
// a top-level window's band), then, unless told otherwise, lifts owned windows above their owners.
void Restack(WindowManager& manager, Window& window, HWND insertAfter, bool keepOwnersOrder);
// Only windows the window owns stand above it in its band.
bool IsTopOfBand(const WindowManager& manager, const Window& window);

} // namespace platform::user
