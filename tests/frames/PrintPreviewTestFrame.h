#pragma once
// The frame the print-preview and full-screen tests build on: the frame test frame with a status bar
// and, in the view's place, a view that prints five numbered pages. Ctrl+F2 previews its pages,
// Ctrl+Shift+P prints and F11 switches full screen on and off (the full-screen bar's button has the
// same command). Frames are made with new and go away with their window.

#include "platform/afx/View.h"
#include "tests/frames/FrameTestFrame.h"
#include "ui/frames/StatusBar.h"

namespace framestest {

#define ID_VIEW_FULLSCREEN_TEST 34100

// Prints kPageCount pages, each its number in large type over a few ruled lines; on screen it is
// plain white.
class CNumberedPagesView : public CView {
    DECLARE_DYNCREATE(CNumberedPagesView)
public:
    static constexpr UINT kPageCount = 5;

    void OnDraw(CDC* pDC) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

protected:
    // Preview through the framework's view.
    void OnPreview();
    DECLARE_MESSAGE_MAP()
};

class CPreviewTestFrame : public CFrameTestFrame {
public:
    // Without bStatusBar the frame has no status bar, and the preview's page text goes to the frame
    // as a message string, which the frame keeps in m_strLastMessage.
    static CPreviewTestFrame* Make(const RECT& rect, BOOL bStatusBar = TRUE);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    CQXVPStatusBar m_wndStatusBar;
    CNumberedPagesView* m_pPagesView = nullptr;
    CString m_strLastMessage;

protected:
    BOOL CreateMoreBars() override;
    void OnFullScreen();
    LRESULT OnMessageString(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    HACCEL m_hPreviewAccel = nullptr;
    BOOL m_bStatusBar = TRUE;
};

} // namespace framestest
