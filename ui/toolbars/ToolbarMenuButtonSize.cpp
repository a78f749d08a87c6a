// How much room a menu button takes: its arrow part, and on a popup its image column and the
// accelerator text of its command.

#include "platform/afx/AfxWin.h"
#include "platform/afx/FrameWnd.h"
#include "ui/foundation/GlyphImages.h"
#include "ui/foundation/VisualManager.h"
#include "ui/toolbars/KeyHelper.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/ToolBar.h"
#include "ui/toolbars/ToolbarMenuButton.h"

CSize CQXVPToolbarMenuButton::GlyphSize() {
    CQXVPGlyphImages::Load();
    const CSize size = CQXVPGlyphImages::GetImageSize();
    return CQXVPToolBar::IsLargeIcons() ? CSize(size.cx * 2, size.cy * 2) : size;
}

SIZE CQXVPToolbarMenuButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) {
    m_bSizeHorz = bHorz;
    if (!m_bVisible)
        return CSize(0, 0);
    int iArrow = 0;
    if (m_bDrawDownArrow || m_bMenuMode)
        iArrow = (bHorz ? GlyphSize().cx : GlyphSize().cy) - 1;

    // A menu line shows the key its command has now in the frame's accelerators, whatever the
    // menu's own text says.
    if (m_bMenuMode && HasCommand() && !(m_nID >= 0xF000 && m_nID <= 0xF1EF)) {
        CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
        if (pFrame == nullptr && m_pWndParent != nullptr)
            pFrame = m_pWndParent->GetTopLevelFrame();
        // A popup menu is a frame of its own; the keys are those of the frame it belongs to.
        if (auto* pPopup = DYNAMIC_DOWNCAST(CQXVPPopupMenu, pFrame))
            pFrame = pPopup->GetTopLevelFrame();
        if (pFrame != nullptr) {
            const int iTab = m_strText.Find(L'\t');
            if (iTab >= 0)
                m_strText = m_strText.Left(iTab);
            if (CString strKey; CQXVPKeyHelper::FindDefaultAccelerator(m_nID, strKey, pFrame, TRUE))
                m_strText += L"\t" + strKey;
        }
    }

    CSize size = CQXVPToolbarButton::OnCalculateSize(pDC, sizeDefault, bHorz);
    (bHorz ? size.cx : size.cy) += iArrow;
    if (m_bMenuMode) {
        size.cx += CQXVPToolBar::GetMenuImageSize().cx + 6;
        // Every line of a popup is as high as its bar's rows.
        if (const CQXVPToolBar* pBar = DYNAMIC_DOWNCAST(CQXVPToolBar, m_pWndParent); pBar != nullptr)
            size.cy = pBar->GetRowHeight();
    } else {
        (bHorz ? size.cx : size.cy) += 2 * VisualManagerInstance()->GetMenuButtonPadding();
    }
    return size;
}
