// The caption bar: its row laid out at every width and in every arrangement as arithmetic, and the
// bar in a frame worked by the mouse through the input queue on the test clock (the button's
// command at the press, hot and pressed following the mouse and its leaving). Pictures of the bar
// in each look are saved as build/frames-captionbar-<look>.png, and once on an X server as
// build/frames-captionbar-x11.png.

#include "ui/frames/CaptionBar.h"
#include "platform/afx/AfxWin.h"
#include "platform/afx/ClientDC.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/ImageListApi.h"
#include "platform/user/InputDriver.h"
#include "tests/support/ui/CommandsHeard.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/DockingTestFrame.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"
#include "tests/support/ui/RectPrinter.h"
#include "tests/support/ui/X11LookSession.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/RegisteredMessages.h"
#include "ui/frames/CaptionBarMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using captionbar::kAlignCenter;
using captionbar::kAlignLeft;
using captionbar::kAlignRight;
using dockingtest::ScreenRectOf;
namespace input = platform::user::input;

// ---- The row as arithmetic ----

BOOL Overlap(const CRect& a, const CRect& b) {
    CRect both;
    return both.IntersectRect(a, b);
}

captionbar::Row SampleRow(int nWidth, int nImageAlign, int nButtonAlign, int nTextAlign) {
    captionbar::Row row;
    row.rectClient = CRect(0, 0, nWidth, 22);
    row.sizeImage = CSize(16, 16);
    row.nImageAlign = nImageAlign;
    row.nButtonWidth = 70;
    row.nButtonAlign = nButtonAlign;
    row.sizeText = CSize(180, 13);
    row.nTextAlign = nTextAlign;
    return row;
}

// In every arrangement of the three items and at every width from none up, nothing overlaps and
// everything stays in the client area (the image and the text within its margins too).
TEST(CaptionBarMathTest, NothingOverlapsAtAnyWidthInAnyArrangement) {
    for (int nImage : {kAlignLeft, kAlignRight, kAlignCenter})
        for (int nButton : {kAlignLeft, kAlignRight, kAlignCenter})
            for (int nText : {kAlignLeft, kAlignRight, kAlignCenter})
                for (int nWidth = 0; nWidth <= 420; nWidth += 3) {
                    const captionbar::Row row = SampleRow(nWidth, nImage, nButton, nText);
                    const captionbar::Placement place = captionbar::PlaceRow(row);
                    SCOPED_TRACE(testing::Message() << "image " << nImage << ", button " << nButton
                                                    << ", text " << nText << ", width " << nWidth);
                    EXPECT_FALSE(Overlap(place.rectImage, place.rectButton));
                    EXPECT_FALSE(Overlap(place.rectImage, place.rectDrawText));
                    EXPECT_FALSE(Overlap(place.rectButton, place.rectDrawText));
                    const CRect inner(row.nMargin, 0, nWidth - row.nMargin, 22);
                    for (const CRect& rect : {place.rectImage, place.rectDrawText})
                        if (!rect.IsRectEmpty()) {
                            EXPECT_GE(rect.left, inner.left);
                            EXPECT_LE(rect.right, inner.right);
                        }
                    if (!place.rectButton.IsRectEmpty()) {
                        EXPECT_GE(place.rectButton.left, 0);
                        EXPECT_LE(place.rectButton.right, nWidth);
                    }
                }
}

// Image left, text centred, button right: what each width shows. The image and the button keep
// their widths while they fit (4 + 16 + 4 + 70 = 94), and the text gives way first.
TEST(CaptionBarMathTest, ImageLeftTextCentreButtonRightByWidth) {
    struct Case {
        int nWidth;
        CRect image;
        CRect button;
        CRect drawText;
    };
    const Case cases[] = {
        // Wide: everything at full size, the text centred on the bar.
        {400, {4, 3, 20, 19}, {330, 0, 400, 22}, {110, 5, 290, 18}},
        // The centred text meets the button and is cut short a spacing before it.
        {300, {4, 3, 20, 19}, {230, 0, 300, 22}, {60, 5, 226, 18}},
        // Only a sliver of text is left between the image and the button.
        {100, {4, 3, 20, 19}, {30, 0, 100, 22}, {24, 5, 26, 18}},
        // No room for text at all.
        {94, {4, 3, 20, 19}, {24, 0, 94, 22}, {24, 5, 24, 18}},
        // The button gives way to the image.
        {60, {4, 3, 20, 19}, {24, 0, 60, 22}, {24, 5, 24, 18}},
        // Nothing is left for the button; the image keeps its place.
        {24, {4, 3, 20, 19}, {24, 0, 24, 22}, {20, 5, 20, 18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.nWidth);
        const captionbar::Placement place =
            captionbar::PlaceRow(SampleRow(c.nWidth, kAlignLeft, kAlignRight, kAlignCenter));
        EXPECT_EQ(place.rectImage, c.image);
        EXPECT_EQ(place.rectButton, c.button);
        EXPECT_EQ(place.rectDrawText, c.drawText);
    }
}

// An empty client area places nothing, and items without size take no room.
TEST(CaptionBarMathTest, EmptyClientAndMissingItems) {
    captionbar::Row row = SampleRow(0, kAlignLeft, kAlignRight, kAlignCenter);
    row.rectClient.SetRectEmpty();
    const captionbar::Placement none = captionbar::PlaceRow(row);
    EXPECT_TRUE(none.rectImage.IsRectEmpty());
    EXPECT_TRUE(none.rectButton.IsRectEmpty());
    EXPECT_TRUE(none.rectDrawText.IsRectEmpty());

    captionbar::Row textOnly;
    textOnly.rectClient = CRect(0, 0, 300, 22);
    textOnly.sizeText = CSize(100, 13);
    const captionbar::Placement place = captionbar::PlaceRow(textOnly);
    EXPECT_TRUE(place.rectImage.IsRectEmpty());
    EXPECT_TRUE(place.rectButton.IsRectEmpty());
    EXPECT_EQ(place.rectDrawText, CRect(4, 5, 104, 18)) << "the text starts at the margin";
}

// ---- The bar in a frame ----

constexpr UINT kCaptionBarID = 0xE900;
constexpr UINT kCmdOptions = 40101;

// A folder drawn on the mask colour.
HICON FolderIcon() {
    constexpr COLORREF kMask = RGB(255, 0, 255);
    HIMAGELIST hList = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1);
    CClientDC dcScreen(nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&dcScreen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dcScreen, 16, 16);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 16, 16, kMask);
    dc.FillSolidRect(1, 3, 6, 2, RGB(200, 150, 30));
    dc.FillSolidRect(1, 5, 14, 9, RGB(240, 190, 60));
    dc.SelectObject(pOld);
    ImageList_AddMasked(hList, static_cast<HBITMAP>(bitmap.GetSafeHandle()), kMask);
    const HICON hIcon = ImageList_GetIcon(hList, 0, ILD_NORMAL);
    ImageList_Destroy(hList);
    return hIcon;
}

// The docking tests' frame with a caption bar along its top: a folder at the left, a message in
// the middle and an "Options" button with a command at the right. It keeps the commands it hears,
// and each bar's ask for its context menu (the bar's window and the point on the screen).
class CCaptionTestFrame : public testsupport::CCommandsHeard<dockingtest::CTestDockFrame> {
public:
    static CCaptionTestFrame* Make(const RECT& rect) {
        auto* pFrame = uitest::MakeFrame<CCaptionTestFrame>(rect, &CCaptionTestFrame::CreateDocking, 0);
        if (pFrame == nullptr)
            return nullptr;
        pFrame->m_hIcon = FolderIcon();
        CQXVPCaptionBar& bar = pFrame->m_wndCaption;
        if (!bar.Create(WS_CHILD | WS_VISIBLE | CBRS_TOP, pFrame, kCaptionBarID)) {
            pFrame->DestroyWindow();
            return nullptr;
        }
        bar.SetIcon(pFrame->m_hIcon, kAlignLeft);
        bar.SetText(L"The search found 1 204 files in 3 shares", kAlignCenter);
        bar.SetButton(L"Options", kCmdOptions, kAlignRight);
        pFrame->RecalcLayout();
        return pFrame;
    }
    ~CCaptionTestFrame() override {
        if (m_hIcon != nullptr)
            ::DestroyIcon(m_hIcon);
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == QXVTOOLBAR_POPUPMENU)
            m_contextMenusAsked.push_back(
                {reinterpret_cast<HWND>(wParam), CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))});
        return testsupport::CCommandsHeard<dockingtest::CTestDockFrame>::WindowProc(message, wParam, lParam);
    }

    CQXVPCaptionBar m_wndCaption;
    HICON m_hIcon = nullptr;
    std::vector<std::pair<HWND, CPoint>> m_contextMenusAsked;
};

CPoint OnScreen(const CWnd& wnd, CPoint ptClient) {
    wnd.ClientToScreen(&ptClient);
    return ptClient;
}

class CaptionBarTest : public dockingtest::FrameTest<CCaptionTestFrame> {
protected:
    CaptionBarTest() : FrameTest(23'000'000) {}

    void SetUp() override {
        FrameTest::SetUp();
        Adopt(CCaptionTestFrame::Make(CRect(100, 80, 740, 400)));
        ASSERT_NE(m_pFrame, nullptr);
        input::PumpUntilIdle();
    }
    void TearDown() override {
        input::ReleaseButton();
        input::PumpUntilIdle();
        FrameTest::TearDown();
    }

    CQXVPCaptionBar& Bar() { return m_pFrame->m_wndCaption; }
    CPoint ButtonCenter() { return OnScreen(Bar(), Bar().GetButtonRect().CenterPoint()); }
    CPoint TextCenter() { return OnScreen(Bar(), Bar().GetTextRect().CenterPoint()); }
};

// The bar lies across the top of the frame, as high as its border, margins and text need; the image
// is at the left, the text in the middle and the button at the right.
TEST_F(CaptionBarTest, LiesAcrossTheTopWithItsItemsInPlace) {
    CRect rectFrame;
    m_pFrame->GetClientRect(rectFrame);
    m_pFrame->ClientToScreen(rectFrame);
    const CRect rectBar = ScreenRectOf(Bar());
    EXPECT_EQ(rectBar.TopLeft(), rectFrame.TopLeft());
    EXPECT_EQ(rectBar.Width(), rectFrame.Width());
    EXPECT_EQ(rectBar.Height(), Bar().GetBarHeight());
    CRect rectClient;
    Bar().GetClientRect(rectClient);
    EXPECT_EQ(rectClient.Height(), rectBar.Height() - 2 * Bar().GetBorderSize())
        << "the border strips lie above and below the client area";
    CClientDC dc(&Bar());
    CFont* pOldFont = dc.SelectObject(&GlobalDataInstance().fontRegular);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    dc.SelectObject(pOldFont);
    EXPECT_EQ(Bar().GetBarHeight(), 4 + 2 * 4 + std::max(static_cast<int>(tm.tmHeight) + 2, 16))
        << "a border, two margins and the taller of the text's line and the image";

    EXPECT_EQ(Bar().GetImageRect().left, 4);
    EXPECT_EQ(Bar().GetButtonRect().right, rectClient.right);
    EXPECT_NEAR(Bar().GetTextRect().CenterPoint().x, rectClient.CenterPoint().x, 1);
    EXPECT_LT(Bar().GetImageRect().right, Bar().GetTextRect().left);
    EXPECT_LT(Bar().GetTextRect().right, Bar().GetButtonRect().left);
}

// The command goes to the frame as the button goes down, before it comes up; hot and pressed
// follow the mouse.
TEST_F(CaptionBarTest, PressOnTheButtonSendsItsCommandAtThePress) {
    dockingtest::MoveTo(ButtonCenter());
    EXPECT_TRUE(Bar().IsButtonHot());
    EXPECT_FALSE(Bar().IsButtonPressed());

    input::PressButton();
    input::PumpUntilIdle();
    EXPECT_EQ(m_pFrame->m_commands, std::vector<UINT>{kCmdOptions}) << "sent at the press";
    EXPECT_TRUE(Bar().IsButtonPressed());

    dockingtest::Release();
    EXPECT_FALSE(Bar().IsButtonPressed());
    EXPECT_TRUE(Bar().IsButtonHot());
    EXPECT_EQ(m_pFrame->m_commands.size(), 1u) << "the release sends nothing more";
}

// With the button held the mouse slides off the button (pressed and hot go) and back (they come
// back); a press on the text sends nothing.
TEST_F(CaptionBarTest, PressedAndHotFollowTheMouseAcrossTheBar) {
    dockingtest::Press(ButtonCenter());
    dockingtest::MoveTo(TextCenter());
    EXPECT_FALSE(Bar().IsButtonHot());
    EXPECT_FALSE(Bar().IsButtonPressed());
    dockingtest::MoveTo(ButtonCenter());
    EXPECT_TRUE(Bar().IsButtonPressed());
    dockingtest::MoveTo(TextCenter());
    dockingtest::Release();

    m_pFrame->m_commands.clear();
    dockingtest::Press(TextCenter());
    dockingtest::Release();
    EXPECT_TRUE(m_pFrame->m_commands.empty());
    EXPECT_FALSE(Bar().IsButtonHot());
}

// Leaving the bar for the view clears hot and pressed once the leave is noticed (the poll runs on
// the test clock).
TEST_F(CaptionBarTest, LeavingTheBarClearsHotAndPressed) {
    dockingtest::Press(ButtonCenter());
    ASSERT_TRUE(Bar().IsButtonPressed());
    const CRect rectView = ScreenRectOf(m_pFrame->m_wndView);
    dockingtest::MoveTo(rectView.CenterPoint());
    dockingtest::RunClock(150);
    EXPECT_FALSE(Bar().IsButtonHot());
    EXPECT_FALSE(Bar().IsButtonPressed());
    dockingtest::Release();
    EXPECT_EQ(m_pFrame->m_commands.size(), 1u);
}

// A click of the right button on the bar asks its frame for the bars' context menu, with the bar
// and the point on the screen.
TEST_F(CaptionBarTest, TheRightButtonAsksTheFrameForTheContextMenu) {
    input::Click(TextCenter(), platform::user::MouseButton::Right);
    input::PumpUntilIdle();
    const std::vector<std::pair<HWND, CPoint>> expected = {{Bar().GetSafeHwnd(), TextCenter()}};
    EXPECT_EQ(m_pFrame->m_contextMenusAsked, expected);
}

// ---- Pictures ----

class CaptionBarPictureTest
    : public dockingtest::FrameTest<CCaptionTestFrame, ::testing::TestWithParam<dockingtest::DockingLook>> {
protected:
    CaptionBarPictureTest() : FrameTest(23'500'000) {}
    void TearDown() override {
        input::ReleaseButton();
        input::PumpUntilIdle();
        FrameTest::TearDown();
        CQXVPVisualManager::SetDefaultManager(nullptr);
    }
};

// The bar with its button hot, in each look; the text and the folder show in their places.
TEST_P(CaptionBarPictureTest, TheBarInItsFrame) {
    CQXVPVisualManager::SetDefaultManager(GetParam().runtimeClass());
    Adopt(CCaptionTestFrame::Make(CRect(100, 80, 740, 300)));
    ASSERT_NE(m_pFrame, nullptr);
    CQXVPCaptionBar& bar = m_pFrame->m_wndCaption;
    dockingtest::MoveTo(OnScreen(bar, bar.GetButtonRect().CenterPoint()));
    input::PumpUntilIdle();

    const CRect rectImage = bar.GetImageRect();
    EXPECT_EQ(dockingtest::ScreenPixel(OnScreen(bar, rectImage.TopLeft() + CPoint(3, 8))), RGB(240, 190, 60))
        << "the folder is drawn where the image goes";
    const CRect rectText = bar.GetTextRect();
    const COLORREF clrBackground = dockingtest::ScreenPixel(OnScreen(bar, CPoint(rectText.left - 2, 2)));
    BOOL bInk = FALSE;
    for (int x = rectText.left; x < rectText.right && !bInk; ++x)
        for (int y = rectText.top; y < rectText.bottom && !bInk; ++y)
            bInk = dockingtest::ScreenPixel(OnScreen(bar, CPoint(x, y))) != clrBackground;
    EXPECT_TRUE(bInk) << "the text is drawn";

    CRect area = ScreenRectOf(*m_pFrame);
    area.InflateRect(10, 10);
    const std::string name = std::string("frames-captionbar-") + GetParam().name + ".png";
    EXPECT_TRUE(uitest::SavePicture(name, area));
}

INSTANTIATE_TEST_SUITE_P(Looks, CaptionBarPictureTest, ::testing::ValuesIn(dockingtest::DockingLooks()),
                         [](const auto& info) { return std::string(info.param.name); });

// The bar with its button hot once on an X server of the test's own, in the 2003 look the program
// uses: build/frames-captionbar-x11.png.
TEST(CaptionBarX11Test, TheBarOnAnXServer) {
    if (!dockingtest::X11LookSession::Available())
        GTEST_SKIP() << "Xvfb is not installed; the caption bar is not shown on X11";
    dockingtest::X11LookSession x(23'700'000);
    ASSERT_EQ(x.Failure(), "");
    CCaptionTestFrame* pFrame = CCaptionTestFrame::Make(CRect(100, 80, 740, 300));
    ASSERT_NE(pFrame, nullptr);
    CQXVPCaptionBar& bar = pFrame->m_wndCaption;
    dockingtest::MoveTo(OnScreen(bar, bar.GetButtonRect().CenterPoint()));
    x.Settle();
    const CPoint ptFolder = OnScreen(bar, bar.GetImageRect().TopLeft() + CPoint(3, 8));
    EXPECT_EQ(x.WaitForPixel(ptFolder, RGB(240, 190, 60)), RGB(240, 190, 60)) << "the bar reached the server";
    CRect area = ScreenRectOf(*pFrame);
    area.InflateRect(10, 10);
    EXPECT_TRUE(uitest::SavePicture(x.Probe(), "frames-captionbar-x11.png", area));
    pFrame->DestroyWindow();
    input::PumpUntilIdle();
}

} // namespace
