#pragma once
// The rebar ("ReBarWindow32"): a list of bands, each holding a child window, laid out in rows
// (ReBarLayout). The control is as tall as its rows: it changes its own height when the bands
// change and tells its parent (RBN_HEIGHTCHANGE). The user drags a band by its gripper to another
// place in its row, which the parent hears as RBN_BEGINDRAG, RBN_ENDDRAG and, when the order
// changed, RBN_LAYOUTCHANGED; and drags the border between two bands of a row (the last few
// pixels of the first) to share their room anew, heard as RBN_LAYOUTCHANGED once the button is let
// go. A band's text stands in its header after the gripper. Commands and notifications of the bands'
// children go on to the rebar's parent.

#include "platform/controls/CommCtrl.h"
#include "platform/controls/ReBarLayout.h"
#include "platform/user/User.h"

#include <string>
#include <vector>

namespace platform::controls {

class ReBar {
public:
    ReBar(HWND hwnd, const CREATESTRUCTW& cs);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    struct Band {
        rebar::BandSize size;
        COLORREF clrFore = CLR_DEFAULT;
        COLORREF clrBack = CLR_DEFAULT;
        std::wstring text;
        int image = -1;
        HWND child = nullptr;
        HBITMAP background = nullptr;
        UINT id = 0;
        UINT cyChild = 0;
        UINT cyMaxChild = 0;
        UINT cyIntegral = 0;
        UINT cxIdeal = 0;
        LPARAM lParam = 0;
    };

    int Count() const { return static_cast<int>(m_bands.size()); }
    bool Valid(WPARAM index) const { return index < m_bands.size(); }

    LRESULT InsertBand(WPARAM index, const REBARBANDINFOW* info);
    LRESULT DeleteBand(WPARAM index);
    LRESULT GetBandInfo(WPARAM index, REBARBANDINFOW* info) const;
    LRESULT SetBandInfo(WPARAM index, const REBARBANDINFOW* info);
    LRESULT MoveBand(WPARAM from, WPARAM to);
    // Takes the fields the mask names; the child becomes the rebar's.
    void Apply(Band& band, const REBARBANDINFOW& info);

    // Places the bands and their children, and fits the window's height to the rows.
    void Layout();
    std::vector<rebar::BandSize> Sizes() const;
    int BandAt(POINT pt) const;
    // The band whose right border lies under the point and can be dragged: one followed in its row
    // by another, neither of fixed size; -1 when none.
    int BorderAt(POINT pt) const;
    // The band after this one in its row, -1 when it is the row's last.
    int NextInRow(int index) const;
    static int TextWidth(const std::wstring& text);

    void OnButtonDown(POINT pt);
    void OnMouseMove(POINT pt);
    void EndDrag();
    void NotifyBand(UINT code, int index);
    void Paint(HDC dc) const;

    HWND m_hwnd;
    std::vector<Band> m_bands;
    std::vector<rebar::BandPlace> m_places;
    int m_height = 0;
    int m_dragged = -1;
    // The band whose right border is being dragged, and how far from it the press was.
    int m_sizing = -1;
    int m_sizingOffset = 0;
    bool m_layoutChanged = false;
    bool m_laying = false;
};

} // namespace platform::controls
