// The unique results dialog: which cells make two neighbouring rows duplicates, and what to do
// with them.
#include "../app/Resource.h"

DIALOG IDD_UNIQ 0 0 186 74
    STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
    CAPTION "Unique Results"
    FONT 8 "MS Shell Dlg"
    GROUPBOX "Select criteria" IDC_STATIC 7 7 110 60
    AUTOCHECKBOX "File Name" IDC_UNIQ_NAME 17 22 90 10
    AUTOCHECKBOX "File Size" IDC_UNIQ_SIZE 17 40 90 10
    DEFPUSHBUTTON "Select" IDC_UNIQ_SELECT 129 10 50 14
    PUSHBUTTON "Uniq" IDC_UNIQ_REMOVE 129 30 50 14
    PUSHBUTTON "Close" IDCANCEL 129 50 50 14
END
