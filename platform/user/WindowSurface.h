#pragma once
// Where a window's pixels are: its top-level window's surface, the part of it the window may draw
// on, and what the display is told about top-level windows. Everything here runs with the window
// manager's lock held.

#include "platform/gdi/Region.h"
#include "platform/user/WindowManager.h"

namespace platform::user {

// The top-left corner of the window rectangle in screen coordinates.
POINT WindowScreenOrigin(const WindowManager& manager, const Window& window);
// The window itself when it is top-level; null for the desktop.
Window* TopLevelOf(const WindowManager& manager, const Window& window);
// It and every ancestor have WS_VISIBLE, and none stopped redrawing or is locked.
bool IsDrawable(const WindowManager& manager, const Window& window);

// In window coordinates (relative to the window rectangle's top-left corner).
gdi::Box WindowBox(const Window& window);
gdi::Box ClientBox(const Window& window);
// Where window coordinates of the window fall on its top-level window's surface.
POINT SurfaceOffset(const WindowManager& manager, const Window& window);

// The part of the window (DCX_WINDOW) or of its client area that a DC may draw on, in its
// top-level window's surface coordinates. DCX_CLIPSIBLINGS and DCX_CLIPCHILDREN take out
// siblings above it and its children; ancestors always clip.
gdi::Region VisibleRegion(const WindowManager& manager, const Window& window, DWORD dcxFlags);

// The top-level window's surface, made or resized to its window rectangle keeping the pixels
// both sizes share.
std::shared_ptr<gdi::Surface> SurfaceFor(Window& topLevel);
// Tells the display where a top-level window is, whether it shows, and the stacking order.
void PublishTopLevel(Window& topLevel);
void PublishZOrder(const WindowManager& manager);
// The window left the table: a lock on it ends, and the display forgets a top-level one.
void ForgetWindow(const WindowManager& manager, Window& window, bool wasTopLevel);

// The window LockWindowUpdate holds, or null.
HWND& LockedWindow();

} // namespace platform::user
