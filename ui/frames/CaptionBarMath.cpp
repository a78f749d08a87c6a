/*
 * Places an image, a button and a text in one row by first setting each by its alignment alone and
 * then repairing the collisions. Left and right items consume a band that shrinks from both ends,
 * while centred items are gathered and placed together as one group. The later passes have a fixed
 * priority: the image is held inside the margins, the button moves or shrinks to clear the image,
 * and the text is cut by both. Everything works on the local placement, so no state survives a
 * call.
 */
#include "ui/frames/CaptionBarMath.h"

#include <algorithm>
#include <vector>

namespace captionbar {

namespace {

// The item along the row between left and right, keeping its width while it fits; empty at left
// when nothing is left.
void HoldWithin(CRect& rect, int left, int right) {
    if (rect.left < left)
        rect.OffsetRect(left - rect.left, 0);
    // A rectangle wider than the range is pushed past the left limit here, and the clamps below
    // then cut it. With limits 4 and 96, 10..130 becomes -24..96 and ends as 4..96.
    if (rect.right > right)
        rect.OffsetRect(right - rect.right, 0);
    rect.left = std::max(static_cast<int>(rect.left), left);
    rect.right = std::max(static_cast<int>(rect.left), std::min(static_cast<int>(rect.right), right));
}

BOOL Overlap(const CRect& a, const CRect& b) {
    // Only the horizontal extents are compared, and rectangles that merely touch do not count as
    // overlapping.
    return !a.IsRectEmpty() && !b.IsRectEmpty() && a.left < b.right && b.left < a.right;
}

// Cuts the text short on the side of an item it runs into, a spacing away from it.
void TrimOff(CRect& rectText, const CRect& rectItem, int nSpacing) {
    if (!Overlap(rectText, rectItem))
        return;
    // The item's centre decides which end of the text is lost; equal centres cut the left end. The
    // min and max stop the cut at the text's other edge, so the width never turns negative.
    if (rectItem.CenterPoint().x <= rectText.CenterPoint().x)
        rectText.left = std::min(rectItem.right + nSpacing, static_cast<int>(rectText.right));
    else
        rectText.right = std::max(rectItem.left - nSpacing, static_cast<int>(rectText.left));
}

} // namespace

Placement PlaceRow(const Row& row) {
    Placement place;
    const CRect& client = row.rectClient;
    if (client.IsRectEmpty())
        return place;
    const int nSpacing = row.nSpacing;
    const int nInnerLeft = client.left + row.nMargin;
    const int nInnerRight = client.right - row.nMargin;
    int nBandLeft = nInnerLeft;
    int nBandRight = nInnerRight;
    BOOL bPlacedLeft = FALSE;
    BOOL bPlacedRight = FALSE;
    const int nCenterY = client.top + client.Height() / 2;
    // Holds pointers into place, whose rectangles get their final position only once the whole
    // group's width is known.
    std::vector<CRect*> centered;

    // bToEdge: the item goes to the client's own edge while nothing lies there yet.
    auto placeAlong = [&](CRect& rect, int nWidth, int nAlign, BOOL bToEdge) {
        if (nAlign == kAlignCenter) {
            // Only the width counts for now; the group pass below sets the real left and right.
            rect.right = rect.left + nWidth;
            centered.push_back(&rect);
        } else if (nAlign == kAlignRight) {
            rect.right = bToEdge && !bPlacedRight ? static_cast<int>(client.right) : nBandRight;
            rect.left = rect.right - nWidth;
            nBandRight = rect.left - nSpacing;
            bPlacedRight = TRUE;
        } else {
            // With an image already at the left, a left button starts at the band, for example at
            // 24 after an image at 4..20. Without one it starts at the client's edge, ignoring the
            // margin.
            rect.left = bToEdge && !bPlacedLeft ? static_cast<int>(client.left) : nBandLeft;
            rect.right = rect.left + nWidth;
            nBandLeft = rect.right + nSpacing;
            bPlacedLeft = TRUE;
        }
    };

    const CSize& image = row.sizeImage;
    if (image.cx > 0 && image.cy > 0) {
        place.rectImage.top = image.cy < client.Height() ? nCenterY - image.cy / 2 : client.top + row.nMargin;
        place.rectImage.bottom =
            row.bStretchImage ? client.bottom - row.nMargin : place.rectImage.top + image.cy;
        placeAlong(place.rectImage, image.cx, row.nImageAlign, FALSE);
    }
    if (row.nButtonWidth > 0) {
        place.rectButton.top = client.top;
        place.rectButton.bottom = client.bottom;
        placeAlong(place.rectButton, row.nButtonWidth, row.nButtonAlign, TRUE);
    }
    if (row.sizeText.cx > 0) {
        place.rectText.top = std::max(nCenterY - row.sizeText.cy / 2, static_cast<int>(client.top));
        place.rectText.bottom =
            std::min(place.rectText.top + row.sizeText.cy, static_cast<int>(client.bottom));
        placeAlong(place.rectText, row.sizeText.cx, row.nTextAlign, FALSE);
    }

    if (!centered.empty()) {
        int nTotal = nSpacing * (static_cast<int>(centered.size()) - 1);
        for (const CRect* pRect : centered)
            nTotal += pRect->Width();
        // In a client 200 wide, a centred image of 16 and button of 60 total 80 with the spacing,
        // so they go to 60..76 and 80..140. Items aligned left or right are not considered here,
        // which is why the overlap passes must follow.
        int x = client.left + (client.Width() - nTotal) / 2;
        for (CRect* pRect : centered) {
            const int nWidth = pRect->Width();
            pRect->left = x;
            pRect->right = x + nWidth;
            x += nWidth + nSpacing;
        }
    }

    if (!place.rectImage.IsRectEmpty())
        HoldWithin(place.rectImage, nInnerLeft, nInnerRight);
    if (!place.rectButton.IsRectEmpty())
        HoldWithin(place.rectButton, client.left, client.right);
    // The button stays on the side of the image where its centre lies and loses width only at the
    // client's edge. In a client 50 wide, an image at 4..20 and a button held to 0..50 give a
    // button at 24..50.
    if (Overlap(place.rectButton, place.rectImage)) {
        const int nWidth = place.rectButton.Width();
        if (place.rectButton.CenterPoint().x >= place.rectImage.CenterPoint().x) {
            place.rectButton.left =
                std::min(place.rectImage.right + nSpacing, static_cast<int>(client.right));
            place.rectButton.right = std::min(place.rectButton.left + nWidth, static_cast<int>(client.right));
        } else {
            place.rectButton.right = std::max(place.rectImage.left - nSpacing, static_cast<int>(client.left));
            place.rectButton.left = std::max(place.rectButton.right - nWidth, static_cast<int>(client.left));
        }
    }

    if (!place.rectText.IsRectEmpty()) {
        // Unlike the image and the button, the text is cut at the margins and not shifted.
        place.rectText.left = std::max(static_cast<int>(place.rectText.left), nInnerLeft);
        place.rectText.right = std::max(static_cast<int>(place.rectText.left),
                                        std::min(static_cast<int>(place.rectText.right), nInnerRight));
    }
    // rectText keeps the uncut position; only the copy is trimmed. Text at 24..174 with a button
    // at 140..200 is drawn in 24..136.
    place.rectDrawText = place.rectText;
    TrimOff(place.rectDrawText, place.rectImage, nSpacing);
    TrimOff(place.rectDrawText, place.rectButton, nSpacing);
    return place;
}

} // namespace captionbar
