// What the toolbar test frame shows: the toolbar image strip of the program's resources and the
// prompts and tooltips of its commands.
#include "ToolbarTestIds.h"

IDB_TEST_TOOLBAR BITMAP "../../res/toolbar-images.bmp"

STRINGTABLE
    ID_TEST_NEW        "Creates a new search\nNew"
    ID_TEST_OPEN       "Opens saved search parameters\nOpen"
    ID_TEST_SAVE       "Saves the search parameters\nSave"
    ID_TEST_CUT        "Cuts the selection to the clipboard\nCut"
    ID_TEST_COPY       "Copies the selection to the clipboard\nCopy"
    ID_TEST_PASTE      "Pastes from the clipboard\nPaste"
    ID_TEST_FIND       "Finds text in the results\nFind in results"
    ID_TEST_PRINT      "Prints the results\nPrint"
    ID_TEST_BOLD       "Shows names in bold\nBold"
    ID_TEST_ITALIC     "Shows names in italics\nItalic"
    ID_TEST_UNDERLINE  "Underlines names\nUnderline"
    ID_TEST_HELP       "Shows the help\nHelp"
    ID_TEST_START      "Starts the search\nStart the search now, with every condition of the options pane that is expanded"
    ID_TEST_STOP       "Stops the search\nStop"
END
