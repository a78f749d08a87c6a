// The colours, modes, origins and saved states of a device context.

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Handles.h"

using namespace platform::gdi;

namespace {

// Replaces one field of the state and returns the old value, or `failed` for a bad DC.
template <typename T, typename Field> T Exchange(HDC dc, Field field, T value, T failed) {
    DeviceContext* target = DcFrom(dc);
    if (!target)
        return failed;
    T& slot = target->state().*field;
    // The old value is copied out first, because `slot` refers into the live state and the
    // assignment overwrites it.
    T previous = slot;
    slot = value;
    return previous;
}

// A bad DC gives `failed`. The mode getters pass 0 for it, a value that ExchangeMode refuses to
// store because the lowest modes are 1.
template <typename T, typename Field> T Read(HDC dc, Field field, T failed) {
    DeviceContext* target = DcFrom(dc);
    return target ? target->state().*field : failed;
}

// Both bounds are inclusive. A value outside them leaves the state alone and gives 0, the same
// answer as a bad DC: SetBkMode with 3 fails because OPAQUE is 2.
template <typename Field> int ExchangeMode(HDC dc, Field field, int value, int lowest, int highest) {
    if (value < lowest || value > highest)
        return 0;
    return Exchange<int>(dc, field, value, 0);
}

// Serves the absolute setters and the relative Offset calls alike; `field` picks which point of
// the state is changed. The coordinates are long long so that an offset can be added before
// ClampCoord narrows the result.
BOOL SetOrigin(HDC dc, Pt DeviceContext::State::*field, long long x, long long y, bool relative,
               LPPOINT previous) {
    DeviceContext* target = DcFrom(dc);
    if (!target)
        return FALSE;
    Pt& origin = target->state().*field;
    // Must come before the assignment below, since `origin` refers to the stored point itself. A
    // null `previous` only means the caller does not want the old value.
    if (previous)
        *previous = POINT{origin.x, origin.y};
    if (relative) {
        // Moving an origin at 10 by 2147483647 gives 2147483657, which fits here but not in a
        // 32-bit int.
        x += origin.x;
        y += origin.y;
    }
    origin = Pt{ClampCoord(x), ClampCoord(y)};
    return TRUE;
}

// Unlike `previous` in SetOrigin, `out` is required, and a null one fails the call.
BOOL GetOrigin(HDC dc, Pt DeviceContext::State::*field, LPPOINT out) {
    DeviceContext* target = DcFrom(dc);
    if (!target || !out)
        return FALSE;
    const Pt& origin = target->state().*field;
    *out = POINT{origin.x, origin.y};
    return TRUE;
}

using State = DeviceContext::State;

} // namespace

COLORREF SetTextColor(HDC dc, COLORREF color) {
    return Exchange(dc, &State::textColor, color, CLR_INVALID);
}
COLORREF GetTextColor(HDC dc) {
    return Read(dc, &State::textColor, CLR_INVALID);
}
COLORREF SetBkColor(HDC dc, COLORREF color) {
    return Exchange(dc, &State::bkColor, color, CLR_INVALID);
}
COLORREF GetBkColor(HDC dc) {
    return Read(dc, &State::bkColor, CLR_INVALID);
}
int SetBkMode(HDC dc, int mode) {
    return ExchangeMode(dc, &State::bkMode, mode, TRANSPARENT, OPAQUE);
}
int GetBkMode(HDC dc) {
    return Read(dc, &State::bkMode, 0);
}
// The sixteen operations are numbered 1 to 16 without gaps, so a range check is enough to validate
// one.
int SetROP2(HDC dc, int rop2) {
    return ExchangeMode(dc, &State::rop2, rop2, R2_BLACK, R2_WHITE);
}
int GetROP2(HDC dc) {
    return Read(dc, &State::rop2, 0);
}
int SetPolyFillMode(HDC dc, int mode) {
    return ExchangeMode(dc, &State::polyFillMode, mode, ALTERNATE, WINDING);
}
int GetPolyFillMode(HDC dc) {
    return Read(dc, &State::polyFillMode, 0);
}

BOOL SetBrushOrgEx(HDC dc, int x, int y, LPPOINT previous) {
    return SetOrigin(dc, &State::brushOrg, x, y, false, previous);
}
BOOL GetBrushOrgEx(HDC dc, LPPOINT origin) {
    return GetOrigin(dc, &State::brushOrg, origin);
}
BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT previous) {
    return SetOrigin(dc, &State::windowOrg, x, y, false, previous);
}
BOOL GetWindowOrgEx(HDC dc, LPPOINT origin) {
    return GetOrigin(dc, &State::windowOrg, origin);
}
BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, LPPOINT previous) {
    return SetOrigin(dc, &State::windowOrg, dx, dy, true, previous);
}
BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous) {
    return SetOrigin(dc, &State::viewportOrg, x, y, false, previous);
}
BOOL GetViewportOrgEx(HDC dc, LPPOINT origin) {
    return GetOrigin(dc, &State::viewportOrg, origin);
}
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT previous) {
    return SetOrigin(dc, &State::viewportOrg, dx, dy, true, previous);
}
// This is the point ExtTextOutW starts from, and moves along, while the alignment has TA_UPDATECP.
BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous) {
    return SetOrigin(dc, &State::position, x, y, false, previous);
}
BOOL GetCurrentPositionEx(HDC dc, LPPOINT position) {
    return GetOrigin(dc, &State::position, position);
}

// Device coordinates of a window DC count from the window, not from its backing store, and in the
// logical pixels the program lays out in, whatever the surface's scale.
BOOL LPtoDP(HDC dc, LPPOINT points, int count) {
    DeviceContext* target = DcFrom(dc);
    if (!target || !points || count < 0)
        return FALSE;
    // ToSurface answers in surface coordinates, so the DC's own origin is taken off: a surface
    // point (130, 90) with the origin at (100, 50) becomes (30, 40).
    const Pt origin = target->SurfaceOrigin();
    for (int i = 0; i < count; ++i) {
        const Pt p = target->ToSurface(points[i].x, points[i].y);
        points[i] = POINT{p.x - origin.x, p.y - origin.y};
    }
    return TRUE;
}

BOOL DPtoLP(HDC dc, LPPOINT points, int count) {
    DeviceContext* target = DcFrom(dc);
    if (!target || !points || count < 0)
        return FALSE;
    // Undoes LPtoDP in the opposite order: the origin goes back on, then the sum is scaled,
    // because FromDevice is given scaled pixels while LPtoDP's results are unscaled. The sum is
    // made in long long and clamped, so points near the integer limits do not overflow.
    const Pt origin = target->SurfaceOrigin();
    const DeviceScale scale = target->Scale();
    for (int i = 0; i < count; ++i) {
        const Pt p = target->FromDevice(
            Pt{scale.ToDevice(ClampCoord(static_cast<long long>(points[i].x) + origin.x)),
               scale.ToDevice(ClampCoord(static_cast<long long>(points[i].y) + origin.y))});
        points[i] = POINT{p.x, p.y};
    }
    return TRUE;
}

// Bits other than the two known flags are dropped before storing, so 0x0D is kept as 0x09. The
// type is spelled out because GDI_ERROR need not have the type of `layout`, and deduction would
// then fail.
DWORD SetLayout(HDC dc, DWORD layout) {
    return Exchange<DWORD>(dc, &State::layout, layout & (LAYOUT_RTL | LAYOUT_BITMAPORIENTATIONPRESERVED),
                           GDI_ERROR);
}

DWORD GetLayout(HDC dc) {
    return Read<DWORD>(dc, &State::layout, GDI_ERROR);
}

int SaveDC(HDC dc) {
    DeviceContext* target = DcFrom(dc);
    return target ? target->Save() : 0;
}

// Restore runs only once the DC has been found, and its result is turned into TRUE or FALSE.
BOOL RestoreDC(HDC dc, int saved) {
    DeviceContext* target = DcFrom(dc);
    return target && target->Restore(saved) ? TRUE : FALSE;
}
