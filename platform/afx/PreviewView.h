#pragma once
// CPreviewView: print preview. It takes the place of the view that prints, draws that view's pages
// one or two side by side (or one at its full size when zoomed in), each rendered by the view's
// own printing into a memory surface the size of a page, and puts the preview bar across the top
// of the frame, whose commands page, zoom, print and close. Closing gives the frame back its view
// and its bars as they were. There is no printer here: Print leaves the preview and the view's
// printing answers that no printer is set up.
//
// Made by CView::DoPrintPreview, which hands it the frame's saved state; it destroys itself with
// its window when the preview closes. Sources: PreviewView.cpp (life and commands),
// PreviewViewPaint.cpp (rendering the pages), PreviewViewLayout.cpp (where the pages go).
// User-interface thread only.

#include "platform/afx/FrameWnd.h"
#include "platform/afx/PrintInfo.h"
#include "platform/afx/View.h"

#include <memory>
#include <vector>

class CPreviewBar;

// The preview's commands, and the bar that holds their buttons.
constexpr UINT AFX_ID_PREVIEW_NUMPAGE = 0xE301;
constexpr UINT AFX_ID_PREVIEW_NEXT = 0xE302;
constexpr UINT AFX_ID_PREVIEW_PREV = 0xE303;
constexpr UINT AFX_ID_PREVIEW_PRINT = 0xE304;
constexpr UINT AFX_ID_PREVIEW_ZOOMIN = 0xE305;
constexpr UINT AFX_ID_PREVIEW_ZOOMOUT = 0xE306;
constexpr UINT AFX_IDW_PREVIEW_BAR = 0xE805;

class CPreviewView : public CView {
    DECLARE_DYNCREATE(CPreviewView)
public:
    // A page as the preview renders it: A4 at the screen's 96 pixels an inch.
    static constexpr int kPageWidth = 794;
    static constexpr int kPageHeight = 1123;

    enum ZoomState { ZOOM_OUT = 0, ZOOM_IN = 1 };

    CPreviewView();
    ~CPreviewView() override;

    // Where the pages go in a client rectangle: nPages pages (1 or 2) of a page's proportions fitted
    // side by side with a margin around them, or, zoomed in, one page at its full size from the top,
    // centred while it fits across.
    static std::vector<CRect> PageRects(const CRect& rectClient, UINT nPages, ZoomState zoom);

    UINT GetCurrentPage() const { return m_nCurrentPage; }
    // The pages shown side by side now: 1 when zoomed in, else the one-or-two choice.
    UINT GetPagesDisplayed() const;
    ZoomState GetZoomState() const { return m_nZoomState; }
    const CPrintInfo* GetPrintInfo() const { return m_pPreviewInfo.get(); }

protected:
    friend class CView;

    // The view whose pages are shown prepares them; FALSE when it prepares none.
    BOOL SetPrintView(CView* pPrintView);
    // The printing view draws page nPage on a page-sized surface; FALSE when it has no such page.
    BOOL RenderPage(UINT nPage, CDC& dcPage);
    // The page numbers the preview shows now, into the frame's message line.
    virtual void OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed);
    // The page description's first field with the page number, or its second with the first and last
    // of the pages shown.
    CString FormatPageNumber(UINT nPage, UINT nPagesDisplayed) const;
    // The preview ends: the frame gets its view and its bars back, and this view destroys itself.
    void ClosePreview();
    // Shows nPage (kept within the pages the view has) and tells the page number.
    void SetCurrentPage(UINT nPage);

    void OnDraw(CDC* pDC) override;
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnPreviewClose();
    void OnPreviewPrint();
    void OnNextPage();
    void OnPrevPage();
    void OnNumPageChange();
    void OnZoomIn();
    void OnZoomOut();
    void OnUpdateNumPageChange(CCmdUI* pCmdUI);
    void OnUpdateNextPage(CCmdUI* pCmdUI);
    void OnUpdatePrevPage(CCmdUI* pCmdUI);
    void OnUpdateZoomIn(CCmdUI* pCmdUI);
    void OnUpdateZoomOut(CCmdUI* pCmdUI);

    // The bar across the frame's top, which goes with the preview.
    std::unique_ptr<CPreviewBar> m_pToolBar;
    // What the frame showed before, given back when the preview closes.
    std::unique_ptr<CPrintPreviewState> m_pPreviewState;
    std::unique_ptr<CPrintInfo> m_pPreviewInfo;
    CView* m_pOrigView = nullptr;
    CView* m_pPrintView = nullptr;
    UINT m_nCurrentPage = 1;
    // The one-or-two choice, which zooming out goes back to.
    UINT m_nZoomOutPages = 1;
    ZoomState m_nZoomState = ZOOM_OUT;

    DECLARE_MESSAGE_MAP()
};
