#pragma once
// Where the rebar puts its bands, as plain arithmetic over sizes: bands lie left to right in rows,
// a band with RBBS_BREAK starts a new row, a row is as tall as its tallest child, and the last band
// of a row takes what the row leaves. Hidden bands take no room. Also where a band dragged by its
// gripper goes among the others of its row, and how its drag widens or narrows its neighbour.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

#include <vector>

namespace platform::controls::rebar {

// From a band's edges to its child, and between rows.
constexpr int kBorder = 2;
// The header of a band with a gripper, and of one without (fixed size or RBBS_NOGRIPPER); a band's
// text follows in the header with this gap after it.
constexpr int kGripperHeader = 10;
constexpr int kPlainHeader = 4;
constexpr int kTextGap = 4;

struct BandSize {
    UINT style = 0;
    // The header's width; negative: the default for the band's style and text.
    int cxHeader = -1;
    int cxMinChild = 0;
    int cyMinChild = 0;
    // The band's own width, kept by the control; a fixed-size band ignores it.
    int cx = 0;
    // The width of the band's text as drawn; 0 without text.
    int cxText = 0;
};

struct BandPlace {
    RECT band{};   // the whole band in the client area; empty for a hidden band
    RECT header{}; // the gripper's part at the band's left
    RECT child{};  // where the band's child window goes
    int row = -1;  // -1 for a hidden band
};

// The header a band has: its own when set, else by its style, with room for its text.
int HeaderWidth(const BandSize& band);
// Where the band's text goes in its header: after the gripper, as tall as the band.
RECT TextRect(const BandSize& band, const BandPlace& place);
// Whether the band shows a gripper the user can drag it by.
bool HasGripper(const BandSize& band);

// The bands' places in a client area of the given width.
std::vector<BandPlace> LayOutBands(const std::vector<BandSize>& bands, int width);
// The height of all rows with their borders; 0 when no band shows.
int BarHeight(const std::vector<BandPlace>& places);
int RowCount(const std::vector<BandPlace>& places);

// The border between two neighbours of a row dragged to x by the second band's gripper: the first
// band's width ends there, no narrower than its least, and the second band's right edge stays put,
// the second no narrower than its least either. Answers the two bands' new widths (BandSize::cx).
struct NeighbourWidths {
    int first = 0;
    int second = 0;
};
NeighbourWidths DragBorder(const BandSize& first, const BandPlace& firstPlace, const BandSize& second,
                           const BandPlace& secondPlace, int x);

// The position, among the bands, that a band dragged to x takes: after every other band of its row
// whose middle lies left of x, so the band swaps with a neighbour once the pointer passes the
// neighbour's middle and stays put while the pointer moves back less than that.
int DropIndex(const std::vector<BandPlace>& places, int dragged, int x);

} // namespace platform::controls::rebar
