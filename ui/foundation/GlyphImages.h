#pragma once
// CQXVPGlyphImages: the framework's one set of 9 x 9 glyphs (arrows, check mark, bullet, window
// buttons, pins, chevrons) in five colour variants, picked by a state:
//   0 button text, 1 button shadow, 2 button face, 4 a fixed dark grey, any other button highlight.
// Built from bitmap 16129 on first use and thrown away when the system colours change, so the
// next use follows the new colours. User-interface thread only.

#include "platform/gdi/DC.h"

class CQXVPToolBarImages;

class CQXVPGlyphImages {
public:
    // The glyph ids callers name.
    enum Glyph {
        ArrowDown = 0,
        ArrowRight = 1,
        Check = 2,
        Minimize = 3,
        Restore = 4,
        Close = 5,
        Maximize = 6,
        ArrowUp = 7,
        MoreDown = 8,
        ArrowLeft = 9,
        CloseSmall = 10,
        MoreRight = 11,
        Bullet = 12,
        ArrowDownWide = 13,
        TriangleRight = 14,
        PinHorizontal = 15,
        PinVertical = 16,
        TriangleLeft = 17,
        First = 18,
        Last = 19,
        TallRight = 20,
        TallLeft = 21,
        TallRightOutline = 22,
        TallLeftOutline = 23,
        ArrowUpWide = 24,
        PageLeft = 25,
        PageRight = 26,
        LargeLeft = 27,
        LargeRight = 28,
        CustomizeDown = 29,
        ToEnd = 30,
        DoubleRight = 31,
        DoubleDown = 32,
        CustomizeMore = 33,
        CloseBold = 34,
        Count = 35
    };

    static BOOL Load();
    static void Draw(CDC* pDC, int nGlyph, const CRect& rect, int nState = 0,
                     const CSize& sizeDest = CSize(0, 0));
    static BOOL CreateColoredCopy(CQXVPToolBarImages& target, COLORREF color);
    static void CleanUp();
    // The size of one glyph, (0, 0) until the set is loaded.
    static CSize GetImageSize();
    // The store of a state's colour, built on first use; for callers that draw a whole pass.
    static CQXVPToolBarImages& Images(int nState);
};
