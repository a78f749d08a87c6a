// The outlook bar's options dialog and the texts of its drop-down.
DIALOG 17004 0 0 198 132
    STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
    CAPTION "Navigation Pane Options"
    FONT 8 "MS Shell Dlg"
    LTEXT "Display &buttons in this order" IDC_STATIC 7 7 120 8
    CONTROL "" 16923 "ListBox" LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT 7 18 120 106
    PUSHBUTTON "Move &Up" 17025 134 18 57 14
    PUSHBUTTON "Move &Down" 17026 134 36 57 14
    PUSHBUTTON "&Reset" 16613 134 54 57 14
    DEFPUSHBUTTON "OK" IDOK 134 92 57 14
    PUSHBUTTON "Cancel" IDCANCEL 134 110 57 14
END

STRINGTABLE
    17029 "Show More Buttons"
    17030 "Show Fewer Buttons"
    17031 "Navigation Pane Options..."
END
