// The Toolbars page of the customization sheet: its list of the frame's toolbars, whose checks show
// and hide them, and the user toolbars it has the frame make, rename and delete.

#include "tests/customize/SheetFixture.h"

#include "platform/display/HeadlessDisplay.h"
#include "ui/controls/ExCheckList.h"
#include "ui/customize/ToolbarsPage.h"
#include "ui/toolbars/ToolBar.h"

#include <gtest/gtest.h>

namespace {

using namespace customizetest;

// Drives the Toolbars page as a user would and compares three things: the list's entries and
// checks, the frame's real toolbars, and the message boxes that were asked. Setup opens the sheet,
// goes to the page and finds its list, so a test starts with the page ready. Clicks go through the
// scripted user, and idle time has to pass before results that the page brings about later are
// read. An answer to a dialog is arranged before the click that opens it.
constexpr int kIdcToolbarList = 16611;
constexpr int kIdcToolbarName = 16516;

// The beep count belongs to the headless display only. The cast to a reference throws if another
// display is current, instead of returning null.
platform::display::HeadlessDisplay& SheetDisplay() {
    return dynamic_cast<platform::display::HeadlessDisplay&>(platform::display::Current());
}

class ToolbarsPageTest : public SheetFixture<> {
protected:
    ToolbarsPageTest() : SheetFixture(42'000'000) {}

    void SetUp() override {
        SheetFixture::SetUp();
        // A fatal failure in setup keeps the test body from running, so the tests can use the
        // sheet and m_pList without checking them.
        ASSERT_NE(OpenSheet(), nullptr);
        ASSERT_TRUE(m_user.SelectTab(SheetWindow(), L"Toolbars"));
        m_user.WaitForIdle();
        m_pList = ListOf(kIdcToolbarList);
        ASSERT_NE(m_pList, nullptr);
    }

    // Null when another page is active. The sheet must be open, since its pointer is used
    // unchecked.
    CQXVPToolbarsPage* Page() const {
        return dynamic_cast<CQXVPToolbarsPage*>(CQXVPToolbarCustomize::GetOpen()->GetActivePage());
    }

    // Searches from the top for the whole name. A missing name gives a negative index, which the
    // tests use to show that an entry is gone.
    int EntryOf(const wchar_t* name) const { return m_pList->FindStringExact(-1, name); }

    // A click on the entry's check box.
    void ClickCheck(int iEntry) { ClickItem(*m_pList, iEntry, 6); }

    // The Toolbar Name dialog answered with the name typed over what it shows.
    void WhenNamed(const wchar_t* name) {
        // Only arranges the typing and the OK that follows; nothing is on screen yet, so this must
        // come before the click on New or Rename.
        m_user.WhenModal([this, name](HWND hDlg) { m_user.TypeInto(hDlg, kIdcToolbarName, name); });
        m_user.Answer(IDOK);
    }

    CListBox* m_pList = nullptr;
};

TEST_F(ToolbarsPageTest, EveryToolbarOfTheFrameIsListedCheckedWhileShown) {
    EXPECT_EQ(Texts(*m_pList), (std::vector<std::wstring>{L"Menu Bar", L"Standard", L"Pinned"}));
    // The fixture hands out a plain list box; the checks are reached through the derived class.
    const auto& checks = dynamic_cast<CCheckListBox&>(*m_pList);
    for (int i = 0; i < m_pList->GetCount(); ++i)
        EXPECT_EQ(checks.GetCheck(i), 1) << i;
}

TEST_F(ToolbarsPageTest, UntickingAToolbarHidesItAndTickingShowsItAgain) {
    CQXVPToolBar& standard = m_pFrame->m_wndStandard;
    const int iEntry = EntryOf(L"Standard");
    ClickCheck(iEntry);
    EXPECT_FALSE(standard.IsWindowVisible());
    EXPECT_EQ(dynamic_cast<CCheckListBox&>(*m_pList).GetCheck(iEntry), 0);
    ClickCheck(iEntry);
    EXPECT_TRUE(standard.IsWindowVisible());
}

TEST_F(ToolbarsPageTest, AToolbarThatCannotBeClosedBeepsAndStays) {
    // Beeps are compared with the count taken before the click, so earlier ones do not matter.
    const int nBeeps = SheetDisplay().Beeps();
    const int iEntry = EntryOf(L"Pinned");
    ClickCheck(iEntry);
    EXPECT_EQ(SheetDisplay().Beeps(), nBeeps + 1);
    EXPECT_TRUE(m_pFrame->m_wndPinned.IsWindowVisible());
    EXPECT_EQ(dynamic_cast<CCheckListBox&>(*m_pList).GetCheck(iEntry), 1);
}

TEST_F(ToolbarsPageTest, TheTickFollowsAToolbarTheProgramHidesAndShowsWhileCustomizing) {
    const auto& checks = dynamic_cast<CQXVPExCheckList&>(*m_pList);
    EXPECT_FALSE(checks.IsCheckEnabled(EntryOf(L"Pinned"))) << "a toolbar that must stay keeps its tick";
    EXPECT_TRUE(checks.IsCheckEnabled(EntryOf(L"Standard")));
    CQXVPToolBar& standard = m_pFrame->m_wndStandard;
    // Called on the toolbar itself, past the page, so the tick can only follow if the page notices
    // the change by the time the program is idle.
    standard.ShowControlBar(FALSE, FALSE, FALSE);
    m_user.WaitForIdle();
    EXPECT_EQ(checks.GetCheck(EntryOf(L"Standard")), 0);
    standard.ShowControlBar(TRUE, FALSE, FALSE);
    m_user.WaitForIdle();
    EXPECT_EQ(checks.GetCheck(EntryOf(L"Standard")), 1);
}

TEST_F(ToolbarsPageTest, AUserToolbarIsMadeRenamedAndDeleted) {
    WhenNamed(L"Mine");
    ASSERT_TRUE(m_user.Click(SheetWindow(), L"&New..."));
    m_user.WaitForIdle();
    const int iMine = EntryOf(L"Mine");
    ASSERT_GE(iMine, 0);
    // The new toolbar is the selected one straight away, so Rename and Delete below need no click
    // on its entry.
    CQXVPToolBar* pMine = Page()->GetSelectedToolbar();
    ASSERT_NE(pMine, nullptr);
    EXPECT_TRUE(pMine->IsUserDefined());
    EXPECT_TRUE(pMine->IsWindowVisible());
    EXPECT_EQ(m_pList->GetCurSel(), iMine);

    WhenNamed(L"Yours");
    ASSERT_TRUE(m_user.Click(SheetWindow(), L"Rena&me..."));
    m_user.WaitForIdle();
    CString strName;
    // Read from the toolbar fetched before renaming: the same object carries the new name, and no
    // second toolbar was made.
    pMine->GetWindowText(strName);
    EXPECT_EQ(strName, L"Yours");
    EXPECT_LT(EntryOf(L"Mine"), 0);
    EXPECT_EQ(m_pList->GetCurSel(), EntryOf(L"Yours"));

    // Taken while the toolbar still exists. After Delete, pMine may no longer be followed; the
    // window is checked by this handle, and the pointer is only compared.
    const HWND hMine = pMine->GetSafeHwnd();
    ASSERT_TRUE(m_user.Click(SheetWindow(), L"&Delete"));
    m_user.WaitForIdle();
    // One box in the whole test: making and renaming ask nothing, deleting asks once.
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0], L"Do you really want to delete the toolbar 'Yours'?");
    EXPECT_FALSE(::IsWindow(hMine));
    EXPECT_LT(EntryOf(L"Yours"), 0);
    // The page now works on the first toolbar, not on the one that went.
    EXPECT_EQ(m_pList->GetCurSel(), 0);
    EXPECT_NE(Page()->GetSelectedToolbar(), pMine);
    EXPECT_TRUE(m_user.Problems().empty());
}

TEST_F(ToolbarsPageTest, ResetPutsTheToolbarBackToItsResourceAfterAsking) {
    CQXVPToolBar& standard = m_pFrame->m_wndStandard;
    const int nCount = standard.GetCount();
    standard.RemoveButton(0);
    // Reset works on the selected toolbar, so Standard is selected first.
    ClickItem(*m_pList, EntryOf(L"Standard"));
    // Answering No must leave the button missing, at nCount - 1; the same click answered with Yes
    // brings the count back to nCount. Both questions are recorded, hence two boxes at the end.
    m_nBoxAnswer = IDNO;
    ASSERT_TRUE(m_user.Click(SheetWindow(), L"&Reset..."));
    m_user.WaitForIdle();
    EXPECT_EQ(standard.GetCount(), nCount - 1);
    m_nBoxAnswer = IDYES;
    ASSERT_TRUE(m_user.Click(SheetWindow(), L"&Reset..."));
    m_user.WaitForIdle();
    EXPECT_EQ(standard.GetCount(), nCount);
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes[1],
              L"All your changes will be lost! Do you really want to reset the toolbar 'Standard'?");
}

} // namespace
