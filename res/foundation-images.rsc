// The framework's own images and the messages of its image strips. The glyphs are drawn by
// tools/glyph-images.py, the cursors and the user-tool icon by tools/cursor-images.py.
16129 BITMAP "glyphs.bmp"

30980 CURSOR "stretch-horz.cur"
30981 CURSOR "stretch-vert.cur"
16919 CURSOR "link.cur"
17047 CURSOR "move-tab.cur"
17048 CURSOR "no-move-tab.cur"
16931 ICON   "tool.ico"

STRINGTABLE
    16008 "QXV Toolbar internal error. Please contact your application vendor."
    16010 "Can't copy bitmap image into the clipboard!"
END
