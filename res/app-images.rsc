// The program's pictures, drawn by tools/app-images.py: the four toolbars' strips (a hovered button
// shows the same picture, so each strip serves as the bar's hot images too), the IP range view's
// buttons, the about box's banner and the program's icon.
#include "../app/Resource.h"

IDR_MAINFRAME      BITMAP "app-standard.bmp"
IDB_STANDARD_HOT   BITMAP "app-standard.bmp"
IDR_FILE_TOOLBAR   BITMAP "app-file.bmp"
IDB_FILE_HOT       BITMAP "app-file.bmp"
IDR_RESULT_TOOLBAR BITMAP "app-result.bmp"
IDB_RESULT_HOT     BITMAP "app-result.bmp"
IDR_SEARCH_TOOLBAR BITMAP "app-search.bmp"
IDB_SEARCH_HOT     BITMAP "app-search.bmp"

IDB_IP_ADD         BITMAP "app-ip-add.bmp"
IDB_IP_DELETE      BITMAP "app-ip-delete.bmp"

IDB_ABOUT          BITMAP "app-about.bmp"

IDR_MAINFRAME      ICON   "app.ico"
