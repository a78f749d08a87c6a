/*
 * A button that holds only a system command id and leaves its glyph to the visual manager and its
 * size to the system metrics.
 */
#include "ui/toolbars/ToolbarMenuButtonsButton.h"

#include "platform/user/SystemApi.h"
#include "ui/foundation/VisualManager.h"

// Dynamic creation uses the default constructor, so the id is 0 until CopyFrom brings one.
IMPLEMENT_DYNCREATE(CQXVPToolbarMenuButtonsButton, CQXVPToolbarButton)

CQXVPToolbarMenuButtonsButton::CQXVPToolbarMenuButtonsButton(UINT uiCmdId) : m_uiSystemCommand(uiCmdId) {}

void CQXVPToolbarMenuButtonsButton::Serialize(CArchive&) {}

void CQXVPToolbarMenuButtonsButton::CopyFrom(const CQXVPToolbarButton& src) {
    CQXVPToolbarButton::CopyFrom(src);
    // A source of another class leaves the id as it was. The const_cast only satisfies the macro;
    // the source is just read.
    if (const auto* pSource =
            DYNAMIC_DOWNCAST(CQXVPToolbarMenuButtonsButton, const_cast<CQXVPToolbarButton*>(&src)))
        m_uiSystemCommand = pSource->m_uiSystemCommand;
}

SIZE CQXVPToolbarMenuButtonsButton::OnCalculateSize(CDC*, const CSize&, BOOL) {
    return CSize(::GetSystemMetrics(SM_CXMENUSIZE), ::GetSystemMetrics(SM_CYMENUSIZE));
}

void CQXVPToolbarMenuButtonsButton::OnDraw(CDC* pDC, const CRect& rect, CQXVPToolBarImages*, BOOL, BOOL,
                                           BOOL bHighlight, BOOL, BOOL) {
    VisualManagerInstance()->OnDrawMenuSystemButton(pDC, rect, m_uiSystemCommand, m_nStyle, bHighlight);
}
