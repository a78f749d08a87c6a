// DrawState and DrawFrameControl in the classic look: silhouettes for disabled and mono images,
// and the caption, scroll, button and menu parts drawn from edges and the window symbols.

#include "platform/gdi/Color.h"
#include "platform/gdi/Composite.h"
#include "platform/gdi/Handles.h"
#include "platform/gdi/Icon.h"
#include "platform/gdi/Marlett.h"
#include "platform/gdi/SysColors.h"
#include "platform/gdi/Text.h"

#include <algorithm>
#include <cwchar>
#include <vector>

using namespace platform::gdi;

namespace {

// Two entry points share this code. DrawStateW packs its arguments into a StateContent, measures a
// missing size, and then either renders the content directly or renders it to a scratch bitmap
// whose non-white pixels become a Silhouette, painted in system or brush colours. DrawFrameControl
// saves the DC, clips to the rectangle and hands a working copy of it to the drawer for the
// requested part. Button-like parts draw their face first, which shrinks that copy, and then size
// and centre their symbol in what is left.
constexpr int kColorHighlight = 13;

// Which pixels of an image drawn on white are not white: what DrawState's effects paint.
struct Silhouette {
    // Bits are stored row by row from the top, so pixel (x, y) is at y * width + x. At() does no
    // range check; callers must stay inside the two sizes.
    int width = 0, height = 0;
    std::vector<bool> on;
    bool At(int x, int y) const { return on[static_cast<std::size_t>(y) * width + x]; }
};

// Paints `color` on the silhouette's pixels at (x, y); `keep` may leave some of them alone.
void PaintSilhouette(HDC dc, int x, int y, const Silhouette& s, COLORREF color,
                     bool (*keep)(int, int) = nullptr) {
    // The callback's surface may be just a part of the rectangle: (left, top) is where its first
    // pixel lies within the silhouette. `keep` gets destination coordinates instead, so a pattern
    // stays anchored to the DC and lines up across neighbouring images.
    EditPixels(dc, x, y, s.width, s.height, [&](Surface& out, int left, int top) {
        for (int py = 0; py < out.Height(); ++py)
            for (int px = 0; px < out.Width(); ++px)
                if (s.At(left + px, top + py) && !(keep && keep(x + left + px, y + top + py)))
                    WriteColor(out.Row(py) + 4 * px, PixelFormat::Bgra32, color);
    });
}

// What `data` means follows from `type`: a text pointer, an icon or a bitmap handle, or a value
// passed on untouched to the callback. Nothing here is owned.
struct StateContent {
    DRAWSTATEPROC output;
    LPARAM data;
    WPARAM length;
    UINT type;
};

// A null pointer gives empty text. A zero length means the text is null-terminated; any other
// length is taken as given, so no terminator is needed.
std::wstring TextOf(const StateContent& c) {
    const auto* text = reinterpret_cast<LPCWSTR>(c.data);
    if (!text)
        return {};
    return std::wstring(text, c.length ? c.length : std::wcslen(text));
}

// The content at (x, y) in its own colours.
bool Render(HDC dc, const StateContent& c, int x, int y, int cx, int cy, UINT flags) {
    // A callback takes over whatever the type is; the switch below is reached only without one.
    if (c.output || c.type == DST_COMPLEX) {
        if (!c.output)
            return false;
        POINT previous{};
        // The origin moves so that the callback can draw from (0, 0) and still land at (x, y).
        OffsetViewportOrgEx(dc, x, y, &previous);
        const BOOL done = c.output(dc, c.data, c.length, cx, cy);
        // The saved origin is put back outright rather than by a negative offset, so a callback
        // that moves the origin itself leaves no shift behind.
        SetViewportOrgEx(dc, previous.x, previous.y, nullptr);
        return done;
    }
    switch (c.type) {
    case DST_ICON:
        // Zero sizes without DI_DEFAULTSIZE draw the icon at its own size; cx and cy do not scale
        // it.
        return DrawIconEx(dc, x, y, reinterpret_cast<HICON>(c.data), 0, 0, 0, nullptr, DI_NORMAL);
    case DST_BITMAP: {
        HDC memory = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(memory, reinterpret_cast<HBITMAP>(c.data));
        // A null `old` means the bitmap could not be selected, for instance because another DC
        // holds it, and the copy is skipped.
        const BOOL done = old && BitBlt(dc, x, y, cx, cy, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
        return done;
    }
    case DST_TEXT:
    case DST_PREFIXTEXT: {
        std::wstring text = TextOf(c);
        RECT r{x, y, x + cx, y + cy};
        // With DT_NOCLIP the rectangle anchors the text without cutting it: right-aligned text
        // ends at x + cx and may start left of x.
        UINT format = DT_SINGLELINE | DT_NOCLIP | ((flags & DSS_RIGHT) ? DT_RIGHT : DT_LEFT);
        if (c.type == DST_TEXT)
            format |= DT_NOPREFIX;
        if (flags & DSS_HIDEPREFIX)
            format |= DT_HIDEPREFIX;
        if (flags & DSS_PREFIXONLY)
            format |= DT_PREFIXONLY;
        // Transparent mode keeps the pixels between the glyphs as they were; the DC's own mode is
        // restored afterwards.
        const int mode = SetBkMode(dc, TRANSPARENT);
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
        SetBkMode(dc, mode);
        return true;
    }
    default:
        return false;
    }
}

// The content's own size, for a zero cx or cy.
SIZE NaturalSize(HDC dc, const StateContent& c) {
    switch (c.type) {
    case DST_ICON:
        // A handle that is no icon measures as zero, which makes DrawStateW return TRUE with
        // nothing drawn.
        if (IconObject* icon = IconFrom(reinterpret_cast<HICON>(c.data)))
            return {icon->Width(), icon->Height()};
        return {0, 0};
    case DST_BITMAP: {
        // Zeroed first, so that a failed GetObject yields an empty size instead of stray values.
        BITMAP bm{};
        GetObject(reinterpret_cast<HBITMAP>(c.data), sizeof bm, &bm);
        return {bm.bmWidth, bm.bmHeight};
    }
    case DST_TEXT:
    case DST_PREFIXTEXT: {
        const std::wstring text = TextOf(c);
        RECT r{0, 0, 0, 0};
        // Measuring from (0, 0) makes right and bottom the width and height. The prefix rule must
        // match Render's: "&File" is measured as four characters for DST_PREFIXTEXT but as five
        // for DST_TEXT.
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
                  DT_SINGLELINE | DT_CALCRECT | (c.type == DST_TEXT ? DT_NOPREFIX : 0));
        return {r.right, r.bottom};
    }
    default:
        return {0, 0};
    }
}

// Renders the content black on white in a scratch bitmap that shares the DC's font.
// An empty silhouette when the scratch bitmap cannot be had.
Silhouette SilhouetteOf(HDC dc, const StateContent& c, int cx, int cy, UINT flags) {
    BITMAPINFO info{};
    // The negative height makes the rows run top-down, and 32-bit pixels need no row padding, so
    // one index walks the bitmap and the silhouette alike.
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), cx, -cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP scratch = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!scratch)
        return {};
    Silhouette s{cx, cy, std::vector<bool>(static_cast<std::size_t>(cx) * cy, false)};
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ oldBitmap = SelectObject(memory, scratch);
    HGDIOBJ oldFont = SelectObject(memory, GetCurrentObject(dc, OBJ_FONT));
    const RECT all{0, 0, cx, cy};
    // A new DIB section is all zero, that is black; without this fill the whole rectangle would
    // count as content.
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(memory, RGB(0, 0, 0));
    Render(memory, c, 0, 0, cx, cy, flags);
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    // The fourth byte is masked off because it holds no colour. Anything short of pure white
    // counts: 0xFEFFFF is on, so pale edge pixels are painted at full strength, while white parts
    // of an image drop out.
    for (std::size_t i = 0; i < s.on.size(); ++i)
        s.on[i] = (pixels[i] & 0xFFFFFF) != 0xFFFFFF;
    // The bitmap must leave the DC before DeleteObject, which fails on a selected one.
    SelectObject(memory, oldFont);
    SelectObject(memory, oldBitmap);
    DeleteDC(memory);
    DeleteObject(scratch);
    return s;
}

// Accepts a real brush or, as FillRect does, a system colour index plus one: the value 14 gives
// SysColor(13). Anything else, null included, falls back to the DC's text colour.
COLORREF BrushColor(HDC dc, HBRUSH brush) {
    if (BrushObject* object = BrushFrom(brush))
        return object->color;
    const auto index = reinterpret_cast<std::uintptr_t>(brush);
    if (index >= 1 && index <= 31)
        return SysColor(static_cast<int>(index) - 1);
    return GetTextColor(dc);
}

// A checkerboard: (0, 0) is even, (1, 0) odd. Testing the low bit keeps the pattern unbroken
// across negative coordinates.
bool OddPixel(int x, int y) {
    return ((x + y) & 1) != 0;
}

// ---- DrawFrameControl ----

// A window symbol of `size` pixels, centred in the rectangle and shifted by (dx, dy).
void DrawSymbol(HDC dc, const RECT& r, char32_t symbol, int size, COLORREF color, int dx = 0, int dy = 0) {
    if (size <= 0)
        return;
    const Glyph glyph = RenderSymbol(symbol, size);
    if (glyph.coverage.empty())
        return;
    const int x = r.left + (r.right - r.left - glyph.width) / 2 + dx;
    const int y = r.top + (r.bottom - r.top - glyph.rows) / 2 + dy;
    // Blue first, to match the byte order of the pixels edited below.
    const BYTE c[3] = {GetBValue(color), GetGValue(color), GetRValue(color)};
    EditPixels(dc, x, y, glyph.width, glyph.rows, [&](Surface& out, int left, int top) {
        for (int py = 0; py < out.Height(); ++py)
            for (int px = 0; px < out.Width(); ++px) {
                const int a = glyph.coverage[static_cast<std::size_t>(top + py) * glyph.width + left + px];
                BYTE* p = out.Row(py) + 4 * px;
                // Blends by coverage from 0 to 255; the added 127 rounds to nearest. Black at
                // coverage 128 over white gives (255 * 127 + 127) / 255 = 127.
                for (int k = 0; k < 3; ++k)
                    p[k] = static_cast<BYTE>((c[k] * a + p[k] * (255 - a) + 127) / 255);
                if (a)
                    p[3] = 0;
            }
    });
}

// A symbol in the text colour, or embossed when inactive.
void DrawButtonSymbol(HDC dc, const RECT& r, char32_t symbol, int size, UINT state) {
    const int shift = (state & DFCS_PUSHED) ? 1 : 0;
    if (state & DFCS_INACTIVE) {
        // The highlight goes down first, one pixel lower and to the right, so that the shadow copy
        // covers it where they overlap and just a bright rim shows.
        DrawSymbol(dc, r, symbol, size, SysColor(COLOR_3DHILIGHT), shift + 1, shift + 1);
        DrawSymbol(dc, r, symbol, size, SysColor(COLOR_3DSHADOW), shift, shift);
    } else {
        DrawSymbol(dc, r, symbol, size, SysColor(COLOR_BTNTEXT), shift, shift);
    }
}

// BF_ADJUST shrinks `r` to the area inside the edge, and callers rely on that to place their
// symbol. A two-pixel edge turns 18 by 18 into 14 by 14.
void DrawButtonFace(HDC dc, RECT& r, UINT state) {
    UINT flags = BF_RECT | BF_MIDDLE | BF_ADJUST;
    if (state & DFCS_FLAT)
        flags |= BF_FLAT;
    if (state & DFCS_MONO)
        flags |= BF_MONO;
    const bool down = state & (DFCS_PUSHED | DFCS_CHECKED);
    DrawEdge(dc, &r, down ? EDGE_SUNKEN : EDGE_RAISED, flags | (down ? 0 : BF_SOFT));
}

// The largest square centred in the rectangle.
RECT Square(const RECT& r) {
    // For a 20 by 13 rectangle the side is 13 and the square starts (20 - 13) / 2 = 3 pixels in
    // from the left.
    const int side = std::min(r.right - r.left, r.bottom - r.top);
    const int x = r.left + (r.right - r.left - side) / 2, y = r.top + (r.bottom - r.top - side) / 2;
    return {x, y, x + side, y + side};
}

// Works on its own square, so unlike DrawButtonFace it leaves the caller's rectangle alone.
// BF_MIDDLE is left out because the inside gets its own fill, the face colour when pushed or
// inactive.
void DrawCheckBox(HDC dc, const RECT& area, UINT state) {
    RECT box = Square(area);
    DrawEdge(dc, &box, EDGE_SUNKEN,
             BF_RECT | BF_ADJUST | ((state & DFCS_FLAT) ? BF_FLAT : 0) | ((state & DFCS_MONO) ? BF_MONO : 0));
    const bool dim = state & (DFCS_PUSHED | DFCS_INACTIVE);
    const RECT inside = box;
    FillRect(dc, &inside,
             reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>((dim ? COLOR_3DFACE : COLOR_WINDOW) + 1)));
    if (state & DFCS_CHECKED) {
        const bool grey = (state & DFCS_INACTIVE) || (state & DFCS_BUTTON3STATE);
        DrawSymbol(dc, inside, U'b', inside.right - inside.left,
                   SysColor(grey ? COLOR_3DSHADOW : COLOR_WINDOWTEXT));
    }
}

void DrawRadio(HDC dc, const RECT& area, UINT state) {
    const RECT box = Square(area);
    const int side = box.right - box.left;
    const bool dim = state & (DFCS_PUSHED | DFCS_INACTIVE);
    HPEN shadow = CreatePen(PS_SOLID, 1, SysColor(COLOR_3DSHADOW));
    HPEN dark = CreatePen(PS_SOLID, 1, SysColor(COLOR_3DDKSHADOW));
    HBRUSH fill = CreateSolidBrush(SysColor(dim ? COLOR_3DFACE : COLOR_WINDOW));
    HGDIOBJ oldPen = SelectObject(dc, shadow);
    HGDIOBJ oldBrush = SelectObject(dc, fill);
    // The outer ellipse also fills the disc. The inner one is drawn with a null brush, so it adds
    // its ring without painting over that fill.
    Ellipse(dc, box.left, box.top, box.right, box.bottom);
    SelectObject(dc, dark);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    Ellipse(dc, box.left + 1, box.top + 1, box.right - 1, box.bottom - 1);
    if (state & DFCS_CHECKED)
        DrawSymbol(dc, box, U'n', side - 2,
                   SysColor((state & DFCS_INACTIVE) ? COLOR_3DSHADOW : COLOR_WINDOWTEXT));
    // `dark` and `fill` must be out of the DC before they are deleted; oldPen dates from the first
    // pen selection, so it is the caller's.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(shadow);
    DeleteObject(dark);
    DeleteObject(fill);
}

// A check box has no bit of its own, since DFCS_BUTTONCHECK is zero, so it is what remains once
// radio and push buttons are ruled out.
bool DrawButton(HDC dc, RECT& r, UINT state) {
    if (state & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE | DFCS_BUTTONRADIOMASK)) {
        DrawRadio(dc, r, state);
        return true;
    }
    if (state & DFCS_BUTTONPUSH) {
        DrawButtonFace(dc, r, state);
        return true;
    }
    DrawCheckBox(dc, r, state);
    return true;
}

int SymbolSize(const RECT& r) {
    return std::min(r.right - r.left, r.bottom - r.top);
}

bool DrawCaption(HDC dc, RECT& r, UINT state) {
    static constexpr char32_t kSymbols[] = {U'r', U'0', U'1', U'2', U's'};
    // The low byte names the part and the higher bits carry the state. The symbols stand in the
    // order of the DFCS_CAPTION values, and the check below keeps the index inside the table.
    const UINT kind = state & 0xFF;
    if (kind > DFCS_CAPTIONHELP)
        return false;
    DrawButtonFace(dc, r, state);
    DrawButtonSymbol(dc, r, kSymbols[kind], SymbolSize(r), state);
    return true;
}

bool DrawScroll(HDC dc, RECT& r, UINT state) {
    const UINT kind = state & 0xFF;
    if (kind == DFCS_SCROLLSIZEGRIP || kind == DFCS_SCROLLSIZEGRIPRIGHT) {
        FillRect(dc, &r, reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_3DFACE + 1)));
        const RECT square = Square(r);
        // The square is moved from the centre to the bottom right corner: in a 20 by 16 rectangle
        // at the origin it becomes (4, 0, 20, 16).
        const RECT corner{r.right - (square.right - square.left), r.bottom - (square.bottom - square.top),
                          r.right, r.bottom};
        DrawSymbol(dc, corner, U'o', SymbolSize(corner), SysColor(COLOR_3DHILIGHT));
        DrawSymbol(dc, corner, U'p', SymbolSize(corner), SysColor(COLOR_3DSHADOW));
        return true;
    }
    char32_t symbol;
    switch (kind) {
    case DFCS_SCROLLUP:
        symbol = U'5';
        break;
    case DFCS_SCROLLDOWN:
    case DFCS_SCROLLCOMBOBOX:
        symbol = U'6';
        break;
    case DFCS_SCROLLLEFT:
        symbol = U'3';
        break;
    case DFCS_SCROLLRIGHT:
        symbol = U'4';
        break;
    default:
        return false;
    }
    // A pressed scroll arrow is drawn flat, the classic way.
    DrawButtonFace(dc, r, (state & DFCS_PUSHED) ? (state | DFCS_FLAT) : state);
    DrawButtonSymbol(dc, r, symbol, SymbolSize(r), state);
    return true;
}

// Menu symbols are black on white, so that callers can use them as masks.
bool DrawMenu(HDC dc, const RECT& r, UINT state) {
    char32_t symbol;
    // The symbol is chosen before anything is painted, so an unknown part leaves the rectangle
    // untouched.
    switch (state & 0xFF) {
    case DFCS_MENUARROW:
        symbol = U'8';
        break;
    case DFCS_MENUCHECK:
        symbol = U'a';
        break;
    case DFCS_MENUBULLET:
        symbol = U'h';
        break;
    case DFCS_MENUARROWRIGHT:
        symbol = U'7';
        break;
    default:
        return false;
    }
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawSymbol(dc, r, symbol, SymbolSize(r), RGB(0, 0, 0));
    return true;
}

} // namespace

// DSS_DISABLED takes precedence over DSS_MONO, and without either the content keeps its own
// colours. DSS_UNION then dithers over whichever result was drawn.
BOOL DrawStateW(HDC dc, HBRUSH brush, DRAWSTATEPROC output, LPARAM data, WPARAM length, int x, int y, int cx,
                int cy, UINT flags) {
    if (!DcFrom(dc))
        return FALSE;
    const StateContent content{output, data, length, flags & 0x000F};
    if (content.type > DST_BITMAP)
        return FALSE;
    // The two sizes are filled in separately: cx = 0 with cy = 20 measures the width and keeps the
    // 20.
    if (cx == 0 || cy == 0) {
        const SIZE natural = NaturalSize(dc, content);
        cx = cx ? cx : natural.cx;
        cy = cy ? cy : natural.cy;
    }
    // Nothing to draw counts as success, except for DST_COMPLEX, whose size cannot be measured
    // here and must come from the caller.
    if (cx <= 0 || cy <= 0)
        return content.type == DST_COMPLEX ? FALSE : TRUE;
    // Within the coordinate space, the shifted and far corners cannot overflow.
    x = ClampCoord(x);
    y = ClampCoord(y);
    cx = std::min(cx, kCoordLimit);
    cy = std::min(cy, kCoordLimit);
    if (!(flags & (DSS_DISABLED | DSS_MONO | DSS_UNION)))
        return Render(dc, content, x, y, cx, cy, flags) ? TRUE : FALSE;
    const Silhouette shape = SilhouetteOf(dc, content, cx, cy, flags);
    if (flags & DSS_DISABLED) {
        PaintSilhouette(dc, x + 1, y + 1, shape, SysColor(COLOR_3DHILIGHT));
        PaintSilhouette(dc, x, y, shape, SysColor(COLOR_3DSHADOW));
    } else if (flags & DSS_MONO) {
        PaintSilhouette(dc, x, y, shape, BrushColor(dc, brush));
    } else {
        Render(dc, content, x, y, cx, cy, flags);
    }
    // Null is tested here because BrushColor would turn it into the text colour. OddPixel holds
    // back every other pixel, so what was drawn shows through.
    if (flags & DSS_UNION)
        PaintSilhouette(dc, x, y, shape, brush ? BrushColor(dc, brush) : SysColor(kColorHighlight),
                        &OddPixel);
    return TRUE;
}

BOOL DrawFrameControl(HDC dc, LPRECT rect, UINT type, UINT state) {
    if (!DcFrom(dc) || !rect)
        return FALSE;
    // Whatever the part, nothing lands outside its rectangle.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, rect->left, rect->top, rect->right, rect->bottom);
    // Within the coordinate space, the parts' sizes and centres cannot overflow.
    RECT r{ClampCoord(rect->left), ClampCoord(rect->top), ClampCoord(rect->right), ClampCoord(rect->bottom)};
    // The drawers may shrink `r`, which is a copy; the caller's rectangle changes only at the end.
    bool drawn = false;
    switch (type) {
    case DFC_CAPTION:
        drawn = DrawCaption(dc, r, state);
        break;
    case DFC_SCROLL:
        drawn = DrawScroll(dc, r, state);
        break;
    case DFC_BUTTON:
        drawn = DrawButton(dc, r, state);
        break;
    case DFC_MENU:
        drawn = DrawMenu(dc, r, state);
        break;
    default:
        break;
    }
    RestoreDC(dc, saved);
    // The caller's rectangle shrinks by the two-pixel edge, (0, 0, 20, 20) to (2, 2, 18, 18), and
    // only if something was drawn. Menu symbols have no edge to exclude.
    if (drawn && (state & DFCS_ADJUSTRECT) && type != DFC_MENU)
        InflateRect(rect, -2, -2);
    return drawn ? TRUE : FALSE;
}
