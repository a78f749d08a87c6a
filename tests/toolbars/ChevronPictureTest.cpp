// Pictures of the chevron in each look, headless: the popup of a narrow bar's hidden buttons, the
// "Add or Remove Buttons" list with one button switched off and two lines showing their keys, and a floating
// bar's "Toolbar Options" with its lists open. Saved as build/toolbars-chevron-<look>.png,
// toolbars-addremove-<look>.png and toolbars-options-<look>.png; the assertions read the chevron's mark and
// the list's check boxes.

#include "platform/display/HeadlessDisplay.h"
#include "platform/user/AcceleratorApi.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"
#include "tests/support/ui/X11LookSession.h"
#include "tests/toolbars/ChevronTestFrame.h"
#include "tests/toolbars/RegistryScope.h"
#include "tests/toolbars/ToolbarTestFrame.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/foundation/GlobalData.h"
#include "ui/toolbars/CustomizeButton.h"
#include "ui/toolbars/CustomizeMenuButton.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/PopupMenuBar.h"

#include <gtest/gtest.h>

namespace {

using namespace chevrontest;
using dockingtest::DockingLook;

// Whether some pixel of the screen rectangle is darker than the button face by a clear margin. The
// screen is composed once for the whole rectangle: composed for each pixel, it took over a minute a
// scene under ThreadSanitizer.
BOOL HasDarkPixel(const CRect& rect) {
    const COLORREF clrFace = GlobalDataInstance().colorBtnFace;
    const int nFace = GetRValue(clrFace) + GetGValue(clrFace) + GetBValue(clrFace);
    const auto screen = platform::display::Screenshot();
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            const COLORREF clr = dockingtest::PixelOf(*screen, CPoint(x, y));
            if (GetRValue(clr) + GetGValue(clr) + GetBValue(clr) < nFace - 200)
                return TRUE;
        }
    }
    return FALSE;
}

// The scenes, each set on a frame of its own; the caller takes the picture while it stands. Where the
// program's own screen can be read (headless), each scene checks what it shows.

// A narrow bar's chevron open, the options' list of the row's toolbars shown.
void OpenTheChevronOfANarrowBar(CChevronTestFrame& frame, bool bReadScreen) {
    CRect rect;
    frame.GetWindowRect(rect);
    frame.SetWindowPos(nullptr, 0, 0, 230, rect.Height(), SWP_NOMOVE | SWP_NOZORDER);
    frame.RecalcLayout();
    dockingtest::Pump();
    const CRect rectChevron = ChevronRect(frame.m_wndStandard);
    ASSERT_FALSE(frame.m_wndStandard.GetCustomizeButton()->GetInvisibleButtons().empty());
    // The "more buttons" mark shows in the chevron's upper half.
    if (bReadScreen) {
        EXPECT_TRUE(HasDarkPixel(
            CRect(rectChevron.left, rectChevron.top, rectChevron.right, rectChevron.CenterPoint().y)));
    }
    CQXVPPopupMenu* pPopup = OpenChevron(frame.m_wndStandard);
    ASSERT_NE(pPopup, nullptr);
    OpenSubmenu(pPopup, FindLine(pPopup, L"&Add or Remove Buttons"));
}

// The Standard bar's list with Copy switched off and the mouse resting on Save; Open and Paste have
// keys in the frame, which their lines show at the right.
void OpenTheAddOrRemoveButtonsList(CChevronTestFrame& frame, bool bReadScreen) {
    ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'O', ID_TEST_OPEN}, {FVIRTKEY | FCONTROL, 'V', ID_TEST_PASTE}};
    frame.m_hAccelTable = ::CreateAcceleratorTableW(keys, 2);
    CQXVPPopupMenu* pList = OpenButtonList(frame.m_wndStandard, L"Standard");
    ASSERT_NE(pList, nullptr);
    EXPECT_GE(FindLine(pList, L"Open\tCtrl+O"), 0);
    Click(LineCentre(pList, FindLine(pList, L"Copy")));
    dockingtest::MoveTo(LineCentre(pList, FindLine(pList, L"Save")));
    // A shown button's box holds its check mark; the switched-off one's box is empty.
    const auto boxOf = [pList](LPCWSTR lpszText) {
        CRect rect = pList->GetMenuBar()->GetButton(FindLine(pList, lpszText))->Rect();
        pList->GetMenuBar()->ClientToScreen(rect);
        const int nSide = rect.Height() - 2;
        return CRect(rect.left + 4, rect.top + 3, rect.left + nSide, rect.top + nSide - 1);
    };
    if (bReadScreen) {
        EXPECT_TRUE(HasDarkPixel(boxOf(L"Cut")));
        EXPECT_FALSE(HasDarkPixel(boxOf(L"Copy")));
    }
}

// The Format bar floating, its caption's menu button pressed and the options' lists open.
void OpenAFloatingBarsToolbarOptions(CChevronTestFrame& frame, bool bReadScreen) {
    CRect rectFloat = toolbartest::ScreenRectOf(frame.m_wndFormat);
    rectFloat.OffsetRect(CPoint(80, 200) - rectFloat.TopLeft());
    frame.m_wndFormat.FloatControlBar(rectFloat, QXVP_DM_UNKNOWN);
    dockingtest::Pump();
    CQXVPMiniFrameWnd* pMiniFrame = frame.m_wndFormat.GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, nullptr);
    CRect rectCaption;
    pMiniFrame->GetCaptionRect(rectCaption);
    rectCaption.OffsetRect(toolbartest::ScreenRectOf(*pMiniFrame).TopLeft());
    const CPoint ptCaption(rectCaption.left + 2, rectCaption.top + 2);
    const COLORREF clrCaption = bReadScreen ? dockingtest::ScreenPixel(ptCaption) : 0;

    CQXVPPopupMenu* pOptions = OpenToolbarOptions(frame.m_wndFormat);
    ASSERT_NE(pOptions, nullptr);
    if (bReadScreen) {
        EXPECT_EQ(dockingtest::ScreenPixel(ptCaption), clrCaption)
            << "the pressed button repaints only itself";
    }
    CQXVPPopupMenu* pToolbars = OpenSubmenu(pOptions, 0);
    ASSERT_NE(OpenSubmenu(pToolbars, 0), nullptr);
}

struct Scene {
    const char* what;
    void (*set)(CChevronTestFrame&, bool bReadScreen);
};
constexpr Scene kScenes[] = {{"chevron", &OpenTheChevronOfANarrowBar},
                             {"addremove", &OpenTheAddOrRemoveButtonsList},
                             {"options", &OpenAFloatingBarsToolbarOptions}};
constexpr RECT kPictureArea{20, 20, 700, 440};
constexpr RECT kFrameRect{40, 40, 480, 400};

class ChevronPictureTest
    : public dockingtest::FrameTest<CChevronTestFrame, ::testing::TestWithParam<DockingLook>> {
protected:
    ChevronPictureTest() : FrameTest(5000) {}

    void SetUp() override {
        FrameTest::SetUp();
        dockingtest::MoveTo(CPoint(5, 5));
        Adopt(CChevronTestFrame::Make(kFrameRect));
        ASSERT_NE(m_pFrame, nullptr);
        dockingtest::UseLook(GetParam(), m_hFrame);
    }

    void Picture(const Scene& scene) {
        scene.set(*m_pFrame, true);
        const std::string name = std::string("toolbars-") + scene.what + "-" + GetParam().name + ".png";
        EXPECT_TRUE(uitest::SavePicture(name, kPictureArea));
    }

    toolbarstest::RegistryScope m_registry;
};

TEST_P(ChevronPictureTest, TheChevronsPopupOfHiddenButtons) {
    Picture(kScenes[0]);
}

TEST_P(ChevronPictureTest, TheAddOrRemoveButtonsList) {
    Picture(kScenes[1]);
    ::DestroyAcceleratorTable(m_pFrame->m_hAccelTable);
    m_pFrame->m_hAccelTable = nullptr;
}

TEST_P(ChevronPictureTest, AFloatingBarsToolbarOptions) {
    Picture(kScenes[2]);
}

INSTANTIATE_TEST_SUITE_P(Looks, ChevronPictureTest, ::testing::ValuesIn(dockingtest::DockingLooks()),
                         [](const auto& info) {
                             return std::string(info.param.name == std::string("2003") ? "Look2003"
                                                                                       : info.param.name);
                         });

// Each scene once on an X server of the test's own, in the 2003 look the program uses, on a frame
// of its own: build/toolbars-<scene>-x11.png.
TEST(ChevronX11PictureTest, TheChevronsListsOnAnXServer) {
    if (!dockingtest::X11LookSession::Available())
        GTEST_SKIP() << "Xvfb is not installed; the chevron is not shown on X11";
    toolbarstest::RegistryScope registry;
    dockingtest::X11LookSession x(5000);
    ASSERT_EQ(x.Failure(), "");
    for (const Scene& scene : kScenes) {
        SCOPED_TRACE(scene.what);
        dockingtest::MoveTo(CPoint(5, 5));
        CChevronTestFrame* pFrame = CChevronTestFrame::Make(kFrameRect);
        ASSERT_NE(pFrame, nullptr);
        dockingtest::Pump();
        scene.set(*pFrame, false);
        // The last menu opened, as the program drew it, has reached the server.
        CQXVPPopupMenu* pMenu = CQXVPPopupMenu::GetActiveMenu();
        ASSERT_NE(pMenu, nullptr);
        CQXVPPopupMenuBar* pBar = pMenu->GetMenuBar();
        CRect rectLine = pBar->GetButton(0)->Rect();
        const CPoint ptLine(rectLine.left + 2, rectLine.CenterPoint().y);
        const COLORREF clrLine = CClientDC(pBar).GetPixel(ptLine);
        CPoint ptScreen = ptLine;
        pBar->ClientToScreen(&ptScreen);
        x.Settle();
        EXPECT_EQ(x.WaitForPixel(ptScreen, clrLine), clrLine);
        EXPECT_TRUE(
            uitest::SavePicture(x.Probe(), std::string("toolbars-") + scene.what + "-x11.png", kPictureArea));
        ::DestroyAcceleratorTable(pFrame->m_hAccelTable);
        pFrame->m_hAccelTable = nullptr;
        pFrame->DestroyWindow();
        dockingtest::Pump();
    }
}

} // namespace
