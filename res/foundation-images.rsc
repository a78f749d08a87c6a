// The framework's own images, the messages of its image strips, the toolbar's reset prompt, the tips of a
// menu's tear-off strip and of a floating toolbar's menu button, the bars' own menu and what Print says. The glyphs are drawn by tools/glyph-images.py, the cursors
// and the user-tool icon by tools/cursor-images.py, the smart-docking markers by
// tools/smart-docking-images.py, the tasks pane's navigation images by tools/tasks-pane-images.py.
16129 BITMAP "glyphs.bmp"

17033 BITMAP "smart-docking-top.bmp"
17034 BITMAP "smart-docking-bottom.bmp"
17035 BITMAP "smart-docking-left.bmp"
17036 BITMAP "smart-docking-centre.bmp"
17037 BITMAP "smart-docking-right.bmp"

17052 BITMAP "tasks-pane-nav-16.bmp"
17019 BITMAP "tasks-pane-nav-12.bmp"

30980 CURSOR "stretch-horz.cur"
30981 CURSOR "stretch-vert.cur"
16919 CURSOR "link.cur"
17047 CURSOR "move-tab.cur"
17048 CURSOR "no-move-tab.cur"
16146 CURSOR "button-move.cur"
16004 CURSOR "button-copy.cur"
16133 CURSOR "button-remove.cur"
16931 ICON   "tool.ico"

STRINGTABLE
    16008 "QXV Toolbar internal error. Please contact your application vendor."
    16032 "Toolbar Options"
    16010 "Can't copy bitmap image into the clipboard!"
    16014 "New Menu"
    16026 "More Buttons"
    16028 "Drag to make this menu float"
    16103 "Customize"
    16104 "<Untitled>"
    16110 "All Commands"
    16111 "All your changes will be lost! Do you really want to reset the toolbar '%s'?"
    16243 "You can't create more than %d user-defined toolbars!"
    16300 "&Reset Toolbar"
    17018 "&Add or Remove Buttons"
    17039 "&Floating"
    17040 "&Docking"
    17041 "&Auto Hide"
    17042 "&Hide"
    17019 "Tasks Pane"
    17020 "Back"
    17021 "Forward"
    17022 "Home"
    17023 "Close"
    17024 "Other Task Panes"
END

// The calendar bar's title buttons: previous year, previous month, next month, next year, today.
// Drawn by tools/calendar-images.py.
17014 BITMAP "calendar-buttons.bmp"
TOOLBAR 17014 10 10
    BUTTON 1
    BUTTON 2
    BUTTON 3
    BUTTON 4
    BUTTON 5
END

// The edit's browse-button images: browse and calculator, full colour and 16 colours. Drawn by
// tools/browse-images.py.
17049 BITMAP "browse-buttons.bmp"
17032 BITMAP "browse-buttons-16.bmp"

// A toolbar button's context menu while the bars are customized; its commands go to the toolbar.
MENU 16102
    POPUP "Button"
        MENUITEM "&Reset to Default"                    16910
        MENUITEM "&Copy Button Image"                   16911
        MENUITEM SEPARATOR
        MENUITEM "&Delete"                              16912
        MENUITEM "&Button Appearance..."                16913
        MENUITEM SEPARATOR
        MENUITEM "&Image"                               16914
        MENUITEM "&Text"                                16915
        MENUITEM "Image &and Text"                      16916
        MENUITEM SEPARATOR
        MENUITEM "&Start Group"                         16917
    END
END

// The customization sheet: its Help button's picture (drawn by tools/customize-images.py), its Commands,
// Toolbars and Options pages, the dialog that names a toolbar, and their texts.
16131 BITMAP "customize-help.bmp"

STRINGTABLE
    16023 "All Files (*)|*|Scripts (*.sh)|*.sh|Documents (*.pdf)|*.pdf||"
    16024 "You may define up to %d tools."
    16105 "Close"
    16109 "Do you really want to delete the toolbar '%s'?"
    16112 "All your changes will be lost! Do you really want to reset all toolbars and menus?"
    16244 "This will delete the record of commands you've used in this application and restore the default set of visible commands to the menus and toolbars. It will not undo any explicit customizations. Are you sure you want to do this?"
END

DIALOG 16104 0 0 250 150
    STYLE WS_CHILD | WS_CAPTION
    CAPTION "Commands"
    FONT 8 "MS Shell Dlg"
    LTEXT "To add a command to a toolbar: select a category and drag the command out of this dialog box to a toolbar." IDC_STATIC 7 6 236 16
    LTEXT "Cate&gories:" IDC_STATIC 7 27 84 8
    LISTBOX 16601 7 37 84 84 WS_VSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT
    LTEXT "Comman&ds:" IDC_STATIC 98 27 145 8
    LISTBOX 16602 98 37 145 84 LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT
    LTEXT "Description:" IDC_STATIC 7 128 48 8
    LTEXT "" 16603 58 128 185 16 SS_NOPREFIX
END

DIALOG 16105 0 0 250 150
    STYLE WS_CHILD | WS_CAPTION
    CAPTION "Toolbars"
    FONT 8 "MS Shell Dlg"
    LTEXT "Tool&bars:" IDC_STATIC 7 6 160 8
    CONTROL "" 16611 "ListBox" LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT 7 16 160 127
    PUSHBUTTON "&New..." 16615 176 16 67 14
    PUSHBUTTON "Rena&me..." 16616 176 34 67 14
    PUSHBUTTON "&Delete" 16617 176 52 67 14
    PUSHBUTTON "&Reset..." 16613 176 70 67 14
    PUSHBUTTON "Reset &All..." 16614 176 88 67 14
    AUTOCHECKBOX "&Show text labels" 16612 176 110 67 10
END

DIALOG 16130 0 0 186 58
    STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
    CAPTION "Toolbar Name"
    FONT 8 "MS Shell Dlg"
    LTEXT "&Toolbar name:" IDC_STATIC 7 8 172 8
    EDITTEXT 16516 7 19 172 13 ES_AUTOHSCROLL
    DEFPUSHBUTTON "OK" IDOK 75 38 50 14
    PUSHBUTTON "Cancel" IDCANCEL 129 38 50 14
END

DIALOG 16137 0 0 250 150
    STYLE WS_CHILD | WS_CAPTION
    CAPTION "Options"
    FONT 8 "MS Shell Dlg"
    LTEXT "Toolbars" IDC_STATIC 7 6 236 8
    CONTROL "" IDC_STATIC "Static" SS_ETCHEDHORZ 7 16 236 1
    AUTOCHECKBOX "&Large Icons" 16653 14 22 229 10
    AUTOCHECKBOX "Show Screen&Tips on toolbars" 16651 14 35 229 10
    AUTOCHECKBOX "Show shortcut &keys in ScreenTips" 16652 24 48 219 10
    AUTOCHECKBOX "Look &2000" 16654 14 61 150 10
    PUSHBUTTON "&Visualizations..." 17001 176 58 67 14
    LTEXT "Personalized menus" 16538 7 82 236 8
    CONTROL "" 16539 "Static" SS_ETCHEDHORZ 7 92 236 1
    AUTOCHECKBOX "Me&nus show recently used commands first" 16655 14 98 229 10
    AUTOCHECKBOX "Show f&ull menus after a short delay" 16656 24 111 219 10
    PUSHBUTTON "&Reset my usage data" 16657 14 127 90 14
END

// The edit list's caption buttons: New, Delete, Move Item Up and Move Item Down, full colour and 16
// colours, drawn by tools/edit-list-images.py, and their tooltips.
17053 BITMAP "edit-list-new.bmp"
17054 BITMAP "edit-list-delete.bmp"
17055 BITMAP "edit-list-up.bmp"
17057 BITMAP "edit-list-down.bmp"
16929 BITMAP "edit-list-new-16.bmp"
16930 BITMAP "edit-list-delete-16.bmp"
16931 BITMAP "edit-list-up-16.bmp"
16932 BITMAP "edit-list-down-16.bmp"

STRINGTABLE
    16017 "New"
    16020 "Delete"
    16021 "Move Item Up"
    16022 "Move Item Down"
END

// The customization sheet's Mouse page: the views the mouse manager knows, and what a double click
// in the selected one runs.
DIALOG 16135 0 0 250 150
    STYLE WS_CHILD | WS_CAPTION
    CAPTION "Mouse"
    FONT 8 "MS Shell Dlg"
    LTEXT "&Application views:" IDC_STATIC 7 6 106 8
    CONTROL "" 16631 "SysListView32" LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER | WS_BORDER | WS_TABSTOP 7 16 106 127
    LTEXT "Double-click action" IDC_STATIC 120 6 123 8
    CONTROL "" IDC_STATIC "Static" SS_ETCHEDHORZ 120 16 123 1
    AUTORADIOBUTTON "&No double-click event" 16632 120 21 123 10 WS_GROUP
    AUTORADIOBUTTON "A&ssociate double-click event with:" 16633 120 34 123 10
    LISTBOX 16634 120 47 123 62 WS_VSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT
    LTEXT "Description:" IDC_STATIC 120 114 123 8
    LTEXT "" 16514 120 124 123 19 SS_NOPREFIX
END

// The customization sheet's Keyboard page: a command by category, its keys in the table of the frame
// or of a document template, and a new shortcut pressed in the key edit.
DIALOG 16136 0 0 250 150
    STYLE WS_CHILD | WS_CAPTION
    CAPTION "Keyboard"
    FONT 8 "MS Shell Dlg"
    LTEXT "Cate&gory:" IDC_STATIC 7 6 100 8
    COMBOBOX 16601 7 16 100 80 CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP
    LTEXT "Co&mmands:" IDC_STATIC 7 33 100 8
    LISTBOX 16641 7 43 100 72 WS_VSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT
    LTEXT "Set Accelerator &for:" IDC_STATIC 114 6 129 8
    ICON "" 16526 114 16 16 16
    COMBOBOX 16642 134 16 109 60 CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP
    LTEXT "Current &Keys:" IDC_STATIC 114 33 70 8
    LISTBOX 16643 114 43 70 40 WS_VSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT
    LTEXT "Press &New Shortcut Key:" IDC_STATIC 114 87 129 8
    EDITTEXT 16644 114 97 70 13 ES_AUTOHSCROLL
    LTEXT "Assigned to:" 16528 114 113 70 8
    LTEXT "" 16527 114 122 129 8 SS_NOPREFIX
    PUSHBUTTON "&Assign" 16645 191 43 52 14
    PUSHBUTTON "&Remove" 16646 191 61 52 14
    PUSHBUTTON "Re&set All" 16647 191 97 52 14
    LTEXT "Description:" IDC_STATIC 7 119 100 8
    LTEXT "" 16514 7 129 100 16 SS_NOPREFIX
END

STRINGTABLE
    16009 "[Unassigned]"
    16114 "Default"
    16115 "All your changes will be lost! Do you really want to reset the keyboard assignments?"
END

// The customization sheet's Tools page: the user's tools, and the selected one's command, arguments
// and initial folder, the last two with menu buttons that show where the user-tools manager names
// menus for them.
DIALOG 16928 0 0 250 150
    STYLE WS_CHILD | WS_CAPTION
    CAPTION "Tools"
    FONT 8 "MS Shell Dlg"
    LTEXT "Menu contents:" 16921 7 6 236 74
    LTEXT "&Command:" IDC_STATIC 7 88 64 8
    EDITTEXT 16922 72 86 153 13 ES_AUTOHSCROLL
    PUSHBUTTON "&..." 16923 229 86 14 13
    LTEXT "&Arguments:" IDC_STATIC 7 106 64 8
    EDITTEXT 16924 72 104 153 13 ES_AUTOHSCROLL
    PUSHBUTTON "" 16989 229 104 14 13 NOT WS_VISIBLE
    LTEXT "&Initial directory:" IDC_STATIC 7 124 64 8
    EDITTEXT 16925 72 122 153 13 ES_AUTOHSCROLL
    PUSHBUTTON "" 16997 229 122 14 13 NOT WS_VISIBLE
END

// The tip of a shortened menu's show-all line, with the key that expands the menu too.
STRINGTABLE
    16025 "Expand (%s)"
END

// What Print says, as the computer's print service tells: no printer at all, or printers that the
// program does not print on.
STRINGTABLE
    61904 "No printer is set up on this computer, so the document cannot be printed.\nPrint Preview shows how its pages would look."
    61905 "This program cannot print: it does not support the printers of this computer.\nPrint Preview shows how its pages would look."
END
