/*
 * Works out where a window's pixels lie on the surface it shares with its whole top-level window,
 * and reports top-level windows to the display. Positions build up from parent-relative rectangles
 * to an offset on that surface, and visible regions are cut down in those same surface
 * coordinates. Surfaces are made on demand and replaced when size or scale changes. Publishing a
 * window first brings its surface up to date, then sends its placement; stacking order is sent
 * separately.
 */
#include "platform/user/WindowSurface.h"

#include "platform/display/Display.h"
#include "platform/user/IconPicture.h"
#include "platform/user/ManagerFrame.h"
#include "platform/user/PaintApi.h"

#include <algorithm>
#include <cstring>

namespace platform::user {
namespace {

gdi::Box Shifted(gdi::Box box, POINT by) {
    return {box.left + by.x, box.top + by.y, box.right + by.x, box.bottom + by.y};
}

// Right and bottom edges are exclusive, so boxes spanning 0 to 10 and 10 to 20 touch without
// overlapping.
bool Overlaps(const gdi::Box& a, const gdi::Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The window's area (within its shape, when it has one), its top-left corner moved to `at`.
gdi::Region ShapeOf(const Window& window, POINT at) {
    gdi::Region area(WindowBox(window));
    if (window.shape) {
        area = gdi::Region::Combine(area, *window.shape, gdi::RegionOp::And);
    }
    area.Offset(at.x, at.y);
    return area;
}

bool IsTopLevel(const WindowManager& manager, const Window& window) {
    return window.parent == manager.Desktop();
}

// Takes the areas of the visible windows in `windows` out of the region; `offset` moves each
// window's parent-relative rectangle onto the surface.
void ExcludeWindows(const WindowManager& manager, gdi::Region& region, const std::vector<HWND>& windows,
                    std::size_t count, POINT offset) {
    // Only the first `count` entries are looked at, which lets a caller stop at a window's own
    // place in the list. The loop also ends once nothing is left to cut.
    for (std::size_t i = 0; i < count && !region.IsEmpty(); ++i) {
        const Window* other = manager.GetQuiet(windows[i]);
        if (other == nullptr || (other->style & WS_VISIBLE) == 0) {
            continue;
        }
        const POINT at{other->rect.left + offset.x, other->rect.top + offset.y};
        // A cheap test against the bounding box that avoids building and subtracting a region for
        // windows that lie elsewhere.
        if (Overlaps(Shifted(WindowBox(*other), at), region.Bounds())) {
            region = gdi::Region::Combine(region, ShapeOf(*other, at), gdi::RegionOp::Diff);
        }
    }
}

// The client area as far as it lies inside the window: a frame calculation may put it partly
// outside, and nothing is ever drawn beyond the window's own rectangle, where its parent and
// siblings show.
gdi::Box ShownClientBox(const Window& window) {
    const gdi::Box client = ClientBox(window), all = WindowBox(window);
    return {std::max(client.left, all.left), std::max(client.top, all.top), std::min(client.right, all.right),
            std::min(client.bottom, all.bottom)};
}

display::WindowKind KindOf(const Window& topLevel) {
    // A desktop bar is managed, as a dock, whatever its style.
    if (topLevel.reservedEdge) {
        return display::WindowKind::Floating;
    }
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME. Comparing with the whole mask
    // keeps a window that has just a border from counting as framed.
    if ((topLevel.style & WS_CAPTION) == WS_CAPTION) {
        return display::WindowKind::Framed;
    }
    return (topLevel.style & WS_POPUP) != 0 && !topLevel.floatingFrame ? display::WindowKind::Popup
                                                                       : display::WindowKind::Floating;
}

// The picture of the window's icon (WM_SETICON's, else the class's; the large one first), made once
// for each icon it shows.
std::shared_ptr<const gdi::Surface> PictureOf(Window& topLevel) {
    const WindowClass* wc = topLevel.windowClass.get();
    HICON shown = nullptr;
    for (HICON icon : {topLevel.iconBig, wc != nullptr ? wc->icon : nullptr, topLevel.iconSmall,
                       wc != nullptr ? wc->iconSmall : nullptr}) {
        if (icon != nullptr) {
            shown = icon;
            break;
        }
    }
    // The picture is rebuilt only when the chosen handle differs from the one it was made from.
    // When no icon is left, the stored picture is dropped too.
    if (shown != topLevel.pictureOf) {
        topLevel.pictureOf = shown;
        topLevel.picture = shown != nullptr ? IconPicture(shown) : nullptr;
    }
    return topLevel.picture;
}

} // namespace

POINT WindowScreenOrigin(const WindowManager& manager, const Window& window) {
    const Window* parent = manager.GetQuiet(window.parent);
    // A top-level rectangle is already in screen coordinates; any other is relative to its
    // parent's client area, so that origin is added.
    if (parent == nullptr || IsTopLevel(manager, window)) {
        return POINT{window.rect.left, window.rect.top};
    }
    const POINT origin = manager.ClientOrigin(*parent);
    return POINT{origin.x + window.rect.left, origin.y + window.rect.top};
}

Window* TopLevelOf(const WindowManager& manager, const Window& window) {
    // Looks the window up again by its handle, which gives a pointer the caller may change and
    // yields null if the handle is no longer known.
    Window* w = manager.GetQuiet(window.handle);
    while (w != nullptr && w->handle != manager.Desktop() && !IsTopLevel(manager, *w)) {
        w = manager.GetQuiet(w->parent);
    }
    return w != nullptr && w->handle != manager.Desktop() ? w : nullptr;
}

bool IsDrawable(const WindowManager& manager, const Window& window) {
    const HWND locked = LockedWindow();
    // The walk ends before the desktop, so the desktop's own state has no say. One hidden,
    // redraw-off or locked ancestor is enough to stop drawing in everything below it.
    for (const Window* w = &window; w != nullptr && w->handle != manager.Desktop();
         w = manager.GetQuiet(w->parent)) {
        if ((w->style & WS_VISIBLE) == 0 || w->redrawOff || w->handle == locked) {
            return false;
        }
    }
    return true;
}

gdi::Box WindowBox(const Window& window) {
    return {0, 0, window.rect.right - window.rect.left, window.rect.bottom - window.rect.top};
}

gdi::Box ClientBox(const Window& window) {
    return {window.client.left, window.client.top, window.client.right, window.client.bottom};
}

POINT SurfaceOffset(const WindowManager& manager, const Window& window) {
    const Window* top = TopLevelOf(manager, window);
    if (top == nullptr) {
        return POINT{0, 0};
    }
    const POINT origin = WindowScreenOrigin(manager, window);
    // Both points are in screen coordinates, so their difference is the place on the surface. A
    // top-level window at 100, 50 with a child whose corner is at 114, 84 gives 14, 34; for the
    // top-level window itself it is 0, 0.
    return POINT{origin.x - top->rect.left, origin.y - top->rect.top};
}

gdi::Region VisibleRegion(const WindowManager& manager, const Window& window, DWORD dcxFlags) {
    const POINT offset = SurfaceOffset(manager, window);
    // From here on the region stays in surface coordinates, so each box or shape is shifted by its
    // own window's offset before it is combined.
    gdi::Region region(
        Shifted((dcxFlags & DCX_WINDOW) != 0 ? WindowBox(window) : ShownClientBox(window), offset));
    if (window.shape) {
        region = gdi::Region::Combine(region, ShapeOf(window, offset), gdi::RegionOp::And);
    }
    if ((dcxFlags & DCX_CLIPCHILDREN) != 0) {
        // Children's rectangles count from the client area's corner, not the window's, hence the
        // added client position.
        const POINT clientOffset{offset.x + window.client.left, offset.y + window.client.top};
        ExcludeWindows(manager, region, window.children, window.children.size(), clientOffset);
    }
    // Each ancestor's client area bounds what is inside it, and siblings stacked above clip a
    // window that asks for it.
    const Window* w = &window;
    // The caller's flag decides this for the window itself; for each ancestor, its own
    // WS_CLIPSIBLINGS style decides. The loop ends at the top-level window, so other top-level
    // windows are not cut out here.
    bool clipSiblings = (dcxFlags & DCX_CLIPSIBLINGS) != 0;
    while (!IsTopLevel(manager, *w)) {
        const Window* parent = manager.GetQuiet(w->parent);
        if (parent == nullptr) {
            // With the chain to the top-level window broken there is no place to draw, so the
            // region is empty.
            return {};
        }
        const POINT parentOffset = SurfaceOffset(manager, *parent);
        const POINT clientOffset{parentOffset.x + parent->client.left, parentOffset.y + parent->client.top};
        region = region.Intersected(Shifted(ShownClientBox(*parent), parentOffset));
        if (parent->shape) {
            region = gdi::Region::Combine(region, ShapeOf(*parent, parentOffset), gdi::RegionOp::And);
        }
        if (clipSiblings) {
            const auto& siblings = parent->children;
            const auto self = std::find(siblings.begin(), siblings.end(), w->handle);
            // Children are listed from the top of the stack down, so the entries before this one
            // are those above it. In a list of four, the third window loses the areas of the first
            // two.
            ExcludeWindows(manager, region, siblings, static_cast<std::size_t>(self - siblings.begin()),
                           clientOffset);
        }
        w = parent;
        clipSiblings = (w->style & WS_CLIPSIBLINGS) != 0;
    }
    return region;
}

std::shared_ptr<gdi::Surface> SurfaceFor(Window& topLevel) {
    // The surface is the window's size on the screen's device pixels, which its DCs draw on at
    // the screen's scale.
    const gdi::DeviceScale scale = display::Current().Scale();
    // At least one pixel each way, so a window with an empty rectangle still asks for a surface of
    // valid size.
    const int width = std::max(1, scale.ToDevice(static_cast<int>(topLevel.rect.right - topLevel.rect.left)));
    const int height =
        std::max(1, scale.ToDevice(static_cast<int>(topLevel.rect.bottom - topLevel.rect.top)));
    if (topLevel.surface && topLevel.surface->Width() == width && topLevel.surface->Height() == height &&
        topLevel.surface->Scale() == scale) {
        // Returning the same object keeps its pixels and spares the display a SurfaceChanged call.
        return topLevel.surface;
    }
    std::shared_ptr<gdi::Surface> surface = gdi::Surface::Create(width, height, gdi::PixelFormat::Bgra32);
    if (!surface) {
        // If creation fails, the old surface stays in use. It may have another size, or be null if
        // there was none, so callers must allow for both.
        return topLevel.surface;
    }
    surface->SetScale(scale);
    // A surface nothing was drawn on holds only the zeros the new one starts with; one of another
    // scale is painted anew.
    if (const auto& old = topLevel.surface; old && !old->Untouched() && old->Scale() == scale) {
        const int rows = std::min(height, old->Height());
        // Four bytes per Bgra32 pixel. Going from 300 by 200 to 200 by 250 device pixels copies
        // 200 rows of 800 bytes; the 50 new rows stay zero.
        const auto bytes = static_cast<std::size_t>(std::min(width, old->Width())) * 4;
        for (int y = 0; y < rows; ++y) {
            // Copied row by row through Row(), since surfaces of different widths don't have their
            // rows at the same distances.
            std::memcpy(surface->Row(y), old->Row(y), bytes);
        }
    }
    // The window takes the new surface before the display is told of it.
    topLevel.surface = surface;
    display::Current().SurfaceChanged(topLevel.handle, surface);
    return surface;
}

void PublishTopLevel(Window& topLevel) {
    // Done first so that the display has a surface of the current size before it receives the
    // placement.
    SurfaceFor(topLevel);
    const WindowManager& manager = WindowManager::Instance();
    display::WindowPlacement placement;
    placement.rect = topLevel.rect;
    placement.visible = (topLevel.style & WS_VISIBLE) != 0;
    placement.kind = KindOf(topLevel);
    // When no frame is worked out, an empty rectangle is sent.
    placement.frame = ManagerFrameOf(manager, topLevel).value_or(RECT{});
    placement.owner = topLevel.owner;
    placement.icon = PictureOf(topLevel);
    placement.minimized = (topLevel.style & WS_MINIMIZE) != 0;
    placement.maximized = (topLevel.style & WS_MAXIMIZE) != 0;
    placement.title = topLevel.text;
    placement.shape = topLevel.shape;
    placement.reservedEdge = topLevel.reservedEdge;
    placement.leastSize = topLevel.leastSize;
    placement.maximizable = (topLevel.style & WS_MAXIMIZEBOX) != 0;
    placement.minimizable = (topLevel.style & WS_MINIMIZEBOX) != 0;
    placement.sizable = (topLevel.style & WS_THICKFRAME) != 0;
    // Stored key and alpha count only while the window has WS_EX_LAYERED; otherwise the placement
    // keeps its defaults for both.
    if ((topLevel.exStyle & WS_EX_LAYERED) != 0) {
        if ((topLevel.layeredFlags & LWA_COLORKEY) != 0) {
            placement.colorKey = topLevel.layeredKey;
        }
        if ((topLevel.layeredFlags & LWA_ALPHA) != 0) {
            placement.alpha = topLevel.layeredAlpha;
        }
    }
    display::Current().WindowPlaced(topLevel.handle, placement);
}

void PublishZOrder(const WindowManager& manager) {
    const auto& all = manager.DesktopWindow().children;
    std::vector<HWND> order;
    order.reserve(all.size());
    // Two passes put all topmost windows ahead of the others and keep the list's order within each
    // group. If only the second of three windows is topmost, the order sent is second, first,
    // third.
    for (bool topmost : {true, false}) {
        for (HWND hwnd : all) {
            const Window* w = manager.GetQuiet(hwnd);
            if (w != nullptr && ((w->exStyle & WS_EX_TOPMOST) != 0) == topmost) {
                order.push_back(hwnd);
            }
        }
    }
    display::Current().ZOrderChanged(order);
}

void ForgetWindow(const WindowManager& manager, Window& window, bool wasTopLevel) {
    // Without this, a destroyed window's handle would stay locked, and a later window given the
    // same handle value could not draw.
    if (LockedWindow() == window.handle) {
        LockedWindow() = nullptr;
    }
    window.surface.reset();
    if (wasTopLevel) {
        // A null surface tells the display to let go of this window's pixels; the stacking order
        // is then sent again without it.
        display::Current().SurfaceChanged(window.handle, nullptr);
        PublishZOrder(manager);
    }
}

HWND& LockedWindow() {
    // One lock for the whole process, handed out by reference so that callers set and clear it
    // through this function.
    static HWND locked = nullptr;
    return locked;
}

} // namespace platform::user
