// The image strip's life, the DCs all strips share, and building a strip from bitmaps and icons.

#include "ui/foundation/ToolBarImages.h"

#include "platform/base/Exception.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Image.h"
#include "ui/foundation/DibSection32.h"
#include "ui/foundation/GlobalData.h"

// Builds and owns a strip bitmap that holds equal-size images side by side. Icons are first
// rendered into a bitmap of their own and then appended through AddImage, which makes a wider
// strip and swaps it in for the old one. The image count follows from the strip's width, and the
// faded copy is derived from the strip, so a change of pixels here drops that copy or rebuilds it.
// The two shared DCs are made by the first store constructed and stay until CleanUpShared.
CDC* CQXVPToolBarImages::m_pDCGlyphs = nullptr;
CDC* CQXVPToolBarImages::m_pDCMask = nullptr;
HMODULE CQXVPToolBarImages::m_hmodMsimg32 = nullptr;
CQXVPToolBarImages::AlphaBlendProc CQXVPToolBarImages::m_pfnAlphaBlend = nullptr;
BOOL CQXVPToolBarImages::m_bIsRTL = FALSE;
BOOL CQXVPToolBarImages::m_bInitialized = FALSE;

CQXVPToolBarImages::CQXVPToolBarImages() {
    if (!m_bInitialized)
        InitShared();
    Reload();
}

CQXVPToolBarImages::~CQXVPToolBarImages() {
    if (!m_bShared) {
        ::DeleteObject(m_hbmStrip);
        ::DeleteObject(m_hbmFaded);
    }
}

// Both DCs stay in local owners until both exist, so a failure frees whatever was made. The flag
// is set last: after a throw it is still FALSE and the next store tries again.
void CQXVPToolBarImages::InitShared() {
    auto glyphs = std::make_unique<CDC>();
    auto mask = std::make_unique<CDC>();
    if (!glyphs->CreateCompatibleDC(nullptr) || !mask->CreateCompatibleDC(nullptr))
        AfxThrowResourceException();
    m_pDCGlyphs = glyphs.release();
    m_pDCMask = mask.release();
    // Alpha blending is part of our own raster rather than a library found at run time, so every
    // system new enough to have had the library gets its entry point.
    if (!GlobalDataInstance().isWindowsNT4)
        m_pfnAlphaBlend = &::AlphaBlend;
    m_bInitialized = TRUE;
}

// Clearing the flag is what makes the next constructor or PrepareDrawImage build the DCs again.
// Call this only between passes, because EndDrawImage selects the saved bitmaps back into these
// DCs.
void CQXVPToolBarImages::CleanUpShared() {
    delete m_pDCGlyphs;
    m_pDCGlyphs = nullptr;
    delete m_pDCMask;
    m_pDCMask = nullptr;
    m_hmodMsimg32 = nullptr;
    m_pfnAlphaBlend = nullptr;
    m_bInitialized = FALSE;
}

// Empties the store for reuse but keeps its settings: image size, transparent colour, fade
// percentage and the mapping and fading switches.
void CQXVPToolBarImages::Clear() {
    if (m_bShared)
        return;
    ::DeleteObject(m_hbmStrip);
    m_hbmStrip = nullptr;
    DeleteFaded();
    m_lstResourceIds.RemoveAll();
    m_lstResourceInstances.RemoveAll();
    m_mapFirstIndexById.RemoveAll();
    m_strPath.Empty();
    m_bFromFile = FALSE;
    m_iCount = 0;
    m_bModified = FALSE;
    m_nBitsPerPixel = 0;
    m_bGray = FALSE;
    m_nGrayPercentage = 0;
}

void CQXVPToolBarImages::DeleteFaded() {
    ::DeleteObject(m_hbmFaded);
    m_hbmFaded = nullptr;
}

// Takes ownership of the new bitmap. The image count and the faded copy are left to the caller.
void CQXVPToolBarImages::ReplaceStrip(HBITMAP hbmp) {
    if (hbmp != m_hbmStrip)
        ::DeleteObject(m_hbmStrip);
    m_hbmStrip = hbmp;
}

// Without an AlphaBlend entry point a 32-bit strip falls back to its transparent colour like any
// other.
COLORREF CQXVPToolBarImages::EffectiveTransparent() const {
    return IsAlpha32() ? (COLORREF)-1 : m_clrTransparent;
}

int CQXVPToolBarImages::GetResourceOffset(UINT uiResID) const {
    int offset = -1;
    return m_mapFirstIndexById.Lookup(uiResID, offset) ? offset : -1;
}

void CQXVPToolBarImages::UpdateCount() {
    BITMAP bmp;
    if (m_hbmStrip == nullptr || m_sizeImage.cx <= 0 || ::GetObject(m_hbmStrip, sizeof(bmp), &bmp) == 0) {
        m_iCount = 0;
        return;
    }
    // Whole images only: a strip 100 wide with images 16 wide counts 6, and the last 4 columns are
    // ignored.
    m_iCount = bmp.bmWidth / m_sizeImage.cx;
}

// Copies the bitmap, which stays the caller's. The answer is the index of the last image after the
// append: three images plus a bitmap holding two gives 4. On -1 the old strip is still in place.
int CQXVPToolBarImages::AddImage(HBITMAP hbmp, BOOL bSetBitPerPixel) {
    if (m_bShared || hbmp == nullptr)
        return -1;
    HBITMAP hbmpMirrored = nullptr;
    if (m_bIsRTL) {
        // Mirroring works on a copy so that the caller's bitmap keeps its pixels.
        hbmpMirrored = static_cast<HBITMAP>(::CopyImage(hbmp, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        if (hbmpMirrored == nullptr || !MirrorBitmap(hbmpMirrored, m_sizeImage.cx)) {
            ::DeleteObject(hbmpMirrored);
            return -1;
        }
        hbmp = hbmpMirrored;
    }
    // Declared after MirrorBitmap, which may have replaced the handle, so the final one is freed
    // on every return below.
    struct Release {
        HBITMAP h;
        ~Release() { ::DeleteObject(h); }
    } release{hbmpMirrored};

    BITMAP added;
    if (::GetObject(hbmp, sizeof(added), &added) == 0)
        return -1;
    BITMAP strip{};
    if (m_hbmStrip != nullptr && ::GetObject(m_hbmStrip, sizeof(strip), &strip) == 0)
        return -1;
    if (bSetBitPerPixel)
        m_nBitsPerPixel = added.bmBitsPixel;

    // A 48 x 15 strip plus a bitmap 32 wide becomes 80 x 15, with the new part starting at 80 - 32
    // = 48. The existing strip decides the height, so a taller bitmap is cut off at the bottom.
    const int width = (m_hbmStrip != nullptr ? strip.bmWidth : 0) + added.bmWidth;
    const int height = m_hbmStrip != nullptr ? strip.bmHeight : added.bmHeight;
    CDC dcDest, dcSrc;
    if (!dcDest.CreateCompatibleDC(nullptr) || !dcSrc.CreateCompatibleDC(nullptr))
        return -1;
    HBITMAP hbmpNew = ::CreateCompatibleBitmap(nullptr, width, height);
    if (hbmpNew == nullptr)
        return -1;
    HGDIOBJ oldDest = ::SelectObject(dcDest, hbmpNew);
    if (m_hbmStrip != nullptr) {
        HGDIOBJ oldSrc = ::SelectObject(dcSrc, m_hbmStrip);
        dcDest.BitBlt(0, 0, strip.bmWidth, strip.bmHeight, &dcSrc, 0, 0, SRCCOPY);
        ::SelectObject(dcSrc, oldSrc);
    }
    HGDIOBJ oldSrc = ::SelectObject(dcSrc, hbmp);
    dcDest.BitBlt(width - added.bmWidth, 0, added.bmWidth, added.bmHeight, &dcSrc, 0, 0, SRCCOPY);
    ::SelectObject(dcSrc, oldSrc);
    ::SelectObject(dcDest, oldDest);

    // The old strip has to be out of dcSrc by now, since GDI does not delete a bitmap that is
    // selected into a DC.
    ReplaceStrip(hbmpNew);
    m_bModified = TRUE;
    UpdateCount();
    DeleteFaded();
    return m_iCount - 1;
}

int CQXVPToolBarImages::AddIcon(HICON hIcon, BOOL bAlpha) {
    // A null icon takes the opaque path and appends an empty image in the button-face colour.
    bAlpha = bAlpha && hIcon != nullptr;
    CDC dcMem;
    if (!dcMem.CreateCompatibleDC(nullptr))
        return -1;
    HBITMAP hbmp;
    if (bAlpha) {
        hbmp = CreateDibSection32(nullptr, m_sizeImage.cx, m_sizeImage.cy);
    } else {
        hbmp = ::CreateCompatibleBitmap(nullptr, m_sizeImage.cx, m_sizeImage.cy);
    }
    if (hbmp == nullptr)
        return -1;
    HGDIOBJ old = ::SelectObject(dcMem, hbmp);
    if (!bAlpha)
        dcMem.FillRect(CRect(CPoint(0, 0), m_sizeImage), &GlobalDataInstance().brushBtnFace);
    if (hIcon != nullptr)
        dcMem.DrawState(CPoint(0, 0), m_sizeImage, hIcon, DSS_NORMAL);
    ::SelectObject(dcMem, old);
    if (bAlpha) {
        // The depth describes the whole strip, not just this image, and AddImage is told below not
        // to overwrite it.
        m_nBitsPerPixel = 32;
        PreMultiplyAlpha(hbmp);
    }
    const int index = AddImage(hbmp, FALSE);
    ::DeleteObject(hbmp);
    return index;
}

// Draws into the existing strip, so its handle and the image count do not change. Only strips
// loaded from a file accept this.
BOOL CQXVPToolBarImages::UpdateImage(int iImage, HBITMAP hbmp) {
    if (!m_bFromFile || m_bShared || m_hbmStrip == nullptr || hbmp == nullptr || iImage < 0 ||
        iImage >= m_iCount)
        return FALSE;
    CDC dcDest, dcSrc;
    if (!dcDest.CreateCompatibleDC(nullptr) || !dcSrc.CreateCompatibleDC(nullptr))
        return FALSE;
    HGDIOBJ oldDest = ::SelectObject(dcDest, m_hbmStrip);
    HGDIOBJ oldSrc = ::SelectObject(dcSrc, hbmp);
    // Image 2 of a strip with images 16 wide lands at x = 32.
    dcDest.BitBlt(iImage * m_sizeImage.cx, 0, m_sizeImage.cx, m_sizeImage.cy, &dcSrc, 0, 0, SRCCOPY);
    ::SelectObject(dcSrc, oldSrc);
    ::SelectObject(dcDest, oldDest);
    m_bModified = TRUE;
    DeleteFaded();
    return TRUE;
}

void CQXVPToolBarImages::SetSingleImage() {
    BITMAP bmp;
    if (m_hbmStrip == nullptr || ::GetObject(m_hbmStrip, sizeof(bmp), &bmp) == 0)
        return;
    // The image size becomes that of the whole bitmap, which is why the count can be set to 1
    // directly.
    m_sizeImage = CSize(bmp.bmWidth, bmp.bmHeight);
    m_iCount = 1;
    UpdateFadedImage();
}

COLORREF CQXVPToolBarImages::SetTransparentColor(COLORREF clrTransparent) {
    const COLORREF previous = m_clrTransparent;
    if (clrTransparent != previous) {
        m_clrTransparent = clrTransparent;
        // The faded copy is computed with the transparent colour as an input, so it goes stale
        // when that colour changes.
        UpdateFadedImage();
    }
    return previous;
}
