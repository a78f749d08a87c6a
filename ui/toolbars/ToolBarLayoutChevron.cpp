// The toolbar's chevron: enabling it, keeping it the last button, and the toolbar options its
// floating frame offers.

#include "ui/toolbars/ToolBar.h"

#include "ui/toolbars/CustomizeButton.h"
#include "ui/toolbars/ToolbarButton.h"

#include <algorithm>

void CQXVPToolBar::EnableCustomizeButton(BOOL bEnable, UINT uiCustomizeCmd, const CString& strCustomizeText,
                                         BOOL bQuickCustomize) {
    // The fields are set first because KeepChevronAtEnd reads them: it does nothing while
    // m_bCustomizeButton is off and builds a missing chevron from the command and text. The
    // setters below bring a chevron that already existed up to date.
    m_bQuickMenu = bQuickCustomize;
    m_bCustomizeButton = bEnable;
    m_uiCustomizeCmd = uiCustomizeCmd;
    m_strCustomizeText = strCustomizeText;
    if (bEnable) {
        KeepChevronAtEnd();
        CCustomizeButton* pChevron = GetCustomizeButton();
        pChevron->SetCustomizeCmdId(static_cast<int>(uiCustomizeCmd));
        pChevron->SetCustomizeText(strCustomizeText);
    } else if (GetCustomizeButton() != nullptr) {
        m_Buttons.back()->OnCancelMode();
        m_Buttons.pop_back();
        // The indices that stood on the chevron stand on nothing now.
        for (int* pIndex : {&m_iSelected, &m_iButtonCapture, &m_iHighlighted}) {
            if (*pIndex >= GetCount())
                *pIndex = -1;
        }
    }
    AdjustDockingLayout();
}

// Looks at the last button only. After buttons are added behind the chevron this answers null
// until KeepChevronAtEnd has run.
CCustomizeButton* CQXVPToolBar::GetCustomizeButton() const {
    return m_Buttons.empty() ? nullptr : DYNAMIC_DOWNCAST(CCustomizeButton, m_Buttons.back().get());
}

void CQXVPToolBar::KeepChevronAtEnd() {
    if (!m_bCustomizeButton)
        return;
    const auto it = std::find_if(m_Buttons.begin(), m_Buttons.end(), [](const auto& pButton) {
        return pButton->IsKindOf(RUNTIME_CLASS(CCustomizeButton));
    });
    if (it != m_Buttons.end()) {
        // Moves the chevron to the end and keeps the others in order: A, chevron, B, C becomes A,
        // B, C, chevron. A chevron already at the end stays put.
        std::rotate(it, it + 1, m_Buttons.end());
        return;
    }
    m_Buttons.push_back(
        std::make_unique<CCustomizeButton>(static_cast<int>(m_uiCustomizeCmd), m_strCustomizeText));
    m_Buttons.back()->OnChangeParentWnd(this);
}

BOOL CQXVPToolBar::OffersToolbarOptions() const {
    return m_bQuickMenu && GetCustomizeButton() != nullptr;
}

BOOL CQXVPToolBar::ShowToolbarOptions(CWnd* pFrame, CPoint ptScreen) {
    return CCustomizeButton::ShowToolbarOptions(this, pFrame, ptScreen);
}
