// The edit list under the mouse and the keys, through the input queue on the test clock: Insert
// (or the New button) makes an item and edits it, and an empty text, Escape or a cancelled edit
// leave none; Alt+Up and Alt+Down move the selected item while plain arrows only move the
// selection; a click on the selected item, F2 or a double click edit it; the buttons' tooltips
// name their shortcuts. Pictures of a list with an item selected and the pointer on a button, in
// each look, build/uicontrols-editlist-<look>.png, and once on an X server,
// build/uicontrols-editlist-x11.png.

#include "ui/controls/EditListBox.h"
#include "platform/afx/ScriptedUser.h"
#include "platform/controls/CommCtrl.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/Picture.h"
#include "tests/support/ui/X11LookSession.h"
#include "tests/uicontrols/ControlsTestWindow.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using uicontrolstest::ClientOnScreen;
namespace input = platform::user::input;
using platform::kernel::Clock;

constexpr UINT kEditListId = 530;

// An edit list that keeps what it was told, as a program's list would act on it.
class CRecordingEditList : public CQXVPEditListBox {
public:
    // One entry for each notification, in the order they came, such as "up 1". The number is the
    // index handed to the notification; for a move that is the item's new place, so item 2 moved
    // up gives "up 1".
    std::vector<std::string> events;

protected:
    void OnAfterAddItem(int iItem) override { events.push_back("add " + std::to_string(iItem)); }
    void OnAfterRenameItem(int iItem) override { events.push_back("rename " + std::to_string(iItem)); }
    void OnAfterMoveItemUp(int iItem) override { events.push_back("up " + std::to_string(iItem)); }
    void OnAfterMoveItemDown(int iItem) override { events.push_back("down " + std::to_string(iItem)); }
};

class EditListBoxTest : public uicontrolstest::ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        ASSERT_TRUE(m_list.Create(L"Folders", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(20, 20, 300, 220),
                                  &m_parent, kEditListId));
        ASSERT_TRUE(m_list.SetStandardButtons());
        // The scripted user is held in an optional so that it starts only once the list exists and
        // can be ended in TearDown before the list is.
        m_user.emplace();
        m_user->WaitForIdle();
    }
    void TearDown() override {
        m_user.reset();
        // The list is a member and would outlive the base's TearDown, so its window is destroyed
        // here while the parent still exists.
        m_list.DestroyWindow();
        ControlsTest::TearDown();
    }

    // Adds items by a direct call, which does not count as the user adding them: the tests find no
    // "add" event for items filled in here.
    void Fill(std::initializer_list<const wchar_t*> texts) {
        for (const wchar_t* text : texts)
            m_list.AddItem(text);
    }
    std::vector<std::wstring> Items() const {
        std::vector<std::wstring> items;
        for (int i = 0; i < m_list.GetCount(); ++i)
            items.emplace_back(m_list.GetItemText(i).GetString());
        return items;
    }
    void FocusList() {
        ::SetFocus(m_list.GetListHwnd());
        m_user->WaitForIdle();
    }
    void Type(BYTE vk) {
        // The key is only queued here; the wait lets the list handle it, so the caller can check
        // the outcome right away.
        input::TypeKey(vk);
        m_user->WaitForIdle();
    }
    void TypeText(const wchar_t* text) {
        input::TypeText(text);
        m_user->WaitForIdle();
    }
    void Click(CPoint point) {
        // The second on the clock makes two calls on one item two single clicks. Without it they
        // could count as a double click, and the tests that tell the two apart would lose their
        // meaning.
        Clock::Advance(1000);
        input::MoveMouse(point);
        input::PressButton();
        input::ReleaseButton();
        m_user->WaitForIdle();
    }
    CPoint ButtonCenter(int iButton) const {
        return ClientOnScreen(*m_list.GetButton(iButton)).CenterPoint();
    }
    CPoint ItemCenter(int iItem) const {
        CRect rect;
        // The bounds cover the item's whole row in the list's client coordinates; the mouse needs
        // its centre on the screen.
        ListCtrl().GetItemRect(iItem, rect, LVIR_BOUNDS);
        ListCtrl().ClientToScreen(rect);
        return rect.CenterPoint();
    }
    const CListCtrl& ListCtrl() const {
        return *static_cast<CListCtrl*>(CWnd::FromHandle(m_list.GetListHwnd()));
    }

    CRecordingEditList m_list;
    std::optional<platform::afx::ScriptedUser> m_user;
};

TEST_F(EditListBoxTest, InsertMakesAnItemAndEditsItAndOnlyATextKeepsIt) {
    struct Case {
        const wchar_t* typed;
        BYTE endKey;
        std::vector<std::wstring> items;
    };
    // The first three cases must leave the list as they found it, since all cases share one list.
    // The case that keeps its item therefore comes last.
    const Case cases[] = {
        {L"", VK_RETURN, {L"Music"}},
        {L"", VK_ESCAPE, {L"Music"}},
        {L"Films", VK_ESCAPE, {L"Music"}}, // a new item whose edit is given up goes too
        {L"Films", VK_RETURN, {L"Music", L"Films"}},
    };
    Fill({L"Music"});
    for (const Case& c : cases) {
        FocusList();
        Type(VK_INSERT);
        ASSERT_NE(m_list.GetEditControl(), nullptr) << "the new item is edited at once";
        // The focus has to be in the edit control already, because the text typed next goes to
        // whichever window has it.
        EXPECT_EQ(::GetFocus(), m_list.GetEditControl()->GetSafeHwnd());
        EXPECT_FALSE(m_list.GetButton(0)->IsWindowEnabled()) << "the buttons wait while an item is edited";
        TypeText(c.typed);
        Type(c.endKey);
        EXPECT_EQ(m_list.GetEditControl(), nullptr);
        EXPECT_EQ(Items(), c.items) << "typed '" << std::wstring(c.typed).size() << "' chars, key "
                                    << int(c.endKey);
        EXPECT_TRUE(m_list.GetButton(0)->IsWindowEnabled());
    }
    // Three of the four new items were dropped and must not be reported. The one kept is reported
    // once, with index 1 behind Music.
    EXPECT_EQ(m_list.events, (std::vector<std::string>{"add 1"}));
}

TEST_F(EditListBoxTest, AltUpAndAltDownMoveTheSelectedItemWhilePlainArrowsMoveTheSelection) {
    Fill({L"One", L"Two", L"Three"});
    FocusList();
    Click(ItemCenter(2));
    ASSERT_EQ(m_list.GetSelItem(), 2);

    // Alt is held while Up is typed. Three starts at index 2 and goes to 1, then to 0; the third
    // press finds it first and changes nothing.
    m_user->PressKeys({VK_MENU}, VK_UP);
    m_user->WaitForIdle();
    EXPECT_EQ(Items(), (std::vector<std::wstring>{L"One", L"Three", L"Two"}));
    EXPECT_EQ(m_list.GetSelItem(), 1) << "the moved item stays selected";
    m_user->PressKeys({VK_MENU}, VK_UP);
    m_user->WaitForIdle();
    m_user->PressKeys({VK_MENU}, VK_UP);
    m_user->WaitForIdle();
    EXPECT_EQ(Items(), (std::vector<std::wstring>{L"Three", L"One", L"Two"})) << "the first goes no higher";

    // The selection goes from Three at 0 to One at 1. Alt+Down then takes One to index 2, and a
    // second press has no place left to move it to.
    Type(VK_DOWN);
    EXPECT_EQ(Items(), (std::vector<std::wstring>{L"Three", L"One", L"Two"}));
    EXPECT_EQ(m_list.GetSelItem(), 1) << "a plain arrow moves the selection only";
    m_user->PressKeys({VK_MENU}, VK_DOWN);
    m_user->WaitForIdle();
    m_user->PressKeys({VK_MENU}, VK_DOWN);
    m_user->WaitForIdle();
    EXPECT_EQ(Items(), (std::vector<std::wstring>{L"Three", L"Two", L"One"})) << "the last goes no lower";
    // Five moves were tried but only three took place; those refused at either end leave no event.
    EXPECT_EQ(m_list.events, (std::vector<std::string>{"up 1", "up 0", "down 2"}));
}

TEST_F(EditListBoxTest, TheButtonsWorkByMouseAndTheirTooltipsNameTheirShortcuts) {
    const std::vector<CString> tooltips = {L"New (Insert)", L"Delete (Delete)", L"Move Item Up (Alt+Up)",
                                           L"Move Item Down (Alt+Down)"};
    // The count must be right before the loop, which asks for the tooltips of buttons 0 to 3.
    ASSERT_EQ(m_list.GetButtonCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m_list.GetButtonTooltip(i), tooltips[static_cast<size_t>(i)]);
    EXPECT_LT(ButtonCenter(0).x, ButtonCenter(3).x) << "in their order from the left";

    // The tip the user sees over Move Item Up.
    input::MoveMouse(ButtonCenter(2));
    m_user->WaitForIdle();
    input::MoveMouse(ButtonCenter(2) + CPoint(1, 0));
    m_user->WaitForIdle();
    // Lets 800 ms pass in 80 steps with the queue emptied after each, so that the tooltip's delay
    // can run out and its timer message is handled on the way.
    for (int ms = 0; ms < 800; ms += 10) {
        Clock::Advance(10);
        m_user->WaitForIdle();
    }
    // Looks for a top-level window by the tooltip class alone and then reads the tip from the
    // window's text.
    const HWND hTip = ::FindWindowW(TOOLTIPS_CLASSW, nullptr);
    ASSERT_NE(hTip, nullptr);
    EXPECT_TRUE(::IsWindowVisible(hTip));
    wchar_t text[64] = {};
    ::GetWindowTextW(hTip, text, 64);
    EXPECT_STREQ(text, L"Move Item Up (Alt+Up)");

    // Button 0 makes an item and opens its editor, as Insert does. No click on the list comes in
    // between, so the selection found afterwards is the one the list made itself.
    Click(ButtonCenter(0));
    ASSERT_NE(m_list.GetEditControl(), nullptr);
    TypeText(L"Docs");
    Type(VK_RETURN);
    Click(ButtonCenter(0));
    TypeText(L"Pictures");
    Type(VK_RETURN);
    EXPECT_EQ(Items(), (std::vector<std::wstring>{L"Docs", L"Pictures"}));
    EXPECT_EQ(m_list.GetSelItem(), 1) << "the item made last is selected";
    // Pictures is selected at index 1, so Move Item Up brings it to 0, ahead of Docs. It stays
    // selected, which is why Delete then removes it and leaves Docs.
    Click(ButtonCenter(2));
    EXPECT_EQ(Items(), (std::vector<std::wstring>{L"Pictures", L"Docs"}));
    Click(ButtonCenter(1));
    EXPECT_EQ(Items(), (std::vector<std::wstring>{L"Docs"}));
    EXPECT_EQ(m_list.GetSelItem(), 0) << "the next item takes the selection";
}

TEST_F(EditListBoxTest, AClickOnTheSelectedItemF2OrADoubleClickEditsIt) {
    Fill({L"One", L"Two"});
    FocusList();
    Click(ItemCenter(1));
    EXPECT_EQ(m_list.GetEditControl(), nullptr) << "the first click selects";
    // The same place is clicked again, but a second later: the edit must come from the item being
    // selected already, not from a double click.
    Click(ItemCenter(1));
    ASSERT_NE(m_list.GetEditControl(), nullptr) << "a click on the selected item edits it";
    Type(VK_ESCAPE);
    EXPECT_EQ(Items(), (std::vector<std::wstring>{L"One", L"Two"}))
        << "an existing item stays when cancelled";

    // Escape ended the edit but item 1 is still selected, so F2 opens the editor on it again.
    Type(VK_F2);
    ASSERT_NE(m_list.GetEditControl(), nullptr);
    // Ctrl+A selects the old text, so what is typed replaces it: the item becomes Twice whatever
    // the caret's place or selection was when the edit began.
    input::PressKey(VK_CONTROL);
    input::TypeKey('A');
    input::ReleaseKey(VK_CONTROL);
    TypeText(L"Twice");
    Type(VK_RETURN);
    EXPECT_EQ(Items(), (std::vector<std::wstring>{L"One", L"Twice"}));

    Clock::Advance(1000);
    input::DoubleClick(ItemCenter(0));
    m_user->WaitForIdle();
    ASSERT_NE(m_list.GetEditControl(), nullptr) << "a double click edits";
    Type(VK_ESCAPE);
    // The two edits given up with Escape left no event; only the text confirmed with Return is
    // reported as a rename.
    EXPECT_EQ(m_list.events, (std::vector<std::string>{"rename 1"}));

    // Below the items nothing is selected: a double click there makes a new item.
    const CPoint ptEmpty(ItemCenter(0).x, ClientOnScreen(ListCtrl()).bottom - 10);
    // Keeps this double click from running together with the one on item 0.
    Clock::Advance(1000);
    input::DoubleClick(ptEmpty);
    m_user->WaitForIdle();
    ASSERT_NE(m_list.GetEditControl(), nullptr) << "a new item is edited";
    // The new item is in the list while its text is still being typed, so the count is 3 before
    // Return confirms it.
    EXPECT_EQ(m_list.GetCount(), 3);
    TypeText(L"Three");
    Type(VK_RETURN);
    EXPECT_EQ(Items(), (std::vector<std::wstring>{L"One", L"Twice", L"Three"}));
}

// Runs the picture test once for each look, on the parent window that ControlsTest provides.
class EditListPictureTest : public uicontrolstest::ControlsTest,
                            public ::testing::WithParamInterface<dockingtest::DockingLook> {};

// The scene of the pictures: a list of folders, one more typed in after Insert, the second selected
// and the pointer resting on Move Item Up, which shows hot.
void SetPictureScene(CWnd& parent, CQXVPEditListBox& list) {
    // A failed ASSERT in this helper leaves only the helper, not the test that called it.
    ASSERT_TRUE(list.Create(L"Folders to search", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(20, 20, 300, 200),
                            &parent, kEditListId));
    ASSERT_TRUE(list.SetStandardButtons());
    for (const wchar_t* text : {L"/home/user/music", L"/home/user/documents", L"\\\\server\\share\\films"})
        list.AddItem(text);
    platform::afx::ScriptedUser user;
    user.WaitForIdle();
    ::SetFocus(list.GetListHwnd());
    // Insert must have been handled before the text is typed, or there would be no editor to
    // receive it. The text and Return can then be queued together.
    input::TypeKey(VK_INSERT);
    user.WaitForIdle();
    input::TypeText(L"/media/usb");
    input::TypeKey(VK_RETURN);
    user.WaitForIdle();
    ASSERT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.GetItemText(3), CString(L"/media/usb"));
    CRect rectItem;
    // The row's rectangle is in the list's client coordinates. MapWindowPoints then takes it as
    // two points, its corners, and with no target window turns them into screen coordinates.
    static_cast<CListCtrl*>(CWnd::FromHandle(list.GetListHwnd()))->GetItemRect(1, rectItem, LVIR_BOUNDS);
    ::MapWindowPoints(list.GetListHwnd(), nullptr, reinterpret_cast<POINT*>(&rectItem), 2);
    Clock::Advance(1000);
    // Index 1 is not selected yet, since the item just made took the selection. One click
    // therefore selects it and does not open an editor that would disable the buttons.
    input::MoveMouse(rectItem.CenterPoint());
    input::PressButton();
    input::ReleaseButton();
    // The pointer leaves the item and stops over the button without pressing, so the button is
    // drawn hot and no item moves.
    input::MoveMouse(ClientOnScreen(*list.GetButton(2)).CenterPoint());
    user.WaitForIdle();
    EXPECT_EQ(list.GetSelItem(), 1);
    EXPECT_TRUE(list.GetButton(2)->IsHighlighted());
}

TEST_P(EditListPictureTest, AListWithAnItemSelectedAndAButtonHot) {
    // The look is set before the list is created, so its buttons are built and drawn in it from
    // the start.
    dockingtest::UseLook(GetParam(), m_parent.GetSafeHwnd());
    CQXVPEditListBox list;
    SetPictureScene(m_parent, list);
    CRect area = ClientOnScreen(m_parent);
    const std::string name = std::string("uicontrols-editlist-") + GetParam().name + ".png";
    EXPECT_TRUE(uitest::SavePicture(name, area));
    // The list is local to the test, while the parent lives until TearDown, so the child window
    // goes first.
    list.DestroyWindow();
}

// The same list once on an X server of the test's own, in the 2003 look the program uses:
// build/uicontrols-editlist-x11.png.
TEST(EditListX11Test, TheListOnAnXServer) {
    // A machine without Xvfb skips the test instead of failing it.
    if (!dockingtest::X11LookSession::Available())
        GTEST_SKIP() << "Xvfb is not installed; the edit list is not shown on X11";
    // The session comes before all windows, so that they are made on its display, and being
    // declared first it is also the last to end.
    dockingtest::X11LookSession x(20'500'000);
    ASSERT_EQ(x.Failure(), "");
    uicontrolstest::CCommandRecorder parent;
    ASSERT_TRUE(parent.Make(CRect(100, 80, 420, 320)));
    CQXVPEditListBox list;
    SetPictureScene(parent, list);
    x.Settle();
    const CRect rectList = ClientOnScreen(*CWnd::FromHandle(list.GetListHwnd()));
    const COLORREF white = RGB(255, 255, 255);
    // This point lies 8 pixels in from the list's bottom-right corner, below its four items, where
    // only the background is drawn. Waiting for it there shows that the picture is not taken too
    // early.
    EXPECT_EQ(x.WaitForPixel(CPoint(rectList.right - 8, rectList.bottom - 8), white), white)
        << "the list reached the server";
    EXPECT_TRUE(uitest::SavePicture(x.Probe(), "uicontrols-editlist-x11.png", ClientOnScreen(parent)));
    // Child, then parent, then the messages their ending left behind, all while the X session is
    // still there.
    list.DestroyWindow();
    parent.DestroyWindow();
    input::PumpUntilIdle();
}

// Each test carries its look's name, so a failure tells which look it came from.
INSTANTIATE_TEST_SUITE_P(Looks, EditListPictureTest, ::testing::ValuesIn(dockingtest::DockingLooks()),
                         [](const ::testing::TestParamInfo<dockingtest::DockingLook>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
