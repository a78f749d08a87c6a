// The framework's own images, the messages of its image strips, the toolbar's reset prompt, the tip of a
// menu's tear-off strip and the bars' own menu. The glyphs are drawn by tools/glyph-images.py, the cursors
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
