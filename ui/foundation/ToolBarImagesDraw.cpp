// Drawing an image strip in passes: prepare, draw any number of images, end.

#include "ui/foundation/ToolBarImages.h"

#include "platform/gdi/Gdi.h"
#include "ui/foundation/DrawManager.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/VisualManager.h"

namespace {

// Keeps the destination where the mask is white and paints the brush where it is black.
constexpr DWORD ropBrushWhereBlack = 0x00B8074A;
// Paints the brush where the mask is white and keeps the destination where it is black.
constexpr DWORD ropBrushWhereWhite = 0x00E20746;

// Answers the bitmap the DC held before, which the caller keeps to put back later, or null when
// the selection failed.
HBITMAP SelectBitmap(CDC& dc, HBITMAP hbmp) {
    return static_cast<HBITMAP>(::SelectObject(dc.GetSafeHdc(), hbmp));
}

} // namespace

// Opens a pass: the strip or its faded copy goes into the shared glyph DC, a fresh monochrome
// bitmap into the shared mask DC, and what they held before into ds. After TRUE the caller must
// finish with EndDrawImage and the same ds; after FALSE nothing is left selected.
BOOL CQXVPToolBarImages::PrepareDrawImage(CQXVPDrawState& ds, CSize sizeImageDest, BOOL bFadeInactive) {
    if (m_hbmStrip == nullptr)
        return FALSE;
    // The framework's clean-up frees the shared DCs; a store that outlived it makes them again.
    if (!m_bInitialized)
        InitShared();
    if (bFadeInactive && m_nBitsPerPixel < 32 && m_hbmFaded == nullptr)
        UpdateFadedImage();
    m_bStretch = FALSE;
    // Repeats the depth rule of UpdateFadedImage. A 32-bit strip is never swapped for its faded
    // copy; DrawImage lowers its constant alpha instead.
    m_bFadedInUse = bFadeInactive && m_hbmFaded != nullptr && m_nBitsPerPixel != 0 &&
                    (m_nBitsPerPixel < 5 || m_bAlwaysFade);

    ds.hbmOldGlyphs =
        SelectBitmap(*m_pDCGlyphs, m_bFadedInUse && m_nBitsPerPixel < 32 ? m_hbmFaded : m_hbmStrip);
    // The two extra columns and rows leave room for parts drawn one pixel right and down. Images
    // of 16 x 15 get a mask of 18 x 17.
    ds.hbmMono = ::CreateBitmap(m_sizeImage.cx + 2, m_sizeImage.cy + 2, 1, 1, nullptr);
    ds.hbmMonoOld = ds.hbmMono != nullptr ? SelectBitmap(*m_pDCMask, ds.hbmMono) : nullptr;
    if (ds.hbmOldGlyphs == nullptr || ds.hbmMono == nullptr || ds.hbmMonoOld == nullptr) {
        // The shared DCs go back to what they held, so the next pass finds them as it expects.
        if (ds.hbmMonoOld != nullptr)
            SelectBitmap(*m_pDCMask, ds.hbmMonoOld);
        if (ds.hbmOldGlyphs != nullptr)
            SelectBitmap(*m_pDCGlyphs, ds.hbmOldGlyphs);
        ::DeleteObject(ds.hbmMono);
        ds = CQXVPDrawState{};
        m_bFadedInUse = FALSE;
        return FALSE;
    }

    m_sizeImageDest = sizeImageDest.cx > 0 && sizeImageDest.cy > 0 ? sizeImageDest : m_sizeImage;
    // With neither scaling nor a transparent colour, images go straight to the target and no
    // working bitmap is needed.
    if (m_sizeImageDest == m_sizeImage && EffectiveTransparent() == (COLORREF)-1)
        return TRUE;

    m_bStretch = m_sizeImageDest != m_sizeImage;
    // The pass is still usable without the working DC, because DrawImage checks for it and
    // otherwise draws directly.
    if (m_dcMem.GetSafeHdc() == nullptr && !m_dcMem.CreateCompatibleDC(nullptr))
        return TRUE;
    m_bmpMem.DeleteObject();
    if (m_bmpMem.CreateCompatibleBitmap(nullptr, m_sizeImage.cx + 2, m_sizeImage.cy + 2))
        m_pBmpMemOld = m_dcMem.SelectObject(&m_bmpMem);
    return TRUE;
}

// Works only inside a pass. The image is composed in m_dcMem when it needs a transparent colour or
// scaling, otherwise directly on pDC: first the image or its one-colour ink, then the light brush
// around it, and finally the transfer from m_dcMem.
BOOL CQXVPToolBarImages::DrawImage(CDC* pDC, int x, int y, int iImage, BOOL bHilite, BOOL bDisabled,
                                   BOOL bIndeterminate, BOOL bShadow, BOOL bInactive) {
    if (iImage < 0 || iImage >= m_iCount || pDC == nullptr)
        return FALSE;
    QXVGlobalData& globals = GlobalDataInstance();
    if (bShadow && globals.bitsPerPixel <= 8)
        return TRUE;
    if (m_bStretch) {
        bHilite = FALSE;
        bIndeterminate = FALSE;
    }

    // An active image in a pass set up with the faded strip borrows the normal one for this call;
    // the faded strip is selected again at the end.
    const BOOL stripForThisCall = m_bFadedInUse && m_nBitsPerPixel < 32 && !bInactive;
    if (stripForThisCall)
        SelectBitmap(*m_pDCGlyphs, m_hbmStrip);
    const BOOL stretchWas = m_bStretch;
    CSize sizeBlend = m_sizeImage;
    // AlphaBlend scales by itself, so the stretching route through m_dcMem is switched off for
    // this call and the flag restored before returning.
    if (IsAlpha32() && m_bStretch) {
        m_bStretch = FALSE;
        sizeBlend = m_sizeImageDest;
    }

    const COLORREF transparent = EffectiveTransparent();
    const BOOL useMemory = (m_bStretch || transparent != (COLORREF)-1) && m_dcMem.GetSafeHdc() != nullptr;
    CDC& dc = useMemory ? m_dcMem : *pDC;
    const int ox = useMemory ? 0 : x;
    const int oy = useMemory ? 0 : y;
    const int cx = m_sizeImage.cx;
    const int cy = m_sizeImage.cy;
    COLORREF fill = (COLORREF)-1;
    // The working bitmap starts out filled with the colour that DrawTransparent later leaves out,
    // so whatever the image does not cover stays see-through.
    if (useMemory) {
        const CRect imageRect(0, 0, cx, cy);
        if (transparent != (COLORREF)-1 && transparent != globals.colorBtnFace) {
            CBrush brush(transparent);
            dc.FillRect(imageRect, &brush);
        } else {
            dc.FillRect(imageRect, &globals.brushBtnFace);
        }
        // A 16-bit bitmap cannot hold every colour exactly. Reading a pixel back gives the value
        // really stored, which is what the greying below has to match.
        if (bDisabled && globals.bitsPerPixel == 16)
            fill = dc.GetPixel(0, 0);
    }

    BOOL bGrayOut = FALSE;
    // From 24 bits up a disabled image keeps its shading and is blended weaker or greyed, rather
    // than reduced to one-colour ink.
    if (bDisabled && m_nBitsPerPixel >= 24) {
        bDisabled = FALSE;
        bGrayOut = TRUE;
    }
    if (bShadow && IsAlpha32())
        bShadow = FALSE;

    if (!bHilite && !bDisabled && !bShadow) {
        BOOL blended = FALSE;
        if (IsAlpha32()) {
            BYTE alpha = 255;
            if (bInactive && m_bFadedInUse)
                alpha = nFadedImageAlpha;
            else if (bGrayOut)
                alpha = nDisabledImageAlpha;
            // The constant alpha multiplies each pixel's own alpha, so 127 shows a disabled image
            // at about half strength. Inactive is tested first and wins over disabled.
            const BLENDFUNCTION blend{AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
            blended = m_pfnAlphaBlend(dc, ox, oy, sizeBlend.cx, sizeBlend.cy, *m_pDCGlyphs, iImage * cx, 0,
                                      cx, cy, blend);
        }
        // Reached for strips without alpha and also when the blend fails, in which case the image
        // is copied unscaled.
        if (!blended) {
            dc.BitBlt(ox, oy, cx, cy, m_pDCGlyphs, iImage * cx, 0, SRCCOPY);
            if (bGrayOut) {
                CQXVPDrawManager dm(dc);
                dm.GrayRect(CRect(ox, oy, ox + cx + 2, oy + cy + 2), -1,
                            fill != (COLORREF)-1 ? fill : globals.colorBtnFace);
            }
        }
    } else {
        if (bDisabled || bShadow || (bHilite && bIndeterminate)) {
            CreateMask(iImage, TRUE, FALSE);
            // The raster operation puts the brush where the mask is black only while the mask's ink
            // stays pure black; any other text colour would mix what lies beneath (the strip's
            // transparent colour among it) into the ink. A shadow's colour comes from its brush.
            dc.SetTextColor(RGB(0, 0, 0));
            dc.SetBkColor(RGB(255, 255, 255));
            HGDIOBJ oldBrush = nullptr;
            const CQXVPVisualManager* look = VisualManagerInstance();
            // The highlight copy goes down first, one pixel right and below, so that the shadow
            // ink drawn next covers all but its edge and the image looks engraved.
            if (bDisabled && look != nullptr && look->embossDisabledImages) {
                oldBrush = ::SelectObject(dc, globals.sysBrushBtnHighlight);
                dc.BitBlt(ox + 1, oy + 1, cx + 2, cy + 2, m_pDCMask, 0, 0, ropBrushWhereBlack);
            }
            CBrush shadowBrush;
            HGDIOBJ ink = globals.sysBrushBtnShadow;
            if (bShadow && shadowBrush.CreateSolidBrush(m_clrShadow))
                ink = shadowBrush.GetSafeHandle();
            if (ink != nullptr) {
                HGDIOBJ previous = ::SelectObject(dc, ink);
                // Only the first selection returns the DC's own brush. After the highlight step,
                // previous is merely the highlight brush and must not be the one restored.
                if (oldBrush == nullptr)
                    oldBrush = previous;
                dc.BitBlt(ox, oy, cx + 2, cy + 2, m_pDCMask, 0, 0, ropBrushWhereBlack);
            }
            if (oldBrush != nullptr)
                ::SelectObject(dc, oldBrush);
        }
    }
    if (bHilite || bIndeterminate) {
        HGDIOBJ oldBrush = ::SelectObject(dc, globals.brushLight.GetSafeHandle());
        // The mask is built anew, since this step needs other settings than the ink above. White
        // marks the area around the image, which takes the light brush, while black protects the
        // image.
        CreateMask(iImage, !bIndeterminate, bDisabled);
        dc.SetTextColor(RGB(0, 0, 0));
        dc.SetBkColor(RGB(255, 255, 255));
        dc.BitBlt(ox, oy, cx, cy, m_pDCMask, 0, 0, ropBrushWhereWhite);
        ::SelectObject(dc, oldBrush);
    }

    if (useMemory) {
        // Here the left-out colour is worked out as it was for the fill above: the transparent
        // colour, or the button face when there is none.
        if (m_bStretch) {
            DrawTransparent(*pDC, x, y, cx, cy, &m_dcMem, 0, 0,
                            m_clrTransparent == (COLORREF)-1 ? globals.colorBtnFace : m_clrTransparent,
                            m_sizeImageDest.cx, m_sizeImageDest.cy);
        } else {
            DrawTransparent(*pDC, x, y, cx, cy, &m_dcMem, 0, 0, transparent);
        }
    }
    if (stripForThisCall)
        SelectBitmap(*m_pDCGlyphs, m_hbmFaded);
    m_bStretch = stretchWas;
    return TRUE;
}

// The mask bitmap leaves the shared DC before it is deleted, since GDI keeps a selected bitmap
// alive. Resetting ds means a repeated call with it no longer touches the shared DCs.
void CQXVPToolBarImages::EndDrawImage(CQXVPDrawState& ds) {
    if (ds.hbmMonoOld != nullptr)
        SelectBitmap(*m_pDCMask, ds.hbmMonoOld);
    ::DeleteObject(ds.hbmMono);
    if (ds.hbmOldGlyphs != nullptr)
        SelectBitmap(*m_pDCGlyphs, ds.hbmOldGlyphs);
    ds = CQXVPDrawState{};
    m_sizeImageDest = CSize(0, 0);
    // The order matters: the old bitmap goes back in, then the working bitmap and the DC can be
    // deleted. The next PrepareDrawImage creates both again if needed.
    if (m_dcMem.GetSafeHdc() != nullptr) {
        if (m_pBmpMemOld != nullptr)
            m_dcMem.SelectObject(m_pBmpMemOld);
        m_pBmpMemOld = nullptr;
        m_bmpMem.DeleteObject();
        m_dcMem.DeleteDC();
    }
    m_bFadedInUse = FALSE;
}

// Leaves a monochrome picture of one image in the shared mask DC, white for background and black
// for ink. It reads the glyph DC, so the right strip must already be selected there.
void CQXVPToolBarImages::CreateMask(int iImage, BOOL bHilight, BOOL bHilightShadow) {
    const QXVGlobalData& globals = GlobalDataInstance();
    const int cx = m_sizeImage.cx;
    const int cy = m_sizeImage.cy;
    // Whitening the whole mask first keeps the two-pixel margin from being painted as ink.
    m_pDCMask->PatBlt(0, 0, cx + 2, cy + 2, WHITENESS);
    COLORREF background = globals.colorBtnFace;
    if (!IsAlpha32() && m_clrTransparent != (COLORREF)-1)
        background = m_clrTransparent;
    // Copying colour to monochrome turns pixels equal to the source DC's background colour white
    // and all others black, so this colour decides what counts as background.
    m_pDCGlyphs->SetBkColor(background);
    m_pDCMask->BitBlt(0, 0, cx, cy, m_pDCGlyphs, iImage * cx, 0, SRCCOPY);
    if (bHilight) {
        m_pDCGlyphs->SetBkColor(globals.colorBtnHighlight);
        // The OR adds the highlight-coloured pixels to the white area, so ink remains only where a
        // pixel has neither colour.
        m_pDCMask->BitBlt(0, 0, cx, cy, m_pDCGlyphs, iImage * cx, 0, SRCPAINT);
    }
    // ANDing the mask with itself one pixel right and down widens the ink: black at (3, 3) also
    // blackens (4, 4). This keeps the light brush off the embossed edge of a disabled image.
    if (bHilightShadow)
        m_pDCMask->BitBlt(1, 1, cx + 1, cy + 1, m_pDCMask, 0, 0, SRCAND);
}

void CQXVPToolBarImages::DrawTransparent(HDC hdcDest, int x, int y, int nWidth, int nHeight, CDC* pSrcDC,
                                         int nXSrc, int nYSrc, COLORREF colorTransparent, int nWidthDest,
                                         int nHeightDest) {
    // Scaling needs both destination sizes; if either is -1 the source size is used.
    const bool sized = nWidthDest != -1 && nHeightDest != -1;
    const int cx = sized ? nWidthDest : nWidth;
    const int cy = sized ? nHeightDest : nHeight;
    CDC* pDest = CDC::FromHandle(hdcDest);
    if (pDest == nullptr || pSrcDC == nullptr || cx <= 0 || cy <= 0)
        return;

    CDC dcImage, dcMask;
    CBitmap bmpImage, bmpMask;
    if (!dcImage.CreateCompatibleDC(pDest) || !dcMask.CreateCompatibleDC(pDest) ||
        !bmpImage.CreateCompatibleBitmap(pDest, cx, cy) || !bmpMask.CreateBitmap(cx, cy, 1, 1, nullptr))
        return;
    CBitmap* pOldImage = dcImage.SelectObject(&bmpImage);
    CBitmap* pOldMask = dcMask.SelectObject(&bmpMask);

    // Scaling comes before the mask is made, so mask and image match pixel for pixel at the final
    // size.
    if (sized && (cx != nWidth || cy != nHeight))
        dcImage.StretchBlt(0, 0, cx, cy, pSrcDC, nXSrc, nYSrc, nWidth, nHeight, SRCCOPY);
    else
        dcImage.BitBlt(0, 0, cx, cy, pSrcDC, nXSrc, nYSrc, SRCCOPY);

    dcImage.SetBkColor(colorTransparent);
    // The mask becomes white where the image has the transparent colour and black elsewhere.
    dcMask.BitBlt(0, 0, cx, cy, &dcImage, 0, 0, SRCCOPY);

    // Going from monochrome to colour, white bits take the background colour and black bits the
    // text colour. These settings therefore invert the mask, and the AND blackens the transparent
    // pixels while keeping the image.
    dcImage.SetBkColor(RGB(0, 0, 0));
    dcImage.SetTextColor(RGB(255, 255, 255));
    dcImage.BitBlt(0, 0, cx, cy, &dcMask, 0, 0, SRCAND);

    const COLORREF oldBk = pDest->SetBkColor(RGB(255, 255, 255));
    const COLORREF oldText = pDest->SetTextColor(RGB(0, 0, 0));
    // The AND clears the target under the image and must precede the OR. A transparent pixel keeps
    // the target (AND white, OR black); an image pixel replaces it (AND black, OR its colour).
    pDest->BitBlt(x, y, cx, cy, &dcMask, 0, 0, SRCAND);
    pDest->BitBlt(x, y, cx, cy, &dcImage, 0, 0, SRCPAINT);
    // The target DC is the caller's, so its colours are put back.
    pDest->SetBkColor(oldBk);
    pDest->SetTextColor(oldText);

    // Both bitmaps are selected out before their destructors run, so that they can really be
    // deleted.
    dcMask.SelectObject(pOldMask);
    dcImage.SelectObject(pOldImage);
}
