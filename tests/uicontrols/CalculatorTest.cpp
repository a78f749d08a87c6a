// The calculator as a user meets it: a child control of a window, its keys clicked with the mouse
// and pressed from the keyboard through the input queue, on the test clock. Pictures of it in each
// look, with a number in memory and the pointer on a key, build/uicontrols-calculator-<look>.png,
// and once on an Xvfb of the test's own, build/uicontrols-calculator-x11.png; and in each look the
// calculator popup open under its edit, build/uicontrols-calculator-popup-<look>.png.

#include "ui/controls/Calculator.h"
#include "platform/afx/AfxMsg.h"
#include "platform/afx/ScriptedUser.h"
#include "platform/display/HeadlessDisplay.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/Picture.h"
#include "tests/support/xvfb/X11Screen.h"
#include "tests/support/xvfb/XvfbDisplay.h"
#include "tests/support/xvfb/XvfbServer.h"
#include "tests/uicontrols/ControlsTestWindow.h"
#include "ui/controls/CalculatorPopup.h"
#include "ui/controls/Edit.h"
#include "ui/foundation/GlobalData.h"

#include <gtest/gtest.h>
// After the test library, whose names the X headers would clash with.

#include <memory>
#include <string>
#include <vector>

namespace {

using dockingtest::BuildDir;
using uicontrolstest::ClientOnScreen;
namespace input = platform::user::input;

// A calculator that keeps the extra keys it was told of.
class CTestCalculator : public CQXVPCalculator {
public:
    // Extra-key ids in the order the keys were pressed, so a test can check both which keys
    // reached the owner and in what sequence.
    std::vector<UINT> userCommands;

protected:
    // The base version is not called: here an extra key has no effect beyond being recorded.
    void OnUserCommand(UINT uiCmd) override { userCommands.push_back(uiCmd); }
};

// Other controls made by these tests take this id plus 1 or plus 5, so each sibling under one
// parent has an id of its own.
constexpr UINT kCalculatorId = 700;

// The middle of the key with the text, on the screen.
CPoint KeyOnScreen(const CQXVPCalculator& calculator, const wchar_t* text) {
    // The search starts at 1 because item 0 is the number display, not a key. The first key with
    // exactly this text wins, so the text has to match the key's label in full.
    for (int i = 1; i < calculator.GetCount(); ++i) {
        if (calculator.GetButtonText(i) == text) {
            CRect rect;
            calculator.GetItemRect(i, rect);
            calculator.ClientToScreen(rect);
            return rect.CenterPoint();
        }
    }
    // This failure does not stop the test: the caller goes on with the point (0, 0) and clicks
    // there, so later failures in the same test may only follow from this one.
    ADD_FAILURE() << "no key " << std::wstring(text).size() << " characters long";
    return CPoint(0, 0);
}

// Finds an item by index instead of by text, which also reaches the display at index 0 and the
// extra keys that come after the standard ones.
CRect KeyRectOnScreen(const CQXVPCalculator& calculator, int iIndex) {
    CRect rect;
    calculator.GetItemRect(iIndex, rect);
    calculator.ClientToScreen(rect);
    return rect;
}

class CalculatorTest : public uicontrolstest::ControlsTest {
protected:
    // The base fixture goes first because the calculator is made as a child of m_parent. The queue
    // is then emptied so that the tests start with the control settled and its key rectangles
    // ready to be read.
    void SetUp() override {
        ControlsTest::SetUp();
        ASSERT_TRUE(m_calculator.CreateControl(&m_parent, CRect(10, 10, 230, 240), kCalculatorId));
        input::PumpUntilIdle();
    }

    // The key's place is looked up again for every click, so clicks still land correctly after the
    // layout has changed, as it does when extra keys are added.
    void Click(const wchar_t* key) { ClickAt(KeyOnScreen(m_calculator, key)); }
    void ClickKeys(std::initializer_list<const wchar_t*> keys) {
        for (const wchar_t* key : keys)
            Click(key);
    }
    // Types into the calculator as the program's own loop hands keys over.
    void Type(const wchar_t* text) {
        // The typed characters only enter the input queue here. Nothing reaches the calculator
        // until the loop in the next statement has run, so a test may read the display only after
        // this method returns.
        input::TypeText(text);
        m_user.WaitForIdle();
    }
    void PressKey(BYTE vk) {
        input::TypeKey(vk);
        m_user.WaitForIdle();
    }
    std::wstring Shown() const { return m_calculator.GetDisplayText().GetString(); }

    CTestCalculator m_calculator;
    platform::afx::ScriptedUser m_user;
};

TEST_F(CalculatorTest, ClickedKeysComputeAChain) {
    EXPECT_EQ(Shown(), L"0");
    // 1 and 2 join into 12, and 12 + 3 gives 15. The next = has no new operand and repeats "+ 3",
    // giving 18.
    ClickKeys({L"1", L"2", L"+", L"3", L"="});
    EXPECT_EQ(Shown(), L"15");
    Click(L"=");
    EXPECT_EQ(Shown(), L"18") << "a second = adds the last operand again";
    // C drops the finished chain first, so that 5 / 0 is computed on its own and not as a
    // continuation of 18.
    ClickKeys({L"C", L"5", L"/", L"0", L"="});
    EXPECT_EQ(Shown(), L"Error");
    ClickKeys({L"7", L"+"});
    EXPECT_EQ(Shown(), L"Error") << "only CE and C are taken while an error shows";
    Click(L"CE");
    EXPECT_EQ(Shown(), L"0");
    EXPECT_TRUE(m_parent.commands.empty()) << "the keys send no commands to the window";
}

TEST_F(CalculatorTest, ThePressedKeyCountsOnlyWhenReleasedOnIt) {
    // The button goes down on one key and comes up on another. Neither may enter a digit: the
    // display would show 7 if the press counted and 8 if the release did.
    dockingtest::Press(KeyOnScreen(m_calculator, L"7"));
    dockingtest::MoveTo(KeyOnScreen(m_calculator, L"8"));
    dockingtest::Release();
    EXPECT_EQ(Shown(), L"0");
    Click(L"7");
    EXPECT_EQ(Shown(), L"7");
}

TEST_F(CalculatorTest, TheKeyboardPressesTheKeys) {
    ::SetFocus(m_calculator.GetSafeHwnd());
    // Keys go to the focused window, which is why the focus is set first. Return then serves as
    // the = key.
    Type(L"12*3");
    PressKey(VK_RETURN);
    EXPECT_EQ(Shown(), L"36");
    // After a result, the first digit starts a new number: 36 is replaced, not extended to 362.
    Type(L"2,5");
    EXPECT_EQ(Shown(), L"2.5") << "a comma types the decimal point";
    // Backspace takes off one typed character, so the 5 goes but the decimal point stays.
    PressKey(VK_BACK);
    EXPECT_EQ(Shown(), L"2.");
    // Changing the sign turns the entry into a value, and the dangling point of "2." is gone from
    // the display.
    PressKey(0x78); // F9
    EXPECT_EQ(Shown(), L"-2");

    // The 16 has to replace the -2 left by the sign change. Were it appended, the root would be
    // taken of a negative number and could not be 4.
    Type(L"16@");
    EXPECT_EQ(Shown(), L"4") << "@ takes the square root";
    Type(L"r");
    EXPECT_EQ(Shown(), L"0.25") << "r without Ctrl is the reciprocal";
    // The memory starts at zero, so adding the displayed 0.25 leaves exactly 0.25 in it. That
    // value is an exact binary fraction, which lets the test compare doubles for equality.
    m_user.PressKeys({VK_CONTROL}, 'P');
    m_user.WaitForIdle();
    EXPECT_EQ(m_calculator.GetMemory(), 0.25) << "Ctrl+P adds to the memory";
    // Only the display is cleared here. The memory has to survive, because the recall that follows
    // brings 0.25 back.
    PressKey(VK_ESCAPE);
    EXPECT_EQ(Shown(), L"0") << "Escape clears a free-standing calculator";
    // The same letter as the reciprocal key: only Ctrl decides between the two meanings.
    m_user.PressKeys({VK_CONTROL}, 'R');
    m_user.WaitForIdle();
    EXPECT_EQ(Shown(), L"0.25") << "Ctrl+R recalls the memory";
    m_user.PressKeys({VK_CONTROL}, 'L');
    m_user.WaitForIdle();
    EXPECT_EQ(m_calculator.GetMemory(), 0);
    Type(L"9");
    PressKey(VK_DELETE);
    EXPECT_EQ(Shown(), L"0");
}

TEST_F(CalculatorTest, ExtraKeysFollowTheStandardOnesAndReachTheOwner) {
    // Taken before the extra keys are added, so it is also the index of the first extra key
    // afterwards.
    const int nStandard = m_calculator.GetCount();
    CStringList extra;
    // The ampersand marks T as the key's access letter, which the typed "t" further down relies
    // on.
    extra.AddTail(L"&Tax");
    extra.AddTail(L"Round");
    m_calculator.SetAdditionalCommands(extra);
    input::PumpUntilIdle();
    // Stops the test on a wrong count, since the indexes nStandard and nStandard + 1 used below
    // would not exist.
    ASSERT_EQ(m_calculator.GetCount(), nStandard + 2);
    const CRect last = KeyRectOnScreen(m_calculator, nStandard - 1);
    const CRect first = KeyRectOnScreen(m_calculator, nStandard);
    EXPECT_GT(first.top, last.top) << "the extra keys start a line of their own";
    // PtInRect leaves out the right and bottom edges of a rectangle, so the corner is moved in by
    // one pixel. Without that, a key ending exactly at the control's edge would count as outside.
    EXPECT_TRUE(ClientOnScreen(m_calculator)
                    .PtInRect(KeyRectOnScreen(m_calculator, nStandard + 1).BottomRight() - CSize(1, 1)))
        << "and fit in the control";

    // Round takes the place of = here: 2 + 3 becomes 5 before the extra key's command is reported.
    ClickKeys({L"2", L"+", L"3", L"Round"});
    EXPECT_EQ(Shown(), L"5") << "the pending addition is finished first";
    ::SetFocus(m_calculator.GetSafeHwnd());
    // The ids count up from 100 in list order: Tax is 100 and Round is 101. Round was clicked
    // before t was typed, hence 101 comes first in the expected list.
    Type(L"t");
    EXPECT_EQ(m_calculator.userCommands, (std::vector<UINT>{101, 100}));
}

// A window that keeps the prompts its children ask the status bar to show.
class CPromptRecorder : public uicontrolstest::CCommandRecorder {
public:
    // The wParam of each prompt message, which is the id whose text the status bar should show.
    std::vector<WPARAM> prompts;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The message is noted and then still passed on, so the window handles it as it would
        // without the recorder.
        if (message == WM_SETMESSAGESTRING)
            prompts.push_back(wParam);
        return CCommandRecorder::WindowProc(message, wParam, lParam);
    }
};

TEST_F(CalculatorTest, ThePointerOnAnyKeyShowsTheCalculatorsPrompt) {
    CPromptRecorder window;
    ASSERT_TRUE(window.Make(CRect(600, 80, 860, 340)));
    CQXVPCalculator calculator;
    ASSERT_TRUE(calculator.CreateControl(&window, CRect(10, 10, 230, 240), kCalculatorId + 5));
    input::PumpUntilIdle();
    // Two moves onto two different keys. The expected list has exactly two entries, so moving to
    // another key has to ask for the prompt again even though the id is unchanged.
    dockingtest::MoveTo(KeyOnScreen(calculator, L"7"));
    dockingtest::MoveTo(KeyOnScreen(calculator, L"CE"));
    EXPECT_EQ(window.prompts, (std::vector<WPARAM>{kCalculatorId + 5, kCalculatorId + 5}))
        << "the calculator's own id, whichever key is hot";
    // The parent takes its child window down with it while both C++ objects still exist. The queue
    // is then drained so that no message is left for a window that is gone.
    window.DestroyWindow();
    input::PumpUntilIdle();
}

// The scene of the pictures: 12 + 3 = with the result added to the memory, the pointer on "8".
void BuildPictureScene(CQXVPCalculator& calculator) {
    // M+ comes after =, so the memory receives the result 15 and not the operand 3.
    for (const wchar_t* key : {L"1", L"2", L"+", L"3", L"=", L"M+"}) {
        // The clock moves on by a second before every press, which keeps the clicks apart in time.
        platform::kernel::Clock::Advance(1000);
        dockingtest::Press(KeyOnScreen(calculator, key));
        dockingtest::Release();
    }
    // The pointer is left on the key without a press, so the picture shows that key highlighted
    // while the number stays at 15.
    dockingtest::MoveTo(KeyOnScreen(calculator, L"8"));
}

class CalculatorLookTest : public CalculatorTest,
                           public ::testing::WithParamInterface<dockingtest::DockingLook> {
protected:
    // The look is applied after the calculator exists, because it needs the parent's window
    // handle. The tests thus also depend on a live control taking on a changed look.
    void SetUp() override {
        CalculatorTest::SetUp();
        dockingtest::UseLook(GetParam(), m_parent.GetSafeHwnd());
    }
};

// One channel must be strong and the other two weak, so greys, black and white never pass: their
// three channels are equal and cannot be above 150 and below 100 at once.
bool IsBlue(COLORREF color) {
    return GetBValue(color) > 150 && GetRValue(color) < 100 && GetGValue(color) < 100;
}
// The mirror image of the blue test, with the same limits. No colour can satisfy both, so the two
// counts on one key never overlap.
bool IsRed(COLORREF color) {
    return GetRValue(color) > 150 && GetBValue(color) < 100 && GetGValue(color) < 100;
}

TEST_P(CalculatorLookTest, KeysInTheirColoursWithTheMemoryMarked) {
    BuildPictureScene(m_calculator);
    EXPECT_EQ(Shown(), L"15");
    EXPECT_EQ(m_calculator.GetMemory(), 15);
    input::PumpUntilIdle();

    // Gives an empty rectangle when no key has the text. The checks that want more than 5 coloured
    // pixels then fail, so a missing key does not go unnoticed.
    const auto keyRect = [&](const wchar_t* text) {
        for (int i = 1; i < m_calculator.GetCount(); ++i) {
            if (m_calculator.GetButtonText(i) == text)
                return KeyRectOnScreen(m_calculator, i);
        }
        return CRect();
    };
    EXPECT_GT(uicontrolstest::CountScreenPixels(keyRect(L"7"), IsBlue), 5) << "digits are blue";
    EXPECT_EQ(uicontrolstest::CountScreenPixels(keyRect(L"7"), IsRed), 0);
    EXPECT_GT(uicontrolstest::CountScreenPixels(keyRect(L"CE"), IsRed), 5) << "commands are red";
    // The display is cut into thirds and the middle one is ignored: with a width of 210, the mark
    // is looked for in the first 70 pixels and the number in the last 70.
    const CRect display = KeyRectOnScreen(m_calculator, 0);
    CRect left = display;
    left.right = left.left + display.Width() / 3;
    CRect right = display;
    right.left = right.right - display.Width() / 3;
    EXPECT_GT(uicontrolstest::CountScreenPixels(left, uicontrolstest::IsDark), 5)
        << "the memory mark at the left";
    EXPECT_GT(uicontrolstest::CountScreenPixels(right, uicontrolstest::IsDark), 5)
        << "the number at the right";

    // A margin of 6 pixels brings some of the parent window into the picture around the control.
    CRect area = ClientOnScreen(m_calculator);
    area.InflateRect(6, 6);
    const std::string name = std::string("uicontrols-calculator-") + GetParam().name + ".png";
    EXPECT_TRUE(uitest::SavePicture(name, area));
}

TEST_P(CalculatorLookTest, ThePopupUnderItsEdit) {
    CQXVPEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(260, 10, 420, 32), &m_parent,
                            kCalculatorId + 1));
    edit.EnableCalculatorButton();
    edit.SetWindowText(L"42");
    CRect rectEdit;
    edit.GetWindowRect(rectEdit);
    // The rectangle is relative to the corner of the edit's whole window, border included, so it
    // is shifted by the window rectangle's corner. ClientToScreen would be off by the border.
    CRect button = edit.GetButtonRect();
    button.OffsetRect(rectEdit.TopLeft());
    ClickAt(button.CenterPoint());
    // The popup pointer is used right below, so the test has to end here if the click did not open
    // it.
    ASSERT_NE(edit.GetCalculatorPopup(), nullptr);
    CQXVPCalculator& calculator = edit.GetCalculatorPopup()->GetCalculator();
    EXPECT_EQ(calculator.GetDisplayText(), L"42");
    dockingtest::MoveTo(KeyOnScreen(calculator, L"="));
    input::PumpUntilIdle();

    CRect popup;
    edit.GetCalculatorPopup()->GetWindowRect(popup);
    EXPECT_EQ(popup.top, rectEdit.bottom);
    CRect area;
    area.UnionRect(popup, rectEdit);
    area.InflateRect(8, 8);
    const std::string name = std::string("uicontrols-calculator-popup-") + GetParam().name + ".png";
    EXPECT_TRUE(uitest::SavePicture(name, area));
    // Escape in the popup closes it, unlike in the free-standing calculator, where it clears the
    // number. After this, only the edit is asked about the popup; the reference to its calculator
    // is not used again.
    input::TypeKey(VK_ESCAPE);
    platform::afx::ScriptedUser().WaitForIdle();
    EXPECT_EQ(edit.GetCalculatorPopup(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Looks, CalculatorLookTest, ::testing::ValuesIn(dockingtest::DockingLooks()),
                         [](const ::testing::TestParamInfo<dockingtest::DockingLook>& info) {
                             // The look's name becomes part of the test's name, so it has to be
                             // unique and hold only characters that the test library accepts
                             // there.
                             return std::string(info.param.name);
                         });

TEST(CalculatorX11Test, TheCalculatorOnAnXServer) {
    if (displaytest::XvfbServer::Binary().empty())
        GTEST_SKIP() << "Xvfb is not installed; the calculator is not shown on X11";
    auto x = std::make_unique<displaytest::XvfbDisplay>();
    // An empty text means the server started and the display connected. Nothing below can work
    // otherwise, so the test ends here.
    ASSERT_EQ(x->Failure(), "");
    // The scene advances the clock itself, so the clock has to be in manual mode before any window
    // is made.
    platform::kernel::Clock::SetManual(30'000'000);
    {
        // The block ends the life of the window and the calculator before the clock is switched
        // back and before the display is destroyed at the end of the test.
        uicontrolstest::CCommandRecorder window;
        ASSERT_TRUE(window.Make(CRect(40, 40, 300, 300)));
        CQXVPCalculator calculator;
        ASSERT_TRUE(calculator.CreateControl(&window, CRect(10, 10, 230, 240), kCalculatorId));
        input::PumpUntilIdle();
        BuildPictureScene(calculator);
        EXPECT_EQ(calculator.GetDisplayText(), L"15");

        const COLORREF face = GlobalDataInstance().colorBtnFace;
        // The calculator starts 10 pixels in from the corner, so a point 3 pixels in shows the
        // window's own face colour and nothing of the control.
        const CPoint probe = ClientOnScreen(window).TopLeft() + CPoint(3, 3);
        // Drawing reaches an X server some time after it is requested, so the pixel is waited for.
        // Taking the picture straight away could catch a screen that is not yet painted.
        EXPECT_EQ(displaytest::WaitForScreenPixel(x->Probe(), probe, face), face)
            << "the window reached the server";
        CRect area = ClientOnScreen(window);
        EXPECT_TRUE(uitest::SavePicture(x->Probe(), "uicontrols-calculator-x11.png", area));
        window.DestroyWindow();
        input::PumpUntilIdle();
    }
    // The clock is shared by the whole process, so later tests would stand still in time if it
    // stayed manual.
    platform::kernel::Clock::SetAutomatic();
}

} // namespace
