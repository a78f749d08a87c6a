// Pictures of an open popup menu in each look with its submenu open: accelerator texts, a checked and
// a disabled item and the shadow over the frame beneath. Saved as build/toolbars-popup-<look>.png; the
// assertions read the shadow's pixels.

#include "platform/display/HeadlessDisplay.h"
#include "platform/kernel/Clock.h"
#include "platform/user/AcceleratorApi.h"
#include "platform/user/MenuApi.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"
#include "tests/toolbars/PopupMenuTestFrame.h"
#include "ui/foundation/GlobalData.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/ToolbarMenuButton.h"

#include <gtest/gtest.h>

namespace {

using dockingtest::DockingLook;

// Runs once for each look. The frame is kept by its handle, which IsWindow can still check once
// the window is gone.
class PopupMenuPictureTest : public ::testing::TestWithParam<DockingLook> {
protected:
    // With the clock set by hand, the submenu's delay passes only when the test moves the time on.
    void SetUp() override { platform::kernel::Clock::SetManual(5000); }
    // The frame goes first and its remaining messages are handled while the clock is still manual;
    // only then does time run by itself again. The check also covers a frame that was never made,
    // as the handle is then null.
    void TearDown() override {
        if (::IsWindow(m_hFrame))
            ::DestroyWindow(m_hFrame);
        platform::user::input::PumpUntilIdle();
        platform::kernel::Clock::SetAutomatic();
    }
    HWND m_hFrame = nullptr;
};

TEST_P(PopupMenuPictureTest, AnOpenMenuWithCheckedAndDisabledItemsCastsItsShadow) {
    // Parks the mouse outside the frame, so nothing is hot when the menu opens.
    dockingtest::MoveTo(CPoint(5, 5));
    auto* pFrame = popuptest::CPopupTestFrame::Make(CRect(40, 40, 440, 340));
    ASSERT_NE(pFrame, nullptr);
    m_hFrame = pFrame->GetSafeHwnd();
    dockingtest::UseLook(GetParam(), m_hFrame);
    // Save is appended below as an ordinary item; its disabled look comes from the frame, not from
    // a menu flag.
    pFrame->m_setDisabled = {103};
    // The keys the menu lines show come from the frame's accelerators.
    ACCEL keys[] = {
        {FCONTROL | FVIRTKEY, 'N', 101}, {FCONTROL | FVIRTKEY, 'O', 102}, {FCONTROL | FVIRTKEY, 'S', 103}};
    pFrame->m_hAccelTable = ::CreateAcceleratorTableW(keys, 3);

    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, 101, L"&New\tCtrl+N");
    ::AppendMenuW(hMenu, MF_STRING, 102, L"&Open...\tCtrl+O");
    ::AppendMenuW(hMenu, MF_STRING, 103, L"&Save\tCtrl+S");
    HMENU hRecent = ::CreatePopupMenu();
    ::AppendMenuW(hRecent, MF_STRING, 201, L"&1 Music.ovp");
    ::AppendMenuW(hRecent, MF_STRING, 202, L"&2 Photos.ovp");
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hRecent), L"Recent &Files");
    ::AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(hMenu, MF_STRING | MF_CHECKED, 104, L"Status &Bar");
    ::AppendMenuW(hMenu, MF_STRING, 105, L"E&xit");
    auto* pPopup = new CQXVPPopupMenu;
    ASSERT_TRUE(pPopup->Create(pFrame, 120, 100, hMenu, FALSE, TRUE));
    platform::user::input::PumpUntilIdle();
    // The mouse rests on "Recent Files" until its submenu opens.
    CQXVPPopupMenuBar* pBar = pPopup->GetMenuBar();
    // Index 3 is the submenu's line, after New, Open and Save. Its rectangle is relative to the
    // bar and must be converted before the mouse can go there.
    CRect rectItem = pBar->GetButton(3)->Rect();
    pBar->ClientToScreen(rectItem);
    // Stopping one pixel beside the target first makes the second move a real change of position.
    dockingtest::MoveTo(rectItem.CenterPoint() + CPoint(1, 0));
    dockingtest::MoveTo(rectItem.CenterPoint());
    // Moves the clock by exactly the delay in force, without real waiting.
    dockingtest::RunClock(CQXVPPopupMenuBar::GetMenuShowDelay());
    EXPECT_NE(pPopup->GetMenuItem(3)->GetPopupMenu(), nullptr);

    CRect rectPopup;
    pPopup->GetWindowRect(rectPopup);
    const int nDepth = VisualManagerInstance()->menuShadowDepth;
    // The shadow darkens the frame's face beside the menu's bottom-right corner.
    const COLORREF clrFace = dockingtest::ScreenPixel(CPoint(rectPopup.right + 20, rectPopup.bottom - 20));
    // The popup's rectangle includes its shadow, so this pixel lies just inside the shadow's strip
    // at the right edge. The other sample is 20 pixels outside, on the same row.
    const COLORREF clrShadow =
        dockingtest::ScreenPixel(CPoint(rectPopup.right - nDepth + 1, rectPopup.bottom - 20));
    // Comparing the sums of the channels asks only for darker, so the check holds whatever face
    // colour a look uses.
    EXPECT_LT(GetRValue(clrShadow) + GetGValue(clrShadow) + GetBValue(clrShadow),
              GetRValue(clrFace) + GetGValue(clrFace) + GetBValue(clrFace));

    const std::string name = std::string("toolbars-popup-") + GetParam().name + ".png";
    // Leaves 20 pixels around the frame, which spans 40 to 440 across and 40 to 340 down.
    const RECT area{20, 20, 460, 360};
    EXPECT_TRUE(uitest::SavePicture(name, area));
}

// The suffix names each test after its look. Only the test's name gets the changed form of "2003";
// the picture's file name keeps the plain one.
INSTANTIATE_TEST_SUITE_P(Looks, PopupMenuPictureTest, ::testing::ValuesIn(dockingtest::DockingLooks()),
                         [](const auto& info) {
                             return std::string(info.param.name == std::string("2003") ? "Look2003"
                                                                                       : info.param.name);
                         });

} // namespace
