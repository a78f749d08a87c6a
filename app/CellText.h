#pragma once
// CCellText: one cell's text of a list, read into a buffer kept from read to read, for whoever
// goes through a whole list cell by cell: a string made for every cell cost more than the work
// done with it. A text read stays valid until the next Read.

#include "platform/afx/ListCtrl.h"

#include <string_view>
#include <vector>

class CCellText {
public:
    // The cell's text; column -1 reads nothing and gives an empty text.
    std::wstring_view Read(const CListCtrl& list, int nRow, int nColumn);
    std::wstring_view Text() const { return {m_buffer.data(), static_cast<std::size_t>(m_nLength)}; }

private:
    std::vector<wchar_t> m_buffer = std::vector<wchar_t>(MAX_PATH + 1);
    int m_nLength = 0;
};
