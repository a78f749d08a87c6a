#pragma once
// CHelpComboBoxButton: an editable toolbar combo without image that shows a prompt in grey while
// its edit is empty and has not the focus. User-interface thread only.

#include "ui/toolbars/ToolbarComboBoxButton.h"

class CHelpComboBoxButton : public CQXVPToolbarComboBoxButton {
    DECLARE_SERIAL(CHelpComboBoxButton)

public:
    CHelpComboBoxButton() = default;
    CHelpComboBoxButton(UINT uiID, int iWidth, LPCTSTR lpszPrompt);

    // After the combo's fields: the prompt.
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CQXVPToolbarButton& src) override;
    CString GetPrompt() const override;

protected:
    CString m_strPrompt;
};
