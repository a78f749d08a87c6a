#pragma once
// What the image editor's and the appearance dialog's tests share: bitmaps of one colour, and a
// user's clicks on the editor's picture, queued for the modal loop that runs meanwhile.

#include "platform/afx/Wnd.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"
#include "platform/user/InputDriver.h"
#include "ui/customize/ImageEditDlg.h"
#include "ui/customize/ImagePaintArea.h"

#include <gtest/gtest.h>

namespace imageedittest {

// A 32-bit bitmap of the size in one colour.
inline void MakeBitmap(CBitmap& bitmap, CSize size, COLORREF color) {
    ASSERT_TRUE(bitmap.CreateBitmap(size.cx, size.cy, 1, 32, nullptr));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    dc.FillSolidRect(CRect(CPoint(0, 0), size), color);
    dc.SelectObject(pOld);
}

// A click queued at the screen point.
inline void ClickAt(CPoint point) {
    platform::user::input::MoveMouse(point);
    platform::user::input::PressButton();
    platform::user::input::ReleaseButton();
}

// The picture of the open image editor.
inline CImagePaintArea* PaintAreaOf(HWND hEditor) {
    return DYNAMIC_DOWNCAST(
        CImagePaintArea, CWnd::FromHandlePermanent(::GetDlgItem(hEditor, CQXVPImageEditDlg::kIdcDrawArea)));
}

// The screen point in the middle of the picture's cell.
inline CPoint CellOnScreen(HWND hEditor, CPoint ptCell) {
    CImagePaintArea* pArea = PaintAreaOf(hEditor);
    CPoint point = pArea->CellToClient(ptCell).CenterPoint();
    pArea->ClientToScreen(&point);
    return point;
}

} // namespace imageedittest
