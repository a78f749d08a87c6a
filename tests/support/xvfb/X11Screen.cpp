/*
 * Reads an X server's root window back as colours or as a PNG, through the connection the caller
 * passes. The pixels come from an XGetImage copy of the whole screen, so one call to a reader sees
 * one moment of it. When that copy fails, the colour readers give CLR_INVALID or an empty list and
 * the PNG writer gives false with a message. WaitForScreenPixel repeats the single read, with a
 * fresh copy each round.
 */
#include "tests/support/xvfb/X11Screen.h"

#include "tests/support/xvfb/PumpUntil.h"

#include <cstring>
#include <memory>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace displaytest {
namespace {

struct ImageDeleter {
    void operator()(XImage* image) const { XDestroyImage(image); }
};

std::unique_ptr<XImage, ImageDeleter> ScreenImage(::Display* display) {
    const ::Screen* screen = DefaultScreenOfDisplay(display);
    return std::unique_ptr<XImage, ImageDeleter>(
        XGetImage(display, DefaultRootWindow(display), 0, 0, static_cast<unsigned>(screen->width),
                  static_cast<unsigned>(screen->height), AllPlanes, ZPixmap));
}

// Takes the pixel as 0xRRGGBB and repacks it as a COLORREF, whose red is the low byte: 0x112233
// becomes 0x332211.
COLORREF ColourOf(XImage* image, int x, int y) {
    const unsigned long pixel = XGetPixel(image, x, y);
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

} // namespace

void Sync(_XDisplay* display) {
    XSync(display, False);
}

COLORREF ScreenPixel(_XDisplay* display, POINT at) {
    const auto image = ScreenImage(display);
    if (!image) {
        return CLR_INVALID;
    }
    return ColourOf(image.get(), at.x, at.y);
}

std::vector<COLORREF> ScreenPixels(_XDisplay* display, const RECT& area) {
    std::vector<COLORREF> pixels;
    const auto image = ScreenImage(display);
    if (!image) {
        return pixels;
    }
    RECT part{0, 0, image->width, image->height};
    // Clips to the image: the area {1270, 1000, 1300, 1030} on a 1280 x 1024 screen gives 10 x 24
    // = 240 colours, and one wholly outside gives none.
    IntersectRect(&part, &part, &area);
    for (int y = part.top; y < part.bottom; ++y) {
        for (int x = part.left; x < part.right; ++x) {
            pixels.push_back(ColourOf(image.get(), x, y));
        }
    }
    return pixels;
}

COLORREF WaitForScreenPixel(_XDisplay* display, POINT at, COLORREF wanted) {
    COLORREF seen = CLR_INVALID;
    PumpUntil([&] {
        XSync(display, False);
        seen = ScreenPixel(display, at);
        return seen == wanted;
    });
    return seen;
}

bool SaveScreenPng(_XDisplay* display, const std::string& path, std::string* error, const RECT* area) {
    const auto image = ScreenImage(display);
    if (!image) {
        *error = "the server gave no image of its screen";
        return false;
    }
    RECT part{0, 0, image->width, image->height};
    if (area != nullptr) {
        IntersectRect(&part, &part, area);
    }
    const int width = part.right - part.left;
    const int height = part.bottom - part.top;
    BITMAPINFO info{};
    // The negative height makes the bitmap top-down, so its row 0 is the top one, as in the X
    // image.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr) {
        *error = "no bitmap for the screen's image";
        return false;
    }
    for (int y = 0; y < height; ++y) {
        // Copies raw rows of four bytes a pixel, which needs a 32-bit image. With 5120-byte lines
        // and a part starting at (20, 20), row 0 is read from byte 20 * 5120 + 20 * 4 = 102480.
        std::memcpy(static_cast<BYTE*>(bits) + static_cast<std::size_t>(y) * width * 4,
                    image->data + static_cast<std::size_t>(part.top + y) * image->bytes_per_line +
                        static_cast<std::size_t>(part.left) * 4,
                    static_cast<std::size_t>(width) * 4);
    }
    const bool saved = platform::gdi::SavePng(bitmap, path, error);
    DeleteObject(bitmap);
    return saved;
}

} // namespace displaytest
