#pragma once
// The ids of the toolbar test frame's resources and commands, shared by its resource file and code.

#define IDB_TEST_TOOLBAR 3200

#define ID_TEST_NEW 33000
#define ID_TEST_OPEN 33001
#define ID_TEST_SAVE 33002
#define ID_TEST_CUT 33003
#define ID_TEST_COPY 33004
#define ID_TEST_PASTE 33005
#define ID_TEST_FIND 33006
#define ID_TEST_PRINT 33007
#define ID_TEST_BOLD 33008
#define ID_TEST_ITALIC 33009
#define ID_TEST_UNDERLINE 33010
#define ID_TEST_HELP 33011
#define ID_TEST_START 33012
#define ID_TEST_STOP 33013
#define ID_TEST_FIRST ID_TEST_NEW
#define ID_TEST_LAST ID_TEST_STOP
