// The button appearance dialog as a user meets it: the text typed over a button's text before its
// shortcut, the choices OK refuses with their messages, a user image picked in the grid and edited
// in the image editor, a new one drawn there, and the dialog reached through the toolbars' runner.
// Pictures of the dialog in each look go to build/customize-button-appearance-<look>.png.

#include "ui/customize/ButtonAppearanceDlg.h"

#include "platform/afx/ScriptedUser.h"
#include "platform/controls/BasicControls.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/gdi/DC.h"
#include "platform/user/InputDriver.h"
#include "tests/customize/CustomizeTestIds.h"
#include "tests/customize/ImageEditorGestures.h"
#include "tests/customize/ToolDesktop.h"
#include "tests/support/TempDir.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"
#include "ui/customize/ButtonsList.h"
#include "ui/customize/UserTool.h"
#include "ui/customize/UserToolsManager.h"
#include "ui/foundation/ToolBarImages.h"
#include "ui/toolbars/ButtonAppearanceRunner.h"
#include "ui/toolbars/ToolBar.h"
#include "ui/toolbars/ToolbarButton.h"
#include "ui/toolbars/UserImages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace appearancetest {

using imageedittest::CellOnScreen;
using imageedittest::ClickAt;
using imageedittest::MakeBitmap;
using imageedittest::PaintAreaOf;
using Step = std::function<void(HWND)>;

// Ids by which the steps find the dialog's controls. They have to match the ids the dialog gives
// its controls, or GetDlgItem finds nothing.
constexpr int kIdcButtonText = 16500;
constexpr int kIdcTextOnly = 16506;
constexpr int kIdcImageList = 16508;
constexpr int kIdcAddImage = 16509;
constexpr int kIdcEditImage = 16510;
constexpr int kIdcUserImage = 16529;
constexpr int kIdcDefaultImage = 16530;
constexpr int kIdcDefaultImageArea = 16531;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// The window's text, cut at 255 characters. The buffer starts zeroed, so a window without text
// gives an empty string.
std::wstring TextOf(HWND hWnd) {
    wchar_t text[256] = {};
    ::GetWindowTextW(hWnd, text, 256);
    return text;
}

// The colour of the strip's pixel at (x, y) of the image.
COLORREF StorePixel(CQXVPToolBarImages& images, int iImage, int x, int y) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // The bitmap still belongs to the image store, so it is selected only for the read and the old
    // one is put back before dc is destroyed.
    CBitmap* pOld = dc.SelectObject(CBitmap::FromHandle(images.GetImageWell()));
    // The images lie side by side in one bitmap: with images 16 wide, x 5 of image 1 is column 1 *
    // 16 + 5 = 21.
    const COLORREF colour = dc.GetPixel(iImage * images.GetImageSize().cx + x, y);
    dc.SelectObject(pOld);
    return colour;
}

// A click on the grid's cell of the image.
void ClickImage(HWND hDlg, int iImage) {
    // FromHandlePermanent gives the dialog's own grid object rather than a temporary wrapper,
    // which is what lets the cast to CButtonsList succeed.
    auto* pGrid =
        DYNAMIC_DOWNCAST(CButtonsList, CWnd::FromHandlePermanent(::GetDlgItem(hDlg, kIdcImageList)));
    // The cell's rectangle is in the grid's client coordinates, while ClickAt takes a point on the
    // screen.
    CPoint point = pGrid->GetButtonRect(pGrid->GetButton(iImage)).CenterPoint();
    pGrid->ClientToScreen(&point);
    ClickAt(point);
}

// In the image editor: a click of the pencil on the picture's top-left cell.
void PaintTopLeftCell(HWND hEditor) {
    // A failed ASSERT leaves this helper alone, so the click is skipped but the steps queued after
    // it still run.
    ASSERT_NE(PaintAreaOf(hEditor), nullptr) << "the image editor is open";
    ClickAt(CellOnScreen(hEditor, CPoint(0, 0)));
}

// Runs the dialog against a scripted user. Run queues the steps and then opens the dialog. Each
// step gets the window that is modal when its turn comes, which may be the dialog, the image
// editor or a message box, so the order of the steps must follow the windows as they open and
// close. A step has to close the dialog before Run can return its result.
class ButtonAppearanceDlgTest : public ::testing::Test {
protected:
    void SetUp() override { platform::controls::RegisterBasicControls(); }
    void TearDown() override {
        // The user's work has to be finished before its problems are read, or a late one would go
        // unreported.
        m_user.WaitForIdle();
        EXPECT_EQ(m_user.Problems(), std::vector<std::string>{});
        // The visual manager is shared by the whole process, so a look chosen in one test is
        // dropped here before the next begins.
        CQXVPVisualManager::SetDefaultManager(nullptr);
    }

    INT_PTR Run(CQXVPToolbarButton& button, CQXVPToolBarImages* pImages, const std::vector<Step>& steps,
                BOOL bMenuMode = FALSE) {
        // The steps are queued before DoModal, because that call does not return until the dialog
        // has closed.
        for (const Step& step : steps)
            m_user.WhenModal(step);
        CButtonAppearanceDlg dlg(&button, pImages, nullptr, 0, bMenuMode);
        return dlg.DoModal();
    }

    // Fills the store as the program's user images come: a 24-bit BMP file of 16 x 15 images, one
    // colour each.
    void FillStore(CQXVPToolBarImages& images, std::initializer_list<COLORREF> colours) {
        const int nWidth = 16 * static_cast<int>(colours.size()), nHeight = 15;
        // Rows of a BMP are padded to a multiple of 4 bytes. Images 16 wide take 48 bytes a row
        // each, so two of them give 96 and need no padding.
        const int nStride = (nWidth * 3 + 3) & ~3;
        // The two headers take 14 + 40 = 54 bytes; two images make 54 + 96 * 15 = 1494 bytes in
        // all. Header fields that are not set below stay 0, which for the compression means plain
        // pixels.
        std::vector<unsigned char> bmp(54 + nStride * nHeight, 0);
        // Writes the value with its lowest byte first, as BMP headers need, whatever the machine's
        // own byte order.
        const auto put32 = [&bmp](size_t at, uint32_t value) {
            for (int i = 0; i < 4; ++i)
                bmp[at + i] = static_cast<unsigned char>(value >> (8 * i));
        };
        bmp[0] = 'B';
        bmp[1] = 'M';
        put32(2, static_cast<uint32_t>(bmp.size()));
        put32(10, 54);
        put32(14, 40);
        put32(18, static_cast<uint32_t>(nWidth));
        put32(22, static_cast<uint32_t>(nHeight));
        // Two 16-bit fields in one write: 1 plane in the low half and 24 bits per pixel in the
        // high half.
        put32(26, 1 | (24 << 16));
        int iImage = 0;
        for (const COLORREF colour : colours) {
            for (int y = 0; y < nHeight; ++y) {
                for (int x = 16 * iImage; x < 16 * (iImage + 1); ++x) {
                    // BMP rows run from the bottom up, which does not matter here because an image
                    // has the same colour in every row. The bytes of a pixel go blue, green, red.
                    unsigned char* pPixel = &bmp[54 + y * nStride + 3 * x];
                    pPixel[0] = GetBValue(colour);
                    pPixel[1] = GetGValue(colour);
                    pPixel[2] = GetRValue(colour);
                }
            }
            ++iImage;
        }
        const std::filesystem::path path = m_folder / "user-images.bmp";
        testsupport::WriteFile(path, bmp);
        // The file does not say where one image ends, so the size has to be set before loading: a
        // strip 32 wide then counts as two images.
        images.SetImageSize(CSize(16, 15));
        ASSERT_TRUE(images.LoadStr(path.wstring().c_str()));
        ASSERT_EQ(images.GetCount(), static_cast<int>(colours.size()));
    }

    platform::afx::ScriptedUser m_user;
    testsupport::TempDir m_folder;
};

// The dialog shows the part of the text before the tab. OK joins the edited text to the shortcut
// it held back, and the button's choice of text without image stays as it was.
TEST_F(ButtonAppearanceDlgTest, TheTextIsEditedBeforeItsShortcutWhichStaysAfterOk) {
    CQXVPToolbarButton button(ID_CT_OPEN, -1, L"&Open...\tCtrl+O");
    button.m_bText = TRUE;
    button.m_bImage = FALSE;
    // Read in the first step, before typing replaces the text, and compared after the dialog has
    // closed.
    std::wstring shown;
    EXPECT_EQ(IDOK, Run(button, nullptr,
                        {[&](HWND hDlg) {
                             shown = TextOf(::GetDlgItem(hDlg, kIdcButtonText));
                             m_user.TypeInto(hDlg, kIdcButtonText, L"&Open a File...");
                         },
                         [&](HWND hDlg) { m_user.Click(hDlg, IDOK); }}));
    EXPECT_EQ(shown, L"&Open...");
    EXPECT_EQ(std::wstring(button.m_strText.GetString()), L"&Open a File...\tCtrl+O");
    EXPECT_TRUE(button.m_bText);
    EXPECT_FALSE(button.m_bImage);
}

// Each case makes a choice that cannot stand and presses OK. The message has to appear, the dialog
// has to remain, and cancelling must leave the button with its old text and image.
TEST_F(ButtonAppearanceDlgTest, OkRefusesAnEmptyTextAndAMissingImageWithTheirMessages) {
    struct RefusalCase {
        const char* name;
        Step choose;
        const wchar_t* message;
    };
    // In the second case the button already has user image 1, but clicking the user image choice
    // alone selects nothing in the grid, so OK has to refuse.
    const RefusalCase cases[] = {
        {"text only, empty text",
         [this](HWND hDlg) {
             m_user.Click(hDlg, kIdcTextOnly);
             m_user.TypeInto(hDlg, kIdcButtonText, L"");
         },
         L"You should enter a text!"},
        {"a user image, none selected", [this](HWND hDlg) { m_user.Click(hDlg, kIdcUserImage); },
         L"You should select an image!"},
    };
    for (const RefusalCase& c : cases) {
        CQXVPToolBarImages images;
        FillStore(images, {kRed, kBlue});
        CQXVPToolbarButton button(ID_CT_NEW, -1, L"&New");
        button.m_bUserButton = TRUE;
        button.SetImage(1);
        button.m_bImage = TRUE;
        button.m_bText = TRUE;
        BOOL bMessageShown = FALSE, bStillOpen = FALSE;
        // Four steps meet three waits in turn: the dialog for the choice and OK, the message box,
        // then the dialog again, which is cancelled.
        const INT_PTR result = Run(button, &images,
                                   {c.choose, [this](HWND hDlg) { m_user.Click(hDlg, IDOK); },
                                    [&](HWND hBox) {
                                        bMessageShown = m_user.FindControl(hBox, c.message) != nullptr;
                                        m_user.Click(hBox, IDOK);
                                    },
                                    [&](HWND hDlg) {
                                        // The caption tells that this step got the dialog back and
                                        // not another message box.
                                        bStillOpen = TextOf(hDlg) == L"Button Appearance";
                                        m_user.Click(hDlg, IDCANCEL);
                                    }});
        EXPECT_EQ(result, IDCANCEL) << c.name;
        EXPECT_TRUE(bMessageShown) << c.name;
        EXPECT_TRUE(bStillOpen) << c.name;
        EXPECT_EQ(std::wstring(button.m_strText.GetString()), L"&New") << c.name;
        EXPECT_EQ(button.GetImage(), 1) << c.name;
    }
}

// The button starts on image 0 and the grid click moves to image 1, so the pixels show both that
// the editor opened on the chosen image and that image 0 was left alone.
TEST_F(ButtonAppearanceDlgTest, EditOpensTheImageEditorOnTheChosenUserImageAndKeepsWhatWasPainted) {
    CQXVPToolBarImages images;
    FillStore(images, {kRed, kBlue});
    CQXVPToolbarButton button(ID_CT_NEW, -1, L"&New");
    button.m_bUserButton = TRUE;
    button.SetImage(0);
    button.m_bImage = TRUE;
    std::wstring editorCaption;
    EXPECT_EQ(IDOK, Run(button, &images,
                        {[](HWND hDlg) { ClickImage(hDlg, 1); },
                         [this](HWND hDlg) { m_user.Click(hDlg, kIdcEditImage); },
                         [&](HWND hEditor) {
                             editorCaption = TextOf(hEditor);
                             PaintTopLeftCell(hEditor);
                         },
                         [this](HWND hEditor) { m_user.Click(hEditor, IDOK); },
                         [this](HWND hDlg) { m_user.Click(hDlg, IDOK); }}));
    EXPECT_EQ(editorCaption, L"Edit Button Image");
    // No step picks a colour, so the pencil paints in the black it starts with.
    EXPECT_EQ(StorePixel(images, 1, 0, 0), kBlack) << "the painted cell";
    EXPECT_EQ(StorePixel(images, 1, 5, 5), kBlue) << "the rest of the image";
    EXPECT_EQ(StorePixel(images, 0, 0, 0), kRed) << "the other image";
    EXPECT_EQ(button.GetImage(), 1) << "the button shows the image chosen";
    EXPECT_TRUE(button.m_bUserButton);
}

// The new image is added behind the existing one, as image 1, and is already selected: the
// dialog's OK gives it to the button without a click in the grid.
TEST_F(ButtonAppearanceDlgTest, NewDrawsAnImageThatJoinsTheUserImagesSelected) {
    CQXVPToolBarImages images;
    FillStore(images, {kRed});
    CQXVPToolbarButton button(ID_CT_NEW, -1, L"&New");
    button.m_bUserButton = TRUE;
    button.SetImage(0);
    button.m_bImage = TRUE;
    EXPECT_EQ(IDOK, Run(button, &images,
                        {[this](HWND hDlg) { m_user.Click(hDlg, kIdcAddImage); },
                         [](HWND hEditor) { PaintTopLeftCell(hEditor); },
                         [this](HWND hEditor) { m_user.Click(hEditor, IDOK); },
                         [this](HWND hDlg) { m_user.Click(hDlg, IDOK); }}));
    EXPECT_EQ(images.GetCount(), 2);
    EXPECT_EQ(StorePixel(images, 1, 0, 0), kBlack);
    EXPECT_EQ(button.GetImage(), 1);
}

// The program sets its toolbars' sizes after the user images came: the images the user draws from
// then on have the toolbars' new size, to the last cell.
TEST_F(ButtonAppearanceDlgTest, NewDrawsAnImageOfTheSizeTheToolbarsWereLastGiven) {
    // These sizes are shared by all toolbars, so they are kept here and put back at the end for
    // the tests that follow.
    const CSize sizeButtonBefore = CQXVPToolBar::GetMenuButtonSize();
    const CSize sizeImageBefore = CQXVPToolBar::GetMenuImageSize();
    // Nothing has written this file in the fresh folder. Load has to succeed all the same and
    // start an empty store, as the count of 1 after drawing shows.
    ASSERT_TRUE(CQXVPUserImages::Load((m_folder / "UserImages.bmp").wstring().c_str()));
    // Has to come after Load, since the test is about a store that already exists when the size
    // changes.
    CQXVPToolBar::SetDefaultSizes(CSize(30, 30), CSize(24, 24));
    CQXVPToolBarImages* pImages = CQXVPUserImages::Get();
    CQXVPToolbarButton button(ID_CT_NEW, -1, L"&New");
    button.m_bUserButton = TRUE;
    button.m_bImage = TRUE;
    // Cells count from 0, so (23, 23) is the last one of a 24 x 24 picture; in a picture of a
    // smaller size the click would miss it.
    EXPECT_EQ(IDOK, Run(button, pImages,
                        {[this](HWND hDlg) { m_user.Click(hDlg, kIdcAddImage); },
                         [](HWND hEditor) { ClickAt(CellOnScreen(hEditor, CPoint(23, 23))); },
                         [this](HWND hEditor) { m_user.Click(hEditor, IDOK); },
                         [this](HWND hDlg) { m_user.Click(hDlg, IDOK); }}));
    EXPECT_EQ(pImages->GetImageSize(), CSize(24, 24));
    ASSERT_EQ(pImages->GetCount(), 1);
    EXPECT_EQ(StorePixel(*pImages, 0, 23, 23), kBlack) << "the image's last cell";
    EXPECT_EQ(button.GetImage(), 0);
    CQXVPToolBar::SetDefaultSizes(sizeButtonBefore, sizeImageBefore);
    CQXVPUserImages::Destroy();
}

// Goes through the runner instead of creating the dialog itself, and expects TRUE when the dialog
// ends with OK. There is no shortcut in this text, so the typed text is all that the button keeps.
TEST_F(ButtonAppearanceDlgTest, TheToolbarsReachTheDialogThroughTheirRunner) {
    CQXVPToolbarButton button(ID_CT_CUT, -1, L"Cu&t");
    button.m_bText = TRUE;
    button.m_bImage = FALSE;
    std::wstring caption;
    m_user.WhenModal([&](HWND hDlg) {
        caption = TextOf(hDlg);
        m_user.TypeInto(hDlg, kIdcButtonText, L"Cut Out");
    });
    // Queued behind the typing step, so OK is pressed once the new text is in place.
    m_user.Answer(IDOK);
    EXPECT_TRUE(CQXVPButtonAppearanceRunner::Run(&button, nullptr, FALSE));
    EXPECT_EQ(caption, L"Button Appearance");
    EXPECT_EQ(std::wstring(button.m_strText.GetString()), L"Cut Out");
}

// A button of a command that starts one of the user's tools: the preview shows the tool's icon, its
// default image, which OK keeps as image 0 (the tool's icon wherever the button is drawn); a tool's
// menu item keeps the name the Tools page gave it.
TEST_F(ButtonAppearanceDlgTest, AToolsButtonPreviewsTheToolsIconAsItsDefaultImage) {
    customizetest::ToolDesktop desktop;
    CQXVPUserToolsManager manager(34300, 34301, 34303);
    CQXVPUserTool* pTool = manager.CreateNewTool();
    ASSERT_NE(pTool, nullptr);
    pTool->m_strLabel = L"&Backup";
    pTool->SetCommand(L"backup.sh");
    struct Case {
        const char* what;
        const char* picture;
        BOOL bMenuMode;
        bool bTextEditable;
    };
    for (const Case& c : {Case{"a toolbar button", "customize-button-appearance-tool.png", FALSE, true},
                          Case{"a menu item", "customize-button-appearance-tool-menu.png", TRUE, false}}) {
        SCOPED_TRACE(c.what);
        CQXVPToolbarButton button(pTool->GetCommandId(), -1, L"&Backup");
        button.m_bImage = TRUE;
        button.m_bText = TRUE;
        // The values are gathered while the dialog is open, because its windows are gone after
        // Run. They start at values that fail the checks if the step never ran.
        COLORREF preview = CLR_INVALID;
        BOOL bDefaultChosen = FALSE, bDefaultEnabled = FALSE, bTextEnabled = FALSE;
        EXPECT_EQ(IDOK, Run(button, nullptr, {[&](HWND hDlg) {
                                CRect rect;
                                ::GetWindowRect(::GetDlgItem(hDlg, kIdcDefaultImageArea), rect);
                                // The point (8, 8) is the middle of a 16 x 16 image drawn in the
                                // area's top-left corner.
                                preview = dockingtest::ScreenPixel(rect.TopLeft() + CSize(8, 8));
                                bDefaultChosen = ::IsDlgButtonChecked(hDlg, kIdcDefaultImage) == BST_CHECKED;
                                bDefaultEnabled = ::IsWindowEnabled(::GetDlgItem(hDlg, kIdcDefaultImage));
                                bTextEnabled = ::IsWindowEnabled(::GetDlgItem(hDlg, kIdcButtonText));
                                CRect rectDlg;
                                ::GetWindowRect(hDlg, rectDlg);
                                EXPECT_TRUE(uitest::SavePicture(c.picture, rectDlg));
                                m_user.Click(hDlg, IDOK);
                            }},
                            c.bMenuMode));
        EXPECT_EQ(preview, customizetest::kScriptRed) << "the tool's icon in the preview";
        EXPECT_TRUE(bDefaultChosen);
        EXPECT_TRUE(bDefaultEnabled);
        // IsWindowEnabled promises nonzero rather than 1, so the value is turned into a bool
        // before it is compared.
        EXPECT_EQ(bool(bTextEnabled), c.bTextEditable);
        // The button was made with image -1, so the 0 comes from the dialog's OK.
        EXPECT_EQ(button.GetImage(), 0);
        EXPECT_FALSE(button.m_bUserButton);
    }
}

// A button of a locked bar, whose image is the bar's own and unknown to its command: the preview
// shows that image, drawn by the button from the bar that opened the dialog
// (build/customize-button-appearance-locked.png).
TEST_F(ButtonAppearanceDlgTest, ALockedButtonPreviewsItsImageFromItsBar) {
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_POPUP | WS_VISIBLE, 40, 40, 320, 60,
                              nullptr, nullptr));
    CQXVPToolBar bar;
    ASSERT_TRUE(bar.Create(&host, WS_CHILD | WS_VISIBLE | CBRS_TOP, 3410));
    ASSERT_TRUE(bar.LoadToolBar(IDR_CT_STANDARD, 0, 0, TRUE));
    // Any image but the first will do as long as the bar has it, which the next line makes sure
    // of.
    constexpr int kImage = 4;
    ASSERT_GT(bar.GetLockedImages()->GetCount(), kImage);
    ASSERT_GE(bar.InsertButtonCopy(CQXVPToolbarButton(ID_CT_ROCK, kImage, L"Rock", FALSE, TRUE)), 0);
    // The bar holds a copy, so the button has to be fetched from it; changes to the one passed in
    // would not reach the bar.
    CQXVPToolbarButton* pButton = bar.GetButton(bar.CommandToIndex(ID_CT_ROCK));
    ASSERT_TRUE(pButton->IsLocked());
    // If the command had an image, the preview could draw that one and the pixel count below would
    // prove nothing about the bar's.
    ASSERT_LT(CQXVPToolBar::GetDefaultImage(ID_CT_ROCK), 0) << "the command has no image of its own";
    pButton->m_bText = TRUE;
    // The button shows text alone, yet the preview has to draw its image; the checks at the end
    // make sure that this leaves both flags unchanged.
    pButton->m_bImage = FALSE;

    int nImagePixels = 0;
    m_user.WhenModal([&](HWND hDlg) {
        CRect rectPreview;
        ::GetWindowRect(::GetDlgItem(hDlg, kIdcDefaultImageArea), rectPreview);
        // One screenshot serves the background and all 256 pixels, so they are compared at the
        // same moment.
        const auto screen = platform::display::Screenshot();
        // Row 20 lies below the 16 rows counted, so its colour is the background's. Pixels that
        // differ from it belong to the image.
        const COLORREF clrFace = dockingtest::PixelOf(*screen, rectPreview.TopLeft() + CSize(0, 20));
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                nImagePixels += dockingtest::PixelOf(*screen, rectPreview.TopLeft() + CSize(x, y)) != clrFace;
        CRect rectDlg;
        ::GetWindowRect(hDlg, rectDlg);
        EXPECT_TRUE(uitest::SavePicture("customize-button-appearance-locked.png", rectDlg));
        m_user.Click(hDlg, IDCANCEL);
    });
    // Cancelling makes the runner return FALSE. The bar is passed along because the locked image
    // can be found nowhere else.
    EXPECT_FALSE(CQXVPButtonAppearanceRunner::Run(pButton, &bar, FALSE));
    EXPECT_GT(nImagePixels, 30) << "the preview shows the bar's image " << kImage;
    EXPECT_TRUE(pButton->m_bText) << "the button keeps how it shows";
    EXPECT_FALSE(pButton->m_bImage);
    // The bar is a child of host, so it goes first.
    bar.DestroyWindow();
    host.DestroyWindow();
}

// Saves one picture for each look. The store and the button are built anew in each pass, so
// nothing carries over from the look before.
TEST_F(ButtonAppearanceDlgTest, PicturesInEachLook) {
    for (const dockingtest::DockingLook& look : dockingtest::DockingLooks()) {
        CQXVPToolBarImages images;
        FillStore(images, {kRed, kBlue, RGB(0, 160, 0), RGB(240, 200, 0), RGB(128, 0, 128)});
        CQXVPToolbarButton button(ID_CT_SAVE_AS, -1, L"Save &As...\tCtrl+Shift+S");
        button.m_bUserButton = TRUE;
        button.SetImage(2);
        button.m_bImage = TRUE;
        button.m_bText = TRUE;
        ::testing::AssertionResult saved = ::testing::AssertionFailure() << "the dialog never showed";
        EXPECT_EQ(IDCANCEL, Run(button, &images, {[&](HWND hDlg) {
                                    // The look is applied to the open dialog, and so has to be set
                                    // before its rectangle is read and the picture taken.
                                    dockingtest::UseLook(look, hDlg);
                                    CRect rect;
                                    ::GetWindowRect(hDlg, rect);
                                    const std::string name =
                                        std::string("customize-button-appearance-") + look.name + ".png";
                                    saved = uitest::SavePicture(name, rect);
                                    m_user.Click(hDlg, IDCANCEL);
                                }}));
        EXPECT_TRUE(saved);
    }
}

} // namespace appearancetest
