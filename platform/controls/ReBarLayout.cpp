/*
 * Turns band sizes into rectangles, with no window calls and no state kept between calls.
 * LayOutBands sorts the visible bands into rows, has RowWidths share out each row's width, then
 * stacks the rows from the top; BarHeight, RowCount and DropIndex read the places it returns.
 * MinWidth is the shared lower limit, so laying out and dragging a border agree on how narrow a
 * band may get.
 */
#include "platform/controls/ReBarLayout.h"

#include "platform/controls/CommCtrl.h"

#include <algorithm>

namespace platform::controls::rebar {

namespace {

bool Hidden(const BandSize& band) {
    return (band.style & RBBS_HIDDEN) != 0;
}

bool Fixed(const BandSize& band) {
    return (band.style & RBBS_FIXEDSIZE) != 0;
}

int MinWidth(const BandSize& band) {
    return HeaderWidth(band) + std::max(band.cxMinChild, 0) + kBorder;
}

// Gives the row's bands their widths: each its own (a fixed band its least), the last band that may
// change taking what is left over, and when the row is too narrow the bands that may change giving
// back down to their least, the last first.
std::vector<int> RowWidths(const std::vector<BandSize>& bands, const std::vector<int>& row, int width) {
    std::vector<int> widths;
    int total = 0;
    for (const int i : row) {
        const BandSize& band = bands[i];
        widths.push_back(Fixed(band) ? MinWidth(band) : std::max(band.cx, MinWidth(band)));
        total += widths.back();
    }
    // Going from the end makes the last band that isn't fixed absorb the difference first. With
    // width 300, widths 200 and 150 and a least of 50 each, the excess is 50, so the last shrinks
    // to 100 and the first keeps 200. A row of fixed bands alone may stay narrower or wider than
    // the width.
    for (int k = static_cast<int>(row.size()) - 1; k >= 0 && total != width; --k) {
        if (Fixed(bands[row[k]]))
            continue;
        if (total < width) {
            widths[k] += width - total;
            total = width;
        } else {
            // Never negative, since a band that isn't fixed started at its least width or more.
            const int give = std::min(total - width, widths[k] - MinWidth(bands[row[k]]));
            widths[k] -= give;
            total -= give;
        }
    }
    return widths;
}

} // namespace

bool HasGripper(const BandSize& band) {
    return !Fixed(band) && (band.style & RBBS_NOGRIPPER) == 0;
}

namespace {

int GripWidth(const BandSize& band) {
    return HasGripper(band) ? kGripperHeader : kPlainHeader;
}

} // namespace

int HeaderWidth(const BandSize& band) {
    // A header width of 0 counts as set; only a negative one falls to the default, such as 10 + 30
    // + 4 = 44 for a gripper and 30 pixels of text.
    if (band.cxHeader >= 0)
        return band.cxHeader;
    return GripWidth(band) + (band.cxText > 0 ? band.cxText + kTextGap : 0);
}

RECT TextRect(const BandSize& band, const BandPlace& place) {
    return RECT{place.header.left + GripWidth(band), place.band.top, place.header.right, place.band.bottom};
}

NeighbourWidths DragBorder(const BandSize& first, const BandPlace& firstPlace, const BandSize& second,
                           const BandPlace& secondPlace, int x) {
    const int left = firstPlace.band.left;
    const int right = secondPlace.band.right;
    // The upper bound is raised to the lower one because std::clamp needs them in order. When the
    // pair lacks room for both least widths, the first keeps its least and the second gets the
    // rest.
    const int border =
        std::clamp(x, left + MinWidth(first), std::max(left + MinWidth(first), right - MinWidth(second)));
    return {border - left, right - border};
}

std::vector<BandPlace> LayOutBands(const std::vector<BandSize>& bands, int width) {
    std::vector<std::vector<int>> rows;
    for (int i = 0; i < static_cast<int>(bands.size()); ++i) {
        // Skipped before the break test, so a hidden band's RBBS_BREAK starts no row and the next
        // band joins the current one.
        if (Hidden(bands[i]))
            continue;
        if (rows.empty() || (bands[i].style & RBBS_BREAK) != 0)
            rows.emplace_back();
        rows.back().push_back(i);
    }
    // One place per band, hidden ones included, so indices match those of the input.
    std::vector<BandPlace> places(bands.size());
    int top = 0;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const std::vector<int>& row = rows[r];
        int inner = 0;
        for (const int i : row)
            inner = std::max(inner, bands[i].cyMinChild);
        const int height = inner + 2 * kBorder;
        const std::vector<int> widths = RowWidths(bands, row, width);
        int x = 0;
        for (size_t k = 0; k < row.size(); ++k) {
            BandPlace& place = places[row[k]];
            const int header = HeaderWidth(bands[row[k]]);
            place.row = r;
            place.band = RECT{x, top, x + widths[k], top + height};
            place.header = RECT{x, top, x + header, top + height};
            // Each child gets the height of the row's tallest, whatever its own cyMinChild.
            place.child = RECT{x + header, top + kBorder, x + widths[k] - kBorder, top + kBorder + inner};
            x += widths[k];
        }
        top += height;
    }
    return places;
}

int BarHeight(const std::vector<BandPlace>& places) {
    int height = 0;
    for (const BandPlace& place : places) {
        if (place.row >= 0)
            height = std::max<int>(height, place.band.bottom);
    }
    return height;
}

int RowCount(const std::vector<BandPlace>& places) {
    int rows = 0;
    for (const BandPlace& place : places)
        rows = std::max(rows, place.row + 1);
    return rows;
}

int DropIndex(const std::vector<BandPlace>& places, int dragged, int x) {
    const int row = places[dragged].row;
    std::vector<int> others;
    for (int i = 0; i < static_cast<int>(places.size()); ++i) {
        if (i != dragged && places[i].row == row)
            others.push_back(i);
    }
    if (others.empty())
        return dragged;
    int passed = 0;
    for (const int i : others) {
        // Places run left to right in index order, so the count of middles passed also tells which
        // band was passed last.
        if ((places[i].band.left + places[i].band.right) / 2 < x)
            ++passed;
    }
    // Positions count as they are once the dragged band is taken out of the list.
    if (passed == 0)
        return others.front() > dragged ? others.front() - 1 : others.front();
    const int after = others[passed - 1];
    // Taking the dragged band out moves later ones down by one. Dragging band 1 of 0 to 3 past the
    // middle of 2 gives 2, hence the order 0, 2, 1, 3.
    return after > dragged ? after : after + 1;
}

} // namespace platform::controls::rebar
