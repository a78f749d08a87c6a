/*
 * Checks the BMP decoder and encoder against images built in memory. Plain images come from
 * MakeBmp and are compared with the colours its pattern predicts; run-length images come from
 * RleFile with hand-written streams, and their palette indices are compared. Damaged files are
 * made by cutting a good one short or overwriting a header field, and must give no image. The last
 * test decodes the seed files on disk.
 */
#include "platform/gdi/BmpCodec.h"
#include "tests/gdi/BmpFiles.h"
#include "tests/support/FuzzCorpus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace platform::gdi;
using gditest::BmpLayout;
using gditest::MakeBmp;
using gditest::Put16;
using gditest::Put32;

namespace {

// Reads 4-byte B, G, R, A pixels with no padding between rows, row 0 at the top, and drops alpha.
// The cast makes the offset be computed in size_t rather than int.
COLORREF PixelAt(const DecodedImage& image, int x, int y) {
    const BYTE* p = &image.bgra[(static_cast<std::size_t>(y) * image.width + x) * 4];
    return RGB(p[2], p[1], p[0]);
}

std::string Name(const BmpLayout& l) {
    return std::to_string(l.bits) + " bits, header " + std::to_string(l.headerSize) +
           (l.topDown ? ", top-down" : ", bottom-up") + (l.compression == 3 ? ", bit fields" : "");
}

TEST(BmpCodec, DecodesEveryDepthAndLayoutToThePatternColours) {
    const BmpLayout layouts[] = {
        {1, false, 40, 0},  {1, true, 40, 0},   {4, false, 40, 0},   {4, true, 40, 0},   {8, false, 40, 0},
        {8, true, 40, 0},   {16, false, 40, 0}, {16, true, 40, 3},   {24, false, 40, 0}, {24, true, 40, 0},
        {32, false, 40, 0}, {32, true, 40, 3},  {32, false, 108, 3}, {8, false, 124, 0}, {24, false, 124, 0},
        {1, false, 12, 0},  {4, false, 12, 0},  {8, false, 12, 0},   {24, false, 12, 0},
    };
    // Odd widths so that every row needs padding.
    for (const int width : {5, 13}) {
        for (const BmpLayout& layout : layouts) {
            SCOPED_TRACE(Name(layout) + ", width " + std::to_string(width));
            const int height = 3;
            const std::vector<BYTE> file = MakeBmp(layout, width, height);
            const auto image = DecodeBmpFile(file);
            ASSERT_TRUE(image);
            EXPECT_EQ(image->width, width);
            EXPECT_EQ(image->height, height);
            EXPECT_EQ(image->bitsPerPixel, layout.bits);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    ASSERT_EQ(PixelAt(*image, x, y), gditest::ExpectedColor(layout, x, y, width))
                        << "at " << x << "," << y;
            // Three masks after a 40-byte header leave no place for alpha.
            if (layout.bits == 32 && !(layout.compression == 3 && layout.headerSize == 40)) {
                EXPECT_TRUE(image->hasAlpha);
                EXPECT_EQ(image->bgra[4 * 2 + 3], 20); // column 2 of the top row
            } else {
                EXPECT_FALSE(image->hasAlpha);
            }
        }
    }
}

TEST(BmpCodec, PackedDibWithoutFileHeader) {
    const BmpLayout layout{8, false, 40, 0};
    const auto image = DecodePackedDib(MakeBmp(layout, 4, 2, false));
    ASSERT_TRUE(image);
    // Pixel (3, 1) of a 4-wide image has pattern index 3 + 1 * 4 = 7, which is also its place in
    // the unpadded index array.
    EXPECT_EQ(PixelAt(*image, 3, 1), gditest::PaletteColor(7));
    EXPECT_EQ(image->indices[7], 7);
}

// Wraps a run-length stream in a bottom-up BMP file with a 40-byte header and a full palette. Bits
// must be 4 or 8: compression is 1 for 8 bits and 2 otherwise. The stream starts right after the
// palette, for 8 bits at 14 + 40 + 256 * 4 = 1078.
std::vector<BYTE> RleFile(int bits, int width, int height, const std::vector<BYTE>& stream) {
    std::vector<BYTE> file{'B', 'M'};
    const DWORD colors = 1u << bits;
    const DWORD offset = 14 + 40 + colors * 4;
    Put32(file, offset + static_cast<DWORD>(stream.size()));
    Put32(file, 0);
    Put32(file, offset);
    Put32(file, 40);
    Put32(file, static_cast<DWORD>(width));
    Put32(file, static_cast<DWORD>(height));
    Put16(file, 1);
    Put16(file, static_cast<DWORD>(bits));
    Put32(file, bits == 8 ? 1 : 2);
    // Image size, two resolutions, colours used and important colours; zero colours used means the
    // full palette for the depth.
    for (int i = 0; i < 5; ++i)
        Put32(file, 0);
    for (DWORD i = 0; i < colors; ++i) {
        const COLORREF c = gditest::PaletteColor(static_cast<int>(i));
        file.insert(file.end(), {GetBValue(c), GetGValue(c), GetRValue(c), 0});
    }
    file.insert(file.end(), stream.begin(), stream.end());
    return file;
}

std::vector<int> Indices(const DecodedImage& image) {
    return std::vector<int>(image.indices.begin(), image.indices.end());
}

TEST(BmpCodec, RunLengthEncodedRowsRunsDeltasAndAbsoluteStretches) {
    // Rows are stored bottom-up: the first row of the stream is the bottom one.
    const std::vector<BYTE> rle8 = {3, 5, 0, 3, 1,
                                    2, 3, 0, 0, 0, // bottom: run of 5s, absolute 1 2 3 (padded)
                                    0, 2, 2, 0,    // delta two right on the top row
                                    2, 9, 0, 1};   // two 9s, then the end
    const auto image8 = DecodeBmpFile(RleFile(8, 6, 2, rle8));
    ASSERT_TRUE(image8);
    // The image lists the top row first, so the stream's second row leads. Pixels that the delta
    // skips or no run reaches keep index 0.
    EXPECT_EQ(Indices(*image8), (std::vector<int>{0, 0, 9, 9, 0, 0, 5, 5, 5, 1, 2, 3}));

    const std::vector<BYTE> rle4 = {5, 0x12, 0,    0,           // bottom: 1 2 1 2 1, end of line
                                    0, 3,    0x34, 0x50, 0, 1}; // top: absolute 3 4 5, end of bitmap
    const auto image4 = DecodeBmpFile(RleFile(4, 5, 2, rle4));
    ASSERT_TRUE(image4);
    // The absolute stretch takes three half-bytes, 3 4 5, and ignores the low half of 0x50; ending
    // the bitmap there leaves the last two pixels at 0.
    EXPECT_EQ(Indices(*image4), (std::vector<int>{3, 4, 5, 0, 0, 1, 2, 1, 2, 1}));
    EXPECT_EQ(PixelAt(*image4, 1, 0), gditest::PaletteColor(4));
}

TEST(BmpCodec, RunLengthStreamsThatOverrunStopInsideTheImage) {
    // A run far wider than the row, a delta off the image and an absolute stretch cut short.
    const std::vector<BYTE> stream = {255, 7, 0, 2, 200, 200, 4, 1, 0, 9, 1};
    // The run of 255 fills the three bottom pixels and must not wrap into the next row. After the
    // delta the run of 1s lands nowhere, and the stretch of nine has one byte left. The image is
    // still returned, with the top row at 0.
    const auto image = DecodeBmpFile(RleFile(8, 3, 2, stream));
    ASSERT_TRUE(image);
    EXPECT_EQ(Indices(*image), (std::vector<int>{0, 0, 0, 7, 7, 7}));
}

TEST(BmpCodec, EveryTruncationFailsCleanly) {
    for (const BmpLayout layout : {BmpLayout{4, false, 40, 0}, BmpLayout{24, true, 124, 0},
                                   BmpLayout{32, false, 40, 3}, BmpLayout{8, false, 12, 0}}) {
        SCOPED_TRACE(Name(layout));
        const std::vector<BYTE> file = MakeBmp(layout, 7, 4);
        // Even a file that lacks only padding is refused: a 24-bit row of 7 pixels uses 21 of its
        // 24 bytes, and the last 3 are still required.
        for (std::size_t size = 0; size < file.size(); ++size)
            EXPECT_FALSE(DecodeBmpFile(std::span(file.data(), size))) << size << " bytes";
        EXPECT_TRUE(DecodeBmpFile(file));
    }
}

// Overwrites four bytes in place, low byte first; at + 3 must lie inside the data.
void Poke32(std::vector<BYTE>& data, std::size_t at, DWORD v) {
    for (int i = 0; i < 4; ++i)
        data[at + i] = static_cast<BYTE>(v >> (8 * i));
}

TEST(BmpCodec, LyingFieldsAreRefused) {
    const std::vector<BYTE> good = MakeBmp({8, false, 40, 0}, 6, 4);
    struct Lie {
        const char* what;
        std::size_t at;
        DWORD value;
    };
    // Offsets count from the start of the file, 14-byte file header included: 14 is the header
    // size, 18 the width, 22 the height, 30 the compression and 46 the colour count. The true bits
    // offset here is 14 + 40 + 256 * 4 = 1078, so 62 falls in the colour table.
    const Lie lies[] = {
        {"bits offset past the end", 10, 0x7FFFFFFF},
        {"bits offset inside the colour table", 10, 14 + 40 + 8},
        {"bits offset before the header ends", 10, 3},
        {"header size past the end", 14, 0xFFFFFFF0},
        {"header size of no known kind", 14, 20},
        {"vast width", 18, 0x40000000},
        {"negative width", 18, 0xFFFFFFFF},
        {"zero height", 22, 0},
        {"vast height", 22, 0x7FFFFFFF},
        {"most negative height", 22, 0x80000000},
        {"colour count beyond the depth", 46, 257},
        {"colour count beyond the file", 46, 0xFFFFFFFF},
        {"unknown compression", 30, 9},
        {"embedded compressed format", 30, 4},
    };
    for (const Lie& lie : lies) {
        // A fresh copy each time keeps the lie the only thing wrong.
        std::vector<BYTE> file = good;
        Poke32(file, lie.at, lie.value);
        EXPECT_FALSE(DecodeBmpFile(file)) << lie.what;
    }
    std::vector<BYTE> planes = good;
    planes[26] = 2;
    EXPECT_FALSE(DecodeBmpFile(planes)) << "two planes";
    std::vector<BYTE> depth = good;
    depth[28] = 7;
    EXPECT_FALSE(DecodeBmpFile(depth)) << "seven bits";
    std::vector<BYTE> magic = good;
    magic[0] = 'X';
    EXPECT_FALSE(DecodeBmpFile(magic)) << "no signature";
    // Run-length coding cannot run top-down, and a tiny stream may not claim a vast image.
    std::vector<BYTE> rle = RleFile(8, 4, 2, {0, 1});
    Poke32(rle, 22, static_cast<DWORD>(-2));
    EXPECT_FALSE(DecodeBmpFile(rle));
    EXPECT_FALSE(DecodeBmpFile(RleFile(8, 30000, 30000, {0, 1})));
}

TEST(BmpCodec, SavedFilesReadBackPixelForPixel) {
    auto surface = Surface::Create(7, 3, PixelFormat::Bgra32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x) {
            BYTE* p = surface->Row(y) + 4 * x;
            const COLORREF c = gditest::DirectColor(x, y);
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
            // Reaches 6 * 30 = 180, so it fits a byte and differs in each column.
            p[3] = static_cast<BYTE>(x * 30);
        }
    for (const int bits : {24, 32}) {
        SCOPED_TRACE(bits);
        const std::vector<BYTE> file = EncodeBmpFile(*surface, bits);
        // Rows of 7 pixels take 21 bytes padded to 24, or 28 bytes, which need no padding.
        ASSERT_EQ(file.size(), 14 + 40 + (bits == 24 ? 24u : 28u) * 3);
        const auto image = DecodeBmpFile(file);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->bitsPerPixel, bits);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 7; ++x) {
                EXPECT_EQ(PixelAt(*image, x, y), gditest::DirectColor(x, y));
                // A 24-bit file has no room for alpha, so it reads back as 0.
                EXPECT_EQ(image->bgra[(static_cast<std::size_t>(y) * 7 + x) * 4 + 3],
                          bits == 32 ? x * 30 : 0);
            }
    }
    EXPECT_TRUE(EncodeBmpFile(*surface, 8).empty());
}

} // namespace

namespace {

// The fuzzer's seeds are valid images; the normal build checks they stay so.
TEST(BmpCodec, SeedCorpusDecodes) {
    const auto folder = fuzzcorpus::CorpusFolder("bmp");
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::vector<BYTE> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const bool dib = entry.path().extension() == ".dib";
        EXPECT_TRUE(dib ? DecodePackedDib(data, true) : DecodeBmpFile(data)) << entry.path();
        ++files;
    }
    // Without a lower bound, an empty folder would let the test pass with nothing decoded.
    EXPECT_GE(files, 8);
}

} // namespace
