// Pictures of the framework's controls for a person to judge, in each look (base, XP, 2003), made
// with the mouse: a sorted list with two sort marks and its sorted column tinted,
// build/uicontrols-list-<look>.png; push buttons, check boxes and radio buttons in their states
// with the pointer on a flat one, build/uicontrols-buttons-<look>.png, and with a button held
// down, build/uicontrols-buttons-pressed-<look>.png. Both scenes once on an Xvfb of the test's own
// too: build/uicontrols-list-x11.png and build/uicontrols-buttons-x11.png. Each checks a few facts
// that prove the scene is the one named.

#include "platform/display/HeadlessDisplay.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/Picture.h"
#include "tests/support/xvfb/X11Screen.h"
#include "tests/support/xvfb/XvfbDisplay.h"
#include "tests/support/xvfb/XvfbServer.h"
#include "tests/uicontrols/ControlsTestWindow.h"
#include "tests/uicontrols/HeaderTestList.h"
#include "ui/controls/Button.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/GlyphImages.h"

#include <gtest/gtest.h>
// After the test library, whose names the X headers would clash with.

#include <array>
#include <memory>
#include <string>

namespace {

using dockingtest::BuildDir;
using dockingtest::DockingLook;
using uicontrolstest::ClientOnScreen;
namespace input = platform::user::input;

// A result list as the program shows one: sorted by size descending, then by name as a second
// mark, the sorted column tinted.
void BuildListScene(CWnd& parent, uicontrolstest::CTestList& list) {
    // A failed ASSERT here leaves only this helper, not the test that called it; the checks after
    // the call then fail in their turn.
    ASSERT_TRUE(list.Make(&parent, CRect(10, 10, 510, 230)));
    list.InsertColumn(0, L"Name", LVCFMT_LEFT, 150);
    list.InsertColumn(1, L"Folder", LVCFMT_LEFT, 190);
    list.InsertColumn(2, L"Size", LVCFMT_RIGHT, 70);
    list.InsertColumn(3, L"A heading too long for it", LVCFMT_LEFT, 90);
    list.AddRows({{L"track01.mp3", L"/home/user/music/", L"4 812 KB", L"Mar, 04, 2025"},
                  {L"cover.jpg", L"/home/user/music/art/", L"212 KB", L"Mar, 04, 2025"},
                  {L"notes.txt", L"/home/user/", L"2 KB", L"Apr, 11, 2025"},
                  {L"track02.mp3", L"/home/user/music/", L"5 007 KB", L"Mar, 04, 2025"},
                  {L"album.m3u", L"/home/user/music/", L"1 KB", L"May, 23, 2025"},
                  {L"readme.md", L"/home/user/docs/", L"9 KB", L"Apr, 11, 2025"}});
    // Multiple sorting has to be on before SortByTheMouse, or the Shift-click on Size could not
    // leave Name its mark.
    list.header.EnableMultipleSort();
    list.EnableMarkSortedColumn(TRUE);
    input::PumpUntilIdle();
}

// Clicks Name, then Shift-clicks Size: Size sorted descending, Name keeps its mark.
void SortByTheMouse(uicontrolstest::CTestList& list) {
    // The header reports item rectangles in its own client coordinates; the mouse needs them on
    // the screen.
    const auto heading = [&](int iColumn) {
        CRect rect;
        list.header.GetItemRect(iColumn, rect);
        list.header.ClientToScreen(rect);
        return rect.CenterPoint();
    };
    // The clock stands still unless moved, so a second is added before each press to keep two
    // clicks from being taken for a double click.
    platform::kernel::Clock::Advance(1000);
    dockingtest::Press(heading(0));
    dockingtest::Release();
    // Shift is pressed and the queue emptied before the click, and it is let go only after the
    // button is up, so the whole click counts as a Shift-click.
    input::PressKey(VK_SHIFT);
    input::PumpUntilIdle();
    platform::kernel::Clock::Advance(1000);
    dockingtest::Press(heading(2));
    dockingtest::Release();
    input::ReleaseKey(VK_SHIFT);
    input::PumpUntilIdle();
    // The pointer is parked on Folder, the heading between the two sorted ones.
    dockingtest::MoveTo(heading(1));
}

// Buttons in every state a user meets.
struct ButtonScene {
    // The values index both the array of buttons and the table in BuildButtonScene, so a new state
    // needs a row at the same place in that table. Count stays last, as it gives the size of both.
    enum { Normal, Hot, Pressed, Checked, Default, Disabled, SemiFlat, Flat, Image, Radio1, Radio2, Count };
    std::array<CQXVPButton, Count> buttons;
};

void BuildButtonScene(CWnd& parent, ButtonScene& scene) {
    struct SceneButton {
        const wchar_t* text;
        DWORD style;
        int flatStyle;
    };
    // One row for each ButtonScene value, in the same order. WS_GROUP on the first radio button
    // starts the group in which the two exclude each other.
    const SceneButton sceneButtons[ButtonScene::Count] = {
        {L"Normal", BS_PUSHBUTTON, CQXVPButton::BUTTONSTYLE_3D},
        {L"Hot (flat)", BS_PUSHBUTTON, CQXVPButton::BUTTONSTYLE_FLAT},
        {L"Pressed", BS_PUSHBUTTON, CQXVPButton::BUTTONSTYLE_3D},
        {L"Checked", BS_AUTOCHECKBOX, CQXVPButton::BUTTONSTYLE_3D},
        {L"Default", BS_PUSHBUTTON, CQXVPButton::BUTTONSTYLE_3D},
        {L"Disabled", BS_PUSHBUTTON, CQXVPButton::BUTTONSTYLE_3D},
        {L"Semi-flat", BS_PUSHBUTTON, CQXVPButton::BUTTONSTYLE_SEMIFLAT},
        {L"Flat, away", BS_PUSHBUTTON, CQXVPButton::BUTTONSTYLE_FLAT},
        {L"With image", BS_PUSHBUTTON, CQXVPButton::BUTTONSTYLE_3D},
        {L"Radio one", BS_AUTORADIOBUTTON | WS_GROUP, CQXVPButton::BUTTONSTYLE_3D},
        {L"Radio two", BS_AUTORADIOBUTTON, CQXVPButton::BUTTONSTYLE_3D},
    };
    for (int i = 0; i < ButtonScene::Count; ++i) {
        CQXVPButton& button = scene.buttons[i];
        button.m_nFlatStyle = sceneButtons[i].flatStyle;
        // Four buttons to a row, 125 pixels apart across and 45 down. Radio one, number 9, falls
        // in column 1 of row 2, at (145, 110).
        const CRect rect(CPoint(20 + (i % 4) * 125, 20 + (i / 4) * 45), CSize(110, 30));
        ASSERT_TRUE(button.Create(sceneButtons[i].text,
                                  WS_CHILD | WS_VISIBLE | WS_TABSTOP | sceneButtons[i].style, rect, &parent,
                                  600 + i));
    }
    scene.buttons[ButtonScene::Image].SetStdImage(CQXVPGlyphImages::ArrowRight);
    scene.buttons[ButtonScene::Disabled].EnableWindow(FALSE);
    input::PumpUntilIdle();
    // Same spacing in time as in SortByTheMouse: the clock is moved on so that clicks on
    // neighbouring buttons stay single.
    const auto click = [](CQXVPButton& button) {
        platform::kernel::Clock::Advance(1000);
        dockingtest::Press(ClientOnScreen(button).CenterPoint());
        dockingtest::Release();
    };
    // The check box and the second radio button get their state from real clicks, not from a
    // setter, so the picture shows what a user's mouse would leave.
    click(scene.buttons[ButtonScene::Checked]);
    click(scene.buttons[ButtonScene::Radio2]);
    ::SetFocus(scene.buttons[ButtonScene::Default].GetSafeHwnd());
    // Moving comes last because the clicks above take the pointer elsewhere, and the flat button
    // is highlighted only while the pointer is on it.
    dockingtest::MoveTo(ClientOnScreen(scene.buttons[ButtonScene::Hot]).CenterPoint());
}

// Runs each scene once for every look; the parameter supplies both the look to switch to and the
// ending of the picture's name.
class ControlsGalleryTest : public uicontrolstest::ControlsTest,
                            public ::testing::WithParamInterface<DockingLook> {
protected:
    void SetUp() override {
        // The base fixture comes first: it makes the parent window whose handle UseLook is given,
        // and it resets the visual manager, which would undo a look chosen earlier.
        ControlsTest::SetUp();
        CQXVPButton::EnableVisualManagerLook(TRUE);
        dockingtest::UseLook(GetParam(), m_parent.GetSafeHwnd());
    }

    void Save(const std::string& scene) {
        // Painting still waiting in the queue has to be done before the screen is copied.
        input::PumpUntilIdle();
        CRect area = ClientOnScreen(m_parent);
        const std::string name = "uicontrols-" + scene + "-" + GetParam().name + ".png";
        EXPECT_TRUE(uitest::SavePicture(name, area));
    }
};

TEST_P(ControlsGalleryTest, ASortedListWithTwoMarksAndItsColumnTinted) {
    uicontrolstest::CTestList list;
    BuildListScene(m_parent, list);
    SortByTheMouse(list);
    // -1 is descending. Both columns carry it after one click each, and Size, clicked last, is the
    // one GetSortColumn names.
    EXPECT_EQ(list.header.GetColumnState(0), -1);
    EXPECT_EQ(list.header.GetColumnState(2), -1);
    EXPECT_EQ(list.GetSortColumn(), 2);
    EXPECT_EQ(list.RowTexts(), (std::vector<std::wstring>{L"track02.mp3", L"track01.mp3", L"cover.jpg",
                                                          L"readme.md", L"notes.txt", L"album.m3u"}))
        << "the largest file first";
    Save("list");
}

TEST_P(ControlsGalleryTest, ButtonsInTheirStates) {
    ButtonScene scene;
    BuildButtonScene(m_parent, scene);
    // These checks come before the picture, so that a wrong scene is reported as such and not just
    // seen in the image.
    EXPECT_TRUE(scene.buttons[ButtonScene::Hot].IsHighlighted());
    EXPECT_TRUE(scene.buttons[ButtonScene::Checked].IsChecked());
    EXPECT_TRUE(scene.buttons[ButtonScene::Radio2].IsChecked());
    Save("buttons");

    // The button is held down while the picture is taken and let go only afterwards; releasing
    // first would show it at rest again.
    dockingtest::Press(ClientOnScreen(scene.buttons[ButtonScene::Pressed]).CenterPoint());
    EXPECT_TRUE(scene.buttons[ButtonScene::Pressed].IsPressed());
    Save("buttons-pressed");
    dockingtest::Release();
}

INSTANTIATE_TEST_SUITE_P(Looks, ControlsGalleryTest, ::testing::ValuesIn(dockingtest::DockingLooks()),
                         [](const ::testing::TestParamInfo<DockingLook>& info) {
                             // The look's name becomes part of the test's name, so it has to be
                             // unique and made of letters, digits and underscores only.
                             return std::string(info.param.name);
                         });

// Both scenes once on an X server of the test's own, made with the mouse there.
TEST(ControlsGalleryX11Test, TheListAndTheButtonsOnAnXServer) {
    if (displaytest::XvfbServer::Binary().empty())
        GTEST_SKIP() << "Xvfb is not installed; the controls are not shown on X11";
    // Declared outside the block below so that the windows in it are gone before the display they
    // are shown on.
    auto x = std::make_unique<displaytest::XvfbDisplay>();
    ASSERT_EQ(x->Failure(), "");
    // This test has no fixture, so it stops the clock itself; the clicks in the two scenes count
    // on moving it by hand. It runs freely again at the end.
    platform::kernel::Clock::SetManual(30'000'000);
    // The look switch is shared by all buttons of the process, so its former value is kept and put
    // back for the tests that follow.
    const BOOL bSavedLook = CQXVPButton::IsVisualManagerLook();
    CQXVPButton::EnableVisualManagerLook(TRUE);
    {
        uicontrolstest::CCommandRecorder listWindow;
        ASSERT_TRUE(listWindow.Make(CRect(40, 40, 560, 280)));
        uicontrolstest::CTestList list;
        BuildListScene(listWindow, list);
        uicontrolstest::CCommandRecorder buttonWindow;
        // The second window starts at 320, below the first one's bottom at 280. Neither covers the
        // other, so clicks and pictures reach both.
        ASSERT_TRUE(buttonWindow.Make(CRect(40, 320, 560, 480)));
        ButtonScene scene;
        BuildButtonScene(buttonWindow, scene);
        // Sorting comes after the buttons are built, so here the pointer ends on the list's header
        // and not on the flat button.
        SortByTheMouse(list);
        EXPECT_EQ(list.GetSortColumn(), 2);

        const COLORREF face = GlobalDataInstance().colorBtnFace;
        // Five pixels in from the corner lies outside the first button, which starts at (20, 20),
        // so the bare background is read there.
        const CPoint probe = ClientOnScreen(buttonWindow).TopLeft() + CPoint(5, 5);
        // Drawing reaches the server with a delay, so the pixel is waited for instead of being
        // read once.
        EXPECT_EQ(displaytest::WaitForScreenPixel(x->Probe(), probe, face), face)
            << "the buttons reached the server";
        const COLORREF tint = list.GetMarkedColumnColor();
        CRect cell;
        // Row 0 of the Size column. Its text is aligned right, which leaves the top left corner of
        // the cell showing the plain tint.
        list.GetSubItemRect(0, 2, LVIR_BOUNDS, cell);
        list.ClientToScreen(cell);
        EXPECT_EQ(displaytest::WaitForScreenPixel(x->Probe(), cell.TopLeft() + CPoint(3, 2), tint), tint)
            << "the sorted, tinted list reached the server";

        for (const auto& [window, name] :
             {std::pair<CWnd*, const char*>{&listWindow, "uicontrols-list-x11.png"},
              std::pair<CWnd*, const char*>{&buttonWindow, "uicontrols-buttons-x11.png"}}) {
            CRect area = ClientOnScreen(*window);
            EXPECT_TRUE(uitest::SavePicture(x->Probe(), name, area));
        }
        // The windows are destroyed and the queue emptied while their objects and the display
        // still exist.
        listWindow.DestroyWindow();
        buttonWindow.DestroyWindow();
        input::PumpUntilIdle();
    }
    CQXVPButton::EnableVisualManagerLook(bSavedLook);
    platform::kernel::Clock::SetAutomatic();
}

} // namespace
