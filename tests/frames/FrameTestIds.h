#pragma once
// The ids of the frame test frame's resources and commands, shared by its resource file and code.

#define IDR_FRAME_TEST 3300
#define IDB_FRAME_TOOLBAR 3301

#define ID_FRAME_NEW 34000
#define ID_FRAME_OPEN 34001
#define ID_FRAME_SAVE 34002
#define ID_FRAME_CUT 34003
#define ID_FRAME_COPY 34004
#define ID_FRAME_PASTE 34005
#define ID_FRAME_FIND 34006
#define ID_FRAME_PRINT 34007
#define ID_FRAME_BOLD 34008
#define ID_FRAME_ITALIC 34009
#define ID_FRAME_UNDERLINE 34010
#define ID_FRAME_HELP 34011
#define ID_FRAME_START 34012
#define ID_FRAME_STOP 34013
#define ID_FRAME_FIRST ID_FRAME_NEW
#define ID_FRAME_LAST ID_FRAME_STOP

// The bars' control ids: the menu bar keeps clear of the first toolbar's, which the frame's
// Toolbar command shows and hides.
#define ID_FRAME_MENUBAR 0xE81A
#define ID_FRAME_TOOLBAR_STANDARD 0xE800
#define ID_FRAME_TOOLBAR_FORMAT 401
#define ID_FRAME_TOOLBAR_SEARCH 402
#define ID_FRAME_PANE_FOLDERS 501
#define ID_FRAME_PANE_RESULTS 502
