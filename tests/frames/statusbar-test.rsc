// The texts the status-bar tests' panes start with.
#include "StatusBarTestIds.h"

STRINGTABLE
    ID_TEST_PANE_SCHEDULE   "Next search at 18:30"
    ID_TEST_PANE_PROGRESS   "Progress"
    ID_TEST_PANE_COUNT      "1 204 items"
    ID_TEST_PANE_SEARCHING  "Searching"
END
