#include "ui/toolbars/ToolBarLayoutMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace toolbars;

namespace {

// A bar written as text: 'B' a button of 20 x 22, 'S' a separator of 8 x 22, 'i' an invisible
// button, '|' a wrap flag on the item before it.
std::vector<ToolItem> Bar(const std::string& text) {
    std::vector<ToolItem> items;
    for (char c : text) {
        if (c == '|') {
            items.back().wrap = true;
            continue;
        }
        ToolItem item;
        item.separator = c == 'S';
        item.visible = c != 'i';
        item.size = c == 'i' ? CSize(0, 0) : CSize(c == 'S' ? 8 : 20, 22);
        items.push_back(item);
    }
    return items;
}

// The bar's wrap flags written back as text.
std::string Wraps(const std::vector<ToolItem>& items) {
    std::string text;
    for (const ToolItem& item : items) {
        text += item.separator ? 'S' : item.visible ? 'B' : 'i';
        if (item.wrap)
            text += '|';
    }
    return text;
}

} // namespace

TEST(ToolBarLayoutMath, WrapsButtonsIntoRowsOfTheWidth) {
    struct Case {
        const char* bar;
        int width, height;
        const char* wrapped;
        int rows;
    } cases[] = {
        {"BBBBB", 1000, kNoLimit, "BBBBB", 1},  {"BBBBB", 50, kNoLimit, "BB|BB|B", 3},
        {"BBBBB", 0, kNoLimit, "B|B|B|B|B", 5}, // every button on its own row
        {"BB|BB", 1000, kNoLimit, "BBBB", 1},   // old flags are cleared first
        {"BBSBB", 40, kNoLimit, "BBS|BB", 2},   // a separator never breaks a row itself
        {"BiBiB", 40, kNoLimit, "BiB|iB", 2},   // invisible buttons are passed over
        {"BBBBB", 50, 45, "BB|BBB", 2},         // no second break: a third row passes the height
        {"SBB", 20, kNoLimit, "SB|B", 2},       // a leading separator has no width
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bar << " at " << c.width);
        auto items = Bar(c.bar);
        EXPECT_EQ(c.rows, WrapItems(items, c.width, c.height, 0));
        EXPECT_EQ(c.wrapped, Wraps(items));
    }
}

TEST(ToolBarLayoutMath, MeasuresTheWrappedBar) {
    struct Case {
        const char* bar;
        bool vertical;
        CSize size;
    } cases[] = {
        {"", false, CSize(23, 22)},        // no buttons: one column and row
        {"BBB", false, CSize(61, 22)},     // one pixel in, three buttons
        {"BB|BB|B", false, CSize(41, 76)}, // three rows of 22 with gaps of 5
        {"SBB", false, CSize(41, 22)},     // a separator that starts the bar has no width
        {"BS|BB", false, CSize(41, 49)},   // nor one carrying a row break
        {"BSB", false, CSize(49, 22)},
        {"BB|BSB", true, CSize(23, 111)}, // vertical: one under the other, wraps ignored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.bar << '"' << (c.vertical ? " vertical" : ""));
        const auto items = Bar(c.bar);
        EXPECT_EQ(c.size, MeasureItems(items, c.vertical, 23, 22));
    }
}

TEST(ToolBarLayoutMath, NarrowestWrapKeepsTheRowCountOfTheLength) {
    struct Case {
        int length;
        int rows;     // rows of the wrap the search leaves
        int rowWidth; // the widest row then
    } cases[] = {
        {200, 1, 120}, // the bar already fits: one row
        {70, 2, 60},   // three to a row, as at 70, but no wider than they need
        {45, 3, 40},
        {0, 6, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length);
        auto items = Bar("BBBBBB");
        int nCalls = 0;
        SearchNarrowestWrap(c.length, [&](int width) {
            ++nCalls;
            return WrapItems(items, width, kNoLimit, 0);
        });
        const CSize size = MeasureItems(items, false, 20, 22);
        EXPECT_EQ(c.rows, (size.cy + kRowGap) / (22 + kRowGap));
        EXPECT_EQ(c.rowWidth + 1, size.cx);
        EXPECT_LT(nCalls, 20) << "halving, not one try per width";
    }
}

TEST(ToolBarLayoutMath, WidthForAHeightGrowsByButtons) {
    // Six buttons of 20 x 22: the width that brings the bar under each height.
    auto items = Bar("BBBBBB");
    const auto measure = [&](int width) {
        WrapItems(items, width, kNoLimit, 0);
        return MeasureItems(items, false, 20, 22);
    };
    EXPECT_EQ(121, WidthForHeight(10, 23, measure)) << "lower than one row: one row";
    EXPECT_EQ(121, WidthForHeight(22, 23, measure));
    EXPECT_EQ(61, WidthForHeight(49, 23, measure)) << "two rows of three";
    EXPECT_EQ(41, WidthForHeight(76, 23, measure)) << "three rows of two";
    EXPECT_EQ(21, WidthForHeight(1000, 23, measure)) << "one button a row";
}

TEST(ToolBarLayoutMath, PlacesButtonsInRows) {
    struct Case {
        const char* bar;
        bool horizontal, centre;
        std::vector<CRect> rects;
        std::vector<bool> shown;
    } cases[] = {
        {"BSB", true, false, {{1, 0, 21, 22}, {21, 0, 29, 22}, {29, 0, 49, 22}}, {true, true, true}},
        // A separator at a row's start or after another shown one takes no room.
        {"SBSSB",
         true,
         false,
         {{1, 0, 1, 0}, {1, 0, 21, 22}, {21, 0, 29, 22}, {29, 0, 29, 0}, {29, 0, 49, 22}},
         {false, true, true, false, true}},
        {"BB|B", true, false, {{1, 0, 21, 22}, {21, 0, 41, 22}, {1, 27, 21, 49}}, {true, true, true}},
        // Centred rows: each row moves right by half the room it leaves.
        {"BB|B", true, true, {{30, 0, 50, 22}, {50, 0, 70, 22}, {40, 27, 60, 49}}, {true, true, true}},
        // Vertical: one under the other from the top, whatever the wrap flags say.
        {"BS|B", false, false, {{0, 1, 20, 23}, {0, 23, 8, 45}, {0, 45, 20, 67}}, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.bar << (c.horizontal ? "" : " vertical") << (c.centre ? " centred" : ""));
        const auto items = Bar(c.bar);
        std::vector<Placed> placed(items.size());
        PlaceInput in;
        in.client = CRect(0, 0, 100, 22);
        in.horizontal = c.horizontal;
        in.centreRows = c.centre;
        in.rowHeight = 22;
        PlaceItems(items, in, placed);
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(c.rects[i], placed[i].rect) << "item " << i;
            EXPECT_EQ(c.shown[i], placed[i].shown) << "item " << i;
        }
    }
}

TEST(ToolBarLayoutMath, TextLabelsTakeTheRowHeight) {
    auto items = Bar("BSB");
    std::vector<Placed> placed(items.size());
    PlaceInput in;
    in.client = CRect(0, 0, 100, 40);
    in.rowHeight = 40;
    in.textLabels = true;
    PlaceItems(items, in, placed);
    EXPECT_EQ(40, placed[0].rect.Height());
    EXPECT_EQ(22, placed[1].rect.Height()) << "a separator keeps its own height";
    EXPECT_EQ(40, placed[2].rect.Height());
}

TEST(ToolBarLayoutMath, AChevronHidesTheButtonsThatPassItsStart) {
    // Buttons start at 1, each 20 wide and 22 high; the chevron is 12 long at the end of the bar.
    struct Case {
        const char* bar;
        int length;
        bool horizontal, overflow, command;
        const char* hidden; // 'h' hidden in the chevron, '.' placed
    } cases[] = {
        {"BBBBBBBBBB", 200, true, true, true, ".........h"},
        {"BBBBBBBBBB", 200, true, false, true, ".........."}, // a floating bar hides nothing
        {"BBBBBBBBBB", 201, true, true, true, ".........h"},  // the chevron's room is its own
        {"BBBBBBBBBB", 201, true, true, false, ".........."}, // unless it would show nothing else
        {"BBBBBBBBBB", 120, true, true, false, ".....hhhhh"}, // once one hides, the room is taken
        {"BBBBBSBBBB", 118, true, true, true, ".....hhhhh"},  // a separator hides like a button
        {"BBBBBSBBBB", 125, true, true, true, ".....hhhhh"},  // and goes with what follows it
        {"BBBBSBBBBB", 150, true, true, true, ".......hhh"},  // one with a button after it stays
        {"BBBBBBBBBB", 200, false, true, true, "........hh"}, // down a vertical bar alike
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bar << " in " << c.length);
        auto items = Bar(c.bar);
        std::vector<Placed> placed(items.size());
        PlaceInput in;
        in.client = c.horizontal ? CRect(0, 0, c.length, 22) : CRect(0, 0, 22, c.length);
        in.horizontal = c.horizontal;
        in.rowHeight = 22;
        in.overflow = c.overflow;
        in.chevronExtent = 12;
        in.chevronHasCommand = c.command;
        PlaceItems(items, in, placed);
        std::string hidden;
        int nEnd = 0;
        for (const Placed& p : placed) {
            hidden += p.hidden ? 'h' : '.';
            if (!p.hidden)
                nEnd = std::max<int>(nEnd, c.horizontal ? p.rect.right : p.rect.bottom);
            EXPECT_FALSE(p.hidden && p.shown);
        }
        EXPECT_EQ(c.hidden, hidden);
        if (c.overflow) {
            EXPECT_LE(nEnd, c.length) << "what shows fits";
        }
    }
}
