// Toolbar resources of the saved-state tests: each names the program's toolbar image strip as its
// bitmap, whose images come in the order of the built-in bar's commands.
#include "ToolbarTestIds.h"
#include "ToolbarStateIds.h"

IDR_TEST_STATE BITMAP "../../res/toolbar-images.bmp"
IDR_TEST_STATE_GROWN BITMAP "../../res/toolbar-images.bmp"
IDR_TEST_STATE_SHRUNK BITMAP "../../res/toolbar-images.bmp"

TOOLBAR IDR_TEST_STATE 16 15
    BUTTON ID_TEST_NEW
    BUTTON ID_TEST_OPEN
    BUTTON ID_TEST_SAVE
    SEPARATOR
    BUTTON ID_TEST_CUT
    BUTTON ID_TEST_COPY
    BUTTON ID_TEST_PASTE
    SEPARATOR
    BUTTON ID_TEST_FIND
    BUTTON ID_TEST_PRINT
END

// A later version of the bar with a command more at its end.
TOOLBAR IDR_TEST_STATE_GROWN 16 15
    BUTTON ID_TEST_NEW
    BUTTON ID_TEST_OPEN
    BUTTON ID_TEST_SAVE
    SEPARATOR
    BUTTON ID_TEST_CUT
    BUTTON ID_TEST_COPY
    BUTTON ID_TEST_PASTE
    SEPARATOR
    BUTTON ID_TEST_FIND
    BUTTON ID_TEST_PRINT
    BUTTON ID_TEST_BOLD
END

// A later version of the bar without Paste.
TOOLBAR IDR_TEST_STATE_SHRUNK 16 15
    BUTTON ID_TEST_NEW
    BUTTON ID_TEST_OPEN
    BUTTON ID_TEST_SAVE
    SEPARATOR
    BUTTON ID_TEST_CUT
    BUTTON ID_TEST_COPY
    SEPARATOR
    BUTTON ID_TEST_FIND
    BUTTON ID_TEST_PRINT
END
