#pragma once
// CBitmap: the framework's bitmap. Attach takes device-dependent bitmaps and DIB sections alike.

#include "platform/base/String.h"
#include "platform/gdi/GdiObject.h"

#include <string>

class CDC;

class CBitmap : public CGdiObject {
    DECLARE_DYNAMIC(CBitmap)
public:
    static CBitmap* FromHandle(HBITMAP hBitmap);
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }

    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits);
    BOOL CreateBitmapIndirect(const BITMAP* lpBitmap);
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    // A bitmap resource of the module the framework loads its resources from.
    BOOL LoadBitmap(UINT nIDResource);
    BOOL LoadBitmap(LPCWSTR lpszResourceName);

    int GetBitmap(BITMAP* pBitMap) const { return GetObject(sizeof(BITMAP), pBitMap); }
    // Rows as GetBitmapBits lays them out (top row first, padded to 16 bits). A shorter buffer
    // replaces only the leading bytes; the answer is the count of bytes taken, 0 on failure. The
    // bitmap must not be selected into a DC at the time.
    DWORD SetBitmapBits(DWORD dwCount, const void* lpBits);
    DWORD GetBitmapBits(DWORD dwCount, LPVOID lpBits) const;

    // False with the reason in *error when the file cannot be written.
    bool SavePng(const CString& path, std::string* error = nullptr) const;
};
