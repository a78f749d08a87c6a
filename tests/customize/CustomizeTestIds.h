#pragma once
// The ids of the customization tests' menu and commands, shared by their resource file and code.

#define IDR_CT_MAINFRAME 3400
#define ID_CT_MENUBAR 3401
#define IDR_CT_DOCUMENT 3402

#define ID_CT_NEW 34000
#define ID_CT_OPEN 34001
#define ID_CT_SAVE_AS 34002
#define ID_CT_AGAIN 34003
#define ID_CT_FROM_STRING 34004
#define ID_CT_NO_TEXT 34005
#define ID_CT_CUT 34006
#define ID_CT_FIND 34007
#define ID_CT_ROCK 34008
#define ID_CT_PRINT 34009

// The customization sheet tests' frame: its toolbars, their image strip, and the customize command
// of their chevrons.
#define IDR_CT_STANDARD 3404
#define ID_CT_CUSTOMIZE 34020
#define ID_CT_TOOLBAR_STANDARD 0xE800
#define ID_CT_TOOLBAR_PINNED 0xE801
#define ID_CT_FIRST_USER_TOOLBAR 0xE830
#define ID_CT_LAST_USER_TOOLBAR 0xE83F

// The Menu page tests' context menu.
#define IDR_CT_CONTEXT 3405

// The Tools page tests' menus of arguments and of folders, and the texts their items type.
#define IDR_CT_TOOL_ARGUMENTS 3406
#define IDR_CT_TOOL_FOLDERS 3407
#define ID_CT_MACRO_FILE 34050
#define ID_CT_MACRO_LINE 34051
#define ID_CT_MACRO_HOME 34052
