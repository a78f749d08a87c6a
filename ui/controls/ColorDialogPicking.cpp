// The colour dialog picking a colour from the screen: a window over the whole screen catches the
// pointer, and a loop of the dialog's own runs until a click, Enter or Escape.

#include "platform/afx/AfxMsg.h"
#include "platform/afx/AfxWin.h"
#include "ui/controls/ColorDialog.h"
#include "ui/controls/ColorDialogScreenWnd.h"

void CQXVPColorDialog::OnColorSelect() {
    if (m_bPickerMode)
        return;
    m_bPickerMode = TRUE;
    ::SetCursor(m_hcurPicker);

    CScreenWnd wndScreen;
    if (!wndScreen.Create(this, m_hcurPicker)) {
        m_bPickerMode = FALSE;
        return;
    }
    ::SetForegroundWindow(m_hWnd);
    ::BringWindowToTop(m_hWnd);
    ::SetCapture(m_hWnd);

    RunPicking();

    ::ReleaseCapture();
    wndScreen.DestroyWindow();
    m_bPickerMode = FALSE;
}

void CQXVPColorDialog::RunPicking() {
    const COLORREF colorSaved = m_NewColor;
    CWinThread* pThread = AfxGetThread();
    bool bBusy = true;
    // The dialog may be ended meanwhile (closed from outside); picking ends with it.
    while (m_bPickerMode && ContinueModal()) {
        MSG msg;
        if (bBusy && !::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            // The queue ran dry: the dialog hears it as in its own modal loop.
            SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, 0);
            bBusy = false;
            continue;
        }
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            // The program is ending: the loops outside this one must hear it too.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        bBusy = true;
        if (msg.message == WM_KEYDOWN) {
            if (msg.wParam == VK_RETURN) {
                m_bPickerMode = FALSE;
            } else if (msg.wParam == VK_ESCAPE) {
                SetNewColor(colorSaved);
                m_bPickerMode = FALSE;
            }
            continue;
        }
        if (!(pThread != nullptr ? pThread->PreTranslateMessage(&msg)
                                 : WalkPreTranslateTree(nullptr, &msg))) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        if (pThread != nullptr)
            pThread->OnIdle(0);
    }
}

BOOL CQXVPColorDialog::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    if (m_bPickerMode) {
        ::SetCursor(m_hcurPicker);
        return TRUE;
    }
    return CQXVPDialog::OnSetCursor(pWnd, nHitTest, message);
}

void CQXVPColorDialog::OnMouseMove(UINT nFlags, CPoint point) {
    if (m_bPickerMode) {
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        HDC hDC = ::GetDC(nullptr);
        const COLORREF color = ::GetPixel(hDC, ptScreen.x, ptScreen.y);
        ::ReleaseDC(nullptr, hDC);
        SetNewColor(color);
    }
    CQXVPDialog::OnMouseMove(nFlags, point);
}

void CQXVPColorDialog::OnLButtonDown(UINT nFlags, CPoint point) {
    if (m_bPickerMode) {
        m_bPickerMode = FALSE;
        SetPageOne(GetRValue(m_NewColor), GetGValue(m_NewColor), GetBValue(m_NewColor));
        SetPageTwo(GetRValue(m_NewColor), GetGValue(m_NewColor), GetBValue(m_NewColor));
    }
    CQXVPDialog::OnLButtonDown(nFlags, point);
}
