#pragma once
// The program's resource, command and control ids, shared by its code and its resource files
// (res/app*.rsc), which read these #define lines; the values are fixed, since saved toolbar and
// menu states and parameter files name commands by them.

// Resources of the main window: its menu, accelerators, icon, document string and "Standard"
// toolbar all carry this id.
#define IDR_MAINFRAME 128
#define IDR_FILE_TOOLBAR 239
#define IDR_RESULT_TOOLBAR 241
#define IDR_SEARCH_TOOLBAR 230
// Hot images of the four toolbars, in the order of the toolbars above.
#define IDB_STANDARD_HOT 205
#define IDB_FILE_HOT 246
#define IDB_RESULT_HOT 247
#define IDB_SEARCH_HOT 234
// Pop-up menus, registered with the context-menu manager as "PopUp Menu" and "Tree Menu".
#define IDR_RESULT_POPUP 154
#define IDR_TREE_POPUP 187
// The network tree's node images and check-box states.
#define IDB_TREE_NODES 133
#define IDB_TREE_STATES 134
// The IP range view's "Add" and "Delete" buttons.
#define IDB_IP_ADD 244
#define IDB_IP_DELETE 245
// The about box and its picture, and the result view's form.
#define IDD_ABOUTBOX 100
#define IDB_ABOUT 228
#define IDD_RESULT_FORM 101
#define IDC_RESULT_LIST 1001
#define IDC_LINK_WEB 1056
#define IDC_LINK_MAIL 1057
// The unique results dialog: its two criteria and its two actions.
#define IDD_UNIQ 199
#define IDC_UNIQ_NAME 1069
#define IDC_UNIQ_SIZE 1070
#define IDC_UNIQ_SELECT 1046
#define IDC_UNIQ_REMOVE 1007
// The options sheet's "General" and "Threads" pages and the schedule dialog, with their controls.
#define IDD_OPTIONS_GENERAL 102
#define IDC_SHOW_ICON_IN_TRAY 1025
#define IDC_MINIMIZE_TO_TRAY 1026
#define IDD_OPTIONS_THREADS 217
#define IDC_THREADS_MORE 1007
#define IDC_THREADS_LESS 1046
#define IDC_THREADS_SLIDER 1092
#define IDC_THREADS_COUNT 1094
#define IDD_SCHEDULE 183
#define IDC_SCHEDULE_TIME 1052
#define IDC_SCHEDULE_SAVE 1115
#define IDC_SCHEDULE_PATH 1116
// The search options pane's controls.
#define IDC_SHARE_MASK 1041
#define IDC_CONTAINING_TEXT 1049
#define IDC_DATE_KIND 1002
#define IDC_DATE_FROM 1065
#define IDC_DATE_TO 1066
#define IDC_SIZE_MODE 1039
#define IDC_SIZE_NUMBER 1043
#define IDC_SIZE_UNIT 1050
// The properties box of a result's file.
#define IDD_PROPERTIES 250
#define IDC_PROP_NAME 1130
#define IDC_PROP_TYPE 1131
#define IDC_PROP_FOLDER 1132
#define IDC_PROP_SIZE 1133
#define IDC_PROP_CREATED 1134
#define IDC_PROP_MODIFIED 1135
#define IDC_PROP_ACCESSED 1136
#define IDC_PROP_OWNER 1137
#define IDC_PROP_GROUP 1138
#define IDC_PROP_PERMISSIONS 1139

// Strings.
#define IDS_PRODUCT_NAME 61204
#define IDS_HOME_PAGE 61205

// Status bar panes after the message pane.
#define ID_INDICATOR_SCHEDULE 106
#define ID_INDICATOR_PROGRESS 105
#define ID_INDICATOR_COUNT 107

// Bars and panes of the main window.
#define ID_MENU_BAR 59398
#define ID_TABBED_TOOLBAR 59392
#define ID_STATUS_BAR 59393
#define ID_SEARCH_AREA_PANE 108
#define ID_OPTIONS_PANE 109
#define ID_TRAY_ICON 171

// Commands.
#define ID_OPEN_RESULTS 32841
#define ID_SAVE_RESULTS 32772
#define ID_LOAD_SEARCH_PARAMETERS 32843
#define ID_SAVE_SEARCH_PARAMETERS 32844
#define ID_COPY_FILES 32773
#define ID_MOVE_TO 32830
#define ID_RENAME_FILE 32827
#define ID_DELETE_FILES 32825
#define ID_COPY_PATH 32779
#define ID_FIND_IN_RESULT_LIST 32824
#define ID_FIND_COMBO 32833
#define ID_SELECT_ALL 32778
#define ID_UNIQUE_RESULTS 32837
#define ID_SORT_BY_NAME 32812
#define ID_SORT_BY_SIZE 32813
#define ID_SORT_BY_PATH 32814
#define ID_SORT_BY_CREATED 32836
#define ID_SORT_BY_MODIFIED 32838
#define ID_SORT_BY_ACCESSED 32839
#define ID_DELETE_ITEMS_FROM_LIST 32782
#define ID_INVERT_SELECTION 32798
#define ID_INVERT_TREE_SELECTION 32819
#define ID_VIEW_STANDARD_TOOLBAR 59392
#define ID_VIEW_SEARCH_TOOLBAR 32857
#define ID_VIEW_SEARCH_AREA 32858
#define ID_VIEW_SEARCH_OPTIONS 32859
#define ID_ADVANCED_SEARCH_OPTIONS 32854
#define ID_SETTINGS 32802
#define ID_SCHEDULE_SEARCH 32816
#define ID_FILE_MASK 32852
#define ID_START 32853
#define ID_STOP 32855
#define ID_MAP_NETWORK_DRIVE 32790
#define ID_TRAY_OPEN 32799
#define ID_HOME_PAGE 32804
#define ID_SEND_MAIL 32808
#define ID_APP_HELP 57670
#define ID_NEXT_PANE_CMD 57680
#define ID_PREV_PANE_CMD 57681
#define ID_OPEN_RUN 32806
#define ID_PROPERTIES 32807
#define ID_OPEN_CONTAINING_FOLDER 32811
