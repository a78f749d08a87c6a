// The search options pane as a user meets it: the groups and controls it shows, the criteria a
// search takes from it after clicks on group captions, typing and choosing, the size arithmetic,
// the first "From" day, and the groups' collapsed states kept in the profile.

#include "tests/app/ExtendedOptionsPanelFixture.h"

#include "platform/afx/ComboBox.h"
#include "platform/base/FileTime.h"
#include "tests/support/ui/Picture.h"
#include "ui/frames/Task.h"

#include <limits>

namespace {

using namespace optionstest;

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
    ASSERT_EQ(GroupOf(kDate).Tasks().size(), 5u);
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

TEST_F(OptionsPaneTest, WithEveryGroupCollapsedASearchHasNoSizeTextOrDateConditionAndKeepsTheShareMask) {
    SearchCriteria& criteria = COrvane::searchCriteria;
    criteria.bSizeFilter = criteria.bTextFilter = criteria.bDateFilter = TRUE;
    Pane().GetOptions();
    EXPECT_FALSE(criteria.bSizeFilter);
    EXPECT_FALSE(criteria.bTextFilter);
    EXPECT_FALSE(criteria.bDateFilter);
    EXPECT_EQ(criteria.strShareMask, L"") << "empty at first";

    // A mask typed while the group is expanded is the search's mask, also once the group is
    // collapsed again and its text changed behind it; an empty expanded mask is taken too.
    SetExpanded(kShare, true);
    TypeInto(IDC_SHARE_MASK, L"music*;video");
    Pane().GetOptions();
    EXPECT_EQ(criteria.strShareMask, L"music*;video");
    SetExpanded(kShare, false);
    Control(IDC_SHARE_MASK).SetWindowText(L"docs");
    Pane().GetOptions();
    EXPECT_EQ(criteria.strShareMask, L"music*;video");
    SetExpanded(kShare, true);
    TypeInto(IDC_SHARE_MASK, L"");
    Pane().GetOptions();
    EXPECT_EQ(criteria.strShareMask, L"");
}

TEST_F(OptionsPaneTest, TheSizeLimitFollowsTheTypedNumberTheChosenUnitAndMode) {
    struct Case {
        const wchar_t* typed;
        int nUnit;
        int nMode;
        std::int64_t nLimit;
    };
    const Case cases[] = {
        {L"2", 2, 0, 2'048'000}, {L"2", 1, 1, 2'048}, {L"2", 0, 0, 2},
        {L"", 1, 0, 0},          {L"7x5", 0, 1, 75}, // the edit takes digits only
    };
    SetExpanded(kSize, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TypeInto(IDC_SIZE_NUMBER, c.typed);
        Choose(IDC_SIZE_UNIT, c.nUnit);
        Choose(IDC_SIZE_MODE, c.nMode);
        COrvane::searchCriteria.bSizeFilter = FALSE;
        Pane().GetOptions();
        EXPECT_TRUE(COrvane::searchCriteria.bSizeFilter);
        EXPECT_EQ(COrvane::searchCriteria.nSizeLimit, c.nLimit);
        EXPECT_EQ(COrvane::searchCriteria.nSizeMode, c.nMode);
    }

    // Collapsed, the limit and the mode stay as they were and the filter is off.
    SetExpanded(kSize, false);
    Pane().GetOptions();
    EXPECT_FALSE(COrvane::searchCriteria.bSizeFilter);
    EXPECT_EQ(COrvane::searchCriteria.nSizeLimit, 75);
    EXPECT_EQ(COrvane::searchCriteria.nSizeMode, SearchCriteria::kAtMost);
}

TEST(ExtendedOptionsPanelSize, NumbersUnitsAndLimitsBeyondSixtyFourBits) {
    constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
    struct Case {
        const wchar_t* number;
        int nUnit;
        std::int64_t nLimit;
    };
    const Case cases[] = {
        {L"2", 0, 2},
        {L"2", 1, 2'048},
        {L"2", 2, 2'048'000},
        {L"2", -1, 2'048'000}, // no unit chosen counts as megabytes
        {L"", 2, 0},
        {L"12abc", 0, 12},
        {L"9223372036854775807", 0, kLargest},
        {L"9223372036854775808", 0, kLargest},
        {L"99999999999999999999999", 1, kLargest},
        {L"9007199254741", 2, kLargest},
        {L"9007199254740", 2, 9'007'199'254'740LL * 1'024'000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CExtendedOptionsPanel::SizeLimit(c.number, c.nUnit), c.nLimit)
            << c.number << " unit " << c.nUnit;
}

TEST_F(OptionsPaneTest, AnExpandedTextGroupFiltersOnlyWithAText) {
    SetExpanded(kText, true);
    Pane().GetOptions();
    EXPECT_FALSE(COrvane::searchCriteria.bTextFilter) << "expanded but empty";

    TypeInto(IDC_CONTAINING_TEXT, L"needle");
    Pane().GetOptions();
    EXPECT_TRUE(COrvane::searchCriteria.bTextFilter);
    EXPECT_EQ(COrvane::searchCriteria.strText, L"needle");

    SetExpanded(kText, false);
    Pane().GetOptions();
    EXPECT_FALSE(COrvane::searchCriteria.bTextFilter);
}

TEST_F(OptionsPaneTest, TheDateRangeRunsFromTheFirstDaysMidnightToTheLastSecondOfTheLastDay) {
    SetExpanded(kDate, true);
    Choose(IDC_DATE_KIND, CFindDate::kModified);
    static_cast<CQXVPDateTimeCtrl&>(Control(IDC_DATE_FROM)).SetDate(COleDateTime(2026, 3, 3, 0, 0, 0).m_dt);
    static_cast<CQXVPDateTimeCtrl&>(Control(IDC_DATE_TO)).SetDate(COleDateTime(2026, 3, 5, 0, 0, 0).m_dt);
    Pane().GetOptions();
    const SearchCriteria& criteria = COrvane::searchCriteria;
    ASSERT_TRUE(criteria.bDateFilter);
    EXPECT_EQ(criteria.dateFilter.nWhichTime, CFindDate::kModified);
    EXPECT_EQ(criteria.dateFilter.dateFrom, COleDateTime(2026, 3, 3, 0, 0, 0));
    EXPECT_EQ(criteria.dateFilter.dateTo, COleDateTime(2026, 3, 5, 23, 59, 59));

    // What the engine then accepts, by the files' modified time.
    struct Case {
        COleDateTime modified;
        bool bAccepted;
    };
    const Case cases[] = {{COleDateTime(2026, 3, 2, 23, 59, 59), false},
                          {COleDateTime(2026, 3, 3, 0, 0, 0), true},
                          {COleDateTime(2026, 3, 5, 23, 59, 59), true},
                          {COleDateTime(2026, 3, 6, 0, 0, 0), false}};
    for (const Case& c : cases) {
        WIN32_FIND_DATAW entry{};
        SYSTEMTIME local{};
        c.modified.GetAsSystemTime(local);
        FILETIME localTime{};
        ::SystemTimeToFileTime(&local, &localTime);
        ::LocalFileTimeToFileTime(&localTime, &entry.ftLastWriteTime);
        EXPECT_EQ(criteria.dateFilter.IsInRange(entry) != FALSE, c.bAccepted)
            << c.modified.Format().GetString();
    }

    SetExpanded(kDate, false);
    Pane().GetOptions();
    EXPECT_FALSE(criteria.bDateFilter);
}

TEST(ExtendedOptionsPanelFrom, TheSameDayOfThePreviousMonthOrItsLastDay) {
    struct Case {
        COleDateTime now;
        COleDateTime from;
    };
    const Case cases[] = {
        {COleDateTime(2026, 5, 13, 14, 25, 7), COleDateTime(2026, 4, 13, 0, 0, 0)},
        {COleDateTime(2026, 1, 31, 9, 0, 0), COleDateTime(2025, 12, 31, 0, 0, 0)},
        {COleDateTime(2026, 3, 31, 9, 0, 0), COleDateTime(2026, 2, 28, 0, 0, 0)},
        {COleDateTime(2024, 3, 30, 9, 0, 0), COleDateTime(2024, 2, 29, 0, 0, 0)},
        {COleDateTime(2026, 5, 31, 23, 59, 59), COleDateTime(2026, 4, 30, 0, 0, 0)},
        {COleDateTime(2026, 3, 1, 0, 0, 0), COleDateTime(2026, 2, 1, 0, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CExtendedOptionsPanel::PreviousMonthDay(c.now), c.from) << c.now.Format().GetString();
}

// Every group expanded, as a user fills them in: each control shows in its row of 20 pixels, the
// groups stand in their order, and the picture build/app-options.png is taken for looking.
TEST_F(OptionsPaneTest, EveryGroupExpandedShowsItsControlsInRowsOfTwentyPixels) {
    FillEveryGroup();

    // Each control stands at the top of its task's row (combo boxes and pickers take the height
    // their font asks for), the rows one below the other.
    int nPreviousBottom = 0;
    for (Group nGroup : {kShare, kText, kDate, kSize}) {
        for (int i = 0; i < static_cast<int>(GroupOf(nGroup).Tasks().size()); ++i) {
            const CQXVPTask& task = *Pane().GetTask(nGroup, i);
            EXPECT_GE(task.m_rect.top, nPreviousBottom);
            nPreviousBottom = task.m_rect.bottom;
            if (task.m_hwndTask == nullptr)
                continue;
            SCOPED_TRACE(::GetDlgCtrlID(task.m_hwndTask));
            EXPECT_EQ(task.m_rect.Height(), 20);
            EXPECT_TRUE(::IsWindowVisible(task.m_hwndTask));
            CRect rect;
            ::GetWindowRect(task.m_hwndTask, rect);
            Pane().ScreenToClient(rect);
            EXPECT_EQ(rect.top, task.m_rect.top);
        }
    }

    CRect area;
    Pane().GetWindowRect(area);
    area.InflateRect(4, 4);
    EXPECT_TRUE(uitest::SavePicture("app-options.png", area));
}

} // namespace
