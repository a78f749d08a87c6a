#pragma once
// The schema each serializable framework class registers with, by class name: its IMPLEMENT_SERIAL
// takes QXVSerialSchemaOf("CQXVPToolBar"), so a stored form's version lives in one table and a
// name missing from it does not compile. A versionable schema accepts stored objects of any
// version and lets the class's Serialize ask which one it reads.

#include "platform/base/Archive.h"

#include <algorithm>
#include <string_view>

struct QXVSerialSchema {
    std::string_view className;
    UINT nSchema;
};

inline constexpr QXVSerialSchema QXVSerialSchemas[] = {
    {"CTasksPaneNavigateButton", 1},
    {"CTasksPaneHistoryButton", 1},
    {"CTasksPaneMenuButton", 1},
    {"CTasksPaneToolBar", 1},
    {"CQXVPTasksPane", VERSIONABLE_SCHEMA | 1},
    {"CQXVPTabbedToolbar", VERSIONABLE_SCHEMA | 2},
    {"CQXVPToolBar", VERSIONABLE_SCHEMA | 1},
    {"CHelpComboBoxButton", VERSIONABLE_SCHEMA | 1},
    {"CQXVPMenuBar", VERSIONABLE_SCHEMA | 1},
    {"CQXVPToolbarComboBoxButton", 1},
    {"CQXVPToolbarButton", VERSIONABLE_SCHEMA | 1},
    {"CQXVPPopupMenu", VERSIONABLE_SCHEMA | 1},
    {"CCalendarWeekButton", 1},
    {"CCalendarWeekNumButton", 1},
    {"CCalendarTodayButton", 1},
    {"CCalendarNavigateButton", 1},
    {"CCalendarMonthButton", 1},
    {"CQXVPCalendarBar", 1},
    {"CQXVPCalendarButton", 1},
    {"CCalculatorButton", 1},
    {"CCalculatorDisplay", 1},
    {"CQXVPCalculator", 1},
    {"CQXVPMiniFrameWnd", VERSIONABLE_SCHEMA | 2},
    {"CQXVPMultiMiniFrameWnd", VERSIONABLE_SCHEMA | 2},
    {"CQXVPTabbedControlBar", VERSIONABLE_SCHEMA | 2},
    {"CQXVPOutlookBar", 1},
    {"CQXVPAppBarWnd", VERSIONABLE_SCHEMA | 2},
    {"CQXVPDockingCBWrapper", VERSIONABLE_SCHEMA | 2},
    {"CQXVPToolbarMenuButton", VERSIONABLE_SCHEMA | 1},
    {"CQXVPTaskPaneMiniFrameWnd", VERSIONABLE_SCHEMA | 2},
    {"CQXVPPopupMenuBar", 1},
    {"CQXVPDropDownToolBar", 1},
    {"CQXVPDropDownToolbarButton", VERSIONABLE_SCHEMA | 1},
    {"CQXVPToolbarSystemMenuButton", VERSIONABLE_SCHEMA | 1},
    {"CCustomizeButton", VERSIONABLE_SCHEMA | 1},
    {"CQXVPUserTool", VERSIONABLE_SCHEMA | 1},
    {"CQXVPOutlookButton", 1},
    {"CQXVPOutlookBarPane", 1},
    {"CColorButton", 1},
    {"CQXVPColorBar", 1},
    {"CQXVPMouseManager", 1},
    {"CQXVPCalendarMenuButton", VERSIONABLE_SCHEMA | 1},
    {"CQXVPOutlookBarDockingPane", VERSIONABLE_SCHEMA | 2},
    {"CQXVPToolbarEditBoxButton", 1},
    {"CQXVPColorMenuButton", VERSIONABLE_SCHEMA | 1},
    {"CQXVPDockingControlBar", VERSIONABLE_SCHEMA | 2},
};

// The schema of a class in the table; evaluated while compiling, where a missing name is an error.
consteval UINT QXVSerialSchemaOf(std::string_view className) {
    for (const QXVSerialSchema& entry : QXVSerialSchemas)
        if (entry.className == className)
            return entry.nSchema;
    throw "not a serializable framework class";
}

static_assert(
    [] {
        for (size_t i = 0; i < std::size(QXVSerialSchemas); ++i)
            for (size_t j = i + 1; j < std::size(QXVSerialSchemas); ++j)
                if (QXVSerialSchemas[i].className == QXVSerialSchemas[j].className)
                    return false;
        return true;
    }(),
    "each class has one schema");
