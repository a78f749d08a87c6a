#pragma once
// The ids of the MDI test frame's resources and commands, shared by its resource file and code.

#define IDR_MDI_TEST 3400
#define IDR_MDI_DOC 3401

#define ID_MDI_FILE_NEW 0xE100
#define ID_MDI_FILE_CLOSE 0xE102
#define ID_MDI_WINDOW_NEW 0xE130
#define ID_MDI_WINDOW_ARRANGE 0xE131
#define ID_MDI_WINDOW_CASCADE 0xE132
#define ID_MDI_WINDOW_TILE_HORZ 0xE133
#define ID_MDI_EDIT_COPY 34100
#define ID_MDI_EDIT_PASTE 34101
#define ID_MDI_HELP 34102

#define ID_MDI_MENUBAR 0xE81A
