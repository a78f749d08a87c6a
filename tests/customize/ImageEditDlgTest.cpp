// The button image editor as a user meets it: tools chosen on its palette, cells painted and shapes
// dragged on the magnified picture by the mouse, a picked colour, a bitmap pasted from the
// clipboard; the pixels of the edited bitmap read after OK. The cell arithmetic as functions of
// rectangles. Pictures of the editor in each look go to build/customize-image-editor-<look>.png.

#include "ui/customize/ImageEditDlg.h"

#include "platform/afx/ScriptedUser.h"
#include "platform/controls/BasicControls.h"
#include "platform/gdi/DC.h"
#include "platform/user/Clipboard.h"
#include "platform/user/InputDriver.h"
#include "tests/customize/ImageEditorGestures.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"
#include "ui/controls/ColorBar.h"
#include "ui/controls/ColorButton.h"
#include "ui/foundation/GlobalData.h"
#include "ui/toolbars/ToolBar.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace imageedittest {

namespace input = platform::user::input;

// ToolOnScreen and IsToolChecked look the palette's buttons up by these numbers, so they have to
// equal the command ids the editor gives its tools.
constexpr UINT kIdToolFill = 16901;
constexpr UINT kIdToolPencil = 16902;
constexpr UINT kIdToolPick = 16903;
constexpr UINT kIdToolRect = 16905;
constexpr UINT kIdToolEllipse = 16906;
constexpr UINT kIdToolPaste = 16908;
constexpr UINT kIdToolClear = 16909;
constexpr int kIdPaletteBar = 59392;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

// The bitmap's pixels as text, one row a line: '#' where the colour is, '.' elsewhere.
std::vector<std::string> RowsOf(CBitmap& bitmap, COLORREF color) {
    // The size comes from the bitmap itself, so the result has one string for each row and is
    // indexed row first: rows[13][11] is the pixel at x 11, y 13.
    BITMAP bmp;
    bitmap.GetBitmap(&bmp);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    std::vector<std::string> rows;
    for (int y = 0; y < bmp.bmHeight; ++y) {
        std::string row;
        for (int x = 0; x < bmp.bmWidth; ++x)
            row += dc.GetPixel(x, y) == color ? '#' : '.';
        rows.push_back(row);
    }
    // A bitmap can be selected into only one device context at a time, so it is taken out again
    // before this one goes away and the caller uses the bitmap further.
    dc.SelectObject(pOld);
    return rows;
}

CQXVPToolBar* PaletteOf(HWND hDlg) {
    // Gives null when the control has no permanent window object or is of another class. The
    // callers use the result directly, so the editor must be open with its palette made.
    return DYNAMIC_DOWNCAST(CQXVPToolBar, CWnd::FromHandlePermanent(::GetDlgItem(hDlg, kIdPaletteBar)));
}

// The screen point in the middle of the palette's button of the command.
CPoint ToolOnScreen(HWND hDlg, UINT uiCmd) {
    CQXVPToolBar* pPalette = PaletteOf(hDlg);
    CRect rect;
    pPalette->GetItemRect(pPalette->CommandToIndex(uiCmd), rect);
    CPoint point = rect.CenterPoint();
    pPalette->ClientToScreen(&point);
    return point;
}

// Down on one cell, through the cells between, up on the other: queued whole for the modal loop.
using Step = std::function<void(HWND)>;
using Steps = std::vector<Step>;

// The left side is taken by value and extended, so chains such as a tool, a drag and another tool
// build one list in reading order. A bare braced list cannot stand beside a plus sign, which is
// why the tests write Steps{...} there.
Steps operator+(Steps first, const Steps& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// Down on one cell, through the cells between, up on the other: one step a move, so that each is
// handled before the next (moves queued together would reach the picture as one).
Steps DragCells(CPoint ptFrom, CPoint ptTo) {
    // The move and the press share one step, so the button goes down on the starting cell.
    Steps steps = {[ptFrom](HWND hDlg) {
        input::MoveMouse(CellOnScreen(hDlg, ptFrom));
        input::PressButton();
    }};
    // Four moves in whole cells, with the division cutting toward zero. From (12, 10) to (3, 2)
    // they are (10, 8), (8, 6), (6, 4) and (3, 2); the last is exact because i / 4 is then one. A
    // drag of at most four cells along a line touches each cell of it, while a longer one skips
    // some.
    for (int i = 1; i <= 4; ++i) {
        const CPoint ptCell(ptFrom.x + (ptTo.x - ptFrom.x) * i / 4, ptFrom.y + (ptTo.y - ptFrom.y) * i / 4);
        // The cell is captured by value, because the step runs long after this loop has ended. Its
        // screen point is worked out only then, when the editor has a window.
        steps.push_back([ptCell](HWND hDlg) { input::MoveMouse(CellOnScreen(hDlg, ptCell)); });
    }
    steps.push_back([](HWND) { input::ReleaseButton(); });
    return steps;
}

// The palette shows the tool chosen once the editor has been idle after the click: the user looks
// one move of the mouse later.
Step LookLater() {
    // The mouse moves over the picture with no button pressed by this step.
    return [](HWND hDlg) { input::MoveMouse(CellOnScreen(hDlg, CPoint(5, 5))); };
}

// A click on the palette's tool of the command.
Steps ChooseTool(UINT uiCmd) {
    // The button's place is looked up when the step runs, as there is no dialog yet when the list
    // is built.
    return {[uiCmd](HWND hDlg) { ClickAt(ToolOnScreen(hDlg, uiCmd)); }};
}

BOOL IsToolChecked(HWND hDlg, UINT uiCmd) {
    CQXVPToolBar* pPalette = PaletteOf(hDlg);
    return (pPalette->GetButtonStyle(pPalette->CommandToIndex(uiCmd)) & TBBS_CHECKED) != 0;
}

// Each test hands its gestures to m_user before the modal dialog opens and looks at the bitmap
// after it has closed. The teardown lets remaining input run out before it asks for problems, then
// drops the visual manager a test may have set, so that the next test does not inherit its look.
class ImageEditDlgTest : public ::testing::Test {
protected:
    void SetUp() override { platform::controls::RegisterBasicControls(); }
    void TearDown() override {
        m_user.WaitForIdle();
        EXPECT_EQ(m_user.Problems(), std::vector<std::string>{});
        CQXVPVisualManager::SetDefaultManager(nullptr);
    }

    // Edits the bitmap: each step runs when the editor waits for the user, then OK.
    INT_PTR Edit(CBitmap& bitmap, const Steps& steps, int nBitsPerPixel = -1) {
        // Everything is queued before DoModal, which does not return until the dialog closes. OK
        // is queued last so that it follows all the gestures. Steps may hold references to the
        // test's locals, since those outlive this call.
        for (const auto& step : steps)
            m_user.WhenModal(step);
        m_user.Answer(IDOK);
        CQXVPImageEditDlg dlg(&bitmap, nullptr, nBitsPerPixel);
        return dlg.DoModal();
    }

    platform::afx::ScriptedUser m_user;
};

// One case: the client area, the image put into it, and the cell size expected for the two.
struct CellSizeCase {
    CRect rectClient;
    CSize sizeImage;
    CSize sizeCell;
};

TEST(ImagePaintAreaMathTest, CellsShareTheAreaLessItsFrameAndNeverShrinkBelowOnePixel) {
    // In the first case cells of 12 take 192 by 180 pixels, while 13 would need 208 by 195 and not
    // fit. In the second, cells of 10 take 160 by 150, which leaves two pixels each way for the
    // frame. The last image has no size at all and expects a cell of no size, so the calculation
    // must not divide by it.
    const CellSizeCase cases[] = {
        // A 16 x 15 image in an area that is no multiple of it: a strip stays empty right and below.
        {CRect(0, 0, 200, 190), CSize(16, 15), CSize(12, 12)},
        {CRect(0, 0, 162, 152), CSize(16, 15), CSize(10, 10)},
        // A bitmap larger than the area still gets cells of one pixel.
        {CRect(0, 0, 100, 80), CSize(300, 200), CSize(1, 1)},
        {CRect(0, 0, 2, 2), CSize(16, 15), CSize(1, 1)},
        {CRect(0, 0, 100, 100), CSize(0, 0), CSize(0, 0)},
    };
    for (const CellSizeCase& c : cases) {
        const CSize sizeCell = CImagePaintArea::CalcCellSize(c.rectClient, c.sizeImage);
        EXPECT_EQ(sizeCell.cx, c.sizeCell.cx) << c.sizeImage.cx << " x " << c.sizeImage.cy;
        EXPECT_EQ(sizeCell.cy, c.sizeCell.cy) << c.sizeImage.cx << " x " << c.sizeImage.cy;
    }
}

TEST_F(ImageEditDlgTest, ARectangleDraggedRightToLeftCoversBothEndCells) {
    CBitmap bitmap;
    MakeBitmap(bitmap, CSize(16, 15), kWhite);
    // The drag ends up and left of its start, so the corners have to be put in order. Columns 3 to
    // 12 and rows 2 to 10 are expected, ten cells by nine, as an outline in black with the inside
    // left white.
    EXPECT_EQ(IDOK, Edit(bitmap, ChooseTool(kIdToolRect) + DragCells(CPoint(12, 10), CPoint(3, 2))));
    const std::vector<std::string> expected = {
        "................", "................", "...##########...", "...#........#...", "...#........#...",
        "...#........#...", "...#........#...", "...#........#...", "...#........#...", "...#........#...",
        "...##########...", "................", "................", "................", "................"};
    EXPECT_EQ(RowsOf(bitmap, kBlack), expected);
}

TEST_F(ImageEditDlgTest, TheShapesAndThePencilPaintTheCellsTheMouseCrosses) {
    CBitmap bitmap;
    MakeBitmap(bitmap, CSize(16, 15), kWhite);
    // The first drag comes before any tool is chosen, so it also shows that the editor opens with
    // the pencil. Its path is one column and four cells long, so each move lands on the next cell.
    // The ellipse is dragged from its lower right to its upper left corner, and the fill is
    // clicked at its middle, (11, 10).
    EXPECT_EQ(IDOK, Edit(bitmap, DragCells(CPoint(1, 1), CPoint(1, 5)) + ChooseTool(kIdToolEllipse) +
                                     DragCells(CPoint(14, 13), CPoint(8, 7)) + ChooseTool(kIdToolFill) +
                                     Steps{[](HWND hDlg) { ClickAt(CellOnScreen(hDlg, CPoint(11, 10))); }}));
    const std::vector<std::string> rows = RowsOf(bitmap, kBlack);
    for (int y = 1; y <= 5; ++y)
        EXPECT_EQ(rows[y][1], '#') << "pencil at row " << y;
    // The ellipse touches both end cells' rows and columns, and the fill filled its inside.
    EXPECT_NE(rows[7].find('#', 8), std::string::npos);
    // The ellipse's box runs from (8, 7) to (14, 13). These three points are the middles of its
    // bottom, left and right sides, and the line above looks for the top side in row 7.
    EXPECT_EQ(rows[13][11], '#');
    EXPECT_EQ(rows[10][8], '#');
    EXPECT_EQ(rows[10][14], '#');
    EXPECT_EQ(rows[10][11], '#') << "the inside filled";
    // A gap in the outline would let the fill run out over the white ground and reach this row.
    EXPECT_EQ(rows[0], std::string(16, '.')) << "the fill stayed inside the ellipse";
}

TEST_F(ImageEditDlgTest, PickingAColourPaintsWithItAndSwitchesBackToThePencil) {
    CBitmap bitmap;
    MakeBitmap(bitmap, CSize(16, 15), kWhite);
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* pOld = dc.SelectObject(&bitmap);
        // This is the one red pixel in the bitmap, so red anywhere else after the edit must have
        // come from the picked colour.
        dc.SetPixel(0, 0, kRed);
        // The bitmap has to be free of this device context before the editor works on it.
        dc.SelectObject(pOld);
    }
    BOOL bPencilAfterPick = FALSE, bPickWhileChosen = FALSE;
    EXPECT_EQ(IDOK, Edit(bitmap, ChooseTool(kIdToolPick) +
                                     Steps{LookLater(),
                                           [&](HWND hDlg) {
                                               // Read before the click, because the click itself
                                               // switches the tool back to the pencil.
                                               bPickWhileChosen = IsToolChecked(hDlg, kIdToolPick);
                                               ClickAt(CellOnScreen(hDlg, CPoint(0, 0)));
                                           },
                                           LookLater(),
                                           [&](HWND hDlg) {
                                               // Both buttons are asked, so a palette that checks
                                               // the pencil without releasing the pick tool fails
                                               // too.
                                               bPencilAfterPick = IsToolChecked(hDlg, kIdToolPencil) &&
                                                                  !IsToolChecked(hDlg, kIdToolPick);
                                               ClickAt(CellOnScreen(hDlg, CPoint(9, 9)));
                                           }}));
    EXPECT_TRUE(bPickWhileChosen);
    EXPECT_TRUE(bPencilAfterPick);
    const std::vector<std::string> rows = RowsOf(bitmap, kRed);
    EXPECT_EQ(rows[9][9], '#') << "the pencil paints in the picked colour";
    EXPECT_EQ(rows[0][0], '#');
}

// The editor's colour bar.
CQXVPColorBar* ColorBarOf(HWND hDlg) {
    // The bar is found by its class among the dialog's direct children, so no control id is
    // needed. The result is null when there is none.
    for (HWND hChild = ::GetWindow(hDlg, GW_CHILD); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        if (auto* pBar = DYNAMIC_DOWNCAST(CQXVPColorBar, CWnd::FromHandlePermanent(hChild)))
            return pBar;
    }
    return nullptr;
}

// The screen point in the middle of the colour bar's cell of the colour.
CPoint ColorCellOnScreen(HWND hDlg, COLORREF color) {
    CQXVPColorBar* pBar = ColorBarOf(hDlg);
    // Cells are compared by their exact colour value, and the first match wins. When none matches,
    // the test is marked as failed and the screen's origin is returned, so the queued click still
    // has a point to go to.
    for (CColorButton* pCell : pBar->GetColorCells()) {
        if (pCell->m_Color == color) {
            CPoint point = pCell->Rect().CenterPoint();
            pBar->ClientToScreen(&point);
            return point;
        }
    }
    ADD_FAILURE() << "no cell of the colour";
    return CPoint(0, 0);
}

TEST_F(ImageEditDlgTest, AColourClickedOnTheColourBarIsTheColourThePencilPaints) {
    CBitmap bitmap;
    MakeBitmap(bitmap, CSize(16, 15), kWhite);
    std::vector<COLORREF> colours;
    BOOL bOther = FALSE;
    // All bits set is no value RGB can give, so the comparison with red fails if the second step
    // does not run.
    COLORREF colorMarked = static_cast<COLORREF>(-1);
    EXPECT_EQ(IDOK, Edit(bitmap, Steps{[&](HWND hDlg) {
                                           // A failed assertion leaves only this step, not the
                                           // test: the later steps and the OK remain queued.
                                           ASSERT_NE(ColorBarOf(hDlg), nullptr);
                                           for (CColorButton* pCell : ColorBarOf(hDlg)->GetColorCells())
                                               colours.push_back(pCell->m_Color);
                                           bOther = ColorBarOf(hDlg)->GetOtherButton() != nullptr;
                                           ClickAt(ColorCellOnScreen(hDlg, kRed));
                                       },
                                       [&](HWND hDlg) {
                                           // The marked colour is read one step after the click on
                                           // the bar, when that click has been handled.
                                           colorMarked = ColorBarOf(hDlg)->GetColor();
                                           ClickAt(CellOnScreen(hDlg, CPoint(3, 4)));
                                       }}));
    EXPECT_EQ(colours.size(), 20u) << "the system's twenty colours";
    EXPECT_TRUE(bOther) << "and the button for any other";
    EXPECT_EQ(colorMarked, kRed);
    const std::vector<std::string> rows = RowsOf(bitmap, kRed);
    EXPECT_EQ(rows[4][3], '#') << "the pencil paints in the colour chosen";
    // Both colours are checked at the same cell, since RowsOf shows one colour at a time and a dot
    // alone would not tell black from white.
    EXPECT_EQ(RowsOf(bitmap, kBlack)[4][3], '.') << "not in the black it started with";
}

TEST_F(ImageEditDlgTest, AnImageOfFewColoursIsOfferedSixteenAndNoOther) {
    CBitmap bitmap;
    MakeBitmap(bitmap, CSize(16, 15), kWhite);
    std::vector<COLORREF> colours;
    // Starts as the opposite of what is expected, so the test cannot pass on this flag without the
    // step having run. The depth of 8 bits handed to Edit is what cuts the bar down from the
    // twenty colours of the default, -1.
    BOOL bOther = TRUE;
    EXPECT_EQ(IDOK, Edit(bitmap, Steps{[&](HWND hDlg) {
                             ASSERT_NE(ColorBarOf(hDlg), nullptr);
                             for (CColorButton* pCell : ColorBarOf(hDlg)->GetColorCells())
                                 colours.push_back(pCell->m_Color);
                             bOther = ColorBarOf(hDlg)->GetOtherButton() != nullptr;
                         }},
                         8));
    EXPECT_EQ(colours.size(), 16u);
    EXPECT_FALSE(bOther);
}

// Puts a bitmap of the size and colour on the clipboard.
void PutOnClipboard(CSize size, COLORREF color) {
    CBitmap bitmap;
    MakeBitmap(bitmap, size, color);
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    // Once this succeeds the system owns the bitmap. The Detach that follows keeps the CBitmap's
    // destructor from deleting a handle that is now the clipboard's.
    ASSERT_NE(::SetClipboardData(CF_BITMAP, bitmap.GetSafeHandle()), nullptr);
    bitmap.Detach();
    ::CloseClipboard();
}

TEST_F(ImageEditDlgTest, ASmallPastedBitmapLandsCentredOnTheButtonFaceAndALargeOneIsCut) {
    struct PasteCase {
        CSize sizePasted;
        std::vector<std::string> rows;
    };
    // A 4 by 4 bitmap in 16 by 15 starts at column (16 - 4) / 2 = 6 and at row (15 - 4) / 2 = 5,
    // the half cut off, so it covers columns 6 to 9 and rows 5 to 8. The 20 by 18 one is larger
    // both ways and covers every pixel.
    const PasteCase cases[] = {
        {CSize(4, 4),
         {"................", "................", "................", "................", "................",
          "......####......", "......####......", "......####......", "......####......", "................",
          "................", "................", "................", "................",
          "................"}},
        {CSize(20, 18), std::vector<std::string>(15, std::string(16, '#'))},
    };
    for (const PasteCase& c : cases) {
        PutOnClipboard(c.sizePasted, kRed);
        CBitmap bitmap;
        MakeBitmap(bitmap, CSize(16, 15), kWhite);
        EXPECT_EQ(IDOK, Edit(bitmap, ChooseTool(kIdToolPaste)));
        EXPECT_EQ(RowsOf(bitmap, kRed), c.rows) << c.sizePasted.cx << " x " << c.sizePasted.cy;
        // The bitmap began all white, so no white left means the paste replaced the old picture as
        // well. This needs a button face colour other than white.
        EXPECT_EQ(RowsOf(bitmap, kWhite), std::vector<std::string>(15, std::string(16, '.')))
            << "the rest is the button face";
    }
}

TEST_F(ImageEditDlgTest, ClearFillsTheImageWithTheButtonFace) {
    CBitmap bitmap;
    // Starts in red, so that the button face found afterwards must come from the clearing.
    MakeBitmap(bitmap, CSize(16, 15), kRed);
    EXPECT_EQ(IDOK, Edit(bitmap, ChooseTool(kIdToolClear)));
    // The expected colour is read from the framework's global data, because the button face
    // depends on the system's colours.
    EXPECT_EQ(RowsOf(bitmap, GlobalDataInstance().colorBtnFace),
              std::vector<std::string>(15, std::string(16, '#')));
}

TEST_F(ImageEditDlgTest, ABitmapLargerThanTheGridGetsCellsOfOnePixelAndCanBePainted) {
    CBitmap bitmap;
    MakeBitmap(bitmap, CSize(400, 300), kWhite);
    CSize sizeCell;
    EXPECT_EQ(IDOK, Edit(bitmap, {[&](HWND hDlg) {
                             // Taken while the editor is open, since the paint area's window is
                             // gone once Edit returns.
                             sizeCell = PaintAreaOf(hDlg)->GetCellSize();
                             // With cells of one pixel the click has to hit an exact pixel. The
                             // cell is near the upper left corner, as 400 by 300 cells may not all
                             // fit into the area.
                             ClickAt(CellOnScreen(hDlg, CPoint(20, 30)));
                         }}));
    EXPECT_EQ(sizeCell.cx, 1);
    EXPECT_EQ(sizeCell.cy, 1);
    EXPECT_EQ(RowsOf(bitmap, kBlack)[30][20], '#');
}

// The editor with a picture in it, in each look, for looking.
TEST_F(ImageEditDlgTest, PicturesInEachLook) {
    for (const dockingtest::DockingLook& look : dockingtest::DockingLooks()) {
        // The look is set before the editor is made and before the button face colour is read, so
        // the picture's ground is the colour in force under that look.
        CQXVPVisualManager::SetDefaultManager(look.runtimeClass());
        CBitmap bitmap;
        MakeBitmap(bitmap, CSize(16, 15), GlobalDataInstance().colorBtnFace);
        CBitmap palette;
        ASSERT_TRUE(palette.LoadBitmap(16138));
        // Called directly on the bitmap, without a dialog, to give the editor something to show.
        CQXVPImageEditDlg::PasteCentred(bitmap, CSize(16, 15), palette);
        ::testing::AssertionResult saved = ::testing::AssertionFailure() << "the dialog never showed";
        EXPECT_EQ(IDOK,
                  Edit(bitmap, ChooseTool(kIdToolRect) +
                                   Steps{LookLater(), [&](HWND hDlg) {
                                             // The step before moved the mouse, so the rectangle
                                             // tool chosen on the palette already shows as checked
                                             // when the picture is taken.
                                             dockingtest::UseLook(look, hDlg);
                                             CRect rect;
                                             ::GetWindowRect(hDlg, rect);
                                             // The look's name is part of the file name, so the
                                             // pictures of different looks do not overwrite each
                                             // other.
                                             const std::string name =
                                                 std::string("customize-image-editor-") + look.name + ".png";
                                             saved = uitest::SavePicture(name, rect);
                                         }}));
        // The result starts as a failure and is replaced only inside the last step, so an editor
        // that never got there fails here with its own message.
        EXPECT_TRUE(saved);
    }
}

} // namespace imageedittest
