#include "platform/user/Painting.h"

#include "platform/gdi/Gdi.h"
#include "platform/user/PaintApi.h"
#include "platform/user/WindowSurface.h"

namespace platform::user {
namespace {

using gdi::Region;
using gdi::RegionOp;

void Wake(const Window& window) {
    if (window.queue) {
        window.queue->NotePaint();
    }
}

// Where the child's window rectangle lies in its parent's window coordinates.
gdi::Box ChildBox(const Window& parent, const Window& child) {
    return {child.rect.left + parent.client.left, child.rect.top + parent.client.top,
            child.rect.right + parent.client.left, child.rect.bottom + parent.client.top};
}

bool ReachesChildren(const Window& window, UINT flags) {
    if ((flags & RDW_NOCHILDREN) != 0) {
        return false;
    }
    return (flags & RDW_ALLCHILDREN) != 0 || (window.style & WS_CLIPCHILDREN) == 0;
}

// Lock held. Depth first, each window before its children.
HWND Search(const WindowManager& manager, const std::vector<HWND>& windows, DWORD threadId,
            const MessageFilter& filter, bool& anyLeft) {
    for (HWND hwnd : windows) {
        const Window* w = manager.GetQuiet(hwnd);
        if (w == nullptr || (w->style & WS_VISIBLE) == 0) {
            continue;
        }
        if (w->threadId == threadId && NeedsPaint(manager, *w)) {
            anyLeft = true;
            if (filter.Matches(hwnd, WM_PAINT)) {
                return hwnd;
            }
        }
        if (HWND found = Search(manager, w->children, threadId, filter, anyLeft)) {
            return found;
        }
    }
    return nullptr;
}

bool SameSize(const RECT& a, const RECT& b) {
    return a.right - a.left == b.right - b.left && a.bottom - a.top == b.bottom - b.top;
}

// Lock held. The frame, and the strips of client area that the window gained, where nothing of the
// client was drawn yet; the whole window when the client moved within it, since what it drew stayed
// where it was.
Region FrameAndGainedClient(const Window& w, const PositionChange& change) {
    if (w.client.left != change.oldClient.left || w.client.top != change.oldClient.top) {
        return Region(WindowBox(w));
    }
    const gdi::Box kept{w.client.left, w.client.top,
                        w.client.left + (change.oldClient.right - change.oldClient.left),
                        w.client.top + (change.oldClient.bottom - change.oldClient.top)};
    return Region::Combine(Region(WindowBox(w)), Region(kept).Intersected(ClientBox(w)), RegionOp::Diff);
}

// Lock held. What a change of size spoils: the whole window when its class redraws on that change,
// else the frame and the strips of client area it gained.
Region SpoiltBySize(const Window& w, const PositionChange& change) {
    const UINT classStyle = w.windowClass ? w.windowClass->style : 0;
    const bool wider = w.rect.right - w.rect.left != change.oldRect.right - change.oldRect.left;
    const bool taller = w.rect.bottom - w.rect.top != change.oldRect.bottom - change.oldRect.top;
    if ((change.flags & SWP_NOCOPYBITS) != 0 || ((classStyle & CS_HREDRAW) != 0 && wider) ||
        ((classStyle & CS_VREDRAW) != 0 && taller)) {
        return Region(WindowBox(w));
    }
    return FrameAndGainedClient(w, change);
}

} // namespace

void ChangeUpdate(WindowManager& manager, Window& window, const Region& area, UINT flags) {
    Region part = area.Intersected((flags & RDW_FRAME) != 0 ? WindowBox(window) : ClientBox(window));
    if ((flags & RDW_INVALIDATE) != 0 && !part.IsEmpty()) {
        window.update = Region::Combine(window.update, part, RegionOp::Or);
        if (!Region::Combine(part, Region(ClientBox(window)), RegionOp::Diff).IsEmpty()) {
            window.frameDue = true;
        }
        if ((flags & RDW_ERASE) != 0) {
            window.eraseDue = true;
        }
        Wake(window);
    } else if ((flags & RDW_VALIDATE) != 0) {
        window.update = Region::Combine(window.update, area, RegionOp::Diff);
    }
    if ((flags & RDW_INTERNALPAINT) != 0) {
        window.internalPaint = true;
        Wake(window);
    }
    if ((flags & RDW_NOINTERNALPAINT) != 0) {
        window.internalPaint = false;
    }
    if ((flags & RDW_NOERASE) != 0) {
        window.eraseDue = false;
    }
    if ((flags & RDW_NOFRAME) != 0) {
        window.frameDue = false;
    }
    if (!ReachesChildren(window, flags)) {
        return;
    }
    const Region& reach = (flags & RDW_INVALIDATE) != 0 ? part : area;
    if (reach.IsEmpty()) {
        return;
    }
    // A child is reached through its parent's area, frame and all; a paint with nothing invalid
    // only when all children are asked for.
    UINT childFlags = (flags & ~RDW_NOFRAME) | ((flags & RDW_INVALIDATE) != 0 ? RDW_FRAME : 0);
    if ((flags & RDW_ALLCHILDREN) == 0) {
        childFlags &= ~RDW_INTERNALPAINT;
    }
    for (HWND hwnd : window.children) {
        Window* child = manager.GetQuiet(hwnd);
        if (child == nullptr || (child->style & WS_VISIBLE) == 0) {
            continue;
        }
        const gdi::Box box = ChildBox(window, *child);
        if (!reach.Intersects(box)) {
            continue;
        }
        Region sub = reach.Intersected(box);
        sub.Offset(-box.left, -box.top);
        ChangeUpdate(manager, *child, sub, childFlags);
    }
}

bool NeedsPaint(const WindowManager& manager, const Window& window) {
    return (!window.update.IsEmpty() || window.internalPaint || window.frameDue) &&
           IsDrawable(manager, window);
}

HWND FindWindowToPaint(DWORD threadId, const MessageFilter& filter, bool& anyLeft) {
    auto& manager = WindowManager::Instance();
    auto lock = manager.Lock();
    anyLeft = false;
    return Search(manager, manager.DesktopWindow().children, threadId, filter, anyLeft);
}

void AfterPositionChange(HWND hwnd, const PositionChange& change) {
    auto& manager = WindowManager::Instance();
    auto lock = manager.Lock();
    Window* w = manager.GetQuiet(hwnd);
    if (w == nullptr) {
        return;
    }
    const bool topLevel = w->parent == manager.Desktop();
    const bool wasVisible = (change.oldStyle & WS_VISIBLE) != 0;
    const bool visible = (w->style & WS_VISIBLE) != 0;
    const bool moved = w->rect.left != change.oldRect.left || w->rect.top != change.oldRect.top;
    const bool sized = !SameSize(w->rect, change.oldRect);
    const bool restacked = (change.flags & SWP_NOZORDER) == 0;
    // A hidden top-level window shows nothing: its surface, and its place on the display, follow
    // it when it shows, at the size it shows at. The sizes a window passes through while it is
    // made and laid out, its saved placement among them, cost no surface each.
    if (topLevel && (visible || wasVisible)) {
        PublishTopLevel(*w);
        if (restacked || wasVisible != visible) {
            PublishZOrder(manager);
        }
    }
    const UINT all = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN;
    if (visible && !wasVisible) {
        ChangeUpdate(manager, *w, Region(WindowBox(*w)), all);
        return;
    }
    Window* parent = topLevel ? nullptr : manager.GetQuiet(w->parent);
    if (parent != nullptr && wasVisible && (!visible || moved || sized)) {
        // The parent and the siblings under the window show where it no longer is.
        const gdi::Box oldBox{
            change.oldRect.left + parent->client.left, change.oldRect.top + parent->client.top,
            change.oldRect.right + parent->client.left, change.oldRect.bottom + parent->client.top};
        const Region uncovered =
            visible ? Region::Combine(Region(oldBox), Region(ChildBox(*parent, *w)), RegionOp::Diff)
                    : Region(oldBox);
        if ((change.flags & SWP_NOREDRAW) == 0 || !visible) {
            ChangeUpdate(manager, *parent, uncovered, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        }
    }
    if (!visible || (change.flags & SWP_NOREDRAW) != 0) {
        return;
    }
    if (parent != nullptr && (moved || restacked)) {
        // A child's pixels live in the shared surface, so a moved or restacked child paints anew.
        ChangeUpdate(manager, *w, Region(WindowBox(*w)), all);
    } else if (sized || (change.flags & SWP_FRAMECHANGED) != 0) {
        // A frame that gave up room (a scroll bar hidden) leaves client area nobody has drawn.
        ChangeUpdate(manager, *w, sized ? SpoiltBySize(*w, change) : FrameAndGainedClient(*w, change),
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
        // Children reaching into the gained strips were clipped there until now, so nothing of
        // theirs was ever drawn in them, even where they painted a moment ago (a bar stretched
        // before its parent grows). A client area that moved within the window (a manager's frame
        // of another thickness than the one foreseen) leaves every child's pixels where they were
        // drawn, though the children kept their places in it.
        ChangeUpdate(manager, *w, FrameAndGainedClient(*w, change).Intersected(ClientBox(*w)),
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}

LRESULT DefEraseBackground(HWND hwnd, HDC dc) {
    HBRUSH brush = nullptr;
    RECT client{};
    {
        auto& manager = WindowManager::Instance();
        auto lock = manager.Lock();
        const Window* w = manager.GetQuiet(hwnd);
        if (w == nullptr || !w->windowClass) {
            return 0;
        }
        brush = w->windowClass->background;
        client = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    }
    if (brush == nullptr) {
        return 0;
    }
    FillRect(dc, &client, brush);
    return 1;
}

LRESULT DefSetRedraw(HWND hwnd, BOOL redraw) {
    auto& manager = WindowManager::Instance();
    auto lock = manager.Lock();
    Window* w = manager.GetQuiet(hwnd);
    if (w == nullptr) {
        return 0;
    }
    w->redrawOff = !redraw;
    if (redraw) {
        // Whatever became invalid meanwhile is due now.
        Wake(*w);
    }
    return 0;
}

} // namespace platform::user
