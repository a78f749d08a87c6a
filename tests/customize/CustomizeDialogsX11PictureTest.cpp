// The customization's dialogs once on an X server of the test's own, in the 2003 look the program
// uses, for a person to judge: the button appearance dialog with a grid of user images and one
// chosen, build/customize-button-appearance-x11.png, and the image editor on a picture with its
// colour bar, build/customize-image-editor-x11.png.

#include "platform/afx/ScriptedUser.h"
#include "platform/controls/BasicControls.h"
#include "platform/user/InputDriver.h"
#include "tests/customize/CustomizeTestIds.h"
#include "tests/customize/ImageEditorGestures.h"
#include "tests/support/ui/Picture.h"
#include "tests/support/ui/X11LookSession.h"
#include "ui/customize/ButtonAppearanceDlg.h"
#include "ui/customize/ImageEditDlg.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/ToolBarImages.h"
#include "ui/toolbars/ToolbarButton.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The dialog at the screen's corner; the server shows a moved window once it has been drawn anew,
// so the picture is taken at the dialog's next wait for the user.
void MoveDialog(HWND hDlg) {
    ::SetWindowPos(hDlg, nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The dialog as the server shows it, saved under the name.
void SaveDialog(const dockingtest::X11LookSession& x, HWND hDlg, const std::string& fileName) {
    x.Settle();
    CRect area;
    ::GetWindowRect(hDlg, &area);
    EXPECT_TRUE(uitest::SavePicture(x.Probe(), fileName, area));
}

TEST(CustomizeDialogsX11PictureTest, TheAppearanceDialogAndTheImageEditor) {
    if (!dockingtest::X11LookSession::Available())
        GTEST_SKIP() << "Xvfb is not installed; the dialogs are not shown on X11";
    platform::controls::RegisterBasicControls();
    dockingtest::X11LookSession x(47'000'000);
    ASSERT_EQ(x.Failure(), "");
    platform::afx::ScriptedUser user;

    // Five user images of one colour each, the third the button's.
    CQXVPToolBarImages images;
    images.SetImageSize(CSize(16, 15));
    for (const COLORREF colour :
         {RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 160, 0), RGB(240, 200, 0), RGB(128, 0, 128)}) {
        CBitmap bitmap;
        imageedittest::MakeBitmap(bitmap, CSize(16, 15), colour);
        ASSERT_GE(images.AddImage(bitmap), 0);
    }
    CQXVPToolbarButton button(ID_CT_SAVE_AS, -1, L"Save &As...\tCtrl+Shift+S");
    button.m_bUserButton = TRUE;
    button.SetImage(2);
    button.m_bImage = TRUE;
    button.m_bText = TRUE;
    user.WhenModal(&MoveDialog);
    user.WhenModal([&](HWND hDlg) {
        SaveDialog(x, hDlg, "customize-button-appearance-x11.png");
        user.Click(hDlg, IDCANCEL);
    });
    CButtonAppearanceDlg appearance(&button, &images, nullptr, 0, FALSE);
    EXPECT_EQ(appearance.DoModal(), IDCANCEL);

    // The editor on the picture of the palette's tools.
    CBitmap bitmap;
    imageedittest::MakeBitmap(bitmap, CSize(16, 15), GlobalDataInstance().colorBtnFace);
    CBitmap palette;
    ASSERT_TRUE(palette.LoadBitmap(CQXVPImageEditDlg::kIdrPaletteBar));
    CQXVPImageEditDlg::PasteCentred(bitmap, CSize(16, 15), palette);
    user.WhenModal(&MoveDialog);
    user.WhenModal([&](HWND hDlg) {
        SaveDialog(x, hDlg, "customize-image-editor-x11.png");
        user.Click(hDlg, IDCANCEL);
    });
    CQXVPImageEditDlg editor(&bitmap);
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
    user.WaitForIdle();
    EXPECT_EQ(user.Problems(), std::vector<std::string>{});
}

} // namespace
