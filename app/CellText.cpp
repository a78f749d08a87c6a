#include "app/CellText.h"

std::wstring_view CCellText::Read(const CListCtrl& list, int nRow, int nColumn) {
    m_nLength = 0;
    if (nColumn < 0)
        return Text();
    // The buffer grows until the text no longer fills it.
    for (;;) {
        m_nLength = list.GetItemText(nRow, nColumn, m_buffer.data(), static_cast<int>(m_buffer.size()));
        if (m_nLength < static_cast<int>(m_buffer.size()) - 1)
            return Text();
        m_buffer.resize(m_buffer.size() * 2);
    }
}
