// The default non-client area: sizes per style, hit testing, painting and activation.

#include "tests/user/PaintFixture.h"
#include "tests/user/RectPrinter.h"

using usertest::PaintFixture;

namespace {

using NonClientTest = PaintFixture;

// Thicknesses add up by style. A caption row adds 19, or 16 for a tool window, to the frame, so
// WS_POPUP | WS_CAPTION has 3 + 19 = 22 on top. With a sizing frame of 4, a client edge of 2 and a
// vertical bar of 16, the last row has 4 + 2 + 16 = 22 on the right.
TEST_F(NonClientTest, FrameSizesFollowTheStyles) {
    const struct {
        DWORD style;
        DWORD exStyle;
        RECT insets; // left, top, right, bottom thickness of the non-client area
    } cases[] = {
        {WS_POPUP, 0, {0, 0, 0, 0}},
        {WS_POPUP | WS_BORDER, 0, {1, 1, 1, 1}},
        {WS_POPUP | WS_DLGFRAME, 0, {3, 3, 3, 3}},
        {WS_POPUP, WS_EX_DLGMODALFRAME, {3, 3, 3, 3}},
        {WS_POPUP | WS_THICKFRAME, 0, {4, 4, 4, 4}},
        {WS_POPUP | WS_CAPTION, 0, {3, 22, 3, 3}},
        {WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW, {3, 19, 3, 3}},
        {WS_OVERLAPPEDWINDOW, 0, {4, 23, 4, 4}},
        {WS_OVERLAPPEDWINDOW, WS_EX_OVERLAPPEDWINDOW, {6, 25, 6, 6}},
        {WS_POPUP, WS_EX_CLIENTEDGE, {2, 2, 2, 2}},
        {WS_POPUP, WS_EX_STATICEDGE, {1, 1, 1, 1}},
        {WS_POPUP | WS_BORDER, WS_EX_CLIENTEDGE, {3, 3, 3, 3}},
        {WS_POPUP | WS_VSCROLL | WS_HSCROLL, 0, {0, 0, 16, 16}},
        {WS_POPUP | WS_THICKFRAME | WS_VSCROLL, WS_EX_CLIENTEDGE, {6, 6, 22, 6}},
    };
    for (const auto& c : cases) {
        HWND hwnd = Make({100, 100, 300, 250}, kNoColour, c.style, nullptr, c.exStyle);
        RECT window{}, client{};
        GetWindowRect(hwnd, &window);
        GetClientRect(hwnd, &client);
        POINT origin{0, 0};
        ClientToScreen(hwnd, &origin);
        // The client rectangle starts at (0, 0), so its right and bottom are its size. For
        // WS_OVERLAPPEDWINDOW the origin is (104, 123) and the client 192 x 123, which leaves 300
        // - 296 = 4 on the right and 250 - 246 = 4 below.
        const RECT insets{origin.x - window.left, origin.y - window.top,
                          window.right - (origin.x + client.right),
                          window.bottom - (origin.y + client.bottom)};
        EXPECT_EQ(insets, c.insets) << std::hex << "style " << c.style << " ex " << c.exStyle;

        // AdjustWindowRectEx goes the other way, from client to window, and leaves scroll bars out
        // of its sum, so rows with a bar would not come back to the window rectangle.
        if ((c.style & (WS_VSCROLL | WS_HSCROLL)) == 0) {
            RECT adjusted{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
            AdjustWindowRectEx(&adjusted, c.style, FALSE, c.exStyle);
            EXPECT_EQ(adjusted, window) << std::hex << "style " << c.style << " ex " << c.exStyle;
        }
        DestroyWindow(hwnd);
    }
}

TEST_F(NonClientTest, FrameChangedRecalculatesTheClientArea) {
    HWND hwnd = Make({0, 0, 200, 100});
    SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(WS_POPUP | WS_VISIBLE | WS_BORDER));
    // SWP_FRAMECHANGED has the client area calculated again for the new style. The zero position
    // and size are ignored because of SWP_NOMOVE and SWP_NOSIZE.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    RECT client{};
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client, (RECT{0, 0, 198, 98}));
}

// A frame of 20 pixels above and below, answered without a thought for a window too low to hold
// it: the client area it gives such a window ends above where it starts.
LRESULT UnclampedBands(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCALCSIZE) {
        RECT* client = reinterpret_cast<RECT*>(lParam); // the first rectangle either way
        // A window 200 high keeps 160 rows of client. In one 5 high the top lands at 20 and the
        // bottom at 5 - 20 = -15, counted from the window's top.
        client->top += 20;
        client->bottom -= 20;
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Insets cut down to fit a tiny window must not be carried over when it grows, so each tiny size
// is followed by a return to the first size and a comparison with the insets measured there.
TEST_F(NonClientTest, AWindowMadeSmallerThanItsFrameHasItsWholeFrameAgainWhenItGrows) {
    WNDCLASSW bands{};
    bands.lpfnWndProc = &UnclampedBands;
    bands.lpszClassName = L"UnclampedBands";
    RegisterClassW(&bands);
    HWND parent = Make({0, 0, 600, 500}, kNoColour, WS_POPUP | WS_VISIBLE | WS_BORDER);
    const struct {
        LPCWSTR className; // null: the fixture's own, with the default frame
        DWORD style;
        DWORD exStyle;
    } cases[] = {
        {nullptr, WS_OVERLAPPEDWINDOW, 0},
        {nullptr, WS_POPUP | WS_BORDER, WS_EX_CLIENTEDGE},
        {nullptr, WS_POPUP | WS_THICKFRAME | WS_VSCROLL | WS_HSCROLL, WS_EX_CLIENTEDGE},
        {nullptr, WS_CHILD | WS_VISIBLE | WS_CAPTION, WS_EX_CLIENTEDGE},
        {L"UnclampedBands", WS_CHILD | WS_VISIBLE, 0},
    };
    // The client area's offsets from the window's corner on the four sides, in window order.
    const auto insets = [](HWND hwnd) {
        RECT window{}, client{};
        GetWindowRect(hwnd, &window);
        GetClientRect(hwnd, &client);
        POINT origin{0, 0};
        ClientToScreen(hwnd, &origin);
        return RECT{origin.x - window.left, origin.y - window.top, window.right - (origin.x + client.right),
                    window.bottom - (origin.y + client.bottom)};
    };
    for (const auto& c : cases) {
        const HWND owner = (c.style & WS_CHILD) != 0 ? parent : nullptr;
        HWND hwnd = c.className == nullptr ? Make({10, 10, 310, 210}, kNoColour, c.style, owner, c.exStyle)
                                           : CreateWindowExW(c.exStyle, c.className, L"", c.style, 10, 10,
                                                             300, 200, owner, nullptr, nullptr, nullptr);
        const RECT before = insets(hwnd);
        // Too small in both directions, in height only, in width only, and empty, so that each
        // axis is also tested alone.
        for (const SIZE tiny : {SIZE{5, 5}, SIZE{150, 5}, SIZE{5, 120}, SIZE{0, 0}}) {
            SCOPED_TRACE(testing::Message() << std::hex << "style " << c.style << " ex " << c.exStyle
                                            << std::dec << ", made " << tiny.cx << " x " << tiny.cy);
            SetWindowPos(hwnd, nullptr, 0, 0, tiny.cx, tiny.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            const RECT shrunk = insets(hwnd);
            // A negative inset means the client area sticks out on that side: an empty client 20
            // down in a window 5 high would give 5 - 20 = -15 below.
            EXPECT_TRUE(shrunk.left >= 0 && shrunk.top >= 0 && shrunk.right >= 0 && shrunk.bottom >= 0)
                << "the client area reaches past the window's edges: " << testing::PrintToString(shrunk);
            // This has to stay the size that both creation calls above give, since `before` was
            // measured at it.
            SetWindowPos(hwnd, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            EXPECT_EQ(insets(hwnd), before) << "grown back to its first size";
        }
        DestroyWindow(hwnd);
    }
}

TEST_F(NonClientTest, HitTestOnACaptionedSizableWindow) {
    // Window (100, 100)-(400, 300): frame 4, caption 19, buttons 16 wide from the right.
    HWND hwnd = Make({100, 100, 400, 300}, kNoColour, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND scrolled =
        Make({500, 100, 800, 300}, kNoColour, WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE);
    // Inside the right frame, close takes x 280 to 295, maximize 264 to 279 and minimize 248 to
    // 263; the caption takes y 4 to 22. (10, 2) and (2, 15) lie on one edge only, yet count as the
    // corner, which reaches further along the edges than the frame is thick. In the scrolled
    // window the bars take x 280 to 295 and y 180 to 195, and their crossing is HTSIZE.
    const struct {
        HWND hwnd;
        int x, y; // relative to the window's top-left corner
        LRESULT expected;
    } cases[] = {
        {hwnd, 150, 100, HTCLIENT},      {hwnd, 150, 10, HTCAPTION},      {hwnd, 10, 10, HTSYSMENU},
        {hwnd, 285, 12, HTCLOSE},        {hwnd, 268, 12, HTMAXBUTTON},    {hwnd, 250, 12, HTMINBUTTON},
        {hwnd, 150, 1, HTTOP},           {hwnd, 150, 198, HTBOTTOM},      {hwnd, 1, 100, HTLEFT},
        {hwnd, 298, 100, HTRIGHT},       {hwnd, 1, 1, HTTOPLEFT},         {hwnd, 10, 2, HTTOPLEFT},
        {hwnd, 2, 15, HTTOPLEFT},        {hwnd, 298, 1, HTTOPRIGHT},      {hwnd, 1, 198, HTBOTTOMLEFT},
        {hwnd, 298, 198, HTBOTTOMRIGHT}, {hwnd, 150, 22, HTCAPTION},      {hwnd, 305, 100, HTNOWHERE},
        {scrolled, 288, 100, HTVSCROLL}, {scrolled, 150, 188, HTHSCROLL}, {scrolled, 288, 188, HTSIZE},
    };
    for (const auto& c : cases) {
        RECT window{};
        GetWindowRect(c.hwnd, &window);
        // WM_NCHITTEST takes screen coordinates packed in two 16-bit halves: (150, 10) in the
        // first window is sent as (250, 110).
        const LPARAM at =
            MAKELPARAM(static_cast<WORD>(window.left + c.x), static_cast<WORD>(window.top + c.y));
        EXPECT_EQ(SendMessageW(c.hwnd, WM_NCHITTEST, 0, at), c.expected) << "at " << c.x << ", " << c.y;
    }

    HWND dialog = Make({100, 400, 300, 500}, kNoColour, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
    // One pixel into the left side, halfway down. The frame is 3 thick there, but without
    // WS_THICKFRAME it is no sizing edge.
    const LPARAM edge = MAKELPARAM(101, 450);
    EXPECT_EQ(SendMessageW(dialog, WM_NCHITTEST, 0, edge), HTBORDER) << "a fixed frame does not size";
}

TEST_F(NonClientTest, CaptionFrameAndEdgesAreDrawnInTheSystemColours) {
    HWND hwnd =
        Make({0, 0, 300, 200}, RGB(255, 255, 255), WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, L"Frame");
    HWND child = Make({10, 10, 110, 60}, RGB(255, 255, 255), WS_CHILD | WS_VISIBLE, hwnd, WS_EX_CLIENTEDGE);
    Pump();
    // Column 150 lies between the short title and the buttons, so this pixel is plain caption
    // background.
    EXPECT_EQ(Screen(150, 10), GetSysColor(COLOR_ACTIVECAPTION)) << "shown, and so activated";
    // No Pump follows, so the caption has to be redrawn before SendMessageW returns.
    SendMessageW(hwnd, WM_NCACTIVATE, FALSE, 0);
    EXPECT_EQ(Screen(150, 10), GetSysColor(COLOR_INACTIVECAPTION));
    EXPECT_EQ(Screen(0, 100), GetSysColor(COLOR_3DLIGHT)) << "outer edge of the raised frame";
    EXPECT_EQ(Screen(299, 100), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(Screen(3, 100), GetSysColor(COLOR_INACTIVEBORDER));
    // The child's sunken client edge: shadow outside, dark shadow inside, at the client origin
    // (4, 23) plus the child's place.
    EXPECT_EQ(Screen(14, 33), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(Screen(15, 34), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(Screen(50, 50), RGB(255, 255, 255));

    EXPECT_TRUE(SendMessageW(hwnd, WM_NCACTIVATE, TRUE, 0));
    EXPECT_EQ(Screen(150, 10), GetSysColor(COLOR_ACTIVECAPTION));
    SendMessageW(hwnd, WM_NCACTIVATE, FALSE, 0);
    EXPECT_EQ(Screen(150, 10), GetSysColor(COLOR_INACTIVECAPTION));
    DestroyWindow(child);
}

TEST_F(NonClientTest, ANewTitleIsDrawnInTheCaptionAtOnce) {
    HWND hwnd =
        Make({0, 0, 300, 200}, RGB(255, 255, 255), WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, L"A");
    Pump();
    // Row 10 crosses the title, and stopping at 200 keeps clear of the buttons, which start at
    // 248. No Pump runs between the readings, so SetWindowTextW itself has to redraw.
    const auto caption = [] {
        std::vector<COLORREF> row;
        for (int x = 4; x < 200; ++x)
            row.push_back(Screen(x, 10));
        return row;
    };
    const std::vector<COLORREF> before = caption();
    SetWindowTextW(hwnd, L"Another title, longer");
    const std::vector<COLORREF> after = caption();
    EXPECT_NE(after, before) << "the caption still shows the old title";
    SetWindowTextW(hwnd, L"A");
    // The exact old row has to come back, so nothing of the longer title may be left beside the
    // short one.
    EXPECT_EQ(caption(), before);
    DestroyWindow(hwnd);
}

} // namespace
