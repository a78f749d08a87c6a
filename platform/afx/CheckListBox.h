#pragma once
// CCheckListBox: an owner-drawn list box with a check box before each item. A click on the box,
// or Space, changes the check as the check style says and tells the parent CLBN_CHKCHANGE.

#include "platform/afx/ListBox.h"
#include "platform/base/Rect.h"

#include <vector>

constexpr UINT CLBN_CHKCHANGE = 40;

class CCheckListBox : public CListBox {
    DECLARE_DYNAMIC(CCheckListBox)
public:
    CCheckListBox() = default;

    // Adds the owner drawing with strings the check boxes need.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) override;

    // BS_CHECKBOX, BS_AUTOCHECKBOX (the default), BS_3STATE or BS_AUTO3STATE; the manual styles
    // leave the check to the program. Also makes the items tall enough for the box.
    void SetCheckStyle(UINT nStyle);
    UINT GetCheckStyle() const { return m_nStyle; }
    void SetCheck(int nIndex, int nCheck);
    int GetCheck(int nIndex) const;
    void Enable(int nIndex, BOOL bEnabled = TRUE);
    BOOL IsEnabled(int nIndex) const;
    // The check box's place in an item's rectangle.
    CRect OnGetCheckPosition(CRect rectItem, CRect rectCheckBox);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

protected:
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    LRESULT OnAddString(WPARAM wParam, LPARAM lParam);
    LRESULT OnInsertString(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeleteString(WPARAM wParam, LPARAM lParam);
    LRESULT OnResetContent(WPARAM wParam, LPARAM lParam);
    // The item under the point (client coordinates), -1 for none, and whether the point is on its
    // check box; for lists that judge a click before it reaches the box.
    int CheckFromPoint(CPoint point, BOOL& bInCheck) const;
    DECLARE_MESSAGE_MAP()

private:
    struct CheckState {
        int check = 0;
        bool enabled = true;
    };
    static constexpr int kBoxSize = 13;
    static constexpr int kBoxMargin = 2;

    bool Valid(int nIndex) const { return nIndex >= 0 && nIndex < static_cast<int>(m_states.size()); }
    LRESULT Inserted(LRESULT index);
    // The user asked to change the item's check: the auto styles step it and the parent hears.
    void UserToggle(int nIndex);
    void InvalidateCheck(int nIndex);
    int MinItemHeight() const { return kBoxSize + 2 * kBoxMargin; }

    UINT m_nStyle = BS_AUTOCHECKBOX;
    std::vector<CheckState> m_states; // one per item, in the list's order
};
