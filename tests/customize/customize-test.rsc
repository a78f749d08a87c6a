// The menu the customization tests catalogue: a command in two menus under two texts, a submenu, a
// command named only by its string, one without any name, a shortcut after a tab and a literal "&".
#include "CustomizeTestIds.h"

STRINGTABLE
    IDR_CT_MAINFRAME    "Customize"
    ID_CT_FROM_STRING "Runs the command its string names\nFrom Its String"
END

MENU IDR_CT_MAINFRAME
    POPUP "&File"
        MENUITEM "&New"                         ID_CT_NEW
        MENUITEM "&Open...\tCtrl+O"             ID_CT_OPEN
        MENUITEM "Save &As...\tCtrl+Shift+S"    ID_CT_SAVE_AS
        MENUITEM SEPARATOR
        POPUP "Recent &Searches"
            MENUITEM "Search &Again"            ID_CT_AGAIN
        END
        MENUITEM ""                             ID_CT_FROM_STRING
        MENUITEM ""                             ID_CT_NO_TEXT
    END
    POPUP "&Edit"
        MENUITEM "Cu&t\tCtrl+X"                 ID_CT_CUT
        MENUITEM "&Find in Results"             ID_CT_FIND
    END
    POPUP "&View"
        MENUITEM "Find in &Results Again..."    ID_CT_FIND
        MENUITEM "&Rock && Roll"                ID_CT_ROCK
    END
END

// The menu a document template's windows share.
MENU IDR_CT_DOCUMENT
    POPUP "&Document"
        MENUITEM "&Print\tCtrl+P"               ID_CT_PRINT
        MENUITEM "Cu&t"                         ID_CT_CUT
    END
END

// The sheet tests' frame: its keys, the prompts of its commands, and its Standard toolbar with the
// program's image strip.
ACCELERATORS IDR_CT_MAINFRAME
    "N"        ID_CT_NEW     VIRTKEY CONTROL
END

STRINGTABLE
    ID_CT_NEW   "Starts a new search\nNew"
    ID_CT_OPEN  "Opens saved search parameters\nOpen"
    ID_CT_AGAIN "Runs the last search again\nSearch Again"
    ID_CT_SAVE_AS "Saves the search parameters under a new name\nSave As"
    ID_CT_CUT   "Cuts the selection to the clipboard\nCut"
END

IDR_CT_STANDARD BITMAP "../../res/toolbar-images.bmp"
TOOLBAR IDR_CT_STANDARD 16 15
    BUTTON ID_CT_NEW
    BUTTON ID_CT_OPEN
    BUTTON ID_CT_SAVE_AS
    SEPARATOR
    BUTTON ID_CT_CUT
END

// The Menu page tests' document type and context menu.
STRINGTABLE
    IDR_CT_DOCUMENT "\nResults\nResults\n\n\nOrvane.Results\nSearch results"
END

MENU IDR_CT_CONTEXT
    POPUP "Results"
        MENUITEM "Cu&t"                         ID_CT_CUT
        MENUITEM "&Find in Results"             ID_CT_FIND
    END
END

// The Tools page tests' menus beside the arguments and the initial folder: each item types the
// string of its id.
MENU IDR_CT_TOOL_ARGUMENTS
    POPUP "Arguments"
        MENUITEM "File Path"                    ID_CT_MACRO_FILE
        MENUITEM "Line Number"                  ID_CT_MACRO_LINE
    END
END

MENU IDR_CT_TOOL_FOLDERS
    POPUP "Folders"
        MENUITEM "Home Folder"                  ID_CT_MACRO_HOME
    END
END

STRINGTABLE
    ID_CT_MACRO_FILE "$(FilePath)"
    ID_CT_MACRO_LINE "+$(Line)"
    ID_CT_MACRO_HOME "$(Home)"
END
