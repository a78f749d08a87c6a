#pragma once
// CQXVPToolbarMenuButtonsButton: one of the maximised document window's minimise, restore and close
// buttons at the right end of the menu bar. The menu bar turns its click into the system command it
// stands for, sent to the active document window. It is neither stored with the toolbar state nor
// editable, so it has no stored form of its own.

#include "ui/toolbars/ToolbarButton.h"

class CQXVPToolbarMenuButtonsButton : public CQXVPToolbarButton {
    DECLARE_DYNCREATE(CQXVPToolbarMenuButtonsButton)
public:
    CQXVPToolbarMenuButtonsButton() = default;
    // uiCmdId is SC_MINIMIZE, SC_RESTORE or SC_CLOSE.
    explicit CQXVPToolbarMenuButtonsButton(UINT uiCmdId);

    // Nothing of the button goes into a stored toolbar.
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CQXVPToolbarButton& src) override;
    // The look's glyph of the system command.
    void OnDraw(CDC* pDC, const CRect& rect, CQXVPToolBarImages* pImages, BOOL bHorz, BOOL bCustomizeMode,
                BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons) override;
    // The size of a menu bar button; the menu bar places it with its own measured size.
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    void OnCancelMode() override {}
    BOOL IsEditable() const override { return FALSE; }
    BOOL CanBeStored() const override { return FALSE; }

    UINT GetSysCommand() const { return m_uiSystemCommand; }

protected:
    UINT m_uiSystemCommand = 0;
};
