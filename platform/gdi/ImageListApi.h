/*
 * Gives callers the constants, parameter structs and functions for building and drawing image
 * lists. A list is named by a pointer to an incomplete type, so callers can hold and pass the
 * handle but not look inside it. The inline functions hold no state: they forward to a declared
 * function, some with a fixed argument such as -1 or ILD_NORMAL.
 */
#pragma once
// The common controls' image list: equal-size images with optional masks, drawn normally,
// transparently, blended toward the highlight colour and with overlays.

#include "platform/gdi/Image.h"

using HIMAGELIST = struct _IMAGELIST*;

// Colours built by RGB have a zero top byte, so neither marker equals one. Compare all 32 bits:
// without its top byte, CLR_DEFAULT is plain black.
constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
constexpr COLORREF CLR_DEFAULT = 0xFF000000;

// Bit 0 is separate from the depth, which sits in the bits of 0x00FE as a plain number: 0x0018 is
// 24. Compare that whole field, since 24 also contains the bits of 8 and 16.
constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR = 0x0000;
constexpr UINT ILC_COLORDDB = 0x00FE;
constexpr UINT ILC_COLOR4 = 0x0004;
constexpr UINT ILC_COLOR8 = 0x0008;
constexpr UINT ILC_COLOR16 = 0x0010;
constexpr UINT ILC_COLOR24 = 0x0018;
constexpr UINT ILC_COLOR32 = 0x0020;
constexpr UINT ILC_MIRROR = 0x2000;

constexpr UINT ILD_NORMAL = 0x0000;
constexpr UINT ILD_TRANSPARENT = 0x0001;
constexpr UINT ILD_MASK = 0x0010;
constexpr UINT ILD_IMAGE = 0x0020;
constexpr UINT ILD_ROP = 0x0040;
constexpr UINT ILD_BLEND25 = 0x0002;
constexpr UINT ILD_BLEND50 = 0x0004;
constexpr UINT ILD_OVERLAYMASK = 0x0F00;
constexpr UINT ILD_PRESERVEALPHA = 0x1000;
constexpr UINT ILD_SCALE = 0x2000;
constexpr UINT ILD_DPISCALE = 0x4000;
// These names share bits with the blend styles, so a drawing routine cannot tell ILD_SELECTED from
// ILD_BLEND50.
constexpr UINT ILD_SELECTED = ILD_BLEND50;
constexpr UINT ILD_FOCUS = ILD_BLEND25;
constexpr UINT ILD_BLEND = ILD_BLEND50;
// Moves an overlay number into the ILD_OVERLAYMASK bits: 3 gives 0x0300. Nothing is masked off, so
// 16 would give 0x1000, which is ILD_PRESERVEALPHA; keep the number within 15.
constexpr UINT INDEXTOOVERLAYMASK(UINT i) {
    return i << 8;
}

constexpr DWORD ILS_NORMAL = 0x0000;
constexpr DWORD ILS_GLOW = 0x0001;
constexpr DWORD ILS_SHADOW = 0x0002;
constexpr DWORD ILS_SATURATE = 0x0004;
constexpr DWORD ILS_ALPHA = 0x0008;

// No member has a default, so initialise the whole struct before filling it in. Zeroing leaves
// rgbBk as black, not CLR_NONE.
struct IMAGELISTDRAWPARAMS {
    DWORD cbSize;
    HIMAGELIST himl;
    int i;
    HDC hdcDst;
    int x;
    int y;
    int cx;
    int cy;
    int xBitmap;
    int yBitmap;
    COLORREF rgbBk;
    COLORREF rgbFg;
    UINT fStyle;
    DWORD dwRop;
    DWORD fState;
    DWORD Frame;
    COLORREF crEffect;
};

struct IMAGEINFO {
    HBITMAP hbmImage;
    HBITMAP hbmMask;
    int Unused1;
    int Unused2;
    RECT rcImage;
};

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
HIMAGELIST ImageList_Duplicate(HIMAGELIST list);
HIMAGELIST ImageList_LoadImageW(HINSTANCE instance, LPCWSTR name, int cx, int grow, COLORREF mask, UINT type,
                                UINT flags);
inline HIMAGELIST ImageList_LoadImage(HINSTANCE instance, LPCWSTR name, int cx, int grow, COLORREF mask,
                                      UINT type, UINT flags) {
    return ImageList_LoadImageW(instance, name, cx, grow, mask, type, flags);
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask);
BOOL ImageList_Replace(HIMAGELIST list, int index, HBITMAP image, HBITMAP mask);
int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon);
// Index -1 asks for the icon to be appended instead of replacing an image.
inline int ImageList_AddIcon(HIMAGELIST list, HICON icon) {
    return ImageList_ReplaceIcon(list, -1, icon);
}
BOOL ImageList_Remove(HIMAGELIST list, int index);
// Here -1 means all images, so an unchecked -1 index passed to ImageList_Remove would empty the
// list.
inline BOOL ImageList_RemoveAll(HIMAGELIST list) {
    return ImageList_Remove(list, -1);
}

int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_SetImageCount(HIMAGELIST list, UINT count);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
BOOL ImageList_SetIconSize(HIMAGELIST list, int cx, int cy);
HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT flags);
// The instance is ignored; the icon comes from the list alone.
inline HICON ImageList_ExtractIcon(HINSTANCE, HIMAGELIST list, int index) {
    return ImageList_GetIcon(list, index, ILD_NORMAL);
}
BOOL ImageList_GetImageInfo(HIMAGELIST list, int index, IMAGEINFO* info);
COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF color);
COLORREF ImageList_GetBkColor(HIMAGELIST list);
BOOL ImageList_SetOverlayImage(HIMAGELIST list, int image, int overlay);

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC dc, int x, int y, int dx, int dy, COLORREF background,
                      COLORREF foreground, UINT style);
BOOL ImageList_DrawIndirect(IMAGELISTDRAWPARAMS* params);
