// The search options pane as a user meets it: the groups and controls it shows, the criteria a
// search takes from it after clicks on group captions, typing and choosing, the size arithmetic,
// the first "From" day, and the groups' collapsed states kept in the profile.

#include "tests/app/ExtendedOptionsPanelFixture.h"

#include "platform/afx/ComboBox.h"
#include "ui/frames/Task.h"

namespace {

using namespace optionstest;

CString TextOf(CWnd& wnd) {
    CString strText;
    wnd.GetWindowText(strText);
    return strText;
}

TEST_F(OptionsPaneTest, FourCollapsedGroupsWithTheirControlsAndFirstValues) {
    // The frame names the pane once it is made, over the pane's own caption.
    EXPECT_EQ(Pane().GetCaption(), L"Advanced Search Options");
    ASSERT_EQ(Pane().GetGroupCount(), 4);
    const wchar_t* names[] = {L"Share mask", L"Containing Text", L"Date", L"File Size"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Pane().GetGroup(i)->m_strName, names[i]);
        EXPECT_TRUE(Pane().GetGroup(i)->m_bIsCollapsed) << "every criterion starts off";
    }
    EXPECT_EQ(Pane().GetTask(kShare, 0)->m_hwndTask, Control(IDC_SHARE_MASK).GetSafeHwnd());
    EXPECT_EQ(Pane().GetTask(kText, 0)->m_hwndTask, Control(IDC_CONTAINING_TEXT).GetSafeHwnd());
    const UINT dateTasks[] = {IDC_DATE_KIND, 0, IDC_DATE_FROM, 0, IDC_DATE_TO};
    ASSERT_EQ(GroupOf(kDate).m_lstTasks.GetCount(), 5);
    for (int i = 0; i < 5; ++i) {
        CQXVPTask& task = *Pane().GetTask(kDate, i);
        if (dateTasks[i] != 0)
            EXPECT_EQ(task.m_hwndTask, Control(dateTasks[i]).GetSafeHwnd());
        else
            EXPECT_EQ(task.m_strName, i == 1 ? L"From:" : L"To:");
    }
    const UINT sizeTasks[] = {IDC_SIZE_MODE, IDC_SIZE_NUMBER, IDC_SIZE_UNIT};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Pane().GetTask(kSize, i)->m_hwndTask, Control(sizeTasks[i]).GetSafeHwnd());

    EXPECT_EQ(TextOf(Control(IDC_SIZE_NUMBER)), L"0");
    EXPECT_EQ(TextOf(Control(IDC_SIZE_MODE)), L"at least");
    EXPECT_EQ(TextOf(Control(IDC_SIZE_UNIT)), L"KiloBytes");
    EXPECT_EQ(TextOf(Control(IDC_DATE_KIND)), L"files Created");
    const COleDateTime from(static_cast<CQXVPDateTimeCtrl&>(Control(IDC_DATE_FROM)).GetDate());
    EXPECT_EQ(from, CExtendedOptionsPanel::PreviousMonthDay(COleDateTime::GetCurrentTime()));
}

} // namespace
