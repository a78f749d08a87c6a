/*
 * Asks the server for its cursor through XFixes and copies the answer into a ServerCursor that
 * owns its data.
 */
#include "tests/support/xvfb/ServerCursor.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace displaytest {

std::optional<ServerCursor> ShownCursor(_XDisplay* probe) {
    int eventBase = 0, errorBase = 0;
    if (!XFixesQueryExtension(probe, &eventBase, &errorBase))
        return std::nullopt;
    XFixesCursorImage* image = XFixesGetCursorImage(probe);
    if (image == nullptr)
        return std::nullopt;
    ServerCursor shown;
    shown.name = image->name != nullptr ? image->name : "";
    shown.width = image->width;
    shown.height = image->height;
    shown.xhot = image->xhot;
    shown.yhot = image->yhot;
    // Xlib hands each pixel over in an unsigned long, whatever its width, so the elements copy one
    // to one; the copy must come before XFree.
    shown.pixels.assign(image->pixels,
                        image->pixels + static_cast<std::size_t>(image->width) * image->height);
    XFree(image);
    return shown;
}

} // namespace displaytest
