#pragma once
// CQXVPOutlookButton: a page button of an outlook bar pane: a large image with its label under it.
// Its image is an index into the image store all outlook bar panes share, so it never involves the
// command manager, and it can only be dropped on an outlook bar pane. The pane sizes and draws it
// as in a vertical bar; that is the only way it is ever measured or drawn.

#include "ui/toolbars/ToolbarButton.h"

class CQXVPOutlookBarPane;

class CQXVPOutlookButton : public CQXVPToolbarButton {
    DECLARE_SERIAL(CQXVPOutlookButton)
public:
    QXVButtonFacts GetButtonFacts() const override;

    CQXVPOutlookButton() = default;

    BOOL CanBeDropped(CQXVPToolBar* pToolbar) override;
    void OnDraw(CDC* pDC, const CRect& rect, CQXVPToolBarImages* pImages, BOOL bHorz, BOOL bCustomizeMode,
                BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons) override;
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    void OnChangeParentWnd(CWnd* pWndParent) override;
    // Stores the index into the panes' shared store, and nothing else.
    void SetImage(int iImage) override;

    CQXVPOutlookBarPane* GetPane() const { return m_pWndParentBar; }
    BOOL IsTextFits() const { return m_bIsWholeText; }

    // The pane that holds the button and the size of its large images, set by the pane.
    CQXVPOutlookBarPane* m_pWndParentBar = nullptr;
    CSize m_sizeImage{0, 0};

protected:
    BOOL m_bIsWholeText = TRUE;

private:
    COLORREF LabelColor(BOOL bHighlight) const;
};
