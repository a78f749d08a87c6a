#pragma once
// The list view ("SysListView32") in report view: rows of sub-item texts under a header child
// (id 0), with selection, focus, sorting, finding, custom drawing and label editing. Every row
// has the same height, so a paint touches only the rows in sight however many there are.

#include "platform/controls/ListViewBatch.h"
#include "platform/controls/ListViewRows.h"
#include "platform/controls/ListViewTexts.h"
#include "platform/controls/TypeAhead.h"
#include "platform/user/User.h"

#include <string>
#include <vector>

namespace platform::controls {

class ListView {
public:
    ListView(HWND hwnd, const CREATESTRUCTW& cs);
    ~ListView();
    ListView(const ListView&) = delete;
    ListView& operator=(const ListView&) = delete;

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    // Space a cell keeps between its edges and its text; the first column's label keeps less.
    static constexpr int kCellMargin = 6;
    static constexpr int kLabelMargin = 2;

    // Plain data, so that a million of them move as one block when the table grows or sorts.
    struct Row {
        ListViewTexts::Record texts;
        LPARAM lParam = 0;
        int image = 0;
        UINT state = 0;
    };
    // A column as shown: its header item, its sub-item and its place.
    struct ColumnPlace {
        int column;
        int subItem;
        int format;
        int left;
        int right;
    };

    int Count() const { return static_cast<int>(m_rows.size()); }
    bool Valid(int item) const { return item >= 0 && item < Count(); }
    DWORD Style() const;
    bool HasFocus() const;

    // Set-up (ListView.cpp).
    LRESULT OnCreate();
    void SetFont(HFONT font, bool redraw);
    void Layout();
    LRESULT SetImageList(int which, HIMAGELIST list);
    HIMAGELIST ImageList(int which) const;

    // Items (ListViewItems.cpp).
    LRESULT InsertItem(const LVITEMW* item);
    LRESULT InsertRows(const LVROWSW* rows);
    // Makes room for `count` empty rows at `index`; the rows after it move down, and with them
    // the focus, the selection mark and the label being edited.
    void OpenRows(int index, int count);
    // Tells the parent of the rows from `index` on, once they are filled in, and shows them.
    void RowsInserted(int index);
    LRESULT SetItem(const LVITEMW* item);
    LRESULT GetItem(LVITEMW* item);
    LRESULT GetItemText(int item, LVITEMW* target);
    LRESULT SetItemText(int item, const LVITEMW* source);
    LRESULT DeleteItem(int item);
    LRESULT DeleteAllItems();
    // Sets a sub-item's stored text (or marks it a callback's).
    void StoreText(Row& row, int subItem, LPCWSTR text);
    // Once the texts that rows left behind outweigh those they hold, they move to a fresh store.
    void CompactTexts();
    // The text to show or compare: from the row, or from the parent for a callback text.
    std::wstring Text(int item, int subItem);
    int Image(int item);
    // Copies a sub-item's text into a caller's buffer the way every text query does; returns the
    // length copied. A stored text goes straight from its row: a list is read row by row.
    int CopyText(int item, int subItem, LPWSTR buffer, int size);
    LRESULT NotifyItem(UINT code, int item, int subItem, UINT newState, UINT oldState, UINT changed,
                       POINT pt = {});

    // State and selection (ListViewState.cpp).
    // Changes the masked state bits of one row (or all, for -1) with the change notifications.
    bool SetState(int item, UINT state, UINT mask);
    bool SetRowState(int item, UINT state, UINT mask);
    UINT GetState(int item, UINT mask) const;
    int GetNextItem(int start, UINT flags) const;
    // Selects exactly the rows from..to (either order) and nothing else.
    void SelectRange(int from, int to);
    void SelectOnly(int item);
    void SetFocusItem(int item);
    LRESULT SortItems(LPARAM lParamSort, PFNLVCOMPARE compare, bool byIndex);
    LRESULT SortItemsByKey(size_t count, const ULONGLONG* keys);
    // Puts the rows in the order given (oldIndex(i) is the old index of new place i, each old
    // index once), keeping the selection mark and the focus with their rows.
    template <class OldIndex> void Reorder(OldIndex oldIndex);
    LRESULT FindItem(int start, const LVFINDINFOW* find);

    // Columns (ListViewColumns.cpp).
    LRESULT InsertColumn(int column, const LVCOLUMNW* info);
    LRESULT SetColumn(int column, const LVCOLUMNW* info);
    LRESULT GetColumn(int column, LVCOLUMNW* info) const;
    LRESULT DeleteColumn(int column);
    LRESULT SetColumnWidth(int column, int width);
    int GetColumnWidth(int column) const;
    int ColumnCount() const { return static_cast<int>(m_subItems.size()); }
    std::vector<ColumnPlace> Places() const;
    int TextWidth(std::wstring_view text) const;
    LRESULT OnHeaderNotify(NMHDR* hdr);
    // The columns' widths or order changed: remeasure, repaint, and keep the scroll in range.
    void ColumnsChanged();

    // Geometry and scrolling (ListViewGeometry.cpp).
    int RowHeight() const { return m_rowHeight; }
    // The header's height and the client area as the last layout found them: rows come by the
    // million, and asking the window system for these once a row would cost more than the row.
    int HeaderHeight() const;
    RECT ListArea() const; // the client area below the header
    int CountPerPage() const;
    int RowTop(int item) const;
    int SmallIconWidth() const;
    int StateIconWidth() const;
    // The geometry calls take the columns' places when their caller has them already.
    bool ItemRect(int item, int code, RECT* rect) const { return ItemRect(item, code, rect, Places()); }
    bool ItemRect(int item, int code, RECT* rect, const std::vector<ColumnPlace>& places) const;
    bool SubItemRect(int item, int subItem, int code, RECT* rect) const;
    RECT RowBounds(int item, const std::vector<ColumnPlace>& places) const;
    RECT CellRect(int item, const ColumnPlace& place) const;
    int HitTest(LVHITTESTINFO* info, bool subItems) const;
    void EnsureVisible(int item, bool partialOk);
    void ScrollBy(int dx, int dy);
    void SetTopIndex(int top);
    void SetScrollX(int x);
    void InvalidateItem(int item);

    // Scroll bars (ListViewScrollBars.cpp).
    void UpdateScrollBars();
    // Rows come by the thousand: the bars catch up once the list's thread is idle again.
    void ScrollBarsLater();
    static UINT UpdateBarsMessage();
    void OnScroll(int bar, WORD request);

    // Painting (ListViewPaint.cpp).
    void Paint();
    LRESULT CustomDraw(NMLVCUSTOMDRAW& cd, DWORD stage);
    void PaintRow(HDC dc, int item, const std::vector<ColumnPlace>& places, const RECT& paint,
                  LRESULT prepaint);
    void PaintCell(HDC dc, int item, const std::vector<ColumnPlace>& places, const ColumnPlace& place,
                   UINT itemState, COLORREF text, COLORREF back);
    void PaintGridLines(HDC dc, const std::vector<ColumnPlace>& places, const RECT& area);

    // Keyboard and mouse (ListViewInput.cpp).
    void OnKeyDown(BYTE vk);
    // The parent hears of every key pressed in the list as LVN_KEYDOWN, those held with Alt too,
    // which it may take as shortcuts.
    void NotifyKeyDown(BYTE vk);
    int KeyTarget(BYTE vk) const;
    void OnChar(wchar_t ch);
    void MoveTo(int item, UINT modifiers);
    void OnButtonDown(POINT pt, bool right, bool doubleClick);
    void OnMouseMove(POINT pt);
    void OnButtonUp(POINT pt, bool right);
    LRESULT NotifyActivate(UINT code, const LVHITTESTINFO& hit);

    // Label editing (ListViewLabelEdit.cpp).
    HWND EditLabel(int item);
    void EndLabelEdit(bool commit);
    static LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hwnd;
    HWND m_header = nullptr;
    ListViewTexts m_texts; // outlives the rows, whose texts it holds
    ListViewRows<Row> m_rows;
    std::vector<int> m_subItems; // column -> its sub-item
    HFONT m_font = nullptr;
    int m_rowHeight = 17;
    RECT m_client{};        // as of the last WM_SIZE, style or font change
    int m_headerHeight = 0; // 0 while it is hidden
    HIMAGELIST m_images[3] = {};
    DWORD m_exStyle = 0;
    COLORREF m_bkColor;
    COLORREF m_textColor;
    COLORREF m_textBkColor;

    int m_focus = -1;
    int m_mark = -1; // the selection mark: where Shift extends from
    int m_selected = 0;
    int m_top = 0;
    int m_scrollX = 0;
    int m_columnsWidth = 0; // of all columns together
    bool m_updatingBars = false;
    bool m_barsPending = false;

    // The mouse between a press and its release.
    struct Press {
        bool active = false;
        bool right = false;
        POINT at{};
        LVHITTESTINFO hit{};
        bool deselectOthers = false; // a plain click on a selected row keeps the others until up
    };
    Press m_press;
    TypeAhead m_typeAhead;

    HWND m_edit = nullptr;
    int m_editItem = -1;
    bool m_ending = false;
};

} // namespace platform::controls
