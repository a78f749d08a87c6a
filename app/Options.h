#pragma once
// Options: the program's one settings record. It holds the notification-area choices, kept in the
// registry under the application's "Settings" section, and the pending scheduled search, which
// lives only as long as the program runs. User-interface thread only.

#include "platform/base/OleDateTime.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class Options {
public:
    Options() = default;
    virtual ~Options() = default;

    // "ShowIconInTray" and "MinimizeToTray" from the application's "Settings" section; an absent
    // value reads as 0.
    void LoadSettings();
    // FALSE when either value could not be written.
    BOOL SaveSettings();

    // A scheduled search is pending, when it starts, and whether its results go to a file.
    BOOL bScheduled = FALSE;
    COleDateTime timeScheduled{0.0};
    BOOL bSaveResults = FALSE;
    CString strResultPath;
    BOOL bShowIconInTray = FALSE;
    BOOL bMinimizeToTray = FALSE;
};

extern Options theOptions;
