// The popup's opening animation: the finished menu is drawn once off screen, then every step of
// timer 1 shows a larger part of it (unfold, slide) or blends more of it into the screen beneath
// (fade). The number of steps follows the time that really passed, so slow ticks do not slow the
// animation down. The items' bar stays hidden until the last step shows it.

#include "ui/toolbars/PopupMenu.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Clock.h"
#include "platform/user/PaintApi.h"
#include "ui/foundation/DibSection32.h"
#include "ui/foundation/DrawManager.h"
#include "ui/foundation/GlobalData.h"

#include <algorithm>
#include <cstring>

namespace {

// A 32-bit top-down DIB section of the size; its pixel rows in *ppBits.
BOOL MakeSection(CDC* pDC, CSize size, CBitmap& bitmap, DWORD** ppBits) {
    bitmap.DeleteObject();
    *ppBits = nullptr;
    void* pBits = nullptr;
    HBITMAP hBitmap = CreateDibSection32(pDC->GetSafeHdc(), size.cx, -size.cy, &pBits);
    if (hBitmap == nullptr)
        return FALSE;
    bitmap.Attach(hBitmap);
    *ppBits = static_cast<DWORD*>(pBits);
    return TRUE;
}

// The colour of a 32-bit pixel word and back (blue in the low byte).
COLORREF ColorOfPixel(DWORD pixel) {
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

DWORD PixelOfColor(COLORREF color) {
    return (static_cast<DWORD>(GetRValue(color)) << 16) | (static_cast<DWORD>(GetGValue(color)) << 8) |
           GetBValue(color);
}

} // namespace

void CQXVPPopupMenu::StartAnimation() {
    const CSize cell(m_wndMenuBar.GetColumnWidth(), m_wndMenuBar.GetRowHeight());
    m_animation = popupmenu::StartAnimation(s_nAnimationType, m_FinalSize, m_iShadowSize, cell);
    SetTimer(kTimerAnimation, s_uiAnimationSpeed, nullptr);
    s_dwLastAnimationTime = ::GetTickCount();
}

void CQXVPPopupMenu::StepAnimation() {
    const DWORD dwNow = ::GetTickCount();
    const CSize cell(m_wndMenuBar.GetColumnWidth(), m_wndMenuBar.GetRowHeight());
    m_animation = popupmenu::StepAnimation(s_nAnimationType, m_animation, m_FinalSize, m_iShadowSize, cell,
                                           dwNow - s_dwLastAnimationTime);
    if (m_animation.finished) {
        KillTimer(kTimerAnimation);
        // The finished menu on the screen already shows the items: the bar comes up without painting.
        m_wndMenuBar.SetWindowPos(nullptr, 0, 0, 0, 0,
                                  SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE |
                                      SWP_SHOWWINDOW);
        ::ValidateRect(m_wndMenuBar.GetSafeHwnd(), nullptr);
        m_bAnimationIsDone = TRUE;
        FreeAnimationImages();
    }
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    UpdateWindow();
    s_dwLastAnimationTime = dwNow;
}

BOOL CQXVPPopupMenu::MakeAnimationImages(CDC* pDC) {
    CRect rectClient;
    GetClientRect(rectClient);
    const CSize size = rectClient.Size();
    if (size.cx <= 0 || size.cy <= 0)
        return FALSE;
    CDC dcMenu;
    if (!dcMenu.CreateCompatibleDC(pDC))
        return FALSE;
    // What the screen showed beneath the popup before it appeared: kept at creation, else what the
    // popup's own window holds.
    CDC dcBeneath;
    CBitmap* pOldBeneath = nullptr;
    CDC* pBeneath = pDC;
    if (m_bmpBeneath.GetSafeHandle() != nullptr && dcBeneath.CreateCompatibleDC(pDC)) {
        pOldBeneath = dcBeneath.SelectObject(&m_bmpBeneath);
        pBeneath = &dcBeneath;
    }
    // A palette display has no pixels to blend: the menu is kept in the display's own format.
    BOOL bMade = FALSE;
    if (s_nAnimationType == popupmenu::kAnimationFade || GlobalDataInstance().bitsPerPixel > 8) {
        bMade = MakeSection(pDC, size, m_bmpAnimBeneath, &m_pAnimBeneathBits) &&
                MakeSection(pDC, size, m_bmpAnimMenu, &m_pAnimMenuBits) &&
                MakeSection(pDC, size, m_bmpAnimFrame, &m_pAnimFrameBits);
        if (bMade) {
            CBitmap* pOld = dcMenu.SelectObject(&m_bmpAnimBeneath);
            dcMenu.BitBlt(0, 0, size.cx, size.cy, pBeneath, 0, 0, SRCCOPY);
            dcMenu.SelectObject(pOld);
            std::memcpy(m_pAnimMenuBits, m_pAnimBeneathBits,
                        static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy) * sizeof(DWORD));
        }
    } else {
        bMade = m_bmpAnimMenu.CreateCompatibleBitmap(pDC, size.cx, size.cy);
        if (bMade) {
            CBitmap* pOld = dcMenu.SelectObject(&m_bmpAnimMenu);
            dcMenu.BitBlt(0, 0, size.cx, size.cy, pBeneath, 0, 0, SRCCOPY);
            dcMenu.SelectObject(pOld);
        }
    }
    if (pOldBeneath != nullptr)
        dcBeneath.SelectObject(pOldBeneath);
    if (!bMade) {
        // The next tick tries again.
        FreeAnimationImages();
        return FALSE;
    }

    CBitmap* pOldMenu = dcMenu.SelectObject(&m_bmpAnimMenu);
    DrawMenu(&dcMenu);
    // The hidden bar paints its items where it lies in the popup.
    CRect rectBar;
    m_wndMenuBar.GetWindowRect(rectBar);
    ScreenToClient(rectBar);
    CDC dcBar;
    CBitmap bmpBar;
    if (!rectBar.IsRectEmpty() && dcBar.CreateCompatibleDC(pDC) &&
        bmpBar.CreateCompatibleBitmap(pDC, rectBar.Width(), rectBar.Height())) {
        CBitmap* pOldBar = dcBar.SelectObject(&bmpBar);
        m_wndMenuBar.DoPaint(&dcBar);
        dcMenu.BitBlt(rectBar.left, rectBar.top, rectBar.Width(), rectBar.Height(), &dcBar, 0, 0, SRCCOPY);
        dcBar.SelectObject(pOldBar);
    }
    dcMenu.SelectObject(pOldMenu);
    return TRUE;
}

void CQXVPPopupMenu::FreeAnimationImages() {
    for (CBitmap* pBitmap : {&m_bmpAnimBeneath, &m_bmpAnimMenu, &m_bmpAnimFrame})
        pBitmap->DeleteObject();
    m_pAnimBeneathBits = m_pAnimMenuBits = m_pAnimFrameBits = nullptr;
}

void CQXVPPopupMenu::DrawAnimation(CDC* pDC) {
    if (m_bmpAnimMenu.GetSafeHandle() == nullptr && !MakeAnimationImages(pDC))
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    const CSize size = rectClient.Size();
    CDC dcMem;
    if (!dcMem.CreateCompatibleDC(pDC))
        return;
    const size_t nPixels = static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy);

    if (s_nAnimationType == popupmenu::kAnimationFade) {
        const int nPercent = std::clamp(m_animation.fadePercent, 0, 100);
        for (size_t i = 0; i < nPixels; ++i)
            m_pAnimFrameBits[i] = PixelOfColor(CQXVPDrawManager::MixColors(
                ColorOfPixel(m_pAnimMenuBits[i]), ColorOfPixel(m_pAnimBeneathBits[i]), nPercent));
        CBitmap* pOld = dcMem.SelectObject(&m_bmpAnimFrame);
        pDC->BitBlt(0, 0, size.cx, size.cy, &dcMem, 0, 0, SRCCOPY);
        dcMem.SelectObject(pOld);
        return;
    }

    // The part shown so far, from the menu's top-left corner, lies at the edge next to the button.
    const CSize part(std::min(m_animation.size.cx, size.cx), std::min(m_animation.size.cy, size.cy));
    const CPoint at(m_bAnimateRight ? 0 : size.cx - part.cx, m_bAnimateDown ? 0 : size.cy - part.cy);
    if (m_pAnimFrameBits == nullptr) {
        CBitmap* pOld = dcMem.SelectObject(&m_bmpAnimMenu);
        pDC->BitBlt(at.x, at.y, part.cx, part.cy, &dcMem, 0, 0, SRCCOPY);
        dcMem.SelectObject(pOld);
        return;
    }
    // The rest of the window keeps showing the screen beneath; the frame is put together off screen
    // so it shows in one copy.
    std::memcpy(m_pAnimFrameBits, m_pAnimBeneathBits, nPixels * sizeof(DWORD));
    for (int y = 0; y < part.cy; ++y)
        std::memcpy(m_pAnimFrameBits + static_cast<size_t>(at.y + y) * size.cx + at.x,
                    m_pAnimMenuBits + static_cast<size_t>(y) * size.cx,
                    static_cast<size_t>(part.cx) * sizeof(DWORD));
    CBitmap* pOld = dcMem.SelectObject(&m_bmpAnimFrame);
    pDC->BitBlt(0, 0, size.cx, size.cy, &dcMem, 0, 0, SRCCOPY);
    dcMem.SelectObject(pOld);
}
