// The floating frame on its own: creation and what it registers, its caption, buttons and hit
// codes, staying in the work area, going away when empty, rolling up, and its caption buttons
// worked with the mouse through the input queue on the test clock.

#include "ui/docking/MiniFrameWnd.h"
#include "platform/afx/AfxWin.h"
#include "platform/base/Archive.h"
#include "platform/base/ArchiveException.h"
#include "platform/base/MemFile.h"
#include "platform/kernel/Clock.h"
#include "platform/user/InputDriver.h"
#include "platform/user/Screen.h"
#include "platform/user/WindowApi.h"
#include "tests/support/ui/DockingTestFrame.h"
#include "ui/docking/CaptionButton.h"
#include "ui/foundation/GlobalData.h"

#include <gtest/gtest.h>

namespace {

using dockingtest::CTestBar;
using dockingtest::CTestDockFrame;
using dockingtest::ScreenRectOf;
namespace input = platform::user::input;

// Reads what the frame keeps to itself.
class ProbeMiniFrame : public CQXVPMiniFrameWnd {
public:
    // Counts the tools registered in the frame's tooltip control. The caption test compares it
    // with the number of buttons: 1 with the close button alone, 2 once the pin is added, so a
    // stale tool left over from an earlier button set would show up here.
    int ToolCount() const { return m_ToolTip.GetToolCount(); }
    // The id of the bar that a loaded layout record names. Serialize fills it from the record, and
    // the round-trip test expects the 201 that Float gave its bar.
    UINT LoadedBarID() const { return m_nRestoredEmbeddedBarID; }
};

// Compares handle values alone, so it may be asked about a window that is already destroyed; the
// destruction test relies on this to show that the entry is gone.
bool IsListed(const CList<HWND, HWND>& list, HWND hWnd) {
    return list.Find(hWnd) != nullptr;
}

class MiniFrameWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock goes manual before any window exists, so a timer interval passes only when a
        // test calls Advance, and the roll-up test can step from one interval to the next.
        platform::kernel::Clock::SetManual(1'000'000);
        m_pFrame = CTestDockFrame::Make(CRect(100, 100, 700, 500));
        ASSERT_NE(m_pFrame, nullptr);
        // The handle is kept beside the pointer so that TearDown can ask whether the window still
        // exists without following a pointer to a frame that may have gone with it.
        m_hFrame = m_pFrame->GetSafeHwnd();
    }
    void TearDown() override {
        if (::IsWindow(m_hFrame))
            m_pFrame->DestroyWindow();
        // One test shrinks the work area to 1280 by 600. Screen settings don't belong to the
        // frame, so they must be put back here or the next test would start with them.
        platform::user::ConfigureScreen({});
        // Messages left over from the destruction are handled while the clock is still manual;
        // only then does real time take over again.
        input::PumpUntilIdle();
        platform::kernel::Clock::SetAutomatic();
    }

    // The bar floats in a new frame at the screen rectangle, the way a floated bar ends up.
    ProbeMiniFrame* Float(CTestBar& bar, const CRect& rect, DWORD dwControlBarStyle = 0xF) {
        // The bar starts as a child of the main frame with id 201, the id that FindFloatingBarByID
        // and the layout record are checked against later. The bar styles decide which caption
        // buttons its floating frame gets.
        EXPECT_TRUE(bar.CreateIn(m_pFrame, 201, L"Floating", CBRS_ALIGN_TOP, dwControlBarStyle));
        auto* pMini = new ProbeMiniFrame;
        EXPECT_TRUE(pMini->Create(nullptr, WS_POPUP, rect, m_pFrame));
        ::SetParent(bar.GetSafeHwnd(), pMini->GetSafeHwnd());
        // The order matters: the bar's window already has the floating frame as its parent when
        // the frame takes it in, and the layout runs once the bar is in the frame's care. A layout
        // before that would have no bar to place.
        pMini->AddControlBar(&bar);
        pMini->AdjustBarLayout();
        // Shown without activation, so the window that was active before stays active. The tests
        // on moving and on the caption colour start from a floating frame that is not active.
        pMini->ShowWindow(SW_SHOWNA);
        input::PumpUntilIdle();
        // The tests don't delete the frame they get here. They destroy its window, let it go by
        // emptying it, or leave it to the main frame, which owns it.
        return pMini;
    }

    CTestDockFrame* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
    // A member and not a local of the test, so the bar object is still there while TearDown
    // destroys the windows that refer to it.
    CTestBar m_bar{RGB(40, 90, 160), CSize(160, 40)};
};

TEST_F(MiniFrameWndTest, CreationListsTheFrameAndDestructionForgetsIt) {
    ProbeMiniFrame* pMini = Float(m_bar, CRect(300, 300, 500, 400));
    const HWND hMini = pMini->GetSafeHwnd();

    // The class name carries the instance handle and the arrow cursor's handle in hexadecimal
    // between fixed parts. Handles can differ from one run to the next, so the expected text is
    // put together here instead of being written as one literal.
    wchar_t className[128] = {};
    GetClassNameW(hMini, className, 128);
    CString expected;
    expected.Format(
        L"QXVMiniFrame:%llx:808:%llx:10",
        static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(AfxGetInstanceHandle())),
        static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(LoadCursor(nullptr, IDC_ARROW))));
    EXPECT_EQ(CString(className), expected);
    // Float asks for WS_POPUP only, so MFS_SYNCACTIVE in the result was added by the frame's own
    // creation.
    EXPECT_EQ(pMini->GetStyle() & (WS_POPUP | MFS_SYNCACTIVE), WS_POPUP | MFS_SYNCACTIVE);
    // The frame is registered in two places, the list of handles shared by all floating frames and
    // the dock manager's list of frame pointers. Both must lose it when the window is destroyed.
    EXPECT_TRUE(IsListed(CQXVPMiniFrameWnd::FrameList(), hMini));
    EXPECT_NE(m_pFrame->m_dockManager.GetMiniFrames().Find(pMini), nullptr);
    EXPECT_EQ(CQXVPMiniFrameWnd::FindFloatingBarByID(201), &m_bar);
    EXPECT_EQ(pMini->GetCaptionText(), CString(L"Floating"));

    // From here on only the saved handle is used, because the frame object may go together with
    // its window.
    pMini->DestroyWindow();
    EXPECT_FALSE(::IsWindow(hMini));
    EXPECT_FALSE(IsListed(CQXVPMiniFrameWnd::FrameList(), hMini));
    EXPECT_TRUE(m_pFrame->m_dockManager.GetMiniFrames().IsEmpty());
}

TEST_F(MiniFrameWndTest, AFailedCreationLeavesNoWindowAndNoEntry) {
    // A parent that is no frame, and a frame with no dock manager, both refuse the floating frame.
    CWnd plain;
    ASSERT_TRUE(
        plain.CreateEx(0, AfxRegisterWndClass(0), L"plain", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr));
    auto* pNoManager = new CFrameWnd;
    ASSERT_TRUE(pNoManager->Create(nullptr, L"no manager"));
    // The cast gives both entries the type CWnd*, which the braced list needs to have a single
    // element type.
    for (CWnd* pParent : {&plain, static_cast<CWnd*>(pNoManager)}) {
        // The count is taken anew for each parent and compared afterwards, so the check holds
        // whatever other floating frames are listed at the time.
        const INT_PTR nFramesBefore = CQXVPMiniFrameWnd::FrameList().GetCount();
        auto* pMini = new CQXVPMiniFrameWnd;
        EXPECT_FALSE(pMini->Create(nullptr, WS_POPUP, CRect(10, 10, 110, 110), pParent));
        EXPECT_EQ(pMini->GetSafeHwnd(), nullptr);
        EXPECT_EQ(CQXVPMiniFrameWnd::FrameList().GetCount(), nFramesBefore);
        EXPECT_TRUE(m_pFrame->m_dockManager.GetMiniFrames().IsEmpty());
        // The object stays the caller's.
        delete pMini;
    }
    // A CFrameWnd on the heap deletes itself when its window is destroyed, so it is ended this way
    // and not with delete. The plain window is on the stack and goes with its scope.
    pNoManager->DestroyWindow();
}

TEST_F(MiniFrameWndTest, CaptionButtonsAndHitCodes) {
    ProbeMiniFrame* pMini = Float(m_bar, CRect(300, 300, 500, 420));
    const CRect rectWindow = ScreenRectOf(*pMini);
    CRect rectBorder;
    pMini->CalcBorderSize(rectBorder);
    // The rectangle holds four thicknesses, not a position: left and right are the widths of the
    // side borders, top and bottom the heights of the other two.
    EXPECT_EQ(rectBorder, CRect(GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME),
                                GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME)));
    CRect rectCaption;
    pMini->GetCaptionRect(rectCaption);
    // The caption is given in window coordinates, with the window's top-left corner as 0,0. It
    // lies inside the borders: with borders of 4 and a window 200 wide it would run from 4 to 196.
    EXPECT_EQ(rectCaption, CRect(rectBorder.left, rectBorder.top, rectWindow.Width() - rectBorder.right,
                                 rectBorder.top + GetSystemMetrics(SM_CYSMCAPTION)));

    // A closable bar gets the close button alone, rightmost in the caption.
    CQXVPCaptionButton* pClose = pMini->FindButton(CQXVPMiniFrameWnd::kHitClose);
    ASSERT_NE(pClose, nullptr);
    EXPECT_EQ(pMini->FindButton(CQXVPMiniFrameWnd::kHitPin), nullptr);
    EXPECT_EQ(pClose->GetRect().Size(), CSize(13, 13));
    EXPECT_EQ(pClose->GetRect().right, rectCaption.right);
    EXPECT_EQ(pMini->ToolCount(), 1);

    // The pin comes left of it; the close button stays rightmost and each button has its tool.
    pMini->SetCaptionButtons(CQXVPMiniFrameWnd::kCloseButton | CQXVPMiniFrameWnd::kPinButton);
    // The close button is looked up again because SetCaptionButtons sets up the whole row anew;
    // the pointer found before the call must not be relied on.
    pClose = pMini->FindButton(CQXVPMiniFrameWnd::kHitClose);
    const CQXVPCaptionButton* pPin = pMini->FindButton(CQXVPMiniFrameWnd::kHitPin);
    ASSERT_NE(pPin, nullptr);
    EXPECT_EQ(pClose->GetRect().right, rectCaption.right);
    // Buttons are laid from right to left with 4 pixels between them. If the caption ends at 196,
    // the close button takes 183 to 196 and the pin ends at 179.
    EXPECT_EQ(pPin->GetRect().right, pClose->GetRect().left - 4);
    EXPECT_EQ(pMini->ToolCount(), 2);

    // Button and caption rectangles are in window coordinates while HitTest takes screen points,
    // so each point is moved by the window's top-left corner.
    const CPoint origin = rectWindow.TopLeft();
    const CPoint onClose = origin + pClose->GetRect().CenterPoint();
    const CPoint onCaption = origin + CPoint(rectCaption.left + 10, rectCaption.CenterPoint().y);
    // The corner zones reach some way along the edges. Half a cursor's width and 5 pixels more
    // brings the points on the top and bottom edges past the left corner, where they count as
    // plain edge.
    const int cx = GetSystemMetrics(SM_CXCURSOR) / 2;
    // With bDetectCaption set, the whole caption answers HTCAPTION, even over the close button.
    // Without it the button gives its own code and the bare caption counts as HTCLIENT. The right
    // and bottom sides of a rectangle lie just outside it, hence the minus 1 for the last pixel
    // that still belongs to the window.
    const struct {
        CPoint point;
        BOOL bDetectCaption;
        UINT nHit;
    } cases[] = {
        {onCaption, FALSE, HTCLIENT},
        {onCaption, TRUE, HTCAPTION},
        {onClose, FALSE, CQXVPMiniFrameWnd::kHitClose},
        {onClose, TRUE, HTCAPTION},
        {rectWindow.CenterPoint() + CPoint(0, 20), FALSE, HTCLIENT},
        {rectWindow.TopLeft(), FALSE, HTTOPLEFT},
        {CPoint(rectWindow.right - 1, rectWindow.top), FALSE, HTTOPRIGHT},
        {CPoint(rectWindow.left, rectWindow.bottom - 1), FALSE, HTBOTTOMLEFT},
        {rectWindow.BottomRight() - CPoint(1, 1), FALSE, HTBOTTOMRIGHT},
        {CPoint(rectWindow.left + cx + 5, rectWindow.top), FALSE, HTTOP},
        {CPoint(rectWindow.left, rectWindow.CenterPoint().y), FALSE, HTLEFT},
        {CPoint(rectWindow.right - 1, rectWindow.CenterPoint().y), FALSE, HTRIGHT},
        {CPoint(rectWindow.left + cx + 5, rectWindow.bottom - 1), FALSE, HTBOTTOM},
        {rectWindow.BottomRight() + CPoint(3, 3), FALSE, HTNOWHERE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pMini->HitTest(c.point, c.bDetectCaption), c.nHit) << c.point.x << "," << c.point.y;
    // The window manager hears the same through WM_NCHITTEST.
    EXPECT_EQ(::SendMessageW(pMini->GetSafeHwnd(), WM_NCHITTEST, 0, MAKELPARAM(onClose.x, onClose.y)),
              static_cast<LRESULT>(CQXVPMiniFrameWnd::kHitClose));

    // Right to left, the buttons are found under the mirrored cursor.
    pMini->ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    // The mirrored point lies as far from the window's right side as the original lay from its
    // left. In a window from 300 to 500, a button middle at 480 is found at 500 - 180 = 320, and
    // no longer at 480.
    const CPoint mirrored(rectWindow.right - (onClose.x - rectWindow.left), onClose.y);
    EXPECT_EQ(pMini->ButtonFromPoint(mirrored), pClose);
    EXPECT_EQ(pMini->ButtonFromPoint(onClose), nullptr);
}

TEST_F(MiniFrameWndTest, StaysInTheWorkAreaAndNeverActivatesByMoving) {
    ProbeMiniFrame* pMini = Float(m_bar, CRect(300, 300, 500, 400));
    // The caption's height is also the width of the strip that must stay inside the work area, so
    // that the user can still get hold of the frame.
    const int margin = pMini->GetCaptionHeight();
    const CSize size = ScreenRectOf(*pMini).Size();
    // Each move below leaves out SWP_NOACTIVATE, which would normally let SetWindowPos activate
    // the window. Comparing with the window that was active before shows that the frame refuses
    // that.
    const HWND hActive = GetActiveWindow();
    ASSERT_NE(hActive, pMini->GetSafeHwnd());
    // A frame pushed off the right or bottom stops with the margin still showing: x is 1280 -
    // margin. Off the left, its right side stops at the margin: with a margin of 20 and a width of
    // 200, x becomes -180. The last row lies well inside and is left alone.
    const struct {
        CPoint requested;
        CPoint expected;
    } cases[] = {
        {{2000, 300}, {1280 - margin, 300}},
        {{-900, 300}, {margin - size.cx, 300}},
        {{300, 1500}, {300, 1024 - margin}},
        {{300, -700}, {300, margin - size.cy}},
        {{400, 200}, {400, 200}},
    };
    for (const auto& c : cases) {
        pMini->SetWindowPos(nullptr, c.requested.x, c.requested.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        EXPECT_EQ(ScreenRectOf(*pMini).TopLeft(), c.expected) << c.requested.x << "," << c.requested.y;
        EXPECT_EQ(GetActiveWindow(), hActive);
    }

    // The screen's work area shrinks below the frame: the frame moves up with it.
    pMini->SetWindowPos(nullptr, 400, 900, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    RECT work{0, 0, 1280, 600};
    // SPIF_SENDCHANGE tells the windows that the setting changed, which is how the frame hears of
    // it. Its top at 900 is below the new bottom of 600, so it ends at 600 - margin, while x stays
    // 400.
    ASSERT_TRUE(SystemParametersInfoW(SPI_SETWORKAREA, 0, &work, SPIF_SENDCHANGE));
    input::PumpUntilIdle();
    EXPECT_EQ(ScreenRectOf(*pMini).TopLeft(), CPoint(400, 600 - margin));
}

TEST_F(MiniFrameWndTest, AnEmptyFrameGoesAwayUnlessRefilledOrKept) {
    // What decides a frame's fate is its state when the posted check runs, not when the bar
    // leaves. A refilled frame therefore lives on, and bHideWhenEmpty turns destruction into
    // hiding.
    const struct {
        const char* name;
        BOOL bHideWhenEmpty;
        BOOL bRefill;
        bool bAlive;
        bool bVisible;
    } cases[] = {
        {"emptied", FALSE, FALSE, false, false},
        {"refilled before the check", FALSE, TRUE, true, true},
        {"kept hidden", TRUE, FALSE, true, false},
    };
    for (const auto& c : cases) {
        // Each case has a bar of its own with the same id 201. Both windows are gone by the end of
        // the turn, so the lookup by id can't find a bar from the case before.
        CTestBar bar(RGB(0, 120, 0), CSize(120, 30));
        ProbeMiniFrame* pMini = Float(bar, CRect(300, 300, 500, 400));
        const HWND hMini = pMini->GetSafeHwnd();
        pMini->RemoveControlBar(&bar, FALSE, c.bHideWhenEmpty);
        // The frame waits for its posted check.
        EXPECT_TRUE(::IsWindow(hMini)) << c.name;
        // The bar can't be found as a floating one as soon as it is removed, although the emptied
        // frame's window is still there.
        EXPECT_EQ(CQXVPMiniFrameWnd::FindFloatingBarByID(201), nullptr) << c.name;
        if (c.bRefill)
            pMini->AddControlBar(&bar);
        input::PumpUntilIdle();
        EXPECT_EQ(::IsWindow(hMini) != FALSE, c.bAlive) << c.name;
        // Visibility is asked only of a handle that is still a window, so a destroyed frame simply
        // counts as not visible.
        EXPECT_EQ(::IsWindow(hMini) && ::IsWindowVisible(hMini), c.bVisible) << c.name;
        if (::IsWindow(hMini))
            ::DestroyWindow(hMini);
        bar.DestroyWindow();
    }
    // Removing with destroyNow ends the frame at once.
    CTestBar bar(RGB(0, 120, 0), CSize(120, 30));
    ProbeMiniFrame* pMini = Float(bar, CRect(300, 300, 500, 400));
    const HWND hMini = pMini->GetSafeHwnd();
    ::SetParent(bar.GetSafeHwnd(), m_pFrame->GetSafeHwnd());
    // The bar's window went back to the main frame first. A child window is destroyed with its
    // parent, so ending the frame at once would otherwise take the bar's window along.
    pMini->RemoveControlBar(&bar, TRUE, FALSE);
    EXPECT_FALSE(::IsWindow(hMini));
}

TEST_F(MiniFrameWndTest, RollsUpWhenTheCursorLeavesUnlessPinned) {
    // The style bit that, added to the default styles, makes the frame roll up. The frame then has
    // a pin without any call to SetCaptionButtons.
    constexpr DWORD kRollUp = 0x10;
    ProbeMiniFrame* pMini = Float(m_bar, CRect(300, 300, 500, 420), 0xF | kRollUp);
    ASSERT_NE(pMini->FindButton(CQXVPMiniFrameWnd::kHitPin), nullptr);
    const CRect rectFull = ScreenRectOf(*pMini);
    CRect rectClient;
    pMini->GetClientRect(rectClient);

    // This point lies outside the floating frame and outside the main frame too, which ends at
    // 700,500.
    input::MoveMouse(CPoint(900, 800));
    input::PumpUntilIdle();
    // The mouse has to be handled before the time passes, and the timer's message after it. Hence
    // the queue is emptied on both sides of the step.
    platform::kernel::Clock::Advance(CQXVPMiniFrameWnd::s_nRollUpTimerInterval);
    input::PumpUntilIdle();
    EXPECT_TRUE(pMini->IsRolledUp());
    // Rolled up, the frame keeps its place and width and loses exactly its client height, so only
    // the borders and the caption are left.
    EXPECT_EQ(ScreenRectOf(*pMini),
              CRect(rectFull.TopLeft(), CSize(rectFull.Width(), rectFull.Height() - rectClient.Height())));

    // Back over the caption, the frame unrolls to its full height.
    CRect rectCaption;
    pMini->GetCaptionRect(rectCaption);
    input::MoveMouse(rectFull.TopLeft() + CPoint(rectCaption.left + 10, rectCaption.CenterPoint().y));
    input::PumpUntilIdle();
    platform::kernel::Clock::Advance(CQXVPMiniFrameWnd::s_nRollUpTimerInterval);
    input::PumpUntilIdle();
    EXPECT_FALSE(pMini->IsRolledUp());
    EXPECT_EQ(ScreenRectOf(*pMini), rectFull);

    // A click on the pin keeps it unrolled.
    const CPoint onPin =
        rectFull.TopLeft() + pMini->FindButton(CQXVPMiniFrameWnd::kHitPin)->GetRect().CenterPoint();
    input::MoveMouse(onPin);
    input::PumpUntilIdle();
    input::Click(onPin);
    input::PumpUntilIdle();
    EXPECT_TRUE(pMini->GetPinState());
    input::MoveMouse(CPoint(900, 800));
    input::PumpUntilIdle();
    // Three intervals, so that the pin is seen to hold the frame open over several checks and not
    // just the next one.
    platform::kernel::Clock::Advance(3 * CQXVPMiniFrameWnd::s_nRollUpTimerInterval);
    input::PumpUntilIdle();
    EXPECT_FALSE(pMini->IsRolledUp());
}

TEST_F(MiniFrameWndTest, TheCloseButtonHidesTheFrameWhenTheDockSiteAgrees) {
    // The refusal comes first: the frame must come through the click unchanged, with its bar still
    // showing. Each turn floats a new bar, because both windows are destroyed at its end.
    for (const BOOL bMayClose : {FALSE, TRUE}) {
        CTestBar bar(RGB(120, 0, 0), CSize(120, 30));
        ProbeMiniFrame* pMini = Float(bar, CRect(300, 300, 500, 400));
        m_pFrame->m_bMayCloseMiniFrames = bMayClose;
        const CPoint onClose = ScreenRectOf(*pMini).TopLeft() +
                               pMini->FindButton(CQXVPMiniFrameWnd::kHitClose)->GetRect().CenterPoint();
        input::MoveMouse(onClose);
        input::PumpUntilIdle();
        // Hovering alone lights the button, before any press.
        EXPECT_TRUE(pMini->FindButton(CQXVPMiniFrameWnd::kHitClose)->m_bFocused);
        input::Click(onClose);
        input::PumpUntilIdle();
        EXPECT_EQ(pMini->IsWindowVisible() != FALSE, !bMayClose);
        EXPECT_EQ(bar.IsWindowVisible() != FALSE, !bMayClose);
        // Closing keeps both: showing the bar again shows its frame.
        EXPECT_TRUE(::IsWindow(pMini->GetSafeHwnd()));
        // The press takes the mouse for the frame. It must be let go on release whether or not the
        // site agreed, or all later mouse input would keep going to the frame.
        EXPECT_NE(GetCapture(), pMini->GetSafeHwnd());
        pMini->DestroyWindow();
        bar.DestroyWindow();
    }
}

TEST_F(MiniFrameWndTest, TheCaptionShowsWhetherTheFrameIsActive) {
    ProbeMiniFrame* pMini = Float(m_bar, CRect(300, 300, 500, 400));
    const QXVGlobalData& data = GlobalDataInstance();
    CRect rectCaption;
    pMini->GetCaptionRect(rectCaption);
    // A spot near the caption's top-left corner, far from the buttons at its right end, where the
    // background colour is expected to show.
    const CPoint probe(rectCaption.left + 3, rectCaption.top + 2);
    // The caption belongs to the non-client area, so it is painted by sending WM_NCPAINT and read
    // through the window's own device context, not a client one. Sending, not posting, has the
    // painting done before the pixel is read.
    const auto captionPixel = [&] {
        pMini->SendMessage(WM_NCPAINT);
        HDC hdc = GetWindowDC(pMini->GetSafeHwnd());
        const COLORREF color = GetPixel(hdc, probe.x, probe.y);
        ReleaseDC(pMini->GetSafeHwnd(), hdc);
        return color;
    };
    EXPECT_EQ(captionPixel(), data.colorInactiveCaption);
    ::SetFocus(m_bar.GetSafeHwnd());
    // The frame takes its new active state from this idle message. The test sends it by hand,
    // since moving the focus alone is not followed by an idle pass here.
    pMini->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_TRUE(pMini->IsActive());
    EXPECT_EQ(captionPixel(), data.colorActiveCaption);
}

TEST_F(MiniFrameWndTest, ItsLayoutRecordRoundTripsAndAShortRecordThrows) {
    ProbeMiniFrame* pMini = Float(m_bar, CRect(300, 300, 500, 400));
    pMini->SetCaptionButtons(CQXVPMiniFrameWnd::kCloseButton | CQXVPMiniFrameWnd::kPinButton);
    pMini->SetPinState(TRUE);
    CMemFile file;
    {
        // The archive is in a block of its own because it writes out its buffer when it is
        // destroyed. Rewinding the file before that would leave the loader with an incomplete
        // record.
        CArchive ar(&file, CArchive::store);
        pMini->Serialize(ar);
    }
    file.SeekToBegin();
    // The second frame gets no Create call. Loading the record makes its window, as the handle
    // checked below shows.
    auto* pLoaded = new ProbeMiniFrame;
    {
        CArchive ar(&file, CArchive::load);
        pLoaded->Serialize(ar);
    }
    ASSERT_NE(pLoaded->GetSafeHwnd(), nullptr);
    EXPECT_EQ(ScreenRectOf(*pLoaded), ScreenRectOf(*pMini));
    EXPECT_TRUE(pLoaded->IsWindowVisible());
    // The record brings back the id of the bar, not the bar itself: nothing has been added to the
    // loaded frame.
    EXPECT_EQ(pLoaded->LoadedBarID(), 201u);
    EXPECT_EQ(pLoaded->GetCaptionButtonsMask(),
              CQXVPMiniFrameWnd::kCloseButton | CQXVPMiniFrameWnd::kPinButton);
    EXPECT_TRUE(pLoaded->GetPinState());
    pLoaded->DestroyWindow();

    // A record cut inside its rectangle makes no window.
    CMemFile shortFile;
    {
        CArchive ar(&shortFile, CArchive::store);
        // Only the style and two of the rectangle's four numbers are written, so reading the third
        // runs past the end of the file.
        ar << static_cast<DWORD>(WS_POPUP) << static_cast<LONG>(10) << static_cast<LONG>(20);
    }
    shortFile.SeekToBegin();
    // This frame may live on the stack because loading fails before it has a window, so there is
    // no window whose end could delete the object.
    ProbeMiniFrame cut;
    CArchive ar(&shortFile, CArchive::load);
    try {
        cut.Serialize(ar);
        // FAIL leaves the test by returning, not by throwing, so the handler below sees only what
        // Serialize throws.
        FAIL() << "a short record loaded";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
    EXPECT_EQ(cut.GetSafeHwnd(), nullptr);
}

} // namespace
