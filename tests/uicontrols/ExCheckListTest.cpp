// The check list whose checks can be locked, under the mouse and the keys through the input queue
// on the test clock: a locked box refuses a click, a double click and Space with the beep and keeps
// its check, while its text still selects the item; the locks follow the items through inserts,
// deletes, a clear and a failed insert. Pictures of a list with a locked item, in each look:
// build/uicontrols-checklist-<look>.png.

#include "ui/controls/ExCheckList.h"
#include "platform/display/HeadlessDisplay.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/Picture.h"
#include "tests/uicontrols/ControlsTestWindow.h"

#include <algorithm>
#include <string>

namespace {

using uicontrolstest::Command;
namespace input = platform::user::input;
using platform::kernel::Clock;

constexpr UINT kCheckListId = 520;

// Gives a test a list of three items with the middle one, Write, locked and unchecked between two
// free ones, so that a lock applied to the wrong item shows. Refusals are seen as beeps counted by
// the headless display, and changes as CLBN_CHKCHANGE in the parent's record.
class ExCheckListTest : public uicontrolstest::ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LBS_NOTIFY,
                                  CRect(20, 20, 240, 160), &m_parent, kCheckListId));
        for (const wchar_t* text : {L"Read", L"Write", L"Execute"})
            m_list.AddString(text);
        // The lock is set after the items are added, because an index outside the list is refused.
        m_list.EnableCheck(1, FALSE);
        input::PumpUntilIdle();
    }
    void TearDown() override {
        // The list goes while its parent still exists; the base then takes down the rest.
        m_list.DestroyWindow();
        ControlsTest::TearDown();
    }

    // The count belongs to the display and not to the test, so tests compare it with a value taken
    // beforehand. The cast to a reference throws on any other kind of display, so a wrong setup
    // can't pass as silence.
    static int Beeps() {
        return dynamic_cast<platform::display::HeadlessDisplay&>(platform::display::Current()).Beeps();
    }
    // Counts from the start of the test, as nothing here clears the record. Id and code must both
    // match.
    int CheckChanges() const {
        return static_cast<int>(std::count(m_parent.commands.begin(), m_parent.commands.end(),
                                           Command{kCheckListId, CLBN_CHKCHANGE}));
    }
    CRect ItemOnScreen(int nIndex) const {
        CRect rect;
        m_list.GetItemRect(nIndex, &rect);
        m_list.ClientToScreen(rect);
        return rect;
    }
    // 8 pixels from the item's left edge falls inside the check box; TextOf uses 40, which is past
    // it.
    CPoint BoxOf(int nIndex) const {
        const CRect item = ItemOnScreen(nIndex);
        return CPoint(item.left + 8, item.CenterPoint().y);
    }
    CPoint TextOf(int nIndex) const {
        const CRect item = ItemOnScreen(nIndex);
        return CPoint(item.left + 40, item.CenterPoint().y);
    }

    CQXVPExCheckList m_list;
};

TEST_F(ExCheckListTest, AClickOnALockedBoxBeepsAndChangesNothingWhileAClickOnItsTextSelectsIt) {
    // The later checks all measure from this one value, so the difference stays at 1 if neither
    // the click on the text nor the one on the free box beeps.
    const int nBeeps = Beeps();
    ClickAt(BoxOf(1));
    EXPECT_EQ(Beeps() - nBeeps, 1);
    EXPECT_EQ(m_list.GetCheck(1), 0);
    EXPECT_EQ(CheckChanges(), 0);
    EXPECT_EQ(m_list.GetCurSel(), LB_ERR) << "the refused click selects nothing either";
    EXPECT_EQ(::GetFocus(), m_list.GetSafeHwnd()) << "but takes the focus";

    ClickAt(TextOf(1));
    EXPECT_EQ(m_list.GetCurSel(), 1);
    EXPECT_EQ(m_list.GetCheck(1), 0);
    EXPECT_EQ(Beeps() - nBeeps, 1) << "the text is no box";

    ClickAt(BoxOf(2));
    EXPECT_EQ(m_list.GetCheck(2), 1) << "a free box checks";
    EXPECT_EQ(CheckChanges(), 1);
    EXPECT_EQ(Beeps() - nBeeps, 1);
}

TEST_F(ExCheckListTest, SpaceOnALockedItemBeepsAndSpaceOnAFreeOneChecksIt) {
    struct Case {
        int item;
        int beeps;
        int check;
    };
    const Case cases[] = {{1, 1, 0}, {0, 0, 1}, {2, 0, 1}};
    for (const Case& c : cases) {
        // A click on the text selects the item without touching its check, so Space has an item to
        // act on and the box is still unchecked. The beeps are read after this click so that they
        // cover the key alone.
        ClickAt(TextOf(c.item));
        const int nBeeps = Beeps();
        input::TypeKey(VK_SPACE);
        input::PumpUntilIdle();
        EXPECT_EQ(Beeps() - nBeeps, c.beeps) << "item " << c.item;
        EXPECT_EQ(m_list.GetCheck(c.item), c.check) << "item " << c.item;
    }
}

TEST_F(ExCheckListTest, ADoubleClickOnALockedBoxBeepsAndOneElsewhereTellsTheParent) {
    const int nBeeps = Beeps();
    // The clock moves on so that the first click isn't joined to earlier input. The same is done
    // before the second double click.
    Clock::Advance(1000);
    input::DoubleClick(BoxOf(1));
    input::PumpUntilIdle();
    EXPECT_EQ(Beeps() - nBeeps, 2) << "both clicks refused";
    EXPECT_EQ(m_list.GetCheck(1), 0);
    EXPECT_EQ(CheckChanges(), 0);

    Clock::Advance(1000);
    input::DoubleClick(TextOf(2));
    input::PumpUntilIdle();
    EXPECT_EQ(m_list.GetCheck(2), 0) << "the text is no box";
    // The parent gets one CLBN_CHKCHANGE although the check stayed 0, so a handler can't take the
    // notification as proof of a changed check.
    EXPECT_EQ(CheckChanges(), 1);
    EXPECT_EQ(Beeps() - nBeeps, 2);
}

TEST_F(ExCheckListTest, TheLocksFollowTheItemsAndAFailedInsertMovesNone) {
    // Draws the locks as one letter an item, o for free and x for locked, so a shifted, lost or
    // extra lock shows in a single comparison.
    const auto locks = [&] {
        std::wstring shown;
        for (int i = 0; i < m_list.GetCount(); ++i)
            shown += m_list.IsCheckEnabled(i) ? L'o' : L'x';
        return shown;
    };
    EXPECT_EQ(locks(), L"oxo");
    // The new item at 0 pushes Write from index 1 to 2, and its lock has to move along.
    EXPECT_EQ(m_list.InsertString(0, L"List"), 0);
    EXPECT_EQ(locks(), L"ooxo") << "Write keeps its lock";
    // Index 9 is beyond the four items. A lock list changed before the insert was known to succeed
    // would no longer match the items.
    EXPECT_EQ(m_list.InsertString(9, L"Too far"), LB_ERR);
    EXPECT_EQ(locks(), L"ooxo");
    // This removes Read, the item before the locked one, so the lock moves back from 2 to 1. The
    // result is the number of items left.
    EXPECT_EQ(m_list.DeleteString(1), 3);
    EXPECT_EQ(locks(), L"oxo");
    EXPECT_EQ(m_list.DeleteString(7), LB_ERR);
    EXPECT_EQ(locks(), L"oxo");

    // With three items, 3 is the first index past the end and -1 lies before the start. Both count
    // as not enabled when asked.
    m_list.EnableCheck(3, FALSE);
    m_list.EnableCheck(-1, FALSE);
    EXPECT_EQ(locks(), L"oxo") << "an index outside the list is refused";
    EXPECT_FALSE(m_list.IsCheckEnabled(3));
    EXPECT_FALSE(m_list.IsCheckEnabled(-1));

    // The item now at index 1 is the locked one: a click on its box is refused.
    const int nBeeps = Beeps();
    ClickAt(BoxOf(1));
    EXPECT_EQ(Beeps() - nBeeps, 1);
    m_list.EnableCheck(1, TRUE);
    // The same click that was refused a moment ago now checks the box, so the lock was what
    // stopped it.
    ClickAt(BoxOf(1));
    EXPECT_EQ(m_list.GetCheck(1), 1) << "freed again";

    m_list.ResetContent();
    EXPECT_EQ(locks(), L"");
    EXPECT_EQ(m_list.AddString(L"New"), 0);
    // An added item starts free, also at an index used before the clear.
    EXPECT_EQ(locks(), L"o");
}

// Runs its test once for each look. It makes its own list, so it shares no items with the fixture
// above.
class ExCheckListPictureTest : public uicontrolstest::ControlsTest,
                               public ::testing::WithParamInterface<dockingtest::DockingLook> {};

TEST_P(ExCheckListPictureTest, AListWithALockedItem) {
    // The look is set before the list is created, so the list is made and painted in it.
    dockingtest::UseLook(GetParam(), m_parent.GetSafeHwnd());
    CQXVPExCheckList list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LBS_NOTIFY,
                            CRect(20, 20, 260, 160), &m_parent, kCheckListId));
    for (const wchar_t* text : {L"Search subfolders", L"Include hidden files (locked)", L"Match case",
                                L"Whole words only", L"Follow links"})
        list.AddString(text);
    // The check is set by the program before the lock. The locked item is a checked one this time,
    // so the refused click must leave it at 1.
    list.SetCheck(1, 1);
    list.EnableCheck(1, FALSE);
    input::PumpUntilIdle();
    // x counts from the item's left edge: 8 hits the box, 60 the text.
    const auto itemPoint = [&](int nIndex, int x) {
        CRect rect;
        list.GetItemRect(nIndex, &rect);
        list.ClientToScreen(rect);
        return CPoint(rect.left + x, rect.CenterPoint().y);
    };
    ClickAt(itemPoint(0, 8));
    ClickAt(itemPoint(1, 8)); // refused
    ClickAt(itemPoint(2, 60));
    EXPECT_EQ(list.GetCheck(0), 1);
    EXPECT_EQ(list.GetCheck(1), 1);
    EXPECT_EQ(list.GetCurSel(), 2);
    // Paints what the clicks changed before the screen is copied into the picture.
    input::PumpUntilIdle();
    CRect area = uicontrolstest::ClientOnScreen(m_parent);
    const std::string name = std::string("uicontrols-checklist-") + GetParam().name + ".png";
    EXPECT_TRUE(uitest::SavePicture(name, area));
    // The list is local to the test, so it is destroyed here, ahead of the parent that the fixture
    // takes down later.
    list.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Looks, ExCheckListPictureTest, ::testing::ValuesIn(dockingtest::DockingLooks()),
                         [](const ::testing::TestParamInfo<dockingtest::DockingLook>& info) {
                             // The name becomes part of the test's name, so it has to be unique
                             // and made of letters, digits and underscores.
                             return std::string(info.param.name);
                         });

} // namespace
