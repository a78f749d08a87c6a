// The search area tree's images as the program's resources: strips of 16x16 cells whose mask
// colour and drawn cells are where the tree control expects them.
#include "platform/user/ResourceApi.h"
#include "platform/user/ResourceTypes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <span>

namespace {

constexpr std::uint32_t kMagenta = 0xFF00FF; // as 0xRRGGBB

// A bottom-up 24-bit bitmap resource: its header, then its rows, each padded to four bytes.
class BitmapResource {
public:
    explicit BitmapResource(WORD id) {
        const HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(id), RT_BITMAP);
        if (found == nullptr)
            return;
        const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, found)));
        m_bytes = std::span<const BYTE>(data, SizeofResource(nullptr, found));
    }
    bool Valid() const { return m_bytes.size() >= 40 && Field<std::uint32_t>(0) == 40; }
    int Width() const { return Field<std::int32_t>(4); }
    int Height() const { return Field<std::int32_t>(8); }
    int BitCount() const { return Field<std::uint16_t>(14); }
    std::size_t Stride() const { return (static_cast<std::size_t>(Width()) * 3 + 3) & ~std::size_t{3}; }
    std::size_t Size() const { return m_bytes.size(); }
    // 0xRRGGBB at x, y counted from the top left.
    std::uint32_t Pixel(int x, int y) const {
        const BYTE* p = m_bytes.data() + 40 + (Height() - 1 - y) * Stride() + x * 3;
        return (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
    }
    // Whether any pixel of the cell is not the mask colour.
    bool CellDrawn(int cell) const {
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (Pixel(cell * 16 + x, y) != kMagenta)
                    return true;
        return false;
    }

private:
    template <typename T> T Field(std::size_t offset) const {
        T value;
        std::memcpy(&value, m_bytes.data() + offset, sizeof value);
        return value;
    }
    std::span<const BYTE> m_bytes;
};

TEST(TreeImagesTest, StripsHaveTheirCellsAndMaskColour) {
    struct Case {
        WORD id;
        int cells;
    };
    for (const Case& c : {Case{133, 9}, Case{134, 4}}) {
        SCOPED_TRACE(c.id);
        const BitmapResource bitmap(c.id);
        ASSERT_TRUE(bitmap.Valid());
        EXPECT_EQ(bitmap.Width(), 16 * c.cells);
        EXPECT_EQ(bitmap.Height(), 16);
        ASSERT_EQ(bitmap.BitCount(), 24);
        ASSERT_GE(bitmap.Size(), 40 + 16 * bitmap.Stride());
        EXPECT_FALSE(bitmap.CellDrawn(0)) << "the first cell is blank";
        for (int cell = 1; cell < c.cells; ++cell) {
            EXPECT_TRUE(bitmap.CellDrawn(cell)) << cell;
            EXPECT_EQ(bitmap.Pixel(cell * 16, 0), kMagenta)
                << "the corner of cell " << cell << " shows through";
        }
    }
}

TEST(TreeImagesTest, CheckBoxesDifferOnlyInside) {
    const BitmapResource states(134);
    ASSERT_TRUE(states.Valid());
    const int edge = 2;   // the box's frame
    const int centre = 8; // inside the box
    const std::uint32_t frame = states.Pixel(16 + edge, edge);
    const std::uint32_t white = 0xFFFFFF;
    for (int cell = 1; cell <= 3; ++cell)
        EXPECT_EQ(states.Pixel(cell * 16 + edge, centre), frame) << cell;
    EXPECT_EQ(states.Pixel(16 + centre, centre), white) << "unchecked is empty";
    EXPECT_NE(states.Pixel(2 * 16 + 7, 10), white) << "checked has its tick";
    EXPECT_NE(states.Pixel(3 * 16 + centre, centre), white) << "partly checked is filled";
    EXPECT_NE(states.Pixel(3 * 16 + centre, centre), states.Pixel(2 * 16 + 7, 10));
}

} // namespace
