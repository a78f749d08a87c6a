// The button appearance dialog and the button image editor: their dialogs, messages, the editor's
// tool palette and its tool cursors. The palette images and the cursors are drawn by
// tools/image-editor-images.py.

DIALOG 16132 0 0 250 204
    STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
    CAPTION "Button Appearance"
    FONT 8 "MS Shell Dlg"
    GROUPBOX "Show" IDC_STATIC 7 4 236 28
    AUTORADIOBUTTON "&Image only" 16505 14 16 64 10 WS_GROUP
    AUTORADIOBUTTON "&Text only" 16506 88 16 64 10
    AUTORADIOBUTTON "Image &and text" 16507 162 16 74 10
    GROUPBOX "Image" IDC_STATIC 7 36 236 110
    AUTORADIOBUTTON "Use &Default Image:" 16530 14 49 104 10 WS_GROUP
    LTEXT "" 16531 122 47 16 14 NOT WS_VISIBLE
    AUTORADIOBUTTON "Select &User-defined Image:" 16529 14 64 124 10
    CONTROL "" 16508 "Button" BS_OWNERDRAW | WS_TABSTOP | WS_VSCROLL 14 78 168 62
    PUSHBUTTON "&New..." 16509 188 78 48 14
    PUSHBUTTON "&Edit..." 16510 188 96 48 14
    LTEXT "Button &text:" IDC_STATIC 7 154 52 8
    EDITTEXT 16500 62 152 181 13 ES_AUTOHSCROLL
    LTEXT "Description:" IDC_STATIC 7 170 52 8
    LTEXT "" 16603 62 170 181 8
    DEFPUSHBUTTON "OK" IDOK 139 184 50 14
    PUSHBUTTON "Cancel" IDCANCEL 193 184 50 14
END

DIALOG 16133 0 0 236 166
    STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
    CAPTION "Edit Button Image"
    FONT 8 "MS Shell Dlg"
    LTEXT "Picture" IDC_STATIC 7 5 60 8
    CONTROL "Draw" 16513 "Button" BS_OWNERDRAW | WS_TABSTOP 7 16 142 124
    LTEXT "Colors" IDC_STATIC 156 5 73 8
    LTEXT "" 16516 156 16 73 58 NOT WS_VISIBLE
    LTEXT "Tools" IDC_STATIC 156 78 73 8
    LTEXT "" 16533 156 88 60 50 NOT WS_VISIBLE
    LTEXT "Preview" IDC_STATIC 7 150 34 8
    LTEXT "" 16519 42 145 24 18 NOT WS_VISIBLE
    DEFPUSHBUTTON "OK" IDOK 125 148 50 14
    PUSHBUTTON "Cancel" IDCANCEL 179 148 50 14
END

16138 BITMAP "image-editor-tools.bmp"
16139 BITMAP "image-editor-tools-hot.bmp"
TOOLBAR 16138 16 15
    BUTTON 16902
    BUTTON 16901
    BUTTON 16904
    BUTTON 16905
    BUTTON 16906
    BUTTON 16903
    BUTTON 16907
    BUTTON 16908
    BUTTON 16909
END

16140 CURSOR "image-rect.cur"
16141 CURSOR "image-ellipse.cur"
16142 CURSOR "image-fill.cur"
16143 CURSOR "image-line.cur"
16144 CURSOR "image-pencil.cur"
16145 CURSOR "image-pick.cur"

STRINGTABLE
    16001 "You should select an image!"
    16002 "You should enter a text!"
    16003 "Can't create a new image!"
    16004 "Can't paste bitmap image from the clipboard!"
    16901 "Fill Tool\nFill"
    16902 "Pencil Tool\nPencil"
    16903 "Select Color Tool\nSelect Color"
    16904 "Line Tool\nLine"
    16905 "Rectangle Tool\nRectangle"
    16906 "Ellipse Tool\nEllipse"
    16907 "Copy Tool\nCopy"
    16908 "Paste Tool\nPaste"
    16909 "Clear Tool\nClear"
END

// The customization sheet's Menu page: the frame's menus shown in the menu bar for editing, the
// context menus opened as editable popups, each reset to its resource, and how menus open.
DIALOG 16134 0 0 250 150
    STYLE WS_CHILD | WS_CAPTION
    CAPTION "Menu"
    FONT 8 "MS Shell Dlg"
    GROUPBOX "Application Frame Menus" IDC_STATIC 7 3 236 62
    ICON "" 16507 14 17 20 20
    LTEXT "&Show Menus for:" IDC_STATIC 40 15 130 8
    COMBOBOX 16621 40 25 130 80 CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP
    PUSHBUTTON "&Reset" 16624 176 24 60 14
    LTEXT "" 16506 40 42 196 18 SS_NOPREFIX
    GROUPBOX "Context Menus" 16520 7 68 236 54
    LTEXT "Select &context menu:" 16508 14 80 74 8
    COMBOBOX 16622 90 78 80 80 CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP
    PUSHBUTTON "R&eset" 16623 176 77 60 14
    LTEXT "Choose a context menu to open it here, then drag commands onto it from the Commands page or off it, as on a toolbar." 16519 14 97 222 20
    LTEXT "&Menu animations:" 16543 7 131 64 8
    COMBOBOX 16625 72 129 80 60 CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP
    AUTOCHECKBOX "Menu s&hadows" 16626 176 130 67 10
END

STRINGTABLE
    16007 "Can't customize menus!"
    16106 "Default Menu"
    16107 "Default application menu. Appears when no documents are open."
    16108 "------------------------------"
    16113 "All your changes will be lost! Do you really want to reset the menu '%s'?"
END
