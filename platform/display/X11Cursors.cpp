/*
 * Turns the program's mouse cursors into X cursors and caches them for one display scale at a
 * time. For chooses the way: the blank cursor, a desktop shape through Themed, or a picture
 * through Pictured, with the arrow where no picture can be made. Themed tries the desktop's theme
 * through libXcursor and then the core cursor font. The cursors handed out stay owned here and are
 * freed by Forget, a change of scale or the destructor, so callers must not free them and should
 * ask again after a scale change.
 */
#include "platform/display/X11Cursors.h"

#include "platform/display/ScaledPicture.h"
#include "platform/display/ScreenDensity.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <dlfcn.h>
#include <type_traits>

#include <X11/cursorfont.h>
#include <X11/extensions/Xfixes.h>

// With Xlib: its macros would break the headers before.
#include "platform/display/X11Density.h"

namespace platform::display {
namespace {

// One image as libXcursor lays it out; the library is loaded at run time, without its headers.
struct XcursorImage {
    // The fields must keep the library's order and types, because the library allocates the struct
    // and reads it back.
    unsigned int version;
    unsigned int size;
    unsigned int width;
    unsigned int height;
    unsigned int xhot;
    unsigned int yhot;
    unsigned int delay;
    unsigned int* pixels; // A,R,G,B with premultiplied alpha, row after row
};
struct XcursorImages; // the frames of a theme's cursor, only handed back to the library

// A desktop cursor's names in cursor themes, the most common first, and its glyph in the core
// cursor font, which every server has.
struct ThemeCursor {
    DesktopCursor shape;
    // A null ends the list early. The first name must be present, as it is also given to the
    // server as the cursor's name.
    std::array<const char*, 3> names;
    unsigned glyph;
};

constexpr ThemeCursor kThemeCursors[] = {
    {DesktopCursor::Arrow, {"left_ptr", "default", "arrow"}, XC_left_ptr},
    {DesktopCursor::IBeam, {"xterm", "text", "ibeam"}, XC_xterm},
    {DesktopCursor::Wait, {"watch", "wait", nullptr}, XC_watch},
    {DesktopCursor::Cross, {"crosshair", "cross", nullptr}, XC_crosshair},
    {DesktopCursor::UpArrow, {"sb_up_arrow", "up-arrow", nullptr}, XC_sb_up_arrow},
    {DesktopCursor::SizeNWSE, {"bd_double_arrow", "nwse-resize", "size_fdiag"}, XC_bottom_right_corner},
    {DesktopCursor::SizeNESW, {"fd_double_arrow", "nesw-resize", "size_bdiag"}, XC_bottom_left_corner},
    {DesktopCursor::SizeWE, {"sb_h_double_arrow", "ew-resize", "size_hor"}, XC_sb_h_double_arrow},
    {DesktopCursor::SizeNS, {"sb_v_double_arrow", "ns-resize", "size_ver"}, XC_sb_v_double_arrow},
    {DesktopCursor::SizeAll, {"fleur", "move", "size_all"}, XC_fleur},
    {DesktopCursor::No, {"not-allowed", "crossed_circle", "forbidden"}, XC_X_cursor},
    {DesktopCursor::Hand, {"hand2", "pointer", "pointing_hand"}, XC_hand2},
    {DesktopCursor::AppStarting, {"left_ptr_watch", "progress", nullptr}, XC_watch},
    {DesktopCursor::Help, {"question_arrow", "help", "whats_this"}, XC_question_arrow},
};

const ThemeCursor& ThemeCursorOf(DesktopCursor shape) {
    for (const ThemeCursor& cursor : kThemeCursors) {
        if (cursor.shape == shape) {
            return cursor;
        }
    }
    // A shape missing from the table is shown as its first entry, so the arrow has to stay first.
    return kThemeCursors[0];
}

} // namespace

// A size set in the resources is taken as device pixels and only rounded, so 47.6 gives 48. Only
// the default of 24 goes through the scale.
int ThemeCursorSize(std::optional<double> resourceSize, gdi::DeviceScale scale) {
    constexpr int kLogicalSize = 24;
    return resourceSize ? static_cast<int>(std::lround(*resourceSize)) : scale.Length(kLogicalSize);
}

struct X11Cursors::Library {
    XcursorImage* (*imageCreate)(int width, int height) = nullptr;
    void (*imageDestroy)(XcursorImage* image) = nullptr;
    ::Cursor (*imageLoadCursor)(::Display* display, const XcursorImage* image) = nullptr;
    XcursorImages* (*libraryLoadImages)(const char* name, const char* theme, int size) = nullptr;
    ::Cursor (*imagesLoadCursor)(::Display* display, const XcursorImages* images) = nullptr;
    void (*imagesDestroy)(XcursorImages* images) = nullptr;
    char* (*getTheme)(::Display* display) = nullptr;

    // One missing function counts as having no library at all, so the callers need a single test
    // before using the pointers.
    bool Loaded() const {
        return imageCreate && imageDestroy && imageLoadCursor && libraryLoadImages && imagesLoadCursor &&
               imagesDestroy && getTheme;
    }

    static const Library& Instance() {
        // The library is looked up once for the whole process, on first use, and the result is
        // shared by each X11Cursors.
        static const Library library = [] {
            Library loaded;
            // Never unloaded: the library leaves hooks on each connection that run when it closes.
            void* handle = dlopen("libXcursor.so.1", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
            if (handle == nullptr) {
                return loaded;
            }
            const auto find = [handle](auto& function, const char* name) {
                // The symbol is cast to whatever type the member declares, so the compiler cannot
                // check those declarations against the library.
                function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
            };
            find(loaded.imageCreate, "XcursorImageCreate");
            find(loaded.imageDestroy, "XcursorImageDestroy");
            find(loaded.imageLoadCursor, "XcursorImageLoadCursor");
            find(loaded.libraryLoadImages, "XcursorLibraryLoadImages");
            find(loaded.imagesLoadCursor, "XcursorImagesLoadCursor");
            find(loaded.imagesDestroy, "XcursorImagesDestroy");
            find(loaded.getTheme, "XcursorGetTheme");
            return loaded;
        }();
        return library;
    }
};

X11Cursors::X11Cursors(::Display* display, int screen)
    : m_display(display), m_screen(screen), m_library(Library::Instance()) {
    int eventBase = 0, errorBase = 0;
    m_named = XFixesQueryExtension(display, &eventBase, &errorBase);
}

X11Cursors::~X11Cursors() {
    // Called for its freeing alone, hence the unchanged scale. The blank cursor does not depend on
    // the scale, so Restart leaves it and it is freed here.
    Restart(m_scale);
    if (m_blank != 0) {
        XFreeCursor(m_display, m_blank);
    }
}

::Cursor X11Cursors::For(const MouseCursor& cursor, gdi::DeviceScale scale) {
    if (scale != m_scale) {
        Restart(scale);
    }
    if (cursor.Hidden()) {
        return Blank();
    }
    if (cursor.shape) {
        return Themed(*cursor.shape);
    }
    // Pictures are cached by handle alone. A handle that comes to stand for another picture needs
    // Forget first, or the old cursor is shown.
    if (const auto found = m_pictured.find(cursor.handle); found != m_pictured.end()) {
        return found->second;
    }
    // A failure is not cached, so the picture is tried again at the next call.
    if (const ::Cursor made = Pictured(cursor); made != 0) {
        m_pictured[cursor.handle] = made;
        return made;
    }
    // Without the library a server is given no full-colour picture.
    return Themed(DesktopCursor::Arrow);
}

void X11Cursors::Forget(HCURSOR handle) {
    const auto found = m_pictured.find(handle);
    if (found != m_pictured.end()) {
        // The windows showing it keep it until they show another.
        XFreeCursor(m_display, found->second);
        m_pictured.erase(found);
    }
}

void X11Cursors::Restart(gdi::DeviceScale scale) {
    for (const auto& [shape, cursor] : m_themed) {
        XFreeCursor(m_display, cursor);
    }
    for (const auto& [handle, cursor] : m_pictured) {
        XFreeCursor(m_display, cursor);
    }
    m_themed.clear();
    m_pictured.clear();
    // Clearing the size makes Themed read the resources again and work it out for the new scale.
    m_themeSize.reset();
    m_scale = scale;
}

::Cursor X11Cursors::Themed(DesktopCursor shape) {
    ::Cursor& made = m_themed[shape];
    // `made` refers to the map's own entry, which starts at 0 for a new shape, so assigning to it
    // below fills the cache.
    if (made != 0) {
        return made;
    }
    const ThemeCursor& wanted = ThemeCursorOf(shape);
    if (m_library.Loaded()) {
        // The resources are read once for each scale, not once for each shape.
        if (!m_themeSize) {
            m_themeSize =
                ThemeCursorSize(ResourceNumber(ReadResources(m_display, m_screen), "Xcursor.size"), m_scale);
        }
        const char* theme = m_library.getTheme(m_display); // null: the default theme
        for (const char* name : wanted.names) {
            if (name == nullptr) {
                break;
            }
            if (XcursorImages* images = m_library.libraryLoadImages(name, theme, *m_themeSize)) {
                made = m_library.imagesLoadCursor(m_display, images);
                // The images are needed only to make the cursor and are freed whether or not that
                // worked.
                m_library.imagesDestroy(images);
            }
            if (made != 0) {
                break;
            }
        }
    }
    // Reached when the library is absent or the theme yields a cursor under none of the names.
    if (made == 0) {
        made = XCreateFontCursor(m_display, wanted.glyph);
    }
    if (m_named) {
        // The name is the table's first even when the theme had the cursor under a later one.
        XFixesSetCursorName(m_display, made, wanted.names[0]);
    }
    return made;
}

::Cursor X11Cursors::Pictured(const MouseCursor& cursor) {
    if (!m_library.Loaded()) {
        return 0;
    }
    // A cursor that is neither hidden nor a desktop shape has to carry a picture by the time it
    // gets here.
    const gdi::Surface& logical = *cursor.picture;
    std::unique_ptr<gdi::Surface> scaled;
    if (!m_scale.IsOne()) {
        scaled = ScaledPicture(logical, m_scale.Length(logical.Width()), m_scale.Length(logical.Height()));
    }
    // If scaling gave nothing, the unscaled picture is used.
    const gdi::Surface& picture = scaled ? *scaled : logical;
    XcursorImage* image = m_library.imageCreate(picture.Width(), picture.Height());
    if (image == nullptr) {
        return 0;
    }
    // The hot spot has to lie inside the image. At scale one, a hot spot of 40 in a picture 32
    // wide becomes 31.
    image->xhot =
        static_cast<unsigned>(std::clamp(m_scale.ToDevice(cursor.hotSpot.x), 0, picture.Width() - 1));
    image->yhot =
        static_cast<unsigned>(std::clamp(m_scale.ToDevice(cursor.hotSpot.y), 0, picture.Height() - 1));
    unsigned int* out = image->pixels;
    for (int y = 0; y < picture.Height(); ++y) {
        const BYTE* row = picture.Row(y);
        for (int x = 0; x < picture.Width(); ++x, ++out) {
            const BYTE* p = row + 4 * x;
            const unsigned alpha = p[3];
            // Rounded to the nearest value: channel 200 at alpha 128 gives (25600 + 127) / 255 =
            // 100.
            const auto premultiplied = [alpha](BYTE channel) { return (channel * alpha + 127) / 255; };
            *out = alpha << 24 | premultiplied(p[2]) << 16 | premultiplied(p[1]) << 8 | premultiplied(p[0]);
        }
    }
    const ::Cursor made = m_library.imageLoadCursor(m_display, image);
    m_library.imageDestroy(image);
    return made;
}

::Cursor X11Cursors::Blank() {
    if (m_blank == 0) {
        const char empty = 0;
        // One zero bit serves as both the shape and the mask, and a zero in the mask leaves that
        // pixel transparent, so the black is never seen.
        const Pixmap pixmap = XCreateBitmapFromData(m_display, RootWindow(m_display, m_screen), &empty, 1, 1);
        XColor black{};
        m_blank = XCreatePixmapCursor(m_display, pixmap, pixmap, &black, &black, 0, 0);
        // The server allows the pixmap to be freed as soon as the cursor has been made from it.
        XFreePixmap(m_display, pixmap);
    }
    return m_blank;
}

} // namespace platform::display
