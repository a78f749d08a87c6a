// The image strip's colour operations: the legacy colour mapping, alpha, the faded and grey
// strips, the hue shift and mirroring.

#include "ui/foundation/ToolBarImages.h"

#include "platform/gdi/Gdi.h"
#include "platform/user/WinUser.h"
#include "ui/foundation/DibArea.h"
#include "ui/foundation/DibSection32.h"
#include "ui/foundation/DrawManager.h"
#include "ui/foundation/GlobalData.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

// Recolours and mirrors strips pixel by pixel. An operation either edits the bits of a 32-bit DIB
// section in place or goes through TransformedCopy, which changes a 32-bit copy and answers a new
// bitmap that then replaces the old one or becomes the faded strip. Pixels are turned into
// COLORREFs by FromDib and written back by ToDib, because the two orders of red and blue differ.
// The methods that alter a store's own strip refuse a shared copy.
struct LegacyColour {
    COLORREF legacy;
    int sysColour;
};

// The four colours of classic toolbar bitmaps and the system colours they stand for.
constexpr LegacyColour legacyColours[] = {
    {RGB(0x00, 0x00, 0x00), COLOR_BTNTEXT},
    {RGB(0x80, 0x80, 0x80), COLOR_BTNSHADOW},
    {RGB(0xC0, 0xC0, 0xC0), COLOR_BTNFACE},
    {RGB(0xFF, 0xFF, 0xFF), COLOR_BTNHIGHLIGHT},
};

// A COLORREF keeps red in its low byte and an RGBQUAD keeps blue there. The swap is its own
// inverse: 0x0000FF becomes 0xFF0000 and back.
COLORREF SwapRedBlue(COLORREF color) {
    return RGB(GetBValue(color), GetGValue(color), GetRValue(color));
}

// The pixel's top byte is dropped: 0x80112233 gives RGB(0x11, 0x22, 0x33), which as a number is
// 0x00332211.
COLORREF FromDib(std::uint32_t pixel) {
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

// The top byte comes from the old pixel, so recolouring never changes its alpha.
std::uint32_t ToDib(std::uint32_t pixel, COLORREF color) {
    return (pixel & 0xFF000000u) | (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
}

// A bitmap's own bits when it is a 32-bit DIB section; null otherwise.
std::uint32_t* DibSectionBits(HBITMAP hbmp, BITMAP& bmp) {
    if (hbmp == nullptr || ::GetObject(hbmp, sizeof(bmp), &bmp) == 0 || bmp.bmBitsPixel != 32)
        return nullptr;
    // A device-dependent bitmap has null bits even at 32 bits per pixel, so it also sends the
    // caller down the copying path. The filled-in BITMAP gives the caller the row stride.
    return static_cast<std::uint32_t*>(bmp.bmBits);
}

// Runs `change` over a 32-bit copy of the bitmap and answers a new bitmap holding the result:
// a compatible bitmap, or a 32-bit DIB section when asked. Null when a step fails.
template <typename Change> HBITMAP TransformedCopy(HBITMAP hbmp, bool dibSection, Change change) {
    BITMAP bmp;
    if (hbmp == nullptr || ::GetObject(hbmp, sizeof(bmp), &bmp) == 0)
        return nullptr;
    CDC dcSrc;
    if (!dcSrc.CreateCompatibleDC(nullptr))
        return nullptr;
    HGDIOBJ oldSrc = ::SelectObject(dcSrc, hbmp);
    CQXVPDibArea area(dcSrc, CRect(0, 0, bmp.bmWidth, bmp.bmHeight), FALSE);
    // The source is selected out again before the result is tested, so neither outcome leaves the
    // caller's bitmap held by a DC.
    const BOOL copied = area.Load();
    ::SelectObject(dcSrc, oldSrc);
    if (!copied)
        return nullptr;
    change(area);

    HBITMAP result;
    if (dibSection) {
        result = CreateDibSection32(nullptr, bmp.bmWidth, bmp.bmHeight);
    } else {
        result = ::CreateCompatibleBitmap(nullptr, bmp.bmWidth, bmp.bmHeight);
    }
    // The source bitmap has not been touched, so a caller that gets null simply keeps what it had.
    if (result == nullptr)
        return nullptr;
    CDC dcDest;
    if (!dcDest.CreateCompatibleDC(nullptr)) {
        ::DeleteObject(result);
        return nullptr;
    }
    HGDIOBJ oldDest = ::SelectObject(dcDest, result);
    dcDest.BitBlt(0, 0, bmp.bmWidth, bmp.bmHeight, &area.MemoryDC(), 0, 0, SRCCOPY);
    ::SelectObject(dcDest, oldDest);
    return result;
}

// Faded and grey strips are built only where the screen shows more than 256 colours.
bool CanBuildDerivedStrips() {
    const QXVGlobalData& globals = GlobalDataInstance();
    return globals.bitsPerPixel > 8 && !globals.isWindows9x;
}

} // namespace

// Matches exactly and returns other colours unchanged. The flag only affects the byte order of the
// answer: the legacy colours are all greys, equal in both orders, so the comparison works for
// either kind of input.
COLORREF CQXVPToolBarImages::MapToSysColor(COLORREF color, BOOL bUseRGBQUAD) {
    for (const LegacyColour& row : legacyColours) {
        if (row.legacy == color) {
            const COLORREF system = GlobalDataInstance().GetColor(row.sysColour);
            return bUseRGBQUAD ? SwapRedBlue(system) : system;
        }
    }
    return color;
}

// Rows are tried in table order, so the first one wins when system colours coincide: if button
// face and highlight were both white, white would map back to 0xC0C0C0.
COLORREF CQXVPToolBarImages::MapFromSysColor(COLORREF color, BOOL bUseRGBQUAD) {
    for (const LegacyColour& row : legacyColours) {
        COLORREF system = GlobalDataInstance().GetColor(row.sysColour);
        if (bUseRGBQUAD)
            system = SwapRedBlue(system);
        if (system == color)
            return bUseRGBQUAD ? SwapRedBlue(row.legacy) : row.legacy;
    }
    return color;
}

// With clrSrc given, only that colour is replaced, by clrDest, which is then required. Without it
// the four legacy colours are mapped. On success the old bitmap is deleted and the caller's handle
// replaced, so it must not be selected into a DC; on failure it is unchanged.
BOOL CQXVPToolBarImages::MapBitmapColors(HBITMAP& hBitmap, BOOL bUseRGBQUAD, COLORREF clrSrc,
                                         COLORREF clrDest) {
    if (hBitmap == nullptr || (clrSrc != (COLORREF)-1 && clrDest == (COLORREF)-1))
        return FALSE;
    // The four legacy colours mapped once, not per pixel.
    COLORREF mapped[std::size(legacyColours)];
    for (size_t i = 0; i < std::size(legacyColours); ++i)
        mapped[i] = MapToSysColor(legacyColours[i].legacy, bUseRGBQUAD);
    HBITMAP result = TransformedCopy(hBitmap, false, [&](CQXVPDibArea& area) {
        std::uint32_t* pixel = reinterpret_cast<std::uint32_t*>(area.Bytes());
        std::uint32_t* const end = pixel + static_cast<size_t>(area.Width()) * area.Height();
        for (; pixel != end; ++pixel) {
            const COLORREF color = FromDib(*pixel);
            if (clrSrc != (COLORREF)-1) {
                if (color == clrSrc)
                    *pixel = ToDib(*pixel, clrDest);
                continue;
            }
            // The test uses the colour read before any write, so a system colour that happens to
            // equal another legacy colour is not mapped a second time.
            for (size_t i = 0; i < std::size(legacyColours); ++i) {
                if (color == legacyColours[i].legacy) {
                    *pixel = ToDib(*pixel, mapped[i]);
                    break;
                }
            }
        }
    });
    if (result == nullptr)
        return FALSE;
    ::DeleteObject(hBitmap);
    hBitmap = result;
    return TRUE;
}

BOOL CQXVPToolBarImages::MapColors(BOOL bUseRGBQUAD, COLORREF clrSrc, COLORREF clrDest) {
    if (m_bShared)
        return FALSE;
    const BOOL mapped = MapBitmapColors(m_hbmStrip, bUseRGBQUAD, clrSrc, clrDest);
    // The faded copy still shows the old colours. PrepareDrawImage builds a new one when a pass
    // needs it.
    if (mapped)
        DeleteFaded();
    return mapped;
}

// AlphaBlend expects colour channels already scaled by alpha. Run this once per bitmap, because
// each run scales again: red 200 at alpha 128 becomes 100, and a second run would make it 50.
// Anything but a 32-bit DIB section is refused unchanged.
BOOL CQXVPToolBarImages::PreMultiplyAlpha(HBITMAP hbmp) {
    BITMAP bmp;
    std::uint32_t* bits = DibSectionBits(hbmp, bmp);
    if (bits == nullptr)
        return FALSE;
    // Rows of 32-bit pixels need no padding, so all of them can be walked as one array.
    std::uint32_t* const end = bits + static_cast<size_t>(bmp.bmWidthBytes / 4) * bmp.bmHeight;
    for (std::uint32_t* pixel = bits; pixel != end; ++pixel) {
        const std::uint32_t alpha = *pixel >> 24;
        const std::uint32_t r = ((*pixel >> 16) & 0xFF) * alpha / 255;
        const std::uint32_t g = ((*pixel >> 8) & 0xFF) * alpha / 255;
        const std::uint32_t b = (*pixel & 0xFF) * alpha / 255;
        *pixel = (alpha << 24) | (r << 16) | (g << 8) | b;
    }
    return TRUE;
}

void CQXVPToolBarImages::FillDitheredRect(CDC* pDC, LPCRECT lpRect) {
    pDC->FillRect(lpRect, &GlobalDataInstance().brushLight);
}

BOOL CQXVPToolBarImages::UpdateFadedImage() {
    // Depth 0 means the depth is not known. Strips of 5 bits and more are faded only when
    // m_bAlwaysFade asks for it, so by default a 4-bit strip qualifies and an 8-bit one does not.
    // On FALSE an existing faded copy stays.
    if (m_nBitsPerPixel == 0 || (m_nBitsPerPixel >= 5 && !m_bAlwaysFade))
        return FALSE;
    DeleteFaded();
    // TRUE says that fading applies to this strip, not that a faded copy now exists; callers test
    // m_hbmFaded.
    if (m_hbmStrip == nullptr || !CanBuildDerivedStrips())
        return TRUE;
    // A strip drawn by its alpha, or one without a transparent colour, has no key to pass on, so
    // the button face stands in.
    COLORREF skip = m_clrTransparent;
    if (skip == (COLORREF)-1 || IsAlpha32())
        skip = GlobalDataInstance().colorBtnFace;
    m_hbmFaded = TransformedCopy(m_hbmStrip, true, [&](CQXVPDibArea& area) {
        CQXVPDrawManager dm(area.MemoryDC());
        dm.HighlightRect(CRect(0, 0, area.Width(), area.Height()), m_nFadePercentage, skip);
    });
    return TRUE;
}

void CQXVPToolBarImages::GrayImages(int nGrayPercentage) {
    // The request is recorded even when the strip cannot be changed now.
    m_bGray = TRUE;
    m_nGrayPercentage = nGrayPercentage;
    if (m_hbmStrip == nullptr || m_bShared || !CanBuildDerivedStrips())
        return;
    // Zero or a negative value selects 130, which reaches LightenColor below as a factor of 1.3.
    const int percentage = nGrayPercentage > 0 ? nGrayPercentage : 130;
    HBITMAP grey;
    if (IsAlpha32()) {
        grey = TransformedCopy(m_hbmStrip, true, [&](CQXVPDibArea& area) {
            std::uint32_t* pixel = reinterpret_cast<std::uint32_t*>(area.Bytes());
            std::uint32_t* const end = pixel + static_cast<size_t>(area.Width()) * area.Height();
            for (; pixel != end; ++pixel) {
                double h, s, l;
                // The saturation is computed but not used: HLStoRGB gets 0.0 in its place, which
                // leaves a grey of the same lightness.
                CQXVPDrawManager::RGBtoHLS(FromDib(*pixel), &h, &s, &l);
                const COLORREF lit =
                    CQXVPDrawManager::LightenColor(CQXVPDrawManager::HLStoRGB(h, l, 0.0), percentage / 100.0,
                                                   percentage / 100.0, percentage / 100.0);
                // Lightening can push a channel above the pixel's alpha, which pre-multiplied data
                // must not have. Scaling brings it back: 255 at alpha 128 becomes 128, and a fully
                // transparent pixel becomes 0.
                const std::uint32_t alpha = *pixel >> 24;
                *pixel = ToDib(*pixel, RGB(GetRValue(lit) * alpha / 255, GetGValue(lit) * alpha / 255,
                                           GetBValue(lit) * alpha / 255));
            }
        });
    } else {
        const COLORREF skip =
            m_clrTransparent == (COLORREF)-1 ? GlobalDataInstance().colorBtnFace : m_clrTransparent;
        grey = TransformedCopy(m_hbmStrip, true, [&](CQXVPDibArea& area) {
            CQXVPDrawManager dm(area.MemoryDC());
            dm.GrayRect(CRect(0, 0, area.Width(), area.Height()), percentage, skip);
        });
    }
    if (grey != nullptr)
        ReplaceStrip(grey);
}

// Moves each colour by the HLS distance between the two given colours, so differences between the
// image's own shades largely survive.
void CQXVPToolBarImages::AdjustColorsHLS(COLORREF clrFrom, COLORREF clrTo) {
    if (m_hbmStrip == nullptr || m_bShared)
        return;
    double hFrom, sFrom, lFrom, hTo, sTo, lTo;
    CQXVPDrawManager::RGBtoHLS(clrFrom, &hFrom, &sFrom, &lFrom);
    CQXVPDrawManager::RGBtoHLS(clrTo, &hTo, &sTo, &lTo);
    const double dh = hTo - hFrom, ds = sTo - sFrom, dl = lTo - lFrom;
    auto shift = [&](COLORREF color) {
        double h, s, l;
        CQXVPDrawManager::RGBtoHLS(color, &h, &s, &l);
        // Values stop at the ends of the range, and hue does not wrap round: 0.9 shifted by 0.3
        // gives 1.0, not 0.2.
        h = std::clamp(h + dh, 0.0, 1.0);
        s = std::clamp(s + ds, 0.0, 1.0);
        // Lightness follows only when the target hue lies in the lower half of the range.
        if (hTo <= 0.5)
            l = std::clamp(l + dl, 0.0, 1.0);
        return CQXVPDrawManager::HLStoRGB(h, l, s);
    };

    BITMAP bmp;
    if (std::uint32_t* bits = m_nBitsPerPixel == 32 ? DibSectionBits(m_hbmStrip, bmp) : nullptr) {
        std::uint32_t* const end = bits + static_cast<size_t>(bmp.bmWidthBytes / 4) * bmp.bmHeight;
        for (std::uint32_t* pixel = bits; pixel != end; ++pixel) {
            // Fully transparent pixels must keep their zero colour, or AlphaBlend would add the
            // new colour to the background.
            if ((*pixel >> 24) != 0)
                *pixel = ToDib(*pixel, shift(FromDib(*pixel)));
        }
        return;
    }
    // Pixels of the transparent colour have to stay exactly as they are, because drawing
    // recognises them by an exact match.
    const COLORREF skip =
        m_clrTransparent == (COLORREF)-1 ? GlobalDataInstance().colorBtnFace : m_clrTransparent;
    HBITMAP shifted = TransformedCopy(m_hbmStrip, false, [&](CQXVPDibArea& area) {
        std::uint32_t* pixel = reinterpret_cast<std::uint32_t*>(area.Bytes());
        std::uint32_t* const end = pixel + static_cast<size_t>(area.Width()) * area.Height();
        for (; pixel != end; ++pixel) {
            const COLORREF color = FromDib(*pixel);
            if (color != skip)
                *pixel = ToDib(*pixel, shift(color));
        }
    });
    if (shifted != nullptr) {
        ReplaceStrip(shifted);
        DeleteFaded();
    }
}

// The handle may be replaced: a 32-bit DIB section is reversed in place, while any other bitmap is
// deleted in favour of a mirrored DIB section. On FALSE the caller's bitmap is unchanged.
BOOL CQXVPToolBarImages::MirrorBitmap(HBITMAP& hbmp, int cxImage) {
    if (hbmp == nullptr || cxImage <= 0)
        return FALSE;
    auto mirrorRows = [cxImage](std::uint32_t* bits, int rowPixels, int width, int height) {
        for (int y = 0; y < height; ++y) {
            std::uint32_t* row = bits + static_cast<size_t>(y) * rowPixels;
            // Each image is reversed within its own columns, so the indices keep their meaning:
            // with images 3 wide, A B C D E F becomes C B A F E D. Columns left over after the
            // last whole image are not moved.
            for (int left = 0; left + cxImage <= width; left += cxImage)
                std::reverse(row + left, row + left + cxImage);
        }
    };
    BITMAP bmp;
    if (std::uint32_t* bits = DibSectionBits(hbmp, bmp)) {
        mirrorRows(bits, bmp.bmWidthBytes / 4, bmp.bmWidth, bmp.bmHeight);
        return TRUE;
    }
    HBITMAP mirrored = TransformedCopy(hbmp, true, [&](CQXVPDibArea& area) {
        mirrorRows(reinterpret_cast<std::uint32_t*>(area.Bytes()), area.Width(), area.Width(), area.Height());
    });
    if (mirrored == nullptr)
        return FALSE;
    ::DeleteObject(hbmp);
    hbmp = mirrored;
    return TRUE;
}

BOOL CQXVPToolBarImages::Mirror() {
    if (m_bShared || !MirrorBitmap(m_hbmStrip, m_sizeImage.cx))
        return FALSE;
    // The faded copy is turned as well, so that both strips show the same image at the same index.
    if (m_hbmFaded != nullptr)
        MirrorBitmap(m_hbmFaded, m_sizeImage.cx);
    return TRUE;
}
