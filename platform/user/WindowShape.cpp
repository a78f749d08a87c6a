/*
 * Gives windows a shape and layered attributes, and passes changes on to the screen. Each call
 * looks the window up under the manager's lock and changes its stored state. A window directly on
 * the desktop is then published to the display, while a reshaped window inside another one makes
 * its parent repaint what it no longer covers.
 */
#include "platform/user/WindowApi.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Handles.h"
#include "platform/kernel/LastError.h"
#include "platform/user/PaintApi.h"
#include "platform/user/Painting.h"
#include "platform/user/WindowManager.h"
#include "platform/user/WindowSurface.h"

using platform::user::Window;
using platform::user::WindowManager;

namespace {

// Lock held. The window's area within its shape, in window coordinates.
platform::gdi::Region AreaOf(const Window& w) {
    platform::gdi::Region area(platform::user::WindowBox(w));
    // The intersection trims a shape that reaches past the window: on a 100 wide window, a shape
    // spanning 0 to 200 counts only up to 100.
    return w.shape ? platform::gdi::Region::Combine(area, *w.shape, platform::gdi::RegionOp::And) : area;
}

// Lock held. The parent shows again where a visible child's area shrank.
void UncoverParent(WindowManager& manager, const Window& w, const platform::gdi::Region& before) {
    Window* parent = w.parent != manager.Desktop() ? manager.GetQuiet(w.parent) : nullptr;
    if (parent == nullptr || (w.style & WS_VISIBLE) == 0) {
        return;
    }
    // The new shape must already be stored, since AreaOf reads it here. If a 100 wide window is
    // cut to its left 60 columns, columns 60 to 100 are uncovered; a shape that only grows leaves
    // nothing.
    platform::gdi::Region uncovered =
        platform::gdi::Region::Combine(before, AreaOf(w), platform::gdi::RegionOp::Diff);
    // Moves the region from window to parent window coordinates: with rect.left 10 and a parent
    // client.left of 4, it shifts right by 14.
    uncovered.Offset(w.rect.left + parent->client.left, w.rect.top + parent->client.top);
    platform::user::ChangeUpdate(manager, *parent, uncovered, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

} // namespace

int SetWindowRgn(HWND hWnd, HRGN hRgn, BOOL bRedraw) {
    auto& manager = WindowManager::Instance();
    {
        auto lock = manager.Lock();
        Window* w = manager.Get(hWnd);
        if (w == nullptr) {
            return 0;
        }
        const auto* given = hRgn != nullptr ? platform::gdi::RegionFrom(hRgn) : nullptr;
        if (hRgn != nullptr && given == nullptr) {
            // Failing returns come before DeleteObject, so the caller still has its region after
            // them.
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        const platform::gdi::Region before = AreaOf(*w);
        // The region is copied into the window, which is why the handle can be deleted below. A
        // null hRgn removes the shape.
        w->shape = given != nullptr ? std::optional(given->region) : std::nullopt;
        if (w->parent == manager.Desktop()) {
            platform::user::PublishTopLevel(*w);
        } else {
            UncoverParent(manager, *w, before);
        }
    }
    // The window owns the region from here on.
    if (hRgn != nullptr) {
        DeleteObject(hRgn);
    }
    if (bRedraw) {
        RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
    return 1;
}

int GetWindowRgn(HWND hWnd, HRGN hRgn) {
    auto& manager = WindowManager::Instance();
    auto lock = manager.Lock();
    const Window* w = manager.Get(hWnd);
    auto* into = platform::gdi::RegionFrom(hRgn);
    if (w == nullptr || into == nullptr || !w->shape) {
        return ERROR;
    }
    // Hands back the shape as it was set, not trimmed to the window's rectangle.
    into->region = *w->shape;
    return static_cast<int>(into->region.Kind());
}

BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF crKey, BYTE bAlpha, DWORD dwFlags) {
    auto& manager = WindowManager::Instance();
    auto lock = manager.Lock();
    Window* w = manager.Get(hwnd);
    if (w == nullptr) {
        return FALSE;
    }
    if ((w->exStyle & WS_EX_LAYERED) == 0 || (dwFlags & ~(LWA_COLORKEY | LWA_ALPHA)) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Key and alpha are stored whatever the flags say; PublishTopLevel passes on only those whose
    // flag is set.
    w->layeredFlags = dwFlags;
    w->layeredKey = crKey;
    w->layeredAlpha = bAlpha;
    if (w->parent == manager.Desktop()) {
        platform::user::PublishTopLevel(*w);
    }
    return TRUE;
}
