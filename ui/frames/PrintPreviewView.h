#pragma once
// CQXVPPrintPreviewView: the platform's print preview with the framework's toolbar in its bar: the
// toolbar comes from the framework's preview toolbar resource, is laid across the frame's top with
// the preview bar under it and is listed with the frame's dock manager, and the one-or-two pages
// button shows the choice it offers. The page text goes to the stretching pane of the frame's
// framework status bar, or, without one, to the frame's message line.
//
// A frame's view makes it with DoPrintPreview (RUNTIME_CLASS(CQXVPPrintPreviewView)); it goes with
// the preview. The frame's layout gives it what the dock manager leaves. User-interface thread only.

#include "platform/afx/PreviewView.h"
#include "ui/frames/PrintPreviewToolBar.h"

class CQXVPStatusBar;

class CQXVPPrintPreviewView : public CPreviewView {
    DECLARE_DYNCREATE(CQXVPPrintPreviewView)
public:
    // The framework's preview toolbar resource, its high-colour image and the holder of the
    // two-page image.
    static constexpr UINT kToolbarResId = 16960;
    static constexpr UINT kHiColorImageResId = 16957;
    static constexpr UINT kTwoPageImageCmd = 16959;
    // The bar's control id, the frame's status bar's.
    static constexpr UINT kToolbarId = 59392;
    static constexpr UINT kStatusBarId = 59393;

    CQXVPPrintPreviewView();
    ~CQXVPPrintPreviewView() override;

    CQXVPPrintPreviewToolBar& GetToolBar() { return m_wndToolBar; }

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnDestroy();
    void OnUpdatePreviewNumpage(CCmdUI* pCmdUI);
    void OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed) override;
    // The toolbar and the preview bar across the frame's client width at the top; the frame lays out
    // again when that size changed.
    void AdjustToolbarLayout();
    DECLARE_MESSAGE_MAP()

    CQXVPPrintPreviewToolBar m_wndToolBar;
    int m_iOnePageImageIndex = -1;
    int m_iTwoPageImageIndex = -1;
    int m_iPagesBtnIndex = -1;
    CQXVPStatusBar* m_pWndStatusBar = nullptr;
    int m_iLastToolbarWidth = -1;
    int m_iLastToolbarHeight = -1;
};
