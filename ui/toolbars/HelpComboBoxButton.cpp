/*
 * Carries the prompt text with the button through archives and copies, the base combo handling its
 * own fields first each time; a null prompt is stored as an empty string.
 */
#include "ui/toolbars/HelpComboBoxButton.h"

#include "ui/foundation/SerialSchemas.h"

IMPLEMENT_SERIAL(CHelpComboBoxButton, CQXVPToolbarComboBoxButton, QXVSerialSchemaOf("CHelpComboBoxButton"))

CHelpComboBoxButton::CHelpComboBoxButton(UINT uiID, int iWidth, LPCTSTR lpszPrompt)
    : CQXVPToolbarComboBoxButton(uiID, -1, CBS_DROPDOWN, iWidth),
      m_strPrompt(lpszPrompt == nullptr ? L"" : lpszPrompt) {}

void CHelpComboBoxButton::Serialize(CArchive& ar) {
    CQXVPToolbarComboBoxButton::Serialize(ar);
    if (ar.IsStoring())
        ar << m_strPrompt;
    else
        ar >> m_strPrompt;
}

void CHelpComboBoxButton::CopyFrom(const CQXVPToolbarButton& src) {
    CQXVPToolbarComboBoxButton::CopyFrom(src);
    // A source of another class has no prompt to give, so this button keeps its own.
    if (const auto* pSource = DYNAMIC_DOWNCAST(const CHelpComboBoxButton, &src); pSource != nullptr)
        m_strPrompt = pSource->m_strPrompt;
}

CString CHelpComboBoxButton::GetPrompt() const {
    return m_strPrompt;
}
