#pragma once
// CPrintInfo: what a view's printing is told and tells back while a document is printed or
// previewed: the pages that exist, the page being drawn and where on it, and, in preview, how many
// pages are shown side by side and how the page number reads.

#include "platform/base/Rect.h"
#include "platform/base/String.h"

struct CPrintInfo {
    // The page count is not known until the view sets it.
    static constexpr UINT kUnknownMaxPage = 0xFFFF;

    void SetMinPage(UINT nMinPage) { m_nMinPage = nMinPage; }
    void SetMaxPage(UINT nMaxPage) { m_nMaxPage = nMaxPage; }
    UINT GetMinPage() const { return m_nMinPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }

    // Set while the pages are drawn for the preview rather than for a printer.
    BOOL m_bPreview = FALSE;
    // A view that prints until it says it is done clears this in OnPrepareDC.
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    // 1 or 2: the pages the preview shows side by side.
    UINT m_nNumPreviewPages = 1;
    // Two fields split at line feeds: the text of one page and of several ("Page %u", "Pages %u-%u").
    CString m_strPageDesc;
    // The part of the page the view draws in, in the page's pixels.
    CRect m_rectDraw;

private:
    UINT m_nMinPage = 1;
    UINT m_nMaxPage = kUnknownMaxPage;
};
