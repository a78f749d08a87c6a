// The keys of the print-preview and full-screen tests' frame.

#define ID_FILE_PRINT 0xE107
#define ID_FILE_PRINT_PREVIEW 0xE109
#define ID_VIEW_FULLSCREEN_TEST 34100

ACCELERATORS 3390
    VK_F2   ID_FILE_PRINT_PREVIEW   VIRTKEY CONTROL
    "P"     ID_FILE_PRINT           VIRTKEY CONTROL SHIFT
    VK_F11  ID_VIEW_FULLSCREEN_TEST VIRTKEY
END

STRINGTABLE
    ID_VIEW_FULLSCREEN_TEST "Shows the window over the whole screen\nFull Screen"
END
