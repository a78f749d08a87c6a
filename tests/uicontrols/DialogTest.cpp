// The framework's dialog painting its own background: a tiled image under static texts and
// buttons that show it through, and a brush under an image set in a corner.

#include "ui/controls/Dialog.h"
#include "platform/afx/ClientDC.h"
#include "platform/afx/Menu.h"
#include "platform/display/HeadlessDisplay.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"
#include "tests/uicontrols/ControlsTestWindow.h"
#include "tests/uicontrols/SheetTestPages.h"
#include "ui/controls/DlgImpl.h"
#include "ui/foundation/GlobalData.h"
#include "ui/toolbars/PopupMenu.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using uicontrolstest::ClientOnScreen;
using uicontrolstest::CountScreenPixels;
namespace input = platform::user::input;

// The tests tell image, brush and dialog face apart by counting exact colours, so these three must
// differ from each other and from the face colour.
constexpr COLORREF kTileLight = RGB(250, 220, 120);
constexpr COLORREF kTileDark = RGB(230, 160, 60);
constexpr COLORREF kBrush = RGB(40, 120, 200);
constexpr int kStatic = 40;
constexpr int kCheck = 41;

// An 8 x 8 tile of two colours in halves, so a tiled background shows stripes.
HBITMAP MakeTile(CDC& screen) {
    CBitmap bitmap;
    // The bitmap is made compatible with the screen, not with the memory DC, because a fresh
    // memory DC holds a monochrome bitmap and would give a tile without colours.
    bitmap.CreateCompatibleBitmap(&screen, 8, 8);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 8, 4, kTileLight);
    dc.FillSolidRect(0, 4, 8, 4, kTileDark);
    // The tile must be out of the DC before its handle is given away, since a bitmap can be
    // selected into only one DC at a time.
    dc.SelectObject(pOld);
    // Detach keeps the CBitmap's destructor from deleting the tile; the handle belongs to whoever
    // receives it.
    return static_cast<HBITMAP>(bitmap.Detach());
}

class DialogTest : public uicontrolstest::ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        // The window classes named in the template must exist before Create makes the dialog's
        // controls from it.
        platform::controls::RegisterBasicControls();
        uicontrolstest::AddDialogResource(
            uicontrolstest::kDialogId, WS_POPUP | WS_CAPTION | WS_VISIBLE, L"Find",
            {{L"Static", L"Named like:", kStatic, SS_LEFT, 7, 7, 80, 10},
             {L"Button", L"&Case sensitive", kCheck, WS_TABSTOP | BS_AUTOCHECKBOX, 7, 24, 90, 12}},
            160, 50);
        ASSERT_TRUE(m_dialog.Create(uicontrolstest::kDialogId, &m_parent));
        // SWP_NOSIZE makes the two zeros meaningless: the dialog is moved and keeps the size its
        // template gave it.
        m_dialog.SetWindowPos(nullptr, kLeft + 40, kTop + 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        input::PumpUntilIdle();
    }
    void TearDown() override {
        // A test may already have ended the dialog. If not, it goes before the base class takes
        // down the parent it was created on.
        if (m_dialog.GetSafeHwnd() != nullptr)
            m_dialog.DestroyWindow();
        ControlsTest::TearDown();
    }

    CRect ItemOnScreen(int id) const {
        CRect rect;
        m_dialog.GetDlgItem(id)->GetWindowRect(rect);
        return rect;
    }

    CQXVPDialog m_dialog;
};

TEST_F(DialogTest, ATiledImageShowsUnderStaticTextsAndButtonsWithoutGreyBoxes) {
    // A client DC made for no window is that of the whole screen, which MakeTile needs for its
    // colour format.
    CClientDC screen(nullptr);
    m_dialog.SetBackgroundImage(MakeTile(screen));
    input::PumpUntilIdle();
    const COLORREF face = GlobalDataInstance().colorBtnFace;
    for (int id : {kStatic, kCheck}) {
        // The check box's own box keeps its edges; its label shows the image.
        CRect item = ItemOnScreen(id);
        // Skips the 16 pixels at the left where the check box's square is drawn, leaving the label
        // to be measured.
        if (id == kCheck)
            item.left += 16;
        EXPECT_EQ(CountScreenPixels(item, face), 0) << "control " << id << " shows the image, not the face";
        EXPECT_GT(CountScreenPixels(item, kTileLight), 0) << "control " << id;
        EXPECT_GT(CountScreenPixels(item, kTileDark), 0) << "control " << id;
        EXPECT_GT(CountScreenPixels(item, uicontrolstest::IsDark), 0)
            << "control " << id << " keeps its text";
    }
    const CRect client = ClientOnScreen(m_dialog);
    // The rectangle covers the upper half of the first tile, 8 x 4 = 32 pixels, all light. Tiles
    // starting one row off would leave only 24 light ones. The next check takes the lower half of
    // the tile diagonally beside it, which must be all dark.
    EXPECT_EQ(CountScreenPixels(CRect(client.TopLeft(), CSize(8, 4)), kTileLight), 32)
        << "the tiles start at the top-left corner";
    EXPECT_EQ(CountScreenPixels(CRect(client.TopLeft() + CSize(8, 4), CSize(8, 4)), kTileDark), 32);
    CRect area;
    m_dialog.GetWindowRect(area);
    EXPECT_TRUE(uitest::SavePicture("uicontrols-dialog.png", area));
}

TEST_F(DialogTest, ACornerImageLiesOnTheBrushAndTheBrushAloneFillsTheDialog) {
    CClientDC screen(nullptr);
    const CRect client = ClientOnScreen(m_dialog);
    struct Case {
        const char* what;
        int location;
        // The offset of the image's top-left corner from that of the client area. The 8 subtracted
        // in the cases is the tile's size, so the image ends exactly at the right or bottom edge.
        CPoint tileCorner; // of the client area's size
    };
    const Case cases[] = {
        {"top-left", CQXVPDialog::BACKGR_TOPLEFT, CPoint(0, 0)},
        {"top-right", CQXVPDialog::BACKGR_TOPRIGHT, CPoint(client.Width() - 8, 0)},
        {"bottom-left", CQXVPDialog::BACKGR_BOTTOMLEFT, CPoint(0, client.Height() - 8)},
        {"bottom-right", CQXVPDialog::BACKGR_BOTTOMRIGHT, CPoint(client.Width() - 8, client.Height() - 8)},
    };
    // The colour is set once and has to outlast all four images and the removal of the last, since
    // nothing sets it again before the final checks.
    m_dialog.SetBackgroundColor(kBrush);
    for (const Case& c : cases) {
        m_dialog.SetBackgroundImage(MakeTile(screen),
                                    static_cast<CQXVPDialog::BackgroundLocation>(c.location));
        input::PumpUntilIdle();
        const CRect tile(client.TopLeft() + c.tileCorner, CSize(8, 8));
        EXPECT_EQ(CountScreenPixels(tile, kTileLight), 32) << c.what;
        EXPECT_EQ(CountScreenPixels(tile, kTileDark), 32) << c.what;
        // The whole client area may hold no more light pixels than a single tile has. That rules
        // out tiling, and also an image left over from the case before.
        EXPECT_EQ(CountScreenPixels(client, kTileLight), 32) << c.what << ": the image once";
    }
    // Without an image the brush must fill the corner, 8 x 8 = 64 pixels, and show under the
    // static text in place of the face colour.
    m_dialog.SetBackgroundImage(nullptr);
    input::PumpUntilIdle();
    EXPECT_EQ(CountScreenPixels(CRect(client.left, client.top, client.left + 8, client.top + 8), kBrush), 64);
    EXPECT_EQ(CountScreenPixels(ItemOnScreen(kStatic), GlobalDataInstance().colorBtnFace), 0);
}

} // namespace

namespace {

// A framework popup menu over the dialog; the test registers it with the dialog itself.
class DialogPopupMenuTest : public DialogTest {
protected:
    // Makes and registers a new popup on each call. Detach hands the menu over and leaves m_menu
    // empty, so CreatePopupMenu can be called on it again when a test opens several popups in a
    // row.
    void Open() {
        m_menu.CreatePopupMenu();
        m_menu.AppendMenu(MF_STRING, 800, L"&Open");
        m_menu.AppendMenu(MF_STRING, 801, L"&Copy path");
        auto* pPopup = new CQXVPPopupMenu;
        const CPoint at = ClientOnScreen(m_dialog).TopLeft() + CPoint(20, 20);
        ASSERT_TRUE(pPopup->Create(&m_dialog, at.x, at.y, m_menu.Detach(), FALSE, TRUE));
        // The tests keep the window's handle and not the object's pointer: the object is deleted
        // when the popup ends, while IsWindow can still be asked about the handle.
        m_hPopup = pPopup->GetSafeHwnd();
        m_dialog.SetActiveMenu(pPopup);
        input::PumpUntilIdle();
        ASSERT_TRUE(::IsWindowVisible(m_hPopup));
    }
    void TearDown() override {
        // A popup left open by a failed test goes first, then the registration, then the dialog.
        // The active menu is read through the class and not through one dialog, so it must not be
        // left set for the next test.
        if (::IsWindow(m_hPopup))
            ::DestroyWindow(m_hPopup);
        m_dialog.SetActiveMenu(nullptr);
        DialogTest::TearDown();
    }
    CMenu m_menu;
    HWND m_hPopup = nullptr;
};

TEST_F(DialogPopupMenuTest, AClickOutsideTheDialogClosesItsPopupMenu) {
    Open();
    ClickAt(ClientOnScreen(m_parent).BottomRight() - CPoint(10, 10));
    input::PumpUntilIdle();
    EXPECT_FALSE(::IsWindow(m_hPopup));
}

TEST_F(DialogPopupMenuTest, AltClosesThePopupMenuWithoutReachingTheDialog) {
    Open();
    // Press and release are pumped separately, each through the dialog's pre-translation, so the
    // popup is met by both halves of the key.
    input::PressKey(VK_MENU);
    uicontrolstest::PumpWithPreTranslation(m_dialog.GetSafeHwnd());
    input::ReleaseKey(VK_MENU);
    uicontrolstest::PumpWithPreTranslation(m_dialog.GetSafeHwnd());
    EXPECT_FALSE(::IsWindow(m_hPopup));
    EXPECT_EQ(CQXVPDlgImpl::GetActiveMenu(), nullptr);
}

// However the popup ends, the dialog forgets it: the keys and clicks that follow go through the
// dialog's pre-translation, which must not reach the popup's deleted object.
TEST_F(DialogPopupMenuTest, TheDialogForgetsItsPopupMenuWhateverEndsIt) {
    struct Ending {
        const char* what;
        std::function<void()> end;
    };
    const HWND hDialog = m_dialog.GetSafeHwnd();
    // The click waits in the queue, so the dialog's pre-translation sees it as the program's loop
    // would let it.
    const auto ClickQueued = [](CPoint point) {
        // The second on the clock keeps clicks of successive endings from joining into a double
        // click.
        platform::kernel::Clock::Advance(1000);
        input::Click(point);
    };
    const auto typeKey = [hDialog](BYTE vk) {
        // The returned function runs after typeKey has returned, so it must hold the handle and
        // the key by value; a reference to vk would dangle.
        return [hDialog, vk] {
            input::TypeKey(vk);
            uicontrolstest::PumpWithPreTranslation(hDialog);
        };
    };
    const Ending endings[] = {
        {"Alt", typeKey(VK_MENU)},
        {"Escape", typeKey(VK_ESCAPE)},
        {"a click outside the dialog",
         [&] {
             ClickQueued(ClientOnScreen(m_parent).BottomRight() - CPoint(10, 10));
             uicontrolstest::PumpWithPreTranslation(hDialog);
         }},
        {"a click in the dialog beside the menu",
         [&] {
             // The menu opens 20 pixels in from the client corner, so a click at 4, 4 is in the
             // dialog but beside the menu.
             ClickQueued(ClientOnScreen(m_dialog).TopLeft() + CPoint(4, 4));
             uicontrolstest::PumpWithPreTranslation(hDialog);
         }},
        {"a command from the dialog's accelerator keys",
         [&] {
             // A high word of 1 with no control handle marks a WM_COMMAND as coming from an
             // accelerator; with 0 it would look like a menu command.
             m_dialog.PostMessage(WM_COMMAND, MAKEWPARAM(kCheck, 1), 0);
             uicontrolstest::PumpWithPreTranslation(hDialog);
         }},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.what);
        // Every round needs a popup of its own, as the one before is gone by then.
        Open();
        ending.end();
        EXPECT_FALSE(::IsWindow(m_hPopup));
        EXPECT_EQ(CQXVPDlgImpl::GetActiveMenu(), nullptr);
        // These follow-up messages are the real trial: if the dialog still held the old popup, its
        // pre-translation would use it while handling Alt, Tab or the click.
        input::TypeKey(VK_MENU);
        input::TypeKey(VK_TAB);
        ClickQueued(ClientOnScreen(m_dialog).TopLeft() + CPoint(6, 6));
        uicontrolstest::PumpWithPreTranslation(hDialog);
    }
}

} // namespace
