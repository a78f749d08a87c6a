// The framework's own images and the messages of its image strips. The glyphs are drawn by
// tools/glyph-images.py.
16129 BITMAP "glyphs.bmp"

STRINGTABLE
    16008 "QXV Toolbar internal error. Please contact your application vendor."
    16010 "Can't copy bitmap image into the clipboard!"
END
