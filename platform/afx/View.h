#pragma once
// CView: a child window of a frame that shows a document. Commands reach the view first, then
// its document.

#include "platform/afx/Wnd.h"

#include <memory>

class CDocument;
class CPreviewView;
struct CPrintInfo;
struct CPrintPreviewState;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    // Views are made by their frame with new and delete themselves with their window.
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }

    virtual void OnInitialUpdate();
    // The document changed: the whole view is drawn again, unless a derived view knows better.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    // What the view shows, drawn on WM_PAINT into the part that needs it.
    virtual void OnDraw(CDC* pDC) = 0;
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    virtual void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // ---- Printing and print preview (ViewPrinting.cpp) ----
    // The pages to print or preview are set here; FALSE cancels. A view that prints calls
    // DoPreparePrinting, which the default does.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    // Before each page; a view that learns its page count while printing clears m_bContinuePrinting.
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    // One page into pInfo->m_rectDraw; the default draws what the view shows.
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    // The preview of this view's pages is over; the preview view closes itself.
    virtual void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView);
    // For a preview, TRUE; for a printer, the message that none is set up, and FALSE.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    // Puts a preview view of the class in this view's place, showing pPrintView's pages, with the
    // frame's state kept in pState until the preview closes; FALSE when no preview could be made.
    BOOL DoPrintPreview(UINT nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
                        std::unique_ptr<CPrintPreviewState> pState);
    // The handlers a printing view maps ID_FILE_PRINT and ID_FILE_PRINT_PREVIEW to.
    void OnFilePrint();
    void OnFilePrintPreview();

protected:
    CView() = default;
    void PostNcDestroy() override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnPaint();
    LRESULT OnInitialUpdateMessage(WPARAM, LPARAM);

    CDocument* m_pDocument = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    friend class CDocument;
};
