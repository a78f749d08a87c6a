// The combo-box button: its items and selection, its stored form, and two buttons of one command on
// two toolbars of a frame that keep the same text and selection while the user types and chooses.
// Pictures for looking: build/toolbars-combobox-{base,xp,2003}.png, the frame's toolbars with a combo
// on two of them, the pointer over one.

#include "ui/toolbars/ToolbarComboBoxButton.h"

#include "tests/support/ui/Picture.h"
#include "ui/foundation/GlobalData.h"
#include "ui/toolbars/HelpComboBoxButton.h"

#include "platform/base/ArchiveException.h"
#include "platform/base/MemFile.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/user/InputDriver.h"
#include "tests/support/Ink.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/toolbars/MenuBarTestFrame.h"
#include "tests/toolbars/ShownTip.h"
#include "tests/toolbars/ToolbarTestFrame.h"
#include "ui/toolbars/CommandManager.h"
#include "ui/toolbars/DataVersion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;
using toolbartest::CToolbarTestFrame;

// Keeps the order of the list, so comparing the result checks places as well as texts.
std::vector<std::wstring> ItemsOf(const CQXVPToolbarComboBoxButton& combo) {
    std::vector<std::wstring> items;
    for (int i = 0; i < combo.GetCount(); ++i)
        items.push_back(combo.GetItem(i));
    return items;
}

// These combos are never put on a toolbar, so items, selection and text are answered by the button
// itself and no combo window is needed.
class ToolbarComboBoxButtonTest : public ::testing::Test {
protected:
    void TearDown() override {
        QXVSetDataVersion(-1);
        GetCommandManager()->ClearAllCmdImages();
    }
};

TEST_F(ToolbarComboBoxButtonTest, ItemsAreAddedOnceWhateverTheirCaseAndKeepTheirValues) {
    CQXVPToolbarComboBoxButton combo(500, -1, CBS_DROPDOWN, 0);
    // A width of 0 in the constructor gives 150.
    EXPECT_EQ(combo.GetWidth(), 150);
    // WS_CHILD, WS_VISIBLE and WS_VSCROLL are added to the CBS_DROPDOWN that was asked for.
    EXPECT_EQ(combo.GetComboStyle(), 0x50200002u);
    EXPECT_EQ(combo.AddItem(L"*.mp3", 3), 0);
    EXPECT_EQ(combo.AddItem(L"*.avi", 1), 1);
    // The answer 1 is the last index of the two items, not the place of the existing one, which is
    // 0. The old value stays as well: 3, not 9. FindItem gives the real place.
    EXPECT_EQ(combo.AddItem(L"*.MP3", 9), 1); // there already, but for case
    // The first item added becomes the edit text.
    EXPECT_EQ(combo.GetText(), L"*.mp3");
    // Sorted: before the first item that comes after it; at the end it answers the last index.
    EXPECT_EQ(combo.AddSortedItem(L"*.doc", 4), 0);
    EXPECT_EQ(combo.AddSortedItem(L"*.zip", 5), 3);
    EXPECT_EQ(ItemsOf(combo), (std::vector<std::wstring>{L"*.doc", L"*.mp3", L"*.avi", L"*.zip"}));
    EXPECT_EQ(combo.GetItemData(0), 4u);
    EXPECT_EQ(combo.GetItemData(1), 3u);
    EXPECT_EQ(combo.GetItemData(2), 1u);
    EXPECT_EQ(combo.FindItem(L"*.AVI"), 2);
    EXPECT_EQ(combo.FindItem(L"*.txt"), -1);
}

TEST_F(ToolbarComboBoxButtonTest, AnItemPutAtAnIndexKeepsTheSelectedItemSelectedAndTheEditTextAsItIs) {
    CQXVPToolbarComboBoxButton combo(500, -1, CBS_DROPDOWN, 0);
    for (const wchar_t* item : {L"*.mp3", L"*.avi"})
        combo.AddItem(item, 1);
    // From here the selection is *.avi while the text is still that of the first item, so the end
    // of the test can show each being kept separately.
    ASSERT_TRUE(combo.SelectItem(1, FALSE));
    EXPECT_EQ(combo.InsertItemAt(0, L"song", 7), 0);
    EXPECT_EQ(combo.InsertItemAt(1, L"*.AVI", 9), 2) << "there already, but for case";
    // An index beyond the end appends: with three items in the list, 99 becomes 3.
    EXPECT_EQ(combo.InsertItemAt(99, L"*.doc", 4), 3);
    EXPECT_EQ(ItemsOf(combo), (std::vector<std::wstring>{L"song", L"*.mp3", L"*.avi", L"*.doc"}));
    EXPECT_EQ(combo.GetItemData(0), 7u);
    // The refused duplicate did not replace the value 1 with its 9.
    EXPECT_EQ(combo.GetItemData(2), 1u);
    // The insertion at 0 moved the selected item from 1 to 2, and the index moved with it. The
    // item appended later changed nothing.
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_EQ(combo.GetText(), CString(L"*.mp3")) << "the edit text stays";
}

TEST_F(ToolbarComboBoxButtonTest, ASelectionBeyondTheItemsFailsAndOneBelowNoneClearsIt) {
    CQXVPToolbarComboBoxButton combo(500, -1);
    for (const wchar_t* item : {L"a", L"b", L"c"})
        combo.AddItem(item);
    EXPECT_TRUE(combo.SelectItem(1));
    // Index 5 in a list of three is refused and leaves the old selection in place, while a number
    // below -1 counts as none.
    EXPECT_FALSE(combo.SelectItem(5));
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_TRUE(combo.SelectItem(-7));
    EXPECT_EQ(combo.GetCurSel(), -1);
}

TEST_F(ToolbarComboBoxButtonTest, TheItemsAreStoredAndTheContextMenuIdFromVersionOnePointFortyOne) {
    struct Case {
        const char* what;
        int nVersion;
        bool bMenuId;
    };
    for (const Case& c :
         {Case{"no workspace", -1, false}, Case{"version 1.40", QXVDataVersionOf(1, 40), false},
          Case{"version 2.31", QXVDataVersionOf(2, 31), true}}) {
        SCOPED_TRACE(c.what);
        // Has to be the same for storing and loading, since both use it to decide whether the menu
        // id is part of the form.
        QXVSetDataVersion(c.nVersion);
        CQXVPToolbarComboBoxButton combo(500, -1, CBS_DROPDOWN, 400);
        combo.AddItem(L"one", 11);
        combo.AddItem(L"two", 22);
        combo.SelectItem(1);
        combo.m_nDropDownHeight = 200;
        combo.m_uiMenuResID = 700;
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            // Written through a CObject pointer, so the class goes in front of the fields and the
            // reading side can create the right object by itself.
            ar << static_cast<CObject*>(&combo);
            ar.Close();
        }
        Bytes bytes(static_cast<size_t>(file.GetLength()));
        file.SeekToBegin();
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));

        CMemFile in(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&in, CArchive::load);
        CObject* pObject = nullptr;
        ar >> pObject;
        // The archive creates the object and leaves it to the reader. It is owned before the first
        // ASSERT, which could otherwise return and leak it.
        std::unique_ptr<CObject> owner(pObject);
        const auto* pLoaded = DYNAMIC_DOWNCAST(CQXVPToolbarComboBoxButton, pObject);
        ASSERT_NE(pLoaded, nullptr);
        EXPECT_EQ(ItemsOf(*pLoaded), (std::vector<std::wstring>{L"one", L"two"}));
        EXPECT_EQ(pLoaded->GetItemData(1), 22u);
        EXPECT_EQ(pLoaded->GetCurSel(), 1);
        EXPECT_EQ(pLoaded->GetWidth(), 400);
        EXPECT_EQ(pLoaded->GetComboStyle(), 0x50200002u);
        EXPECT_EQ(pLoaded->m_nDropDownHeight, 200);
        // A form without the id loads as 0, the value of a new button; 700 comes back only at
        // 2.31.
        EXPECT_EQ(pLoaded->m_uiMenuResID, c.bMenuId ? 700u : 0u);
    }
}

TEST_F(ToolbarComboBoxButtonTest, AStoredFormWithMoreItemsThanValuesIsRefused) {
    CQXVPToolbarComboBoxButton combo(500, -1);
    combo.AddItem(L"one", 11);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // The qualified name skips the combo's own override and writes only the plain button's
        // part. The combo's part can then be written by hand, with counts that no real combo would
        // have.
        static_cast<CQXVPToolbarButton&>(combo).CQXVPToolbarButton::Serialize(ar);
        ar << 150 << combo.GetComboStyle() << -1 << CString(L"one") << 150;
        // One count serves both lists: three texts follow and three values are due, but only one
        // is written. No data version is set here, so no menu id is expected either.
        ar.WriteCount(3);
        for (const wchar_t* item : {L"a", L"b", L"c"})
            ar << CString(item);
        ar << 1; // one value for three texts
        ar.Close();
    }
    Bytes bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    CMemFile in(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&in, CArchive::load);
    CQXVPToolbarComboBoxButton loaded;
    // The refusal is an exception, not a half-filled list that is taken as complete. The button
    // that was being loaded is not used after it.
    EXPECT_THROW(loaded.Serialize(ar), CArchiveException);
}

// Both bars carry a combo of the same command, and that shared command id is what ties the two
// together. Index 0 of m_combos is the one on the Standard bar, index 1 the one on the Search bar.
class ToolbarComboBoxFrameTest : public dockingtest::FrameTest<CToolbarTestFrame> {
protected:
    ToolbarComboBoxFrameTest() : FrameTest(11'000'000) {}
    void SetUp() override {
        FrameTest::SetUp();
        Adopt(CToolbarTestFrame::Make(CRect(100, 80, 1000, 600)));
        ASSERT_NE(m_pFrame, nullptr);
        // One editable combo of the Find command on the Standard and on the Search toolbar.
        for (CQXVPToolBar* pToolBar : {&m_pFrame->m_wndStandard, &m_pFrame->m_wndSearch}) {
            auto pNewCombo =
                std::make_unique<CQXVPToolbarComboBoxButton>(ID_TEST_FIND, -1, CBS_DROPDOWN, 120);
            for (const wchar_t* item : {L"*.mp3", L"*.avi", L"*.doc"})
                pNewCombo->AddItem(item);
            // The toolbar takes ownership and gives back a plain pointer, which is good for as
            // long as the button stays on the bar.
            auto* pCombo = pToolBar->InsertAndGetButton(std::move(pNewCombo));
            ASSERT_NE(pCombo, nullptr);
            // Each bar is laid out with its new button first, then the frame arranges the bars at
            // their new sizes.
            pToolBar->RecalcLayout();
            m_combos.push_back(pCombo);
        }
        m_pFrame->RecalcLayout();
        // Handles the messages the layout left in the queue, so the tests start with the windows
        // in place.
        platform::user::input::PumpUntilIdle();
    }
    // Reads the text from the edit window, where GetText asks the button. Comparing both shows
    // that window and button agree. The edit window must exist.
    std::wstring EditText(CQXVPToolbarComboBoxButton& combo) {
        CString strText;
        combo.GetEditCtrl()->GetWindowText(strText);
        return strText.GetString();
    }
    std::vector<CQXVPToolbarComboBoxButton*> m_combos;
};

TEST_F(ToolbarComboBoxFrameTest, TwoCombosOfOneCommandKeepTheSameTextAndSelection) {
    CQXVPToolbarComboBoxButton& first = *m_combos[0];
    CQXVPToolbarComboBoxButton& second = *m_combos[1];
    ASSERT_NE(first.GetEditCtrl(), nullptr);
    ASSERT_NE(second.GetEditCtrl(), nullptr);
    EXPECT_EQ(EditText(first), L"*.mp3");

    // The user clicks into the first combo's edit, selects what is there and types.
    CRect rectEdit;
    first.GetEditCtrl()->GetWindowRect(&rectEdit);
    dockingtest::Press(rectEdit.CenterPoint());
    dockingtest::Release();
    // Ctrl+A selects the old text so that typing replaces it; otherwise *.flac would be put into
    // the middle or at the end of *.mp3. Ctrl is let go before the text is typed, or the letters
    // would be taken as shortcuts.
    platform::user::input::PressKey(VK_CONTROL);
    platform::user::input::TypeKey('A');
    platform::user::input::ReleaseKey(VK_CONTROL);
    platform::user::input::TypeText(L"*.flac");
    platform::user::input::PumpUntilIdle();
    EXPECT_EQ(EditText(first), L"*.flac");
    // Typing reaches the button, then the other button of the command, then that button's edit
    // window, without any call from the test.
    EXPECT_EQ(first.GetText(), L"*.flac");
    EXPECT_EQ(second.GetText(), L"*.flac");
    EXPECT_EQ(EditText(second), L"*.flac");

    // A choice from the list of one is the other's choice too.
    EXPECT_TRUE(second.SelectItem(2));
    EXPECT_EQ(first.GetCurSel(), 2);
    EXPECT_EQ(EditText(first), L"*.doc");
    EXPECT_EQ(ItemsOf(first), ItemsOf(second));
}

TEST_F(ToolbarComboBoxFrameTest, EnterInTheEditRunsTheCommandOnceAndAChoiceFromTheListTakes) {
    CQXVPToolbarComboBoxButton& first = *m_combos[0];
    ASSERT_NE(first.GetEditCtrl(), nullptr);
    CRect rectEdit;
    first.GetEditCtrl()->GetWindowRect(&rectEdit);
    dockingtest::Press(rectEdit.CenterPoint());
    dockingtest::Release();
    // The keys go through the frame's message loop, which lets the focused edit see them first.
    const auto type = [&](std::initializer_list<BYTE> keys) {
        for (BYTE vk : keys)
            platform::user::input::TypeKey(vk);
        toolbartest::Pump(m_hFrame);
    };
    platform::user::input::PressKey(VK_CONTROL);
    // Pumped while Ctrl is still down, so that the A is handled as Ctrl+A before the release.
    type({'A'});
    platform::user::input::ReleaseKey(VK_CONTROL);
    platform::user::input::TypeText(L"*.ogg");
    toolbartest::Pump(m_hFrame);
    // Typing alone changes the text but does not run the command.
    EXPECT_EQ(m_pFrame->CommandCount(ID_TEST_FIND), 0);
    type({VK_RETURN});
    EXPECT_EQ(m_pFrame->CommandCount(ID_TEST_FIND), 1);
    EXPECT_EQ(first.GetText(), L"*.ogg");
    // With the list dropped down, Enter takes the list's choice, which the other combo of the
    // command takes too, and runs nothing.
    type({VK_DOWN});
    // Must hold before going on: with the list closed, the Enter below would run the command a
    // second time.
    ASSERT_TRUE(first.GetComboBox()->GetDroppedState());
    type({VK_DOWN, VK_RETURN});
    EXPECT_FALSE(first.GetComboBox()->GetDroppedState());
    // Still 1: the Enter that closed the list was spent on the choice, index 2 or *.doc, which
    // both combos now show.
    EXPECT_EQ(m_pFrame->CommandCount(ID_TEST_FIND), 1);
    for (CQXVPToolbarComboBoxButton* pCombo : m_combos) {
        EXPECT_EQ(pCombo->GetCurSel(), 2);
        EXPECT_EQ(pCombo->GetText(), L"*.doc");
        EXPECT_EQ(EditText(*pCombo), L"*.doc");
    }
}

TEST_F(ToolbarComboBoxFrameTest, TheCommandsTipShowsOverTheEditAfterTheDelay) {
    CQXVPToolBar& toolBar = m_pFrame->m_wndSearch;
    toolBar.UpdateTooltips();
    CRect rectEdit;
    m_combos[1]->GetEditCtrl()->GetWindowRect(&rectEdit);
    // Two moves inside the edit, first near its left edge and then to the middle, so the pointer
    // both enters it and moves within it.
    dockingtest::MoveTo(CPoint(rectEdit.left + 3, rectEdit.CenterPoint().y));
    dockingtest::MoveTo(rectEdit.CenterPoint());
    EXPECT_EQ(toolbarstest::ShownTip(), L"");
    // The clock is driven by the test, so the tip's delay passes without real waiting. The check
    // before it shows that the tip is not there at once.
    dockingtest::RunClock(600);
    EXPECT_EQ(toolbarstest::ShownTip(), L"Find in results");
}

TEST_F(ToolbarComboBoxFrameTest, AHelpComboShowsItsPromptWhileEmptyAndUnfocused) {
    CQXVPToolBar& toolBar = m_pFrame->m_wndSearch;
    // Another command than that of the two combos, so their text is not shared with this one.
    auto* pHelp =
        toolBar.InsertAndGetButton(std::make_unique<CHelpComboBoxButton>(ID_TEST_PRINT, 160, L"Type a mask"));
    ASSERT_NE(pHelp, nullptr);
    toolBar.RecalcLayout();
    m_pFrame->RecalcLayout();
    platform::user::input::PumpUntilIdle();
    ASSERT_NE(pHelp->GetEditCtrl(), nullptr);
    CRect rectEdit;
    // In screen coordinates, which also index the rows and columns of the screenshot below.
    pHelp->GetEditCtrl()->GetWindowRect(&rectEdit);
    // The grey ink of the prompt's letters on the edit, nearer the grey than the window's colour or
    // the black of a caret, read from one picture of the screen: composing the screen for each pixel
    // took minutes under the thread sanitizer.
    auto greyPixels = [&rectEdit] {
        const auto screen = platform::display::Screenshot();
        const QXVGlobalData& data = GlobalDataInstance();
        int nGrey = 0;
        for (int y = rectEdit.top; y < rectEdit.bottom; ++y) {
            const BYTE* row = screen->Row(y);
            for (int x = rectEdit.left; x < rectEdit.right; ++x) {
                // Four bytes to a pixel, blue first: the pixel at x = 10 has blue at byte 40,
                // green at 41 and red at 42.
                const COLORREF pixel = RGB(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
                // A pixel counts only when it passes both tests. The first alone would let the
                // black caret through, the second alone the window's background.
                nGrey += testsupport::IsInk(pixel, data.colorGrayText, data.colorWindow) &&
                         testsupport::IsInk(pixel, data.colorGrayText, data.colorWindowText);
            }
        }
        return nGrey;
    };
    EXPECT_GT(greyPixels(), 5);

    // The user clicks into it: the prompt goes, and what is typed stays.
    dockingtest::Press(rectEdit.CenterPoint());
    dockingtest::Release();
    platform::user::input::PumpUntilIdle();
    // The edit has the focus but is still empty, so the focus alone is enough to take the prompt
    // away.
    EXPECT_EQ(greyPixels(), 0);
    platform::user::input::TypeText(L"*.iso");
    platform::user::input::PumpUntilIdle();
    // The prompt is only drawn: the button's text holds just what was typed.
    EXPECT_EQ(pHelp->GetText(), L"*.iso");

    // The prompt travels with the button.
    CHelpComboBoxButton copy;
    copy.CopyFrom(*pHelp);
    EXPECT_EQ(copy.GetPrompt(), L"Type a mask");
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        copy.Serialize(ar);
        ar.Close();
    }
    // The same file is read back, so its position has to return to the start after storing.
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CHelpComboBoxButton loaded;
    loaded.Serialize(ar);
    EXPECT_EQ(loaded.GetPrompt(), L"Type a mask");
}

TEST_F(ToolbarComboBoxFrameTest, InAVerticalBarTheComboIsAPlainButtonWithoutWindows) {
    CQXVPToolbarComboBoxButton& combo = *m_combos[0];
    CClientDC dc(&m_pFrame->m_wndStandard);
    EXPECT_EQ(CSize(combo.OnCalculateSize(&dc, CSize(23, 22), TRUE)).cx, 120);
    // The last argument of OnCalculateSize tells a horizontal bar from a vertical one. With TRUE
    // the combo takes the 120 it was made with and its windows show.
    EXPECT_TRUE(combo.GetEditCtrl()->GetStyle() & WS_VISIBLE);
    // Called for its side effect: measuring for a vertical bar also hides the edit and the combo
    // window. The size itself is not used.
    combo.OnCalculateSize(&dc, CSize(23, 22), FALSE);
    EXPECT_FALSE(combo.GetEditCtrl()->GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(combo.GetComboBox()->GetStyle() & WS_VISIBLE);
}

TEST_F(ToolbarComboBoxFrameTest, CombosInEachLookMakeAPicture) {
    m_combos[1]->SelectItem(1);
    for (const auto& look : dockingtest::DockingLooks()) {
        SCOPED_TRACE(look.name);
        // Switched before the edit's position is read, because a look may lay the bars out
        // differently.
        dockingtest::UseLook(look, m_pFrame->GetSafeHwnd());
        CRect rectEdit;
        m_combos[0]->GetEditCtrl()->GetWindowRect(&rectEdit);
        dockingtest::MoveTo(rectEdit.CenterPoint());
        platform::user::input::PumpUntilIdle();
        EXPECT_TRUE(m_combos[0]->IsHotEdit());
        CRect area = toolbartest::ScreenRectOf(*m_pFrame);
        // Only the top 90 pixels of the frame, where the toolbars are.
        area.bottom = area.top + 90;
        const std::string name = std::string("toolbars-combobox-") + look.name + ".png";
        EXPECT_TRUE(uitest::SavePicture(name, area));
        // Outside the frame, which begins at 100, 80, so that the edit is no longer hot when the
        // next look starts.
        dockingtest::MoveTo(CPoint(5, 5));
    }
    // The look is shared by the whole program; clearing it keeps the last one from reaching later
    // tests.
    CQXVPVisualManager::SetDefaultManager(nullptr);
}

} // namespace
