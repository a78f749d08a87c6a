#pragma once
// The arithmetic of a caption bar's row: where its image, button and text go in the client area, as
// a plain function of sizes and alignments. Whatever the width, down to none, the three never
// overlap and stay inside the client area: the image and the button keep their widths while they
// fit, and the text gives way first, being cut short at its end where it is drawn.

#include "platform/base/Rect.h"
#include "platform/base/Size.h"
#include "platform/base/WinTypes.h"

namespace captionbar {

// Where an item sits along the row.
constexpr int kAlignLeft = 1;
constexpr int kAlignRight = 2;
constexpr int kAlignCenter = 3;

struct Row {
    CRect rectClient;
    int nMargin = 4;
    int nSpacing = 4;
    // The image: none when its size is empty; a stretched image fills the height less the margins.
    CSize sizeImage{0, 0};
    BOOL bStretchImage = FALSE;
    int nImageAlign = kAlignLeft;
    // The button: none when its width is 0; it is always as high as the client area.
    int nButtonWidth = 0;
    int nButtonAlign = kAlignLeft;
    // The text as it measures: none when its width is 0.
    CSize sizeText{0, 0};
    int nTextAlign = kAlignLeft;
};

struct Placement {
    CRect rectImage;
    CRect rectButton;
    // Where the text goes, and the part of that it may be drawn in.
    CRect rectText;
    CRect rectDrawText;
};

Placement PlaceRow(const Row& row);

} // namespace captionbar
