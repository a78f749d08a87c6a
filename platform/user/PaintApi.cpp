/*
 * Hands out and releases the device contexts that draw on windows, and runs the cycle from
 * invalidating to painting. A window's DC draws on the surface of its top-level window; PlanDC
 * works out surface, origin and clip under the window manager's lock, MakeDC creates the DC and
 * records its owner, and ReleaseDC tells the display what it covered. The invalidate and validate
 * calls go through RedrawWindow. BeginPaint and EraseNow take the due flags off the window under
 * the lock and send the messages for them after letting it go, as handlers may call back into this
 * code.
 */
#include "platform/user/PaintApi.h"

#include "platform/display/Display.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Handles.h"
#include "platform/gdi/SurfaceDC.h"
#include "platform/kernel/LastError.h"
#include "platform/user/Caret.h"
#include "platform/user/MessageApi.h"
#include "platform/user/Painting.h"
#include "platform/user/Screen.h"
#include "platform/user/WindowApi.h"
#include "platform/user/WindowSurface.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using platform::gdi::Region;
using platform::gdi::RegionOp;
using platform::user::Window;
using platform::user::WindowManager;

// Which window each DC handed out belongs to, until it is released.
class DcTable {
public:
    static DcTable& Instance() {
        // Allocated once and not destroyed, so DCs can still be released while static objects are
        // being torn down at exit.
        static auto* table = new DcTable;
        return *table;
    }
    void Add(HDC dc, HWND hwnd) {
        std::lock_guard lock(m_mutex);
        m_owners[dc] = hwnd;
    }
    HWND Owner(HDC dc) const {
        std::lock_guard lock(m_mutex);
        const auto it = m_owners.find(dc);
        // Null means the DC did not come from here or has been released, which ReleaseDC and
        // WindowFromDC both rely on.
        return it == m_owners.end() ? nullptr : it->second;
    }
    bool Remove(HDC dc) {
        std::lock_guard lock(m_mutex);
        return m_owners.erase(dc) != 0;
    }

private:
    // Guards the table alone, apart from the window manager's lock.
    mutable std::mutex m_mutex;
    std::unordered_map<HDC, HWND> m_owners;
};

// What a DC of a window is made from, read under the window manager's lock.
struct DcPlan {
    // Shared ownership keeps the surface alive between the end of the lock and the creation of the
    // DC, even if the window goes away meanwhile.
    std::shared_ptr<platform::gdi::Surface> surface;
    platform::gdi::Pt origin;
    // In the surface's coordinates, like the origin, and not in the window's.
    Region clip;
    int width; // of the client area or window, which a right-to-left layout mirrors around
};

// The surface of DCs that draw nothing, of windows that never had one: one pixel, never drawn on.
const std::shared_ptr<platform::gdi::Surface>& MeasuringSurface() {
    static const std::shared_ptr<platform::gdi::Surface> surface =
        platform::gdi::Surface::Create(1, 1, platform::gdi::PixelFormat::Bgra32);
    return surface;
}

// Called once the window manager's lock has been let go. A DC that could not be made is not
// recorded, and the caller gets null.
HDC MakeDC(HWND hwnd, DcPlan plan) {
    const HDC dc = platform::gdi::CreateSurfaceDC(std::move(plan.surface), plan.origin, std::move(plan.clip),
                                                  plan.width);
    if (dc != nullptr) {
        DcTable::Instance().Add(dc, hwnd);
    }
    return dc;
}

HDC ScreenDC() {
    const auto overlay = platform::display::Current().Overlay();
    const RECT screen = platform::user::VirtualScreen();
    // The overlay's size in the logical pixels the screen DC draws in.
    const platform::gdi::Box logical =
        platform::gdi::Unscaled({0, 0, overlay->Width(), overlay->Height()}, overlay->Scale());
    // The origin undoes the virtual screen's offset: if the screen starts at -1920, the origin is
    // 1920 and a point at x -1920 lands in the overlay's first column.
    return MakeDC(WindowManager::Instance().Desktop(),
                  DcPlan{overlay,
                         {-static_cast<int>(screen.left), -static_cast<int>(screen.top)},
                         Region(logical),
                         logical.right});
}

DWORD StyleClipFlags(const Window& w) {
    return ((w.style & WS_CLIPCHILDREN) != 0 ? DCX_CLIPCHILDREN : 0) |
           ((w.style & WS_CLIPSIBLINGS) != 0 ? DCX_CLIPSIBLINGS : 0);
}

// Null stands for the whole screen, as in GetDC(nullptr).
bool IsScreen(HWND hwnd) {
    return hwnd == nullptr || hwnd == WindowManager::Instance().Desktop();
}

// Lock held. A region given in window coordinates, moved onto the window's surface.
Region OnSurface(const WindowManager& manager, const Window& w, Region region) {
    // The region came by value, so moving it leaves the caller's, such as a window's update
    // region, unchanged.
    const POINT offset = platform::user::SurfaceOffset(manager, w);
    region.Offset(offset.x, offset.y);
    return region;
}

// Lock held. The plan for a DC of the window; false when the window cannot have one.
bool PlanDC(WindowManager& manager, Window& w, HRGN screenRegion, DWORD flags, DcPlan& plan) {
    using namespace platform::user;
    Window* top = TopLevelOf(manager, w);
    if (top == nullptr) {
        return false;
    }
    // DCX_LOCKWINDOWUPDATE lets a caller draw on a window that is held back by the update lock,
    // provided the window itself has the visible style.
    const bool drawable =
        IsDrawable(manager, w) || ((flags & DCX_LOCKWINDOWUPDATE) != 0 && (w.style & WS_VISIBLE) != 0);
    Region clip = drawable ? VisibleRegion(manager, w, flags) : Region();
    // Replaces the clip by the window's own box within what is visible of its parent. Windows
    // directly on the desktop keep their own clip.
    if ((flags & DCX_PARENTCLIP) != 0 && w.parent != manager.Desktop()) {
        if (const Window* parent = manager.GetQuiet(w.parent)) {
            const Region own =
                OnSurface(manager, w, Region((flags & DCX_WINDOW) != 0 ? WindowBox(w) : ClientBox(w)));
            clip = Region::Combine(own, VisibleRegion(manager, *parent, 0), RegionOp::And);
        }
    }
    if ((flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN)) != 0) {
        Region given;
        if (const auto* object = platform::gdi::RegionFrom(screenRegion)) {
            // The caller's region is in screen coordinates: with the top-level window at 100,50, a
            // region starting at 120,60 starts at 20,10 on the surface. A handle that is no region
            // counts as empty, so intersecting leaves nothing to draw on and excluding changes
            // nothing. If both flags are given, intersecting wins.
            given = object->region;
            given.Offset(-top->rect.left, -top->rect.top);
        }
        clip = Region::Combine(clip, given, (flags & DCX_INTERSECTRGN) != 0 ? RegionOp::And : RegionOp::Diff);
    }
    if ((flags & (DCX_INTERSECTUPDATE | DCX_EXCLUDEUPDATE)) != 0) {
        clip = Region::Combine(clip, OnSurface(manager, w, w.update),
                               (flags & DCX_INTERSECTUPDATE) != 0 ? RegionOp::And : RegionOp::Diff);
        // Has to follow the combining above, which still needs the update region that is emptied
        // here.
        if ((flags & DCX_VALIDATE) != 0 && (flags & DCX_INTERSECTUPDATE) != 0) {
            w.update = Region();
        }
    }
    POINT origin = SurfaceOffset(manager, w);
    // A window DC has its origin at the window's corner, a client DC at the client area's. The
    // client rectangle is relative to the window, so it is simply added.
    if ((flags & DCX_WINDOW) == 0) {
        origin.x += w.client.left;
        origin.y += w.client.top;
    }
    const int width = static_cast<int>((flags & DCX_WINDOW) != 0 ? w.rect.right - w.rect.left
                                                                 : w.client.right - w.client.left);
    // A DC that can draw nothing (its window hidden) only measures: it takes the surface as it is,
    // or a stand-in while the window never had one, rather than have a surface made at each size a
    // hidden window passes through. The window's surface comes when it shows.
    std::shared_ptr<platform::gdi::Surface> surface;
    if (!clip.IsEmpty())
        surface = SurfaceFor(*top);
    else
        surface = top->surface ? top->surface : MeasuringSurface();
    plan = DcPlan{std::move(surface), {origin.x, origin.y}, std::move(clip), width};
    return plan.surface != nullptr;
}

// Screen DCs ignore the region and the flags. For other windows the plan is made under the lock
// and the DC after it.
HDC WindowDC(HWND hwnd, HRGN region, DWORD flags, bool styleFlags) {
    if (IsScreen(hwnd)) {
        return ScreenDC();
    }
    auto& manager = WindowManager::Instance();
    DcPlan plan;
    {
        auto lock = manager.Lock();
        Window* w = manager.Get(hwnd);
        if (w == nullptr) {
            return nullptr;
        }
        if (styleFlags) {
            flags |= StyleClipFlags(*w);
        }
        if (!PlanDC(manager, *w, region, flags, plan)) {
            return nullptr;
        }
    }
    return MakeDC(hwnd, std::move(plan));
}

// The rectangle or region given in client coordinates, in window coordinates; the whole client
// area (or window, with RDW_FRAME) when neither is given.
bool AreaOf(const Window& w, const RECT* rect, HRGN rgn, UINT flags, Region& area) {
    using namespace platform::user;
    // A region takes precedence over a rectangle when both are given.
    if (rgn != nullptr) {
        const auto* object = platform::gdi::RegionFrom(rgn);
        if (object == nullptr) {
            return false;
        }
        area = object->region;
    } else if (rect != nullptr) {
        // Sorts the sides, so a rectangle given as 30,10,10,20 covers 10,10 to 30,20 and is not
        // taken as empty.
        area =
            Region(platform::gdi::Box{std::min(rect->left, rect->right), std::min(rect->top, rect->bottom),
                                      std::max(rect->left, rect->right), std::max(rect->top, rect->bottom)});
    } else {
        // These boxes are in window coordinates already, so this returns before the shift below.
        area = Region((flags & RDW_FRAME) != 0 ? WindowBox(w) : ClientBox(w));
        return true;
    }
    // From client to window coordinates: with the client area at 4,23, a rectangle 0,0 to 10,10
    // becomes 4,23 to 14,33.
    area.Offset(w.client.left, w.client.top);
    return true;
}

// Sends the due WM_NCPAINT and WM_ERASEBKGND now.
void EraseNow(HWND hwnd) {
    auto& manager = WindowManager::Instance();
    bool frame = false;
    bool erase = false;
    {
        auto lock = manager.Lock();
        Window* w = manager.GetQuiet(hwnd);
        // A window that can't be drawn keeps its due flags, so the messages are still owed once it
        // can be.
        if (w == nullptr || !platform::user::IsDrawable(manager, *w)) {
            return;
        }
        // Reading and clearing in one step under the lock means that a nested or concurrent call
        // does not send the same message again.
        frame = std::exchange(w->frameDue, false);
        erase = std::exchange(w->eraseDue, false);
    }
    if (frame) {
        // A wParam of 1 in place of a region handle stands for the whole frame.
        SendMessageW(hwnd, WM_NCPAINT, 1, 0);
    }
    if (erase) {
        // The DC is clipped to the update region but does not validate it, so the area stays due
        // for WM_PAINT.
        if (const HDC dc = GetDCEx(hwnd, nullptr, DCX_CACHE | DCX_INTERSECTUPDATE)) {
            SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
            ReleaseDC(hwnd, dc);
        }
    }
}

// Returns a copy, because the messages sent while walking it can create, destroy or reorder
// children.
std::vector<HWND> ChildrenOf(HWND hwnd) {
    auto& manager = WindowManager::Instance();
    auto lock = manager.Lock();
    const Window* w = manager.GetQuiet(hwnd);
    return w != nullptr ? w->children : std::vector<HWND>{};
}

bool NeedsPaintNow(HWND hwnd) {
    auto& manager = WindowManager::Instance();
    auto lock = manager.Lock();
    const Window* w = manager.GetQuiet(hwnd);
    return w != nullptr && platform::user::NeedsPaint(manager, *w);
}

// RDW_UPDATENOW and RDW_ERASENOW: the window first, then the children the flags reach.
void PaintNow(HWND hwnd, UINT flags, bool children) {
    // RDW_UPDATENOW takes precedence over RDW_ERASENOW: WM_PAINT is sent straight to the window
    // procedure, and a handler that calls BeginPaint gets frame and background handled there.
    if ((flags & RDW_UPDATENOW) != 0) {
        if (NeedsPaintNow(hwnd)) {
            SendMessageW(hwnd, WM_PAINT, 0, 0);
        }
    } else {
        EraseNow(hwnd);
    }
    if (!children) {
        return;
    }
    // Every level below is visited, as true is passed on: whether children are reached is decided
    // for the first window alone. A child destroyed meanwhile is no longer found, so nothing is
    // sent to it.
    for (HWND child : ChildrenOf(hwnd)) {
        PaintNow(child, flags, true);
    }
}

// RDW_NOCHILDREN beats RDW_ALLCHILDREN. With neither, children are reached unless the window clips
// them out of its own drawing.
bool ReachesChildren(HWND hwnd, UINT flags) {
    if ((flags & RDW_NOCHILDREN) != 0) {
        return false;
    }
    if ((flags & RDW_ALLCHILDREN) != 0) {
        return true;
    }
    auto& manager = WindowManager::Instance();
    auto lock = manager.Lock();
    const Window* w = manager.GetQuiet(hwnd);
    return w != nullptr && (w->style & WS_CLIPCHILDREN) == 0;
}

void ReportDrawn(HWND hwnd, const RECT& area) {
    auto& manager = WindowManager::Instance();
    auto lock = manager.Lock();
    // Drawing on the screen goes to the overlay; other drawing is reported for the top-level
    // window, whose surface it landed on. A window already gone is reported to no one.
    if (hwnd == manager.Desktop()) {
        platform::display::Current().OverlayChanged(area);
        return;
    }
    const Window* w = manager.GetQuiet(hwnd);
    const Window* top = w != nullptr ? platform::user::TopLevelOf(manager, *w) : nullptr;
    if (top != nullptr) {
        platform::display::Current().RegionChanged(top->handle, area);
    }
}

} // namespace

HDC GetDC(HWND hWnd) {
    return WindowDC(hWnd, nullptr, DCX_CACHE, true);
}

HDC GetDCEx(HWND hWnd, HRGN hrgnClip, DWORD flags) {
    // The window's clip styles are added only without DCX_CACHE; a caller that passes it states
    // the clipping itself.
    return WindowDC(hWnd, hrgnClip, flags, (flags & DCX_CACHE) == 0);
}

HDC GetWindowDC(HWND hWnd) {
    return WindowDC(hWnd, nullptr, DCX_WINDOW | DCX_CACHE, true);
}

int ReleaseDC(HWND hWnd, HDC hDC) {
    const HWND owner = DcTable::Instance().Owner(hDC);
    // Fails for a DC not handed out here and for one that belongs to a different window. Null or
    // the desktop is accepted for a DC of any window.
    if (owner == nullptr || (hWnd != nullptr && hWnd != owner && !IsScreen(hWnd))) {
        return 0;
    }
    // What the DC may have drawn on, in the top-level window's (the surface's) coordinates: all it
    // stands for, not the clip its user selected last, which may be narrower than what was drawn
    // before it.
    RECT drawn{};
    // Has to be read before DeleteDC. The extent is in the surface's real pixels and is brought
    // back to logical ones by the scale.
    if (const auto* dc = platform::gdi::DcFrom(hDC)) {
        const platform::gdi::Box extent = platform::gdi::Unscaled(dc->Extent(), dc->Scale());
        drawn = RECT{extent.left, extent.top, extent.right, extent.bottom};
    }
    // The entry goes before the DC does: once deleted, the handle value could be given to a new DC
    // on another thread, whose entry would then be erased.
    DcTable::Instance().Remove(hDC);
    DeleteDC(hDC);
    ReportDrawn(owner, drawn);
    return 1;
}

HWND WindowFromDC(HDC hDC) {
    return DcTable::Instance().Owner(hDC);
}

HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint) {
    if (lpPaint == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto& manager = WindowManager::Instance();
    bool frame = false;
    bool erase = false;
    Region update;
    {
        auto lock = manager.Lock();
        Window* w = manager.Get(hWnd);
        if (w == nullptr) {
            return nullptr;
        }
        // Everything due is taken at the start. Whatever a message handler below invalidates is
        // then collected afresh and leads to another paint, and is not lost.
        frame = std::exchange(w->frameDue, false);
        erase = std::exchange(w->eraseDue, false);
        update = std::exchange(w->update, Region());
        w->internalPaint = false;
    }
    // Comes before any drawing, so the caret does not end up mixed with the new content; EndPaint
    // brings it back.
    platform::user::HideCaretWhileDrawing(hWnd);
    if (frame) {
        SendMessageW(hWnd, WM_NCPAINT, 1, 0);
    }
    DcPlan plan;
    RECT paint{};
    {
        auto lock = manager.Lock();
        // Looked up again, since the WM_NCPAINT handler may have destroyed the window; the earlier
        // pointer must not be kept across the message.
        Window* w = manager.Get(hWnd);
        if (w == nullptr || !PlanDC(manager, *w, nullptr, DCX_CACHE | StyleClipFlags(*w), plan)) {
            return nullptr;
        }
        // The clip comes from the saved region, because the window's own was emptied above. It may
        // reach into the frame, so it is cut to the client area.
        const Region client = update.Intersected(platform::user::ClientBox(*w));
        plan.clip = Region::Combine(plan.clip, OnSurface(manager, *w, client), RegionOp::And);
        if (!client.IsEmpty()) {
            const platform::gdi::Box box = client.Bounds();
            // rcPaint is in client coordinates: with the client area at 4,23, an update box of
            // 14,33 to 54,63 is given as 10,10 to 50,40.
            paint = RECT{box.left - w->client.left, box.top - w->client.top, box.right - w->client.left,
                         box.bottom - w->client.top};
        }
    }
    const HDC dc = MakeDC(hWnd, std::move(plan));
    *lpPaint = PAINTSTRUCT{};
    lpPaint->hdc = dc;
    lpPaint->rcPaint = paint;
    // True only when erasing was due and the handler returned 0, which leaves the background to
    // the caller. If no erase was due, no message is sent.
    lpPaint->fErase =
        erase && dc != nullptr && SendMessageW(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
    return dc;
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint) {
    if (lpPaint == nullptr) {
        return FALSE;
    }
    // The update region was already emptied by BeginPaint, so what remains is to release the DC,
    // which also reports the drawing.
    ReleaseDC(hWnd, lpPaint->hdc);
    platform::user::ShowCaretAfterDrawing(hWnd);
    return TRUE;
}

BOOL RedrawWindow(HWND hWnd, const RECT* lprcUpdate, HRGN hrgnUpdate, UINT flags) {
    auto& manager = WindowManager::Instance();
    // Null redraws from the desktop window, and InvalidateRect and the other short forms inherit
    // that.
    if (hWnd == nullptr) {
        hWnd = manager.Desktop();
    }
    {
        auto lock = manager.Lock();
        Window* w = manager.Get(hWnd);
        if (w == nullptr) {
            return FALSE;
        }
        Region area;
        if (!AreaOf(*w, lprcUpdate, hrgnUpdate, flags, area)) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        // Without RDW_INVALIDATE or RDW_VALIDATE the flags act on what is already due.
        platform::user::ChangeUpdate(manager, *w, area, flags);
    }
    // Outside the lock, as this sends messages. Without these flags the area just stays due until
    // a later paint.
    if ((flags & (RDW_UPDATENOW | RDW_ERASENOW)) != 0) {
        PaintNow(hWnd, flags, ReachesChildren(hWnd, flags));
    }
    return TRUE;
}

BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase) {
    // A null rectangle means the whole client area, through AreaOf.
    return RedrawWindow(hWnd, lpRect, nullptr, RDW_INVALIDATE | (bErase ? RDW_ERASE : 0));
}

BOOL InvalidateRgn(HWND hWnd, HRGN hRgn, BOOL bErase) {
    return RedrawWindow(hWnd, nullptr, hRgn, RDW_INVALIDATE | (bErase ? RDW_ERASE : 0));
}

BOOL ValidateRect(HWND hWnd, const RECT* lpRect) {
    return RedrawWindow(hWnd, lpRect, nullptr, RDW_VALIDATE);
}

BOOL ValidateRgn(HWND hWnd, HRGN hRgn) {
    return RedrawWindow(hWnd, nullptr, hRgn, RDW_VALIDATE);
}

int GetUpdateRgn(HWND hWnd, HRGN hRgn, BOOL bErase) {
    auto& manager = WindowManager::Instance();
    Region client;
    {
        auto lock = manager.Lock();
        const Window* w = manager.Get(hWnd);
        auto* object = platform::gdi::RegionFrom(hRgn);
        if (w == nullptr || object == nullptr) {
            return ERROR;
        }
        // The part of the update region in the client area, moved to client coordinates. The
        // window's own region is left as it is, so asking does not validate.
        client = w->update.Intersected(platform::user::ClientBox(*w));
        client.Offset(-w->client.left, -w->client.top);
        object->region = client;
    }
    // Erases after the copy was taken, so the caller gets the region as it stood before the
    // handlers ran.
    if (bErase && !client.IsEmpty()) {
        EraseNow(hWnd);
    }
    return static_cast<int>(client.Kind());
}

BOOL GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase) {
    const HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    const int kind = GetUpdateRgn(hWnd, rgn, bErase);
    // The rectangle is emptied even on failure; a null pointer just asks whether anything is due.
    if (lpRect != nullptr) {
        *lpRect = RECT{};
        if (kind != ERROR && kind != NULLREGION) {
            GetRgnBox(rgn, lpRect);
        }
    }
    DeleteObject(rgn);
    return kind != ERROR && kind != NULLREGION;
}

BOOL UpdateWindow(HWND hWnd) {
    if (!IsWindow(hWnd)) {
        return FALSE;
    }
    // Paints children as well, whatever the window's clip styles say, and sends WM_PAINT only
    // where painting is needed.
    PaintNow(hWnd, RDW_UPDATENOW, true);
    return TRUE;
}

BOOL LockWindowUpdate(HWND hWndLock) {
    auto& manager = WindowManager::Instance();
    HWND released = nullptr;
    {
        auto lock = manager.Lock();
        HWND& locked = platform::user::LockedWindow();
        if (hWndLock != nullptr) {
            // One window at a time can be locked: a second one is refused until the first is let
            // go, while locking the same one again succeeds.
            if (manager.Get(hWndLock) == nullptr || (locked != nullptr && locked != hWndLock)) {
                return FALSE;
            }
            locked = hWndLock;
            return TRUE;
        }
        // Null unlocks. The handle is taken out under the lock and redrawn after it, when the
        // window counts as unlocked.
        released = std::exchange(locked, nullptr);
    }
    if (released != nullptr) {
        // Drawing was held back during the lock, so the window, its frame and all its children are
        // marked due again; the painting itself follows later, as RDW_UPDATENOW is not given.
        RedrawWindow(released, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
    return TRUE;
}
