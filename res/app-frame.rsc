// The main window's resources: its menu, keys and toolbars, the result list's pop-up menu, the
// status bar's panes and the prompts of the commands ("description\ntooltip").
#include "../app/Resource.h"

#define ID_APP_ABOUT_CMD 57664
#define ID_APP_EXIT_CMD 57665

STRINGTABLE
    IDR_MAINFRAME               "Orvane2\n\nOrvane\n\n\nOrvane2.Document\nOrvane Document"
    IDS_PRODUCT_NAME            "Orvane"
    IDS_HOME_PAGE               "https://orvane.example/"
    ID_INDICATOR_SCHEDULE       "Scheduled search at:  time not set          "
    ID_INDICATOR_PROGRESS       "                                                                            "
    ID_INDICATOR_COUNT          "\"          \""

    ID_OPEN_RESULTS             "Loads a result list saved as XML\nOpen Results"
    ID_SAVE_RESULTS             "Saves the result list as a play list, web page, XML or text file\nSave Results"
    ID_LOAD_SEARCH_PARAMETERS   "Loads the search area and options from a parameter file\nLoad Search Parameters"
    ID_SAVE_SEARCH_PARAMETERS   "Saves the search area and options to a parameter file\nSave Search Parameters"
    ID_APP_EXIT_CMD             "Closes the program\nExit"
    ID_COPY_FILES               "Copies the selected files to the clipboard\nCopy Files"
    ID_MOVE_TO                  "Moves the selected files to another folder\nMove To"
    ID_RENAME_FILE              "Renames the selected file\nRename File"
    ID_DELETE_FILES             "Deletes the selected files\nDelete Files"
    ID_COPY_PATH                "Copies the full paths of the selected files to the clipboard\nCopy Path"
    ID_FIND_IN_RESULT_LIST      "Finds a text in the result list\nFind In Result List"
    ID_FIND_COMBO               "Finds the typed text in the result list\nFind"
    ID_SELECT_ALL               "Selects every row of the result list\nSelect All"
    ID_UNIQUE_RESULTS           "Keeps one row for each file name\nUnique Results"
    ID_SORT_BY_NAME             "Sorts the result list by name\nSort by Name"
    ID_SORT_BY_SIZE             "Sorts the result list by size\nSort by Size"
    ID_SORT_BY_PATH             "Sorts the result list by path\nSort by Path"
    ID_SORT_BY_CREATED          "Sorts the result list by creation time\nSort by Created"
    ID_SORT_BY_MODIFIED         "Sorts the result list by modification time\nSort by Modified"
    ID_SORT_BY_ACCESSED         "Sorts the result list by last access time\nSort by Accessed"
    ID_DELETE_ITEMS_FROM_LIST   "Removes the selected rows from the result list\nDelete Items From List"
    ID_INVERT_SELECTION         "Selects the rows that are not selected and clears the others\nInvert Selection"
    ID_INVERT_TREE_SELECTION    "Ticks the unticked places of the network tree and clears the ticked\nInvert Tree Selection"
    ID_VIEW_STANDARD_TOOLBAR    "Shows or hides the toolbars\nToggle Toolbars"
    ID_VIEW_SEARCH_TOOLBAR      "Shows or hides the search toolbar\nToggle Search Toolbar"
    ID_STATUS_BAR               "Shows or hides the status bar\nToggle Status Bar"
    ID_VIEW_SEARCH_AREA         "Shows or hides the search area panel\nToggle Search Area"
    ID_VIEW_SEARCH_OPTIONS      "Shows or hides the search options panel\nToggle Search Options"
    ID_ADVANCED_SEARCH_OPTIONS  "Shows or hides the advanced search options\nAdvanced Search Options"
    ID_SETTINGS                 "Changes the program's settings\nSettings"
    ID_SCHEDULE_SEARCH          "Starts a search at a time of your choice\nSchedule search"
    ID_FILE_MASK                "The names to look for, such as *.mp3 or *.doc;*.txt\nFile mask"
    ID_START                    "Starts the search\nStart"
    ID_STOP                     "Stops the search\nStop"
    ID_MAP_NETWORK_DRIVE        "Assigns a drive letter to a network resource\nMap Network Drive"
    ID_TRAY_OPEN                "Shows the program's window\nOpen Orvane"
    ID_HOME_PAGE                "Opens the Orvane web page\nOrvane Online"
    ID_SEND_MAIL                "Writes an e-mail to the makers of Orvane\nSend e-mail"
    ID_APP_HELP                 "Opens the Orvane manual\nHelp"
    ID_APP_ABOUT_CMD            "Shows the program's version\nAbout"
    ID_OPEN_RUN                 "Opens the selected file with its program\nOpen/Run"
    ID_PROPERTIES               "Shows the properties of the selected file\nProperties"
    ID_OPEN_CONTAINING_FOLDER   "Opens the folder that holds the selected file\nOpen Containing Folder"
    ID_NEXT_PANE_CMD            "Goes to the next pane\nNext Pane"
    ID_PREV_PANE_CMD            "Goes to the previous pane\nPrevious Pane"
END

MENU IDR_MAINFRAME
    POPUP "&File"
        MENUITEM "Open Results..."                      ID_OPEN_RESULTS
        MENUITEM "&Save Results...\tCtrl+S"             ID_SAVE_RESULTS
        MENUITEM SEPARATOR
        MENUITEM "Load Search Parameters..."            ID_LOAD_SEARCH_PARAMETERS
        MENUITEM "Save Search Parameters..."            ID_SAVE_SEARCH_PARAMETERS
        MENUITEM SEPARATOR
        MENUITEM "E&xit"                                ID_APP_EXIT_CMD
    END
    POPUP "&Edit"
        MENUITEM "&Copy Files\tCtrl+C"                  ID_COPY_FILES
        MENUITEM "Move To..."                           ID_MOVE_TO
        MENUITEM "Rename File"                          ID_RENAME_FILE
        MENUITEM "Delete Files"                         ID_DELETE_FILES
        MENUITEM SEPARATOR
        MENUITEM "Copy &Path"                           ID_COPY_PATH
        MENUITEM SEPARATOR
        MENUITEM "Find In Result List...\tCtrl+F"       ID_FIND_IN_RESULT_LIST
        MENUITEM "Select &All\tCtrl+A"                  ID_SELECT_ALL
        MENUITEM "&Invert Selection (Results List)"     ID_INVERT_SELECTION
        MENUITEM "Invert Selection (Network &Tree)"     ID_INVERT_TREE_SELECTION
        MENUITEM SEPARATOR
        MENUITEM "Unique Results"                       ID_UNIQUE_RESULTS
        MENUITEM "&Delete Items From List\tDel"         ID_DELETE_ITEMS_FROM_LIST
        MENUITEM SEPARATOR
        POPUP "Arrange &Icons"
            MENUITEM "by Name"                          ID_SORT_BY_NAME
            MENUITEM "by Size"                          ID_SORT_BY_SIZE
            MENUITEM "by Path"                          ID_SORT_BY_PATH
            MENUITEM "by Created"                       ID_SORT_BY_CREATED
            MENUITEM "by Modified"                      ID_SORT_BY_MODIFIED
            MENUITEM "by Accessed"                      ID_SORT_BY_ACCESSED
        END
    END
    POPUP "&View"
        MENUITEM "Standard &Toolbar"                    ID_VIEW_STANDARD_TOOLBAR
        MENUITEM "&Search Toolbar"                      ID_VIEW_SEARCH_TOOLBAR
        MENUITEM "&Status Bar"                          ID_STATUS_BAR
        MENUITEM SEPARATOR
        MENUITEM "Search &Area Panel"                   ID_VIEW_SEARCH_AREA
        MENUITEM "Search O&ptions Panel"                ID_VIEW_SEARCH_OPTIONS
    END
    POPUP "&Tools"
        MENUITEM "&Schedule search..."                  ID_SCHEDULE_SEARCH
        MENUITEM "&Settings..."                         ID_SETTINGS
    END
    POPUP "&Help"
        MENUITEM "&Help"                                ID_APP_HELP
        MENUITEM "&Orvane Online"                       ID_HOME_PAGE
        MENUITEM "Send &e-mail"                         ID_SEND_MAIL
        MENUITEM SEPARATOR
        MENUITEM "&About Orvane..."                     ID_APP_ABOUT_CMD
    END
END

// The result list's pop-up menu.
MENU IDR_RESULT_POPUP
    POPUP "Results"
        MENUITEM "Open Containing Folder"               ID_OPEN_CONTAINING_FOLDER
        MENUITEM SEPARATOR
        MENUITEM "Open/Run"                             ID_OPEN_RUN
        MENUITEM "Copy Files"                           ID_COPY_FILES
        MENUITEM "Move To..."                           ID_MOVE_TO
        MENUITEM "Rename File"                          ID_RENAME_FILE
        MENUITEM "Delete Files"                         ID_DELETE_FILES
        MENUITEM SEPARATOR
        MENUITEM "Copy Path"                            ID_COPY_PATH
        POPUP "Arrange Icons"
            MENUITEM "by Name"                          ID_SORT_BY_NAME
            MENUITEM "by Size"                          ID_SORT_BY_SIZE
            MENUITEM "by Path"                          ID_SORT_BY_PATH
            MENUITEM "by Created"                       ID_SORT_BY_CREATED
            MENUITEM "by Modified"                      ID_SORT_BY_MODIFIED
            MENUITEM "by Accessed"                      ID_SORT_BY_ACCESSED
        END
        MENUITEM "Select All"                           ID_SELECT_ALL
        MENUITEM "&Invert Selection"                    ID_INVERT_SELECTION
        MENUITEM "Delete Items from Result List"        ID_DELETE_ITEMS_FROM_LIST
        MENUITEM SEPARATOR
        MENUITEM "Properties"                           ID_PROPERTIES
    END
END

ACCELERATORS IDR_MAINFRAME
    "S"         ID_SAVE_RESULTS             VIRTKEY CONTROL
    "C"         ID_COPY_FILES               VIRTKEY CONTROL
    "F"         ID_FIND_IN_RESULT_LIST      VIRTKEY CONTROL
    "F"         ID_FIND_COMBO               VIRTKEY CONTROL SHIFT ALT
    "A"         ID_SELECT_ALL               VIRTKEY CONTROL
    VK_DELETE   ID_DELETE_ITEMS_FROM_LIST   VIRTKEY
    VK_F6       ID_NEXT_PANE_CMD            VIRTKEY
    VK_F6       ID_PREV_PANE_CMD            VIRTKEY SHIFT
END

TOOLBAR IDR_MAINFRAME 16 16
    BUTTON ID_OPEN_RESULTS
    BUTTON ID_SAVE_RESULTS
    SEPARATOR
    BUTTON ID_LOAD_SEARCH_PARAMETERS
    BUTTON ID_SAVE_SEARCH_PARAMETERS
    SEPARATOR
    BUTTON ID_SCHEDULE_SEARCH
    BUTTON ID_SETTINGS
    SEPARATOR
    BUTTON ID_APP_HELP
    BUTTON ID_APP_ABOUT_CMD
END

TOOLBAR IDR_FILE_TOOLBAR 16 16
    BUTTON ID_OPEN_RESULTS
    BUTTON ID_SAVE_RESULTS
    SEPARATOR
    BUTTON ID_SELECT_ALL
    BUTTON ID_INVERT_SELECTION
    SEPARATOR
    BUTTON ID_COPY_FILES
    BUTTON ID_COPY_PATH
    BUTTON ID_MOVE_TO
    BUTTON ID_DELETE_FILES
    BUTTON ID_RENAME_FILE
END

TOOLBAR IDR_RESULT_TOOLBAR 16 16
    BUTTON ID_OPEN_RESULTS
    BUTTON ID_SAVE_RESULTS
    SEPARATOR
    BUTTON ID_SELECT_ALL
    BUTTON ID_INVERT_SELECTION
    BUTTON ID_UNIQUE_RESULTS
    SEPARATOR
    BUTTON ID_DELETE_ITEMS_FROM_LIST
    SEPARATOR
    BUTTON ID_FIND_IN_RESULT_LIST
    BUTTON ID_FIND_COMBO
END

TOOLBAR IDR_SEARCH_TOOLBAR 16 16
    BUTTON ID_FILE_MASK
    SEPARATOR
    BUTTON ID_START
    BUTTON ID_STOP
    SEPARATOR
    BUTTON ID_ADVANCED_SEARCH_OPTIONS
END
