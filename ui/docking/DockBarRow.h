#pragma once
// One row of a dock bar: a band parallel to the frame edge whose bars sit side by side. The row keeps
// its bars in order along the band, places a bar that docks into it, lets a dragged bar push its
// neighbours or jump over them, squeezes bars that no longer fit and gives the room back, and tells
// its dock bar when it needs another height or turns visible or hidden. It is no window: it moves its
// bars' windows. The arrangement itself is computed by the functions of DockRowMath on the bars'
// extents along the row; the row gathers those extents, runs one function and moves the windows
// whose extents changed.

#include "platform/base/ObList.h"
#include "platform/base/Rect.h"
#include "platform/base/Size.h"
#include "ui/docking/DockRowMath.h"

#include <vector>

class CQXVPBaseControlBar;
class CQXVPControlBar;
class CQXVPDockBar;

struct HDWP__;
using HDWP = HDWP__*;

class CQXVPDockBarRow : public CObject {
    DECLARE_DYNAMIC(CQXVPDockBarRow)
public:
    CQXVPDockBarRow(CQXVPDockBar* pParentDockBar, int nOffset, int nHeight);
    ~CQXVPDockBarRow() override = default;

    virtual BOOL Create() { return TRUE; }
    virtual void GetWindowRect(CRect& rect) const;
    virtual int GetVisibleCount() const;
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    virtual void DockControlBar(CQXVPControlBar* pBar, int nDockMethod, LPCRECT lpRect = nullptr,
                                BOOL bAppend = FALSE);
    virtual void PlaceControlBar(CQXVPControlBar* pBar, int nDockMethod);
    virtual void RemoveControlBar(CQXVPControlBar* pBar);
    virtual int ChangeHeight(int nDelta);
    virtual void MoveBy(int nDelta);
    virtual void ExpandStretchedBars(CQXVPControlBar* pBar);
    virtual void RepositionBars(CRect& rectNew, int nSide = -1, BOOL bGrow = FALSE, int nAmount = 0);
    virtual BOOL IsEmpty() const { return m_lstControlBars.IsEmpty(); }
    virtual void UpdateVisibleState(BOOL bDelay);
    virtual void ShowRow(BOOL bShow, BOOL bDelay);
    virtual BOOL ReplaceControlBar(CQXVPControlBar* pOldBar, CQXVPControlBar* pNewBar);
    virtual BOOL ShowControlBar(CQXVPControlBar* pBar, BOOL bShow, BOOL bDelay);
    virtual void OnResizeControlBar(CQXVPBaseControlBar*) {}
    virtual BOOL IsVisible() const { return m_bVisible; }
    virtual int GetAvailableLength(BOOL bUseRemembered = FALSE) const;
    virtual BOOL IsExclusive() const;
    virtual void AddControlBar(CQXVPControlBar* pBar);

    // A bar dragged along the row by (dx, dy): it takes no more than the room beside it and pushes
    // or hops over its neighbours.
    void MoveControlBar(CQXVPControlBar* pBar, int dx, int dy, BOOL bByUser = TRUE, HDWP hdwp = nullptr);
    void KeepBarInside(CQXVPControlBar* pBar, const CRect& rect);
    // Offers the row's free length to the bars that were squeezed, then fits them into the row.
    void DistributeFreeLength();
    void SyncBarRects(BOOL bToRemembered, CQXVPControlBar* pExceptBar = nullptr);
    void RedrawBars();

    void GetRowScreenRect(CRect& rect) const;
    void GetRowClientRect(CRect& rect) const;
    void ScreenToDockBar(CRect& rect) const;
    int CalcMaxBarExtent(BOOL bVisibleOnly = TRUE) const;
    CQXVPControlBar* GetFirstVisibleBar(BOOL bFromHead = TRUE) const;
    int GetLastBarEnd() const;
    BOOL CalcSpaceBeside(CQXVPControlBar* pBar, BOOL bForwards, int& nSpace) const;
    void MoveBarToOffset(CQXVPControlBar* pBar, int nOffset);
    // The rectangle a docked bar takes in the row (dock-bar client coordinates); FALSE when the bar
    // is not in the row.
    BOOL GetBarRectInRow(CQXVPControlBar* pBar, CRect& rect) const;

    BOOL IsHorizontal() const;
    int GetRowHeight() const { return m_nHeight; }
    int GetRowOffset() const { return m_nOffset; }
    const CObList& GetControlBarList() const { return m_lstControlBars; }
    CQXVPDockBar* GetDockBar() const { return m_pParentDockBar; }
    void SetIncludeHidden(BOOL bInclude) { m_bIncludeHidden = bInclude; }
    int GetExtraSpace() const { return m_nExtraSpace; }
    // The auto-hide strips of the row side by side from start (along the row), gap apart, the
    // strips of one group overlapping by their border.
    void ArrangeInSequence(int nStart, int nGap);
    // The bars of the group that bar belongs to, from its first bar to its last (the first and second
    // state flags), appended to the list; nothing when no bar before it starts a group.
    void CollectGroup(CQXVPControlBar* pBar, CObList& lstGroup) const;
    void SetExtraSpace(int nExtraSpace, int nExtraSpaceFirst) {
        m_nExtraSpace = nExtraSpace;
        m_nExtraSpaceFirst = nExtraSpaceFirst;
    }

private:
    BOOL IsBarVisible(const CQXVPControlBar* pBar) const;
    std::vector<CQXVPControlBar*> GetBars() const;
    docking::RowSpan GetRowSpan() const;
    // The bars' extents along the row (screen coordinates), tagged with their index in bars.
    std::vector<docking::RowBarSpan> GatherSpans(const std::vector<CQXVPControlBar*>& bars) const;
    // Stretches and moves every bar whose span changed, and takes the spans' order as the list's.
    void ApplySpans(const std::vector<docking::RowBarSpan>& spans, const std::vector<CQXVPControlBar*>& bars);
    // Runs an arrangement on the spans of the bars and applies it.
    template <class Arrange> void Rearrange(Arrange arrange);
    // The bar window at a screen rectangle, moved in the dock bar's client coordinates.
    void MoveBarWindow(CQXVPControlBar* pBar, CRect rectScreen, UINT nFlags);
    int IndexOf(const CQXVPControlBar* pBar, const std::vector<CQXVPControlBar*>& bars) const;

    BOOL m_bIncludeHidden = FALSE;
    BOOL m_bVisible = TRUE;
    int m_nHeight = 0;
    int m_nOffset = 0;
    CObList m_lstControlBars;
    DWORD m_dwAlignment = 0;
    CQXVPDockBar* m_pParentDockBar = nullptr;
    int m_nExtraSpace = 0;
    int m_nExtraSpaceFirst = 0;
};
