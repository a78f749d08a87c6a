#pragma once
// PNG files made chunk by chunk for the tests, so that a header may claim whatever a test needs
// whatever the pixels that follow it.

#include "platform/base/WinTypes.h"

#include <zlib.h>

#include <string_view>
#include <vector>

namespace gditest {

inline void PutBig32(std::vector<BYTE>& out, DWORD v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<BYTE>(v >> shift));
}

inline void PutChunk(std::vector<BYTE>& out, std::string_view type, const std::vector<BYTE>& data) {
    PutBig32(out, static_cast<DWORD>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    PutBig32(out, static_cast<DWORD>(crc32(0, &out[start], static_cast<uInt>(out.size() - start))));
}

// A PNG whose header says `width` x `height` at `bitDepth` and `colorType` (0 grey, 2 RGB,
// 6 RGBA), followed by `raw` (filter bytes and packed rows) deflated.
inline std::vector<BYTE> MakePng(DWORD width, DWORD height, int bitDepth, int colorType,
                                 const std::vector<BYTE>& raw) {
    std::vector<BYTE> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<BYTE> header;
    PutBig32(header, width);
    PutBig32(header, height);
    header.insert(header.end(), {static_cast<BYTE>(bitDepth), static_cast<BYTE>(colorType), 0, 0, 0});
    PutChunk(out, "IHDR", header);
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<BYTE> packed(packedSize);
    compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION);
    packed.resize(packedSize);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
    return out;
}

// The rows of an image of one grey level, each with its filter byte.
inline std::vector<BYTE> PlainRows(DWORD rowBytes, DWORD height, BYTE value) {
    std::vector<BYTE> raw;
    raw.reserve(static_cast<std::size_t>(rowBytes + 1) * height);
    for (DWORD y = 0; y < height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), rowBytes, value);
    }
    return raw;
}

} // namespace gditest
