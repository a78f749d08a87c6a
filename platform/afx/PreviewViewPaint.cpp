// CPreviewView's drawing: each page shown is rendered by the printing view on a surface the size of
// a page and shrunk into its place by averaging, so that small text still reads as grey lines.

#include "platform/afx/PreviewView.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"

#include <cstdint>
#include <vector>

namespace {

constexpr COLORREF kDeskColour = RGB(128, 128, 128);
constexpr COLORREF kShadowColour = RGB(64, 64, 64);
// The shadow is the page's own rectangle moved right and down by this many pixels; the page then
// covers all but a strip along two edges.
constexpr int kShadow = 3;

// A top-down 32-bit surface selected into a memory DC, its pixels reachable.
class PageSurface {
public:
    // Any step that fails returns early with m_pBits still null, which is what IsValid tests;
    // callers must check it before touching pixels.
    PageSurface(CDC* pDC, int nWidth, int nHeight) : m_nWidth(nWidth), m_nHeight(nHeight) {
        BITMAPINFO info{};
        // The negative height makes the rows run from the top down, so that row 0 in memory is the
        // top row and Pixel can index without flipping.
        info.bmiHeader =
            BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), nWidth, -nHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* pBits = nullptr;
        if (!m_dc.CreateCompatibleDC(pDC))
            return;
        HBITMAP hBitmap = ::CreateDIBSection(m_dc.GetSafeHdc(), &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
        if (hBitmap == nullptr || !m_bitmap.Attach(hBitmap))
            return;
        m_pOld = m_dc.SelectObject(&m_bitmap);
        m_pBits = static_cast<const std::uint8_t*>(pBits);
        // The page starts as white paper, since the printing view draws only its own content.
        m_dc.FillSolidRect(0, 0, nWidth, nHeight, RGB(255, 255, 255));
    }
    // The old bitmap goes back into the DC first. Members are destroyed in reverse order, m_bitmap
    // before m_dc, and GDI does not delete a bitmap that is still selected.
    ~PageSurface() {
        if (m_pOld != nullptr)
            m_dc.SelectObject(m_pOld);
    }
    // A copy would leave two objects releasing the same DC and bitmap.
    PageSurface(const PageSurface&) = delete;
    PageSurface& operator=(const PageSurface&) = delete;

    bool IsValid() const { return m_pBits != nullptr; }
    CDC& DC() { return m_dc; }
    // At 32 bits a pixel the rows need no padding, so the offset is plain: (10, 2) on a 794-wide
    // surface is (2 * 794 + 10) * 4 = 6392 bytes in. Coordinates are not checked.
    const std::uint8_t* Pixel(int x, int y) const {
        return m_pBits + (static_cast<size_t>(y) * m_nWidth + x) * 4;
    }
    std::uint8_t* MutablePixel(int x, int y) { return const_cast<std::uint8_t*>(Pixel(x, y)); }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }

private:
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_pOld = nullptr;
    const std::uint8_t* m_pBits = nullptr;
    int m_nWidth;
    int m_nHeight;
};

// Each pixel of the smaller surface is the average of the page pixels it covers.
void ShrinkInto(const PageSurface& page, PageSurface& small) {
    for (int y = 0; y < small.Height(); ++y) {
        const int y0 = y * page.Height() / small.Height();
        // Neighbouring spans meet without gap or overlap. Shrinking 1123 rows to 500, row 0
        // averages page rows 0 and 1, while row 4 averages rows 8 to 10. The max keeps at least
        // one row in each span, so the divisor below is never zero.
        const int y1 = std::max(y0 + 1, (y + 1) * page.Height() / small.Height());
        for (int x = 0; x < small.Width(); ++x) {
            const int x0 = x * page.Width() / small.Width();
            const int x1 = std::max(x0 + 1, (x + 1) * page.Width() / small.Width());
            unsigned sum[3] = {0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    const std::uint8_t* p = page.Pixel(sx, sy);
                    sum[0] += p[0];
                    sum[1] += p[1];
                    sum[2] += p[2];
                }
            }
            const unsigned n = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            std::uint8_t* q = small.MutablePixel(x, y);
            q[0] = static_cast<std::uint8_t>(sum[0] / n);
            q[1] = static_cast<std::uint8_t>(sum[1] / n);
            q[2] = static_cast<std::uint8_t>(sum[2] / n);
            q[3] = 0xFF;
        }
    }
}

} // namespace

// Works on the shared print info: the page number is set for the call and put back to
// m_nCurrentPage afterwards, since the second page of a pair is not the current one.
BOOL CPreviewView::RenderPage(UINT nPage, CDC& dcPage) {
    CPrintInfo& info = *m_pPreviewInfo;
    if (nPage > info.GetMaxPage())
        return FALSE;
    info.m_nCurPage = nPage;
    // Set again for each page because the view may have cleared it in OnPrepareDC for an earlier
    // one; cleared now, it means this page does not exist and OnPrint is skipped.
    info.m_bContinuePrinting = TRUE;
    info.m_rectDraw.SetRect(0, 0, kPageWidth, kPageHeight);
    m_pPrintView->OnPrepareDC(&dcPage, &info);
    const BOOL bPrints = info.m_bContinuePrinting;
    if (bPrints)
        m_pPrintView->OnPrint(&dcPage, &info);
    info.m_nCurPage = m_nCurrentPage;
    return bPrints;
}

void CPreviewView::OnDraw(CDC* pDC) {
    CRect rectClient;
    GetClientRect(rectClient);
    pDC->FillSolidRect(rectClient, kDeskColour);
    if (m_pPrintView == nullptr)
        return;
    UINT nPage = m_nCurrentPage;
    // A client area too small for the margins gives no rectangles, and only the desk is painted.
    for (const CRect& rectPage : PageRects(rectClient, GetPagesDisplayed(), m_nZoomState)) {
        // The view draws on a full-sized page whatever the window's size, so its own layout does
        // not depend on the zoom.
        PageSurface page(pDC, kPageWidth, kPageHeight);
        // With two side by side on the last page, the second page is refused here. This comes
        // before the shadow and edge are drawn, so its place stays bare desk.
        if (!page.IsValid() || !RenderPage(nPage++, page.DC()))
            break;
        pDC->FillSolidRect(rectPage.left + kShadow, rectPage.top + kShadow, rectPage.Width(),
                           rectPage.Height(), kShadowColour);
        // Zoomed in, the rectangle is exactly 794 wide and the page is copied pixel for pixel; a
        // narrower one goes through the averaging.
        if (rectPage.Width() >= kPageWidth) {
            pDC->BitBlt(rectPage.left, rectPage.top, kPageWidth, kPageHeight, &page.DC(), 0, 0, SRCCOPY);
        } else {
            PageSurface small(pDC, rectPage.Width(), rectPage.Height());
            if (!small.IsValid())
                break;
            ShrinkInto(page, small);
            pDC->BitBlt(rectPage.left, rectPage.top, rectPage.Width(), rectPage.Height(), &small.DC(), 0, 0,
                        SRCCOPY);
        }
        // The page's edge, as paper shows against the desk.
        pDC->FillSolidRect(rectPage.left, rectPage.top, rectPage.Width(), 1, RGB(0, 0, 0));
        // A rectangle's bottom and right lie just outside it, so the last row and column are one
        // less.
        pDC->FillSolidRect(rectPage.left, rectPage.bottom - 1, rectPage.Width(), 1, RGB(0, 0, 0));
        pDC->FillSolidRect(rectPage.left, rectPage.top, 1, rectPage.Height(), RGB(0, 0, 0));
        pDC->FillSolidRect(rectPage.right - 1, rectPage.top, 1, rectPage.Height(), RGB(0, 0, 0));
    }
}
