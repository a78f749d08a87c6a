// Context menus of the context-menu manager tests: each shows its first popup.
#include "ToolbarTestIds.h"
#include "ContextMenuTestIds.h"

MENU IDR_TEST_CONTEXT
    POPUP "Results"
        MENUITEM "Cu&t"                ID_TEST_CUT
        MENUITEM "&Copy"               ID_TEST_COPY
        MENUITEM "&Paste"              ID_TEST_PASTE
        MENUITEM SEPARATOR
        MENUITEM "&Find in results"    ID_TEST_FIND
        POPUP "F&ormat"
            MENUITEM "&Bold"           ID_TEST_BOLD
            MENUITEM "&Italic"         ID_TEST_ITALIC
        END
    END
END

MENU IDR_TEST_CONTEXT_TREE
    POPUP "Tree"
        MENUITEM "&Start"              ID_TEST_START
        MENUITEM "S&top"               ID_TEST_STOP
    END
END

MENU IDR_TEST_NO_SUBMENU
    MENUITEM "&Help"                   ID_TEST_HELP
END
