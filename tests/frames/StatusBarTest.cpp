// The status bar in a frame: panes made from the string table, the window text as the first pane's
// text, the stretching pane, progress panes, icons, animations stepping on the test clock, the size
// grip, and what a pane change repaints, counted through the window's update region.

#include "platform/display/HeadlessDisplay.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Rgn.h"
#include "tests/frames/FrameTestFrame.h"
#include "tests/frames/StatusBarTestFrame.h"
#include "tests/support/Ink.h"
#include "tests/support/ui/CommandsHeard.h"
#include "tests/support/ui/DockingTestFrame.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/support/ui/MouseGestures.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/VisualManager.h"
#include "ui/frames/StatusCmdUI.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace {

using framestest::CStatusTestFrame;
using framestest::MainFramePanes;
using framestest::ScreenRectOf;

// A bar that notes the update region of every paint it gets: its bounding box, and whether it was
// one rectangle.
class CCountingStatusBar : public CQXVPStatusBar {
public:
    // One WM_PAINT as the bar received it, in client coordinates. The box alone could hide two
    // distant pieces, hence the flag.
    struct Paint {
        CRect box;
        bool oneRectangle;
    };

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The region has to be read before the base class handles the message, because painting
        // validates the window and empties it.
        if (message == WM_PAINT) {
            CRgn region;
            // GetUpdateRgn copies into a region that already exists, so an empty one is made
            // first.
            region.CreateRectRgn(0, 0, 0, 0);
            ::GetUpdateRgn(m_hWnd, static_cast<HRGN>(region.GetSafeHandle()), FALSE);
            CRect box;
            // GetRgnBox also tells the kind of region: SIMPLEREGION stands for a single rectangle,
            // while several pieces give COMPLEXREGION.
            const int nKind = region.GetRgnBox(box);
            m_paints.push_back({box, nKind == SIMPLEREGION});
        }
        return CQXVPStatusBar::WindowProc(message, wParam, lParam);
    }

    // Grows with every paint; tests clear it just before the step they want to measure.
    std::vector<Paint> m_paints;
};

// How many pixels of the pane's inside show text's ink of the colour on the bar's face, whatever
// the face of the font.
int InkPixels(const CQXVPStatusBar& bar, const CRect& rectPane, COLORREF color) {
    // Counts on a screenshot, so what matters is what reached the display, not what the bar meant
    // to draw. The pane's rectangle is in the bar's client coordinates, and each point is
    // converted to the screen.
    const auto screen = platform::display::Screenshot();
    int nCount = 0;
    // Two rows and three columns are left out on each side, which keeps the pane's border from
    // counting as ink.
    for (int y = rectPane.top + 2; y < rectPane.bottom - 2; ++y) {
        for (int x = rectPane.left + 3; x < rectPane.right - 3; ++x) {
            CPoint point(x, y);
            bar.ClientToScreen(&point);
            // Four bytes a pixel, stored blue, green, red; the next line puts them back in RGB
            // order.
            const BYTE* pixel = screen->Row(point.y) + 4 * point.x;
            nCount += testsupport::IsInk(RGB(pixel[2], pixel[1], pixel[0]), color,
                                         GlobalDataInstance().colorBtnFace);
        }
    }
    return nCount;
}

// An image list of 16 x 16 frames, each filled with one colour.
HIMAGELIST SolidFrames(const std::vector<COLORREF>& colors) {
    // The caller owns the list and destroys it, which the tests do as soon as the bar has taken
    // its images.
    HIMAGELIST hList = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, static_cast<int>(colors.size()), 1);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    for (const COLORREF color : colors) {
        CBitmap bitmap;
        CClientDC dcScreen(nullptr);
        bitmap.CreateCompatibleBitmap(&dcScreen, 16, 16);
        CBitmap* pOld = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 16, 16, color);
        // The bitmap must be out of the device context before the image list can read it, and
        // before it is destroyed at the end of the round.
        dc.SelectObject(pOld);
        ImageList_Add(hList, static_cast<HBITMAP>(bitmap.GetSafeHandle()), nullptr);
    }
    return hList;
}

// Most tests make a frame with MakeFrame and look at panes, pixels or message answers; those about
// repainting use MakeCountingFrame, whose bar records its paints. Expected positions come from the
// pane rectangles in the bar's client coordinates, and OnScreen turns them into screen points for
// reading pixels and for the mouse.
class StatusBarTest : public dockingtest::FrameTest<CStatusTestFrame> {
protected:
    StatusBarTest() : FrameTest(5'000'000) {}

    void SetUp() override {
        FrameTest::SetUp();
        // Chosen before any frame is made, so the bar draws in the base look, which the tests
        // compare with the colours in the global data.
        CQXVPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQXVPVisualManager));
    }

    // A frame with the main frame's four panes on a bar that counts its paints.
    CCountingStatusBar& MakeCountingFrame(DWORD dwStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN |
                                                          WS_VISIBLE) {
        auto pBar = std::make_unique<CCountingStatusBar>();
        // Taken before the bar is moved into the frame, which owns it from then on; the reference
        // handed back lives only as long as that frame.
        CCountingStatusBar* pCounting = pBar.get();
        Adopt(CStatusTestFrame::Make(CRect(40, 100, 1000, 400), MainFramePanes(), std::move(pBar), dwStyle));
        platform::user::input::PumpUntilIdle();
        // Drops the paints of the frame's first appearance, so a test counts only what it causes
        // itself.
        pCounting->m_paints.clear();
        return *pCounting;
    }

    CQXVPStatusBar& MakeFrame(const std::vector<UINT>& panes = MainFramePanes()) {
        Adopt(CStatusTestFrame::Make(CRect(40, 100, 1000, 400), panes));
        platform::user::input::PumpUntilIdle();
        return m_pFrame->Bar();
    }

    // A point of a pane's inside, on the screen.
    CPoint OnScreen(CQXVPStatusBar& bar, CPoint ptClient) {
        bar.ClientToScreen(&ptClient);
        return ptClient;
    }
};

TEST_F(StatusBarTest, PanesTakeTheirTextsAndWidthsFromTheStringTable) {
    CQXVPStatusBar& bar = MakeFrame();
    ASSERT_EQ(bar.GetCount(), 4);
    EXPECT_TRUE(m_pFrame->m_bIndicatorsSet);

    // Pane 0 has no string: it is the message pane, a quarter of the screen wide, stretching and
    // without a border.
    EXPECT_EQ(bar.GetPane(0)->cxText, ::GetSystemMetrics(SM_CXSCREEN) / 4);
    EXPECT_EQ(bar.GetPaneStyle(0), SBPS_STRETCH | SBPS_NOBORDERS);

    CClientDC dc(nullptr);
    // Text widths are measured in the font the bar uses by default; any other font would give
    // other numbers.
    CFont* pOld = dc.SelectObject(&GlobalDataInstance().fontRegular);
    EXPECT_EQ(bar.GetPane(1)->strText, CString(L"Next search at 18:30"));
    EXPECT_EQ(bar.GetPane(1)->cxText, dc.GetTextExtent(CString(L"Next search at 18:30")).cx);
    EXPECT_EQ(bar.GetPane(3)->cxText, dc.GetTextExtent(CString(L"1 204 items")).cx);
    // The old font goes back before the device context is released.
    dc.SelectObject(pOld);
    EXPECT_EQ(bar.GetPaneStyle(1), 0u);

    // The stretching pane takes what the others leave: the panes meet the grip.
    CRect client;
    bar.GetClientRect(client);
    // With a grip, the last pane ends exactly where the grip begins, and the grip ends at the
    // bar's right edge: no gap and no overlap.
    EXPECT_EQ(bar.GetPane(3)->rect.right, bar.GetSizeGripRect().left);
    EXPECT_EQ(bar.GetSizeGripRect().right, client.right);
    EXPECT_EQ(bar.GetPane(0)->rect.left, 4);
    EXPECT_EQ(bar.GetPane(0)->rect.top, 2);
    EXPECT_EQ(bar.GetPane(0)->rect.bottom, client.bottom);

    // The bar lies along the frame's bottom, the view above it.
    CRect frameClient;
    m_pFrame->GetClientRect(frameClient);
    CRect rectBar = ScreenRectOf(bar);
    m_pFrame->ScreenToClient(rectBar);
    EXPECT_EQ(rectBar, CRect(0, frameClient.bottom - bar.CalcFixedLayout(FALSE, TRUE).cy, frameClient.right,
                             frameClient.bottom));
    // The dock manager must have given up the bar's strip, or the view would lie beneath the bar.
    EXPECT_EQ(m_pFrame->m_dockManager.GetClientAreaBounds().bottom, rectBar.top);
}

TEST_F(StatusBarTest, AMissingStringStopsTheIndicatorsAndLeavesTheRestAtTheirDefaults) {
    // The middle id has no string. The pane before it is complete, the failing pane already has
    // its id, and the last one is never reached, so it keeps id 0 although the count is 3.
    CQXVPStatusBar& bar = MakeFrame({ID_TEST_PANE_SCHEDULE, ID_TEST_PANE_NO_TEXT, ID_TEST_PANE_COUNT});
    EXPECT_FALSE(m_pFrame->m_bIndicatorsSet);
    ASSERT_EQ(bar.GetCount(), 3);
    EXPECT_EQ(bar.GetPane(0)->nID, static_cast<UINT>(ID_TEST_PANE_SCHEDULE));
    EXPECT_EQ(bar.GetPane(1)->nID, static_cast<UINT>(ID_TEST_PANE_NO_TEXT));
    EXPECT_EQ(bar.GetPane(2)->nID, 0u);
    EXPECT_EQ(bar.GetPane(2)->cxText, 0);
    EXPECT_EQ(bar.GetPaneStyle(2), 0u);
    EXPECT_EQ(bar.GetPane(2)->nProgressTotal, -1);
    // Minus one means that no colour was set; 0 could not say so, being black.
    EXPECT_EQ(bar.GetPane(2)->clrText, static_cast<COLORREF>(-1));
}

TEST_F(StatusBarTest, PanesAreFoundByIdAndByIndexAnd255StandsForTheStretchingPane) {
    CQXVPStatusBar& bar = MakeFrame();
    EXPECT_EQ(bar.CommandToIndex(ID_TEST_PANE_COUNT), 3);
    // Id 0 is a real id, the message pane's, and index 0 is a real answer; that is why a failed
    // search gives -1.
    EXPECT_EQ(bar.CommandToIndex(0), 0);
    EXPECT_EQ(bar.CommandToIndex(ID_TEST_PANE_NO_TEXT), -1);
    EXPECT_EQ(bar.GetPane(255), bar.GetPane(0));
    EXPECT_EQ(bar.GetPane(-1), nullptr);
    EXPECT_EQ(bar.GetPane(4), nullptr);
    // A style of 0 is valid, so a bad index answers with all bits set.
    EXPECT_EQ(bar.GetPaneStyle(7), static_cast<UINT>(-1));
    EXPECT_FALSE(bar.SetPaneText(9, L"nowhere"));

    // Without a stretching pane, 255 finds none.
    bar.SetPaneStyle(0, SBPS_NOBORDERS);
    // The call above replaced the style without SBPS_STRETCH, so the special index has no pane to
    // stand for.
    EXPECT_EQ(bar.GetPane(255), nullptr);
    bar.SetIndicators(nullptr, 0);
    EXPECT_EQ(bar.CommandToIndex(0), -1);
    EXPECT_EQ(bar.GetPane(255), nullptr);
}

TEST_F(StatusBarTest, TheWindowTextIsTheMessagePanesText) {
    CQXVPStatusBar& bar = MakeFrame();
    const HWND hBar = bar.GetSafeHwnd();
    // The bar answers 0 when it takes the text and -1 when it has no pane for it, as the end of
    // this test shows.
    EXPECT_EQ(::SendMessageW(hBar, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Ready")), 0);
    EXPECT_EQ(bar.GetPane(0)->strText, CString(L"Ready"));
    EXPECT_EQ(::SendMessageW(hBar, WM_GETTEXTLENGTH, 0, 0), 5);

    // The answer counts the characters copied; the terminator always follows them.
    struct GetTextCase {
        size_t room;
        LRESULT answer;
        const wchar_t* text;
    };
    // Room includes the terminator: 5 holds \"Read\" and its end, 6 the whole of \"Ready\", and 1
    // the terminator alone. With room 0 nothing may be written, so the buffer keeps its earlier
    // text.
    const GetTextCase cases[] = {
        {0, 0, L"untouched"}, {1, 0, L""}, {5, 4, L"Read"}, {6, 5, L"Ready"}, {64, 5, L"Ready"}};
    for (const GetTextCase& c : cases) {
        SCOPED_TRACE(c.room);
        std::array<wchar_t, 64> buffer{};
        std::wcscpy(buffer.data(), L"untouched");
        EXPECT_EQ(::SendMessageW(hBar, WM_GETTEXT, c.room, reinterpret_cast<LPARAM>(buffer.data())),
                  c.answer);
        EXPECT_STREQ(buffer.data(), c.text);
    }

    // A bar without an id-0 pane has no window text to give or take.
    const UINT panes[] = {ID_TEST_PANE_COUNT};
    bar.SetIndicators(panes, 1);
    EXPECT_EQ(::SendMessageW(hBar, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Ready")), -1);
    // Filled with letters first, so that the zero found afterwards must have been written by the
    // bar.
    std::array<wchar_t, 8> buffer{L'x', L'y'};
    EXPECT_EQ(::SendMessageW(hBar, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data())), 0);
    EXPECT_EQ(buffer[0], L'\0');
    EXPECT_EQ(::SendMessageW(hBar, WM_GETTEXTLENGTH, 0, 0), 0);
}

TEST_F(StatusBarTest, APaneTextChangeRepaintsThatPaneOnly) {
    CCountingStatusBar& bar = MakeCountingFrame();
    bar.SetPaneText(1, L"Next search at 19:00");
    // No messages are pumped before this check: the paint has to happen within SetPaneText itself.
    ASSERT_EQ(bar.m_paints.size(), 1u);
    CRect inside = bar.GetPane(1)->rect;
    // The border does not change with the text, so only the area one pixel inside it is repainted.
    inside.DeflateRect(1, 1);
    EXPECT_EQ(bar.m_paints[0].box, inside);
    EXPECT_TRUE(bar.m_paints[0].oneRectangle);

    // The message pane has no border: its rectangle and the pixel row above it.
    bar.m_paints.clear();
    ::SendMessageW(bar.GetSafeHwnd(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Searching /home"));
    ASSERT_EQ(bar.m_paints.size(), 1u);
    CRect message = bar.GetPane(0)->rect;
    message.top -= 1;
    EXPECT_EQ(bar.m_paints[0].box, message);

    // The same text again, a progress position that does not move and a change without the update
    // flag paint nothing.
    bar.m_paints.clear();
    bar.SetPaneText(1, L"Next search at 19:00");
    bar.SetPaneText(3, L"1 205 items", FALSE);
    bar.SetPaneStyle(3, bar.GetPaneStyle(3));
    // Lets any paint still waiting arrive, as otherwise the empty list would prove little.
    platform::user::input::PumpUntilIdle();
    EXPECT_TRUE(bar.m_paints.empty());
    bar.EnablePaneProgressBar(2, 100);
    // Enabling the progress bar may paint; that is dropped so that only the move from 0 to 0 is
    // measured.
    bar.m_paints.clear();
    bar.SetPaneProgress(2, 0);
    EXPECT_TRUE(bar.m_paints.empty());
}

TEST_F(StatusBarTest, ATextChangeShowsOnTheScreen) {
    CQXVPStatusBar& bar = MakeFrame();
    // Takes a new screenshot and the pane's current rectangle at every call.
    const auto inkIn = [&] {
        return InkPixels(bar, bar.GetPane(1)->rect, GlobalDataInstance().colorBtnText);
    };
    const int nBefore = inkIn();
    EXPECT_GT(nBefore, 0);
    bar.SetPaneText(1, L"");
    EXPECT_EQ(inkIn(), 0);
    bar.SetPaneText(1, L"Next");
    EXPECT_GT(inkIn(), 0);
    // \"Next\" is the beginning of the original text, so it must leave some ink but less than the
    // whole.
    EXPECT_LT(inkIn(), nBefore);
}

TEST_F(StatusBarTest, AProgressPaneShowsTheBarAndKeepsItsPositionInRange) {
    CQXVPStatusBar& bar = MakeFrame();
    bar.EnablePaneProgressBar(2, 200, TRUE);
    // Refers to the bar's own pane, so later reads see what each call changed.
    const QXVP_STATUSPANE& pane = *bar.GetPane(2);
    EXPECT_TRUE(pane.bProgressText);
    bar.SetPaneProgress(2, 100);
    EXPECT_EQ(pane.nProgressCurr, 100);

    // The bar fills from the left: the highlight colour up to half the inside, not beyond.
    CRect inside = pane.rect;
    // Steps inside the border. With 100 of 200 the fill ends in the middle, so a pixel near the
    // left edge is lit and one near the right edge is not.
    inside.DeflateRect(3, 2);
    const int y = inside.top + 2;
    const COLORREF highlight = GlobalDataInstance().colorHighlight;
    EXPECT_EQ(dockingtest::ScreenPixel(OnScreen(bar, CPoint(inside.left + 1, y))), highlight);
    EXPECT_NE(dockingtest::ScreenPixel(OnScreen(bar, CPoint(inside.right - 2, y))), highlight);

    // Each pair is the position given and the position kept. With a total of 200, -5 becomes 0 and
    // 250 becomes 200; 200 itself is still in range.
    const long positions[][2] = {{-5, 0}, {250, 200}, {200, 200}, {37, 37}};
    for (const auto& position : positions) {
        bar.SetPaneProgress(2, position[0]);
        EXPECT_EQ(pane.nProgressCurr, position[1]) << position[0];
    }

    // A gradient bar writes no percentage over its colours.
    bar.EnablePaneProgressBar(2, 100, TRUE, RGB(0, 0, 255), RGB(0, 255, 0));
    // The call asked for the text with TRUE, but two different colours take precedence. Enabling
    // also starts the position over: it was 37 before.
    EXPECT_FALSE(pane.bProgressText);
    EXPECT_EQ(pane.nProgressCurr, 0);
}

TEST_F(StatusBarTest, APaneWithoutAProgressTotalShowsItsText) {
    CQXVPStatusBar& bar = MakeFrame();
    const QXVP_STATUSPANE& pane = *bar.GetPane(2);
    const CPoint ptLeft = OnScreen(bar, CPoint(pane.rect.left + 4, pane.rect.CenterPoint().y));
    bar.EnablePaneProgressBar(2, 0);
    bar.SetPaneProgress(2, 10);
    // The range 0 to 0 holds a single position, so the 10 is cut to 0.
    EXPECT_EQ(pane.nProgressCurr, 0) << "a total of 0 leaves no room for a position";
    EXPECT_NE(dockingtest::ScreenPixel(ptLeft), GlobalDataInstance().colorHighlight);
    EXPECT_GT(InkPixels(bar, pane.rect, GlobalDataInstance().colorBtnText), 0)
        << "the pane's text \"Progress\" shows";
}

TEST_F(StatusBarTest, AnIconWidensItsPaneAndGoesAgainWithNull) {
    CQXVPStatusBar& bar = MakeFrame();
    const int cxBefore = bar.GetPane(3)->rect.Width();
    HIMAGELIST hFrames = SolidFrames({RGB(200, 0, 0)});
    const HICON hIcon = ImageList_GetIcon(hFrames, 0, ILD_NORMAL);
    // The pane keeps images of its own, so the icon and the list it came from can be destroyed
    // straight after the call.
    bar.SetPaneIcon(3, hIcon);
    ::DestroyIcon(hIcon);
    ImageList_Destroy(hFrames);

    const QXVP_STATUSPANE& pane = *bar.GetPane(3);
    EXPECT_EQ(pane.cxIcon, 16);
    EXPECT_EQ(pane.cyIcon, 16);
    // The icon's 16 pixels and a gap of 4 are added to the text's width.
    EXPECT_EQ(pane.rect.Width(), cxBefore + 16 + 4);
    // The wider pane's border is drawn where the pane now starts, not left where it was.
    platform::user::input::PumpUntilIdle();
    const COLORREF shadow = GlobalDataInstance().colorBarShadow;
    EXPECT_EQ(dockingtest::ScreenPixel(OnScreen(bar, CPoint(pane.rect.left, pane.rect.CenterPoint().y))),
              shadow);
    EXPECT_EQ(dockingtest::ScreenPixel(OnScreen(bar, CPoint(pane.rect.left + 4, pane.rect.top))), shadow);
    // The icon at the pane's left, inside the border, vertically centred.
    const CPoint ptIcon(pane.rect.left + 2 + 8, pane.rect.CenterPoint().y);
    // The point is 2 pixels for the border and 8 for half the icon to the right of the pane's left
    // edge, which is the icon's centre.
    EXPECT_EQ(dockingtest::ScreenPixel(OnScreen(bar, ptIcon)), RGB(200, 0, 0));
    // The bar is tall enough for the icon.
    EXPECT_GE(bar.CalcFixedLayout(FALSE, TRUE).cy, 16 + 2 + 4);

    bar.SetPaneIcon(3, nullptr);
    EXPECT_EQ(pane.imageList, nullptr);
    EXPECT_NE(dockingtest::ScreenPixel(OnScreen(bar, ptIcon)), RGB(200, 0, 0));
}

TEST_F(StatusBarTest, AnAnimationStepsOnTheClockRepaintingOnlyItsImage) {
    CCountingStatusBar& bar = MakeCountingFrame();
    const std::vector<COLORREF> colors = {RGB(200, 0, 0), RGB(0, 160, 0), RGB(0, 0, 220)};
    HIMAGELIST hFrames = SolidFrames(colors);
    bar.SetPaneAnimation(0, hFrames, 100);
    ImageList_Destroy(hFrames); // the pane keeps its own copy

    const QXVP_STATUSPANE& pane = *bar.GetPane(0);
    ASSERT_EQ(pane.nFrameCount, 3);
    platform::user::input::PumpUntilIdle();
    // The message pane has no border: the image starts at its left edge.
    const CPoint ptIcon = OnScreen(bar, CPoint(pane.rect.left + 8, pane.rect.CenterPoint().y));
    EXPECT_EQ(dockingtest::ScreenPixel(ptIcon), colors[0]);

    // Four steps over three images give 1, 2, 0, 1, so the run includes the wrap back to the
    // first.
    for (int nStep = 1; nStep <= 4; ++nStep) {
        bar.m_paints.clear();
        // Exactly one interval passes, so exactly one step and one paint are due.
        dockingtest::RunClock(100);
        EXPECT_EQ(pane.nCurrFrame, nStep % 3);
        EXPECT_EQ(dockingtest::ScreenPixel(ptIcon), colors[static_cast<size_t>(nStep % 3)]);
        ASSERT_EQ(bar.m_paints.size(), 1u);
        // As wide as the image but as high as the pane; the text beside the image is not painted
        // again.
        EXPECT_EQ(bar.m_paints[0].box,
                  CRect(pane.rect.left, pane.rect.top, pane.rect.left + 16, pane.rect.bottom));
    }

    // An icon ends the animation: the clock runs on without stepping.
    HIMAGELIST hIconList = SolidFrames({RGB(90, 90, 90)});
    const HICON hIcon = ImageList_GetIcon(hIconList, 0, ILD_NORMAL);
    bar.SetPaneIcon(0, hIcon);
    ::DestroyIcon(hIcon);
    ImageList_Destroy(hIconList);
    EXPECT_EQ(pane.nFrameCount, 0);
    bar.m_paints.clear();
    // Long enough for three steps of the former animation, none of which may come.
    dockingtest::RunClock(300);
    EXPECT_TRUE(bar.m_paints.empty());
    EXPECT_EQ(dockingtest::ScreenPixel(ptIcon), RGB(90, 90, 90));
}

TEST_F(StatusBarTest, TheGripShowsOnlyWhileTheFrameCanBeResized) {
    CQXVPStatusBar& bar = MakeFrame();
    CRect client;
    bar.GetClientRect(client);
    EXPECT_FALSE(bar.GetSizeGripRect().IsRectEmpty());
    const CPoint ptPane = OnScreen(bar, bar.GetPane(1)->rect.CenterPoint());
    // WM_NCHITTEST carries screen coordinates, hence the converted point.
    EXPECT_EQ(bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptPane.x, ptPane.y)), HTCLIENT);
    const CPoint ptCorner = OnScreen(bar, CPoint(client.right - 3, client.bottom - 3));
    // With this answer the system treats the bar's corner as the frame's own sizing corner.
    EXPECT_EQ(bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptCorner.x, ptCorner.y)), HTBOTTOMRIGHT);

    // Maximized, the frame's corner is no handle: no grip, and the panes reach the bar's edge.
    m_pFrame->ShowWindow(SW_MAXIMIZE);
    platform::user::input::PumpUntilIdle();
    // Read again, because maximizing changed the bar's size and the corner tested below depends on
    // it.
    bar.GetClientRect(client);
    EXPECT_TRUE(bar.GetSizeGripRect().IsRectEmpty());
    EXPECT_EQ(bar.GetPane(3)->rect.right, client.right);
    const CPoint ptMaxCorner = OnScreen(bar, CPoint(client.right - 3, client.bottom - 3));
    EXPECT_EQ(bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptMaxCorner.x, ptMaxCorner.y)), HTCLIENT);
}

TEST_F(StatusBarTest, AFrameWithoutAThickBorderGetsNoGrip) {
    // The usual overlapped style without WS_THICKFRAME, the border that lets a user resize a
    // window.
    Adopt(CStatusTestFrame::Make(CRect(100, 100, 500, 300), MainFramePanes(), nullptr,
                                 WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN | WS_VISIBLE));
    platform::user::input::PumpUntilIdle();
    EXPECT_EQ(m_pFrame->Bar().GetStyle() & SBARS_SIZEGRIP, 0u);
    EXPECT_TRUE(m_pFrame->Bar().GetSizeGripRect().IsRectEmpty());
}

TEST_F(StatusBarTest, DraggingTheGripResizesTheFrame) {
    CQXVPStatusBar& bar = MakeFrame();
    const CRect before = ScreenRectOf(*m_pFrame);
    const CRect barBefore = ScreenRectOf(bar);
    CRect client;
    bar.GetClientRect(client);
    // Four pixels in from the bottom right corner, well within the grip.
    const CPoint ptGrip = OnScreen(bar, CPoint(client.right - 4, client.bottom - 4));
    // The whole gesture waits in the queue: the frame's sizing loop takes it from there.
    platform::user::input::Drag(ptGrip, ptGrip + CPoint(60, 40));
    platform::user::input::PumpUntilIdle();
    const CRect after = ScreenRectOf(*m_pFrame);
    // Only the right and bottom edges follow the mouse, by 60 and 40; the top left corner stays.
    EXPECT_EQ(after, CRect(before.left, before.top, before.right + 60, before.bottom + 40));
    // The bar went along with the frame's bottom.
    EXPECT_EQ(ScreenRectOf(bar),
              CRect(barBefore.left, barBefore.top + 40, barBefore.right + 60, barBefore.bottom + 40));
}

TEST_F(StatusBarTest, ADoubleClickOnAPaneSendsItsCommandWhenAsked) {
    CQXVPStatusBar& bar = MakeFrame();
    testsupport::CCommandsHeard<CWnd> spy;
    spy.CreateEx(0, AfxRegisterWndClass(0), L"spy", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0);
    // The bar sends its commands to its owner, so the spy takes the frame's place to record them.
    bar.SetOwner(&spy);
    const CPoint ptCount = OnScreen(bar, bar.GetPane(3)->rect.CenterPoint());

    const auto doubleClick = [&] {
        platform::user::input::DoubleClick(ptCount);
        platform::user::input::PumpUntilIdle();
    };
    doubleClick();
    // Double clicks send nothing until EnablePaneDoubleClick is called.
    EXPECT_TRUE(spy.m_commands.empty());
    bar.EnablePaneDoubleClick();
    // Moves the test clock on, so the next clicks are not joined with the earlier ones into one
    // series.
    platform::kernel::Clock::Advance(1000);
    doubleClick();
    EXPECT_EQ(spy.m_commands, std::vector<UINT>{ID_TEST_PANE_COUNT});
    // The frame is owner again before the spy is destroyed, so the bar is not left pointing at a
    // dead window.
    bar.SetOwner(m_pFrame);
    spy.DestroyWindow();
}

TEST_F(StatusBarTest, TheCommandUpdateGreysChecksAndWritesPanes) {
    CQXVPStatusBar& bar = MakeFrame();
    CQXVStatusCmdUI state;
    // Filled in by hand as a command update would do: the bar and the pane index tell the object
    // what to change.
    state.m_pOther = &bar;
    state.m_nIndex = 3;
    state.Enable(FALSE);
    EXPECT_EQ(bar.GetPaneStyle(3), SBPS_DISABLED);
    EXPECT_TRUE(state.m_bEnableChanged);
    state.SetCheck(1);
    // Checking adds its bit and leaves the disabled one alone. Below, enabling and unchecking each
    // clear their own, which brings the style back to 0.
    EXPECT_EQ(bar.GetPaneStyle(3), SBPS_DISABLED | SBPS_POPOUT);
    state.Enable(TRUE);
    state.SetCheck(0);
    EXPECT_EQ(bar.GetPaneStyle(3), 0u);
    state.SetText(L"7 items");
    EXPECT_EQ(bar.GetPane(3)->strText, CString(L"7 items"));

    // A disabled pane writes its text in the grey-text colour.
    bar.SetPaneStyle(3, SBPS_DISABLED);
    EXPECT_GT(InkPixels(bar, bar.GetPane(3)->rect, GlobalDataInstance().colorGrayText), 0);
    // No ink in the normal colour may remain, so the grey text has replaced the old one and not
    // just been written over it.
    EXPECT_EQ(InkPixels(bar, bar.GetPane(3)->rect, GlobalDataInstance().colorBtnText), 0);
}

TEST_F(StatusBarTest, APaneWithATipAnswersTheToolHitTest) {
    CQXVPStatusBar& bar = MakeFrame();
    bar.SetTipText(1, L"When the scheduled search runs next");
    // Setting a tip also switches on the bar's tooltip style; the test never sets it.
    EXPECT_NE(bar.GetBarStyle() & CBRS_TOOLTIPS, 0u);
    TOOLINFO info{};
    const CPoint ptSchedule = bar.GetPane(1)->rect.CenterPoint();
    EXPECT_EQ(bar.OnToolHitTest(ptSchedule, &info), static_cast<INT_PTR>(ID_TEST_PANE_SCHEDULE));
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_STREQ(info.lpszText, L"When the scheduled search runs next");
    EXPECT_EQ(CRect(info.rect), bar.GetPane(1)->rect);
    // The hit test allocates the text with malloc, and the caller has to free it.
    std::free(info.lpszText);
    // A pane without a tip counts as no hit, and the info pointer may be null.
    EXPECT_EQ(bar.OnToolHitTest(bar.GetPane(3)->rect.CenterPoint(), nullptr), -1);
}

TEST_F(StatusBarTest, AFontOfItsOwnSetsTheBarsHeight) {
    CQXVPStatusBar& bar = MakeFrame();
    // Until it is given a font, the bar reports the shared regular one.
    EXPECT_EQ(reinterpret_cast<HFONT>(bar.SendMessage(WM_GETFONT)),
              static_cast<HFONT>(GlobalDataInstance().fontRegular.GetSafeHandle()));
    CFont big;
    // The size is in tenths of a point, so 240 means 24 points, tall enough to raise the bar.
    big.CreatePointFont(240, L"DejaVu Sans");
    const int cyBefore = bar.CalcFixedLayout(FALSE, TRUE).cy;
    bar.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(big.GetSafeHandle()), TRUE);
    EXPECT_EQ(reinterpret_cast<HFONT>(bar.SendMessage(WM_GETFONT)), static_cast<HFONT>(big.GetSafeHandle()));
    EXPECT_GT(bar.CalcFixedLayout(FALSE, TRUE).cy, cyBefore);
    // Takes the font away from the bar while it still exists; it is a local object and is deleted
    // when the test ends.
    bar.SendMessage(WM_SETFONT, 0, FALSE);
}

TEST_F(StatusBarTest, TheStatusBarStaysWhileTheOtherBarsAreHidden) {
    CQXVPStatusBar& bar = MakeFrame();
    CQXVPDockManager& manager = m_pFrame->m_dockManager;
    ASSERT_TRUE(manager.EnableDocking(CBRS_ALIGN_ANY));
    dockingtest::CTestBar toolbar(RGB(0, 0, 160), CSize(120, 24));
    ASSERT_TRUE(toolbar.CreateIn(m_pFrame, 400, L"Tools"));
    manager.DockControlBar(&toolbar);
    m_pFrame->RecalcLayout();
    // Proves that the toolbar was visible to begin with, so its hiding below is a real change.
    ASSERT_TRUE(toolbar.IsWindowVisible());

    manager.ShowControlBars(FALSE);
    EXPECT_FALSE(toolbar.IsWindowVisible());
    EXPECT_TRUE(bar.IsWindowVisible());
    manager.ShowControlBars(TRUE);
    EXPECT_TRUE(toolbar.IsWindowVisible());
    EXPECT_TRUE(bar.IsWindowVisible());
    // Closes the window while the frame and its dock manager are still there, before the local bar
    // leaves scope.
    toolbar.DestroyWindow();
}

} // namespace
