// CQXVPDialog: background, control colours, activation and the popup-menu cooperation.

#include "ui/controls/Dialog.h"

#include "platform/afx/AfxWin.h"
#include "platform/gdi/Bitmap.h"

// Gives a dialog its own background and passes popup-menu and caption matters to m_Impl. The
// setters store a brush and a bitmap, OnEraseBkgnd paints them and OnCtlColor lets static texts
// and buttons show them; with both handles null, CDialog's own painting applies. Messages,
// commands and activation go to m_Impl before CDialog, which gets what m_Impl has not used up.
// m_pLocaRes is held only while a modal dialog's template is being loaded.
IMPLEMENT_DYNAMIC(CQXVPDialog, CDialog)

// clang-format off
BEGIN_MESSAGE_MAP(CQXVPDialog, CDialog)
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_WM_ACTIVATE()
    ON_WM_NCACTIVATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()
// clang-format on

CQXVPDialog::CQXVPDialog(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent), m_Impl(*this) {}

CQXVPDialog::CQXVPDialog(LPCTSTR lpszTemplateName, CWnd* pParent)
    : CDialog(lpszTemplateName, pParent), m_Impl(*this) {}

CQXVPDialog::~CQXVPDialog() {
    // After OnDestroy the handle is already null and this does nothing; it matters for an image
    // set on a dialog whose window was never created.
    DeleteBackgroundImage();
}

void CQXVPDialog::DeleteBackgroundImage() {
    if (m_bAutoDestroyBmp && m_hBkgrBitmap != nullptr)
        ::DeleteObject(m_hBkgrBitmap);
    m_hBkgrBitmap = nullptr;
    m_bAutoDestroyBmp = FALSE;
}

void CQXVPDialog::SetBackgroundColor(COLORREF color, BOOL bRepaint) {
    if (m_brBkgr.GetSafeHandle() != nullptr)
        m_brBkgr.DeleteObject();
    // m_hBkgrBrush is a copy of the handle m_brBkgr owns, so it must be cleared with it. It stays
    // null for colour -1 or when the brush can't be created.
    m_hBkgrBrush = nullptr;
    if (color != static_cast<COLORREF>(-1) && m_brBkgr.CreateSolidBrush(color))
        m_hBkgrBrush = static_cast<HBRUSH>(m_brBkgr.GetSafeHandle());
    if (bRepaint && GetSafeHwnd() != nullptr)
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CQXVPDialog::SetBackgroundImage(HBITMAP hBitmap, BackgroundLocation location, BOOL bAutoDestroy,
                                     BOOL bRepaint) {
    // Setting the same bitmap again must not delete it, as the handle is stored again below; then
    // only location and ownership change.
    if (hBitmap != m_hBkgrBitmap)
        DeleteBackgroundImage();
    m_hBkgrBitmap = hBitmap;
    m_nBkgrLocation = location;
    m_bAutoDestroyBmp = bAutoDestroy;
    m_sizeBkgrBitmap = CSize(0, 0);
    // If the bitmap can't be read its size stays 0 x 0, which the painting treats as no image.
    if (BITMAP bmp{}; hBitmap != nullptr && ::GetObject(hBitmap, sizeof(bmp), &bmp) != 0)
        m_sizeBkgrBitmap = CSize(bmp.bmWidth, bmp.bmHeight);
    if (bRepaint && GetSafeHwnd() != nullptr)
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

INT_PTR CQXVPDialog::DoModal() {
    // Must be in place before CDialog::DoModal, which loads the template.
    if (m_bLocalResources)
        m_pLocaRes = std::make_unique<CQXVPLocalResource>();
    const INT_PTR result = CDialog::DoModal();
    // Covers a dialog that failed before PreInitDialog; otherwise the pointer is already empty.
    m_pLocaRes.reset();
    return result;
}

void CQXVPDialog::PreInitDialog() {
    // The template is loaded by now: the program's own resources are current again.
    m_pLocaRes.reset();
    CDialog::PreInitDialog();
}

BOOL CQXVPDialog::PreTranslateMessage(MSG* pMsg) {
    // The open menu comes first: a key such as Escape must reach it and not close the dialog.
    if (m_Impl.PreTranslateMessage(pMsg))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CQXVPDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    // An accelerator arriving while a popup menu is open is used up here: the menu gets Escape and
    // CDialog never sees the command.
    if (m_Impl.OnCommand(wParam, lParam))
        return TRUE;
    return CDialog::OnCommand(wParam, lParam);
}

void QXVFillDialogBackground(CDC& dc, const CRect& rectClient, HBRUSH hBrush, HBITMAP hBitmap,
                             CSize sizeBitmap, int nLocation) {
    const bool image = hBitmap != nullptr && sizeBitmap.cx > 0 && sizeBitmap.cy > 0;
    // Tiles cover the whole rectangle, so the brush under them would be wasted work.
    if (hBrush != nullptr && (!image || nLocation != CQXVPDialog::BACKGR_TILE))
        ::FillRect(dc.GetSafeHdc(), rectClient, hBrush);
    if (!image)
        return;
    CDC dcMem;
    if (!dcMem.CreateCompatibleDC(&dc))
        return;
    // The old bitmap is selected back at the end, since a bitmap still selected into a DC can't be
    // deleted.
    HGDIOBJ hOld = ::SelectObject(dcMem.GetSafeHdc(), hBitmap);
    const auto draw = [&](int x, int y) {
        dc.BitBlt(x, y, sizeBitmap.cx, sizeBitmap.cy, &dcMem, 0, 0, SRCCOPY);
    };
    switch (nLocation) {
    case CQXVPDialog::BACKGR_TILE:
        // Sizes above 0, checked earlier, keep these loops finite. A 100 wide image on a 250 wide
        // client is drawn at 0, 100 and 200, and the DC clips the last one.
        for (int y = rectClient.top; y < rectClient.bottom; y += sizeBitmap.cy)
            for (int x = rectClient.left; x < rectClient.right; x += sizeBitmap.cx)
                draw(x, y);
        break;
    case CQXVPDialog::BACKGR_TOPLEFT:
        draw(rectClient.left, rectClient.top);
        break;
    case CQXVPDialog::BACKGR_TOPRIGHT:
        // An image wider than the client starts left of it and loses its left side: 200 - 260 =
        // -60.
        draw(rectClient.right - sizeBitmap.cx, rectClient.top);
        break;
    case CQXVPDialog::BACKGR_BOTTOMLEFT:
        draw(rectClient.left, rectClient.bottom - sizeBitmap.cy);
        break;
    case CQXVPDialog::BACKGR_BOTTOMRIGHT:
        draw(rectClient.right - sizeBitmap.cx, rectClient.bottom - sizeBitmap.cy);
        break;
    default:
        break;
    }
    ::SelectObject(dcMem.GetSafeHdc(), hOld);
}

BOOL CQXVPDialog::OnEraseBkgnd(CDC* pDC) {
    if (m_hBkgrBrush == nullptr && m_hBkgrBitmap == nullptr)
        return CDialog::OnEraseBkgnd(pDC);
    CRect rectClient;
    GetClientRect(rectClient);
    QXVFillDialogBackground(*pDC, rectClient, m_hBkgrBrush, m_hBkgrBitmap, m_sizeBkgrBitmap, m_nBkgrLocation);
    return TRUE;
}

HBRUSH CQXVPDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    if ((m_hBkgrBrush != nullptr || m_hBkgrBitmap != nullptr) && pWnd != nullptr) {
        // Longer class names are cut to 15 characters, which can't match either short name below.
        wchar_t className[16]{};
        ::GetClassNameW(pWnd->GetSafeHwnd(), className, 16);
        const CString strClass(className);
        if (strClass.CompareNoCase(L"Static") == 0 || strClass.CompareNoCase(L"Button") == 0) {
            pDC->SetBkMode(TRANSPARENT);
            // The null brush paints nothing, leaving the dialog's background visible; as a stock
            // object it needs no deleting.
            return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
        }
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CQXVPDialog::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    m_Impl.OnActivate(nState, pWndOther);
    CDialog::OnActivate(nState, pWndOther, bMinimized);
}

BOOL CQXVPDialog::OnNcActivate(BOOL bActive) {
    // While the dialog is enabled, the flag kept by m_Impl.OnActivate can turn a request for an
    // inactive caption into an active one.
    return CDialog::OnNcActivate(m_Impl.CaptionActive(bActive));
}

void CQXVPDialog::OnDestroy() {
    // Clears the bitmap whoever owns it, so a dialog object shown again needs its image set again,
    // whereas the background colour stays.
    DeleteBackgroundImage();
    m_Impl.OnDestroy();
    CDialog::OnDestroy();
}
