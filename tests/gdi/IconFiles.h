#pragma once
// Icon and cursor files made byte by byte for the tests.

#include "tests/gdi/BmpFiles.h"

#include <functional>

namespace gditest {

// One entry: a 32-bit colour image (B,G,R,A from `pixel`) over a 1-bit AND mask (`clear`).
struct IconImage {
    int size;
    std::function<std::uint32_t(int x, int y)> pixel; // 0xAARRGGBB
    std::function<bool(int x, int y)> clear;
};

inline std::vector<BYTE> IconDib(const IconImage& image) {
    std::vector<BYTE> dib;
    const int n = image.size;
    Put32(dib, 40);
    Put32(dib, static_cast<DWORD>(n));
    Put32(dib, static_cast<DWORD>(2 * n));
    Put16(dib, 1);
    Put16(dib, 32);
    for (int i = 0; i < 6; ++i)
        Put32(dib, 0);
    for (int row = n - 1; row >= 0; --row)
        for (int x = 0; x < n; ++x)
            Put32(dib, image.pixel(x, row));
    const std::size_t stride = static_cast<std::size_t>((n + 31) / 32 * 4);
    for (int row = n - 1; row >= 0; --row) {
        std::vector<BYTE> line(stride, 0);
        for (int x = 0; x < n; ++x)
            if (image.clear(x, row))
                line[x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
        dib.insert(dib.end(), line.begin(), line.end());
    }
    return dib;
}

// An .ico (or, with hot spots, a .cur) file of the given images in that order.
inline std::vector<BYTE> IconFile(const std::vector<std::vector<BYTE>>& images, const std::vector<int>& sizes,
                                  bool cursor = false, int hotX = 0, int hotY = 0) {
    std::vector<BYTE> file;
    Put16(file, 0);
    Put16(file, cursor ? 2 : 1);
    Put16(file, static_cast<DWORD>(images.size()));
    std::size_t offset = 6 + 16 * images.size();
    for (std::size_t i = 0; i < images.size(); ++i) {
        file.push_back(static_cast<BYTE>(sizes[i] == 256 ? 0 : sizes[i]));
        file.push_back(static_cast<BYTE>(sizes[i] == 256 ? 0 : sizes[i]));
        file.push_back(0);
        file.push_back(0);
        Put16(file, cursor ? static_cast<DWORD>(hotX) : 1);
        Put16(file, cursor ? static_cast<DWORD>(hotY) : 32);
        Put32(file, static_cast<DWORD>(images[i].size()));
        Put32(file, static_cast<DWORD>(offset));
        offset += images[i].size();
    }
    for (const auto& image : images)
        file.insert(file.end(), image.begin(), image.end());
    return file;
}

} // namespace gditest
