// The colour dialog driven by a scripted user: basic cells, the fully opened part with its
// numbers, spectrum and luminance bar, the custom colours; the colour arithmetic it shows; and a
// screenshot in build/color-dialog.png.

#include "platform/controls/ColorDialog.h"
#include "tests/controls/ScriptedUser.h"

#include "platform/display/HeadlessDisplay.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/InputDriver.h"

#include <gtest/gtest.h>

namespace controlstest {
namespace {

using namespace platform::controls;
using platform::display::ScreenPixel;
using platform::user::input::Click;
using platform::user::input::PressKey;
using platform::user::input::ReleaseKey;
using platform::user::input::TypeKey;
using platform::user::input::TypeText;

TEST(ColorSpaceTest, ColoursAndTheirHueLuminanceAndSaturation) {
    struct Case {
        // Each row is tested in both directions, so it must convert exactly. All three values run
        // to 240, and a sixth of the hue circle is 40: green is at 80, blue at 160. For (128, 0,
        // 64) blue is halfway up to red, which puts the hue 20 before red, at 220; the luminance
        // is about 128 / 510 of 240, or 60. Colours without saturation have no hue of their own
        // and take 160.
        COLORREF rgb;
        HlsColour hls;
    };
    for (const Case& c : {Case{RGB(255, 0, 0), {0, 120, 240}}, Case{RGB(0, 255, 0), {80, 120, 240}},
                          Case{RGB(0, 0, 255), {160, 120, 240}}, Case{RGB(255, 255, 255), {160, 240, 0}},
                          Case{RGB(0, 0, 0), {160, 0, 0}}, Case{RGB(128, 128, 128), {160, 120, 0}},
                          Case{RGB(128, 0, 64), {220, 60, 240}}}) {
        EXPECT_EQ(RgbToHls(c.rgb), c.hls) << std::hex << c.rgb;
        EXPECT_EQ(HlsToRgb(c.hls), c.rgb) << std::hex << c.rgb;
    }
}

class ColorDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // White throughout, so that a test can tell the cell that was filled from those left
        // alone.
        std::fill(std::begin(m_custom), std::end(m_custom), RGB(255, 255, 255));
        m_cc.lStructSize = sizeof(m_cc);
        m_cc.hwndOwner = m_user.Owner();
        // The dialog reads and writes this array through the pointer, so it is a member and lives
        // as long as m_cc.
        m_cc.lpCustColors = m_custom;
    }
    static POINT CellPoint(HWND dialog, ColorArea grid, int index) {
        const RECT r = ColorCellRect(dialog, grid, index);
        return ScriptedUser::ScreenPoint(dialog, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }
    // With no success flag asked for, an empty or unreadable box also reads as 0.
    static UINT Number(HWND dialog, int id) { return GetDlgItemInt(dialog, id, nullptr, FALSE); }
    // Each typing in a step of its own: the numbers the dialog writes reset a box's selection.
    static void Type(HWND dialog, int id, const wchar_t* number) {
        SetFocus(GetDlgItem(dialog, id));
        // Selects the old number, so that the typed one replaces it and is not added to it.
        SendDlgItemMessageW(dialog, id, EM_SETSEL, 0, -1);
        TypeText(number);
    }

    ScriptedUser m_user;
    COLORREF m_custom[16] = {};
    CHOOSECOLORW m_cc{};
};

TEST_F(ColorDialogTest, ABasicColourClickedIsTheChoice) {
    m_cc.Flags = CC_RGBINIT;
    m_cc.rgbResult = RGB(255, 0, 0);
    // The steps are queued before ChooseColorW because that call does not return until the dialog
    // closes. The last step of a run must therefore close it, here with Return.
    m_user.Then([&](HWND dialog) {
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, kColorRedId))) << "not opened fully";
        const RECT cell = ColorCellRect(dialog, ColorArea::Basic, 12);
        const POINT centre = CellPoint(dialog, ColorArea::Basic, 12);
        EXPECT_EQ(ScreenPixel(centre.x, centre.y), RGB(0, 255, 255)) << "cyan";
        // The dialog starts on red, so the cyan cell carries no selection mark and its corner
        // shows the plain dialog face.
        const POINT corner = ScriptedUser::ScreenPoint(dialog, POINT{cell.left, cell.top});
        EXPECT_EQ(ScreenPixel(corner.x, corner.y), GetSysColor(COLOR_3DFACE)) << "unmarked";
        Click(centre);
    });
    m_user.Then([&](HWND) { TypeKey(VK_RETURN); });
    ASSERT_TRUE(ChooseColorW(&m_cc));
    EXPECT_EQ(m_cc.rgbResult, RGB(0, 255, 255));
}

TEST_F(ColorDialogTest, OpenedFullyTheNumbersTheSpectrumAndTheBarMakeTheColour) {
    m_cc.Flags = CC_RGBINIT;
    m_cc.rgbResult = RGB(255, 0, 0);
    m_user.Then([&](HWND) {
        // Alt is held around the letter, which makes it the button's mnemonic.
        PressKey(VK_MENU);
        TypeKey('D'); // Define Custom Colors
        ReleaseKey(VK_MENU);
    });
    m_user.Then([&](HWND dialog) {
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, kColorRedId)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kColorMixId)));
        // Pure red in both systems: hue 0, saturation 240, luminance 120, then 255, 0, 0.
        EXPECT_EQ((std::vector<UINT>{Number(dialog, kColorHueId), Number(dialog, kColorSatId),
                                     Number(dialog, kColorLumId), Number(dialog, kColorRedId),
                                     Number(dialog, kColorGreenId), Number(dialog, kColorBlueId)}),
                  (std::vector<UINT>{0, 240, 120, 255, 0, 0}));
        Type(dialog, kColorGreenId, L"128");
    });
    m_user.Then([&](HWND dialog) {
        // Green at 128 of 255 is half of the 40 steps from red to yellow, so the hue is 20.
        EXPECT_EQ(Number(dialog, kColorHueId), 20u) << "orange";
        EXPECT_EQ(Number(dialog, kColorRedId), 255u);
        const RECT preview = ColorAreaRect(dialog, ColorArea::Preview);
        const POINT inside = ScriptedUser::ScreenPoint(dialog, POINT{preview.left + 6, preview.top + 6});
        EXPECT_EQ(ScreenPixel(inside.x, inside.y), RGB(255, 128, 0));
        Type(dialog, kColorBlueId, L"999");
    });
    m_user.Then([&](HWND dialog) {
        EXPECT_EQ(Number(dialog, kColorBlueId), 255u) << "past the end is the end";
        // The top of the spectrum's middle column: hue 120, full saturation.
        const RECT spectrum = ColorAreaRect(dialog, ColorArea::Spectrum);
        Click(ScriptedUser::ScreenPoint(dialog, POINT{(spectrum.left + spectrum.right) / 2, spectrum.top}));
    });
    m_user.Then([&](HWND dialog) {
        // A column of the spectrum need not fall exactly on a hue, so two steps either way are
        // allowed. The top row is full saturation exactly.
        EXPECT_NEAR(Number(dialog, kColorHueId), 120u, 2u);
        EXPECT_EQ(Number(dialog, kColorSatId), 240u);
        // The bottom of the luminance bar is black.
        const RECT bar = ColorAreaRect(dialog, ColorArea::Luminance);
        // The rectangle's bottom is exclusive, so the last row is one above it.
        Click(ScriptedUser::ScreenPoint(dialog, POINT{(bar.left + bar.right) / 2, bar.bottom - 1}));
    });
    m_user.Then([&](HWND dialog) {
        EXPECT_EQ(Number(dialog, kColorLumId), 0u);
        // The saturation is still 240 from the click in the spectrum. Luminance 120 and then hue
        // 160 therefore make pure blue.
        Type(dialog, kColorLumId, L"120");
    });
    m_user.Then([&](HWND dialog) { Type(dialog, kColorHueId, L"160"); });
    m_user.Then([&](HWND dialog) { Click(ScriptedUser::CentreOf(GetDlgItem(dialog, kColorAddId))); });
    m_user.Then([&](HWND dialog) {
        // The first colour added goes into the first custom cell; the second stays white, as
        // checked at the end.
        const POINT centre = CellPoint(dialog, ColorArea::Custom, 0);
        EXPECT_EQ(ScreenPixel(centre.x, centre.y), RGB(0, 0, 255));
        Click(ScriptedUser::CentreOf(GetDlgItem(dialog, IDOK)));
    });
    ASSERT_TRUE(ChooseColorW(&m_cc));
    EXPECT_EQ(m_cc.rgbResult, RGB(0, 0, 255));
    EXPECT_EQ(m_custom[0], RGB(0, 0, 255)) << "the custom colours go back to the caller";
    EXPECT_EQ(m_custom[1], RGB(255, 255, 255));
}

TEST_F(ColorDialogTest, CancelKeepsTheCallersColoursAndFullOpeningMayBePrevented) {
    m_cc.Flags = CC_PREVENTFULLOPEN;
    m_cc.rgbResult = RGB(1, 2, 3);
    m_user.Then([&](HWND dialog) {
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kColorMixId)));
        // Changes the choice inside the dialog, so that Escape has something to throw away.
        Click(CellPoint(dialog, ColorArea::Custom, 3));
    });
    m_user.Then([&](HWND) { TypeKey(VK_ESCAPE); });
    EXPECT_FALSE(ChooseColorW(&m_cc));
    EXPECT_EQ(m_cc.rgbResult, RGB(1, 2, 3));

    // No step is queued for this call, so it has to be refused without waiting for a user.
    m_cc.lpCustColors = nullptr;
    EXPECT_FALSE(ChooseColorW(&m_cc)) << "the custom colours are not optional";
}

TEST_F(ColorDialogTest, Screenshot) {
    // CC_FULLOPEN shows the whole dialog from the start, with no need for the mnemonic. No pixels
    // are checked; the picture is for looking at.
    m_cc.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR;
    m_cc.rgbResult = RGB(0, 128, 192);
    m_custom[0] = RGB(255, 128, 0);
    m_user.Then([&](HWND dialog) {
        ScriptedUser::SaveScreenshot(dialog, "color-dialog.png");
        TypeKey(VK_ESCAPE);
    });
    EXPECT_FALSE(ChooseColorW(&m_cc));
}

} // namespace
} // namespace controlstest
