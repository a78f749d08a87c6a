#pragma once
// The tree view ("SysTreeView32"): items with texts, images, state images and data in a tree,
// expanded and collapsed by the parent's leave, with one selected item (the caret). Items live in
// one array and link to each other by index; an item's handle is its index, so handles are never
// reused while the control lives. The rows in sight are the expanded part of the tree in order,
// worked out again only when a paint or a query needs them after a change.

#include "platform/controls/CommCtrl.h"
#include "platform/controls/TypeAhead.h"
#include "platform/user/User.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::controls {

class TreeView {
public:
    TreeView(HWND hwnd, const CREATESTRUCTW& cs);
    ~TreeView();
    TreeView(const TreeView&) = delete;
    TreeView& operator=(const TreeView&) = delete;

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    using Index = std::uint32_t;
    static constexpr Index kNone = 0xFFFFFFFF;
    static constexpr Index kRoot = 0;
    static constexpr int kLabelPad = 2; // between a label's edges and its text
    static constexpr std::int8_t kChildrenFromTree = -2;

    struct Node {
        std::wstring text;
        LPARAM param = 0;
        int image = 0;
        int selectedImage = 0;
        UINT state = 0;
        Index parent = kNone;
        Index first = kNone;
        Index last = kNone;
        Index next = kNone;
        Index prev = kNone;
        int row = -1;                             // in m_rows while they are current
        std::int8_t children = kChildrenFromTree; // the cChildren the parent gave, if any
        bool alive = true;
    };

    static HTREEITEM Handle(Index index) {
        return reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(index));
    }
    bool Valid(Index index) const { return index != kRoot && index < m_nodes.size() && m_nodes[index].alive; }
    // kNone for a handle that names no live item; TVI_ROOT and null name the root when allowed.
    Index Find(HTREEITEM item, bool rootAllowed = false) const;
    DWORD Style() const;
    bool HasFocus() const;

    // Items (TreeView.cpp).
    LRESULT Insert(const TVINSERTSTRUCTW* insert);
    void Link(Index index, Index parent, Index after);
    void Unlink(Index index);
    Index SortedPlace(Index parent, const std::wstring& text) const; // the sibling to go after
    LRESULT Delete(HTREEITEM item);
    void DeleteChildren(Index parent);
    void DeleteSubtree(Index top);
    LRESULT GetItem(TVITEMW* item) const;
    LRESULT SetItem(const TVITEMW* item);
    bool HasChildren(Index index) const;
    LRESULT SortChildren(Index parent, bool recurse, PFNTVCOMPARE compare, LPARAM lParam);
    LRESULT NextItem(Index from, UINT code);
    LRESULT Notify(UINT code, UINT action, Index oldItem, Index newItem, POINT pt = {});
    void FillItem(Index index, TVITEMW& item) const;

    // Expansion, selection and the rows in sight (TreeViewState.cpp).
    LRESULT Expand(Index index, UINT action);
    bool Select(Index index, UINT cause);
    void SetDropHighlight(Index index);
    void Changed(bool rows);
    const std::vector<Index>& Rows();
    int RowOf(Index index);
    int Level(Index index) const;
    bool Shown(Index index) const; // every ancestor expanded
    void EnsureVisible(Index index);
    void SetTop(int top);
    int VisibleCount() const;
    int ClampTop(int top) const;

    // Geometry (TreeViewGeometry.cpp).
    int ContentLeft(Index index) const;
    int ImageWidth(int which) const;
    int StateWidth(Index index) const;
    int TextWidth(const std::wstring& text) const;
    RECT LabelRect(Index index, int row) const;
    LRESULT ItemRect(RECT* rect, bool textOnly);
    Index HitTest(TVHITTESTINFO* info);
    // The row height, measured when first needed after the font, images or fixed height changed:
    // a tree that is made and filled but never shown costs no font set-up.
    int ItemHeight() const;
    // Forgets the row height and the measuring DC's font.
    void Remeasure();
    // A DC holding the tree's font, for text widths.
    HDC MeasureDC() const;

    // Painting (TreeViewPaint.cpp).
    void Paint();
    void PaintRow(HDC dc, Index index, int row, const RECT& client);
    void PaintLines(HDC dc, Index index, int top);
    void PaintButton(HDC dc, int centreX, int centreY, bool expanded);

    // Keyboard and mouse (TreeViewInput.cpp).
    void OnKeyDown(BYTE vk);
    Index KeyTarget(BYTE vk);
    void OnChar(wchar_t ch);
    void ExpandAll(Index index);
    void OnButtonDown(POINT pt, bool right, bool doubleClick);

    // Scroll bars (TreeViewScrollBars.cpp).
    void UpdateScrollBars();
    void OnVScroll(WORD request);

    HWND m_hwnd;
    std::vector<Node> m_nodes;
    std::vector<Index> m_rows;
    bool m_rowsStale = true;
    bool m_scrollStale = true;
    size_t m_count = 0;
    Index m_caret = kNone;
    Index m_drop = kNone;
    int m_top = 0;
    int m_scrollX = 0;
    int m_indent = 19;
    mutable int m_itemHeight = 0; // 0 until measured
    int m_fixedHeight = -1;       // TVM_SETITEMHEIGHT's, or -1 for the font's and images'
    HFONT m_font = nullptr;
    mutable HDC m_measure = nullptr;
    mutable bool m_measureFontStale = true;
    HIMAGELIST m_normal = nullptr;
    HIMAGELIST m_state = nullptr;
    COLORREF m_textColor = CLR_NONE;
    COLORREF m_bkColor = CLR_NONE;
    TypeAhead m_typeAhead;
};

} // namespace platform::controls
