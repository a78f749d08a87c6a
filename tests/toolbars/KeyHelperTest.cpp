// Key texts: one accelerator entry to its text ("Ctrl+Shift+Alt+F5"; a key's name is lower case
// after its first letter, "Page up"), the key questions the bars and
// frames ask of a frame's table, and the texts a user reads on a menu line and a toolbar tooltip,
// which are the key helper's own.

#include "ui/toolbars/KeyHelper.h"

#include "platform/afx/ClientDC.h"
#include "platform/user/AcceleratorApi.h"
#include "platform/user/Keyboard.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/toolbars/ShownTip.h"
#include "tests/toolbars/ToolbarTestFrame.h"
#include "tests/toolbars/ToolbarTestIds.h"
#include "ui/toolbars/ToolbarMenuButton.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using toolbartest::ButtonCentre;
using toolbartest::CToolbarTestFrame;
using toolbartest::ScreenRectOf;

// A line of a popup menu, as the popup's bar makes it.
struct KeyMenuLine : CQXVPToolbarMenuButton {
    // Sets by hand the flags that make the button a menu line with text and no image, so that
    // measuring it goes the way of a popup's line without a popup being opened.
    KeyMenuLine(UINT uiID, LPCTSTR lpszText) : CQXVPToolbarMenuButton(uiID, nullptr, -1, lpszText) {
        m_bMenuMode = TRUE;
        m_bText = TRUE;
        m_bImage = FALSE;
    }
    // Only notes the parent in the button's own field; no window changes its parent.
    void SetParent(CWnd* pWnd) { m_pWndParent = pWnd; }
};

// The string starts with text in it, so a result that was appended, or never written, would show
// up in the comparison.
CString TextOf(const ACCEL& entry) {
    CString str(L"left over");
    CQXVPKeyHelper(&entry).Format(str);
    return str;
}

struct KeyCase {
    ACCEL entry;
    const wchar_t* text;
};

// The flags are given in varying order, but the text puts Ctrl before Shift before Alt: FALT |
// FCONTROL with 'S' reads "Ctrl+Alt+S". FVIRTKEY decides whether the number is a virtual key,
// shown by name, or a character. The command id 1 is a filler that never reaches the text.
const KeyCase kKeyCases[] = {
    {{FVIRTKEY | FCONTROL | FSHIFT | FALT, VK_F5, 1}, L"Ctrl+Shift+Alt+F5"},
    {{FVIRTKEY | FALT | FCONTROL, 'S', 1}, L"Ctrl+Alt+S"},
    {{FVIRTKEY | FSHIFT | FALT, VK_F12, 1}, L"Shift+Alt+F12"},
    {{FVIRTKEY | FCONTROL, 'O', 1}, L"Ctrl+O"},
    {{FVIRTKEY | FSHIFT, VK_PRIOR, 1}, L"Shift+Page up"},
    {{FVIRTKEY | FCONTROL, VK_HOME, 1}, L"Ctrl+Home"},
    {{FVIRTKEY, VK_DELETE, 1}, L"Delete"},
    {{FVIRTKEY, VK_INSERT, 1}, L"Insert"},
    {{FVIRTKEY | FALT, VK_RETURN, 1}, L"Alt+Enter"},
    {{FVIRTKEY, VK_ESCAPE, 1}, L"Esc"},
    {{FVIRTKEY, VK_BACK, 1}, L"Backspace"},
    {{FVIRTKEY | FCONTROL, VK_SPACE, 1}, L"Ctrl+Space"},
    {{FVIRTKEY | FCONTROL, VK_OEM_PLUS, 1}, L"Ctrl+="},
    {{FVIRTKEY | FCONTROL, VK_DOWN, 1}, L"Ctrl+Down"},
    // A character entry shows the character; Escape as a character shows nothing.
    {{FCONTROL, L'k', 1}, L"Ctrl+k"},
    {{0, L'?', 1}, L"?"},
    {{FSHIFT, 27, 1}, L"Shift+"},
};

TEST(KeyHelperTest, AnEntryReadsModifiersInOrderThenTheKeysOwnName) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextOf(c.entry), c.text);
    }
    CString str(L"left over");
    // A helper made without an entry still has to empty the string it is given.
    CQXVPKeyHelper().Format(str);
    EXPECT_EQ(str, L"") << "no entry, no text";
}

TEST(KeyHelperTest, APrintableKeyTypesSomethingWithTheKeysHeldNow) {
    // What a key types depends on the keys held with it, so the test puts in a state with none
    // down and gives the old one back at the end. A return before that last call would leave the
    // emptied state to later tests.
    std::array<BYTE, 256> keysBefore{};
    GetKeyboardState(keysBefore.data());
    const std::array<BYTE, 256> none{};
    SetKeyboardState(const_cast<BYTE*>(none.data()));
    struct Case {
        UINT vk;
        BOOL bPrintable;
    };
    const Case cases[] = {{'A', TRUE},    {'7', TRUE},      {VK_SPACE, TRUE},  {VK_OEM_COMMA, TRUE},
                          {VK_F5, FALSE}, {VK_LEFT, FALSE}, {VK_SHIFT, FALSE}, {VK_DELETE, FALSE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        EXPECT_EQ(CQXVPKeyHelper::IsKeyPrintable(c.vk), c.bPrintable);
    }
    SetKeyboardState(keysBefore.data());
}

TEST(KeyHelperTest, AMnemonicKeyComparesInCapitalsAndNumberPadKeysAsDigits) {
    struct Case {
        UINT vk;
        UINT upper;
    };
    // 96 and 105 are the virtual keys of 0 and 9 on the number pad, each 48 above the digit's
    // character: 96 - 48 is '0'. The letter z (122) lies beyond that range and gets its capital,
    // as does the accented letter. Capitals and plain digits come back unchanged.
    const Case cases[] = {{'Q', 'Q'}, {96, '0'}, {105, '9'}, {L'z', L'Z'}, {L'\u00e9', L'\u00c9'},
                          {'5', '5'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        EXPECT_EQ(CQXVPKeyHelper::TranslateCharToUpper(c.vk), c.upper);
    }
}

class KeyHelperFrameTest : public dockingtest::FrameTest<CToolbarTestFrame> {
protected:
    KeyHelperFrameTest() : FrameTest(9'000'000) {}
    void SetUp() override {
        FrameTest::SetUp();
        Adopt(CToolbarTestFrame::Make(CRect(100, 80, 900, 600)));
        ASSERT_NE(m_pFrame, nullptr);
        platform::user::input::PumpUntilIdle();
    }
    void TearDown() override {
        // Needs the frame, so it comes before the base class takes the frame down.
        SetKeys({});
        FrameTest::TearDown();
    }
    // The frame's table becomes one made of the entries.
    void SetKeys(std::initializer_list<ACCEL> entries) {
        // The fixture owns the table it put in the frame, so the old one is destroyed before its
        // handle is overwritten. The frame is checked for null because TearDown also runs when
        // SetUp could not make one.
        if (m_pFrame != nullptr && m_pFrame->m_hAccelTable != nullptr)
            DestroyAcceleratorTable(m_pFrame->m_hAccelTable);
        // No entries means no table at all, a null handle rather than an empty table. The cast is
        // there because the call takes a non-const pointer, though it only reads the entries.
        if (m_pFrame != nullptr)
            m_pFrame->m_hAccelTable = entries.size() == 0
                                          ? nullptr
                                          : CreateAcceleratorTableW(const_cast<ACCEL*>(entries.begin()),
                                                                    static_cast<int>(entries.size()));
    }
};

TEST_F(KeyHelperFrameTest, TheFirstEntryOfACommandGivesItsTextAndANewTableIsReadAnew) {
    // Two keys for the same command: the entry that stands first gives the text, so F2 is not
    // shown.
    SetKeys({{FVIRTKEY | FCONTROL, 'S', ID_TEST_SAVE}, {FVIRTKEY, VK_F2, ID_TEST_SAVE}});
    CString str;
    EXPECT_TRUE(CQXVPKeyHelper::FindDefaultAccelerator(ID_TEST_SAVE, str, m_pFrame, TRUE));
    EXPECT_EQ(str, L"Ctrl+S");
    // A miss also empties the string, which still held "Ctrl+S" from the call before.
    EXPECT_FALSE(CQXVPKeyHelper::FindDefaultAccelerator(ID_TEST_OPEN, str, m_pFrame, TRUE));
    EXPECT_EQ(str, L"");

    // The TRUE calls above have already read the old table, so this change shows whether a copy
    // kept for the default frame is noticed to be out of date. The FALSE call asks the same about
    // a frame that is not the default one.
    SetKeys({{FVIRTKEY | FSHIFT, VK_F3, ID_TEST_SAVE}});
    EXPECT_TRUE(CQXVPKeyHelper::FindDefaultAccelerator(ID_TEST_SAVE, str, m_pFrame, FALSE));
    EXPECT_EQ(str, L"Shift+F3");
    EXPECT_TRUE(CQXVPKeyHelper::FindDefaultAccelerator(ID_TEST_SAVE, str, m_pFrame, TRUE));
    EXPECT_EQ(str, L"Shift+F3") << "the default frame's copy follows its new table";

    SetKeys({});
    // With no table, and then with no frame, the answer is simply that there is no key.
    EXPECT_FALSE(CQXVPKeyHelper::FindDefaultAccelerator(ID_TEST_SAVE, str, m_pFrame, TRUE));
    EXPECT_FALSE(CQXVPKeyHelper::FindDefaultAccelerator(ID_TEST_SAVE, str, nullptr, TRUE));
}

TEST_F(KeyHelperFrameTest, AKeyIsHandledOnlyWithExactlyItsModifiers) {
    // FNOINVERT (0x02) in a table says nothing about which key it is.
    SetKeys({{FVIRTKEY | FCONTROL | 0x02, 'S', ID_TEST_SAVE}, {FVIRTKEY, VK_F2, ID_TEST_OPEN}});
    struct Case {
        WORD key;
        BYTE fVirt;
        BOOL bHandled;
    };
    // A modifier too many fails just like one too few: with Ctrl+S in the table, neither
    // Ctrl+Shift+S nor S alone is handled.
    const Case cases[] = {
        {'S', FVIRTKEY | FCONTROL, TRUE}, {'S', FVIRTKEY | FCONTROL | FSHIFT, FALSE},
        {'S', FVIRTKEY, FALSE},           {VK_F2, FVIRTKEY, TRUE},
        {VK_F2, FVIRTKEY | FALT, FALSE},  {VK_F3, FVIRTKEY, FALSE},
    };
    for (const Case& c : cases) {
        // The flags are a BYTE, which would be printed as a character without the cast.
        SCOPED_TRACE(testing::Message() << c.key << "/" << int(c.fVirt));
        EXPECT_EQ(CQXVPKeyHelper::IsKeyHandled(c.key, c.fVirt, m_pFrame, TRUE), c.bHandled);
    }
    SetKeys({});
    EXPECT_FALSE(CQXVPKeyHelper::IsKeyHandled('S', FVIRTKEY | FCONTROL, m_pFrame, TRUE));
}

// Every key a user reads: on the menu line of a command and in the tooltip of its toolbar button,
// the same text the helper makes of the entry.
TEST_F(KeyHelperFrameTest, MenuLinesAndTooltipsShowTheHelpersText) {
    for (const KeyCase& c : kKeyCases) {
        // Leaves out the three character entries at the end of the table; the fourteen virtual
        // keys remain.
        if (!(c.entry.fVirt & FVIRTKEY))
            continue;
        SCOPED_TRACE(c.text);
        SetKeys({{c.entry.fVirt, c.entry.key, ID_TEST_SAVE}});
        // The label brings an outdated key after its tab. Whatever follows the tab has to be
        // replaced by the command's current key, and the part before it kept: "&Save\tCtrl+X"
        // becomes "&Save\tCtrl+O" in the Ctrl+O case.
        KeyMenuLine line(ID_TEST_SAVE, L"&Save\tCtrl+X");
        line.SetParent(&m_pFrame->m_wndStandard);
        CClientDC dc(m_pFrame);
        // Measuring the line is the step that writes the key into its text, so it has to come
        // before the check.
        line.OnCalculateSize(&dc, CSize(23, 22), TRUE);
        EXPECT_EQ(line.m_strText, CString(L"&Save\t") + c.text);
    }

    SetKeys({{FVIRTKEY | FCONTROL | FSHIFT | FALT, VK_F5, ID_TEST_SAVE}});
    // Button 2, counted from 0, is Save. The tip appears only after the pointer has rested, so the
    // clock is run on before it is read. Moving to the view afterwards ends this tip, so that the
    // next one read belongs to Open.
    dockingtest::MoveTo(ButtonCentre(m_pFrame->m_wndStandard, 2));
    dockingtest::RunClock(600);
    EXPECT_EQ(toolbarstest::ShownTip(), L"Save (Ctrl+Shift+Alt+F5)");
    dockingtest::MoveTo(ScreenRectOf(m_pFrame->m_wndView).CenterPoint());
    dockingtest::RunClock(600);

    // Without shortcut keys in tooltips the tip is the command's text alone.
    SetKeys({{FVIRTKEY | FCONTROL, 'O', ID_TEST_OPEN}});
    // Open does have a key in the table, so its absence from the tip comes from this setting
    // alone. The setting is shared by all toolbars and is therefore turned on again at the end.
    CQXVPToolBar::SetShowShortcutKeys(FALSE);
    dockingtest::MoveTo(ButtonCentre(m_pFrame->m_wndStandard, 1));
    dockingtest::RunClock(600);
    EXPECT_EQ(toolbarstest::ShownTip(), L"Open");
    CQXVPToolBar::SetShowShortcutKeys(TRUE);
}

} // namespace
