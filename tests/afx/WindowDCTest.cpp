// The framework's window DCs: CPaintDC brackets a paint, CClientDC and CWindowDC borrow a DC of
// the client area or the whole window, and a null window is the screen.

#include "platform/afx/WindowDC.h"
#include "platform/afx/ClientDC.h"
#include "platform/afx/PaintDC.h"
#include "tests/afx/AfxTestWindows.h"

#include <gtest/gtest.h>

namespace {

// Paints and reads real windows through device contexts and checks which handle a context holds,
// which pixels reach the window and when the handle is given back. CPaintingWnd keeps what its
// paint handler saw, so a test can force a paint with UpdateWindow and compare afterwards. The
// contexts give their handles back when they are destroyed, so the inner scopes mark the point
// where a borrowed one has ended.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

class CPaintingWnd : public CWnd {
public:
    HDC paintDC = nullptr;
    RECT painted{};
    int paints = 0;

protected:
    void OnPaint() {
        CPaintDC dc(this);
        ++paints;
        paintDC = dc.m_ps.hdc;
        EXPECT_EQ(dc.GetSafeHdc(), dc.m_ps.hdc);
        // Copied out because dc ends with this handler, while the test compares the rectangle
        // after UpdateWindow has returned.
        painted = dc.m_ps.rcPaint;
        dc.FillSolidRect(&dc.m_ps.rcPaint, kRed);
    }
    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(CPaintingWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()
// clang-format on

TEST(WindowDCTest, APaintDcPaintsWhatWasInvalidAndValidatesIt) {
    CPaintingWnd wnd;
    ASSERT_TRUE(afxtest::CreateTopLevel(wnd));
    wnd.ShowWindow(SW_SHOW);
    ::UpdateWindow(wnd.m_hWnd);
    const RECT part{10, 10, 30, 20};
    ::InvalidateRect(wnd.m_hWnd, &part, FALSE);
    // Showing the window may already have painted it, so the test counts from here and expects
    // exactly one more.
    const int before = wnd.paints;
    ::UpdateWindow(wnd.m_hWnd);
    EXPECT_EQ(wnd.paints, before + 1);
    EXPECT_NE(wnd.paintDC, nullptr);
    EXPECT_TRUE(EqualRect(&wnd.painted, &part));
    EXPECT_FALSE(GetUpdateRect(wnd.m_hWnd, nullptr, FALSE)) << "EndPaint left nothing invalid";

    CClientDC dc(&wnd);
    EXPECT_EQ(dc.GetPixel(15, 15), kRed);
    EXPECT_EQ(CDC::FromHandle(dc.GetSafeHdc()), &dc);
    wnd.DestroyWindow();
}

TEST(WindowDCTest, ClientAndWindowDcsMeetAtTheClientOrigin) {
    CWnd wnd;
    ASSERT_TRUE(afxtest::CreateTopLevel(wnd));
    wnd.ShowWindow(SW_SHOW);
    ::UpdateWindow(wnd.m_hWnd);
    HDC borrowed = nullptr;
    {
        CClientDC dc(&wnd);
        borrowed = dc.GetSafeHdc();
        EXPECT_EQ(WindowFromDC(borrowed), wnd.m_hWnd);
        dc.SetPixel(0, 0, kBlue);
    }
    EXPECT_EQ(WindowFromDC(borrowed), nullptr) << "released with the object";

    CRect window, client;
    wnd.GetWindowRect(window);
    wnd.GetClientRect(client);
    wnd.ClientToScreen(client);
    CWindowDC frame(&wnd);
    // A window DC counts from the corner of the whole window, so the client origin minus the
    // window origin, both in screen coordinates, is where client pixel (0, 0) lies.
    EXPECT_EQ(frame.GetPixel(client.left - window.left, client.top - window.top), kBlue);
    wnd.DestroyWindow();
}

TEST(WindowDCTest, ARightToLeftWindowDcMirrorsAroundTheClientWidth) {
    CWnd wnd;
    ASSERT_TRUE(afxtest::CreateTopLevel(wnd));
    wnd.ShowWindow(SW_SHOW);
    ::UpdateWindow(wnd.m_hWnd);
    CRect client;
    wnd.GetClientRect(client);
    {
        CClientDC mirrored(&wnd);
        mirrored.SetLayout(LAYOUT_RTL);
        mirrored.SetPixel(0, 1, kBlue);
    }
    CClientDC dc(&wnd);
    // In the mirrored layout x runs leftwards from the right edge, so x = 0 landed in the last
    // column.
    EXPECT_EQ(dc.GetPixel(client.right - 1, 1), kBlue);
    wnd.DestroyWindow();
}

TEST(WindowDCTest, ANullWindowGivesTheScreen) {
    CWindowDC screen(nullptr);
    ASSERT_NE(screen.GetSafeHdc(), nullptr);
    EXPECT_EQ(WindowFromDC(screen.GetSafeHdc()), GetDesktopWindow());
    CClientDC alsoScreen(nullptr);
    EXPECT_NE(alsoScreen.GetSafeHdc(), nullptr);
}

} // namespace
