#pragma once
// CQXVPToolBarImages: one strip of equal-size images side by side (image i in the columns
// i x width ... (i + 1) x width - 1), loaded from bitmap resources or a file, kept in step with the
// system colours, and drawn in passes (PrepareDrawImage, DrawImage..., EndDrawImage).
//
// Every store draws through two memory DCs shared by all stores, so only one pass may be open at
// a time in the whole program; user-interface thread only. A store owns its strip and faded copy
// unless it is a shared copy made by CopyTo, which may change or free nothing.

#include "platform/base/List.h"
#include "platform/base/Map.h"
#include "platform/base/String.h"
#include "platform/gdi/DC.h"
#include "ui/foundation/DrawState.h"

class CQXVPToolBarImages : public CObject {
public:
    CQXVPToolBarImages();
    ~CQXVPToolBarImages() override;
    CQXVPToolBarImages(const CQXVPToolBarImages&) = delete;
    CQXVPToolBarImages& operator=(const CQXVPToolBarImages&) = delete;

    static void CleanUpShared();
    static void EnableRTL(BOOL bIsRTL = TRUE) { m_bIsRTL = bIsRTL; }
    static BOOL IsRTL() { return m_bIsRTL; }

    void Clear();

    // Loading and saving.
    BOOL Load(UINT uiResID, HINSTANCE hinstRes = nullptr, BOOL bAdd = FALSE);
    BOOL LoadStr(LPCWSTR lpszPath);
    BOOL Save(LPCWSTR lpszPath = nullptr);
    static BOOL SaveToFile(LPCWSTR lpszPath, HGLOBAL hPackedDIB);
    static HGLOBAL CreatePackedDIB(HBITMAP hbmp, DWORD dwCompression);
    void Reload();

    // Building a strip.
    int AddImage(HBITMAP hbmp, BOOL bSetBitPerPixel = FALSE);
    int AddIcon(HICON hIcon, BOOL bAlpha = FALSE);
    BOOL UpdateImage(int iImage, HBITMAP hbmp);
    void SetSingleImage();
    COLORREF SetTransparentColor(COLORREF clrTransparent);
    void UpdateCount();

    // Copies and exports.
    void CopyTo(CQXVPToolBarImages& imageList);
    BOOL CopyImageTo(CQXVPToolBarImages& imageList) const;
    HICON ExtractIcon(int nIndex);
    BOOL CopyToClipboard(int iImage);
    static HRGN CreateRegionFromImage(HBITMAP bmp, COLORREF clrTransparent);

    // Colours.
    static COLORREF MapToSysColor(COLORREF color, BOOL bUseRGBQUAD = TRUE);
    static COLORREF MapFromSysColor(COLORREF color, BOOL bUseRGBQUAD = TRUE);
    static BOOL MapBitmapColors(HBITMAP& hBitmap, BOOL bUseRGBQUAD = TRUE, COLORREF clrSrc = (COLORREF)-1,
                                COLORREF clrDest = (COLORREF)-1);
    BOOL MapColors(BOOL bUseRGBQUAD = TRUE, COLORREF clrSrc = (COLORREF)-1, COLORREF clrDest = (COLORREF)-1);
    static BOOL PreMultiplyAlpha(HBITMAP hbmp);
    static void FillDitheredRect(CDC* pDC, LPCRECT lpRect);
    BOOL UpdateFadedImage();
    void GrayImages(int nGrayPercentage);
    void AdjustColorsHLS(COLORREF clrFrom, COLORREF clrTo);
    static BOOL MirrorBitmap(HBITMAP& hbmp, int cxImage);
    BOOL Mirror();

    // Drawing passes.
    BOOL PrepareDrawImage(CQXVPDrawState& ds, CSize sizeImageDest = CSize(0, 0), BOOL bFadeInactive = FALSE);
    BOOL DrawImage(CDC* pDC, int x, int y, int iImage, BOOL bHilite = FALSE, BOOL bDisabled = FALSE,
                   BOOL bIndeterminate = FALSE, BOOL bShadow = FALSE, BOOL bInactive = FALSE);
    void EndDrawImage(CQXVPDrawState& ds);
    void CreateMask(int iImage, BOOL bHilight, BOOL bHilightShadow);
    static void DrawTransparent(HDC hdcDest, int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int nXSrc,
                                int nYSrc, COLORREF colorTransparent, int nWidthDest = -1,
                                int nHeightDest = -1);

    // State.
    BOOL IsValid() const { return m_hbmStrip != nullptr; }
    HBITMAP GetImageWell() const { return m_hbmStrip; }
    HBITMAP GetFadedImage() const { return m_hbmFaded; }
    int GetCount() const { return m_iCount; }
    CSize GetImageSize() const { return m_sizeImage; }
    void SetImageSize(SIZE sizeImage) {
        m_sizeImage = sizeImage;
        UpdateCount();
    }
    CSize GetPassSize() const { return m_sizeImageDest; }
    COLORREF GetTransparentColor() const { return m_clrTransparent; }
    int GetBitsPerPixel() const { return m_nBitsPerPixel; }
    BOOL IsShared() const { return m_bShared; }
    BOOL IsReadOnly() const { return m_bReadOnlyFile || m_bShared; }
    BOOL IsModified() const { return m_bModified; }
    BOOL IsFromFile() const { return m_bFromFile; }
    const CString& GetPath() const { return m_strPath; }
    COLORREF GetShadowColor() const { return m_clrShadow; }
    int GetFadePercentage() const { return m_nFadePercentage; }
    void SetFadePercentage(int nPercentage) { m_nFadePercentage = nPercentage; }
    BOOL IsMapToSysColors() const { return m_bMapToSysColors; }
    void SetMapToSysColors(BOOL bMap) { m_bMapToSysColors = bMap; }
    void SetAlwaysFade(BOOL bAlwaysFade) { m_bAlwaysFade = bAlwaysFade; }
    // The index of the first image of a resource appended with Load; -1 when it was not.
    int GetResourceOffset(UINT uiResID) const;

    static BOOL IsAlphaBlendAvailable() { return m_pfnAlphaBlend != nullptr; }
    // The constant alphas of greyed and inactive 32-bit images.
    static constexpr BYTE nDisabledImageAlpha = 127;
    static constexpr BYTE nFadedImageAlpha = 150;

private:
    using AlphaBlendProc = BOOL (*)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);

    static void InitShared();
    void DeleteFaded();
    void ReplaceStrip(HBITMAP hbmp);
    // The transparent colour a pass works with: none for 32-bit strips drawn with AlphaBlend.
    COLORREF EffectiveTransparent() const;
    BOOL IsAlpha32() const { return m_nBitsPerPixel == 32 && m_pfnAlphaBlend != nullptr; }

    CSize m_sizeImage{16, 15};
    CSize m_sizeImageDest{0, 0};
    HBITMAP m_hbmStrip = nullptr;
    HBITMAP m_hbmFaded = nullptr;
    BOOL m_bFromFile = FALSE;
    CString m_strPath;
    BOOL m_bModified = FALSE;
    int m_iCount = 0;
    CList<UINT, UINT> m_lstResourceIds;
    CList<HINSTANCE, HINSTANCE> m_lstResourceInstances;
    CMap<UINT, UINT, int, int> m_mapFirstIndexById;
    BOOL m_bStretch = FALSE;
    CDC m_dcMem;
    CBitmap m_bmpMem;
    CBitmap* m_pBmpMemOld = nullptr;
    COLORREF m_clrTransparent = (COLORREF)-1;
    BOOL m_bReadOnlyFile = FALSE;
    BOOL m_bShared = FALSE;
    COLORREF m_clrShadow = 0;
    BOOL m_bFadedInUse = FALSE;
    int m_nBitsPerPixel = 0;
    BOOL m_bGray = FALSE;
    int m_nGrayPercentage = 0;
    int m_nFadePercentage = 130;
    BOOL m_bMapToSysColors = TRUE;
    BOOL m_bAlwaysFade = FALSE;

    static CDC* m_pDCGlyphs;
    static CDC* m_pDCMask;
    static HMODULE m_hmodMsimg32;
    static AlphaBlendProc m_pfnAlphaBlend;
    static BOOL m_bIsRTL;
    static BOOL m_bInitialized;

    friend class CQXVPToolBarImagesTest;
};
