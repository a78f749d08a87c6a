// The pane's part of the search parameter file: the two dates, the texts of the edits and the
// combo boxes, and the groups' collapsed states, in that order.

#include "app/ExtendedOptionsPanel.h"

#include "platform/base/Archive.h"

namespace {

void StoreDate(CArchive& ar, const CQXVPDateTimeCtrl& wndPicker) {
    COleDateTime date(wndPicker.GetDate());
    date.SetStatus(COleDateTime::valid);
    ar << date;
}

// A date that is not a valid day of the calendar leaves the picker as it was.
void LoadDate(CArchive& ar, CQXVPDateTimeCtrl& wndPicker) {
    COleDateTime date;
    ar >> date;
    if (date.GetStatus() == COleDateTime::valid && COleDateTime(date.m_dt).GetStatus() == COleDateTime::valid)
        wndPicker.SetDate(date.m_dt);
}

CString TextOf(const CWnd& wnd) {
    CString strText;
    wnd.GetWindowText(strText);
    return strText;
}

// Selects the first item that begins with the text; none when no item does, or when the text is
// empty, which is how a combo box without a selection was stored.
void SelectStored(CComboBox& wndCombo, const CString& strText) {
    if (strText.IsEmpty() || wndCombo.SelectString(-1, strText) == CB_ERR)
        wndCombo.SetCurSel(-1);
}

} // namespace

void CExtendedOptionsPanel::Serialize(CArchive& ar) {
    const int groups[] = {m_nSizeGroup, m_nShareGroup, m_nDateGroup, m_nTextGroup};
    if (ar.IsStoring()) {
        StoreDate(ar, m_wndDateFrom);
        StoreDate(ar, m_wndDateTo);
        const CWnd* texts[] = {&m_wndText,     &m_wndSizeNumber, &m_wndSizeUnit,
                               &m_wndSizeMode, &m_wndShareMask,  &m_wndDateKind};
        for (const CWnd* pWnd : texts)
            ar << TextOf(*pWnd);
        for (int nGroup : groups)
            ar << static_cast<DWORD>(IsCollapsed(nGroup));
        return;
    }

    LoadDate(ar, m_wndDateFrom);
    LoadDate(ar, m_wndDateTo);
    CString strText;
    ar >> strText;
    m_wndText.SetWindowText(strText);
    ar >> strText;
    m_wndSizeNumber.SetWindowText(strText);
    ar >> strText;
    SelectStored(m_wndSizeUnit, strText);
    ar >> strText;
    SelectStored(m_wndSizeMode, strText);
    ar >> strText;
    m_wndShareMask.SetWindowText(strText);
    ar >> strText;
    SelectStored(m_wndDateKind, strText);
    for (int nGroup : groups) {
        DWORD dwCollapsed = 0;
        ar >> dwCollapsed;
        SetCollapsed(nGroup, dwCollapsed != 0);
    }
}
