// Update regions, WM_PAINT and the clipping of window DCs.

#include "platform/kernel/Clock.h"
#include "tests/support/Colours.h"
#include "tests/user/PaintFixture.h"
#include "tests/user/RectPrinter.h"

#include <thread>

using platform::kernel::Clock;
using usertest::PaintFixture;

namespace {

using PaintTest = PaintFixture;

TEST_F(PaintTest, InvalidRectArrivesAsThePaintRectangleAndPaintingValidates) {
    HWND hwnd = Make({0, 0, 200, 100});
    // A new visible window starts out invalid. Its first paint is handled and its records dropped,
    // so that what follows comes from the calls under test.
    Pump();
    TakePaints();
    TakeMessages();

    const RECT part{10, 20, 30, 40};
    ASSERT_TRUE(InvalidateRect(hwnd, &part, FALSE));
    RECT update{};
    EXPECT_TRUE(GetUpdateRect(hwnd, &update, FALSE));
    EXPECT_EQ(update, part);
    Pump();
    const auto paints = TakePaints();
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_EQ(paints[0].rcPaint, part);
    EXPECT_FALSE(paints[0].fErase);
    EXPECT_EQ(TakeMessages(), (std::vector<std::pair<HWND, UINT>>{{hwnd, WM_PAINT}}));
    // BeginPaint in the fixture's procedure emptied the update region, so there is nothing left to
    // report.
    EXPECT_FALSE(GetUpdateRect(hwnd, &update, FALSE));

    // Two invalid rectangles paint once, as their union; erasing goes through the class brush.
    const RECT other{50, 50, 60, 70};
    InvalidateRect(hwnd, &part, TRUE);
    // FALSE here does not cancel the erasing the first call asked for. The paint rectangle is the
    // box round both parts, (10, 20)-(60, 70), though the area between them was never invalidated.
    InvalidateRect(hwnd, &other, FALSE);
    Pump();
    const auto both = TakePaints();
    ASSERT_EQ(both.size(), 1u);
    EXPECT_EQ(both[0].rcPaint, (RECT{10, 20, 60, 70}));
    // fErase tells whether erasing is still left to the painter. It is false here because
    // WM_ERASEBKGND was answered as done, not because no erasing was asked for; the message list
    // below shows that it took place.
    EXPECT_FALSE(both[0].fErase) << "DefWindowProcW erased with the class brush";
    EXPECT_EQ(TakeMessages(), (std::vector<std::pair<HWND, UINT>>{{hwnd, WM_PAINT}, {hwnd, WM_ERASEBKGND}}));
}

TEST_F(PaintTest, PaintComesAfterPostedMessagesAndBeforeTimers) {
    // With the clock set by hand, the timer falls due through Advance and not through a slow test
    // run. The 20 it moves on is past the timer's period of 10, so all three messages are ready
    // before the first is fetched.
    Clock::SetManual(5'000'000);
    HWND hwnd = Make({0, 0, 50, 50});
    Pump();
    SetTimer(hwnd, 7, 10, nullptr);
    Clock::Advance(20);
    InvalidateRect(hwnd, nullptr, FALSE);
    // Posted last but expected first: the order comes from the kind of message and not from the
    // order of the calls.
    PostMessageW(hwnd, WM_USER, 0, 0);

    std::vector<UINT> order;
    MSG msg;
    // The bound of 5 ends the loop even if one kind of message keeps coming back. The timer is
    // periodic, so it is killed at its first message.
    while (order.size() < 5 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        order.push_back(msg.message);
        if (msg.message == WM_TIMER) {
            KillTimer(hwnd, 7);
        }
        DispatchMessageW(&msg);
    }
    // The clock is shared by the whole process, so it is given back before the checks.
    Clock::SetAutomatic();
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER, WM_PAINT, WM_TIMER}));
    EXPECT_EQ(GetQueueStatus(QS_PAINT) & QS_PAINT, 0u);
}

TEST_F(PaintTest, AWindowThatDoesNotValidateKeepsGettingPaint) {
    HWND hwnd = Make({0, 0, 50, 50});
    // An empty handler never validates. WM_PAINT is not stored in the queue but produced as long
    // as an update region is left, so PM_REMOVE does not use it up and each turn of the loop finds
    // it again.
    OnPaint([](HWND) {});
    EXPECT_NE(GetQueueStatus(QS_PAINT) & QS_PAINT, 0u);
    MSG msg;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.message, static_cast<UINT>(WM_PAINT));
        EXPECT_EQ(msg.hwnd, hwnd);
        DispatchMessageW(&msg);
    }
    // A null rectangle validates the whole client area, which ends the supply.
    ValidateRect(hwnd, nullptr);
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(PaintTest, InvalidationFromAnotherThreadWakesTheOwnersGetMessage) {
    HWND hwnd = Make({0, 0, 50, 50});
    Pump();
    // Either order of the threads passes: if the worker comes first, GetMessageW finds the paint
    // waiting; if GetMessageW already sleeps, the invalidation has to wake it. The window belongs
    // to this thread, so WM_PAINT arrives here and not in the worker.
    std::thread worker([hwnd] { InvalidateRect(hwnd, nullptr, FALSE); });
    MSG msg;
    ASSERT_GT(GetMessageW(&msg, nullptr, 0, 0), 0);
    worker.join();
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_PAINT));
    EXPECT_EQ(msg.hwnd, hwnd);
    DispatchMessageW(&msg);
}

TEST_F(PaintTest, UpdateWindowPaintsAtOnceParentFirst) {
    HWND parent = Make({0, 0, 100, 100});
    HWND child = Make({10, 10, 40, 40}, kNoColour, WS_CHILD | WS_VISIBLE, parent);
    // No Pump before this: both windows must still be invalid from their creation, or UpdateWindow
    // would have nothing to send.
    TakeMessages();
    ASSERT_TRUE(UpdateWindow(parent));
    EXPECT_EQ(TakeMessages(),
              (std::vector<std::pair<HWND, UINT>>{
                  {parent, WM_PAINT}, {parent, WM_ERASEBKGND}, {child, WM_PAINT}, {child, WM_ERASEBKGND}}));
    // UpdateWindow sends WM_PAINT straight to the procedures, past the queue, and both windows are
    // valid afterwards, so not a single message is left.
    EXPECT_EQ(Pump(), 0);
}

TEST_F(PaintTest, ClipSiblingsKeepsALowerChildOutOfTheOneAbove) {
    for (const bool clip : {true, false}) {
        HWND parent = Make({0, 0, 200, 200}, kWhite);
        // The first child is the top one.
        HWND above = Make({0, 0, 100, 100}, kBlue, WS_CHILD | WS_VISIBLE, parent);
        // The flag matters on the window that draws. The lower child paints after the upper one,
        // so without the flag its red covers the blue in the overlap, (50, 50)-(100, 100); with it
        // that area is cut out of its DC.
        HWND below =
            Make({50, 50, 150, 150}, kRed, WS_CHILD | WS_VISIBLE | (clip ? WS_CLIPSIBLINGS : 0), parent);
        Pump();
        EXPECT_EQ(Screen(75, 75), clip ? kBlue : kRed) << "overlap, clip " << clip;
        EXPECT_EQ(Screen(25, 25), kBlue);
        EXPECT_EQ(Screen(120, 120), kRed);
        EXPECT_EQ(Screen(180, 20), kWhite);
        // Each round uses the same places on the screen, so its windows have to be gone before the
        // next round reads pixels there.
        DestroyWindow(below);
        DestroyWindow(above);
        DestroyWindow(parent);
    }
}

TEST_F(PaintTest, ClipChildrenKeepsTheParentsDrawingOutOfItsChildren) {
    for (const bool clip : {true, false}) {
        HWND parent = Make({0, 0, 100, 100}, kWhite, WS_POPUP | WS_VISIBLE | (clip ? WS_CLIPCHILDREN : 0));
        HWND child = Make({20, 20, 60, 60}, kGreen, WS_CHILD | WS_VISIBLE, parent);
        Pump();
        // Drawing after all painting is done leaves the parent's red as the last word wherever its
        // DC reaches. Only WS_CLIPCHILDREN cuts the child out of that DC; without it, (40, 40)
        // turns red although it belongs to the child.
        HDC dc = GetDC(parent);
        ASSERT_NE(dc, nullptr);
        EXPECT_EQ(WindowFromDC(dc), parent);
        const RECT all{0, 0, 100, 100};
        const HBRUSH red = CreateSolidBrush(kRed);
        FillRect(dc, &all, red);
        DeleteObject(red);
        EXPECT_EQ(ReleaseDC(parent, dc), 1);
        EXPECT_EQ(Screen(40, 40), clip ? kGreen : kRed) << "clip " << clip;
        EXPECT_EQ(Screen(10, 10), kRed);
        DestroyWindow(child);
        DestroyWindow(parent);
    }
}

TEST_F(PaintTest, BeginPaintCannotDrawOutsideTheUpdateRegion) {
    HWND hwnd = Make({0, 0, 100, 100}, kWhite);
    Pump();
    const RECT part{10, 10, 20, 20};
    InvalidateRect(hwnd, &part, FALSE);
    RECT clipBox{};
    // Set after the first Pump, so that the window is already white. The handler then fills far
    // more than the invalid part, and only the clip region of the DC from BeginPaint keeps (5, 5)
    // and (25, 25) white.
    OnPaint([&](HWND h) {
        PAINTSTRUCT ps;
        BeginPaint(h, &ps);
        GetClipBox(ps.hdc, &clipBox);
        const RECT all{-50, -50, 500, 500};
        FillRect(ps.hdc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        EndPaint(h, &ps);
    });
    Pump();
    EXPECT_EQ(clipBox, part);
    EXPECT_EQ(Screen(15, 15), RGB(0, 0, 0));
    EXPECT_EQ(Screen(25, 25), kWhite);
    EXPECT_EQ(Screen(5, 5), kWhite);
}

TEST_F(PaintTest, ChildDrawingStaysInsideItsParentsClientArea) {
    HWND parent = Make({0, 0, 100, 100}, kWhite, WS_POPUP | WS_VISIBLE | WS_BORDER);
    HWND child = Make({60, 60, 160, 160}, kNoColour, WS_CHILD | WS_VISIBLE, parent);
    Pump();
    HDC dc = GetDC(child);
    const RECT all{0, 0, 100, 100};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RECT box{};
    GetClipBox(dc, &box);
    // The child starts at 60 in a parent client 98 wide, so 98 - 60 = 38 of its 100 pixels are
    // left each way. On the screen its origin is (61, 61), one further than its place because of
    // the border.
    EXPECT_EQ(box, (RECT{0, 0, 38, 38})) << "the parent's border leaves 98 x 98 of client area";
    ReleaseDC(child, dc);
    EXPECT_EQ(Screen(70, 70), RGB(0, 0, 0));
    EXPECT_EQ(Screen(99, 99), RGB(0, 0, 0)) << "the parent's border is drawn in the window frame colour";
    EXPECT_EQ(Screen(105, 105), GetSysColor(COLOR_BACKGROUND));
}

// A window procedure whose frame calculation puts the client area further right than the window
// reaches.
LRESULT ClientPastTheRightEdge(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCALCSIZE) {
        // The child's window spans x 10 to 50 in its parent, so its client area is moved to 18 to
        // 58. The last 8 columns belong to the client area but not to the window.
        OffsetRect(reinterpret_cast<RECT*>(lParam), 8, 0); // the first rectangle either way
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST_F(PaintTest, AClientAreaReachingPastItsWindowIsDrawnOnlyInsideTheWindow) {
    constexpr COLORREF kParent = RGB(0, 128, 0);
    WNDCLASSW wc{};
    wc.lpfnWndProc = &ClientPastTheRightEdge;
    wc.lpszClassName = L"ClientPastTheRightEdge";
    RegisterClassW(&wc);
    HWND parent = Make({0, 0, 100, 100}, kParent);
    // Made directly, as Make creates windows of the fixture's class alone. The fixture does not
    // record this one, so the test destroys it itself.
    HWND child = CreateWindowExW(0, wc.lpszClassName, L"", WS_CHILD | WS_VISIBLE, 10, 10, 40, 40, parent,
                                 nullptr, nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    Pump();
    HDC dc = GetDC(child);
    const RECT all{0, 0, 100, 100};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(child, dc);
    EXPECT_EQ(Screen(45, 30), RGB(0, 0, 0));
    // Column 52 lies in the child's client area, 18 to 58, but past its window, which ends at 50;
    // the parent's colour has to survive the fill.
    EXPECT_EQ(Screen(52, 30), kParent) << "the child drew past its right edge, on its parent";
    DestroyWindow(child);
}

TEST_F(PaintTest, RedrawWindowFlags) {
    // The handles differ in every round, so the expected lists name parent and child, and the
    // handles received are translated before comparing.
    enum Who { P, C };
    // An invalidated parent passes it on to its child unless it has WS_CLIPCHILDREN;
    // RDW_ALLCHILDREN and RDW_NOCHILDREN override that either way. RDW_INTERNALPAINT asks for
    // WM_PAINT without an invalid area, so the child gets none. RDW_UPDATENOW moves everything
    // into the call, while RDW_ERASENOW moves just the erasing and leaves WM_PAINT to the queue,
    // where no second erase follows.
    const struct {
        UINT flags;
        DWORD parentStyle;
        std::vector<std::pair<Who, UINT>> during; // sent within RedrawWindow
        std::vector<std::pair<Who, UINT>> after;  // when the queue is pumped
    } cases[] = {
        {RDW_INVALIDATE, 0, {}, {{P, WM_PAINT}, {C, WM_PAINT}}},
        {RDW_INVALIDATE | RDW_ERASE,
         0,
         {},
         {{P, WM_PAINT}, {P, WM_ERASEBKGND}, {C, WM_PAINT}, {C, WM_ERASEBKGND}}},
        {RDW_INVALIDATE, WS_CLIPCHILDREN, {}, {{P, WM_PAINT}}},
        {RDW_INVALIDATE | RDW_ALLCHILDREN, WS_CLIPCHILDREN, {}, {{P, WM_PAINT}, {C, WM_PAINT}}},
        {RDW_INVALIDATE | RDW_NOCHILDREN, 0, {}, {{P, WM_PAINT}}},
        {RDW_INVALIDATE | RDW_FRAME, 0, {}, {{P, WM_PAINT}, {P, WM_NCPAINT}, {C, WM_PAINT}}},
        {RDW_INTERNALPAINT, 0, {}, {{P, WM_PAINT}}},
        {RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW,
         0,
         {{P, WM_PAINT}, {P, WM_ERASEBKGND}, {C, WM_PAINT}, {C, WM_ERASEBKGND}},
         {}},
        {RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW,
         0,
         {{P, WM_ERASEBKGND}, {C, WM_ERASEBKGND}},
         {{P, WM_PAINT}, {C, WM_PAINT}}},
        {RDW_INVALIDATE | RDW_ERASE | RDW_NOERASE, WS_CLIPCHILDREN, {}, {{P, WM_PAINT}}},
        {RDW_VALIDATE, 0, {}, {}},
    };
    for (const auto& c : cases) {
        // The border gives the parent a frame to draw, which the RDW_FRAME row needs for its
        // WM_NCPAINT.
        HWND parent = Make({0, 0, 100, 100}, kNoColour, WS_POPUP | WS_VISIBLE | WS_BORDER | c.parentStyle);
        HWND child = Make({10, 10, 50, 50}, kNoColour, WS_CHILD | WS_VISIBLE, parent);
        Pump();
        // After the Pump nothing is invalid, so RDW_VALIDATE would pass without doing anything.
        // This gives it parent and child to validate.
        if (c.flags == RDW_VALIDATE) {
            InvalidateRect(parent, nullptr, TRUE);
        }
        TakeMessages();
        ASSERT_TRUE(RedrawWindow(parent, nullptr, nullptr, c.flags));
        const auto name = [&](const std::vector<std::pair<HWND, UINT>>& got) {
            std::vector<std::pair<Who, UINT>> named;
            for (const auto& [hwnd, message] : got) {
                named.emplace_back(hwnd == parent ? P : C, message);
            }
            return named;
        };
        // Taken before the Pump, this holds what was sent inside RedrawWindow; the second check
        // below holds what waited for the queue.
        EXPECT_EQ(name(TakeMessages()), c.during) << "flags " << std::hex << c.flags;
        Pump();
        EXPECT_EQ(name(TakeMessages()), c.after) << "flags " << std::hex << c.flags;
        DestroyWindow(child);
        DestroyWindow(parent);
    }
}

TEST_F(PaintTest, SetRedrawFalseSuppressesPaintingUntilTrue) {
    HWND hwnd = Make({0, 0, 100, 100}, kWhite);
    Pump();
    TakeMessages();
    SendMessageW(hwnd, WM_SETREDRAW, FALSE, 0);
    InvalidateRect(hwnd, nullptr, TRUE);
    Pump();
    EXPECT_TRUE(TakeMessages().empty());
    HDC dc = GetDC(hwnd);
    RECT box{};
    // The clip region is empty while redrawing is off, so drawing through GetDC has no effect
    // either.
    EXPECT_EQ(GetClipBox(dc, &box), NULLREGION) << "a window that does not redraw is not drawn on either";
    ReleaseDC(hwnd, dc);

    // No new InvalidateRect follows: turning redrawing on has to be enough to bring the paint,
    // with its erasing.
    SendMessageW(hwnd, WM_SETREDRAW, TRUE, 0);
    Pump();
    EXPECT_EQ(TakeMessages(), (std::vector<std::pair<HWND, UINT>>{{hwnd, WM_PAINT}, {hwnd, WM_ERASEBKGND}}));
}

TEST_F(PaintTest, LockWindowUpdateHoldsPaintingAndRepaintsOnRelease) {
    HWND hwnd = Make({0, 0, 100, 100});
    HWND other = Make({200, 0, 300, 100});
    Pump();
    TakeMessages();
    ASSERT_TRUE(LockWindowUpdate(hwnd));
    // One window at a time can be locked, so a second request fails while the first holds.
    EXPECT_FALSE(LockWindowUpdate(other));
    InvalidateRect(hwnd, nullptr, FALSE);
    Pump();
    EXPECT_TRUE(TakeMessages().empty());
    ASSERT_TRUE(LockWindowUpdate(nullptr));
    Pump();
    // The call made under the lock asked for no erasing, yet WM_ERASEBKGND is expected: releasing
    // the lock invalidates with erasing. The other window, never locked, gets nothing.
    EXPECT_EQ(TakeMessages(), (std::vector<std::pair<HWND, UINT>>{{hwnd, WM_PAINT}, {hwnd, WM_ERASEBKGND}}));
}

// The fixture's class sets neither CS_HREDRAW nor CS_VREDRAW, so the pixels already drawn are kept
// when the window grows.
TEST_F(PaintTest, SizingInvalidatesOnlyWhatItUncoversUnlessTheClassRedraws) {
    HWND hwnd = Make({0, 0, 100, 100});
    Pump();
    TakePaints();
    SetWindowPos(hwnd, nullptr, 0, 0, 150, 120, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    const auto paints = TakePaints();
    ASSERT_EQ(paints.size(), 1u);
    // The strip right of x 100 and the one below y 100 form an L, whose bounding box is the whole
    // client area. This check cannot tell the L from a full repaint, so the window is next widened
    // alone, which leaves the single strip (150, 0)-(200, 120).
    EXPECT_EQ(paints[0].rcPaint, (RECT{0, 0, 150, 120})) << "the strips right and below";
    // GetUpdateRgn overwrites an existing region and does not create one, so an empty one is made
    // first.
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    InvalidateRect(hwnd, nullptr, FALSE);
    EXPECT_EQ(GetUpdateRgn(hwnd, rgn, FALSE), SIMPLEREGION);
    ValidateRect(hwnd, nullptr);
    SetWindowPos(hwnd, nullptr, 0, 0, 200, 120, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(GetUpdateRgn(hwnd, rgn, FALSE), SIMPLEREGION);
    RECT box{};
    GetRgnBox(rgn, &box);
    EXPECT_EQ(box, (RECT{150, 0, 200, 120}));
    DeleteObject(rgn);
    Pump();

    // Moving a top-level window takes its pixels along: nothing to paint.
    TakePaints();
    SetWindowPos(hwnd, nullptr, 30, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(Pump(), 0);
}

// A frame of another thickness moves the client area within the window, and the children with it,
// though their places in the client area stay: they paint again where they now are.
TEST_F(PaintTest, AClientAreaMovedByItsFrameShowsItsChildrenWhereTheyNowAre) {
    HWND parent = Make({0, 0, 100, 100}, kWhite, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    Make({10, 10, 30, 30}, kRed, WS_CHILD | WS_VISIBLE, parent);
    Pump();
    ASSERT_EQ(Screen(29, 29), kRed);
    // The call replaces the whole style, so the bits to keep are repeated beside WS_THICKFRAME.
    SetWindowLongW(parent, GWL_STYLE,
                   static_cast<LONG>(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_THICKFRAME));
    SetWindowPos(parent, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    Pump();
    POINT origin{0, 0};
    ClientToScreen(parent, &origin);
    ASSERT_GT(origin.x, 0);
    // The child covers 10 to 29 of the client area, so 29 is its last pixel and 9 the parent's
    // last before it. With a frame of 4 those are 33 and 13 on the screen, and 13 was red before
    // the change.
    EXPECT_EQ(Screen(origin.x + 29, origin.y + 29), kRed) << "the child's corner, where it now is";
    EXPECT_EQ(Screen(origin.x + 9, origin.y + 9), kWhite) << "the parent, where the child was";
}

TEST_F(PaintTest, HidingOrDestroyingAChildRepaintsWhatItCovered) {
    // With WS_CLIPCHILDREN the parent never painted under the child, so white can appear there
    // only if hiding or destroying the child invalidates that part of the parent.
    HWND parent = Make({0, 0, 100, 100}, kWhite, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    HWND child = Make({10, 10, 30, 30}, kRed, WS_CHILD | WS_VISIBLE, parent);
    Pump();
    EXPECT_EQ(Screen(20, 20), kRed);
    ShowWindow(child, SW_HIDE);
    Pump();
    EXPECT_EQ(Screen(20, 20), kWhite);
    ShowWindow(child, SW_SHOW);
    Pump();
    EXPECT_EQ(Screen(20, 20), kRed);
    DestroyWindow(child);
    Pump();
    EXPECT_EQ(Screen(20, 20), kWhite);
}

TEST_F(PaintTest, AChildGivenAnotherParentRepaintsItsOldPlaceAndShowsInItsNew) {
    HWND left = Make({0, 0, 100, 100}, kWhite, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    HWND right = Make({200, 0, 300, 100}, kBlue, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    HWND child = Make({10, 10, 30, 30}, kRed, WS_CHILD | WS_VISIBLE, left);
    Pump();
    ASSERT_EQ(Screen(20, 20), kRed);
    ASSERT_EQ(Screen(220, 20), kBlue);
    // SetParent returns the former parent. The child keeps its place (10, 10) in client
    // coordinates, so its pixel at (20, 20) moves to (220, 20) in the window that starts at 200.
    ASSERT_EQ(SetParent(child, right), left);
    Pump();
    EXPECT_EQ(Screen(20, 20), kWhite);
    EXPECT_EQ(Screen(220, 20), kRed);
}

} // namespace
