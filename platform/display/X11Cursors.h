#pragma once
// The program's mouse cursors as an X server's cursors. The desktop's own shapes come from its cursor
// theme through libXcursor (loaded when the display first needs it, so that a machine without it
// still runs), at the theme's size for the screen's scale, and else from the server's core cursor
// font; the program's own pictures become full-colour cursors scaled to the screen's device pixels.
// Each is made once and kept until its cursor is destroyed, the scale or the theme's size changes,
// or the display closes.

#include "platform/display/Display.h"
#include "platform/gdi/DeviceScale.h"

#include <map>
#include <optional>
#include <unordered_map>

#include <X11/Xlib.h>

namespace platform::display {

// The side of the theme's cursors on the screen: the desktop's Xcursor.size, which is in the
// server's pixels already, else 24 logical pixels at the scale.
int ThemeCursorSize(std::optional<double> resourceSize, gdi::DeviceScale scale);

class X11Cursors {
public:
    X11Cursors(::Display* display, int screen);
    ~X11Cursors();
    X11Cursors(const X11Cursors&) = delete;
    X11Cursors& operator=(const X11Cursors&) = delete;

    // The server's cursor showing the program's at the scale.
    ::Cursor For(const MouseCursor& cursor, gdi::DeviceScale scale);
    // The program destroyed the cursor.
    void Forget(HCURSOR handle);

private:
    struct Library;
    ::Cursor Themed(DesktopCursor shape);
    // 0 where the picture cannot be made a cursor.
    ::Cursor Pictured(const MouseCursor& cursor);
    ::Cursor Blank();
    // Frees every cursor made and starts again at the scale, with the theme's size read anew.
    void Restart(gdi::DeviceScale scale);

    ::Display* m_display;
    int m_screen;
    const Library& m_library;
    gdi::DeviceScale m_scale;
    std::optional<int> m_themeSize; // read once it is needed
    bool m_named = false;           // the server names cursors (XFixes), for others to tell them apart
    std::map<DesktopCursor, ::Cursor> m_themed;
    std::unordered_map<HCURSOR, ::Cursor> m_pictured;
    ::Cursor m_blank = 0;
};

} // namespace platform::display
