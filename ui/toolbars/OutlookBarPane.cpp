/*
 * Creates, fills and paints a pane whose button images lie in one static store shared by all
 * panes. AddButton turns an icon into a store index, by way of AddSharedImage unless it blends
 * alpha, and AddButtonImage wraps that index in a button and lays the pane out. DoPaint draws the
 * background and then the visible buttons into a memory buffer. The background image belongs to
 * each pane; its resource id doubles as the record of what is loaded, and SetBackImage and
 * OnSysColorChange depend on it.
 */
#include "ui/toolbars/OutlookBarPane.h"

#include "platform/afx/ClientDC.h"
#include "platform/gdi/Image.h"
#include "platform/user/ResourceApi.h"
#include "ui/foundation/DrawState.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/GlyphImages.h"
#include "ui/foundation/SerialSchemas.h"
#include "ui/toolbars/MemDC.h"
#include "ui/toolbars/OutlookButton.h"

#include <algorithm>

IMPLEMENT_SERIAL(CQXVPOutlookBarPane, CQXVPToolBar, QXVSerialSchemaOf("CQXVPOutlookBarPane"))

BEGIN_MESSAGE_MAP(CQXVPOutlookBarPane, CQXVPToolBar)
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_CREATE()
ON_WM_NCCALCSIZE()
ON_WM_SYSCOLORCHANGE()
ON_WM_TIMER()
ON_WM_LBUTTONUP()
ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CSize CQXVPOutlookBarPane::s_csImage{0, 0};

namespace {
// The same value as the default of m_clrTransparentColor, with which AddButton fills the pixels an
// icon does not cover; the store then treats those pixels as transparent.
constexpr COLORREF kOutlookTransparent = RGB(255, 0, 255);
} // namespace

CQXVPToolBarImages& CQXVPOutlookBarPane::GetSharedImages() {
    // A function-local static is built on first use, so the store is ready for whichever pane is
    // constructed first.
    static CQXVPToolBarImages images;
    return images;
}

CQXVPOutlookBarPane::CQXVPOutlookBarPane() : m_clrBackColor(GlobalDataInstance().colorBtnShadow) {
    m_bDisableControlsIfNoHandler = FALSE;
    // Every outlook button shows its label under its image.
    m_bShowTextLabels = TRUE;
    CQXVPToolBarImages& shared = GetSharedImages();
    if (shared.SetTransparentColor(kOutlookTransparent) != kOutlookTransparent)
        shared.SetTransparentColor(kOutlookTransparent);
}

CQXVPOutlookBarPane::~CQXVPOutlookBarPane() = default;

QXVBarFacts CQXVPOutlookBarPane::GetBarFacts() const {
    QXVBarFacts facts = CQXVPToolBar::GetBarFacts();
    facts.kind = QXVBarFacts::Kind::OutlookPane;
    facts.canFloat = FALSE;
    return facts;
}

BOOL CQXVPOutlookBarPane::Create(CWnd* pParentWnd, DWORD dwStyle, UINT uiID, DWORD dwControlBarStyle) {
    if (!CQXVPToolBar::Create(pParentWnd, dwStyle, uiID))
        return FALSE;
    // Stored only once the window is made; a failed creation leaves the earlier value.
    m_dwControlBarStyle = dwControlBarStyle;
    return TRUE;
}

int CQXVPOutlookBarPane::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CQXVPToolBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The mask clears the bits 0x00400F00 and keeps all the others.
    SetBarStyle(GetBarStyle() & 0xFFBFF0FF);
    // The borders are zeroed before the SetWindowPos below, because its SWP_FRAMECHANGED sends
    // WM_NCCALCSIZE and OnNcCalcSize should then work from the new borders.
    SetBorders(0, 0, 0, 0);
    ::SetWindowPos(m_hWnd, HWND_BOTTOM, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    CQXVPGlyphImages::Load();
    CRect rectButton(CPoint(0, 0), CQXVPGlyphImages::GetImageSize());
    // Three pixels are added on each side, so a 9 by 9 glyph would give a 15 by 15 button.
    rectButton.InflateRect(3, 3);
    // Answering -1 to WM_CREATE makes Windows destroy the new window, so a pane does not live on
    // without its scroll buttons.
    if (!m_btnUp.Create(this, static_cast<UINT>(-1), CQXVPOutlookSrcrollButton::Face::Raised) ||
        !m_btnDown.Create(this, static_cast<UINT>(-1), CQXVPOutlookSrcrollButton::Face::Raised))
        return -1;
    m_btnUp.MoveWindow(rectButton, FALSE);
    m_btnDown.MoveWindow(rectButton, FALSE);
    m_btnUp.SetStdImage(CQXVPGlyphImages::ArrowUp);
    m_btnDown.SetStdImage(CQXVPGlyphImages::ArrowDown);
    return 0;
}

BOOL CQXVPOutlookBarPane::OnEraseBkgnd(CDC*) {
    // Reports the background as erased without drawing: DoPaint fills the whole client area in its
    // buffer, and erasing first would only flicker.
    return TRUE;
}

void CQXVPOutlookBarPane::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp) {
    CRect rectBorders(0, 0, 0, 0);
    // Starting from an empty rectangle, the result serves as four signed offsets, one for each
    // edge. A negative right or bottom offset draws that edge inwards.
    CalcInsideRect(rectBorders, IsHorizontal());
    RECT& rect = lpncsp->rgrc[0];
    rect.left += rectBorders.left;
    rect.top += rectBorders.top;
    rect.right += rectBorders.right;
    rect.bottom += rectBorders.bottom;
}

void CQXVPOutlookBarPane::OnSysColorChange() {
    CQXVPToolBar::OnSysColorChange();
    // This also replaces a colour given earlier through SetBackColor.
    m_clrBackColor = GlobalDataInstance().colorBtnShadow;
    if (m_uiBackImageId == 0) {
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
        return;
    }
    const UINT uiImage = m_uiBackImageId;
    // SetBackImage returns at once when asked for the id it already holds, so the id is cleared to
    // force a reload. The reload matters because LR_LOADMAP3DCOLORS maps the bitmap's greys to the
    // system colours in force when it is loaded.
    m_uiBackImageId = 0;
    SetBackImage(uiImage);
}

void CQXVPOutlookBarPane::OnSetFocus(CWnd* pOldWnd) {
    // The plain window's handling: a pane keeps no focused button of its own.
    CWnd::OnSetFocus(pOldWnd);
}

void CQXVPOutlookBarPane::OnLButtonUp(UINT nFlags, CPoint point) {
    // Copied to a local because the member must not be read after the base call if that call
    // destroyed the pane object.
    const HWND hWnd = m_hWnd;
    CQXVPToolBar::OnLButtonUp(nFlags, point);
    // The click may have ended the pane.
    if (::IsWindow(hWnd))
        OnMouseLeave();
}

CSize CQXVPOutlookBarPane::CalcFixedLayout(BOOL, BOOL) {
    // The outlook window gives the pane its size; the pane keeps whatever it was given.
    CRect rect;
    GetWindowRect(rect);
    return rect.Size();
}

void CQXVPOutlookBarPane::FillBackground(CDC* pDC, CRect rect) {
    if (!HasBackgroundImage()) {
        pDC->FillSolidRect(rect, m_clrBackColor);
        return;
    }
    const CSize size = m_bmpBack.GetImageSize();
    if (size.cx <= 0 || size.cy <= 0)
        return;
    CQXVPDrawState ds;
    if (!m_bmpBack.PrepareDrawImage(ds))
        return;
    // Whole tiles are drawn from the top left, and the last column and row may run past the
    // rectangle. For a 100 by 250 area and a 64 by 64 image, x takes 0 and 64 and y takes 0, 64,
    // 128 and 192, which makes eight tiles.
    for (int x = rect.left; x < rect.right; x += size.cx)
        for (int y = rect.top; y < rect.bottom; y += size.cy)
            m_bmpBack.DrawImage(pDC, x, y, 0);
    m_bmpBack.EndDrawImage(ds);
}

void CQXVPOutlookBarPane::DoPaint(CDC* pDCPaint) {
    CRect rectClient;
    GetClientRect(rectClient);
    CQXVPMemDC buffer(*pDCPaint, this);
    CDC* pDC = &buffer.GetDC();
    // The looks fill an outlook pane with the pane's own background.
    FillBackground(pDC, rectClient);
    if (GetCount() > 0) {
        pDC->SetTextColor(GlobalDataInstance().colorBtnText);
        pDC->SetBkMode(TRANSPARENT);
        CQXVPToolBarImages& images = GetSharedImages();
        CQXVPDrawState ds;
        // Leaving here skips the buttons and keeps the background already drawn. The font has not
        // been selected yet, so nothing needs to be put back.
        if (!images.PrepareDrawImage(ds))
            return;
        CFont* pOldFont = pDC->SelectObject(&GlobalDataInstance().fontRegular);
        const BOOL bCustomize = IsCustomizeMode();
        for (int i = 0; i < GetCount(); ++i) {
            CQXVPToolbarButton* pButton = GetButton(i);
            CRect rectIntersect;
            // Buttons scrolled wholly out of the client area are not drawn.
            if (!rectIntersect.IntersectRect(pButton->Rect(), rectClient))
                continue;
            BOOL bHighlight = FALSE;
            if (bCustomize)
                bHighlight = m_bLocked;
            else
                bHighlight = (i == m_iHighlighted || i == m_iButtonCapture) &&
                             (m_iButtonCapture == -1 || m_iButtonCapture == i);
            pButton->OnDraw(pDC, {.rect = pButton->Rect(),
                                  .pImages = &images,
                                  .bHorz = FALSE,
                                  .bCustomizeMode = bCustomize,
                                  .bHighlight = bHighlight});
        }
        if (bCustomize && !m_bLocked)
            DrawCustomizeMarks(pDC);
        pDC->SelectObject(pOldFont);
        images.EndDrawImage(ds);
    }
}

// ---- Buttons and images ----

int CQXVPOutlookBarPane::AddSharedImage(HBITMAP hBitmap) {
    CQXVPToolBarImages& images = GetSharedImages();
    if (images.GetCount() == 0) {
        BITMAP bmp{};
        ::GetObjectW(hBitmap, sizeof(bmp), &bmp);
        s_csImage = CSize(bmp.bmWidth, bmp.bmHeight);
        images.SetImageSize(s_csImage);
    }
    return images.AddImage(hBitmap);
}

BOOL CQXVPOutlookBarPane::AddButton(HICON hIcon, LPCTSTR lpszLabel, UINT iIdCommand, int iInsertAt,
                                    BOOL bAlphaBlend) {
    // GetIconInfo hands over two new bitmaps, colour and mask, which the caller owns; both are
    // deleted once the image is in the store. The colour bitmap also supplies the icon's size.
    ICONINFO info{};
    ::GetIconInfo(hIcon, &info);
    BITMAP bmp{};
    ::GetObjectW(info.hbmColor, sizeof(bmp), &bmp);
    const CSize sizeIcon(bmp.bmWidth, bmp.bmHeight);
    int iImage = -1;
    if (bAlphaBlend) {
        CQXVPToolBarImages& images = GetSharedImages();
        // The alpha path bypasses AddSharedImage, so it has to fix the common image size itself
        // when the store is empty.
        if (images.GetCount() == 0) {
            s_csImage = sizeIcon;
            images.SetImageSize(sizeIcon);
        }
        iImage = images.AddIcon(hIcon, TRUE);
    } else {
        CClientDC dcWindow(this);
        CDC dc;
        dc.CreateCompatibleDC(&dcWindow);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&dcWindow, sizeIcon.cx, sizeIcon.cy);
        CBitmap* pOld = dc.SelectObject(&bitmap);
        // A compatible bitmap starts with undefined pixels, so it is filled before the icon is
        // drawn over it. The colour value -1 skips the fill.
        if (m_clrTransparentColor != static_cast<COLORREF>(-1))
            dc.FillSolidRect(0, 0, sizeIcon.cx, sizeIcon.cy, m_clrTransparentColor);
        ::DrawIconEx(dc.GetSafeHdc(), 0, 0, hIcon, sizeIcon.cx, sizeIcon.cy, 0, nullptr, DI_NORMAL);
        // The bitmap is selected out before it goes to the store, since GDI does not let a bitmap
        // be selected into two device contexts at once.
        dc.SelectObject(pOld);
        iImage = AddSharedImage(static_cast<HBITMAP>(bitmap.GetSafeHandle()));
    }
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    return AddButtonImage(iImage, lpszLabel, iIdCommand, iInsertAt);
}

BOOL CQXVPOutlookBarPane::AddButtonImage(int iImage, LPCTSTR lpszLabel, UINT iIdCommand, int iInsertAt) {
    auto pButton = std::make_unique<CQXVPOutlookButton>();
    pButton->m_nID = iIdCommand;
    // A null label is taken as an empty one.
    pButton->m_strText = lpszLabel != nullptr ? lpszLabel : L"";
    pButton->SetImage(iImage);
    pButton->m_bTextBelow = m_bShowTextLabels;
    InsertButton(std::move(pButton), iInsertAt);
    RecalcLayout();
    return TRUE;
}

void CQXVPOutlookBarPane::SetBackImage(UINT uiImageID) {
    if (m_uiBackImageId == uiImageID)
        return;
    m_bDrawShadedHighlight = FALSE;
    if (HasBackgroundImage())
        m_bmpBack.Clear();
    // The id stays 0 unless the bitmap loads, so the same id can be tried again after a failure,
    // and a colour change meanwhile takes the plain-colour path.
    m_uiBackImageId = 0;
    if (uiImageID != 0) {
        auto hbmp =
            static_cast<HBITMAP>(::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(uiImageID),
                                              IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS));
        if (hbmp != nullptr) {
            BITMAP bmp{};
            ::GetObjectW(hbmp, sizeof(bmp), &bmp);
            // The image size is set to the whole bitmap, so the store holds it as the single image
            // 0, the one FillBackground tiles.
            m_bmpBack.SetImageSize(CSize(bmp.bmWidth, bmp.bmHeight));
            m_bmpBack.AddImage(hbmp);
            ::DeleteObject(hbmp);
            m_uiBackImageId = uiImageID;
        }
        m_bDrawShadedHighlight = GlobalDataInstance().bitsPerPixel > 8;
    }
    if (GetSafeHwnd() != nullptr) {
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
        UpdateWindow();
    }
}

void CQXVPOutlookBarPane::RemoveAllButtons() {
    CQXVPToolBar::RemoveAllButtons();
    // The scroll position is reset before AdjustLocations, so the layout is not worked out from
    // the offset of the removed buttons.
    m_iFirstVisibleButton = 0;
    m_iScrollOffset = 0;
    AdjustLocations();
    if (GetSafeHwnd() != nullptr) {
        UpdateWindow();
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    }
}
