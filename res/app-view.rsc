// The result view's form: the result list alone, which the view stretches over its whole client
// area.
#include "../app/Resource.h"

DIALOG IDD_RESULT_FORM 0 0 320 200
    STYLE WS_CHILD
    FONT 8 "MS Shell Dlg"
    CONTROL "" IDC_RESULT_LIST "SysListView32" LVS_REPORT | LVS_SHOWSELALWAYS | LVS_EDITLABELS | WS_BORDER | WS_TABSTOP 0 0 320 200
END
