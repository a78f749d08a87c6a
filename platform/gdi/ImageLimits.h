#pragma once
// How large an image a file may claim to be. Every decoder checks the claim against this before
// it allocates, so that a few bytes of header cannot ask for gigabytes.

namespace platform::gdi {

// Far beyond any icon, toolbar strip or screenshot the program shows (8192 x 8192 pixels, 256 MiB
// as B,G,R,A), and far below what would exhaust a desktop's memory.
constexpr long long kMaxImagePixels = 1LL << 26;
constexpr long long kMaxImageSide = 0x8000;

constexpr bool ImageSizeIsSane(long long width, long long height) {
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
           width * height <= kMaxImagePixels;
}

} // namespace platform::gdi
