/*
 * Builds a docking frame with an outlook bar at its left edge and, on request, a second bar at the
 * right. Make fills the shared image store first, then creates the frame, the bar and its pages,
 * and docks the bar last; AddRightBar does the same for its own bar on a frame that already
 * exists. Both go through AddPage, which turns a pane into a tab with four buttons and an icon.
 * The bars and panes are members of the frame, so they live as long as it does.
 */
#include "tests/frames/OutlookBarTestFrame.h"

#include "platform/afx/ClientDC.h"
#include "platform/gdi/Image.h"
#include "platform/user/WinUser.h"
#include "ui/docking/DockManager.h"

namespace framestest {

namespace {

constexpr const wchar_t* kPageNames[kOutlookPages] = {L"Mail", L"Calendar", L"Contacts", L"Tasks", L"Notes"};
constexpr COLORREF kImageColours[] = {RGB(40, 110, 200), RGB(210, 120, 30), RGB(60, 160, 80),
                                      RGB(170, 60, 150)};
constexpr const wchar_t* kButtonLabels[] = {L"Inbox", L"Outbox", L"Sent Items", L"Deleted Items"};

// A 16 x 16 icon of the page: a square of its colour on a white ground with a dark frame.
HICON PageIcon(COLORREF colour) {
    CClientDC dcScreen(nullptr);
    CBitmap colourBitmap;
    CBitmap maskBitmap;
    colourBitmap.CreateCompatibleBitmap(&dcScreen, 16, 16);
    maskBitmap.CreateCompatibleBitmap(&dcScreen, 16, 16);
    CDC dc;
    dc.CreateCompatibleDC(&dcScreen);
    CBitmap* pOld = dc.SelectObject(&colourBitmap);
    dc.FillSolidRect(0, 0, 16, 16, RGB(60, 60, 60));
    dc.FillSolidRect(1, 1, 14, 14, RGB(255, 255, 255));
    dc.FillSolidRect(3, 3, 10, 10, colour);
    // Selecting the mask also takes the colour bitmap out of the DC. An all-black mask makes the
    // icon opaque over its whole 16 x 16 area.
    dc.SelectObject(&maskBitmap);
    dc.FillSolidRect(0, 0, 16, 16, RGB(0, 0, 0));
    // Both bitmaps must be out of the DC before the icon is made from them. CreateIconIndirect
    // copies them, so the locals may go afterwards.
    dc.SelectObject(pOld);
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmColor = static_cast<HBITMAP>(colourBitmap.GetSafeHandle());
    info.hbmMask = static_cast<HBITMAP>(maskBitmap.GetSafeHandle());
    return ::CreateIconIndirect(&info);
}

constexpr COLORREF kPageColours[kOutlookPages] = {RGB(40, 110, 200), RGB(210, 120, 30), RGB(60, 160, 80),
                                                  RGB(170, 60, 150), RGB(200, 180, 40)};

} // namespace

void EnsureOutlookImages() {
    // The store outlives a single frame, so a second Make must not append the four images again.
    // AddPage counts on finding them at indexes 0 to 3.
    if (CQXVPOutlookBarPane::GetSharedImages().GetCount() > 0)
        return;
    CClientDC dcScreen(nullptr);
    for (COLORREF colour : kImageColours) {
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&dcScreen, 32, 32);
        CDC dc;
        dc.CreateCompatibleDC(&dcScreen);
        CBitmap* pOld = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 32, 32, RGB(255, 0, 255));
        dc.FillSolidRect(3, 3, 26, 26, colour);
        dc.FillSolidRect(9, 9, 14, 14, RGB(255, 255, 255));
        dc.SelectObject(pOld);
        CQXVPOutlookBarPane::AddSharedImage(static_cast<HBITMAP>(bitmap.GetSafeHandle()));
    }
}

COutlookTestFrame* COutlookTestFrame::Make(CSize sizeClient, BOOL bMode2003, DWORD dwControlBarStyle) {
    EnsureOutlookImages();
    auto* pFrame = uitest::MakeFrame<COutlookTestFrame>(uitest::FrameRectForClient(sizeClient),
                                                        &COutlookTestFrame::CreateDocking, CBRS_ALIGN_ANY);
    if (pFrame == nullptr)
        return nullptr;
    CQXVPOutlookBar& bar = pFrame->m_wndOutlook;
    bar.SetMode2003(bMode2003);
    if (!bar.Create(L"Shortcuts", pFrame, CRect(0, 0, 200, sizeClient.cy), kOutlookBarID,
                    WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, dwControlBarStyle)) {
        // The frame goes away with its window, so the pointer must not be used after this.
        pFrame->DestroyWindow();
        return nullptr;
    }
    // Comes before the pages, since AddPage hands the bar's owner on to each pane.
    bar.SetOwner(pFrame);
    for (int i = 0; i < kOutlookPages; ++i) {
        if (!AddPage(bar, pFrame->m_panes[static_cast<size_t>(i)], 610 + static_cast<UINT>(i), kPageNames[i],
                     i, kPageColours[i], i == 0)) {
            pFrame->DestroyWindow();
            return nullptr;
        }
    }
    pFrame->m_dockManager.DockControlBar(&bar, AFX_IDW_DOCKBAR_LEFT);
    pFrame->RecalcLayout();
    return pFrame;
}

BOOL COutlookTestFrame::AddPage(CQXVPOutlookBar& bar, CQXVPOutlookBarPane& pane, UINT nID,
                                const wchar_t* lpszName, int iFirstImage, COLORREF colour, BOOL bActive) {
    if (!pane.Create(&bar, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, nID, 0))
        return FALSE;
    pane.SetOwner(bar.GetOwner());
    pane.SetWindowText(lpszName);
    // The sides its wrapper may dock to when the page leaves a bar that floats.
    pane.EnableDocking(CBRS_ALIGN_ANY);
    // The images wrap round: page 611 starts at image 1 and shows 1, 2, 3, 0, with commands 33110
    // to 33113. Pages from 620 on start at 33200, so no two buttons share a command.
    for (int b = 0; b < 4; ++b)
        pane.AddButtonImage((b + iFirstImage) % 4, kButtonLabels[b],
                            33100 + 10 * (nID - 610) + static_cast<UINT>(b));
    bar.AddTab(&pane, TRUE, bActive, TRUE);
    // The tab keeps a copy of the icon.
    HICON hIcon = PageIcon(colour);
    // Takes the tab just added to be the last one.
    const int iTab = bar.GetOutlookWnd()->GetTabsNum() - 1;
    bar.GetOutlookWnd()->SetTabHicon(iTab, hIcon);
    ::DestroyIcon(hIcon);
    return TRUE;
}

// On failure the frame stays up and the caller still has it, unlike in Make.
BOOL COutlookTestFrame::AddRightBar(DWORD dwControlBarStyle) {
    CRect rectClient;
    GetClientRect(rectClient);
    CQXVPOutlookBar& bar = m_wndOutlookRight;
    if (!bar.Create(L"Folders", this, CRect(0, 0, 180, rectClient.Height()), kOutlookRightBarID,
                    WS_CHILD | WS_VISIBLE | CBRS_ALIGN_RIGHT, dwControlBarStyle))
        return FALSE;
    bar.SetOwner(this);
    const wchar_t* names[] = {L"Projects", L"Archive"};
    for (size_t i = 0; i < m_rightPanes.size(); ++i) {
        // Ids from 620 keep clear of the left bar's 610 to 614. The colours come from the end of
        // the table, index 4 and then 3.
        if (!AddPage(bar, m_rightPanes[i], 620 + static_cast<UINT>(i), names[i], 2 + static_cast<int>(i),
                     kPageColours[4 - i], i == 0))
            return FALSE;
    }
    m_dockManager.DockControlBar(&bar, AFX_IDW_DOCKBAR_RIGHT);
    RecalcLayout();
    return TRUE;
}

CPoint PageButtonCentre(CQXVPOutlookWnd& wnd, int iTab) {
    CRect rect;
    wnd.GetTabRect(iTab, rect);
    CPoint point = rect.CenterPoint();
    wnd.ClientToScreen(&point);
    return point;
}

} // namespace framestest
