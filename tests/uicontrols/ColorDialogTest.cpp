// The framework's colour dialog, opened modally and worked by a scripted user: what it shows for a
// colour, the boxes of its Custom page, copying the colour, picking from the screen, and pictures
// of both pages in each look (build/uicontrols-colordialog-<page>-<look>.png).

#include "ui/controls/ColorDialog.h"
#include "platform/afx/ScriptedUser.h"
#include "platform/controls/ColorDialog.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/kernel/GlobalMemory.h"
#include "platform/user/Clipboard.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"
#include "tests/uicontrols/ControlsTestWindow.h"
#include "ui/controls/ColorDialogIds.h"
#include "ui/controls/ColorDialogSheet.h"
#include "ui/controls/ColorPickerCtrl.h"
#include "ui/foundation/GlobalData.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

namespace {

using platform::afx::ScriptedUser;
namespace ids = colordialog;

// Pure red has hue 0, full saturation and a luminance of one half. The H, S and L boxes therefore
// show 0, 255 and 128, since half of 255 is 127.5 and is shown rounded up.
constexpr COLORREF kRed = RGB(255, 0, 0);

// The buffer starts zeroed, so a window without text gives an empty string. At most 255 characters
// come back, and a longer text is cut there.
std::wstring TextOf(HWND hWnd) {
    wchar_t text[256] = {};
    ::GetWindowTextW(hWnd, text, 256);
    return text;
}

// The numbers the Custom page's boxes show, by their labels.
std::map<std::string, std::wstring> Boxes(HWND hDlg) {
    // The boxes sit on the Custom page, a child of the dialog, yet they are looked up from the
    // dialog's own handle. They can be read only once that page has been selected.
    const std::pair<const char*, int> boxes[] = {{"R", ids::kRedBoxId},        {"G", ids::kGreenBoxId},
                                                 {"B", ids::kBlueBoxId},       {"H", ids::kHueBoxId},
                                                 {"S", ids::kSaturationBoxId}, {"L", ids::kLuminanceBoxId}};
    std::map<std::string, std::wstring> shown;
    for (const auto& [name, id] : boxes)
        shown[name] = TextOf(ScriptedUser::FindControl(hDlg, id));
    return shown;
}

// Builds the expected counterpart of Boxes. The arguments go red, green, blue, hue, saturation,
// luminance. They are texts, so a comparison checks exactly what a box displays, and one EXPECT_EQ
// covers all six.
std::map<std::string, std::wstring> Shown(const wchar_t* r, const wchar_t* g, const wchar_t* b,
                                          const wchar_t* h, const wchar_t* s, const wchar_t* l) {
    return {{"R", r}, {"G", g}, {"B", b}, {"H", h}, {"S", s}, {"L", l}};
}

// All the texts of a window's children, one after another: what a message box says.
std::wstring ChildTexts(HWND hWnd) {
    // Walks the direct children in z-order and does not descend into their own children. The
    // newline after each text keeps a search from matching across two neighbouring controls.
    std::wstring texts;
    for (HWND hChild = ::GetWindow(hWnd, GW_CHILD); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        texts += TextOf(hChild) + L"\n";
    return texts;
}

// Gives an empty string both when the clipboard cannot be opened and when it holds no Unicode
// text, so a caller cannot tell the two apart.
std::wstring ClipboardText() {
    std::wstring text;
    if (!::OpenClipboard(nullptr))
        return text;
    // The handle stays the clipboard's property, so it is locked, copied and unlocked but not
    // freed. The copy has to be made before the unlock and the close, after which the pointer may
    // no longer be used.
    if (HANDLE hData = ::GetClipboardData(CF_UNICODETEXT); hData != nullptr) {
        text = static_cast<const wchar_t*>(::GlobalLock(hData));
        ::GlobalUnlock(hData);
    }
    ::CloseClipboard();
    return text;
}

// Adds a scripted user and a preview probe to the common controls fixture. GoogleTest builds a new
// fixture object for each test, so steps queued on m_user do not carry over to the next one.
class ColorDialogTest : public uicontrolstest::ControlsTest {
protected:
    // The preview's colour as it is drawn: the upper half new, the lower half current.
    static COLORREF PreviewPixel(HWND hDlg, bool bUpper) {
        // The probe works in screen coordinates and reads 5 pixels in from the top or bottom edge,
        // at mid width. That keeps it off the outer border and away from the line where the two
        // halves meet.
        CRect rect;
        ::GetWindowRect(ScriptedUser::FindControl(hDlg, ids::kPreviewId), &rect);
        return dockingtest::ScreenPixel(
            CPoint(rect.CenterPoint().x, bUpper ? rect.top + 5 : rect.bottom - 5));
    }

    ScriptedUser m_user;
};

// The preview is read while the first page shows, and the boxes are read in a second step, after
// the tab has been turned. With nothing chosen yet, both halves of the preview are the opening
// red.
TEST_F(ColorDialogTest, OpenedWithRedTheCustomPageShowsItsNumbers) {
    CQXVPColorDialog dlg(kRed, &m_parent);
    // The steps are queued before DoModal because that call does not return until the dialog has
    // ended. They run in the order given, and each receives the window that is modal at that
    // moment. They capture locals by reference, which is sound because DoModal returns before
    // those locals go.
    m_user.WhenModal([&](HWND hDlg) {
        EXPECT_EQ(TextOf(hDlg), L"Colors");
        EXPECT_EQ(PreviewPixel(hDlg, true), kRed);
        EXPECT_EQ(PreviewPixel(hDlg, false), kRed);
        EXPECT_TRUE(m_user.SelectTab(hDlg, L"Custom"));
    });
    m_user.WhenModal([&](HWND hDlg) {
        EXPECT_EQ(Boxes(hDlg), Shown(L"255", L"0", L"0", L"0", L"255", L"128"));
        m_user.Click(hDlg, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(m_user.Problems().empty());
}

// The script passes through two modal windows: the third step receives the message box raised by
// the bad number, and the fourth receives the dialog again once the box is closed.
TEST_F(ColorDialogTest, ANumberOutOfRangeIsRefusedWithTheRangeMessage) {
    CQXVPColorDialog dlg(kRed, &m_parent);
    // Filled while the box is open and checked after DoModal, when the box no longer exists. The
    // check searches for the sentence because ChildTexts joins the texts of all the box's
    // children.
    std::wstring message;
    m_user.WhenModal([&](HWND hDlg) { m_user.SelectTab(hDlg, L"Custom"); });
    m_user.WhenModal([&](HWND hDlg) { EXPECT_TRUE(m_user.TypeInto(hDlg, ids::kGreenBoxId, L"300")); });
    m_user.WhenModal([&](HWND hBox) {
        message = ChildTexts(hBox);
        m_user.Click(hBox, IDOK);
    });
    m_user.WhenModal([&](HWND hDlg) {
        // "3" and "30" were numbers in range; the last key changed nothing.
        EXPECT_EQ(dlg.GetColor(), RGB(255, 30, 0));
        EXPECT_EQ(PreviewPixel(hDlg, true), RGB(255, 30, 0));
        // The refused text stays in the box, so box and colour differ here: the box reads 300
        // while the colour's green is still 30.
        EXPECT_EQ(TextOf(ScriptedUser::FindControl(hDlg, ids::kGreenBoxId)), L"300");
        m_user.Click(hDlg, IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_NE(message.find(L"Please enter an integer between 0 and 255."), std::wstring::npos) << message;
}

// The boxes hold rounded whole numbers: a luminance of one half is shown as 128. Typing the shown
// numbers back must still end at exactly RGB(255, 0, 0), in the boxes, in the preview and in the
// result. While the keys arrive, the colour passes through other values, such as hue 0 with
// saturation 2 and then 25.
TEST_F(ColorDialogTest, RetypingTheHueSaturationAndLuminanceKeepsTheColour) {
    CQXVPColorDialog dlg(kRed, &m_parent);
    m_user.WhenModal([&](HWND hDlg) { m_user.SelectTab(hDlg, L"Custom"); });
    m_user.WhenModal([&](HWND hDlg) {
        EXPECT_TRUE(m_user.TypeInto(hDlg, ids::kHueBoxId, L"0"));
        EXPECT_TRUE(m_user.TypeInto(hDlg, ids::kSaturationBoxId, L"255"));
        EXPECT_TRUE(m_user.TypeInto(hDlg, ids::kLuminanceBoxId, L"128"));
    });
    m_user.WhenModal([&](HWND hDlg) {
        EXPECT_EQ(Boxes(hDlg), Shown(L"255", L"0", L"0", L"0", L"255", L"128"));
        EXPECT_EQ(PreviewPixel(hDlg, true), kRed);
        m_user.Click(hDlg, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetColor(), kRed);
}

// The two boxes are typed one after the other, so red turns to black first and then to blue. Black
// has no hue of its own, and the final hue must come from the finished blue.
TEST_F(ColorDialogTest, TypingTheRedGreenAndBlueMovesTheOtherNumbersAndThePreview) {
    CQXVPColorDialog dlg(kRed, &m_parent);
    m_user.WhenModal([&](HWND hDlg) { m_user.SelectTab(hDlg, L"Custom"); });
    m_user.WhenModal([&](HWND hDlg) {
        EXPECT_TRUE(m_user.TypeInto(hDlg, ids::kRedBoxId, L"0"));
        EXPECT_TRUE(m_user.TypeInto(hDlg, ids::kBlueBoxId, L"255"));
    });
    m_user.WhenModal([&](HWND hDlg) {
        // Pure blue: hue two thirds round.
        EXPECT_EQ(Boxes(hDlg), Shown(L"0", L"0", L"255", L"170", L"255", L"128"));
        EXPECT_EQ(PreviewPixel(hDlg, true), RGB(0, 0, 255));
        EXPECT_EQ(PreviewPixel(hDlg, false), kRed) << "the current colour stays below";
        m_user.Click(hDlg, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetColor(), RGB(0, 0, 255));
}

// The upper half of the preview follows the click at once, but Ctrl+C copies the colour the dialog
// was opened with. After a cell has been chosen, the clipboard must therefore still read as red.
TEST_F(ColorDialogTest, ACellOfTheHexagonChoosesTheColourAndCtrlCCopiesTheCurrentOne) {
    CQXVPColorDialog dlg(kRed, &m_parent);
    COLORREF chosen = 0;
    m_user.WhenModal([&](HWND hDlg) {
        // FromHandlePermanent finds the C++ object already attached to the window and gives null
        // if there is none. The cast of null is null again, so the assertion below covers both a
        // missing control and one of another class.
        auto* pHex = dynamic_cast<CQXVPColorPickerCtrl*>(
            CWnd::FromHandlePermanent(ScriptedUser::FindControl(hDlg, ids::kHexId)));
        // Inside a lambda, a failed ASSERT leaves only this step. The later steps and the checks
        // after DoModal still run.
        ASSERT_NE(pHex, nullptr);
        ASSERT_EQ(pHex->GetCellCount(), 127);
        const CCellObj* pCell = pHex->GetCell(100);
        chosen = pCell->GetColor();
        // Cells report their centre in the picker's client coordinates, while the mouse helpers
        // take screen points, hence the conversion.
        CPoint point(pCell->GetX(), pCell->GetY());
        pHex->ClientToScreen(&point);
        dockingtest::Press(point);
        dockingtest::Release();
    });
    m_user.WhenModal([&](HWND hDlg) {
        EXPECT_EQ(PreviewPixel(hDlg, true), chosen);
        m_user.PressKeys({VK_CONTROL}, 'C');
    });
    m_user.WhenModal([&](HWND hDlg) { m_user.Click(hDlg, IDOK); });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetColor(), chosen);
    EXPECT_EQ(ClipboardText(), L"RGB (255, 0, 0)");
}

// One WM_QUIT has to end two nested loops. The picking loop takes it and posts it again, the
// dialog's loop then sees it and DoModal gives -1, and it is posted once more for the caller.
TEST_F(ColorDialogTest, PickingFromTheScreenEndsOnQuitAndPostsItAgain) {
    CQXVPColorDialog dlg(kRed, &m_parent);
    // The quit is pending before the click starts the picking, so the picking loop meets it
    // without any further input.
    m_user.WhenModal([&](HWND hDlg) {
        ::PostQuitMessage(9);
        EXPECT_TRUE(m_user.Click(hDlg, ids::kSelectId));
    });
    EXPECT_EQ(dlg.DoModal(), -1) << "the quit ends the dialog's loop too";
    MSG msg{};
    // GetMessage returns FALSE for WM_QUIT, and the exit code 9 must have survived both
    // repostings. Reading it here also takes it off the queue, so it cannot end a loop in a later
    // test.
    EXPECT_EQ(::GetMessageW(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.wParam, 9u);
}

// Picks twice in one run of the dialog. The first pick is cancelled with Escape and the second is
// completed with a click, which also shows that picking can start again after a cancel.
TEST_F(ColorDialogTest, PickingTakesThePixelUnderThePointerAndEscapeGivesTheColourBack) {
    CQXVPColorDialog dlg(kRed, &m_parent);
    const CRect parent = uicontrolstest::ClientOnScreen(m_parent);
    const CPoint onParent(parent.left + 5, parent.top + 5);
    // Read before the dialog opens, as the reference for the later checks. The point lies 5 pixels
    // inside the parent's client corner.
    const COLORREF parentColor = dockingtest::ScreenPixel(onParent);
    m_user.WhenModal([&](HWND hDlg) { m_user.Click(hDlg, ids::kSelectId); });
    // This step runs while the picking is under way, so IsPicking is true here. The pointer rests
    // on the parent's colour before Escape, and the next step must still find red.
    m_user.WhenModal([&](HWND) {
        EXPECT_TRUE(dlg.IsPicking());
        dockingtest::MoveTo(onParent);
        platform::user::input::TypeKey(VK_ESCAPE);
    });
    m_user.WhenModal([&](HWND hDlg) {
        EXPECT_FALSE(dlg.IsPicking());
        EXPECT_EQ(dlg.GetColor(), kRed);
        m_user.Click(hDlg, ids::kSelectId);
    });
    m_user.WhenModal([&](HWND) {
        dockingtest::MoveTo(onParent);
        dockingtest::Press(onParent);
        dockingtest::Release();
    });
    m_user.WhenModal([&](HWND hDlg) {
        EXPECT_FALSE(dlg.IsPicking());
        EXPECT_EQ(dlg.GetColor(), parentColor);
        EXPECT_EQ(PreviewPixel(hDlg, true), parentColor);
        m_user.Click(hDlg, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetColor(), parentColor);
}

// Clicks the hue and saturation field first and the luminance bar second, and checks after each
// which numbers move and which stay.
TEST_F(ColorDialogTest, TheFieldAndTheBarOfTheCustomPageSetTheNumbers) {
    CQXVPColorDialog dlg(kRed, &m_parent);
    CRect field;
    m_user.WhenModal([&](HWND hDlg) { m_user.SelectTab(hDlg, L"Custom"); });
    m_user.WhenModal([&](HWND hDlg) {
        // A third across the field is hue 85; half way down, saturation 128; luminance stays. The
        // field shares its id with the dialog's preview: it is the one on the page.
        const HWND hPage = ::GetParent(ScriptedUser::FindControl(hDlg, ids::kLuminanceBarId));
        ::GetWindowRect(ScriptedUser::FindControl(hPage, ids::kPreviewId), &field);
        ClickAt(CPoint(field.left + field.Width() / 3, field.top + field.Height() / 2));
    });
    m_user.WhenModal([&](HWND hDlg) {
        const auto shown = Boxes(hDlg);
        EXPECT_EQ(shown.at("H"), L"85");
        EXPECT_EQ(shown.at("S"), L"128");
        EXPECT_EQ(shown.at("L"), L"128");
        // Hue one third with saturation and luminance near one half comes to roughly RGB(64, 191,
        // 64). The test compares the G box with the dialog's own colour and asks only that green
        // outweighs red, so it does not depend on exact rounding.
        const COLORREF color = dlg.GetColor();
        EXPECT_EQ(shown.at("G"), std::to_wstring(GetGValue(color)));
        EXPECT_GT(GetGValue(color), GetRValue(color)) << "a green";
        EXPECT_EQ(PreviewPixel(hDlg, true), color);
        // The bar's top row is white.
        CRect bar;
        ::GetWindowRect(ScriptedUser::FindControl(hDlg, ids::kLuminanceBarId), &bar);
        ClickAt(CPoint(bar.left + 3, bar.top));
    });
    m_user.WhenModal([&](HWND hDlg) {
        // White has no hue or saturation of its own, yet H and S still read 85 and 128. The
        // numbers chosen in the field survive a luminance of 255 and are not worked out again from
        // the RGB value.
        EXPECT_EQ(Boxes(hDlg), Shown(L"255", L"255", L"255", L"85", L"128", L"255"));
        EXPECT_EQ(dlg.GetColor(), RGB(255, 255, 255));
        m_user.Click(hDlg, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(m_user.Problems().empty());
}

// A single click on a grey cell sets the colour and leaves the dialog open. A double click on a
// cell sets the colour and closes the dialog with IDOK, without the OK button being used.
TEST_F(ColorDialogTest, AGreyCellChoosesItsGreyAndADoubleClickOnACellEndsWithOk) {
    CQXVPColorDialog dlg(kRed, &m_parent);
    m_user.WhenModal([&](HWND hDlg) {
        auto* pGrey = dynamic_cast<CQXVPColorPickerCtrl*>(
            CWnd::FromHandlePermanent(ScriptedUser::FindControl(hDlg, ids::kGreyId)));
        ASSERT_NE(pGrey, nullptr);
        // Guards GetCell(5) below, which needs at least six cells.
        ASSERT_GT(pGrey->GetCellCount(), 5);
        CPoint point(pGrey->GetCell(5)->GetX(), pGrey->GetCell(5)->GetY());
        pGrey->ClientToScreen(&point);
        ClickAt(point);
    });
    m_user.WhenModal([&](HWND hDlg) {
        EXPECT_EQ(dlg.GetColor(), RGB(180, 180, 180));
        EXPECT_EQ(PreviewPixel(hDlg, true), RGB(180, 180, 180));
        auto* pHex = dynamic_cast<CQXVPColorPickerCtrl*>(
            CWnd::FromHandlePermanent(ScriptedUser::FindControl(hDlg, ids::kHexId)));
        CPoint point(pHex->GetCell(0)->GetX(), pHex->GetCell(0)->GetY());
        pHex->ClientToScreen(&point);
        // Moves the clock well past the click on the grey cell, so that click cannot pair with the
        // first press of the double click that follows.
        platform::kernel::Clock::Advance(1000);
        // Cell 0 is the white centre of the hexagon, which is why the result below is RGB(255,
        // 255, 255) and not the grey chosen before.
        platform::user::input::DoubleClick(point);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetColor(), RGB(255, 255, 255));
}

// Works the dialog by keyboard alone. Enter goes to the box just typed into and must act as OK,
// with the typed 64 already part of the colour.
TEST_F(ColorDialogTest, CtrlTabTurnsThePageAndEnterInABoxEndsWithOk) {
    CQXVPColorDialog dlg(kRed, &m_parent);
    m_user.WhenModal([&](HWND) { m_user.PressKeys({VK_CONTROL}, VK_TAB); });
    m_user.WhenModal([&](HWND hDlg) {
        EXPECT_NE(ScriptedUser::FindControl(hDlg, ids::kRedBoxId), nullptr) << "the Custom page shows";
        EXPECT_TRUE(m_user.TypeInto(hDlg, ids::kBlueBoxId, L"64"));
        platform::user::input::TypeKey(VK_RETURN);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetColor(), RGB(255, 0, 64));
}

TEST_F(ColorDialogTest, OnAScreenOfFewColoursThePlatformsDialogAnswersInItsPlace) {
    // A reference to the program-wide value, so the change reaches the dialog code. It also
    // reaches everything else that reads it until it is put back.
    int& bitsPerPixel = GlobalDataInstance().bitsPerPixel;
    // Four bits per pixel means 16 colours. The value is lowered before the dialog object is built
    // and stays low for the whole of DoModal.
    const int saved = std::exchange(bitsPerPixel, 4);
    CQXVPColorDialog dlg(kRed, &m_parent);
    m_user.WhenModal([&](HWND hDlg) {
        EXPECT_EQ(ScriptedUser::FindControl(hDlg, ids::kHexId), nullptr) << "not the framework's dialog";
        EXPECT_TRUE(m_user.TypeInto(hDlg, platform::controls::kColorGreenId, L"128"));
    });
    m_user.WhenModal([&](HWND hDlg) { m_user.Click(hDlg, IDOK); });
    const INT_PTR nResult = dlg.DoModal();
    // Put back straight after DoModal and before the checks, so later tests find the old depth
    // whatever the checks say.
    bitsPerPixel = saved;
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(dlg.GetColor(), RGB(255, 128, 0));
    EXPECT_TRUE(m_user.Problems().empty());
}

TEST(ColorDialogSheetLayoutTest, APageKeepsItsCornerAndReachesTheSheetsEdges) {
    // The right edge lies three times the last arguments' value short of the sheet's width, and
    // the bottom edge once short of its height: 240 - 3 * 2 = 234 and 280 - 2 = 278. The second
    // case agrees, with 100 - 3 = 97 and 50 - 1 = 49.
    EXPECT_EQ(QXVColorSheetPageRect(CSize(240, 280), CPoint(4, 24), 2, 2), CRect(4, 24, 234, 278));
    EXPECT_EQ(QXVColorSheetPageRect(CSize(100, 50), CPoint(0, 0), 1, 1), CRect(0, 0, 97, 49));
}

// Inherits the scripted user and the preview probe, and adds the look as the test's parameter.
class ColorDialogGalleryTest : public ColorDialogTest,
                               public ::testing::WithParamInterface<dockingtest::DockingLook> {};

TEST_P(ColorDialogGalleryTest, BothPages) {
    // The look is set before the dialog is built, so the whole dialog is created and drawn under
    // it.
    CQXVPVisualManager::SetDefaultManager(GetParam().runtimeClass());
    CQXVPColorDialog dlg(RGB(0, 128, 192), &m_parent);
    const auto save = [&](HWND hDlg, const char* page) {
        CRect area;
        ::GetWindowRect(hDlg, &area);
        // Four more pixels on each side bring the dialog's outer edge and a little of its
        // surroundings into the picture.
        area.InflateRect(4, 4);
        const std::string name =
            std::string("uicontrols-colordialog-") + page + "-" + GetParam().name + ".png";
        EXPECT_TRUE(uitest::SavePicture(name, area));
    };
    // A cell chosen: the preview shows it over the colour the dialog opened with.
    m_user.WhenModal([&](HWND hDlg) {
        auto* pHex = dynamic_cast<CQXVPColorPickerCtrl*>(
            CWnd::FromHandlePermanent(ScriptedUser::FindControl(hDlg, ids::kHexId)));
        ASSERT_NE(pHex, nullptr);
        CPoint point(pHex->GetCell(40)->GetX(), pHex->GetCell(40)->GetY());
        pHex->ClientToScreen(&point);
        ClickAt(point);
    });
    // Saved in a step of its own, after the one that clicks the cell, so the picture shows the
    // dialog with the choice made.
    m_user.WhenModal([&](HWND hDlg) { save(hDlg, "standard"); });
    m_user.WhenModal([&](HWND hDlg) { m_user.SelectTab(hDlg, L"Custom"); });
    m_user.WhenModal([&](HWND hDlg) {
        save(hDlg, "custom");
        m_user.Click(hDlg, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// The look's name becomes the test's suffix in place of a plain index. GoogleTest accepts only
// letters, digits and underscores there, and each name has to be unique.
INSTANTIATE_TEST_SUITE_P(Looks, ColorDialogGalleryTest, ::testing::ValuesIn(dockingtest::DockingLooks()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
