/*
 * Keeps a parent's list of child handles in stacking order, front of the list on top, with topmost
 * top-level windows ahead of the others. Restack takes a window out of the list, asks Band for the
 * index range open to it, puts it back inside that range and then lets LiftOwned bring owned
 * windows back above their owners. TopOfBand and IsTopOfBand read the same range without changing
 * the list.
 */
#include "platform/user/ZOrder.h"

#include <algorithm>

namespace platform::user {
namespace {

bool IsTopmost(const WindowManager& manager, const Window& window) {
    return window.parent == manager.Desktop() && (window.exStyle & WS_EX_TOPMOST) != 0;
}

bool IsTopmost(const WindowManager& manager, HWND hwnd) {
    const Window* w = manager.GetQuiet(hwnd);
    return w != nullptr && IsTopmost(manager, *w);
}

// The index range [first, last) of the siblings in the window's band, leaving the window out.
std::pair<std::size_t, std::size_t> Band(const WindowManager& manager, const std::vector<HWND>& siblings,
                                         const Window& window) {
    // Topmost siblings stand at the front, so their number is also the index where the other band
    // starts.
    std::size_t topmost = 0;
    for (HWND h : siblings) {
        if (h != window.handle && IsTopmost(manager, h)) {
            ++topmost;
        }
    }
    return IsTopmost(manager, window) ? std::pair{std::size_t{0}, topmost}
                                      : std::pair{topmost, siblings.size()};
}

bool Owns(const WindowManager& manager, const Window& owner, HWND hwnd) {
    const Window* w = manager.GetQuiet(hwnd);
    // Follows the owner chain upwards, so indirect ownership counts too; the depth limit ends the
    // walk when owners form a loop.
    for (int depth = 0; w != nullptr && depth < 64; ++depth) {
        if (w->owner == owner.handle) {
            return true;
        }
        w = manager.GetQuiet(w->owner);
    }
    return false;
}

// Each owned window found below its owner moves to just above it, keeping the order the owned
// windows had among themselves. Owners set by hand may form a loop, so the passes are bounded.
void LiftOwned(const WindowManager& manager, std::vector<HWND>& order) {
    // One pass can miss a chain: in [A, C, B], with A owning B and B owning C, the first pass
    // gives [B, A, C] and the second gives [C, B, A].
    for (std::size_t pass = 0; pass <= order.size(); ++pass) {
        bool moved = false;
        for (std::size_t i = 0; i < order.size(); ++i) {
            const Window* owned = manager.GetQuiet(order[i]);
            if (owned == nullptr || owned->owner == nullptr ||
                IsTopmost(manager, *owned) != IsTopmost(manager, owned->owner)) {
                continue;
            }
            const auto owner =
                std::find(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(i), owned->owner);
            if (owner != order.begin() + static_cast<std::ptrdiff_t>(i)) {
                const HWND h = order[i];
                // The owner lies before index i, so its iterator stays valid through this erase
                // and can be used by the insert.
                order.erase(order.begin() + static_cast<std::ptrdiff_t>(i));
                order.insert(owner, h);
                moved = true;
            }
        }
        if (!moved) {
            return;
        }
    }
}

} // namespace

std::size_t TopOfBand(const WindowManager& manager, const Window& parent, const Window& window) {
    return Band(manager, parent.children, window).first;
}

void Restack(WindowManager& manager, Window& window, HWND insertAfter, bool keepOwnersOrder) {
    Window* parent = manager.GetQuiet(window.parent);
    if (parent == nullptr || insertAfter == window.handle) {
        return;
    }
    const bool topLevel = parent->handle == manager.Desktop();
    if (topLevel && insertAfter == HWND_TOPMOST) {
        window.exStyle |= WS_EX_TOPMOST;
    } else if (topLevel && (insertAfter == HWND_NOTOPMOST || insertAfter == HWND_BOTTOM)) {
        if (insertAfter == HWND_NOTOPMOST && (window.exStyle & WS_EX_TOPMOST) == 0) {
            return; // already where it asks to be
        }
        window.exStyle &= ~WS_EX_TOPMOST;
    }
    auto& siblings = parent->children;
    // The handle comes out first, so that Band's indices and the search below refer to the list it
    // is put back into.
    std::erase(siblings, window.handle);
    const auto [first, last] = Band(manager, siblings, window);
    std::size_t at = first;
    if (insertAfter == HWND_BOTTOM) {
        at = last;
    } else if (const auto after = std::find(siblings.begin(), siblings.end(), insertAfter);
               after != siblings.end()) {
        // A sibling in the other band cannot pull the window across: putting B after T1 in [T1,
        // T2, A] gives 1, which is clamped to 2, the top of the lower band.
        at = std::clamp(static_cast<std::size_t>(after - siblings.begin()) + 1, first, last);
    }
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), window.handle);
    if (topLevel && !keepOwnersOrder) {
        LiftOwned(manager, siblings);
    }
}

bool IsTopOfBand(const WindowManager& manager, const Window& window) {
    const Window* parent = manager.GetQuiet(window.parent);
    if (parent == nullptr) {
        return true;
    }
    const auto& siblings = parent->children;
    // The scan below needs this index at or before the window's own, which holds while topmost
    // siblings stay in front.
    const std::size_t first = Band(manager, siblings, window).first;
    const auto self = std::find(siblings.begin(), siblings.end(), window.handle);
    return std::all_of(siblings.begin() + static_cast<std::ptrdiff_t>(first), self,
                       [&](HWND h) { return Owns(manager, window, h); });
}

} // namespace platform::user
