#pragma once
// CQXVPDialog: the framework's dialog. It can paint its client area with a brush of its own and an
// image (tiled, or once in a corner), and then lets its static texts and buttons show that
// background through. A framework popup menu opened over it works as over a frame (CQXVPDlgImpl).
// A dialog whose template belongs to the framework loads it with the framework's resources current.
//
// User-interface thread only.

#include "platform/afx/Dialog.h"
#include "platform/gdi/Brush.h"
#include "ui/controls/DlgImpl.h"
#include "ui/foundation/LocalResource.h"

#include <memory>

class CQXVPPopupMenu;

class CQXVPDialog : public CDialog {
    DECLARE_DYNAMIC(CQXVPDialog)
public:
    // Where the background image goes.
    enum BackgroundLocation {
        BACKGR_TILE = 0,
        BACKGR_TOPLEFT = 1,
        BACKGR_TOPRIGHT = 2,
        BACKGR_BOTTOMLEFT = 3,
        BACKGR_BOTTOMRIGHT = 4
    };

    CQXVPDialog() : m_Impl(*this) {}
    explicit CQXVPDialog(UINT nIDTemplate, CWnd* pParent = nullptr);
    explicit CQXVPDialog(LPCTSTR lpszTemplateName, CWnd* pParent = nullptr);
    ~CQXVPDialog() override;

    // The brush the client area is filled with (an invalid colour -1 takes it away).
    void SetBackgroundColor(COLORREF color, BOOL bRepaint = TRUE);
    // The image drawn on the background; with bAutoDestroy the dialog deletes it when it goes.
    void SetBackgroundImage(HBITMAP hBitmap, BackgroundLocation location = BACKGR_TILE,
                            BOOL bAutoDestroy = TRUE, BOOL bRepaint = TRUE);

    void SetActiveMenu(CQXVPPopupMenu* pMenu) { CQXVPDlgImpl::SetActiveMenu(pMenu); }

    INT_PTR DoModal() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The template comes from the framework's own resources.
    BOOL m_bLocalResources = FALSE;

protected:
    void PreInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    BOOL OnEraseBkgnd(CDC* pDC);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    BOOL OnNcActivate(BOOL bActive);
    void OnDestroy();

    HBITMAP m_hBkgrBitmap = nullptr;
    CSize m_sizeBkgrBitmap{0, 0};
    CBrush m_brBkgr;
    HBRUSH m_hBkgrBrush = nullptr;
    int m_nBkgrLocation = -1;
    BOOL m_bAutoDestroyBmp = FALSE;
    CQXVPDlgImpl m_Impl;
    std::unique_ptr<CQXVPLocalResource> m_pLocaRes;

    DECLARE_MESSAGE_MAP()

private:
    void DeleteBackgroundImage();
};

// Paints a client rectangle with a background brush and image as the framework's dialogs and
// pages do: the brush under an image that is not tiled (or alone), then the image tiled from the
// top-left corner or once in its corner.
void QXVFillDialogBackground(CDC& dc, const CRect& rectClient, HBRUSH hBrush, HBITMAP hBitmap,
                             CSize sizeBitmap, int nLocation);
