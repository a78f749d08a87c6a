#pragma once
// The header control ("SysHeader32"): a row of column headings that the user clicks and whose
// dividers the user drags; with HDS_DRAGDROP an item dragged along the row moves to where it is
// dropped. Items are kept by index; the order array says where each is shown.

#include "platform/controls/CommCtrl.h"
#include "platform/user/User.h"

#include <string>
#include <vector>

namespace platform::controls {

class Header {
public:
    Header(HWND hwnd, const CREATESTRUCTW& cs);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    // The height the header wants with its font.
    static int PreferredHeight(HFONT font);

private:
    struct Item {
        std::wstring text;
        int width = 0;
        int format = HDF_LEFT | HDF_STRING;
        LPARAM lParam = 0;
        int image = -1;
        HBITMAP bitmap = nullptr;
    };

    int Count() const { return static_cast<int>(m_items.size()); }
    bool Valid(int index) const { return index >= 0 && index < Count(); }

    // Messages.
    LRESULT InsertItem(int index, const HDITEMW* item);
    LRESULT DeleteItem(int index);
    LRESULT GetItem(int index, HDITEMW* item) const;
    LRESULT SetItem(int index, const HDITEMW* item);
    LRESULT Layout(HDLAYOUT* layout) const;
    LRESULT GetItemRect(int index, RECT* rect) const;
    LRESULT SetOrderArray(int count, const int* order);
    LRESULT GetOrderArray(int count, int* order) const;
    void Apply(Item& target, const HDITEMW& source, UINT mask);

    // Geometry: the item's rectangle in the client area, from the order.
    RECT ItemRect(int index) const;
    int HitTest(POINT pt, UINT* flags) const;

    // Painting (HeaderPaint.cpp).
    void Paint();
    void DrawItem(HDC dc, int index, const RECT& rect, bool pressed) const;
    void DrawMovingItem(HDC dc) const;

    // The mouse (HeaderMouse.cpp).
    void OnButtonDown(POINT pt, bool doubleClick);
    void OnMouseMove(POINT pt);
    void OnButtonUp(POINT pt);
    // The mouse's gesture ends without its effect: the capture went elsewhere.
    void CancelDrag();
    void EndTrack(POINT pt);
    // Where the moving item goes among the others if dropped with the pointer at x.
    int DropOrder(int x) const;
    void EndMove(POINT pt);
    void OnRightButtonUp(POINT pt);
    LRESULT NotifyItem(UINT code, int index, int button, HDITEMW* item);
    // Sets a width the user made, asking the parent first.
    void ChangeWidth(int index, int width);

    HWND m_hwnd;
    std::vector<Item> m_items;
    std::vector<int> m_order; // display position -> item index
    HFONT m_font = nullptr;
    HIMAGELIST m_images = nullptr;

    // The mouse's state between button down and up: an item pressed, a divider tracked, or an
    // item moved along the row.
    enum class Drag { None, Press, Track, Move };
    Drag m_drag = Drag::None;
    int m_dragItem = -1;
    POINT m_pressAt{};
    bool m_moveRefused = false; // the parent said no to moving this press's item
    int m_moveX = 0;            // the pointer while an item moves
    int m_trackOffset = 0;      // from the pointer to the divider being tracked
    int m_trackWidth = 0;
    bool m_pressedInside = false;
};

} // namespace platform::controls
