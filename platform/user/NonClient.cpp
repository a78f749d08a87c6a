/*
 * Works out where a window's frame, caption, buttons, menu bar, edges, scroll bars and client area
 * lie, and answers the non-client messages from that layout. ReadLook copies what is needed from
 * the window under the manager's lock, LayoutLook turns the copy into rectangles, and sizing, hit
 * testing and painting all read those rectangles, so what is drawn and what is hit agree. Nothing
 * is cached: the layout is computed anew per message, in window coordinates starting at 0,0.
 * AdjustWindowRectEx goes the other way and grows a client rectangle by the same thicknesses.
 */
#include "platform/user/NonClient.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Image.h"
#include "platform/gdi/Text.h"
#include "platform/user/ManagerFrame.h"
#include "platform/user/MenuBar.h"
#include "platform/user/MessageApi.h"
#include "platform/user/PaintApi.h"
#include "platform/user/ScrollBar.h"
#include "platform/user/SystemSettings.h"
#include "platform/user/WindowApi.h"
#include "platform/user/WindowManager.h"
#include "platform/user/WindowSurface.h"

#include <algorithm>
#include <cwchar>
#include <string>

namespace platform::user {
namespace {

// Pixels kept free between the caption's edges, its buttons, its icon and its text.
constexpr int kButtonMargin = 2;

// WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME together, so both must be set; a test for
// non-zero would give a caption to a window with a plain border.
bool HasCaption(DWORD style) {
    return (style & WS_CAPTION) == WS_CAPTION;
}

// The tests run from the thickest frame down and the first match wins. WS_CAPTION contains
// WS_DLGFRAME, so a captioned window that cannot be sized gets the dialog frame. The one thickness
// is used for all four sides.
int BorderThickness(DWORD style, DWORD exStyle) {
    if ((style & WS_THICKFRAME) != 0) {
        return GetSystemMetrics(SM_CXFRAME);
    }
    if ((style & WS_DLGFRAME) != 0 || (exStyle & WS_EX_DLGMODALFRAME) != 0) {
        return GetSystemMetrics(SM_CXDLGFRAME);
    }
    return (style & WS_BORDER) != 0 ? GetSystemMetrics(SM_CXBORDER) : 0;
}

// The two edges add up when both styles are set, since DefNcPaint draws the static edge inside the
// client edge. With metrics of 2 and 1 that makes 3 pixels a side.
int EdgeThickness(DWORD exStyle) {
    return ((exStyle & WS_EX_CLIENTEDGE) != 0 ? GetSystemMetrics(SM_CXEDGE) : 0) +
           ((exStyle & WS_EX_STATICEDGE) != 0 ? GetSystemMetrics(SM_CXBORDER) : 0);
}

int CaptionHeight(DWORD style, DWORD exStyle) {
    if (!HasCaption(style)) {
        return 0;
    }
    return GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) != 0 ? SM_CYSMCAPTION : SM_CYCAPTION);
}

// The caption buttons from the right: close, then maximize and minimize when either box is asked for,
// else help when asked for.
void PlaceButtons(NonClientLayout& layout, DWORD style, DWORD exStyle, bool tool) {
    // Without WS_SYSMENU the button and icon rectangles stay empty, which drawing and hit testing
    // both take as absent.
    if ((style & WS_SYSMENU) == 0) {
        return;
    }
    const RECT& c = layout.caption;
    // With a size metric of 18 and a caption whose right side is 196, the width is 16 and close
    // spans 178 to 194. The next button ends at 176, so maximize spans 160 to 176 and minimize 144
    // to 160, with no gap between those two.
    const int width = GetSystemMetrics(tool ? SM_CXSMSIZE : SM_CXSIZE) - kButtonMargin;
    const int height = GetSystemMetrics(tool ? SM_CYSMSIZE : SM_CYSIZE) - 2 * kButtonMargin;
    const int top = c.top + kButtonMargin;
    layout.closeButton = RECT{c.right - kButtonMargin - width, top, c.right - kButtonMargin, top + height};
    // Either box style places both buttons, and this branch keeps the help button out, as it would
    // take the same spot as maximize.
    if (!tool && (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) != 0) {
        const int right = layout.closeButton.left - kButtonMargin;
        layout.maxButton = RECT{right - width, top, right, top + height};
        layout.minButton = RECT{right - 2 * width, top, right - width, top + height};
    } else if (!tool && (exStyle & WS_EX_CONTEXTHELP) != 0) {
        const int right = layout.closeButton.left - kButtonMargin;
        layout.helpButton = RECT{right - width, top, right, top + height};
    }
    if (!tool) {
        const int icon = GetSystemMetrics(SM_CXSMICON);
        // Centres the icon: a caption rectangle 18 high and an icon of 16 leave one pixel above
        // it. The lower bound of 0 keeps an icon taller than the caption from starting above it.
        const int iconTop = c.top + std::max(0, static_cast<int>(c.bottom - c.top) - icon) / 2;
        layout.sysMenu = RECT{c.left + kButtonMargin, iconTop, c.left + kButtonMargin + icon, iconTop + icon};
    }
}

void PlaceScrollBars(NonClientLayout& layout, DWORD style) {
    RECT& client = layout.client;
    const bool vertical = (style & WS_VSCROLL) != 0;
    const bool horizontal = (style & WS_HSCROLL) != 0;
    const int cx = GetSystemMetrics(SM_CXVSCROLL);
    const int cy = GetSystemMetrics(SM_CYHSCROLL);
    // The bars are cut out of the client area, so its right and bottom sides move first and the
    // bars are then placed against them. A client area narrower than a bar shrinks to nothing
    // instead of turning inside out.
    if (vertical) {
        client.right = std::max(client.left, client.right - cx);
        layout.vScroll = RECT{client.right, client.top, client.right + cx, client.bottom};
    }
    if (horizontal) {
        client.bottom = std::max(client.top, client.bottom - cy);
        layout.hScroll = RECT{client.left, client.bottom, client.right, client.bottom + cy};
    }
    // The vertical bar was placed at full height before the horizontal one took its strip, so it
    // is shortened here. A client area of 100 by 80 with bars of 16 ends as 84 by 64, and the box
    // fills 84,64 to 100,80.
    if (vertical && horizontal) {
        layout.vScroll.bottom = client.bottom;
        layout.sizeBox = RECT{client.right, client.bottom, client.right + cx, client.bottom + cy};
    }
}

// PtInRect leaves out the right and bottom sides and finds no point in an empty rectangle, so
// parts the layout did not place can't be hit.
bool Inside(const RECT& r, POINT pt) {
    return PtInRect(&r, pt) != FALSE;
}

// Expects a point already known to lie in the frame. The corner zones reach further along the
// sides than the border is thick: with a border of 4 and a size metric of 18 they are 22 long, so
// both 10,2 and 2,10 give the top left corner, while 100,2 in a window 200 wide gives the top.
LRESULT SizingHit(const NonClientLayout& layout, POINT pt, int width, int height) {
    const int b = layout.border;
    const int corner = GetSystemMetrics(SM_CXSIZE) + b;
    if (pt.y < b || pt.y >= height - b) {
        const bool top = pt.y < b;
        if (pt.x < corner) {
            return top ? HTTOPLEFT : HTBOTTOMLEFT;
        }
        if (pt.x >= width - corner) {
            return top ? HTTOPRIGHT : HTBOTTOMRIGHT;
        }
        return top ? HTTOP : HTBOTTOM;
    }
    // The top and bottom strips are done, so a frame point that is not on the left must be on the
    // right.
    const bool left = pt.x < b;
    if (pt.y < corner) {
        return left ? HTTOPLEFT : HTTOPRIGHT;
    }
    if (pt.y >= height - corner) {
        return left ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
    }
    return left ? HTLEFT : HTRIGHT;
}

// A copy of the window's state, so that layout and drawing can go on without the manager's lock.
// ReadLook fills the leading members by position; a change in their order must be made there too.
struct WindowLook {
    DWORD style = 0;
    DWORD exStyle = 0;
    int width = 0;
    int height = 0;
    bool active = false;
    std::wstring text;
    HMENU menu = nullptr; // the menu bar
    std::optional<RECT> managerFrame{};
    HICON icon = nullptr; // the caption's: the small icon, else the big one, the window's before the class's
};

// Whether what the window draws reaches the screen now: shown, and neither it nor a window it lies
// in has its redrawing switched off (that window is drawn whole once its redrawing is back).
bool DrawsNow(HWND hwnd) {
    auto& manager = WindowManager::Instance();
    auto lock = manager.Lock();
    const Window* w = manager.GetQuiet(hwnd);
    return w != nullptr && IsDrawable(manager, *w);
}

// Returns false and leaves the look as it was when the window doesn't exist.
bool ReadLook(HWND hwnd, WindowLook& look) {
    auto& manager = WindowManager::Instance();
    auto lock = manager.Lock();
    const Window* w = manager.Get(hwnd);
    if (w == nullptr) {
        return false;
    }
    look = WindowLook{w->style,  w->exStyle, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top,
                      w->active, w->text};
    // The id field is a menu handle only for windows that are not children; a child's is its
    // control number and must not be used as a menu.
    if ((w->style & WS_CHILD) == 0) {
        look.menu = reinterpret_cast<HMENU>(w->id);
    }
    look.managerFrame = ManagerFrameOf(manager, *w);
    const WindowClass* wc = w->windowClass.get();
    // The first icon that is set wins, and size counts before owner: a small icon of the class is
    // taken ahead of a big one of the window.
    for (HICON icon : {w->iconSmall, wc != nullptr ? wc->iconSmall : nullptr, w->iconBig,
                       wc != nullptr ? wc->icon : nullptr}) {
        if (icon != nullptr) {
            look.icon = icon;
            break;
        }
    }
    return true;
}

// LayoutNonClient knows nothing of menus. The bar is added afterwards, so code that needs the
// layout of an actual window has to come through here.
NonClientLayout LayoutLook(const WindowLook& look) {
    NonClientLayout layout =
        LayoutNonClient(look.style, look.exStyle, look.width, look.height, look.managerFrame);
    PlaceMenuBar(layout, look.menu, look.width);
    return layout;
}

void Fill(HDC dc, const RECT& r, int color) {
    FillRect(dc, &r, GetSysColorBrush(color));
}

// A ring of the given thickness just inside the rectangle.
void FillRing(HDC dc, const RECT& outer, int thickness, int color) {
    // DrawFrame passes what the raised edge leaves of the border, which is nothing for a thin one.
    if (thickness <= 0) {
        return;
    }
    Fill(dc, RECT{outer.left, outer.top, outer.right, outer.top + thickness}, color);
    Fill(dc, RECT{outer.left, outer.bottom - thickness, outer.right, outer.bottom}, color);
    Fill(dc, RECT{outer.left, outer.top, outer.left + thickness, outer.bottom}, color);
    Fill(dc, RECT{outer.right - thickness, outer.top, outer.right, outer.bottom}, color);
}

void DrawFrame(HDC dc, const WindowLook& look, const NonClientLayout& layout) {
    RECT outer{0, 0, look.width, look.height};
    // A plain one-line border is a single dark line; the raised edge below needs more room than
    // that.
    if (layout.border == GetSystemMetrics(SM_CXBORDER) && (look.style & (WS_THICKFRAME | WS_DLGFRAME)) == 0) {
        FrameRect(dc, &outer, GetSysColorBrush(COLOR_WINDOWFRAME));
        return;
    }
    if (layout.border == 0) {
        return;
    }
    // BF_ADJUST shrinks the rectangle by the edge just drawn, so the ring starts inside it. A
    // border of 4 with a line metric of 1 gives two pixels of edge and a ring of 2.
    DrawEdge(dc, &outer, EDGE_RAISED, BF_RECT | BF_ADJUST);
    const int ring = layout.border - 2 * GetSystemMetrics(SM_CXBORDER);
    const int color = !layout.sizable ? COLOR_3DFACE
                      : look.active   ? COLOR_ACTIVEBORDER
                                      : COLOR_INACTIVEBORDER;
    FillRing(dc, outer, ring, color);
}

// A caption button: a raised face with its symbol from the decoration face.
void DrawButton(HDC dc, const RECT& box, const wchar_t* symbol) {
    if (IsRectEmpty(&box)) {
        return;
    }
    RECT face = box;
    Fill(dc, face, COLOR_3DFACE);
    DrawEdge(dc, &face, EDGE_RAISED, BF_RECT | BF_ADJUST);
    LOGFONTW lf{};
    lf.lfHeight = std::max(1, static_cast<int>(box.bottom - box.top) - 4);
    lf.lfCharSet = SYMBOL_CHARSET;
    // The structure was zeroed, so copying at most LF_FACESIZE - 1 characters leaves the name
    // terminated.
    std::wcsncpy(lf.lfFaceName, L"Marlett", LF_FACESIZE - 1);
    const HFONT font = CreateFontIndirectW(&lf);
    const HGDIOBJ previous = SelectObject(dc, font);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawTextW(dc, symbol, 1, &face, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // The old font goes back first, because a font must not be deleted while it is selected into a
    // DC.
    SelectObject(dc, previous);
    DeleteObject(font);
}

void DrawCaption(HDC dc, const WindowLook& look, const NonClientLayout& layout) {
    if (IsRectEmpty(&layout.caption)) {
        return;
    }
    RECT caption = layout.caption;
    Fill(dc, caption, look.active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    // The line between caption and the rest.
    Fill(dc, RECT{caption.left, caption.bottom, caption.right, caption.bottom + 1}, COLOR_3DFACE);

    const NONCLIENTMETRICSW metrics = NonClientMetrics();
    const bool tool = (look.exStyle & WS_EX_TOOLWINDOW) != 0;
    const HFONT font = CreateFontIndirectW(tool ? &metrics.lfSmCaptionFont : &metrics.lfCaptionFont);
    const HGDIOBJ previous = SelectObject(dc, font);
    // DrawButton depends on this mode too, as it sets none itself; opaque text would paint a
    // background box over the button's face.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(look.active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    const RECT& box = layout.sysMenu;
    const bool iconShown = look.icon != nullptr && !IsRectEmpty(&box);
    if (iconShown) {
        DrawIconEx(dc, box.left, box.top, look.icon, box.right - box.left, box.bottom - box.top, 0, nullptr,
                   DI_NORMAL);
    }
    RECT text = caption;
    // Without an icon (a dialog's caption) the text starts at the caption's edge, not after a gap.
    text.left = (iconShown ? box.right : caption.left) + kButtonMargin;
    // The text ends before the leftmost button present: with minimize starting at 144 it stops at
    // 142. Empty rectangles must be skipped, since their left side of 0 would leave the text no
    // room.
    for (const RECT* button :
         {&layout.minButton, &layout.maxButton, &layout.helpButton, &layout.closeButton}) {
        if (!IsRectEmpty(button)) {
            text.right = std::min(text.right, button->left - kButtonMargin);
        }
    }
    DrawTextW(dc, look.text.c_str(), static_cast<int>(look.text.size()), &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    SelectObject(dc, previous);
    DeleteObject(font);

    // Marlett: 0 minimize, 1 maximize, 2 restore, s help, r close.
    DrawButton(dc, layout.minButton, L"0");
    DrawButton(dc, layout.maxButton, (look.style & WS_MAXIMIZE) != 0 ? L"2" : L"1");
    DrawButton(dc, layout.helpButton, L"s");
    DrawButton(dc, layout.closeButton, L"r");
}

} // namespace

// Works from the outside in: border, caption, edge, client area, and last the scroll bars, which
// take their space from the client area. Sizes too small for their parts give empty inner
// rectangles, not inverted ones.
NonClientLayout LayoutNonClient(DWORD style, DWORD exStyle, int width, int height,
                                const std::optional<RECT>& managerFrame) {
    NonClientLayout layout;
    if (managerFrame) {
        // The four members are thicknesses, not a position. Caption, buttons and the sizable flag
        // keep their empty defaults, as those parts are the manager's.
        const RECT& f = *managerFrame;
        layout.managerFramed = true;
        layout.border = f.left;
        layout.edge = RECT{f.left, f.top, std::max<LONG>(f.left, width - f.right),
                           std::max<LONG>(f.top, height - f.bottom)};
    } else {
        layout.border = BorderThickness(style, exStyle);
        layout.sizable = (style & WS_THICKFRAME) != 0;
        const int b = layout.border;
        const int captionHeight = CaptionHeight(style, exStyle);
        if (captionHeight > 0) {
            // The caption's last row is the line that separates it from what is below.
            layout.caption = RECT{b, b, width - b, b + captionHeight - 1};
            PlaceButtons(layout, style, exStyle, (exStyle & WS_EX_TOOLWINDOW) != 0);
        }
        layout.edge =
            RECT{b, b + captionHeight, std::max(b, width - b), std::max(b + captionHeight, height - b)};
    }
    const int edge = EdgeThickness(exStyle);
    layout.client = layout.edge;
    InflateRect(&layout.client, -edge, -edge);
    // Deflating a rectangle narrower than both edges puts its right side left of its left side;
    // this brings it back to an empty one.
    layout.client.right = std::max(layout.client.left, layout.client.right);
    layout.client.bottom = std::max(layout.client.top, layout.client.bottom);
    PlaceScrollBars(layout, style);
    return layout;
}

LRESULT DefNcCalcSize(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    WindowLook look;
    if (lParam == 0 || !ReadLook(hwnd, look)) {
        return 0;
    }
    // Either form carries the proposed window rectangle first; it becomes the client rectangle.
    RECT* rect =
        wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
    // The proposed size replaces the current one read from the window. A proposal of 100,50 to
    // 300,200 with a border of 4 and a caption of 19 is laid out as 200 by 150, and its client
    // area comes back as 104,73 to 296,196.
    look.width = rect->right - rect->left;
    look.height = rect->bottom - rect->top;
    const NonClientLayout layout = LayoutLook(look);
    *rect = RECT{rect->left + layout.client.left, rect->top + layout.client.top,
                 rect->left + layout.client.right, rect->top + layout.client.bottom};
    return 0;
}

LRESULT DefNcHitTest(HWND hwnd, POINT screen) {
    RECT window{};
    WindowLook look;
    if (!GetWindowRect(hwnd, &window) || !ReadLook(hwnd, look) || !PtInRect(&window, screen)) {
        return HTNOWHERE;
    }
    // The layout starts at 0,0, so the screen point is moved to the window's own corner first.
    const POINT pt{screen.x - window.left, screen.y - window.top};
    const NonClientLayout layout = LayoutLook(look);
    const struct {
        const RECT& area;
        LRESULT code;
    } parts[] = {
        {layout.client, HTCLIENT},       {layout.vScroll, HTVSCROLL},   {layout.hScroll, HTHSCROLL},
        {layout.sizeBox, HTSIZE},        {layout.closeButton, HTCLOSE}, {layout.maxButton, HTMAXBUTTON},
        {layout.minButton, HTMINBUTTON}, {layout.helpButton, HTHELP},   {layout.sysMenu, HTSYSMENU},
        {layout.menuBar, HTMENU},
    };
    // The first match wins. These parts are tried before the frame and caption because the buttons
    // and icon lie inside the caption, which would otherwise claim their points.
    for (const auto& part : parts) {
        if (Inside(part.area, pt)) {
            return part.code;
        }
    }
    if (layout.managerFramed) {
        return HTNOWHERE; // the manager's frame: not the window's to answer for
    }
    const int b = layout.border;
    const bool inFrame = pt.x < b || pt.y < b || pt.x >= look.width - b || pt.y >= look.height - b;
    if (inFrame) {
        return layout.sizable ? SizingHit(layout, pt, look.width, look.height) : HTBORDER;
    }
    // Icon and buttons were matched above, so what remains here, gaps and separating line
    // included, counts as caption.
    if (!IsRectEmpty(&layout.caption) && pt.y < layout.edge.top) {
        return HTCAPTION;
    }
    return HTBORDER;
}

void DefNcPaint(HWND hwnd) {
    WindowLook look;
    // The two calls take the lock separately, so the window may be gone by the second, which looks
    // it up again.
    if (!DrawsNow(hwnd) || !ReadLook(hwnd, look)) {
        return;
    }
    const NonClientLayout layout = LayoutLook(look);
    const HDC dc = GetWindowDC(hwnd);
    if (dc == nullptr) {
        return;
    }
    // Keeps the frame's drawing off the client area, whose content this message must not touch.
    ExcludeClipRect(dc, layout.client.left, layout.client.top, layout.client.right, layout.client.bottom);
    if (!layout.managerFramed) {
        DrawFrame(dc, look, layout);
        DrawCaption(dc, look, layout);
    }
    DrawMenuBarItems(dc, layout, look.menu);
    RECT edge = layout.edge;
    // The first edge shrinks the rectangle, so a static edge lands inside it, matching the sum in
    // EdgeThickness.
    if ((look.exStyle & WS_EX_CLIENTEDGE) != 0) {
        DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    }
    if ((look.exStyle & WS_EX_STATICEDGE) != 0) {
        DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    }
    DrawWindowScrollBar(hwnd, dc, layout.vScroll, SB_VERT);
    DrawWindowScrollBar(hwnd, dc, layout.hScroll, SB_HORZ);
    if (!IsRectEmpty(&layout.sizeBox)) {
        Fill(dc, layout.sizeBox, COLOR_3DFACE);
    }
    // Releasing also reports the drawn area to the display, so a path that leaves after the DC was
    // obtained must still pass here.
    ReleaseDC(hwnd, dc);
}

LRESULT DefNcActivate(HWND hwnd, WPARAM active) {
    {
        auto& manager = WindowManager::Instance();
        auto lock = manager.Lock();
        Window* w = manager.Get(hwnd);
        if (w == nullptr) {
            return FALSE;
        }
        w->active = active != 0;
    }
    // Runs after the lock's block has ended; DefNcPaint reads the window again and so picks up the
    // state just stored.
    DefNcPaint(hwnd);
    return TRUE;
}

} // namespace platform::user

BOOL AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle) {
    if (lpRect == nullptr) {
        return FALSE;
    }
    // The frame's thickness on each side: a window manager's, else the border and caption drawn
    // here. Scroll bars are left out, as callers add them themselves.
    RECT frame{};
    if (const std::optional<RECT> managed = platform::user::ManagerFrameFor(dwStyle)) {
        frame = *managed;
    } else {
        const int b = platform::user::BorderThickness(dwStyle, dwExStyle);
        frame = RECT{b, b + platform::user::CaptionHeight(dwStyle, dwExStyle), b, b};
    }
    const int edge = platform::user::EdgeThickness(dwExStyle);
    // With a border of 4, a caption of 19, an edge of 2 and a menu metric of 19, a client
    // rectangle of 0,0 to 100,100 becomes -6,-44 to 106,106. One menu row is counted, whatever the
    // menu holds.
    lpRect->left -= frame.left + edge;
    lpRect->right += frame.right + edge;
    lpRect->top -= frame.top + edge + (bMenu ? GetSystemMetrics(SM_CYMENU) : 0);
    lpRect->bottom += frame.bottom + edge;
    return TRUE;
}
