#pragma once
// A device context: the drawing state (selected objects, colours, modes, origins, clipping) and
// the surface it draws on. Memory DCs draw on the bitmap selected into them; a surface DC draws on
// a surface it shares (a window's backing store) with its device origin somewhere on it, never
// outside the system clip, whatever clip its user selects.

#include "platform/gdi/Objects.h"
#include "platform/gdi/Shapes.h"

#include <memory>
#include <optional>
#include <vector>

namespace platform::gdi {

class DeviceContext : public GdiObject {
public:
    struct State {
        COLORREF textColor = RGB(0, 0, 0);
        COLORREF bkColor = RGB(255, 255, 255);
        int bkMode = OPAQUE;
        int rop2 = R2_COPYPEN;
        int polyFillMode = ALTERNATE;
        int stretchMode = 1;
        UINT textAlign = TA_LEFT | TA_TOP;
        DWORD layout = 0;
        Pt brushOrg, windowOrg, viewportOrg, position;
        HPEN pen = nullptr;
        HBRUSH brush = nullptr;
        HBITMAP bitmap = nullptr;
        HFONT font = nullptr;
        HPALETTE palette = nullptr;
        std::optional<Region> clip; // device coordinates; none means the whole surface
    };

    // A memory DC with the 1x1 monochrome default bitmap, the stock black pen and white brush, the
    // system font and the default palette.
    DeviceContext();
    ~DeviceContext() override;

    State& state() { return m_state; }
    const State& state() const { return m_state; }

    Surface& Target() const { return m_surface ? *m_surface : *m_bitmap->surface; }
    Box Bounds() const { return {0, 0, Target().Width(), Target().Height()}; }
    // The box of surface pixels the DC stands for, whatever clip its user selects: the whole
    // bitmap of a memory DC, the bounds of the system clip of a surface DC.
    Box Extent() const;
    // The pixels drawing may touch: the surface clipped to the system clip and the clip region.
    Region ClipArea() const;

    // Makes this a surface DC: device (0, 0) lands on `origin` of the surface, and drawing stays
    // within systemClip (surface coordinates, in logical pixels of a scaled surface). `width` is what a
    // right-to-left layout mirrors around: the width of the window area the DC stands for.
    void DrawOn(std::shared_ptr<Surface> surface, Pt origin, Region systemClip, int width);
    // Where device (0, 0) lies on the surface, in logical pixels.
    Pt SurfaceOrigin() const { return m_origin; }
    // The clip region as its user sees it (device coordinates) and back.
    Region ClipToUser(Region region) const;
    Region ClipFromUser(Region region) const;
    // Logical to surface pixels and back; a right-to-left layout mirrors x around LayoutWidth,
    // so a rectangle's left edge lands on the right. On a scaled surface a logical edge lands on
    // its device edge, and a device pixel goes back to the logical pixel it lies in.
    Pt ToDevice(long long x, long long y) const;
    Box ToDevice(const RECT& r) const;
    Pt FromDevice(Pt p) const;
    RECT FromDevice(const Box& b) const;
    // The same before the surface's scale: where the logical point or rectangle lies on the surface
    // counted in logical pixels, for figures worked out there and scaled whole.
    Pt ToSurface(long long x, long long y) const;
    Box ToSurface(const RECT& r) const;
    DeviceScale Scale() const { return Target().Scale(); }
    bool IsMirrored() const { return (m_state.layout & LAYOUT_RTL) != 0; }
    // Whether blits onto this DC reverse the image as the mirrored coordinates do.
    bool MirrorsBitmaps() const {
        return IsMirrored() && !(m_state.layout & LAYOUT_BITMAPORIENTATIONPRESERVED);
    }
    int LayoutWidth() const { return m_surface ? m_width : Target().Width(); }

    // Selects a pen, brush, font, palette or bitmap and returns the one it replaces, or null when the
    // object cannot be selected (a bitmap already in another DC, or of a format this DC cannot take).
    HGDIOBJ Select(HGDIOBJ handle);

    int Save();
    bool Restore(int level);

    // The default bitmap every memory DC starts with.
    static HBITMAP DefaultBitmap();

private:
    void Attach(GdiObject* object);
    void Detach(HGDIOBJ handle);
    Pt FromSurface(Pt p) const;

    State m_state;
    BitmapObject* m_bitmap = nullptr;
    std::shared_ptr<Surface> m_surface;
    Pt m_origin;
    int m_width = 0;
    std::optional<Region> m_systemClip; // device pixels
    std::vector<State> m_saved;
};

} // namespace platform::gdi
