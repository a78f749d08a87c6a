/*
 * Turns a layout and a size into the bytes of a BMP image, and gives the colour each pixel should
 * decode to. MakeBmp and ExpectedColor draw on the same colour functions, so a change to the
 * pattern reaches both sides of a comparison. MakeBmp appends the header, masks or palette and
 * then the rows, and puts the file header in front last, because only then are the total size and
 * the pixel offset known.
 */
#pragma once
// Bitmap files made byte by byte for the tests: every depth, both row orders, the old and the
// newer headers, with a pixel pattern whose expected colours the test knows.

#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <vector>

namespace gditest {

// With a 12-byte header, topDown and compression have no effect, as that header has no place for
// them.
struct BmpLayout {
    int bits = 24;
    bool topDown = false;
    DWORD headerSize = 40; // 12, 40, 108 or 124
    DWORD compression = 0; // BI_RGB or 3 (bit fields)
};

inline void Put16(std::vector<BYTE>& out, DWORD v) {
    out.push_back(static_cast<BYTE>(v));
    out.push_back(static_cast<BYTE>(v >> 8));
}
inline void Put32(std::vector<BYTE>& out, DWORD v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// The colour the pattern puts at (x, y), as a COLORREF; for palette depths it is the colour of
// the index (x + y * width) modulo the palette size.
inline COLORREF PaletteColor(int i) {
    // Red and green wrap past a byte, but 7 is odd, so i * 7 modulo 256 differs for each of the
    // 256 indices and no two share a colour.
    return RGB(static_cast<BYTE>(i * 40), static_cast<BYTE>(255 - i * 30), static_cast<BYTE>(i * 7));
}
inline int PatternIndex(int x, int y, int width, int bits) {
    return (x + y * width) % (1 << bits);
}
inline COLORREF DirectColor(int x, int y) {
    return RGB(static_cast<BYTE>(x * 50), static_cast<BYTE>(y * 80), static_cast<BYTE>(10 + x + y));
}
// 16-bit pixels keep five bits a channel; the pattern stays on values that survive that.
inline BYTE Expand5(int v) {
    // Copying the top three bits into the low ones maps 31 to 255 and 0 to 0; shifting right by 3
    // gives v back.
    return static_cast<BYTE>((v << 3) | (v >> 2));
}
inline COLORREF Color16(int x, int y) {
    return RGB(Expand5(x * 3 % 32), Expand5(y * 5 % 32), Expand5((x + y) % 32));
}
inline COLORREF ExpectedColor(const BmpLayout& layout, int x, int y, int width) {
    if (layout.bits <= 8)
        return PaletteColor(PatternIndex(x, y, width, layout.bits));
    return layout.bits == 16 ? Color16(x, y) : DirectColor(x, y);
}

inline std::vector<BYTE> MakeBmp(const BmpLayout& layout, int width, int height, bool fileHeader = true) {
    std::vector<BYTE> dib;
    const bool core = layout.headerSize == 12;
    const int colors = layout.bits <= 8 ? 1 << layout.bits : 0;
    if (core) {
        Put32(dib, 12);
        Put16(dib, static_cast<DWORD>(width));
        Put16(dib, static_cast<DWORD>(height));
        Put16(dib, 1);
        Put16(dib, static_cast<DWORD>(layout.bits));
    } else {
        Put32(dib, layout.headerSize);
        Put32(dib, static_cast<DWORD>(width));
        Put32(dib, static_cast<DWORD>(layout.topDown ? -height : height));
        Put16(dib, 1);
        Put16(dib, static_cast<DWORD>(layout.bits));
        Put32(dib, layout.compression);
        Put32(dib, 0);
        Put32(dib, 0);
        Put32(dib, 0);
        Put32(dib, static_cast<DWORD>(colors));
        Put32(dib, 0);
        const DWORD masks16[] = {0x7C00, 0x03E0, 0x001F, 0};
        const DWORD masks32[] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
        const DWORD* masks = layout.bits == 16 ? masks16 : masks32;
        // Headers longer than 40 bytes hold the masks at bytes 40 to 55, whatever the compression;
        // the rest is zeroed up to the stated size.
        if (layout.headerSize > 40) {
            for (int i = 0; i < 4; ++i)
                Put32(dib, masks[i]);
            dib.resize(layout.headerSize, 0);
        } else if (layout.compression == 3) {
            // After a 40-byte header the masks are extra bytes outside its stated size, and push
            // the pixels 12 bytes on.
            for (int i = 0; i < 3; ++i)
                Put32(dib, masks[i]);
        }
    }
    for (int i = 0; i < colors; ++i) {
        const COLORREF c = PaletteColor(i);
        // The 12-byte header goes with 3-byte palette entries, the others with 4.
        dib.insert(dib.end(), {GetBValue(c), GetGValue(c), GetRValue(c)});
        if (!core)
            dib.push_back(0);
    }
    const std::size_t pixelsAt = dib.size();
    // Rows round up to 4 bytes: 5 pixels at 24 bits are 120 bits, and (120 + 31) / 32 * 4 = 16
    // bytes.
    const std::size_t stride = static_cast<std::size_t>((width * layout.bits + 31) / 32 * 4);
    for (int row = 0; row < height; ++row) {
        const int y = layout.topDown ? row : height - 1 - row;
        std::vector<BYTE> line(stride, 0);
        for (int x = 0; x < width; ++x) {
            // Deeper layouts do not use the index; passing 8 keeps the shift in PatternIndex
            // within an int.
            const int index = PatternIndex(x, y, width, layout.bits <= 8 ? layout.bits : 8);
            const COLORREF c = layout.bits == 16 ? Color16(x, y) : DirectColor(x, y);
            switch (layout.bits) {
            case 1:
                // The leftmost pixel is the top bit; the 4-bit case likewise puts even columns in
                // the high half.
                line[x / 8] |= static_cast<BYTE>(index << (7 - x % 8));
                break;
            case 4:
                line[x / 2] |= static_cast<BYTE>(index << (x % 2 ? 0 : 4));
                break;
            case 8:
                line[x] = static_cast<BYTE>(index);
                break;
            case 16: {
                const auto five = [](BYTE v) { return static_cast<DWORD>(v >> 3); };
                // Red lands in bits 10 to 14, green in 5 to 9 and blue in 0 to 4, matching
                // masks16.
                const DWORD v = (five(GetRValue(c)) << 10) | (five(GetGValue(c)) << 5) | five(GetBValue(c));
                line[2 * x] = static_cast<BYTE>(v);
                line[2 * x + 1] = static_cast<BYTE>(v >> 8);
                break;
            }
            case 24:
                line[3 * x] = GetBValue(c);
                line[3 * x + 1] = GetGValue(c);
                line[3 * x + 2] = GetRValue(c);
                break;
            default:
                line[4 * x] = GetBValue(c);
                line[4 * x + 1] = GetGValue(c);
                line[4 * x + 2] = GetRValue(c);
                line[4 * x + 3] = static_cast<BYTE>(x * 10);
            }
        }
        dib.insert(dib.end(), line.begin(), line.end());
    }
    if (!fileHeader)
        return dib;
    std::vector<BYTE> file{'B', 'M'};
    Put32(file, static_cast<DWORD>(14 + dib.size()));
    Put32(file, 0);
    Put32(file, static_cast<DWORD>(14 + pixelsAt));
    file.insert(file.end(), dib.begin(), dib.end());
    return file;
}

} // namespace gditest
