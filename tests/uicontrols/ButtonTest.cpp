// The framework's push button, check box and radio button under the mouse and the keyboard,
// through the input queue on the test clock: the click reaching the parent once, the hot, pressed,
// checked, default and disabled states as the screen shows them, the radio group, auto-repeat and
// the command sent on the press; and the themed look drawing the button from its state.

#include "ui/controls/Button.h"
#include "platform/afx/ClientDC.h"
#include "platform/afx/ScriptedUser.h"
#include "platform/controls/CommCtrl.h"
#include "platform/gdi/Brush.h"
#include "platform/kernel/Clock.h"
#include "platform/user/Cursor.h"
#include "platform/user/WindowApi.h"
#include "tests/uicontrols/ControlsTestWindow.h"
#include "tests/uifoundation/FakeThemeLibrary.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/VisualManager2003.h"

#include <optional>

namespace {

using dockingtest::MoveTo;
using dockingtest::Press;
using dockingtest::Release;
using uicontrolstest::ClientOnScreen;
using uicontrolstest::Command;
using uicontrolstest::CountScreenPixels;
using uicontrolstest::IsDark;
namespace input = platform::user::input;
using platform::kernel::Clock;

using Commands = std::vector<Command>;

// Make gives this id unless told otherwise. Tests with several controls count up from it (kId + 1,
// and kId to kId + 3 in the radio fixture), so a recorded command names its sender.
constexpr UINT kId = 501;

// The smallest rectangle holding the area's dark pixels; empty when there are none.
CRect InkBounds(const CRect& area) {
    // One screenshot serves the whole scan, so every pixel compared comes from the same moment.
    const auto screen = platform::display::Screenshot();
    CRect bounds(0, 0, 0, 0);
    for (int y = area.top; y < area.bottom; ++y) {
        const BYTE* row = screen->Row(y);
        for (int x = area.left; x < area.right; ++x) {
            // A pixel takes four bytes, in the order blue, green, red, so for x = 5 the red byte
            // is row[22], green row[21] and blue row[20].
            if (!IsDark(RGB(row[4 * x + 2], row[4 * x + 1], row[4 * x])))
                continue;
            // The first dark pixel replaces the empty rectangle outright; taking the minimum with
            // its zeros would pull the box to the screen's origin. Right and bottom are exclusive:
            // dark pixels at (30, 25) and (34, 27) give (30, 25, 35, 28).
            bounds = bounds.IsRectEmpty()
                         ? CRect(x, y, x + 1, y + 1)
                         : CRect(std::min<int>(bounds.left, x), std::min<int>(bounds.top, y),
                                 std::max<int>(bounds.right, x + 1), std::max<int>(bounds.bottom, y + 1));
        }
    }
    return bounds;
}

// Adds to the controls fixture what button tests share: the look switched off at the start and
// restored at the end, a scripted user for the keyboard, and probes for the pixels where the
// button's two frames lie.
class ButtonTest : public uicontrolstest::ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        // The look switch is static, so it belongs to all buttons and outlives a test. It is saved
        // here and put back in TearDown, whatever the test set in between.
        m_bSavedLook = CQXVPButton::IsVisualManagerLook();
        CQXVPButton::EnableVisualManagerLook(FALSE);
    }
    void TearDown() override {
        // The scripted user goes first, before the base class takes down what it had set up
        // earlier.
        m_user.reset();
        ControlsTest::TearDown();
        CQXVPButton::EnableVisualManagerLook(m_bSavedLook);
    }

    // Pumps after creating, so the button is painted before a test reads the screen. Fields that
    // must already count at creation, such as m_nFlatStyle or m_bSendOnPress, are set by the tests
    // before calling this.
    void Make(CQXVPButton& button, LPCTSTR text, DWORD style, const CRect& rect, UINT nID = kId) {
        ASSERT_TRUE(button.Create(text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, rect, &m_parent, nID));
        input::PumpUntilIdle();
    }
    // A key typed to the focus window, handled as the program's loop handles it.
    void Type(BYTE vk) {
        // Made at the first key and kept until TearDown, so tests that use the mouse alone run
        // without one. Code that uses m_user directly must come after a call to Type or make it
        // the same way.
        if (!m_user)
            m_user.emplace();
        input::TypeKey(vk);
        m_user->WaitForIdle();
    }
    // The client area's very first pixel, which lies on the outer frame; it tells raised, sunken
    // and borderless apart.
    static COLORREF Corner(const CWnd& button) {
        return dockingtest::ScreenPixel(ClientOnScreen(button).TopLeft());
    }
    // One pixel further in each way, on the second frame.
    static COLORREF Inner(const CWnd& button) {
        return dockingtest::ScreenPixel(ClientOnScreen(button).TopLeft() + CPoint(1, 1));
    }
    // For the usual button at (20, 20, 120, 46) this is (150, 76) in the parent, clear of it and
    // also of a second button placed at y 60 to 86.
    static CPoint Outside(const CWnd& button) {
        return ClientOnScreen(button).BottomRight() + CPoint(30, 30);
    }

    // Empty until a key is typed or a tooltip is waited for.
    std::optional<platform::afx::ScriptedUser> m_user;
    BOOL m_bSavedLook = FALSE;
};

TEST_F(ButtonTest, AClickReachesTheParentOnceAndAReleaseOutsideReportsNothing) {
    // The whole sequence runs with the drawing look off and on, as the clicks must not depend on
    // it. Each round's button is destroyed at the end of the round, which frees the id for the
    // next.
    for (const BOOL lookOn : {FALSE, TRUE}) {
        CQXVPButton::EnableVisualManagerLook(lookOn);
        CQXVPButton button;
        Make(button, L"Add", BS_PUSHBUTTON, CRect(20, 20, 120, 46));
        const CPoint center = ClientOnScreen(button).CenterPoint();

        ClickAt(center);
        EXPECT_EQ(m_parent.commands, (Commands{{kId, BN_CLICKED}})) << "look " << lookOn;

        m_parent.commands.clear();
        // The test clock moves on a second, so this press at the same point is not paired with the
        // click before it as a double click.
        Clock::Advance(1000);
        Press(center);
        MoveTo(Outside(button));
        Release();
        EXPECT_TRUE(m_parent.commands.empty()) << "released outside, look " << lookOn;
        // IsPushed tells whether a press is still going on, while IsPressed, used below, follows
        // whether the pointer is on the button during it.
        EXPECT_FALSE(button.IsPushed());

        Clock::Advance(1000);
        Press(center);
        MoveTo(Outside(button));
        EXPECT_FALSE(button.IsPressed()) << "off the button it is drawn up";
        // Three pixels right of the centre is still well inside the 100 pixel wide button.
        MoveTo(center + CPoint(3, 0));
        EXPECT_TRUE(button.IsPressed()) << "back on it, down again";
        Release();
        EXPECT_EQ(m_parent.commands, (Commands{{kId, BN_CLICKED}})) << "left and came back, look " << lookOn;
        // Emptied so that the round with the look on compares against its own commands only.
        m_parent.commands.clear();
    }
}

TEST_F(ButtonTest, ADoubleClickIsTwoClicks) {
    CQXVPButton button;
    Make(button, L"+", BS_PUSHBUTTON, CRect(20, 20, 60, 46));
    Clock::Advance(1000);
    // Windows can deliver the second press of a double click as a message of its own kind. The
    // button must count it as an ordinary press, or quick clicking would lose every other click.
    input::DoubleClick(ClientOnScreen(button).CenterPoint());
    input::PumpUntilIdle();
    EXPECT_EQ(m_parent.commands, (Commands{{kId, BN_CLICKED}, {kId, BN_CLICKED}}));
    EXPECT_FALSE(button.IsPushed());
}

TEST_F(ButtonTest, TheBorderAndTheHotStateFollowTheStyleAndTheLooksSwitch) {
    const QXVGlobalData& data = GlobalDataInstance();
    struct Case {
        const char* name;
        int style;
        BOOL lookOn;
        BOOL hotTracked;
        COLORREF corner; // outer frame, away and hot
        COLORREF cornerHot;
        COLORREF inner; // second frame, away and hot
        COLORREF innerHot;
    };
    // The flat style has no frame until it is hot, when only the outer one appears. The semi-flat
    // style shows both frames away and drops the inner one to the face colour when hot. The last
    // row differs from the first only in the look: it tracks the mouse, yet its pixels stay the
    // same.
    const Case cases[] = {
        {"3-D", CQXVPButton::BUTTONSTYLE_3D, FALSE, FALSE, data.colorBtnHighlight, data.colorBtnHighlight,
         data.colorBtnLight, data.colorBtnLight},
        {"flat", CQXVPButton::BUTTONSTYLE_FLAT, FALSE, TRUE, data.colorBtnFace, data.colorBtnHighlight,
         data.colorBtnFace, data.colorBtnFace},
        {"semi-flat", CQXVPButton::BUTTONSTYLE_SEMIFLAT, FALSE, TRUE, data.colorBtnHighlight,
         data.colorBtnHighlight, data.colorBtnLight, data.colorBtnFace},
        {"none", CQXVPButton::BUTTONSTYLE_NOBORDERS, FALSE, FALSE, data.colorBtnFace, data.colorBtnFace,
         data.colorBtnFace, data.colorBtnFace},
        {"3-D in the look", CQXVPButton::BUTTONSTYLE_3D, TRUE, TRUE, data.colorBtnHighlight,
         data.colorBtnHighlight, data.colorBtnLight, data.colorBtnLight},
    };
    for (const Case& c : cases) {
        CQXVPButton::EnableVisualManagerLook(c.lookOn);
        CQXVPButton button;
        button.m_nFlatStyle = c.style;
        Make(button, L"Hot", BS_PUSHBUTTON, CRect(20, 20, 120, 46));
        // The away colours mean something only with the pointer known to be off the button,
        // wherever it stood before.
        MoveTo(Outside(button));
        EXPECT_EQ(Corner(button), c.corner) << c.name;
        EXPECT_EQ(Inner(button), c.inner) << c.name;

        MoveTo(ClientOnScreen(button).CenterPoint());
        EXPECT_EQ(button.IsHighlighted(), c.hotTracked) << c.name;
        // The flag the class keeps and the answer to the standard message must agree, since
        // callers may ask either way.
        EXPECT_EQ((button.SendMessage(BM_GETSTATE) & BST_HOT) != 0, c.hotTracked != FALSE) << c.name;
        EXPECT_EQ(Corner(button), c.cornerHot) << c.name << " hot";
        EXPECT_EQ(Inner(button), c.innerHot) << c.name << " hot";

        MoveTo(Outside(button));
        EXPECT_FALSE(button.IsHighlighted()) << c.name << " left";
        EXPECT_EQ(Corner(button), c.corner) << c.name << " left";
        EXPECT_EQ(::GetCapture(), nullptr) << "a hot-tracked button lets the mouse go when it leaves";
    }
}

TEST_F(ButtonTest, HeldDownTheButtonIsSunkenWithItsContentMovedDownRight) {
    const QXVGlobalData& data = GlobalDataInstance();
    CQXVPButton button;
    Make(button, L"Press", BS_PUSHBUTTON, CRect(20, 20, 120, 46));
    const CRect area = ClientOnScreen(button);
    CRect face = area; // inside the two frames, whose dark lines are no text
    // Cuts the 100 x 26 button down to 94 x 20, which leaves out both frames but keeps room for
    // the text to shift within the area.
    face.DeflateRect(3, 3);
    MoveTo(Outside(button));
    const CRect inkUp = InkBounds(face);
    // Without any text found, comparing the two positions below would prove nothing.
    ASSERT_FALSE(inkUp.IsRectEmpty());

    Press(area.CenterPoint());
    EXPECT_TRUE(button.IsPressed());
    EXPECT_NE(button.SendMessage(BM_GETSTATE) & BST_PUSHED, 0u);
    EXPECT_EQ(Corner(button), data.colorBtnShadow) << "a sunken frame";
    EXPECT_EQ(Inner(button), data.colorBtnDarkShadow);
    const CRect inkDown = InkBounds(face);
    EXPECT_EQ(inkDown.TopLeft(), inkUp.TopLeft() + CPoint(2, 2)) << "the text moves by the pressed offset";
    // The button is let go so that the corner shows the raised frame again, and no press is left
    // hanging at the end of the test.
    Release();
    EXPECT_EQ(Corner(button), data.colorBtnHighlight);
}

TEST_F(ButtonTest, AnAutomaticCheckBoxTogglesOnEachClickAndShowsItsCheckSunken) {
    const QXVGlobalData& data = GlobalDataInstance();
    CQXVPButton check;
    Make(check, L"Check", BS_AUTOCHECKBOX, CRect(20, 20, 120, 46));
    EXPECT_TRUE(check.IsCheckBox());
    // The button is created with BS_AUTOCHECKBOX but its type bits read back as owner-drawn. Code
    // that needs the kind must therefore ask IsCheckBox and not look at the style.
    EXPECT_EQ(check.GetStyle() & BS_TYPEMASK, BS_OWNERDRAW) << "it draws itself";
    const CPoint center = ClientOnScreen(check).CenterPoint();

    ClickAt(center);
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
    EXPECT_NE(check.SendMessage(BM_GETSTATE) & BST_CHECKED, 0u);
    // With the pointer off it and no press going on, a sunken frame can only come from the check.
    MoveTo(Outside(check));
    EXPECT_EQ(Corner(check), data.colorBtnShadow) << "checked, it stays down";
    ClickAt(center);
    EXPECT_EQ(check.GetCheck(), BST_UNCHECKED);
    MoveTo(Outside(check));
    EXPECT_EQ(Corner(check), data.colorBtnHighlight);
    EXPECT_EQ(m_parent.commands, (Commands{{kId, BN_CLICKED}, {kId, BN_CLICKED}}));

    check.SetCheck(BST_CHECKED);
    EXPECT_EQ(check.GetCheck(), BST_CHECKED) << "set from the program";
    CQXVPButton push;
    // The check box still exists, so this one takes the next id and a place below it.
    Make(push, L"Push", BS_PUSHBUTTON, CRect(20, 60, 120, 86), kId + 1);
    push.SetCheck(BST_CHECKED);
    EXPECT_EQ(push.GetCheck(), BST_UNCHECKED) << "a push button has no check";
}

TEST_F(ButtonTest, ADisabledButtonIsGreyedAndDisablingItMidPressEndsThePress) {
    const QXVGlobalData& data = GlobalDataInstance();
    CQXVPButton button;
    Make(button, L"Delete", BS_PUSHBUTTON, CRect(20, 20, 120, 46));
    const CRect area = ClientOnScreen(button);

    Press(area.CenterPoint());
    // Disabled while the mouse button is still down: the press and the capture must end here, so
    // that the release that follows finds no click to complete.
    button.EnableWindow(FALSE);
    input::PumpUntilIdle();
    EXPECT_FALSE(button.IsPushed());
    EXPECT_EQ(::GetCapture(), nullptr);
    Release();
    EXPECT_TRUE(m_parent.commands.empty());

    ClickAt(area.CenterPoint());
    EXPECT_TRUE(m_parent.commands.empty()) << "a disabled button takes no clicks";
    CRect face = area; // inside the two frames, whose dark lines are no text
    face.DeflateRect(3, 3);
    // Both counts are needed: the absence of dark pixels alone would also hold for a button that
    // drew no text at all.
    EXPECT_EQ(CountScreenPixels(face, IsDark), 0) << "no text in the button's text colour";
    EXPECT_GT(CountScreenPixels(face, data.colorGrayText), 0) << "the text is grey";
}

TEST_F(ButtonTest, TheFocusedButtonShowsItsFocusAndTakesEnterAndSpace) {
    CQXVPButton button;
    Make(button, L"Default", BS_PUSHBUTTON, CRect(20, 20, 120, 46));
    const CRect area = ClientOnScreen(button);
    // Counted before the button has the focus, as the measure for the comparison below: dots drawn
    // on the face leave fewer pixels in the face colour.
    const int faceBefore = CountScreenPixels(area, GlobalDataInstance().colorBtnFace);
    ::SetFocus(button.GetSafeHwnd());
    input::PumpUntilIdle();
    EXPECT_NE(button.SendMessage(BM_GETSTATE) & BST_FOCUS, 0u);
    EXPECT_LT(CountScreenPixels(area, GlobalDataInstance().colorBtnFace), faceBefore)
        << "the dotted focus rectangle is drawn on the face";

    Type(VK_RETURN);
    EXPECT_EQ(m_parent.commands, (Commands{{kId, BN_CLICKED}})) << "Enter, once";
    m_parent.commands.clear();
    // Press and release are sent apart to look at the button in between. It is down while Space is
    // held, but the parent hears of the click only at the release. The user waited on here was
    // made by Type above.
    input::PressKey(VK_SPACE);
    m_user->WaitForIdle();
    EXPECT_EQ(Corner(button), GlobalDataInstance().colorBtnShadow) << "held down by the Space key";
    EXPECT_NE(button.SendMessage(BM_GETSTATE) & BST_PUSHED, 0u);
    EXPECT_TRUE(m_parent.commands.empty());
    input::ReleaseKey(VK_SPACE);
    m_user->WaitForIdle();
    EXPECT_EQ(m_parent.commands, (Commands{{kId, BN_CLICKED}})) << "Space, once";
    EXPECT_EQ(Corner(button), GlobalDataInstance().colorBtnHighlight);

    // The push button's command is cleared, so the list below can show that the check box sends
    // exactly one, under its own id.
    m_parent.commands.clear();
    CQXVPButton check;
    Make(check, L"Check", BS_AUTOCHECKBOX, CRect(20, 60, 120, 86), kId + 1);
    ::SetFocus(check.GetSafeHwnd());
    Type(VK_SPACE);
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
    EXPECT_EQ(m_parent.commands, (Commands{{kId + 1, BN_CLICKED}})) << "toggled and told once";
}

// Three radios in one group and a fourth that opens the next group, stacked 30 pixels apart from y
// = 20, with the fourth at y = 120.
class RadioGroupTest : public ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        // Only the first radio carries WS_GROUP. A group runs in creation order from such a
        // control up to the next one that has the style, so the order of these calls decides who
        // belongs together.
        for (int i = 0; i < 3; ++i)
            Make(m_radios[i], L"Radio", BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0),
                 CRect(20, 20 + 30 * i, 120, 46 + 30 * i), kId + i);
        // The next group starts here.
        Make(m_after, L"After", BS_AUTORADIOBUTTON | WS_GROUP, CRect(20, 120, 120, 146), kId + 3);
        // Checked from the start, so the tests notice if unchecking the first group reaches too
        // far.
        m_after.SetCheck(BST_CHECKED);
    }
    // Returns the three states in order, so one comparison shows which radio is checked and that
    // the others are not. The fourth radio is left out and asked separately.
    std::vector<int> Checks() {
        std::vector<int> checks;
        for (CQXVPButton& radio : m_radios)
            checks.push_back(radio.GetCheck());
        return checks;
    }

    CQXVPButton m_radios[3];
    CQXVPButton m_after;
};

TEST_F(RadioGroupTest, ClickingARadioChecksItAndUnchecksTheOthersOfItsGroupOnly) {
    ClickAt(ClientOnScreen(m_radios[1]).CenterPoint());
    EXPECT_EQ(Checks(), (std::vector<int>{0, 1, 0}));
    // An automatic check box would be unchecked by a second click; a radio must not be, or its
    // group could end up with no choice.
    ClickAt(ClientOnScreen(m_radios[1]).CenterPoint());
    EXPECT_EQ(Checks(), (std::vector<int>{0, 1, 0})) << "a checked radio stays checked";
    ClickAt(ClientOnScreen(m_radios[0]).CenterPoint());
    EXPECT_EQ(Checks(), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(m_after.GetCheck(), BST_CHECKED) << "another group is left alone";
}

TEST_F(RadioGroupTest, ArrowKeysMoveTheCheckAndTheFocusSkippingDisabledRadios) {
    // The check is set by code and the list of commands is still expected to hold just the arrow
    // key's entry, so SetCheck must not report a click.
    m_radios[0].SetCheck(BST_CHECKED);
    ::SetFocus(m_radios[0].GetSafeHwnd());
    Type(VK_DOWN);
    EXPECT_EQ(Checks(), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(::GetFocus(), m_radios[1].GetSafeHwnd());
    EXPECT_EQ(m_parent.commands, (Commands{{kId + 1, BN_CLICKED}}));

    m_radios[2].EnableWindow(FALSE);
    // From the second radio the next is the third, now disabled, so the search goes on to the
    // first. It wraps inside the group and does not step into the fourth radio.
    Type(VK_RIGHT);
    EXPECT_EQ(Checks(), (std::vector<int>{1, 0, 0})) << "past the disabled one, round to the first";
    EXPECT_EQ(::GetFocus(), m_radios[0].GetSafeHwnd());
    // The other way round: before the first comes the third, which is disabled, then the second.
    Type(VK_UP);
    EXPECT_EQ(Checks(), (std::vector<int>{0, 1, 0})) << "backwards, round to the last enabled one";
    EXPECT_EQ(m_after.GetCheck(), BST_CHECKED);
}

TEST_F(ButtonTest, HeldDownAnAutoRepeatButtonRepeatsUntilItIsLeftOrReleased) {
    CQXVPButton button;
    Make(button, L"+", BS_PUSHBUTTON, CRect(20, 20, 60, 46));
    button.SetAutoRepeatDelay(100);
    const CPoint center = ClientOnScreen(button).CenterPoint();
    Press(center);
    // With a delay of 100 ms, 350 ms bring repeats at 100, 200 and 300. The press sends nothing by
    // itself, otherwise four commands would be counted.
    dockingtest::RunClock(350);
    EXPECT_EQ(m_parent.commands.size(), 3u) << "one each 100 ms";
    MoveTo(Outside(button));
    dockingtest::RunClock(300);
    EXPECT_EQ(m_parent.commands.size(), 3u) << "paused while the pointer is off it";
    MoveTo(center);
    // Another 200 ms on the button add two repeats, which takes the count from 3 to 5.
    dockingtest::RunClock(200);
    EXPECT_EQ(m_parent.commands.size(), 5u) << "going on once it is back";
    Release();
    EXPECT_EQ(m_parent.commands.size(), 6u) << "the release is a click of its own";
    // Three more intervals pass to prove that the release stopped the timer.
    dockingtest::RunClock(300);
    EXPECT_EQ(m_parent.commands.size(), 6u) << "and the repetition is over";
}

TEST_F(ButtonTest, ASendOnPressButtonTellsTheParentAtThePressAndNotAtTheRelease) {
    CQXVPButton button;
    // Moves the report from the release to the press; the release must then add nothing, or the
    // parent would act twice.
    button.m_bSendOnPress = TRUE;
    Make(button, L"Now", BS_PUSHBUTTON, CRect(20, 20, 120, 46));
    Press(ClientOnScreen(button).CenterPoint());
    EXPECT_EQ(m_parent.commands, (Commands{{kId, BN_CLICKED}}));
    Release();
    EXPECT_EQ(m_parent.commands.size(), 1u);
}

// A 16 x 16 bitmap of one colour.
HBITMAP SolidBitmap(COLORREF color) {
    CClientDC screen(nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    // Made to match the screen and not the memory DC: a new memory DC holds a one-bit bitmap, and
    // a bitmap matching that would lose the colour.
    HBITMAP hbmp = ::CreateCompatibleBitmap(screen.GetSafeHdc(), 16, 16);
    HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), hbmp);
    CBrush brush(color);
    dc.FillRect(CRect(0, 0, 16, 16), &brush);
    ::SelectObject(dc.GetSafeHdc(), old);
    // The bitmap is out of the DC again by now and belongs to the caller, who deletes it.
    return hbmp;
}

TEST_F(ButtonTest, AnImageSitsBesideOrAboveTheTextAndIsGreyedWhenDisabled) {
    const COLORREF red = RGB(220, 0, 0);
    HBITMAP hbmp = SolidBitmap(red);
    struct Case {
        const char* name;
        int position;
        // Which parts of the button show the image: its left or right third, its upper half only.
        bool left;
        bool right;
        bool top;
    };
    // An image beside the text is centred in height and so shows in both halves, which is why
    // "top" is false for the first two rows. An image above the text stays out of both side
    // thirds.
    const Case cases[] = {{"left", CQXVPButton::ImageOnLeft, true, false, false},
                          {"right", CQXVPButton::ImageOnRight, false, true, false},
                          {"top", CQXVPButton::ImageOnTop, false, false, true}};
    for (const Case& c : cases) {
        CQXVPButton button;
        button.m_nImagePosition = c.position;
        Make(button, L"Image", BS_PUSHBUTTON, CRect(20, 20, 160, 80));
        button.SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hbmp));
        input::PumpUntilIdle();
        const CRect area = ClientOnScreen(button);
        // A third of 140 is 46, which leaves a middle strip of 48 pixels for a 16 pixel image
        // above the text.
        const CRect leftThird(area.left, area.top, area.left + area.Width() / 3, area.bottom);
        const CRect rightThird(area.right - area.Width() / 3, area.top, area.right, area.bottom);
        const CRect topHalf(area.left, area.top, area.right, area.top + area.Height() / 2);
        const CRect bottomHalf(area.left, area.top + area.Height() / 2, area.right, area.bottom);
        EXPECT_EQ(CountScreenPixels(leftThird, red) > 0, c.left) << c.name;
        EXPECT_EQ(CountScreenPixels(rightThird, red) > 0, c.right) << c.name;
        // Turned round against the two checks above: it is true when no image pixel lies in the
        // lower half.
        EXPECT_EQ(CountScreenPixels(bottomHalf, red) == 0, c.top) << c.name;
        EXPECT_GT(CountScreenPixels(topHalf, red), 0) << c.name;
        EXPECT_GT(CountScreenPixels(area, IsDark), 0) << c.name << ": the text is there too";

        button.EnableWindow(FALSE);
        input::PumpUntilIdle();
        // The count is for the exact red, so an image drawn in greys leaves nothing to find.
        EXPECT_EQ(CountScreenPixels(area, red), 0) << c.name << ": disabled, the image is greyed";
    }
    ::DeleteObject(hbmp);
}

TEST_F(ButtonTest, SizeToContentMakesRoomForTheImageAndTheText) {
    CQXVPButton button;
    Make(button, L"Text", BS_PUSHBUTTON, CRect(20, 20, 60, 40));
    // With TRUE the size is only worked out and returned; the call without an argument further
    // down also resizes the window.
    const CSize textOnly = button.SizeToContent(TRUE);
    CRect rect;
    button.GetClientRect(rect);
    EXPECT_EQ(rect.Size(), CSize(40, 20)) << "only calculated, the window keeps its size";
    HBITMAP hbmp = SolidBitmap(RGB(0, 0, 255));
    button.SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hbmp));
    const CSize withImage = button.SizeToContent();
    EXPECT_EQ(withImage.cx, textOnly.cx + 16 + button.GetImageHorzMargin())
        << "the image and the gap beside it";
    // Only a lower bound, as the taller of image and text sets the height.
    EXPECT_GE(withImage.cy, 16 + 2 * button.GetVertMargin());
    button.GetClientRect(rect);
    EXPECT_EQ(rect.Size(), withImage);
    // With the image above the text the two share the width and add up in height, so the button
    // gets narrower and taller than with them side by side.
    button.m_nImagePosition = CQXVPButton::ImageOnTop;
    const CSize onTop = button.SizeToContent(TRUE);
    EXPECT_LT(onTop.cx, withImage.cx);
    EXPECT_GT(onTop.cy, withImage.cy);
    ::DeleteObject(hbmp);
}

TEST_F(ButtonTest, TheTooltipShowsAfterThePointerRestsAndNotOnceSwitchedOff) {
    CQXVPButton button;
    Make(button, L"Add", BS_PUSHBUTTON, CRect(20, 20, 120, 46));
    button.SetTooltip(L"Adds a range");
    // Rests the pointer on the button, notes whether a tip is visible, then leaves and lets a
    // second pass, so that each call starts with no tip showing and none waiting.
    const auto tipShown = [&] {
        if (!m_user)
            m_user.emplace();
        const CPoint center = ClientOnScreen(button).CenterPoint();
        input::MoveMouse(center);
        m_user->WaitForIdle();
        input::MoveMouse(center + CPoint(1, 0));
        m_user->WaitForIdle();
        // The 800 ms go by in 80 small steps with messages handled after each, so timers fire in
        // their turn as they would for a resting hand.
        for (int ms = 0; ms < 800; ms += 10) {
            Clock::Advance(10);
            m_user->WaitForIdle();
        }
        // The tooltip window may exist while hidden, so finding it is not enough and its
        // visibility is asked too.
        HWND tip = ::FindWindowW(TOOLTIPS_CLASSW, nullptr);
        const bool shown = tip != nullptr && ::IsWindowVisible(tip);
        input::MoveMouse(Outside(button));
        m_user->WaitForIdle();
        Clock::Advance(1000);
        m_user->WaitForIdle();
        return shown;
    };
    EXPECT_TRUE(tipShown());
    button.SetTooltip(nullptr);
    EXPECT_FALSE(tipShown()) << "switched off";
    button.SetTooltip(L"Adds another range");
    EXPECT_TRUE(tipShown()) << "on again";
}

TEST_F(ButtonTest, AButtonWithACursorOfItsOwnShowsItOverItself) {
    CQXVPButton button;
    Make(button, L"Link", BS_PUSHBUTTON, CRect(20, 20, 120, 46));
    // A system cursor, loaded without a module: it is shared and must not be destroyed.
    const HCURSOR hand = ::LoadCursorW(nullptr, IDC_HAND);
    button.SetMouseCursor(hand);
    MoveTo(ClientOnScreen(button).CenterPoint());
    EXPECT_EQ(::GetCursor(), hand);
    MoveTo(Outside(button));
    EXPECT_NE(::GetCursor(), hand);
}

TEST_F(ButtonTest, TheThemedLookDrawsTheButtonInTheStateTheUserSees) {
    // Records the theme's drawing calls in place of real ones. Declared before the button, it is
    // destroyed after it and so covers its whole life.
    looktest::ScopedFakeTheme fake;
    CQXVPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQXVPVisualManager2003));
    CQXVPButton::EnableVisualManagerLook(TRUE);
    CQXVPButton button;
    Make(button, L"Themed", BS_PUSHBUTTON, CRect(20, 20, 120, 46));
    // A button may be drawn several times in one step; the last draw is the one left on the
    // screen. The result is 0 when nothing was drawn, which matches none of the expected states.
    const auto lastButtonState = [&] {
        int state = 0;
        for (const looktest::ThemeDraw& draw : fake->draws)
            if (draw.themeClass == L"BUTTON" && draw.part == BP_PUSHBUTTON)
                state = draw.state;
        return state;
    };
    const CPoint center = ClientOnScreen(button).CenterPoint();
    struct Step {
        const char* what;
        std::function<void()> act;
        int state;
    };
    // The steps build on each other and must keep their order: the mouse button pressed in one is
    // released in the next, and each starts with the pointer where the last one left it.
    const Step steps[] = {
        {"away", [&] { MoveTo(Outside(button)); }, PBS_NORMAL},
        {"hot", [&] { MoveTo(center); }, PBS_HOT},
        {"pressed", [&] { Press(center); }, PBS_PRESSED},
        {"released and focused",
         [&] {
             Release();
             // Right after the release the pointer is still on the button, which would be drawn
             // hot. Once it moves off, the focus gained by the click is what shows, as the default
             // state.
             MoveTo(Outside(button));
         },
         PBS_DEFAULTED},
        {"disabled",
         [&] {
             button.EnableWindow(FALSE);
             input::PumpUntilIdle();
         },
         PBS_DISABLED},
    };
    for (const Step& step : steps) {
        // Old draws are dropped first, and the forced repaint after the step makes sure there is a
        // new one to judge, even if the step itself caused none.
        fake->draws.clear();
        step.act();
        ::RedrawWindow(button.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        EXPECT_EQ(lastButtonState(), step.state) << step.what;
    }
}

} // namespace
