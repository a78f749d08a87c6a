#pragma once
// A framework list whose header records how it drew its items at the last paint: which item was
// drawn pressed or highlighted and with which font, as the look was asked to draw them. The rows
// carry their own text as item data, so that comparing two rows compares their names.

#include "platform/gdi/DC.h"
#include "ui/controls/ListCtrl.h"

#include <cwchar>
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
    // Rows of one text each in the first column, the text kept as the row's data.
    void AddRows(const std::vector<std::wstring>& names) {
        m_names = names;
        for (size_t i = 0; i < m_names.size(); ++i) {
            const int row = InsertItem(static_cast<int>(i), m_names[i].c_str());
            SetItemData(row, reinterpret_cast<DWORD_PTR>(m_names[i].c_str()));
        }
    }
    std::vector<std::wstring> RowTexts() const {
        std::vector<std::wstring> texts;
        for (int i = 0; i < GetItemCount(); ++i)
            texts.emplace_back(GetItemText(i, 0).GetString());
        return texts;
    }

    int OnCompareItems(LPARAM lParam1, LPARAM lParam2, int iColumn) override {
        comparedColumns.push_back(iColumn);
        return std::wcscmp(reinterpret_cast<const wchar_t*>(lParam1),
                           reinterpret_cast<const wchar_t*>(lParam2));
    }

private:
    std::vector<std::wstring> m_names;
};

} // namespace uicontrolstest
