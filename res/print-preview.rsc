// Print preview's toolbar: its buttons, their images (drawn by tools/print-preview-images.py) and
// their prompts and names. A program that shows the framework's print preview compiles this file in.

16960 BITMAP "print-preview.bmp"
16957 BITMAP "print-preview.bmp"

TOOLBAR 16960 16 16
    BUTTON 58116
    BUTTON 58114
    BUTTON 58115
    BUTTON 58113
    BUTTON 58117
    BUTTON 58118
    BUTTON 58112
    BUTTON 16959
END

STRINGTABLE
    58116 "Prints the document\n&Print"
    58114 "Shows the next page\nNext Page"
    58115 "Shows the previous page\nPrevious Page"
    58113 "Shows one page or two pages at a time\nToggle One/Two Pages display"
    58117 "Shows the page larger\nZoom In"
    58118 "Shows the pages smaller\nZoom Out"
    58112 "Closes the print preview and returns to the document\n&Close"
END
