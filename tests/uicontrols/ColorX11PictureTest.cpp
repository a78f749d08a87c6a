// The colour controls once on an X server of the test's own, in the 2003 look the program uses, for
// a person to judge: the colour dialog's Standard page with a cell chosen and its Custom page,
// build/uicontrols-colordialog-<page>-x11.png, and the colour popup open under its button on the
// frame's toolbar, build/uicontrols-color-popup-x11.png.

#include "platform/afx/ScriptedUser.h"
#include "platform/user/InputDriver.h"
#include "tests/support/ui/Picture.h"
#include "tests/support/ui/X11LookSession.h"
#include "tests/uicontrols/ColorTestFrame.h"
#include "ui/controls/ColorButton.h"
#include "ui/controls/ColorDialog.h"
#include "ui/controls/ColorDialogIds.h"
#include "ui/controls/ColorMenuButton.h"
#include "ui/controls/ColorPickerCtrl.h"
#include "ui/controls/ColorPopup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace input = platform::user::input;

TEST(ColorX11PictureTest, TheDialogsTwoPagesAndThePopup) {
    if (!dockingtest::X11LookSession::Available())
        GTEST_SKIP() << "Xvfb is not installed; the colour controls are not shown on X11";
    dockingtest::X11LookSession x(21'000'000);
    ASSERT_EQ(x.Failure(), "");
    platform::afx::ScriptedUser user;

    // The dialog over the screen's corner, a cell of the hexagon chosen.
    CQXVPColorDialog dlg(RGB(0, 128, 192), nullptr);
    const auto save = [&](HWND hDlg, const char* page) {
        x.Settle();
        CRect area;
        ::GetWindowRect(hDlg, &area);
        area.InflateRect(4, 4);
        EXPECT_TRUE(
            uitest::SavePicture(x.Probe(), std::string("uicontrols-colordialog-") + page + "-x11.png", area));
    };
    // Moved first: the server shows a moved window only once it has been drawn anew.
    user.WhenModal([&](HWND hDlg) {
        ::SetWindowPos(hDlg, nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    });
    user.WhenModal([&](HWND hDlg) {
        auto* pHex = dynamic_cast<CQXVPColorPickerCtrl*>(
            CWnd::FromHandlePermanent(platform::afx::ScriptedUser::FindControl(hDlg, colordialog::kHexId)));
        ASSERT_NE(pHex, nullptr);
        CPoint point(pHex->GetCell(40)->GetX(), pHex->GetCell(40)->GetY());
        pHex->ClientToScreen(&point);
        input::Click(point);
    });
    user.WhenModal([&](HWND hDlg) { save(hDlg, "standard"); });
    user.WhenModal([&](HWND hDlg) { user.SelectTab(hDlg, L"Custom"); });
    user.WhenModal([&](HWND hDlg) {
        save(hDlg, "custom");
        user.Click(hDlg, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);

    // The popup of the toolbar's first colour button, dropped by a click on its arrow.
    colortest::ForgetCommandColors();
    colortest::CColorTestFrame* pFrame = colortest::CColorTestFrame::Make(CRect(60, 40, 560, 400));
    ASSERT_NE(pFrame, nullptr);
    user.WaitForIdle();
    CQXVPColorMenuButton* pButton = pFrame->ColorButton(0);
    input::Click(colortest::ArrowOnScreen(pFrame->m_wndColors, pButton));
    user.WaitForIdle();
    auto* pPopup = DYNAMIC_DOWNCAST(CColorPopup, pButton->GetPopupMenu());
    ASSERT_NE(pPopup, nullptr);
    CQXVPColorBar& bar = pPopup->GetColorBar();
    const CColorButton* pHot = bar.GetColorCells()[16];
    // A popup takes the pointer from its second move on.
    for (const CSize nudge : {CSize(1, 1), CSize(0, 0)}) {
        input::MoveMouse(colortest::CentreOnScreen(bar, pHot) + nudge);
        user.WaitForIdle();
    }
    x.Settle();
    CRect area;
    pFrame->GetWindowRect(area);
    EXPECT_TRUE(uitest::SavePicture(x.Probe(), "uicontrols-color-popup-x11.png", area));
    pFrame->DestroyWindow();
    input::PumpUntilIdle();
}

} // namespace
