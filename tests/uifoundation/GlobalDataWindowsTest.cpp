// What the global data does with windows: finding a bar's frame, painting a parent's background
// under a child, and redrawing the framework's windows when the look changes.

#include "platform/afx/AfxWin.h"
#include "tests/uifoundation/LookPixels.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/VisualManager.h"

#include <gtest/gtest.h>

using looktest::kUntouched;
using looktest::LookCanvas;

namespace {

// Differs from kUntouched in all three channels, so a count of blue never takes in untouched
// canvas.
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A parent whose background has a blue square at (30, 20)-(40, 30) of its client area.
class PatternedParent : public CWnd {
public:
    // Counts the erase messages, so the test can tell that the background came from this window
    // and was asked for once.
    int erases = 0;

protected:
    // Paints the square alone, in client coordinates, and leaves the rest of the DC as it was.
    // That is why canvas pixels outside the square can be expected to stay untouched.
    BOOL OnEraseBkgnd(CDC* pDC) {
        ++erases;
        pDC->FillSolidRect(30, 20, 10, 10, kBlue);
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(PatternedParent, CWnd)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()
// clang-format on

RECT Bounds(int x, int y, int cx, int cy) {
    return RECT{x, y, x + cx, y + cy};
}

TEST(GlobalDataWindowsTest, ParentBackgroundIsPaintedUnderTheChildWithoutATheme) {
    PatternedParent parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"parent", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                nullptr, nullptr));
    CWnd child;
    // The child starts at the square's corner. With the parent's drawing shifted by (-30, -20),
    // the square from (30, 20) to (40, 30) lands on (0, 0) to (10, 10) of the canvas.
    ASSERT_TRUE(child.Create(nullptr, L"child", WS_CHILD | WS_VISIBLE, Bounds(30, 20, 50, 20), &parent, 1));

    LookCanvas canvas(20, 20, kUntouched);
    EXPECT_TRUE(GlobalDataInstance().DrawParentBackground(&child, &canvas.dc));
    EXPECT_EQ(parent.erases, 1);
    // The parent's square lands at the child's own origin, and the DC's origin is put back.
    EXPECT_EQ(canvas.Count(CRect(0, 0, 10, 10), kBlue), 100);
    EXPECT_EQ(canvas.At(10, 10), kUntouched);
    EXPECT_EQ(canvas.dc.GetWindowOrg(), CPoint(0, 0));

    LookCanvas clipped(20, 20, kUntouched);
    // A 5 x 5 clip lets through 25 of the square's 100 pixels.
    RECT clip{0, 0, 5, 5};
    EXPECT_TRUE(GlobalDataInstance().DrawParentBackground(&child, &clipped.dc, &clip));
    EXPECT_EQ(clipped.Count(CRect(0, 0, 10, 10), kBlue), 25);
    // The clip goes with the call.
    clipped.dc.FillSolidRect(0, 0, 20, 20, kBlue);
    EXPECT_EQ(clipped.Count(CRect(0, 0, 20, 20), kBlue), 400);

    // The child goes first, since destroying a parent window destroys its child windows too.
    child.DestroyWindow();
    parent.DestroyWindow();
}

TEST(GlobalDataWindowsTest, TopLevelFramePassesFromAFloatingFrameToItsOwner) {
    // The frames are made with new and never deleted here, because an MFC frame window deletes
    // itself once its window is destroyed.
    auto* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, L"frame"));
    CWnd inFrame;
    ASSERT_TRUE(inFrame.Create(nullptr, L"pane", WS_CHILD, Bounds(0, 0, 50, 20), pFrame, 1));
    CWnd nested;
    ASSERT_TRUE(nested.Create(nullptr, L"nested", WS_CHILD, Bounds(0, 0, 20, 10), &inFrame, 2));
    auto* pFloating = new CMiniFrameWnd;
    // For a WS_POPUP window the parent argument names the owner. The frame is therefore reached
    // through ownership, not through the child chain that the panes use.
    ASSERT_TRUE(pFloating->Create(nullptr, L"floating", WS_POPUP, Bounds(10, 10, 80, 60), pFrame));
    CWnd floatingBar;
    ASSERT_TRUE(floatingBar.Create(nullptr, L"bar", WS_CHILD, Bounds(0, 0, 50, 20), pFloating, 3));

    const QXVGlobalData& data = GlobalDataInstance();
    EXPECT_EQ(data.GetTopLevelFrame(&nested), pFrame);
    EXPECT_EQ(data.GetTopLevelFrame(&inFrame), pFrame);
    // The mini frame is a frame window itself, yet the search must go past it to the owner.
    EXPECT_EQ(data.GetTopLevelFrame(&floatingBar), pFrame);
    // A frame with no owner has nothing above it and gives null, not itself.
    EXPECT_EQ(data.GetTopLevelFrame(pFrame), nullptr);
    EXPECT_EQ(data.GetTopLevelFrame(nullptr), nullptr);

    // Windows are destroyed from the inside out, with the main frame last because the others hang
    // from it.
    floatingBar.DestroyWindow();
    pFloating->DestroyWindow();
    nested.DestroyWindow();
    inFrame.DestroyWindow();
    pFrame->DestroyWindow();
}

TEST(GlobalDataWindowsTest, ReplacingTheLookRedrawsTheMainWindow) {
    CWinApp app(L"LooksTestApp");
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, AfxRegisterWndClass(0), L"main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200,
                              100, nullptr, nullptr));
    app.m_pMainWnd = &main;
    ::ValidateRect(main.m_hWnd, nullptr);
    RECT update{};
    // Nothing may be waiting for a repaint here, or the check after the change would pass without
    // any redraw.
    ASSERT_FALSE(::GetUpdateRect(main.m_hWnd, &update, FALSE));

    VisualManagerInstance();
    CQXVPVisualManager::SetDefaultManager(nullptr);
    EXPECT_TRUE(::GetUpdateRect(main.m_hWnd, &update, FALSE));
    EXPECT_EQ(CQXVPVisualManager::GetCurrent(), nullptr);

    // Cleared before the window goes, since MFC takes the end of the main window as the end of the
    // application.
    app.m_pMainWnd = nullptr;
    main.DestroyWindow();
}

} // namespace
