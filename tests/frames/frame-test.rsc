// What the frame test frame shows: its title, menu and keys, the toolbar image strip of the
// program's resources, and the prompts of its commands.
#include "FrameTestIds.h"

#define ID_VIEW_TOOLBAR 0xE800

IDB_FRAME_TOOLBAR BITMAP "../../res/toolbar-images.bmp"

STRINGTABLE
    IDR_FRAME_TEST      "Frames"
    ID_FRAME_NEW        "Creates a new search\nNew"
    ID_FRAME_OPEN       "Opens saved search parameters\nOpen"
    ID_FRAME_SAVE       "Saves the search parameters\nSave"
    ID_FRAME_CUT        "Cuts the selection to the clipboard\nCut"
    ID_FRAME_COPY       "Copies the selection to the clipboard\nCopy"
    ID_FRAME_PASTE      "Pastes from the clipboard\nPaste"
    ID_FRAME_FIND       "Finds text in the results\nFind in results"
    ID_FRAME_PRINT      "Prints the results\nPrint"
    ID_FRAME_BOLD       "Shows names in bold\nBold"
    ID_FRAME_ITALIC     "Shows names in italics\nItalic"
    ID_FRAME_UNDERLINE  "Underlines names\nUnderline"
    ID_FRAME_HELP       "Shows the help\nHelp"
    ID_FRAME_START      "Starts the search\nStart"
    ID_FRAME_STOP       "Stops the search\nStop"
END

MENU IDR_FRAME_TEST
    POPUP "&File"
        MENUITEM "&New\tCtrl+N"         ID_FRAME_NEW
        MENUITEM "&Open...\tCtrl+O"     ID_FRAME_OPEN
        MENUITEM "&Save\tCtrl+S"        ID_FRAME_SAVE
        MENUITEM SEPARATOR
        MENUITEM "&Print...\tCtrl+P"    ID_FRAME_PRINT
    END
    POPUP "&Edit"
        MENUITEM "Cu&t\tCtrl+X"         ID_FRAME_CUT
        MENUITEM "&Copy\tCtrl+C"        ID_FRAME_COPY
        MENUITEM "&Paste\tCtrl+V"       ID_FRAME_PASTE
    END
    POPUP "&View"
        MENUITEM "&Toolbar"             ID_VIEW_TOOLBAR
        MENUITEM SEPARATOR
        MENUITEM "&Bold\tCtrl+B"        ID_FRAME_BOLD
        MENUITEM "&Italic\tCtrl+I"      ID_FRAME_ITALIC
        MENUITEM "&Underline\tCtrl+U"   ID_FRAME_UNDERLINE
    END
    POPUP "&Help"
        MENUITEM "&Help Topics\tF1"     ID_FRAME_HELP
    END
END

ACCELERATORS IDR_FRAME_TEST
    "N"     ID_FRAME_NEW        VIRTKEY CONTROL
    "O"     ID_FRAME_OPEN       VIRTKEY CONTROL
    "S"     ID_FRAME_SAVE       VIRTKEY CONTROL
    "P"     ID_FRAME_PRINT      VIRTKEY CONTROL
    "X"     ID_FRAME_CUT        VIRTKEY CONTROL
    "C"     ID_FRAME_COPY       VIRTKEY CONTROL
    "V"     ID_FRAME_PASTE      VIRTKEY CONTROL
    "B"     ID_FRAME_BOLD       VIRTKEY CONTROL
    "I"     ID_FRAME_ITALIC     VIRTKEY CONTROL
    "U"     ID_FRAME_UNDERLINE  VIRTKEY CONTROL
    VK_F1   ID_FRAME_HELP       VIRTKEY
END
