// The options sheet's two pages and the schedule dialog.
#include "../app/Resource.h"

DIALOG IDD_OPTIONS_GENERAL 0 0 250 130
    STYLE WS_CHILD | WS_CAPTION
    CAPTION "General"
    FONT 8 "MS Shell Dlg"
    GROUPBOX "" IDC_STATIC 7 4 236 56
    AUTOCHECKBOX "Show icon in system tray" IDC_SHOW_ICON_IN_TRAY 14 14 200 10
    LTEXT "Check this option if you would like Orvane icon to appear in system tray" IDC_STATIC 26 28 210 24
    GROUPBOX "" IDC_STATIC 7 64 236 56
    AUTOCHECKBOX "Minimize window to system tray" IDC_MINIMIZE_TO_TRAY 14 74 200 10
    LTEXT "This option allows the program window to be minimized to system tray instead of task bar" IDC_STATIC 26 88 210 24
END

DIALOG IDD_OPTIONS_THREADS 0 0 250 130
    STYLE WS_CHILD | WS_CAPTION
    CAPTION "Threads"
    FONT 8 "MS Shell Dlg"
    LTEXT "Max. Threads" IDC_STATIC 7 8 80 8
    LTEXT "Use" IDC_STATIC 170 8 20 8
    LTEXT "40" IDC_THREADS_COUNT 192 8 30 8
    PUSHBUTTON "-" IDC_THREADS_LESS 7 22 14 14
    CONTROL "" IDC_THREADS_SLIDER "msctls_trackbar32" WS_TABSTOP 24 22 200 16
    PUSHBUTTON "+" IDC_THREADS_MORE 228 22 14 14
    LTEXT "1" IDC_STATIC 26 42 20 8
    RTEXT "200" IDC_STATIC 200 42 22 8
    LTEXT "This option determines the number of working threads. Larger numbers provide faster search but require more system and network resources." IDC_STATIC 7 62 236 34
END

DIALOG IDD_SCHEDULE 0 0 220 92
    STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN
    CAPTION "Schedule Search"
    FONT 8 "MS Shell Dlg"
    LTEXT "Set search date and time" IDC_STATIC 7 8 120 8
    CONTROL "" IDC_SCHEDULE_TIME "Button" WS_TABSTOP 7 20 130 14
    AUTOCHECKBOX "Save results automatically" IDC_SCHEDULE_SAVE 7 42 150 10
    EDITTEXT IDC_SCHEDULE_PATH 7 54 206 14 ES_AUTOHSCROLL
    DEFPUSHBUTTON "Set" IDOK 109 73 50 14
    PUSHBUTTON "Cancel" IDCANCEL 163 73 50 14
END
