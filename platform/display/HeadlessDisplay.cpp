/*
 * Keeps the top-level windows' surfaces and placements in memory and composes them into images on
 * request. Changes to windows are recorded and widen m_stale, the part of the screen where the
 * overlay's base may be out of date; Overlay composes that part again when nothing is drawn on the
 * overlay, and Compose builds a fresh image and adds the overlay pixels that differ from the base.
 * One mutex guards windows, screen and overlay, others the sounds and the tray icons. The free
 * functions at the end manage the installed display and read or save its pixels, which works only
 * while it is a headless one.
 */
#include "platform/display/HeadlessDisplay.h"

#include "platform/display/WindowComposition.h"
#include "platform/gdi/Color.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Handles.h"
#include "platform/gdi/SysColors.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>

namespace platform::display {
namespace {

constexpr int kColorBackground = 1; // COLOR_BACKGROUND, the desktop

// The device box of a part of the screen, counted from the screen point `origin`.
gdi::Box DeviceBox(const RECT& area, POINT origin, gdi::DeviceScale scale) {
    // Each edge is scaled before the origin is subtracted, instead of scaling the difference, so
    // two areas that share a logical edge also share the device edge, however the scale rounds.
    return {scale.ToDevice(area.left) - scale.ToDevice(origin.x),
            scale.ToDevice(area.top) - scale.ToDevice(origin.y),
            scale.ToDevice(area.right) - scale.ToDevice(origin.x),
            scale.ToDevice(area.bottom) - scale.ToDevice(origin.y)};
}

std::unique_ptr<gdi::Surface> ScreenSurface(const RECT& screen, gdi::DeviceScale scale) {
    const gdi::Box box = DeviceBox(screen, POINT{screen.left, screen.top}, scale);
    // The box starts at zero, so its right and bottom are the size; an empty screen still gets a
    // surface of one pixel.
    auto surface =
        gdi::Surface::Create(std::max(1, box.right), std::max(1, box.bottom), gdi::PixelFormat::Bgra32);
    if (surface)
        surface->SetScale(scale);
    return surface;
}

std::mutex g_installMutex;
std::shared_ptr<Display> g_display;

bool SaveSurface(std::unique_ptr<gdi::Surface> surface, const std::string& path, std::string* error) {
    if (!surface) {
        if (error != nullptr) {
            *error = "SavePng: no image for " + path;
        }
        return false;
    }
    // SavePng takes a bitmap handle, so the surface moves into a temporary GDI object, whose
    // handle is deleted whether or not saving worked.
    const HBITMAP bitmap =
        gdi::AddObject<HBITMAP>(std::make_unique<gdi::BitmapObject>(std::move(surface), false));
    const bool saved = gdi::SavePng(bitmap, path, error);
    DeleteObject(bitmap);
    return saved;
}

// The part of the image inside the area (logical pixels of the image); null when nothing of it is inside.
std::unique_ptr<gdi::Surface> Crop(const gdi::Surface& image, const RECT& logical) {
    const gdi::Box scaled = gdi::Scaled({static_cast<int>(logical.left), static_cast<int>(logical.top),
                                         static_cast<int>(logical.right), static_cast<int>(logical.bottom)},
                                        image.Scale());
    const RECT area{scaled.left, scaled.top, scaled.right, scaled.bottom};
    RECT part{0, 0, image.Width(), image.Height()};
    if (!IntersectRect(&part, &part, &area)) {
        return nullptr;
    }
    auto cropped = gdi::Surface::Create(part.right - part.left, part.bottom - part.top, image.Format());
    if (!cropped) {
        return nullptr;
    }
    const std::size_t bytes = static_cast<std::size_t>(cropped->Width()) * gdi::BytesPerPixel(image.Format());
    for (int y = 0; y < cropped->Height(); ++y) {
        // Copied row by row, starting part.left pixels in, because the cropped image may be
        // narrower than the source.
        std::memcpy(cropped->Row(y),
                    image.Row(part.top + y) +
                        static_cast<std::size_t>(part.left) * gdi::BytesPerPixel(image.Format()),
                    bytes);
    }
    return cropped;
}

// Null when the installed display is of another kind; callers must check.
HeadlessDisplay* Headless() {
    return dynamic_cast<HeadlessDisplay*>(&Current());
}

} // namespace

HeadlessDisplay::HeadlessDisplay() : m_screen(kDefaultScreen) {}

void HeadlessDisplay::CursorChanged(const MouseCursor& cursor) {
    std::lock_guard lock(m_mutex);
    m_cursor = cursor;
}

MouseCursor HeadlessDisplay::Cursor() const {
    std::lock_guard lock(m_mutex);
    return m_cursor;
}

gdi::DeviceScale HeadlessDisplay::Scale() const {
    std::lock_guard lock(m_mutex);
    return m_scale;
}

void HeadlessDisplay::SetScale(gdi::DeviceScale scale) {
    std::lock_guard lock(m_mutex);
    m_scale = scale;
    // Both surfaces were made at the old scale. With no base left, the next Overlay call makes new
    // ones and composes the whole screen.
    m_overlay.reset();
    m_overlayBase.reset();
}

void HeadlessDisplay::ScreenChanged(const RECT& virtualScreen) {
    std::lock_guard lock(m_mutex);
    m_screen = virtualScreen;
    m_overlay.reset();
    m_overlayBase.reset();
}

void HeadlessDisplay::SurfaceChanged(HWND hwnd, std::shared_ptr<gdi::Surface> surface) {
    std::lock_guard lock(m_mutex);
    TopLevel& window = m_windows[hwnd];
    // Marked before the erase below, which ends the entry that `window` refers to.
    MarkStale(window.placement.rect);
    if (!surface) {
        m_windows.erase(hwnd);
        std::erase(m_order, hwnd);
        return;
    }
    window.surface = std::move(surface);
}

void HeadlessDisplay::WindowPlaced(HWND hwnd, const WindowPlacement& placement) {
    std::lock_guard lock(m_mutex);
    TopLevel& window = m_windows[hwnd];
    // Both the place it leaves and the one it takes change: with nothing stale before, a move from
    // (0,0,100,100) to (200,0,300,100) marks (0,0,300,100).
    MarkStale(window.placement.rect);
    MarkStale(placement.rect);
    window.placement = placement;
}

void HeadlessDisplay::ZOrderChanged(const std::vector<HWND>& topFirst) {
    std::lock_guard lock(m_mutex);
    if (topFirst == m_order) {
        return;
    }
    // Windows that changed places cover each other differently; those that came or went show or
    // uncover the screen. Any of them may be any window.
    for (const auto& [hwnd, window] : m_windows) {
        MarkStale(window.placement.rect);
    }
    m_order = topFirst;
}

void HeadlessDisplay::RegionChanged(HWND hwnd, const RECT& area) {
    std::lock_guard lock(m_mutex);
    const auto found = m_windows.find(hwnd);
    if (found == m_windows.end()) {
        return;
    }
    const RECT& rect = found->second.placement.rect;
    RECT onScreen = area;
    // From window to screen coordinates: (10,10,20,20) in a window at (100,50) becomes
    // (110,60,120,70). The part outside the window's rectangle is then cut off.
    OffsetRect(&onScreen, rect.left, rect.top);
    if (IntersectRect(&onScreen, &onScreen, &rect)) {
        MarkStale(onScreen);
    }
}

void HeadlessDisplay::OverlayChanged(const RECT&) {
    // Composition reads the overlay when asked.
}

void HeadlessDisplay::Beep() {
    ++m_beeps;
}

int HeadlessDisplay::Beeps() const {
    return m_beeps;
}

// Nothing really plays, so no earlier sound can be busy and the flag is ignored. The listener is
// copied under the lock and called without it, so it may use the sound calls itself; the sound
// joins the list only after the listener returns.
bool HeadlessDisplay::PlayThemeSound(const std::string& eventName, bool) {
    SoundListener listener;
    {
        std::lock_guard lock(m_soundMutex);
        listener = m_soundListener;
    }
    if (listener)
        listener(eventName);
    std::lock_guard lock(m_soundMutex);
    m_sounds.push_back(eventName);
    return true;
}

std::vector<std::string> HeadlessDisplay::ThemeSounds() const {
    std::lock_guard lock(m_soundMutex);
    return m_sounds;
}

void HeadlessDisplay::SetThemeSoundListener(SoundListener listener) {
    std::lock_guard lock(m_soundMutex);
    m_soundListener = std::move(listener);
}

bool HeadlessDisplay::ShowTrayIcon(const TrayIcon& icon, TrayClickHandler onClick) {
    std::lock_guard lock(m_trayMutex);
    const auto shown = std::find_if(m_tray.begin(), m_tray.end(), [&](const auto& entry) {
        return entry.first.owner == icon.owner && entry.first.id == icon.id;
    });
    // Replacing in place keeps the icon's position in the list.
    if (shown != m_tray.end())
        *shown = {icon, std::move(onClick)};
    else
        m_tray.emplace_back(icon, std::move(onClick));
    return true;
}

void HeadlessDisplay::RemoveTrayIcon(HWND owner, UINT id) {
    std::lock_guard lock(m_trayMutex);
    std::erase_if(m_tray,
                  [&](const auto& entry) { return entry.first.owner == owner && entry.first.id == id; });
}

std::vector<TrayIcon> HeadlessDisplay::TrayIcons() const {
    std::lock_guard lock(m_trayMutex);
    std::vector<TrayIcon> icons;
    for (const auto& entry : m_tray)
        icons.push_back(entry.first);
    return icons;
}

bool HeadlessDisplay::ClickTrayIcon(HWND owner, UINT id, const TrayClick& click) {
    TrayClickHandler handler;
    {
        // The handler is copied, so it stays alive through the call even if it removes its own
        // icon.
        std::lock_guard lock(m_trayMutex);
        for (const auto& entry : m_tray)
            if (entry.first.owner == owner && entry.first.id == id)
                handler = entry.second;
    }
    // Called unlocked, as a display's own thread would: the handler may show or remove icons.
    if (!handler)
        return false;
    handler(click);
    return true;
}

// Lock held. Paints the desktop colour and then the windows into `within`, a box in the image's
// device pixels; `origin` is the screen point at the image's top left corner.
void HeadlessDisplay::ComposeWindows(gdi::Surface& image, const gdi::Box& within, POINT origin) const {
    const PixelRows rows = RowsOf(image);
    FillPixels(rows, within, gdi::SysColor(kColorBackground));
    // The order is kept from the top down, so walking it backwards lets higher windows cover lower
    // ones. A window that ZOrderChanged has not named is not painted.
    for (auto it = m_order.rbegin(); it != m_order.rend(); ++it) {
        const auto found = m_windows.find(*it);
        if (found == m_windows.end() || !found->second.placement.visible || !found->second.surface) {
            continue;
        }
        const TopLevel& window = found->second;
        const gdi::Box at = DeviceBox(window.placement.rect, origin, m_scale);
        // The shape is in logical window coordinates while the surface is in device pixels. At
        // scale one they agree, so the placement is copied only when a shape has to be scaled.
        if (m_scale.IsOne() || !window.placement.shape) {
            PlaceWindow(rows, within, RowsOf(std::as_const(*window.surface)), POINT{at.left, at.top},
                        window.placement);
            continue;
        }
        WindowPlacement scaled = window.placement;
        scaled.shape = window.placement.shape->Scaled(m_scale);
        PlaceWindow(rows, within, RowsOf(std::as_const(*window.surface)), POINT{at.left, at.top}, scaled);
    }
}

// Lock held. One bounding rectangle stands for all changes, so small changes in two opposite
// corners make everything between them stale too.
void HeadlessDisplay::MarkStale(const RECT& area) {
    if (!IsRectEmpty(&area)) {
        UnionRect(&m_stale, &m_stale, &area);
    }
}

// Lock held. Brings the base up to date in the stale part and copies that part to the overlay. It
// overwrites what is drawn there, so Overlay calls it only when there is no overlay or it still
// equals the base.
void HeadlessDisplay::RefreshOverlay() {
    const COLORREF desktop = gdi::SysColor(kColorBackground);
    if (!m_overlayBase || desktop != m_overlayDesktop) {
        m_overlayDesktop = desktop;
        m_stale = m_screen;
    }
    if (!m_overlayBase) {
        m_overlayBase = ScreenSurface(m_screen, m_scale);
        // An overlay must have its base's size, so a new base calls for a new overlay, cloned
        // below.
        m_overlay.reset();
    }
    RECT part{};
    // If the stale part lies off the screen, the intersection is empty and no row is copied.
    IntersectRect(&part, &m_stale, &m_screen);
    m_stale = RECT{};
    const gdi::Box box = DeviceBox(part, POINT{m_screen.left, m_screen.top}, m_scale);
    ComposeWindows(*m_overlayBase, box, POINT{m_screen.left, m_screen.top});
    if (!m_overlay) {
        // A fresh overlay equals its base, which is how the other methods recognise that nothing
        // is drawn on it.
        m_overlay = m_overlayBase->Clone();
        return;
    }
    // Four bytes a pixel, as both surfaces are Bgra32.
    const std::size_t bytes = static_cast<std::size_t>(box.right - box.left) * 4;
    for (int y = box.top; y < box.bottom; ++y) {
        std::memcpy(m_overlay->Row(y) + static_cast<std::size_t>(box.left) * 4,
                    m_overlayBase->Row(y) + static_cast<std::size_t>(box.left) * 4, bytes);
    }
}

std::shared_ptr<gdi::Surface> HeadlessDisplay::Overlay() {
    std::lock_guard lock(m_mutex);
    // Nothing stands on a clean overlay, so it may take on the screen as it is now; one with
    // drawing on it keeps what lies under that drawing, so that drawing it again undoes it. Only
    // where the screen changed since is composed again: a screen DC is taken for every text
    // measurement, and composing all of a screen each time cost more than the measuring.
    const bool screenChanged = !IsRectEmpty(&m_stale) || gdi::SysColor(kColorBackground) != m_overlayDesktop;
    if (!m_overlay || (screenChanged &&
                       std::memcmp(m_overlay->Bits(), m_overlayBase->Bits(), m_overlay->SizeBytes()) == 0)) {
        // While drawing remains, m_stale is left alone, so changes gather until a later call finds
        // the overlay clean.
        RefreshOverlay();
    }
    // A caller may hold this surface across a change of screen or scale; it stays alive, but
    // Compose no longer reads it.
    return m_overlay;
}

std::unique_ptr<gdi::Surface> HeadlessDisplay::Compose() const {
    // ScreenRect has released the lock by the time the other Compose takes it.
    return Compose(ScreenRect());
}

std::unique_ptr<gdi::Surface> HeadlessDisplay::Compose(const RECT& area) const {
    std::lock_guard lock(m_mutex);
    RECT part{};
    if (!IntersectRect(&part, &area, &m_screen)) {
        return nullptr;
    }
    auto image = ScreenSurface(part, m_scale);
    ComposeWindows(*image, gdi::Box{0, 0, image->Width(), image->Height()}, POINT{part.left, part.top});
    const gdi::Box screen = DeviceBox(m_screen, POINT{m_screen.left, m_screen.top}, m_scale);
    // Used only while its device size matches the screen's, which keeps the row and column offsets
    // below inside it.
    if (m_overlay && m_overlayBase && m_overlay->Width() == screen.right &&
        m_overlay->Height() == screen.bottom) {
        // The overlay covers the screen; what differs from the screen it was drawn over shows.
        const gdi::Box at = DeviceBox(part, POINT{m_screen.left, m_screen.top}, m_scale);
        // Image pixel (x, y) lies at overlay pixel (x + dx, y + dy). For a part at (100,50) of a
        // screen starting at (0,0), at scale one, image pixel (0,0) is compared at (100,50).
        const int dx = at.left, dy = at.top;
        for (int y = 0; y < image->Height(); ++y) {
            auto* out = reinterpret_cast<std::uint32_t*>(image->Row(y));
            const auto* drawn = reinterpret_cast<const std::uint32_t*>(m_overlay->Row(y + dy)) + dx;
            const auto* under = reinterpret_cast<const std::uint32_t*>(m_overlayBase->Row(y + dy)) + dx;
            for (int x = 0; x < image->Width(); ++x) {
                // Compared with the base and not with the new image: windows may have changed
                // since the base was composed, and their old pixels in the overlay must not count
                // as drawing.
                if (drawn[x] != under[x]) {
                    out[x] = drawn[x];
                }
            }
        }
    }
    return image;
}

std::unique_ptr<gdi::Surface> HeadlessDisplay::WindowImage(HWND hwnd) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_windows.find(hwnd);
    // A copy, so later painting in the window does not change the caller's image.
    return found == m_windows.end() || !found->second.surface ? nullptr : found->second.surface->Clone();
}

RECT HeadlessDisplay::ScreenRect() const {
    std::lock_guard lock(m_mutex);
    return m_screen;
}

std::shared_ptr<Display> CurrentKept() {
    std::lock_guard lock(g_installMutex);
    if (!g_display) {
        g_display = std::make_shared<HeadlessDisplay>();
    }
    return g_display;
}

Display& Current() {
    // The reference stays valid only as long as g_display holds the display, since the pointer
    // returned here is dropped at once.
    return *CurrentKept();
}

void Install(std::unique_ptr<Display> display) {
    std::shared_ptr<Display> replaced;
    {
        std::lock_guard lock(g_installMutex);
        // Null simply empties g_display; the next CurrentKept call makes the headless display.
        replaced = std::exchange(g_display, std::move(display));
    }
    // The replaced display ends outside the lock: an X display hands its clipboard over as it ends,
    // and input it reads meanwhile may ask for the current display.
}

std::unique_ptr<gdi::Surface> Screenshot() {
    HeadlessDisplay* display = Headless();
    return display != nullptr ? display->Compose() : nullptr;
}

COLORREF ScreenPixel(int x, int y) {
    HeadlessDisplay* display = Headless();
    if (display == nullptr) {
        return CLR_INVALID;
    }
    // Only the one pixel is composed: tests read many, one at a time.
    const auto image = display->Compose(RECT{x, y, x + 1, y + 1});
    // At a larger scale one logical pixel may cover several device pixels; the top left one is
    // read.
    return image ? gdi::ColorFromBgra(image->Row(0)) : CLR_INVALID;
}

bool SaveScreenPng(const std::string& path, std::string* error, const RECT* area) {
    auto screen = Screenshot();
    if (screen && area != nullptr) {
        screen = Crop(*screen, *area);
    }
    // A display of another kind, or an area outside the image, arrives here as null and is
    // reported as an error.
    return SaveSurface(std::move(screen), path, error);
}

bool SaveWindowPng(HWND hwnd, const std::string& path, std::string* error) {
    HeadlessDisplay* display = Headless();
    return SaveSurface(display != nullptr ? display->WindowImage(hwnd) : nullptr, path, error);
}

} // namespace platform::display
