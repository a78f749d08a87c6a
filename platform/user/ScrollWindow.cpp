/*
 * Scrolls part of a DC or window by moving the pixels that stay visible and working out the area
 * they uncover. ScrollPixels does this for both entry points; ScrollDC only reports the result.
 * ScrollWindowEx also shifts the pending update region, invalidates the uncovered area and moves
 * child windows when asked. It holds the window manager's lock while it reads or changes window
 * data, but not while it draws or moves children, so it looks the window up again after drawing.
 */
#include "platform/user/ScrollWindow.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Handles.h"
#include "platform/kernel/LastError.h"
#include "platform/user/Caret.h"
#include "platform/user/PaintApi.h"
#include "platform/user/Painting.h"
#include "platform/user/WindowApi.h"
#include "platform/user/WindowManager.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using platform::gdi::Box;
using platform::gdi::Region;
using platform::gdi::RegionOp;

// Swapped edges are put in order, so the box never has a negative width or height.
Box BoxOf(const RECT& r) {
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

// Copies the pixels of `dest` from where they lie (dx, dy) before it, through a snapshot so that
// source and destination may overlap.
void MovePixels(platform::gdi::Surface& surface, const Region& dest, int dx, int dy) {
    if (dest.IsEmpty()) {
        return;
    }
    // The snapshot covers the whole bounding box of `dest`, shifted back by the distance, and
    // nothing here checks that this lies on the surface. ScrollPixels ensures that it stays within
    // the bounds of the scrolled source by intersecting with the shifted source first.
    const Box b = dest.Bounds();
    const int bpp = surface.PixelBytes();
    const auto rowBytes = static_cast<std::size_t>(b.right - b.left) * bpp;
    std::vector<BYTE> snapshot(rowBytes * static_cast<std::size_t>(b.bottom - b.top));
    for (int y = b.top; y < b.bottom; ++y) {
        std::memcpy(snapshot.data() + rowBytes * static_cast<std::size_t>(y - b.top),
                    surface.Row(y - dy) + static_cast<std::size_t>(b.left - dx) * bpp, rowBytes);
    }
    // Only the rectangles of the region are written, so pixels in the gaps of its bounding box
    // stay as they were.
    dest.ForEachRect([&](int l, int t, int r, int bottom) {
        for (int y = t; y < bottom; ++y) {
            std::memcpy(surface.Row(y) + static_cast<std::size_t>(l) * bpp,
                        snapshot.data() + rowBytes * static_cast<std::size_t>(y - b.top) +
                            static_cast<std::size_t>(l - b.left) * bpp,
                        static_cast<std::size_t>(r - l) * bpp);
        }
    });
}

// Scrolls within what the DC may draw on; returns the uncovered area in logical coordinates. On a
// surface of a whole-number scale the pixels move by the scaled distance; at a scale between, a
// logical pixel's device edges do not all move by the same number of device pixels, so the whole
// area is painted anew instead.
bool ScrollPixels(HDC dc, int dx, int dy, const RECT* scroll, const RECT* clip, Region& uncovered) {
    auto* context = platform::gdi::DcFrom(dc);
    if (context == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    const platform::gdi::DeviceScale scale = context->Scale();
    const Region visible = context->ClipArea();
    Region affected = scroll != nullptr ? visible.Intersected(context->ToDevice(*scroll)) : visible;
    // Taken before the clip is applied: pixels from outside the clip rectangle may move into it,
    // while only pixels inside it are changed.
    const Region source = affected;
    if (clip != nullptr) {
        affected = affected.Intersected(context->ToDevice(*clip));
    }
    Region moved;
    // The scale counts in quarters, so a multiple of 4 is a whole number. Otherwise `moved` stays
    // empty and the difference below makes the whole affected area uncovered.
    if (scale.Quarters() % 4 == 0) {
        const int deviceDx = scale.ToDevice(dx), deviceDy = scale.ToDevice(dy);
        moved = source;
        moved.Offset(deviceDx, deviceDy);
        // With an area from 0 to 100 and dy of -10, the shifted source is -10 to 90 and the part
        // kept is 0 to 90, which leaves 90 to 100 uncovered.
        moved = Region::Combine(moved, affected, RegionOp::And);
        MovePixels(context->Target(), moved, deviceDx, deviceDy);
    }
    uncovered = Region::Combine(affected, moved, RegionOp::Diff).Unscaled(scale);
    // The unscaled region still counts from the surface's origin; taking away where the DC's (0,
    // 0) lies there makes it relative to the DC.
    const platform::gdi::Pt origin = context->ToSurface(0, 0);
    uncovered.Offset(-origin.x, -origin.y);
    return true;
}

// Both outputs are optional. A handle that yields no region object is skipped, and an empty area
// gives an all-zero rectangle.
void Report(const Region& uncovered, HRGN hrgnUpdate, LPRECT lprcUpdate) {
    if (auto* object = platform::gdi::RegionFrom(hrgnUpdate)) {
        object->region = uncovered;
    }
    if (lprcUpdate != nullptr) {
        const Box b = uncovered.Bounds();
        *lprcUpdate = uncovered.IsEmpty() ? RECT{} : RECT{b.left, b.top, b.right, b.bottom};
    }
}

// Lock held. The part of the window's update region in the scrolled area moves with the pixels.
void MoveUpdate(platform::user::Window& w, const Box& scroll, const Box& affected, int dx, int dy) {
    // The part to move is picked out before the affected area is cleared from the update region.
    // Pending paint at 50 to 60 scrolled by -10 ends at 40 to 50; what would land outside the
    // affected area is dropped, and pending paint outside that area stays. Both boxes must be in
    // the coordinates of w.update.
    Region inside = w.update.Intersected(scroll);
    inside.Offset(dx, dy);
    w.update = Region::Combine(Region::Combine(w.update, Region(affected), RegionOp::Diff),
                               inside.Intersected(affected), RegionOp::Or);
}

// Lock held. The children whose rectangles meet the scrolled area (all of them without one).
std::vector<HWND> ChildrenIn(const platform::user::WindowManager& manager, const platform::user::Window& w,
                             const RECT* scroll) {
    // Handles are collected rather than pointers, because the caller uses them after releasing the
    // lock.
    std::vector<HWND> found;
    for (HWND hwnd : w.children) {
        const platform::user::Window* child = manager.GetQuiet(hwnd);
        RECT meet{};
        if (child != nullptr && (scroll == nullptr || IntersectRect(&meet, &child->rect, scroll))) {
            found.push_back(hwnd);
        }
    }
    return found;
}

} // namespace

// Leaves update regions and child windows alone: repainting the reported area is up to the caller.
BOOL ScrollDC(HDC hDC, int dx, int dy, const RECT* lprcScroll, const RECT* lprcClip, HRGN hrgnUpdate,
              LPRECT lprcUpdate) {
    Region uncovered;
    if (!ScrollPixels(hDC, dx, dy, lprcScroll, lprcClip, uncovered)) {
        return FALSE;
    }
    Report(uncovered, hrgnUpdate, lprcUpdate);
    return TRUE;
}

int ScrollWindowEx(HWND hWnd, int dx, int dy, const RECT* prcScroll, const RECT* prcClip, HRGN hrgnUpdate,
                   LPRECT prcUpdate, UINT flags) {
    using namespace platform::user;
    auto& manager = WindowManager::Instance();
    RECT client{};
    std::vector<HWND> children;
    {
        auto lock = manager.Lock();
        Window* w = manager.Get(hWnd);
        if (w == nullptr) {
            return ERROR;
        }
        client = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
        if ((flags & SW_SCROLLCHILDREN) != 0) {
            children = ChildrenIn(manager, *w, prcScroll);
        }
    }
    // Both rectangles are cut to the client area, and a null one means all of it. One lying wholly
    // outside becomes empty, so no pixels move.
    RECT scroll = client;
    if (prcScroll != nullptr) {
        IntersectRect(&scroll, &client, prcScroll);
    }
    RECT clip = client;
    if (prcClip != nullptr) {
        IntersectRect(&clip, &client, prcClip);
    }
    // The caret is hidden first, or its image would be moved along with the pixels. It is shown
    // again before the error return below, so a failed scroll restores it too.
    HideCaretWhileDrawing(hWnd);
    Region uncovered;
    const HDC dc = GetDC(hWnd);
    const bool scrolled = dc != nullptr && ScrollPixels(dc, dx, dy, &scroll, &clip, uncovered);
    if (dc != nullptr) {
        ReleaseDC(hWnd, dc);
    }
    {
        auto lock = manager.Lock();
        if (Window* w = manager.GetQuiet(hWnd); w != nullptr && scrolled) {
            Box affected = BoxOf(scroll);
            const Box clipBox = BoxOf(clip);
            affected = {std::max(affected.left, clipBox.left), std::max(affected.top, clipBox.top),
                        std::min(affected.right, clipBox.right), std::min(affected.bottom, clipBox.bottom)};
            Box scrollBox = BoxOf(scroll);
            // The update region counts from the same origin as w->client, so the client-relative
            // boxes are shifted by the client area's corner.
            for (Box* b : {&scrollBox, &affected}) {
                *b = {b->left + w->client.left, b->top + w->client.top, b->right + w->client.left,
                      b->bottom + w->client.top};
            }
            // Must come before the invalidation, or the newly uncovered strip would itself be
            // shifted by the scroll distance.
            MoveUpdate(*w, scrollBox, affected, dx, dy);
            if ((flags & SW_INVALIDATE) != 0) {
                Region area = uncovered;
                area.Offset(w->client.left, w->client.top);
                ChangeUpdate(manager, *w, area, RDW_INVALIDATE | ((flags & SW_ERASE) != 0 ? RDW_ERASE : 0));
            }
        }
    }
    // Each child's screen position is converted to the parent's client coordinates and shifted by
    // the distance. The zero size is ignored because of SWP_NOSIZE. This runs without the lock,
    // since SetWindowPos can send messages to window procedures.
    for (HWND child : children) {
        RECT r{};
        GetWindowRect(child, &r);
        POINT topLeft{r.left, r.top};
        ScreenToClient(hWnd, &topLeft);
        SetWindowPos(child, nullptr, topLeft.x + dx, topLeft.y + dy, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowCaretAfterDrawing(hWnd);
    if (!scrolled) {
        return ERROR;
    }
    Report(uncovered, hrgnUpdate, prcUpdate);
    return static_cast<int>(uncovered.Kind());
}

BOOL ScrollWindow(HWND hWnd, int XAmount, int YAmount, const RECT* lpRect, const RECT* lpClipRect) {
    // Without a rectangle the whole client area scrolls and the children go along; with one they
    // stay where they are. A clip rectangle alone does not hold them back.
    const UINT flags = SW_INVALIDATE | SW_ERASE | (lpRect == nullptr ? SW_SCROLLCHILDREN : 0);
    return ScrollWindowEx(hWnd, XAmount, YAmount, lpRect, lpClipRect, nullptr, nullptr, flags) != ERROR;
}
