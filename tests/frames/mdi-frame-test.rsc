// What the MDI test frame shows: its title, its own menu while no document is open, and the
// documents' menu and icon.
#include "MDIFrameTestIds.h"

IDR_MDI_DOC ICON "../../res/app.ico"

STRINGTABLE
    IDR_MDI_TEST        "Documents"
    IDR_MDI_DOC         "\nReport\nReport"
END

MENU IDR_MDI_TEST
    POPUP "&File"
        MENUITEM "&New\tCtrl+N"         ID_MDI_FILE_NEW
    END
    POPUP "&Help"
        MENUITEM "&Help Topics"         ID_MDI_HELP
    END
END

MENU IDR_MDI_DOC
    POPUP "&File"
        MENUITEM "&New\tCtrl+N"         ID_MDI_FILE_NEW
        MENUITEM "&Close"               ID_MDI_FILE_CLOSE
    END
    POPUP "&Edit"
        MENUITEM "&Copy"                ID_MDI_EDIT_COPY
        MENUITEM "&Paste"               ID_MDI_EDIT_PASTE
    END
    POPUP "&Window"
        MENUITEM "&New Window"          ID_MDI_WINDOW_NEW
        MENUITEM "&Cascade"             ID_MDI_WINDOW_CASCADE
        MENUITEM "&Tile"                ID_MDI_WINDOW_TILE_HORZ
        MENUITEM "&Arrange Icons"       ID_MDI_WINDOW_ARRANGE
    END
    POPUP "&Help"
        MENUITEM "&Help Topics"         ID_MDI_HELP
    END
END
