/*
 * Wraps bitmap handles in the framework's object: the creating and loading methods hand a new
 * handle to AttachNew, and the others pass the held handle on. Replacing pixels is the involved
 * part: SetBitmapBits builds a second bitmap from the bytes and blits it over this one, with
 * SelectedBitmap keeping each in a memory DC meanwhile.
 */
#include "platform/gdi/Bitmap.h"

#include "platform/base/TextCodec.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Image.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)

namespace {

// A memory DC with one bitmap selected for the length of a copy.
class SelectedBitmap {
public:
    explicit SelectedBitmap(HBITMAP bitmap) : m_dc(::CreateCompatibleDC(nullptr)) {
        if (m_dc)
            m_old = ::SelectObject(m_dc, bitmap);
    }
    ~SelectedBitmap() {
        // The bitmap must leave the DC before the DC is deleted, or it would still count as
        // selected.
        if (m_old)
            ::SelectObject(m_dc, m_old);
        if (m_dc)
            ::DeleteDC(m_dc);
    }
    SelectedBitmap(const SelectedBitmap&) = delete;
    SelectedBitmap& operator=(const SelectedBitmap&) = delete;

    // True only if the DC was made and the selection succeeded; a bitmap already selected into
    // another DC fails here.
    explicit operator bool() const { return m_old != nullptr; }
    HDC dc() const { return m_dc; }

private:
    HDC m_dc;
    HGDIOBJ m_old = nullptr;
};

} // namespace

CBitmap* CBitmap::FromHandle(HBITMAP hBitmap) {
    return DYNAMIC_DOWNCAST(CBitmap, CGdiObject::FromHandle(hBitmap));
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits) {
    return AttachNew(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}

BOOL CBitmap::CreateBitmapIndirect(const BITMAP* lpBitmap) {
    return lpBitmap && CreateBitmap(lpBitmap->bmWidth, lpBitmap->bmHeight, lpBitmap->bmPlanes,
                                    lpBitmap->bmBitsPixel, lpBitmap->bmBits);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight) {
    return AttachNew(::CreateCompatibleBitmap(pDC ? pDC->m_hDC : nullptr, nWidth, nHeight));
}

// A null instance reaches the resource layer, which takes it for the framework's resource module.
BOOL CBitmap::LoadBitmap(UINT nIDResource) {
    // Packs the number into the pointer's low 16 bits, the form in which Windows resource calls
    // take an ID instead of a name.
    return LoadBitmap(reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(nIDResource))));
}

BOOL CBitmap::LoadBitmap(LPCWSTR lpszResourceName) {
    return AttachNew(::LoadBitmapW(nullptr, lpszResourceName));
}

DWORD CBitmap::SetBitmapBits(DWORD dwCount, const void* lpBits) {
    BITMAP info{};
    if (!lpBits || !GetBitmap(&info))
        return 0;
    // A null buffer asks only for the size in bytes.
    const LONG total = ::GetBitmapBits(*this, 0, nullptr);
    if (total <= 0)
        return 0;
    const DWORD used = std::min(dwCount, static_cast<DWORD>(total));
    std::vector<BYTE> image(static_cast<std::size_t>(total));
    // A partial write first fetches the present pixels so that the tail survives: with 120 bytes
    // in total and 50 given, 70 are kept. A full write skips the read.
    if (used < static_cast<DWORD>(total) && ::GetBitmapBits(*this, total, image.data()) != total)
        return 0;
    std::memcpy(image.data(), lpBits, used);

    CBitmap source;
    if (!source.CreateBitmap(info.bmWidth, info.bmHeight, 1, info.bmBitsPixel, image.data()))
        return 0;
    // Declared after source, so both selections are undone before the temporary bitmap is
    // destroyed.
    SelectedBitmap from(source);
    SelectedBitmap to(*this);
    if (!from || !to)
        return 0;
    return ::BitBlt(to.dc(), 0, 0, info.bmWidth, info.bmHeight, from.dc(), 0, 0, SRCCOPY) ? used : 0;
}

DWORD CBitmap::GetBitmapBits(DWORD dwCount, LPVOID lpBits) const {
    // The call takes a signed count; a larger request is capped at 2147483647 instead of turning
    // negative.
    const LONG size = static_cast<LONG>(std::min<DWORD>(dwCount, std::numeric_limits<LONG>::max()));
    return static_cast<DWORD>(::GetBitmapBits(*this, size, lpBits));
}

bool CBitmap::SavePng(const CString& path, std::string* error) const {
    return platform::gdi::SavePng(*this, platform::text::WideToUtf8(path.Str()), error);
}
