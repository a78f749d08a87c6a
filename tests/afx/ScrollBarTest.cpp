// CScrollBar: the framework's calls reach the control, and its requests reach the parent's
// OnVScroll with the bar.

#include "platform/afx/ScrollBar.h"
#include "platform/user/InputDriver.h"
#include "tests/afx/AfxTestWindows.h"

namespace {

class CScrolledParent : public CWnd {
public:
    // The code of each request with the bar that sent it, in order of arrival.
    std::vector<std::pair<UINT, HWND>> requests;

protected:
    void OnVScroll(UINT nSBCode, UINT, CScrollBar* pScrollBar) {
        // A window's own scroll bar comes without a CScrollBar, so a null pointer is recorded as a
        // null handle rather than followed.
        requests.emplace_back(nSBCode, pScrollBar != nullptr ? pScrollBar->m_hWnd : nullptr);
    }

    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(CScrolledParent, CWnd)
    ON_WM_VSCROLL()
END_MESSAGE_MAP()
// clang-format on

TEST(ScrollBarTest, TheFrameworksCallsReachTheBarAndItsRequestsTheParent) {
    CScrolledParent parent;
    ASSERT_TRUE(afxtest::CreateTopLevel(parent));
    parent.ShowWindow(SW_SHOWNA);
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, afxtest::Bounds(0, 0, 16, 60), &parent, 5));

    bar.SetScrollRange(0, 40);
    SCROLLINFO info{};
    // The mask leaves out SIF_RANGE, so the range 0 to 40 set above stays.
    info.fMask = SIF_PAGE | SIF_POS;
    info.nPage = 11;
    info.nPos = 100;
    EXPECT_TRUE(bar.SetScrollInfo(&info));
    // A page of 11 takes up the end of the range: the last position is 40 - 11 + 1 = 30, and the
    // requested 100 is cut to it.
    EXPECT_EQ(bar.GetScrollLimit(), 30);
    EXPECT_EQ(bar.GetScrollPos(), 30);
    // SetScrollPos returns the position before the change.
    EXPECT_EQ(bar.SetScrollPos(12), 30);
    int low = -1;
    int high = -1;
    bar.GetScrollRange(&low, &high);
    EXPECT_EQ(high, 40);
    ASSERT_TRUE(bar.GetScrollInfo(&info, SIF_POS));
    EXPECT_EQ(info.nPos, 12);
    EXPECT_FALSE(bar.SetScrollInfo(nullptr));

    // Five pixels above the lower end of the 60-pixel bar, inside its down arrow.
    POINT lowerArrow{8, 55};
    bar.ClientToScreen(&lowerArrow);
    platform::user::input::Click(lowerArrow);
    platform::user::input::PumpUntilIdle();
    // One click makes two requests: the line step when the button goes down, and the end of
    // scrolling when it comes up.
    EXPECT_EQ(parent.requests,
              (std::vector<std::pair<UINT, HWND>>{{SB_LINEDOWN, bar.m_hWnd}, {SB_ENDSCROLL, bar.m_hWnd}}));

    bar.DestroyWindow();
    parent.DestroyWindow();
    afxtest::DrainQueue();
}

} // namespace
