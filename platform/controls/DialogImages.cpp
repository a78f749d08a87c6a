/*
 * Draws the dialogs' 16 x 16 pictures from character maps, one character to a pixel. BitmapOf
 * turns a map into a 32-bit bitmap, asking ColourOf for the colour of each character. The image
 * list is filled with a key colour as background, which becomes its mask, while the up-folder
 * picture gets the button face colour painted in.
 */
#include "platform/controls/DialogImages.h"

#include "platform/gdi/Gdi.h"
#include "platform/user/SystemApi.h"

#include <array>

namespace platform::controls {
namespace {

using PixelMap = std::array<const char*, 16>;

// Folder yellow with its darker edge, paper, greys and the green of a drive's light.
COLORREF ColourOf(char key, COLORREF background) {
    switch (key) {
    case 'K':
        return RGB(128, 96, 0);
    case 'Y':
        return RGB(255, 221, 102);
    case 'W':
        return RGB(255, 255, 255);
    case 'D':
        return RGB(64, 64, 64);
    case 'L':
        return RGB(192, 192, 192);
    case 'S':
        return RGB(128, 128, 128);
    case 'G':
        return RGB(0, 192, 0);
    case 'B':
        return RGB(0, 0, 0);
    default:
        // A dot in the maps, like any character without a colour, ends up here and shows the
        // background.
        return background;
    }
}

constexpr PixelMap kFolder = {"................", "................", "...KKKKK........", "..KWYYYWK.......",
                              ".KWYYYYYWKKKKKK.", ".KWWWWWWWWWWWWK.", ".KWYYYYYYYYYYYK.", ".KWYYYYYYYYYYYK.",
                              ".KWYYYYYYYYYYYK.", ".KWYYYYYYYYYYYK.", ".KWYYYYYYYYYYYK.", ".KWYYYYYYYYYYYK.",
                              ".KYYYYYYYYYYYYK.", ".KKKKKKKKKKKKKK.", "................", "................"};

constexpr PixelMap kFile = {"................", "..DDDDDDDD......", "..DWWWWWWDD.....", "..DWWWWWWDWD....",
                            "..DWWWWWWDDDD...", "..DWWWWWWWWWD...", "..DWSSSSSSSWD...", "..DWWWWWWWWWD...",
                            "..DWSSSSSSSWD...", "..DWWWWWWWWWD...", "..DWSSSSSSSWD...", "..DWWWWWWWWWD...",
                            "..DWSSSSSWWWD...", "..DWWWWWWWWWD...", "..DDDDDDDDDDD...", "................"};

constexpr PixelMap kDrive = {"................", "................", "................", "................",
                             "................", "..DDDDDDDDDDDD..", ".DWWWWWWWWWWWWD.", ".DWLLLLLLLLLLSD.",
                             ".DWLLLLLLLLLLSD.", ".DWLLLLLLLLGGSD.", ".DWSSSSSSSSSSSD.", "..DDDDDDDDDDDD..",
                             "................", "................", "................", "................"};

constexpr PixelMap kUpFolder = {
    "................", "...KKKKK........", "..KWYYYWK.......", ".KWYYYYYWKKKKKK.",
    ".KWWWWWWWWWWWWK.", ".KWYYYYBYYYYYYK.", ".KWYYYBBBYYYYYK.", ".KWYYBBBBBYYYYK.",
    ".KWYBBBBBBBYYYK.", ".KWYYYYBYYYYYYK.", ".KWYYYYBYYYYYYK.", ".KWYYYYBBBBBYYK.",
    ".KYYYYYYYYYYYYK.", ".KKKKKKKKKKKKKK.", "................", "................"};

// Each of the sixteen rows must hold at least sixteen characters, as the loops index them
// unchecked.
HBITMAP BitmapOf(const PixelMap& map, COLORREF background) {
    std::array<DWORD, 16 * 16> pixels{};
    for (size_t y = 0; y < 16; ++y) {
        for (size_t x = 0; x < 16; ++x) {
            const COLORREF c = ColourOf(map[y][x], background);
            // Top-down rows of B, G, R, A.
            pixels[y * 16 + x] = 0xFF000000u | (static_cast<DWORD>(GetRValue(c)) << 16) |
                                 (static_cast<DWORD>(GetGValue(c)) << 8) | GetBValue(c);
        }
    }
    return CreateBitmap(16, 16, 1, 32, pixels.data());
}

} // namespace

HIMAGELIST CreateDialogImageList() {
    // No key in ColourOf gives this magenta, so only background pixels are masked out; a new
    // colour there must not match it.
    constexpr COLORREF kTransparent = RGB(255, 0, 255);
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 3, 0);
    // The order must follow DialogImage, whose values serve as indices into the list.
    for (const PixelMap* map : {&kFolder, &kFile, &kDrive}) {
        const HBITMAP bitmap = BitmapOf(*map, kTransparent);
        ImageList_AddMasked(list, bitmap, kTransparent);
        // The list keeps its own copy of the pixels, so the bitmap can go at once.
        DeleteObject(bitmap);
    }
    return list;
}

HBITMAP CreateUpFolderBitmap() {
    // The colour is fixed when the bitmap is made; after a change of system colours a new one is
    // needed.
    return BitmapOf(kUpFolder, GetSysColor(COLOR_BTNFACE));
}

} // namespace platform::controls
