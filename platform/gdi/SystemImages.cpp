// The system's icons and cursors, drawn with our own raster: black outlines over white for the
// cursors, the familiar colours for the icons.

#include "platform/gdi/SystemImages.h"

#include "platform/gdi/Color.h"
#include "platform/gdi/Handles.h"
#include "platform/gdi/Icon.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>
#include <mutex>
#include <numbers>
#include <vector>

namespace platform::gdi {

namespace {

// The pictures use fixed coordinates that do not follow this value, so another size would mean
// redrawing them.
constexpr int kSize = kDefaultIconSize;
// Never drawn by the pictures below, so what still has it shows the screen.
constexpr COLORREF kClear = RGB(1, 2, 3);

// A memory DC over a 32 x 32 colour bitmap, starting clear.
class Sketch {
public:
    // The DC's first bitmap is kept in m_old so that the destructor can put it back.
    Sketch() : m_dc(CreateCompatibleDC(nullptr)), m_bitmap(CreateBitmap(kSize, kSize, 1, 32, nullptr)) {
        m_old = SelectObject(m_dc, m_bitmap);
        Fill({0, 0, kSize, kSize}, kClear);
    }
    // The old bitmap goes back first, so that m_bitmap is no longer selected when it is deleted.
    ~Sketch() {
        SelectObject(m_dc, m_old);
        DeleteDC(m_dc);
        DeleteObject(m_bitmap);
    }
    // A copy would delete the same DC and bitmap a second time.
    Sketch(const Sketch&) = delete;
    Sketch& operator=(const Sketch&) = delete;

    // The right and bottom edges are left out, as FillRect does: {12, 4, 21, 5} covers columns 12
    // to 20 of row 4 alone.
    void Fill(RECT r, COLORREF color) {
        HBRUSH brush = CreateSolidBrush(color);
        FillRect(m_dc, &r, brush);
        DeleteObject(brush);
    }
    // A figure filled with `fill` and outlined with `line` pixels wide.
    void Figure(COLORREF fill, COLORREF line, int width, const std::function<void(HDC)>& draw) {
        // Brush and pen live only for the call to `draw`, and the old ones are selected again
        // before these are deleted. `draw` has finished by the time this returns, so callers may
        // capture locals by reference.
        HBRUSH brush = CreateSolidBrush(fill);
        HPEN pen = CreatePen(PS_SOLID, width, line);
        HGDIOBJ oldBrush = SelectObject(m_dc, brush), oldPen = SelectObject(m_dc, pen);
        draw(m_dc);
        SelectObject(m_dc, oldBrush);
        SelectObject(m_dc, oldPen);
        DeleteObject(brush);
        DeleteObject(pen);
    }
    void Shape(const std::vector<POINT>& points, COLORREF fill = RGB(255, 255, 255),
               COLORREF line = RGB(0, 0, 0)) {
        Figure(fill, line, 1, [&](HDC dc) { Polygon(dc, points.data(), static_cast<int>(points.size())); });
    }
    // Goes through Figure for its handling of the pen; the brush plays no part in a line.
    void Line(POINT from, POINT to, COLORREF color, int width = 1) {
        Figure(color, color, width, [&](HDC dc) {
            MoveToEx(dc, from.x, from.y, nullptr);
            LineTo(dc, to.x, to.y);
        });
    }

    // The picture as an icon or cursor: the clear pixels become the mask and black in the image.
    HICON Finish(bool isIcon, DWORD xHotspot, DWORD yHotspot) {
        // A copy, because the sketch's own bitmap is deleted with the sketch while the icon lives
        // on.
        std::unique_ptr<Surface> color = BitmapFrom(m_bitmap)->surface->Clone();
        auto mask = Surface::Create(kSize, kSize, PixelFormat::Mono);
        if (!color || !mask)
            return nullptr;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                BYTE* pixel = color->Row(y) + 4 * x;
                const bool clear = ColorFromBgra(pixel) == kClear;
                // As in a Windows icon, a set mask pixel keeps the screen and a zero one shows the
                // image. Clear pixels are blackened too, since black changes nothing when an image
                // is combined with the screen by XOR.
                mask->Row(y)[x] = clear ? 0xFF : 0x00;
                if (clear)
                    WriteColor(pixel, PixelFormat::Bgra32, RGB(0, 0, 0));
            }
        auto icon = std::make_unique<IconObject>(std::move(color), std::move(mask), isIcon);
        icon->xHotspot = xHotspot;
        icon->yHotspot = yHotspot;
        // Shared: DestroyIcon and DeleteObject leave it for every other user.
        icon->MarkStock();
        return AddIcon(std::move(icon));
    }

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
};

// The tip is at (0, 0), which is why the cursors that use this arrow have their hot spot there.
const std::vector<POINT> kArrow = {{0, 0}, {0, 17}, {4, 13}, {7, 20}, {10, 19}, {7, 12}, {12, 12}};

// A two-headed arrow through the centre, turned by `degrees` from the horizontal.
std::vector<POINT> DoubleArrow(double degrees) {
    // y grows downwards, so a positive angle turns clockwise on the screen: at 45 degrees the head
    // at (10, 0) lands on (23, 23), the lower right.
    const double angle = degrees * std::numbers::pi / 180, c = std::cos(angle), s = std::sin(angle);
    std::vector<POINT> points;
    for (auto [x, y] : std::initializer_list<std::pair<double, double>>{
             {-10, 0}, {-6, -4}, {-6, -1}, {6, -1}, {6, -4}, {10, 0}, {6, 4}, {6, 1}, {-6, 1}, {-6, 4}})
        points.push_back(POINT{static_cast<LONG>(std::lround(16 + x * c - y * s)),
                               static_cast<LONG>(std::lround(16 + x * s + y * c))});
    return points;
}

// Two funnels meeting in a waist two pixels across, with a black heap of sand at the bottom. For
// 8, 4, 16, 24 the corners are (8, 4) and (24, 28), the middle is (16, 16), and the sand peaks at
// (16, 19).
void Hourglass(Sketch& sketch, int left, int top, int width, int height) {
    const int right = left + width, bottom = top + height, midX = left + width / 2, midY = top + height / 2;
    sketch.Shape({{left, top},
                  {right, top},
                  {right, top + 2},
                  {midX + 1, midY},
                  {right, bottom - 2},
                  {right, bottom},
                  {left, bottom},
                  {left, bottom - 2},
                  {midX - 1, midY},
                  {left, top + 2}});
    sketch.Shape({{midX - 3, bottom - 2}, {midX, midY + 3}, {midX + 3, bottom - 2}}, RGB(0, 0, 0));
}

// The ids are the numbers behind the IDC_ names. Each case draws on a fresh sketch and finishes it
// with its own hot spot, the pixel of the picture that counts as the pointer's position.
HCURSOR DrawCursor(ULONG_PTR id) {
    Sketch sketch;
    switch (id) {
    case 32512: // arrow
        sketch.Shape(kArrow);
        return sketch.Finish(false, 0, 0);
    case 32513: // I-beam
        // Bars at top and bottom with a stem in column 16, so the hot spot (16, 16) lies on the
        // stem.
        sketch.Fill({12, 4, 21, 5}, RGB(0, 0, 0));
        sketch.Fill({16, 5, 17, 27}, RGB(0, 0, 0));
        sketch.Fill({12, 27, 21, 28}, RGB(0, 0, 0));
        return sketch.Finish(false, 16, 16);
    case 32514: // wait
        Hourglass(sketch, 8, 4, 16, 24);
        return sketch.Finish(false, 16, 16);
    case 32515: // cross
        sketch.Fill({16, 4, 17, 29}, RGB(0, 0, 0));
        sketch.Fill({4, 16, 29, 17}, RGB(0, 0, 0));
        return sketch.Finish(false, 16, 16);
    case 32516: // up arrow
        // The first point is the tip and also the hot spot.
        sketch.Shape({{16, 2}, {23, 10}, {19, 10}, {19, 26}, {13, 26}, {13, 10}, {9, 10}});
        return sketch.Finish(false, 16, 2);
    case 32642: // north-west to south-east
        sketch.Shape(DoubleArrow(45));
        return sketch.Finish(false, 16, 16);
    case 32643: // north-east to south-west
        sketch.Shape(DoubleArrow(135));
        return sketch.Finish(false, 16, 16);
    case 32644: // west to east
        sketch.Shape(DoubleArrow(0));
        return sketch.Finish(false, 16, 16);
    case 32645: // north to south
        sketch.Shape(DoubleArrow(90));
        return sketch.Finish(false, 16, 16);
    case 32640:
    case 32646: // all four ways, with the outlines crossing in the middle taken out
        sketch.Shape(DoubleArrow(0));
        sketch.Shape(DoubleArrow(90));
        // The upright arrow, drawn last, leaves its outline across the level one. These two fills
        // whiten a plus of five pixels round (16, 16), which joins the shafts.
        sketch.Fill({15, 16, 18, 17}, RGB(255, 255, 255));
        sketch.Fill({16, 15, 17, 18}, RGB(255, 255, 255));
        return sketch.Finish(false, 16, 16);
    case 32648: // no
        sketch.Figure(RGB(255, 255, 255), RGB(0, 0, 0), 3, [](HDC dc) { Ellipse(dc, 6, 6, 27, 27); });
        sketch.Line({10, 10}, {22, 22}, RGB(0, 0, 0), 3);
        return sketch.Finish(false, 16, 16);
    case 32649: // hand
        // The fingertip at (10, 0) is the hot spot.
        sketch.Shape({{8, 2},
                      {10, 0},
                      {12, 2},
                      {12, 10},
                      {14, 9},
                      {16, 10},
                      {18, 9},
                      {20, 10},
                      {22, 9},
                      {24, 11},
                      {24, 19},
                      {21, 25},
                      {11, 25},
                      {5, 17},
                      {4, 14},
                      {6, 13},
                      {8, 15}});
        return sketch.Finish(false, 10, 0);
    case 32650: // working in the background
        sketch.Shape(kArrow);
        // Starts at x = 14, to the right of the arrow, whose points reach no further than x = 12.
        Hourglass(sketch, 14, 14, 10, 14);
        return sketch.Finish(false, 0, 0);
    case 32651: { // help: the arrow with a question mark beside it, black over a white edge
        sketch.Shape(kArrow);
        const std::vector<POINT> hook = {{14, 6}, {15, 3}, {21, 3}, {22, 6}, {18, 10}, {18, 13}};
        // The whole mark is drawn in white before any of it in black; edging stroke by stroke
        // would let the white of a later stroke cover the black of an earlier one.
        for (const auto& [color, width] : {std::pair{RGB(255, 255, 255), 4}, std::pair{RGB(0, 0, 0), 2}}) {
            for (size_t i = 1; i < hook.size(); ++i)
                sketch.Line(hook[i - 1], hook[i], color, width);
            // The dot under the hook.
            sketch.Line({18, 16}, {18, 17}, color, width);
        }
        return sketch.Finish(false, 0, 0);
    }
    default:
        // Reached by IDC_ICON (32641) too, which has no picture here.
        return nullptr;
    }
}

// The numbers overlap with those of the cursors but mean other pictures: 32512 is a window here
// and the arrow there. Cases that draw something break out to the common Finish at the end.
HICON DrawIcon(ULONG_PTR id) {
    Sketch sketch;
    const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0);
    const auto disc = [&](COLORREF fill, COLORREF line) {
        sketch.Figure(fill, line, 1, [](HDC dc) { Ellipse(dc, 2, 2, 30, 30); });
    };
    switch (id) {
    case 32512: // application
    case 32517:
        sketch.Figure(white, black, 1, [](HDC dc) { Rectangle(dc, 2, 4, 30, 28); });
        // The title bar, just inside the outline: columns 3 to 28, rows 5 to 9.
        sketch.Fill({3, 5, 29, 10}, RGB(0, 0, 128));
        break;
    case 32513: // error
        disc(RGB(220, 0, 0), RGB(128, 0, 0));
        sketch.Line({10, 10}, {21, 21}, white, 3);
        sketch.Line({21, 10}, {10, 21}, white, 3);
        break;
    case 32514: // question
        disc(RGB(0, 64, 192), RGB(0, 0, 128));
        // Overlapping bars make up the question mark: top, right side, turn inwards, stem and,
        // after a gap, the dot.
        for (RECT r : {RECT{12, 7, 20, 9}, RECT{19, 8, 21, 15}, RECT{15, 14, 20, 16}, RECT{15, 15, 17, 19},
                       RECT{15, 21, 17, 24}})
            sketch.Fill(r, white);
        break;
    case 32515: // warning
        sketch.Shape({{16, 2}, {30, 28}, {2, 28}}, RGB(255, 220, 0), black);
        sketch.Fill({15, 10, 17, 20}, black);
        sketch.Fill({15, 22, 17, 25}, black);
        break;
    case 32516: // information
        disc(RGB(0, 64, 192), RGB(0, 0, 128));
        sketch.Fill({15, 8, 18, 11}, white);
        sketch.Fill({15, 13, 18, 24}, white);
        break;
    default:
        return nullptr;
    }
    // Icons have their hot spot in the centre.
    return sketch.Finish(true, kSize / 2, kSize / 2);
}

// Draws an image on first request and gives the same handle from then on. The lock is held while
// drawing, so two threads asking for a new id at once cannot both draw it.
HICON Shared(ULONG_PTR id, bool cursor) {
    static std::mutex mutex;
    // The kind is part of the key because icons and cursors share id numbers. Entries are not
    // removed, so the handles stay here until the program ends.
    static std::map<std::pair<bool, ULONG_PTR>, HICON> images;
    std::lock_guard lock(mutex);
    // A new id gets a null entry. If drawing then gives null, the entry stays null and the next
    // call tries again.
    HICON& image = images[{cursor, id}];
    if (!image) {
        image = cursor ? DrawCursor(id) : DrawIcon(id);
        if (IconObject* drawn = IconFrom(image))
            drawn->systemId = id;
    }
    return image;
}

} // namespace

HICON SystemIcon(ULONG_PTR id) {
    return Shared(id, false);
}

HCURSOR SystemCursor(ULONG_PTR id) {
    return Shared(id, true);
}

} // namespace platform::gdi
