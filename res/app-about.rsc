// The about box: the banner drawn by tools/app-images.py, the version, the web and mail links, OK.
#include "../app/Resource.h"

DIALOG IDD_ABOUTBOX 0 0 232 118
    STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
    CAPTION "About Orvane"
    FONT 8 "MS Shell Dlg"
    // OK comes first, so that it has the focus when the box opens and the links follow it in tab order.
    DEFPUSHBUTTON "OK" IDOK 174 96 50 14
    CONTROL IDB_ABOUT IDC_STATIC "Static" SS_BITMAP | WS_GROUP 8 6 216 50
    LTEXT "Orvane, version 2.0" IDC_STATIC 14 62 200 8
    LTEXT "https://orvane.example/" IDC_LINK_WEB 14 80 150 8 WS_TABSTOP
    LTEXT "support@orvane.example" IDC_LINK_MAIL 14 92 150 8 WS_TABSTOP
END
