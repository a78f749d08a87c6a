/*
 * Puts an icon or a running animation into a pane. Both are kept as an image list the pane owns,
 * and nFrameCount tells them apart: it is above 0 only for an animation. SetPaneIcon first goes
 * through SetPaneAnimation to clear whatever was there, and OnTimer moves an animation on by one
 * frame and repaints just the image.
 */
#include "ui/frames/StatusBar.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Image.h"
#include "ui/toolbars/PopupMenu.h"

namespace {

// The size of the icon's colour image; the icon's bitmaps are released again.
CSize IconSize(HICON hIcon) {
    ICONINFO info{};
    if (!::GetIconInfo(hIcon, &info))
        return CSize(0, 0);
    BITMAP bitmap{};
    ::GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
    // An icon without a colour bitmap stacks its two masks in one bitmap, so a 16 by 32 mask means
    // a 16 by 16 icon.
    const CSize size(bitmap.bmWidth, info.hbmColor != nullptr ? bitmap.bmHeight : bitmap.bmHeight / 2);
    if (info.hbmColor != nullptr)
        ::DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr)
        ::DeleteObject(info.hbmMask);
    return size;
}

} // namespace

void CQXVPStatusBar::SetPaneIcon(int nIndex, HICON hIcon, BOOL bUpdate) {
    QXVP_STATUSPANE* pPane = GetPane(nIndex);
    if (pPane == nullptr)
        return;
    // Stops a running timer, drops the old images and sets the frame back to 0, the index the icon
    // will have. FALSE leaves the repaint to the end of this method.
    SetPaneAnimation(nIndex, nullptr, 0, FALSE);

    if (hIcon == nullptr) {
        pPane->imageList.reset();
    } else if (pPane->imageList == nullptr) {
        const CSize size = IconSize(hIcon);
        pPane->imageList.reset(ImageList_Create(size.cx, size.cy, ILC_COLORDDB | ILC_MASK, 1, 0));
        if (pPane->imageList == nullptr)
            return;
        ImageList_AddIcon(pPane->imageList.get(), hIcon);
        pPane->cxIcon = size.cx;
        pPane->cyIcon = size.cy;
        // The icon's width counts towards the pane's, so the panes after it may move.
        AdjustLayout();
    } else {
        ImageList_ReplaceIcon(pPane->imageList.get(), 0, hIcon);
    }
    if (bUpdate)
        InvalidatePaneContent(nIndex);
}

void CQXVPStatusBar::SetPaneAnimation(int nIndex, HIMAGELIST hImageList, UINT nFrameRate, BOOL bUpdate) {
    QXVP_STATUSPANE* pPane = GetPane(nIndex);
    if (pPane == nullptr)
        return;
    // Must come before the reset below: nFrameCount is the sign that a timer is running.
    if (pPane->nFrameCount > 0 && GetSafeHwnd() != nullptr)
        KillTimer(pPane->nID);
    pPane->imageList.reset();
    pPane->nFrameCount = 0;
    pPane->nCurrFrame = 0;

    const int nFrames = hImageList != nullptr ? ImageList_GetImageCount(hImageList) : 0;
    if (nFrames <= 0) {
        if (bUpdate)
            InvalidatePaneContent(nIndex);
        return;
    }
    int cx = 0;
    int cy = 0;
    ImageList_GetIconSize(hImageList, &cx, &cy);
    pPane->imageList.reset(ImageList_Create(cx, cy, ILC_COLORDDB | ILC_MASK, 1, 1));
    if (pPane->imageList == nullptr)
        return;
    for (int i = 0; i < nFrames; ++i) {
        // Each call makes a new icon that belongs to the caller; the list takes a copy, so the
        // icon is destroyed straight away.
        const HICON hFrame = ImageList_GetIcon(hImageList, i, ILD_NORMAL);
        ImageList_AddIcon(pPane->imageList.get(), hFrame);
        ::DestroyIcon(hFrame);
    }
    pPane->cxIcon = cx;
    pPane->cyIcon = cy;
    pPane->nFrameCount = nFrames;
    AdjustLayout();
    if (bUpdate)
        InvalidatePaneContent(nIndex);
    // The pane's id serves as the timer's id, which is how OnTimer finds the pane again.
    if (GetSafeHwnd() != nullptr)
        SetTimer(pPane->nID, nFrameRate, nullptr);
}

void CQXVPStatusBar::OnTimer(UINT_PTR nIDEvent) {
    CQXVPControlBar::OnTimer(nIDEvent);
    QXVP_STATUSPANE* pPane = GetPane(CommandToIndex(static_cast<UINT>(nIDEvent)));
    if (pPane == nullptr || pPane->nFrameCount <= 0)
        return;
    // Wraps round: three frames run 0, 1, 2, 0.
    pPane->nCurrFrame = (pPane->nCurrFrame + 1) % pPane->nFrameCount;

    // Only the image changes: the text beside it is left alone.
    CRect rectIcon = pPane->rect;
    if ((pPane->nStyle & SBPS_NOBORDERS) == 0)
        rectIcon.DeflateRect(2, 1);
    // Uses the same inset as OnDrawPane: a bordered pane at 100 with a 16-pixel icon repaints from
    // 102 to 118.
    rectIcon.right = rectIcon.left + pPane->cxIcon;
    ::InvalidateRect(m_hWnd, rectIcon, FALSE);
    UpdateWindow();
    ClientToScreen(rectIcon);
    CQXVPPopupMenu::UpdateAllShadows(rectIcon);
}
