#pragma once
// A framework list whose header records how it drew its items at the last paint: which item was
// drawn pressed or highlighted and with which font, as the look was asked to draw them. Its rows
// compare by the texts they show in the sorted column.

#include "platform/gdi/DC.h"
#include "ui/controls/ListCtrl.h"

#include <cwctype>
#include <string>
#include <vector>

namespace uicontrolstest {

class CRecordingHeader : public CQXVPHeaderCtrl {
public:
    struct Drawn {
        int item;
        BOOL pressed;
        BOOL highlighted;
    };
    std::vector<Drawn> drawn;
    HGDIOBJ font = nullptr;

    // The one item drawn in that state, -1 for none, -2 when several were.
    int OnlyItem(BOOL Drawn::*state) const {
        int found = -1;
        for (const Drawn& d : drawn)
            if (d.*state)
                found = found == -1 ? d.item : -2;
        return found;
    }
    int Highlighted() const { return OnlyItem(&Drawn::highlighted); }
    int Pressed() const { return OnlyItem(&Drawn::pressed); }

    void OnFillBackground(CDC* pDC) override {
        drawn.clear();
        CQXVPHeaderCtrl::OnFillBackground(pDC);
    }
    void OnDrawItem(CDC* pDC, int iItem, CRect rect, BOOL bIsPressed, BOOL bIsHighlighted) override {
        drawn.push_back(Drawn{iItem, bIsPressed, bIsHighlighted});
        font = ::GetCurrentObject(pDC->GetSafeHdc(), OBJ_FONT);
        CQXVPHeaderCtrl::OnDrawItem(pDC, iItem, rect, bIsPressed, bIsHighlighted);
    }
};

class CTestList : public CQXVPListCtrl {
public:
    CRecordingHeader header;
    // The columns each comparison was asked for.
    std::vector<int> comparedColumns;

    CQXVPHeaderCtrl& GetHeaderCtrl() override { return header; }
    void InitHeader() override { header.SubclassDlgItem(0, this); }

    BOOL Make(CWnd* pParent, const CRect& rect, UINT nID = 1001) {
        return Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, rect, pParent, nID);
    }
    // Rows of texts, a row's first text in the first column; each row keeps its texts, and its
    // place among the rows given as its data, so that sorting compares what the row shows.
    void AddRows(const std::vector<std::vector<std::wstring>>& rows) {
        m_rows = rows;
        for (size_t i = 0; i < m_rows.size(); ++i) {
            const int row = InsertItem(static_cast<int>(i), m_rows[i][0].c_str());
            SetItemData(row, i);
            for (size_t column = 1; column < m_rows[i].size(); ++column)
                SetItemText(row, static_cast<int>(column), m_rows[i][column].c_str());
        }
    }
    void AddRows(const std::vector<std::wstring>& names) {
        std::vector<std::vector<std::wstring>> rows;
        for (const std::wstring& name : names)
            rows.push_back({name});
        AddRows(rows);
    }
    std::vector<std::wstring> RowTexts() const {
        std::vector<std::wstring> texts;
        for (int i = 0; i < GetItemCount(); ++i)
            texts.emplace_back(GetItemText(i, 0).GetString());
        return texts;
    }

    // Texts that begin with a number ("5 007 KB") compare by that number, others as text.
    int OnCompareItems(LPARAM lParam1, LPARAM lParam2, int iColumn) override {
        comparedColumns.push_back(iColumn);
        const std::wstring& a = Cell(lParam1, iColumn);
        const std::wstring& b = Cell(lParam2, iColumn);
        if (!a.empty() && !b.empty() && std::iswdigit(a[0]) && std::iswdigit(b[0])) {
            const long long na = Number(a);
            const long long nb = Number(b);
            if (na != nb)
                return na < nb ? -1 : 1;
        }
        return a.compare(b) < 0 ? -1 : a == b ? 0 : 1;
    }

private:
    const std::wstring& Cell(LPARAM row, int column) const {
        static const std::wstring none;
        const auto& texts = m_rows[static_cast<size_t>(row)];
        return column >= 0 && static_cast<size_t>(column) < texts.size() ? texts[static_cast<size_t>(column)]
                                                                         : none;
    }
    static long long Number(const std::wstring& text) {
        long long value = 0;
        for (wchar_t c : text) {
            if (std::iswdigit(c))
                value = value * 10 + (c - L'0');
            else if (c != L' ')
                break;
        }
        return value;
    }

    std::vector<std::vector<std::wstring>> m_rows;
};

} // namespace uicontrolstest
