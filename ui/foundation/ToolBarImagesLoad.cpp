// Loading an image strip from resources and files, reloading it after a colour change, saving it.

#include "ui/foundation/ToolBarImages.h"

#include "platform/base/File.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Image.h"
#include "platform/kernel/FileAttributes.h"
#include "platform/kernel/GlobalMemory.h"
#include "platform/kernel/Module.h"
#include "platform/kernel/Path.h"
#include "platform/user/ResourceApi.h"
#include "ui/foundation/GlobalData.h"

#include <cstring>
#include <vector>

namespace {

// Zero stands for a null or invalid handle, which the loaders below use as their test for a failed
// load.
int BitsPerPixelOf(HBITMAP hbmp) {
    BITMAP bmp;
    return ::GetObject(hbmp, sizeof(bmp), &bmp) != 0 ? bmp.bmBitsPixel : 0;
}

// Zero sizes load the bitmap at its own size, and the DIB section keeps its own colour depth
// instead of the display's. The caller deletes the result.
HBITMAP LoadResourceBitmap(HINSTANCE hinst, UINT uiResID, UINT flags) {
    return static_cast<HBITMAP>(
        ::LoadImage(hinst, MAKEINTRESOURCE(uiResID), IMAGE_BITMAP, 0, 0, flags | LR_CREATEDIBSECTION));
}

// A bare file name is looked for beside the program.
CString ResolvePath(LPCWSTR lpszPath) {
    const CString path(lpszPath);
    // A slash, backslash or colon marks a path that is used as given: "img/a.bmp" passes through,
    // while "a.bmp" gets the program's folder in front.
    if (path.FindOneOf(L"\\/:") >= 0)
        return path;
    // The buffer is zeroed and one character longer than the size passed on, so the name ends in a
    // null even when it is cut off.
    WCHAR module[MAX_PATH + 1] = {};
    ::GetModuleFileNameW(nullptr, module, MAX_PATH);
    return platform::path::Join(std::wstring_view(platform::path::SplitLast(module).folder),
                                std::wstring_view(path));
}

// 2 to the power of the bit count: the colour-table entries of a DIB of that depth.
DWORD ColourTableSize(int bitCount) {
    // Depths of 1, 4 and 8 bits give 2, 16 and 256 entries; 16, 24 and 32 bits give none.
    return bitCount == 32 || bitCount > 8 ? 0 : DWORD(1) << bitCount;
}

} // namespace

// Replaces the strip, or with bAdd appends to it. Adding an id that is already present succeeds
// without loading anything. Just the bAdd path records the id and its module, and Reload later
// rebuilds the strip from those records.
BOOL CQXVPToolBarImages::Load(UINT uiResID, HINSTANCE hinstRes, BOOL bAdd) {
    if (m_bShared)
        return FALSE;
    if (bAdd && GetResourceOffset(uiResID) >= 0)
        return TRUE;
    if (hinstRes == nullptr)
        hinstRes = AfxGetResourceHandle();

    // The bitmap is loaded before anything of the store goes, so a resource that cannot be
    // loaded leaves the store as it was.
    const QXVGlobalData& globals = GlobalDataInstance();
    UINT flags = 0;
    if (m_bMapToSysColors && !globals.highContrastBlack)
        flags |= LR_LOADMAP3DCOLORS;
    HBITMAP hbmp = LoadResourceBitmap(hinstRes, uiResID, flags);
    const int bits = BitsPerPixelOf(hbmp);
    if (bits == 0) {
        ::DeleteObject(hbmp);
        return FALSE;
    }
    if (bits < 32) {
        // LR_LOADMAP3DCOLORS is meant for bitmaps of up to 8 bits, so deeper ones are mapped here.
        // Under black high contrast that flag was left out, and every depth below 32 is mapped
        // here instead.
        if ((bits > 8 && m_bMapToSysColors) || globals.highContrastBlack)
            MapBitmapColors(hbmp, FALSE);
    } else {
        PreMultiplyAlpha(hbmp);
    }

    if (!bAdd) {
        // ReplaceStrip is handed the bitmap itself, which is why only the bAdd path deletes it
        // below.
        ReplaceStrip(hbmp);
        m_lstResourceIds.RemoveAll();
        m_lstResourceInstances.RemoveAll();
        m_mapFirstIndexById.RemoveAll();
    }
    // Adding an 8-bit bitmap to a 24-bit strip leaves the depth at 24.
    m_nBitsPerPixel = std::max(m_nBitsPerPixel, bits);
    if (bAdd) {
        // The count before adding is the index of the first new image: with 12 images in the
        // strip, the new resource starts at 12. This must therefore run before AddImage and
        // UpdateCount.
        m_mapFirstIndexById.SetAt(uiResID, m_iCount);
        AddImage(hbmp, FALSE);
        // The two lists run in parallel, and Reload walks them in step, so an entry must be added
        // to both or to neither.
        m_lstResourceIds.AddTail(uiResID);
        m_lstResourceInstances.AddTail(hinstRes);
        ::DeleteObject(hbmp);
    }
    UpdateCount();
    // The faded bitmap was made from the earlier strip and no longer matches.
    DeleteFaded();
    return TRUE;
}

// Makes a bitmap file the whole strip. The old strip is deleted before the file is read, so a
// failed read leaves m_hbmStrip null, whereas Load keeps the old strip.
BOOL CQXVPToolBarImages::LoadStr(LPCWSTR lpszPath) {
    if (m_bShared || lpszPath == nullptr)
        return FALSE;
    ::DeleteObject(m_hbmStrip);
    m_hbmStrip = nullptr;

    // Reload passes m_strPath itself as the argument. The resolved path is a separate string that
    // is stored at the end, so later reloads find the same file.
    const CString path = ResolvePath(lpszPath);
    UINT flags = LR_LOADFROMFILE | LR_CREATEDIBSECTION;
    if (m_bMapToSysColors)
        flags |= LR_LOADMAP3DCOLORS;
    HBITMAP hbmp =
        static_cast<HBITMAP>(::LoadImage(::GetModuleHandleW(nullptr), path, IMAGE_BITMAP, 0, 0, flags));
    const int bits = BitsPerPixelOf(hbmp);
    if (bits == 0) {
        ::DeleteObject(hbmp);
        return FALSE;
    }
    m_hbmStrip = hbmp;
    m_bFromFile = TRUE;
    m_strPath = path;
    const DWORD attributes = ::GetFileAttributesW(path);
    // When the attributes cannot be read, the file counts as writable. Save refuses a file marked
    // read-only here.
    m_bReadOnlyFile = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    m_nBitsPerPixel = bits;
    if (bits > 8 && bits < 32)
        MapColors(FALSE);
    else if (bits == 32)
        PreMultiplyAlpha(m_hbmStrip);
    UpdateCount();
    DeleteFaded();
    return TRUE;
}

// Works on strips that came from a file. A null path means that file, and an unmodified strip
// going back to it succeeds without writing; another target is written even when nothing changed.
BOOL CQXVPToolBarImages::Save(LPCWSTR lpszPath) {
    if (!m_bFromFile || m_hbmStrip == nullptr || m_bReadOnlyFile || m_bShared)
        return FALSE;
    const CString target = lpszPath != nullptr ? CString(lpszPath) : m_strPath;
    if (!m_bModified && target == m_strPath)
        return TRUE;
    HGLOBAL hDib = CreatePackedDIB(m_hbmStrip, BI_RGB);
    const BOOL saved = SaveToFile(target, hDib);
    ::GlobalFree(hDib);
    if (saved)
        m_bModified = FALSE;
    return saved;
}

// Writes a BMP file: a 14-byte file header, then the packed DIB exactly as it lies in memory. The
// block stays the caller's to free.
BOOL CQXVPToolBarImages::SaveToFile(LPCWSTR lpszPath, HGLOBAL hPackedDIB) {
    if (hPackedDIB == nullptr || lpszPath == nullptr)
        return FALSE;
    const SIZE_T size = ::GlobalSize(hPackedDIB);
    const auto* dib = static_cast<const BYTE*>(::GlobalLock(hPackedDIB));
    if (dib == nullptr || size < sizeof(BITMAPINFOHEADER))
        return FALSE;
    BITMAPINFOHEADER header;
    std::memcpy(&header, dib, sizeof(header));

    BYTE fileHeader[14] = {'B', 'M'};
    // Stores a value lowest byte first, as the BMP format wants, whatever the alignment of the
    // offset. Bytes 6 to 9 are not set and stay zero.
    auto put32 = [&fileHeader](int offset, DWORD value) {
        for (int i = 0; i < 4; ++i)
            fileHeader[offset + i] = static_cast<BYTE>(value >> (8 * i));
    };
    put32(2, static_cast<DWORD>(size + sizeof(fileHeader)));
    // The pixels start after both headers and the colour table: 40 + 4 * 256 + 14 = 1078 for 8
    // bits, and 40 + 14 = 54 for 24 bits.
    put32(10, header.biSize + 4 * ColourTableSize(header.biBitCount) + sizeof(fileHeader));

    BOOL written = FALSE;
    CFile file;
    if (file.Open(lpszPath, CFile::modeCreate | CFile::modeWrite)) {
        try {
            file.Write(fileHeader, sizeof(fileHeader));
            file.Write(dib, static_cast<UINT>(size));
            // Closing inside the try block lets a write error reported at closing count as a
            // failed save.
            file.Close();
            written = TRUE;
        } catch (CFileException* e) {
            e->Delete();
        }
    }
    ::GlobalUnlock(hPackedDIB);
    return written;
}

// Builds header, colour table and pixels in one movable global block, which the caller frees.
// BI_BITFIELDS is refused, as the layout has no room for its colour masks.
HGLOBAL CQXVPToolBarImages::CreatePackedDIB(HBITMAP hbmp, DWORD dwCompression) {
    BITMAP bmp;
    if (dwCompression == BI_BITFIELDS || hbmp == nullptr || ::GetObject(hbmp, sizeof(bmp), &bmp) == 0)
        return nullptr;
    const WORD bitCount = static_cast<WORD>(bmp.bmPlanes * bmp.bmBitsPixel);
    const DWORD colours = ColourTableSize(bitCount);

    // The header, the colour table and the image in one buffer, sized before the bits are asked for.
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 4 * 256);
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
    *header = BITMAPINFOHEADER{
        sizeof(BITMAPINFOHEADER), bmp.bmWidth, bmp.bmHeight, 1, bitCount, dwCompression, 0, 0, 0, colours, 0};
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return nullptr;
    ::GetDIBits(dc, hbmp, 0, static_cast<UINT>(bmp.bmHeight), nullptr, reinterpret_cast<BITMAPINFO*>(header),
                DIB_RGB_COLORS);
    DWORD imageSize = header->biSizeImage;
    if (imageSize == 0) {
        // Each row is padded to a multiple of 32 bits: 17 pixels of 24 bits are 408 bits, rounded
        // up to 416, which is 52 bytes a row.
        imageSize = ((bmp.bmWidth * bitCount + 31) & ~31) / 8 * bmp.bmHeight;
        if (dwCompression != BI_RGB)
            imageSize = imageSize * 3 / 2;
    }
    const SIZE_T headerSize = sizeof(BITMAPINFOHEADER) + 4 * colours;
    HGLOBAL hDib = ::GlobalAlloc(GMEM_MOVEABLE, headerSize + imageSize);
    auto* out = hDib != nullptr ? static_cast<BYTE*>(::GlobalLock(hDib)) : nullptr;
    if (out == nullptr) {
        ::GlobalFree(hDib);
        return nullptr;
    }
    std::memcpy(out, info.data(), headerSize);
    auto* outInfo = reinterpret_cast<BITMAPINFO*>(out);
    if (::GetDIBits(dc, hbmp, 0, static_cast<UINT>(bmp.bmHeight), out + headerSize, outInfo,
                    DIB_RGB_COLORS) == 0) {
        ::GlobalUnlock(hDib);
        ::GlobalFree(hDib);
        return nullptr;
    }
    // The header written back by GetDIBits keeps the counts this strip's file had.
    outInfo->bmiHeader.biClrUsed = colours;
    // The table entries go through MapFromSysColor before they are stored. RGBQUAD holds blue
    // first and COLORREF red first, hence the conversion both ways. Above 8 bits the table is
    // empty and the loop does nothing.
    auto* table = reinterpret_cast<RGBQUAD*>(out + sizeof(BITMAPINFOHEADER));
    for (DWORD i = 0; i < colours; ++i) {
        const COLORREF quad = RGB(table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue);
        const COLORREF legacy = MapFromSysColor(quad, FALSE);
        table[i] = RGBQUAD{GetBValue(legacy), GetGValue(legacy), GetRValue(legacy), 0};
    }
    ::GlobalUnlock(hDib);
    return hDib;
}

// Builds the strip again from its source, a file or the recorded resources. A strip with no
// recorded ids is left untouched.
void CQXVPToolBarImages::Reload() {
    if (m_bShared)
        return;
    if (m_hbmStrip != nullptr) {
        if (m_bFromFile) {
            LoadStr(m_strPath);
        } else {
            if (m_lstResourceIds.IsEmpty())
                return;
            ::DeleteObject(m_hbmStrip);
            m_hbmStrip = nullptr;
            POSITION posId = m_lstResourceIds.GetHeadPosition();
            POSITION posInstance = m_lstResourceInstances.GetHeadPosition();
            while (posId != nullptr && posInstance != nullptr) {
                const UINT id = m_lstResourceIds.GetNext(posId);
                const HINSTANCE hinst = m_lstResourceInstances.GetNext(posInstance);
                HBITMAP hbmp = LoadResourceBitmap(hinst, id, LR_LOADMAP3DCOLORS);
                const int bits = BitsPerPixelOf(hbmp);
                // A resource that no longer loads is skipped, and the others are still added.
                if (bits == 0)
                    continue;
                if (bits > 8 && bits < 32 && m_bMapToSysColors)
                    MapBitmapColors(hbmp, FALSE);
                AddImage(hbmp, FALSE);
                ::DeleteObject(hbmp);
            }
        }
    }
    UpdateCount();
    DeleteFaded();
    // The rebuilt strip has its source colours again, so the graying has to be repeated.
    if (m_bGray)
        GrayImages(m_nGrayPercentage);
    m_clrShadow = GlobalDataInstance().colorBtnShadow;
}
