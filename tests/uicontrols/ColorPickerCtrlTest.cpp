// The colour picker control: its cells, bar and field as arithmetic, and the control worked with
// the mouse and the keys through the input queue.

#include "ui/controls/ColorPickerCtrl.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/uicontrols/ControlsTestWindow.h"
#include "ui/controls/ColorPickerCtrlGeometry.h"
#include "ui/foundation/DrawManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

using uicontrolstest::Command;
namespace input = platform::user::input;

// The child id given to the picker. The parent records it with each notification, and Clicks()
// builds its expected list from it.
constexpr UINT kPickerId = 300;

TEST(ColorPickerGeometryTest, AHexagonOf130PixelsHas127CellsOfSize11WithWhiteAtTheCentre) {
    const auto cells = colorpicker::HexagonCells(CRect(0, 0, 130, 130));
    // One centre cell and six rings of 6, 12, 18, 24, 30 and 36 cells: 1 + 126 = 127.
    ASSERT_EQ(cells.size(), 127u);
    EXPECT_EQ(cells[0].x, 65);
    EXPECT_EQ(cells[0].y, 65);
    EXPECT_EQ(cells[0].color, RGB(255, 255, 255));
    for (const auto& cell : cells)
        EXPECT_EQ(cell.size, 11);
    // The first ring starts right of the centre, one cell away; the outermost six away.
    EXPECT_EQ(cells[1].x, 65 + 11);
    EXPECT_EQ(cells[1].y, 65);
    // The outermost ring holds the last 36 cells, so its first one has index 127 - 36 = 91. It
    // lies on the centre's row, six cell widths to the right.
    EXPECT_EQ(cells[127 - 36].x, 65 + 6 * 11);
}

TEST(ColorPickerGeometryTest, AWideClientCentresItsSquare) {
    // The hexagon keeps the 130 pixel square that the height allows. The 70 spare pixels are split
    // evenly, which puts the centre at x = 100.
    const auto cells = colorpicker::HexagonCells(CRect(0, 0, 200, 130));
    ASSERT_EQ(cells.size(), 127u);
    EXPECT_EQ(cells[0].x, 100);
    EXPECT_EQ(cells[0].y, 65);
}

TEST(ColorPickerGeometryTest, CellColoursSnapToTheNearWebValues) {
    struct Case {
        COLORREF in;
        int tolerance;
        COLORREF out;
    };
    // A channel snaps only when its distance to a web value is less than the tolerance. With 16, a
    // channel of 15 goes to 0 and 143 goes to 128, but 16, 239 and 112 are exactly 16 away and
    // stay. Channels are judged one by one, and a tolerance of 0 leaves the colour alone.
    const Case cases[] = {
        {RGB(15, 240, 130), 16, RGB(0, 255, 128)},    {RGB(16, 239, 112), 16, RGB(16, 239, 112)},
        {RGB(180, 200, 143), 16, RGB(192, 192, 128)}, {RGB(6, 249, 198), 7, RGB(0, 255, 192)},
        {RGB(15, 240, 130), 0, RGB(15, 240, 130)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(colorpicker::SnapColor(c.in, c.tolerance), c.out) << std::hex << c.in << " " << c.tolerance;
}

TEST(ColorPickerGeometryTest, TheGreyStripRunsFromWhiteToBlackCentredInItsControl) {
    const CRect client(0, 0, 215, 42);
    const auto cells = colorpicker::GreyCells(client);
    ASSERT_EQ(cells.size(), 17u);
    EXPECT_EQ(cells.front().color, RGB(255, 255, 255));
    EXPECT_EQ(cells.back().color, RGB(0, 0, 0));
    // Compares neighbours from the third cell to the last but one. The two end cells are left out
    // of the comparison because their exact colours are checked above. One channel is enough to
    // rank greys.
    for (size_t i = 2; i + 1 < cells.size(); ++i)
        EXPECT_LT(GetRValue(cells[i].color), GetRValue(cells[i - 1].color)) << "greys darken left to right";
    // Turns the centres of the end cells into outer edges by adding half a cell. The allowance of
    // 2 pixels covers the halves lost in whole-number division.
    const int left = cells.front().x - cells.front().size / 2;
    const int right = cells.back().x + cells.back().size / 2;
    EXPECT_LE(std::abs(left - (client.right - right)), 2) << "as much room left as right";
}

TEST(ColorPickerGeometryTest, TinyControlsNeverDivideByZero) {
    // A bar of 10 pixels has no rows left between its margins; a field may have no width at all.
    for (int height : {0, 1, 10}) {
        const CRect bar(0, 0, 20, height);
        // The positions include points above and below the bar. Each must give a finite luminance
        // between 0 and 1, even when the bar has no rows to divide by.
        for (int y : {-5, 0, 5, 10, 20}) {
            const double luminance = colorpicker::LuminanceAt(bar, y);
            EXPECT_TRUE(std::isfinite(luminance));
            EXPECT_GE(luminance, 0.0);
            EXPECT_LE(luminance, 1.0);
        }
        // With no rows to spread over, the luminance of 0.3 has no effect and the cursor stays at
        // the top of the area.
        EXPECT_EQ(colorpicker::LuminanceCursorPoint(bar, 14, 0.3).y, colorpicker::LuminanceArea(bar).top);
    }
    EXPECT_EQ(colorpicker::HueAt(CRect(0, 0, 0, 80), 0), 0.0);
    EXPECT_EQ(colorpicker::SaturationAt(CRect(0, 0, 80, 0), 0), 0.0);
    EXPECT_TRUE(colorpicker::GreyCells(CRect(0, 0, 0, 30)).empty());
    EXPECT_TRUE(colorpicker::GreyCells(CRect(0, 0, 200, 4)).empty());
}

// Runs through all 256 box values, so showing a number and reading it back cannot shift it by one.
TEST(ColorPickerGeometryTest, BoxValuesComeBackAsTheyWereShown) {
    for (UINT v = 0; v <= 255; ++v)
        EXPECT_EQ(colorpicker::ToBoxValue(colorpicker::FromBoxValue(v)), v);
    // Half of 255 is 127.5, which pins the rounding upwards.
    EXPECT_EQ(colorpicker::ToBoxValue(0.5), 128u);
    EXPECT_EQ(colorpicker::ToBoxValue(1.0), 255u);
}

// Keeps one picker object that a test may create, destroy and create again. The tests drive it
// through real mouse and key input and compare the notifications recorded by the parent.
class ColorPickerCtrlTest : public uicontrolstest::ControlsTest {
protected:
    // The type is set before the window is created. Messages from creation are pumped and the
    // parent's record is then cleared, so a test counts only what its own actions cause. A failed
    // creation leaves this helper but not the test that called it.
    void Make(int type, const CRect& rect) {
        m_picker.SetType(type);
        ASSERT_TRUE(m_picker.Create(L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, &m_parent, kPickerId));
        input::PumpUntilIdle();
        m_parent.commands.clear();
    }
    // The picker goes first, while its parent window still exists, and the base class cleans up
    // afterwards. The check covers a test that ended without a window.
    void TearDown() override {
        if (m_picker.GetSafeHwnd() != nullptr)
            m_picker.DestroyWindow();
        ControlsTest::TearDown();
    }
    CPoint OnScreen(CPoint point) const {
        m_picker.ClientToScreen(&point);
        return point;
    }
    // The whole list is compared, so a missing, extra or different notification fails the test as
    // well.
    std::vector<Command> Clicks(int n = 1) const {
        return std::vector<Command>(static_cast<size_t>(n), Command{kPickerId, BN_CLICKED});
    }

    CQXVPColorPickerCtrl m_picker;
};

TEST_F(ColorPickerCtrlTest, TheControlIsOwnerDrawnAndWantsTheArrows) {
    Make(CQXVPColorPickerCtrl::LUMINANCE, CRect(10, 10, 40, 110));
    // The button types are values within a masked field and not separate bits, so the style is
    // masked before it is compared.
    EXPECT_EQ(m_picker.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    // Without this answer, a dialog would use the arrow keys to move the focus and the picker
    // would not receive them.
    EXPECT_EQ(m_picker.SendMessage(WM_GETDLGCODE), static_cast<LRESULT>(DLGC_WANTARROWS));
}

TEST_F(ColorPickerCtrlTest, AHexagonOf130PixelsShowsItsCellsAndAClickPicksOne) {
    // The rectangle gives a client area of 130 by 130, so the cells match those of the geometry
    // tests.
    Make(CQXVPColorPickerCtrl::HEX, CRect(20, 20, 150, 150));
    ASSERT_EQ(m_picker.GetCellCount(), 127);
    const CCellObj* pCentre = m_picker.GetCell(0);
    EXPECT_EQ(pCentre->GetColor(), RGB(255, 255, 255));
    EXPECT_EQ(CPoint(pCentre->GetX(), pCentre->GetY()), CPoint(65, 65));
    EXPECT_EQ(dockingtest::ScreenPixel(OnScreen(CPoint(65, 65))), RGB(255, 255, 255))
        << "the white cell is drawn";

    // Checks that the cell's reported centre, its drawn pixel and the colour taken by a click
    // there all agree.
    const CCellObj* pCell = m_picker.GetCell(20);
    const CPoint centre(pCell->GetX(), pCell->GetY());
    EXPECT_EQ(dockingtest::ScreenPixel(OnScreen(centre)), pCell->GetColor());
    ClickAt(OnScreen(centre));
    EXPECT_EQ(m_parent.commands, Clicks());
    EXPECT_EQ(m_picker.GetColor(), pCell->GetColor());
}

TEST_F(ColorPickerCtrlTest, AClickBetweenCellsSendsNothing) {
    for (int type : {CQXVPColorPickerCtrl::HEX, CQXVPColorPickerCtrl::HEX_GREYSCALE}) {
        SCOPED_TRACE(type);
        // The same object is used for both types, and a window already attached must be destroyed
        // before Create can be called again.
        if (m_picker.GetSafeHwnd() != nullptr)
            m_picker.DestroyWindow();
        Make(type, type == CQXVPColorPickerCtrl::HEX ? CRect(20, 20, 150, 150) : CRect(20, 200, 235, 242));
        ASSERT_GT(m_picker.GetCellCount(), 0);
        // Between the first two cells of the row through the first cell's centre.
        const CCellObj* pFirst = m_picker.GetCell(0);
        std::optional<CPoint> gap;
        // Steps right from the first cell's centre for up to two cell sizes and keeps the first
        // point that no cell claims. All cells are asked, because a point past the first may
        // already belong to its neighbour.
        for (int x = pFirst->GetX(); x < pFirst->GetX() + 2 * pFirst->GetSize() && !gap; ++x) {
            bool inside = false;
            for (int i = 0; i < m_picker.GetCellCount(); ++i)
                inside = inside || m_picker.GetCell(i)->HitTest(x, pFirst->GetY());
            if (!inside)
                gap = CPoint(x, pFirst->GetY());
        }
        ASSERT_TRUE(gap.has_value()) << "the cells leave a gap";
        const COLORREF before = m_picker.GetColor();
        ClickAt(OnScreen(*gap));
        EXPECT_TRUE(m_parent.commands.empty());
        EXPECT_EQ(m_picker.GetColor(), before);
    }
}

TEST_F(ColorPickerCtrlTest, UpAndDownOnTheLuminanceBarMoveByAStepAndNotify) {
    Make(CQXVPColorPickerCtrl::LUMINANCE, CRect(10, 10, 40, 110));
    // The order is hue, luminance, saturation, with luminance in the middle, and GetHLS hands them
    // back the same way.
    m_picker.SetHLS(0.0, 0.5, 1.0);
    ::SetFocus(m_picker.GetSafeHwnd());
    input::PumpUntilIdle();
    double h = 0, l = 0, s = 0;
    input::TypeKey(VK_UP);
    input::PumpUntilIdle();
    m_picker.GetHLS(&h, &l, &s);
    EXPECT_NEAR(l, 0.55, 1e-9);
    EXPECT_EQ(m_picker.GetColor(), CQXVPDrawManager::HLStoRGB(0.0, 0.55, 1.0));
    // One step is 0.05, so two steps down from 0.55 give 0.45.
    input::TypeKey(VK_DOWN);
    input::TypeKey(VK_DOWN);
    input::PumpUntilIdle();
    m_picker.GetHLS(&h, &l, &s);
    EXPECT_NEAR(l, 0.45, 1e-9);
    // One notification for each of the three keys. SetHLS above sent none, or the count would be
    // higher.
    EXPECT_EQ(m_parent.commands, Clicks(3));
}

TEST_F(ColorPickerCtrlTest, TheFieldTakesHueAndSaturationFromThePointAndLeftAtHueZeroSendsNothing) {
    Make(CQXVPColorPickerCtrl::PICKER, CRect(10, 10, 210, 110));
    // The field is 200 by 100. Hue is 50 / 200 = 0.25 from the left, and saturation runs downwards
    // from 1, so row 25 gives 1 - 25 / 100 = 0.75.
    ClickAt(OnScreen(CPoint(50, 25)));
    double h = 0, l = 0, s = 0;
    m_picker.GetHLS(&h, &l, &s);
    EXPECT_DOUBLE_EQ(h, 0.25);
    EXPECT_DOUBLE_EQ(s, 0.75);
    EXPECT_EQ(m_picker.GetColor(), CQXVPDrawManager::HLStoRGB(0.25, 0.5, 0.75));
    // A square of 19 pixels centred on the clicked point: with right and bottom exclusive, it
    // covers 41 to 59 and 16 to 34, with 50 and 25 in the middle.
    EXPECT_EQ(m_picker.GetCursorRect(), CRect(41, 16, 60, 35));

    ClickAt(OnScreen(CPoint(0, 25)));
    // The click to hue 0 sent its own notification. It is cleared so that the Left key can be seen
    // to send none, as the hue is already at its lower end and nothing changes.
    m_parent.commands.clear();
    const COLORREF before = m_picker.GetColor();
    input::TypeKey(VK_LEFT);
    input::PumpUntilIdle();
    EXPECT_TRUE(m_parent.commands.empty());
    EXPECT_EQ(m_picker.GetColor(), before);
    input::TypeKey(VK_RIGHT);
    input::PumpUntilIdle();
    m_picker.GetHLS(&h, &l, &s);
    EXPECT_NEAR(h, 0.05, 1e-9);
    EXPECT_EQ(m_parent.commands, Clicks());
}

TEST_F(ColorPickerCtrlTest, ADragOnTheBarFollowsThePointerAndTheBarShowsTheLuminances) {
    Make(CQXVPColorPickerCtrl::LUMINANCE, CRect(10, 10, 40, 120));
    m_picker.SetHLS(0.6, 0.5, 1.0);
    m_picker.SetLuminanceBarWidth(14);
    input::PumpUntilIdle();
    // Rows 5 to 105 run from luminance 1 down to 0.
    EXPECT_EQ(dockingtest::ScreenPixel(OnScreen(CPoint(3, 55))), CQXVPDrawManager::HLStoRGB(0.6, 0.5, 1.0));
    EXPECT_EQ(dockingtest::ScreenPixel(OnScreen(CPoint(3, 30))), CQXVPDrawManager::HLStoRGB(0.6, 0.75, 1.0));
    // The drag ends on row 80, and (105 - 80) / 100 = 0.25.
    dockingtest::DragBy(OnScreen(CPoint(5, 55)), OnScreen(CPoint(5, 80)));
    double h = 0, l = 0, s = 0;
    m_picker.GetHLS(&h, &l, &s);
    EXPECT_DOUBLE_EQ(l, 0.25);
    EXPECT_DOUBLE_EQ(h, 0.6) << "the bar keeps its hue";
    // A drag may notify on each move, so the test asks for at least one notification and not for a
    // fixed count.
    EXPECT_FALSE(m_parent.commands.empty());
    // Released far below the control, the pointer must still drive the bar, which stops at
    // luminance 0.
    dockingtest::DragBy(OnScreen(CPoint(5, 80)), OnScreen(CPoint(5, 400)));
    m_picker.GetHLS(&h, &l, &s);
    EXPECT_DOUBLE_EQ(l, 0.0) << "a pointer below the bar is clamped";
}

TEST_F(ColorPickerCtrlTest, SetHLSWithMinusOneKeepsThatValue) {
    Make(CQXVPColorPickerCtrl::PICKER, CRect(10, 10, 110, 110));
    m_picker.SetHLS(0.3, 0.4, 0.8);
    // Here -1 marks hue and saturation as not given, so only the luminance changes, from 0.4 to
    // 0.6.
    m_picker.SetHLS(-1.0, 0.6, -1.0);
    double h = 0, l = 0, s = 0;
    m_picker.GetHLS(&h, &l, &s);
    EXPECT_DOUBLE_EQ(h, 0.3);
    EXPECT_DOUBLE_EQ(l, 0.6);
    EXPECT_DOUBLE_EQ(s, 0.8);
}

TEST_F(ColorPickerCtrlTest, TinyControlsTakeClicksAndKeysWithoutFault) {
    // Bars of 8 and 10 pixels, which have no rows left between their margins, fields without width
    // or without height, and cell types in a square of 2 pixels.
    const struct {
        int type;
        CRect rect;
    } cases[] = {
        {CQXVPColorPickerCtrl::LUMINANCE, CRect(10, 10, 30, 18)},
        {CQXVPColorPickerCtrl::LUMINANCE, CRect(10, 10, 30, 20)},
        {CQXVPColorPickerCtrl::PICKER, CRect(10, 10, 10, 40)},
        {CQXVPColorPickerCtrl::PICKER, CRect(10, 10, 40, 10)},
        {CQXVPColorPickerCtrl::HEX_GREYSCALE, CRect(10, 10, 12, 12)},
        {CQXVPColorPickerCtrl::HEX, CRect(10, 10, 12, 12)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rect.Width());
        if (m_picker.GetSafeHwnd() != nullptr)
            m_picker.DestroyWindow();
        Make(c.type, c.rect);
        // A control without area cannot be clicked; the others are, and dragged off too.
        if (!c.rect.IsRectEmpty())
            dockingtest::DragBy(OnScreen(CPoint(0, 0)), OnScreen(CPoint(30, 30)));
        ::SetFocus(m_picker.GetSafeHwnd());
        // All four arrows go to each type, including those it may have no use for.
        for (BYTE vk : {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT})
            input::TypeKey(vk);
        input::PumpUntilIdle();
        double h = 0, l = 0, s = 0;
        m_picker.GetHLS(&h, &l, &s);
        // A division by zero in floating point gives infinity or NaN without stopping the program,
        // so the values themselves are checked.
        EXPECT_TRUE(std::isfinite(h) && std::isfinite(l) && std::isfinite(s));
    }
}

} // namespace
