// The drop-down toolbar: always locked, and in the frame the bar the pointer chooses a command in.

#include "ui/toolbars/DropDownToolBar.h"

#include "platform/afx/AfxMsg.h"
#include "ui/foundation/SerialSchemas.h"
#include "ui/toolbars/DropDownFrame.h"
#include "ui/toolbars/DropDownToolbarButton.h"
#include "ui/toolbars/ToolbarButton.h"

// Runs the copy of a drop-down toolbar that an open frame shows. TakeFrom fills the copy from the
// source bar; pointer moves then show the button under the pointer as pressed, and the release
// goes to the base class with that button as the captured one. OnSendCommand makes the chosen
// command the opening button's current one, posts it and asks the frame to close. A bar without a
// frame declines every command there.
IMPLEMENT_SERIAL(CQXVPDropDownToolBar, CQXVPToolBar, QXVSerialSchemaOf("CQXVPDropDownToolBar"))

BEGIN_MESSAGE_MAP(CQXVPDropDownToolBar, CQXVPToolBar)
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CQXVPDropDownToolBar::CQXVPDropDownToolBar() {
    m_bLocked = TRUE;
}

BOOL CQXVPDropDownToolBar::LoadBitmapEx(const CQXVPToolBarParams& params, BOOL) {
    // TakeFrom hands on only the locked strips, so images loaded any other way would not reach the
    // copy in the frame.
    return CQXVPToolBar::LoadBitmapEx(params, TRUE);
}

BOOL CQXVPDropDownToolBar::LoadToolBarEx(UINT uiToolbarResID, CQXVPToolBarParams& params, BOOL) {
    return CQXVPToolBar::LoadToolBarEx(uiToolbarResID, params, TRUE);
}

void CQXVPDropDownToolBar::OnUpdateCmdUI(CFrameWnd*, BOOL bDisableIfNoHndler) {
    UpdateButtonsCmdUI(GetCommandTarget(), bDisableIfNoHndler);
}

// Nothing is cleared first, so the copy has to be empty: a second call would insert the source's
// buttons again.
void CQXVPDropDownToolBar::TakeFrom(CQXVPDropDownToolBar& source) {
    source.m_ImagesLocked.CopyTo(m_ImagesLocked);
    source.m_ColdImagesLocked.CopyTo(m_ColdImagesLocked);
    source.m_DisabledImagesLocked.CopyTo(m_DisabledImagesLocked);
    m_sizeButtonLocked = source.m_sizeButtonLocked;
    m_sizeImageLocked = source.m_sizeImageLocked;
    m_sizeCurButtonLocked = source.m_sizeCurButtonLocked;
    m_sizeCurImageLocked = source.m_sizeCurImageLocked;
    m_bShowTextLabels = source.m_bShowTextLabels;
    for (int i = 0; i < source.GetCount(); ++i)
        InsertButtonCopy(*source.GetButton(i));
}

// ---- The pointer in the frame ----

void CQXVPDropDownToolBar::OnMouseMove(UINT, CPoint point) {
    // Windows can send a mouse move without any movement.
    if (point == m_ptLastMouse)
        return;
    // The hot button is the one the release would choose: it shows pressed.
    const int iOld = m_iHighlighted;
    // TrackHot may change m_iHighlighted, hence the index saved before it. Going from button 2 to
    // button 3 takes TBBS_PRESSED off 2 and sets it on 3.
    TrackHot(point);
    if (m_iHighlighted == iOld)
        return;
    if (CQXVPToolbarButton* pOld = ButtonAt(iOld)) {
        pOld->m_nStyle &= ~TBBS_PRESSED;
        InvalidateButton(iOld);
    }
    if (CQXVPToolbarButton* pHot = ButtonAt(m_iHighlighted)) {
        pHot->m_nStyle |= TBBS_PRESSED;
        InvalidateButton(m_iHighlighted);
    }
    UpdateWindow();
}

void CQXVPDropDownToolBar::OnLButtonUp(UINT nFlags, CPoint point) {
    CRect rectClient;
    GetClientRect(rectClient);
    // A release outside chooses nothing: the base handler, which could send a command, is skipped.
    if (m_pFrame != nullptr && !IsCustomizeMode() && !rectClient.PtInRect(point)) {
        ReturnCapture();
        m_pFrame->Close();
        return;
    }
    // The button went down on the bar that opened the frame; the hot one here is the one let go of.
    if (CQXVPToolbarButton* pHot = ButtonAt(m_iHighlighted)) {
        pHot->m_nStyle &= ~TBBS_PRESSED;
        m_iButtonCapture = m_iHighlighted;
    }
    CQXVPToolBar::OnLButtonUp(nFlags, point);
}

BOOL CQXVPDropDownToolBar::OnSendCommand(const CQXVPToolbarButton* pButton) {
    if (pButton == nullptr || (pButton->m_nStyle & TBBS_DISABLED) != 0 || pButton->m_nID == 0 ||
        pButton->m_nID == static_cast<UINT>(-1))
        return FALSE;
    if (m_pFrame == nullptr)
        return FALSE;
    // The button may be gone by now; its destructor clears this pointer.
    if (CQXVPDropDownToolbarButton* pParentButton = m_pFrame->GetParentButton())
        pParentButton->SetDefaultCommand(pButton->m_nID);
    PostCommand(pButton->m_nID);
    m_pFrame->Close();
    return TRUE;
}
