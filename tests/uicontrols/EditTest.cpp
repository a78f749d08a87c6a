// The edit with a browse button as a user meets it: the button clicked with the mouse or opened
// with Alt+Down, the calculator popup it opens worked by clicks and keys, the characters a number
// takes, and the file dialog it runs answered by a scripted user.

#include "ui/controls/Edit.h"
#include "platform/afx/ScriptedUser.h"
#include "platform/controls/FileDialog.h"
#include "platform/controls/FolderBrowseDialog.h"
#include "tests/support/TempDir.h"
#include "tests/uicontrols/ControlsTestWindow.h"
#include "ui/controls/CalculatorPopup.h"
#include "ui/foundation/GlobalData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using uicontrolstest::ClientOnScreen;
using uicontrolstest::Command;
namespace input = platform::user::input;

// ChangesHeard picks out the edit's notifications by this id. The plain edit in the first test
// takes the next number, so the two never mix.
constexpr UINT kEditId = 510;

// Gives a test a fresh edit with no browse mode in the parent window. The test turns on a mode,
// sets the text and then acts as the user with m_user and the input helpers. The parent records
// the notifications it gets in m_parent.commands. SetText empties that record and ChangesHeard
// reads it, so a count covers what came after the last SetText.
class EditTest : public uicontrolstest::ControlsTest {
protected:
    // The base goes first because the edit is created as a child of m_parent. If the creation
    // fails, the assertion also keeps the test body from running.
    void SetUp() override {
        ControlsTest::SetUp();
        ASSERT_TRUE(m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(20, 20, 220, 44),
                                  &m_parent, kEditId));
        input::PumpUntilIdle();
    }

    // The middle of the browse button, on the screen.
    CPoint ButtonOnScreen() const {
        // GetButtonRect counts from the corner of the window, border included, so the rectangle is
        // moved by the window's screen position. ClientToScreen would be off by the border.
        CRect rectWindow;
        m_edit.GetWindowRect(rectWindow);
        CRect rect = m_edit.GetButtonRect();
        rect.OffsetRect(rectWindow.TopLeft());
        return rect.CenterPoint();
    }
    // Null while no popup is open, so a test can use it to ask whether the calculator is up. The
    // pointer belongs to the popup: ask again after a step that may close it.
    CQXVPCalculator* Calculator() const {
        return m_edit.GetCalculatorPopup() != nullptr ? &m_edit.GetCalculatorPopup()->GetCalculator()
                                                      : nullptr;
    }
    // The key of the open calculator with the text, on the screen.
    CPoint KeyOnScreen(const wchar_t* text) const {
        CQXVPCalculator* pCalculator = Calculator();
        // The search starts at 1, so item 0 is never taken for a key. With no calculator open the
        // loop ends at once and the failure below is reported.
        for (int i = 1; pCalculator != nullptr && i < pCalculator->GetCount(); ++i) {
            if (pCalculator->GetButtonText(i) == text) {
                CRect rect;
                pCalculator->GetItemRect(i, rect);
                pCalculator->ClientToScreen(rect);
                return rect.CenterPoint();
            }
        }
        // An ASSERT can't be used in a function that returns a value, so the failure is recorded
        // and the test runs on with a point in the screen's corner.
        ADD_FAILURE() << "no calculator key open";
        return CPoint(0, 0);
    }
    std::wstring Text() const {
        CString text;
        m_edit.GetWindowText(text);
        return text.GetString();
    }
    // Sets the text as the program does, forgetting what the window heard of it.
    void SetText(const wchar_t* text) {
        m_edit.SetWindowText(text);
        // The pump comes before the clear: a notification still on its way would otherwise arrive
        // later and be counted as the user's doing.
        input::PumpUntilIdle();
        m_parent.commands.clear();
    }
    // The change notifications the window heard from the edit, after what the user did.
    size_t ChangesHeard() {
        // The queue is drained first, so that input still waiting has had its effect before the
        // count. EN_CHANGE and EN_UPDATE add one apiece, which is why one new text is expected to
        // give at least 2 and an untouched one gives 0.
        m_user.WaitForIdle();
        size_t count = 0;
        for (const Command& command : m_parent.commands)
            count += command.id == kEditId && (command.code == EN_CHANGE || command.code == EN_UPDATE);
        return count;
    }

    CQXVPEdit m_edit;
    // Its answers to a modal dialog are queued before the click or key that opens the dialog.
    platform::afx::ScriptedUser m_user;
};

TEST_F(EditTest, WithoutAModeItIsAPlainEdit) {
    // A standard edit of the same size, 200 by 24 with a border, serves as the measure. Comparing
    // the two client areas avoids fixed numbers for the border.
    CEdit plain;
    ASSERT_TRUE(
        plain.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(20, 60, 220, 84), &m_parent, kEditId + 1));
    CRect plainClient;
    CRect client;
    plain.GetClientRect(plainClient);
    m_edit.GetClientRect(client);
    EXPECT_TRUE(m_edit.GetButtonRect().IsRectEmpty());
    EXPECT_EQ(client, plainClient);

    m_edit.EnableBrowseButton(TRUE, L"...");
    m_edit.GetClientRect(client);
    EXPECT_EQ(client.Width(), plainClient.Width() - 20) << "the button takes 20 pixels at the right";
    EXPECT_EQ(m_edit.GetButtonRect().Width(), 20);
    // Turning the button off has to give the 20 pixels back, so the client area must equal the
    // plain edit's again.
    m_edit.EnableBrowseButton(FALSE);
    m_edit.GetClientRect(client);
    EXPECT_EQ(client, plainClient);
}

TEST_F(EditTest, TheButtonShowsTheFrameworksImageOfItsModeOrTheCustomLabel) {
    // The rectangle is asked for anew on each call because the width changes with the mode, from
    // 24 to 20 for the label. The pump lets the button repaint before its pixels are counted.
    const auto buttonOnScreen = [&] {
        CRect rectWindow;
        m_edit.GetWindowRect(rectWindow);
        CRect rect = m_edit.GetButtonRect();
        rect.OffsetRect(rectWindow.TopLeft());
        input::PumpUntilIdle();
        return rect;
    };
    QXVGlobalData& data = GlobalDataInstance();
    // The setting is global and would carry over into later tests, so it is put back after the
    // loop. The loop uses EXPECT and not ASSERT, so a failed check doesn't skip that step.
    const BOOL bSavedHiColor = data.useHiColorImages;
    // A row pairs a setting of useHiColorImages with the colour of the folder in that image strip.
    const struct {
        const char* what;
        BOOL hiColor;
        COLORREF folder;
    } strips[] = {{"full colour", TRUE, RGB(246, 196, 82)}, {"16 colours", FALSE, RGB(255, 255, 0)}};
    for (const auto& strip : strips) {
        SCOPED_TRACE(strip.what);
        data.useHiColorImages = strip.hiColor;
        m_edit.EnableFileBrowseButton();
        EXPECT_EQ(m_edit.GetButtonRect().Width(), 24) << "the image and 4 pixels on each side";
        EXPECT_GT(uicontrolstest::CountScreenPixels(buttonOnScreen(), strip.folder), 10) << "a folder";
        m_edit.EnableCalculatorButton();
        EXPECT_EQ(uicontrolstest::CountScreenPixels(buttonOnScreen(), strip.folder), 0) << "no folder";
        EXPECT_GT(uicontrolstest::CountScreenPixels(buttonOnScreen(),
                                                    [](COLORREF c) {
                                                        // A range of reds is accepted, not one exact colour.
                                                        // The folder colours stay out of it by their green:
                                                        // 196 in the first strip and 255 in the second, both
                                                        // far above 70.
                                                        return GetRValue(c) > 190 && GetGValue(c) < 70 &&
                                                               GetBValue(c) < 70;
                                                    }),
                  0)
            << "the calculator's red key";
    }
    data.useHiColorImages = bSavedHiColor;
    m_edit.EnableBrowseButton(TRUE, L"...");
    EXPECT_EQ(m_edit.GetButtonRect().Width(), 20) << "a custom button keeps the narrow width of its label";
    EXPECT_GT(uicontrolstest::CountScreenPixels(buttonOnScreen(), uicontrolstest::IsDark), 0) << "the label";
}

TEST_F(EditTest, TheCalculatorOpensWithTheNumberAndItsResultComesBack) {
    CStringList extra;
    extra.AddTail(L"&Half");
    m_edit.EnableCalculatorButton(&extra);
    // The number goes in with a comma and the result comes back with a point: 3.5 + 2 gives 5.5.
    SetText(L"3,5");
    ClickAt(ButtonOnScreen());
    // This has to be an ASSERT, since the pointer is used in the lines that follow.
    ASSERT_NE(Calculator(), nullptr) << "the button opened the calculator";
    EXPECT_EQ(Calculator()->GetValue(), 3.5) << "a comma reads as the decimal point";
    EXPECT_EQ(Calculator()->GetCount(), 28) << "with the extra key";
    CRect popup;
    m_edit.GetCalculatorPopup()->GetWindowRect(popup);
    CRect rectEdit;
    m_edit.GetWindowRect(rectEdit);
    EXPECT_EQ(popup.TopLeft(), CPoint(rectEdit.left, rectEdit.bottom)) << "under the edit";

    // The key is looked up by its text at the moment of the click, so the test doesn't depend on
    // the layout of the keys.
    ClickAt(KeyOnScreen(L"+"));
    ClickAt(KeyOnScreen(L"2"));
    EXPECT_EQ(Text(), L"3,5") << "the edit waits for =";
    ClickAt(KeyOnScreen(L"="));
    EXPECT_EQ(Text(), L"5.5");
    EXPECT_EQ(m_edit.GetCalculatorPopup(), nullptr) << "= closed the popup";
    EXPECT_EQ(::GetFocus(), m_edit.GetSafeHwnd()) << "the edit has the focus back";
    EXPECT_GE(ChangesHeard(), 2u) << "EN_CHANGE and EN_UPDATE";
}

TEST_F(EditTest, TheCalculatorGoesWithoutAResultOnEscapeOrAClickOutside) {
    m_edit.EnableCalculatorButton();
    SetText(L"12");
    ::SetFocus(m_edit.GetSafeHwnd());
    // Keys go to the window with the focus, so the edit was given it first. This opens the popup
    // without the mouse.
    m_user.PressKeys({VK_MENU}, VK_DOWN);
    m_user.WaitForIdle();
    ASSERT_NE(Calculator(), nullptr) << "Alt+Down opened the calculator";
    input::TypeText(L"*2");
    m_user.WaitForIdle();
    // The display shows the second operand, 2, while the edit still holds 12. Had the sum been
    // finished and taken over, the edit would read 24.
    EXPECT_EQ(Calculator()->GetDisplayText(), L"2") << "keys go to the calculator";
    input::TypeKey(VK_ESCAPE);
    m_user.WaitForIdle();
    EXPECT_EQ(m_edit.GetCalculatorPopup(), nullptr) << "Escape closed it";
    EXPECT_EQ(Text(), L"12");

    ClickAt(ButtonOnScreen());
    ASSERT_NE(Calculator(), nullptr);
    ClickAt(KeyOnScreen(L"7"));
    // A second on the test clock is longer than the usual double-click time, so the next click
    // counts as a new one and not as the second half of a double click.
    platform::kernel::Clock::Advance(1000);
    input::Click(ClientOnScreen(m_parent).BottomRight() - CSize(10, 10));
    m_user.WaitForIdle();
    EXPECT_EQ(m_edit.GetCalculatorPopup(), nullptr) << "a click outside closed it, after a key was clicked";
    EXPECT_EQ(Text(), L"12");
    // Nothing has cleared the record since SetText, so this covers both ways out, Escape and the
    // click outside.
    EXPECT_EQ(ChangesHeard(), 0u);
}

TEST_F(EditTest, ReleasingOutsideTheButtonDoesNotBrowse) {
    m_edit.EnableCalculatorButton();
    // Press, move and release are separate steps here because the release has to land away from
    // the button, which a plain click can't do.
    dockingtest::Press(ButtonOnScreen());
    dockingtest::MoveTo(ClientOnScreen(m_parent).BottomRight() - CSize(10, 10));
    dockingtest::Release();
    EXPECT_EQ(m_edit.GetCalculatorPopup(), nullptr);
    EXPECT_EQ(::GetCapture(), nullptr) << "the edit let the mouse go";
}

TEST_F(EditTest, ANumberTakesOnlyTheCharactersOfANumber) {
    m_edit.EnableCalculatorButton();
    ::SetFocus(m_edit.GetSafeHwnd());
    struct Case {
        const wchar_t* typed;
        const wchar_t* text;
    };
    // A letter is dropped. Comma and point share one place, so after either of them the other is
    // refused too: 1,5.2 becomes 1,52. A minus is taken at the start and nowhere else.
    const Case cases[] = {
        {L"12a3", L"123"}, {L"1.5.2", L"1.52"}, {L"1,5.2", L"1,52"}, {L"-4-2", L"-42"}, {L"4-2", L"42"},
    };
    for (const Case& c : cases) {
        // The text is emptied for each case, since whether a separator or a minus is taken depends
        // on what is already there.
        m_edit.SetWindowText(L"");
        input::TypeText(c.typed);
        m_user.WaitForIdle();
        EXPECT_EQ(Text(), c.text) << std::wstring(c.typed).size();
    }
    // Relies on the last case having left 42 with the caret at its end: Backspace takes the 2. A
    // new last case would change the expected text.
    input::TypeKey(VK_BACK);
    m_user.WaitForIdle();
    EXPECT_EQ(Text(), L"4") << "Backspace still works";
}

TEST_F(EditTest, TheFileButtonRunsTheOpenDialog) {
    testsupport::TempDir dir;
    const std::wstring folder = dir.Path().wstring();
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the dialog lists the folder.
    std::ofstream(dir.Path() / "a.txt") << "a";
    std::ofstream(dir.Path() / "b.txt") << "b";
    m_edit.EnableFileBrowseButton(L"txt", L"Text files (*.txt)|*.txt||");
    const std::wstring first = folder + L"/a.txt";
    SetText(first.c_str());

    // The answer is queued before the click, because a modal dialog runs its own message loop and
    // the code that opened it waits until it ends.
    m_user.Answer(IDCANCEL);
    ClickAt(ButtonOnScreen());
    m_user.WaitForIdle();
    EXPECT_EQ(Text(), first) << "cancelled";
    EXPECT_EQ(ChangesHeard(), 0u);

    m_user.WhenModal([this](HWND hDlg) {
        // The bare name is typed, yet the edit is expected to get the full path. The folder can
        // come from the edit's earlier text, which names a.txt in the same place.
        m_user.TypeInto(hDlg, platform::controls::kFileNameId, L"b.txt");
        input::TypeKey(VK_RETURN);
    });
    ClickAt(ButtonOnScreen());
    m_user.WaitForIdle();
    EXPECT_EQ(Text(), folder + L"/b.txt");
    EXPECT_GE(ChangesHeard(), 2u);
    // Comparing with an empty list, instead of asking whether it is empty, makes a failure print
    // the problems themselves.
    EXPECT_EQ(m_user.Problems(), std::vector<std::string>{});
}

TEST_F(EditTest, TheFolderButtonStartsAtTheTextAndTakesTheChosenFolder) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "music" / "jazz");
    std::filesystem::create_directories(dir.Path() / "music" / "rock");
    const std::wstring music = (dir.Path() / "music").wstring();
    m_edit.EnableFolderBrowseButton();
    SetText(music.c_str());

    std::wstring startedAt;
    // The step runs while the browser is open, inside the wait below, so the locals it captures by
    // reference are still alive.
    m_user.WhenModal([&](HWND hDlg) {
        const HWND tree = ::GetDlgItem(hDlg, platform::controls::kBrowseTreeId);
        // The caret item is the tree's selected one. It is read before any key is sent, since the
        // keys move the selection.
        const auto selected =
            reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
        wchar_t text[MAX_PATH] = {};
        TVITEMW item{};
        item.mask = TVIF_TEXT;
        item.hItem = selected;
        // The tree copies the label into the caller's buffer, and cchTextMax tells it how much
        // fits.
        item.pszText = text;
        item.cchTextMax = MAX_PATH;
        ::SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        startedAt = text;
        ::SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(selected));
        ::SetFocus(tree);
        // The expansion above is what makes this work: Down goes to the next visible item, so with
        // music closed it would pass over its subfolders.
        input::TypeKey(VK_DOWN); // jazz
        input::TypeKey(VK_DOWN); // rock
    });
    // Enter is a step of its own, queued after the one that moves the selection, so it accepts
    // rock and not the starting folder.
    m_user.WhenModal([](HWND) { input::TypeKey(VK_RETURN); });
    ::SetFocus(m_edit.GetSafeHwnd());
    // The keyboard way in is used here, with Right in place of the Down that opened the
    // calculator.
    m_user.PressKeys({VK_MENU}, VK_RIGHT);
    m_user.WaitForIdle();
    EXPECT_EQ(startedAt, L"music") << "the browser started at the edit's folder";
    EXPECT_EQ(Text(), (dir.Path() / "music" / "rock").wstring());
    EXPECT_GE(ChangesHeard(), 2u);
    EXPECT_EQ(m_user.Problems(), std::vector<std::string>{});
}

} // namespace
