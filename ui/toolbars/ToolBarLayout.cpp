// The toolbar's sizes and layout: the size the docking framework asks for, wrapping the buttons into
// rows, measuring the wrapped bar and placing every button. The arithmetic itself lives in
// ToolBarLayoutMath; this file measures the buttons and hands the results back to them.

#include "ui/toolbars/ToolBar.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/FrameWnd.h"
#include "platform/gdi/DC.h"
#include "ui/docking/DockBarRow.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/VisualManager.h"
#include "ui/toolbars/CustomizeButton.h"
#include "ui/toolbars/ReBar.h"
#include "ui/toolbars/ToolBarLayoutMath.h"
#include "ui/toolbars/ToolbarButton.h"

#include <algorithm>

namespace {

// A DC to measure in, with the bar's font selected for its lifetime.
class MeasureDC {
public:
    explicit MeasureDC(const CQXVPToolBar& bar) {
        // A null argument gives a memory DC compatible with the screen, so the bar can be measured
        // even before it has a window.
        m_dc.CreateCompatibleDC(nullptr);
        m_pOldFont = m_dc.SelectObject(bar.GetBarFont());
    }
    // The old font goes back while m_dc still exists, since the destructor's body runs before the
    // members are destroyed. The bar's font is borrowed and must not stay selected in a DC that is
    // going away.
    ~MeasureDC() { m_dc.SelectObject(m_pOldFont); }
    MeasureDC(const MeasureDC&) = delete;
    MeasureDC& operator=(const MeasureDC&) = delete;
    CDC* Get() { return &m_dc; }

private:
    CDC m_dc;
    CFont* m_pOldFont = nullptr;
};

BOOL IsSeparatorButton(const CQXVPToolbarButton* pButton) {
    return (pButton->m_nStyle & TBBS_SEPARATOR) != 0;
}

} // namespace

// ---- Sizes ----

CSize CQXVPToolBar::GetButtonSize() const {
    // A locked bar measures by its own fields, any other bar by Settings(), so a change to the
    // settings does not reach a locked bar. The look's extra border is added here; callers must
    // not add it again.
    CSize size = m_bLocked ? (m_bLargeIconsAllowed ? m_sizeCurButtonLocked : m_sizeButtonLocked)
                           : (m_bLargeIconsAllowed ? Settings().sizeCurButton : Settings().sizeButton);
    if (IsButtonExtraSizeAvailable())
        size += VisualManagerInstance()->GetButtonExtraBorder();
    return size;
}

CSize CQXVPToolBar::GetImageSize() const {
    return m_bLocked ? (m_bLargeIconsAllowed ? m_sizeCurImageLocked : m_sizeImageLocked)
                     : (m_bLargeIconsAllowed ? Settings().sizeCurImage : Settings().sizeImage);
}

// In menu mode the column takes the plain button size from the settings, without the lock, the
// large icons or the extra border that GetButtonSize brings in.
int CQXVPToolBar::GetColumnWidth() const {
    return m_bMenuMode ? Settings().sizeButton.cx : GetButtonSize().cx;
}

// Depends on m_bTallerButtons and m_nTallestButton, which CalcLayout and StretchBar refresh before
// they wrap or measure. Without taller buttons the row is at least one line of text high: a button
// height of 22 with a text height of 26 gives rows of 26.
int CQXVPToolBar::GetRowHeight() const {
    if (m_bTallerButtons)
        return m_nTallestButton;
    const int nHeight = m_bMenuMode ? Settings().sizeButton.cy : GetButtonSize().cy;
    const QXVGlobalData& data = GlobalDataInstance();
    return std::max(nHeight, IsHorizontal() ? data.textHeight : data.textHeightVert);
}

// Answers the height of the tallest visible button and sets m_bTallerButtons when it exceeds the
// plain button height. With a button height of 24, a tallest button of 38 sets the flag and rows
// become 38 high; a tallest of 24 leaves it clear. The flag is cleared first, so the early return
// for a vertical bar or one without labels also drops an earlier result. The caller stores the
// answer in m_nTallestButton.
int CQXVPToolBar::CalcMaxButtonHeight() {
    m_bTallerButtons = FALSE;
    if (!m_bShowTextLabels || !IsHorizontal())
        return 0;
    MeasureDC dc(*this);
    const CSize sizeButton = GetButtonSize();
    int nMaxHeight = 0;
    for (CQXVPToolbarButton* pButton : Buttons()) {
        if (!pButton->IsVisible())
            continue;
        // Asked before measuring, so that a text set here counts in the button's height.
        if (pButton->m_strText.IsEmpty())
            OnSetDefaultButtonText(pButton);
        nMaxHeight = std::max<int>(nMaxHeight, pButton->OnCalculateSize(dc.Get(), sizeButton, TRUE).cy);
    }
    m_bTallerButtons = nMaxHeight > sizeButton.cy;
    return nMaxHeight;
}

// ---- Sizes asked by the docking framework ----

CSize CQXVPToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    return CalcLayout((bStretch ? LM_STRETCH : 0) | (bHorz ? LM_HORZ : 0));
}

// Wraps the buttons unless the style is CBRS_SIZE_FIXED, measures the result and adds the borders.
// The wrapping stays behind in the buttons' wrap flags, where CalcSize reads it here and
// AdjustLocations later, so even a call that only asks for a size changes the bar's rows.
CSize CQXVPToolBar::CalcLayout(DWORD dwMode, int nLength) {
    KeepChevronAtEnd();
    CCustomizeButton* pChevron = GetCustomizeButton();
    // The chevron is wrapped and measured at its full size first; whether it can be left out is
    // decided after the first measuring.
    if (pChevron != nullptr)
        pChevron->SetEmpty(FALSE);
    // Has to precede SizeToolBar and CalcSize, which both take the row height from this result.
    m_nTallestButton = CalcMaxButtonHeight();
    const BOOL bHorz = (dwMode & LM_HORZ) != 0;
    const DWORD dwBarStyle = GetBarStyle();
    if ((dwBarStyle & CBRS_SIZE_FIXED) == 0) {
        // These defaults serve a bar without CBRS_SIZE_DYNAMIC. A horizontal one gets a single
        // row. A vertical one passes a height of 0, for which WidthForHeight settles on the
        // one-row width; the vertical CalcSize below ignores wrap flags anyway.
        int nWrapLength = bHorz ? toolbars::kNoLimit : 0;
        BOOL bVert = !bHorz;
        if ((dwBarStyle & CBRS_SIZE_DYNAMIC) != 0) {
            // From here bVert tells SizeToolBar how to read nWrapLength: as a height when set,
            // otherwise as a width. The remembered width is a width whatever the orientation asked
            // for, so bVert is cleared with it.
            if ((dwMode & LM_MRUWIDTH) != 0) {
                nWrapLength = m_nMRUWidth;
                bVert = FALSE;
            } else if ((dwMode & LM_HORZDOCK) != 0) {
                nWrapLength = toolbars::kNoLimit;
            } else if ((dwMode & LM_VERTDOCK) != 0) {
                nWrapLength = 0;
            } else if (nLength == -1) {
                if (IsFloatingBar())
                    nWrapLength = m_nMRUWidth;
            } else {
                // Shrinking an empty rectangle by the borders leaves negative extents, so adding
                // them takes the borders off the length, and subtracting them further down puts
                // them on the size. With borders of 2 on each side the width is -4: a length of
                // 200 wraps at 196, and a measured 196 is answered as 200.
                CRect rectBorders;
                CalcInsideRect(rectBorders, bHorz);
                bVert = (dwMode & LM_LENGTHY) != 0;
                nWrapLength = nLength + (bVert ? rectBorders.Height() : rectBorders.Width());
            }
        }
        SizeToolBar(nWrapLength, bVert);
    }
    CSize size = CalcSize(!bHorz);
    // A chevron with nothing to offer takes no room.
    if (pChevron != nullptr && pChevron->GetCustomizeCmdId() <= 0 &&
        pChevron->GetInvisibleButtons().empty()) {
        // The first measuring counted the chevron, so the size is taken again without it. The wrap
        // flags stay as they were found with the chevron in place.
        pChevron->SetEmpty(TRUE);
        size = CalcSize(!bHorz);
    }
    // The width is remembered before the borders are added, because LM_MRUWIDTH and OnAfterFloat
    // hand it straight back as a wrapping width.
    if ((dwMode & LM_COMMIT) != 0 &&
        (dwBarStyle & (CBRS_FLOATING | CBRS_SIZE_DYNAMIC)) == (CBRS_FLOATING | CBRS_SIZE_DYNAMIC) && bHorz)
        m_nMRUWidth = size.cx;

    CRect rectBorders;
    CalcInsideRect(rectBorders, bHorz);
    size.cx -= rectBorders.Width();
    size.cy -= rectBorders.Height();
    // Stretching answers kNoLimit along the bar as a marker, not a real extent. ResizeToLayout
    // compares with exactly this value and puts the parent's length in its place.
    if ((dwMode & LM_STRETCH) != 0) {
        if (bHorz)
            size.cx = std::max<int>(size.cx, toolbars::kNoLimit);
        else
            size.cy = std::max<int>(size.cy, toolbars::kNoLimit);
    }
    RebuildAccelerationKeys();
    return size;
}

// Wraps to a length already free of borders and answers the size without them, unlike CalcLayout.
// For a bar outside a dock bar the extent reached becomes the remembered width, which may differ
// from the length asked for because rows break between buttons.
CSize CQXVPToolBar::StretchBar(int nLength, BOOL bVert) {
    if (CCustomizeButton* pChevron = GetCustomizeButton())
        pChevron->SetEmpty(FALSE);
    m_nTallestButton = CalcMaxButtonHeight();
    SizeToolBar(nLength, bVert);
    const BOOL bHorz = IsHorizontal();
    const CSize size = CalcSize(!bHorz);
    if (GetParentDockBar() == nullptr)
        m_nMRUWidth = bHorz ? size.cx : size.cy;
    return size;
}

CSize CQXVPToolBar::CalcSize(BOOL bVertDock) {
    if (Buttons().empty())
        return GetButtonSize();
    MeasureDC dc(*this);
    return CalcSizeWith(dc.Get(), bVertDock);
}

// Measures the bar by the wrap flags now in the buttons, so the wrapping has to come first. It
// takes the DC from the caller, which lets SizeToolBar try many widths with one DC. An empty bar
// measures as one button.
CSize CQXVPToolBar::CalcSizeWith(CDC* pDC, BOOL bVertical) {
    if (Buttons().empty())
        return GetButtonSize();
    const int nColumnWidth = GetColumnWidth();
    const int nRowHeight = GetRowHeight();
    // With taller buttons nRowHeight is already the tallest height, so the buttons are offered the
    // plain button height, as in CalcMaxButtonHeight, and each item is then raised to
    // m_nTallestButton.
    const CSize sizeDefault(nColumnWidth, m_bTallerButtons ? GetButtonSize().cy : nRowHeight);
    std::vector<toolbars::ToolItem> items(Buttons().size());
    for (size_t i = 0; i < Buttons().size(); ++i) {
        CQXVPToolbarButton* pButton = Buttons()[i];
        items[i].size = pButton->OnCalculateSize(pDC, sizeDefault, !bVertical);
        if (m_bTallerButtons)
            items[i].size.cy = m_nTallestButton;
        items[i].separator = IsSeparatorButton(pButton);
        items[i].wrap = pButton->m_bWrap != FALSE;
    }
    return toolbars::MeasureItems(items, bVertical != FALSE, nColumnWidth, nRowHeight);
}

// ---- Wrapping ----

void CQXVPToolBar::SizeToolBar(int nLength, BOOL bVert) {
    // One DC serves all the trial wraps below. Each call of wrapAt rewrites the buttons' wrap
    // flags, so the last call decides the rows the bar keeps.
    MeasureDC dc(*this);
    const int nColumnWidth = GetColumnWidth();
    const int nRowHeight = GetRowHeight();
    const auto wrapAt = [&](int nWidth) {
        return WrapWith(dc.Get(), nWidth, toolbars::kNoLimit, nColumnWidth, nRowHeight);
    };
    if (!bVert) {
        toolbars::SearchNarrowestWrap(nLength, wrapAt);
        // The search leaves the bar at the narrowest width with the wanted row count; the last
        // wrap uses the width the bar really measures there. That width includes the chevron,
        // whose room WrapWith takes off again for a docked row.
        wrapAt(CalcSizeWith(dc.Get(), FALSE).cx);
        return;
    }
    // Here nLength is a height. Each trial must wrap before it measures, since CalcSizeWith reads
    // the flags just written, and the width grows by one button at a time.
    const int nWidth = toolbars::WidthForHeight(nLength, GetButtonSize().cx, [&](int nWrapWidth) {
        wrapAt(nWrapWidth);
        return CalcSizeWith(dc.Get(), FALSE);
    });
    wrapAt(nWidth);
}

// Fills in what the caller left out: a negative column width or row height stands for the bar's
// own, and a null DC for one made for this call.
int CQXVPToolBar::WrapToolBar(int nWidth, int nHeight, CDC* pDC, int nColumnWidth, int nRowHeight) {
    if (nColumnWidth < 0)
        nColumnWidth = GetColumnWidth();
    if (nRowHeight < 0)
        nRowHeight = GetRowHeight();
    if (pDC != nullptr)
        return WrapWith(pDC, nWidth, nHeight, nColumnWidth, nRowHeight);
    MeasureDC dc(*this);
    return WrapWith(dc.Get(), nWidth, nHeight, nColumnWidth, nRowHeight);
}

// Copies the buttons into plain items, lets WrapItems find the row breaks and writes them back.
// Floating bars ignore the height limit, so they may grow as many rows as the width demands.
int CQXVPToolBar::WrapWith(CDC* pDC, int nWidth, int nHeight, int nColumnWidth, int nRowHeight) {
    if (IsFloatingBar())
        nHeight = toolbars::kNoLimit;
    const BOOL bHorz = IsHorizontal();
    const CSize sizeDefault(nColumnWidth, nRowHeight);
    CCustomizeButton* pChevron = GetCustomizeButton();
    // A docked row leaves the chevron its room at the end; the chevron itself never wraps.
    if (pChevron != nullptr && bHorz && !IsFloatingBar())
        nWidth -= pChevron->OnCalculateSize(pDC, sizeDefault, bHorz).cx;
    std::vector<toolbars::ToolItem> items(Buttons().size());
    for (size_t i = 0; i < Buttons().size(); ++i) {
        CQXVPToolbarButton* pButton = Buttons()[i];
        // The chevron counts as invisible, so WrapItems passes over it and clears its wrap flag.
        // Invisible buttons are not measured, as wrapping does not read their size.
        items[i].visible = pButton->IsVisible() != FALSE && pButton != pChevron;
        items[i].separator = IsSeparatorButton(pButton);
        if (items[i].visible)
            items[i].size = pButton->OnCalculateSize(pDC, sizeDefault, bHorz);
    }
    CRect rectClient;
    // Without a window the rectangle stays empty and the first row starts at 0.
    if (GetSafeHwnd() != nullptr)
        GetClientRect(rectClient);
    const int nRows = toolbars::WrapItems(items, nWidth, nHeight, rectClient.top);
    // Written back for every button, so that breaks from an earlier width do not linger.
    for (size_t i = 0; i < Buttons().size(); ++i)
        Buttons()[i]->m_bWrap = items[i].wrap;
    return nRows;
}

// ---- Placing the buttons ----

void CQXVPToolBar::AdjustLocations() {
    // Gives every button its rectangle and decides which go into the chevron. It finds no new row
    // breaks but follows the wrap flags of the last wrapping, so a changed width needs CalcLayout
    // or StretchBar first. Without a window there is no client area to place in.
    if (Buttons().empty() || GetSafeHwnd() == nullptr)
        return;
    KeepChevronAtEnd();
    MeasureDC dc(*this);
    CRect rectClient;
    GetClientRect(rectClient);
    const BOOL bHorz = IsHorizontal();
    const int nRowHeight = GetRowHeight();
    const CSize sizeDefault(GetColumnWidth(), nRowHeight);
    CCustomizeButton* pChevron = GetCustomizeButton();
    // Only a docked bar outside customize mode hides buttons in its chevron.
    const BOOL bOverflow = pChevron != nullptr && !IsFloatingBar() && !Settings().bCustomizeMode;
    CSize sizeChevron(0, 0);
    if (bOverflow) {
        // The list is built anew on each pass; otherwise buttons that fit again would still be
        // offered by the chevron.
        pChevron->ClearInvisibleButtons();
        // The chevron is measured at full size even if the last layout emptied it, because the
        // room it would need decides which buttons overflow. Its state is put back afterwards.
        const BOOL bEmpty = pChevron->IsEmpty();
        pChevron->SetEmpty(FALSE);
        sizeChevron = pChevron->OnCalculateSize(dc.Get(),
                                                bHorz ? CSize(GetColumnWidth(), rectClient.Height())
                                                      : CSize(rectClient.Width(), nRowHeight),
                                                bHorz);
        pChevron->SetEmpty(bEmpty);
    }
    // Leaving off the last index leaves out the chevron, which KeepChevronAtEnd has just moved
    // there.
    const size_t nPlaced = Buttons().size() - (pChevron != nullptr ? 1 : 0);
    std::vector<toolbars::ToolItem> items(nPlaced);
    for (size_t i = 0; i < nPlaced; ++i) {
        CQXVPToolbarButton* pButton = Buttons()[i];
        items[i].size = pButton->OnCalculateSize(dc.Get(), sizeDefault, bHorz);
        items[i].separator = IsSeparatorButton(pButton);
        items[i].visible = pButton->IsVisible() != FALSE;
        items[i].wrap = pButton->m_bWrap != FALSE;
    }
    toolbars::PlaceInput in;
    in.client = rectClient;
    in.horizontal = bHorz != FALSE;
    in.centreRows = IsFloatingBar() && m_bShowTextLabels;
    in.rowHeight = nRowHeight;
    in.textLabels = m_bShowTextLabels != FALSE;
    in.overflow = bOverflow != FALSE;
    in.chevronExtent = bHorz ? sizeChevron.cx : sizeChevron.cy;
    in.chevronHasCommand = pChevron != nullptr && pChevron->GetCustomizeCmdId() > 0;
    std::vector<toolbars::Placed> placed(nPlaced);
    toolbars::PlaceItems(items, in, placed);
    for (size_t i = 0; i < nPlaced; ++i) {
        CQXVPToolbarButton* pButton = Buttons()[i];
        // An item is hidden only when in.overflow was set, and that requires a chevron, so
        // pChevron is not null here.
        if (placed[i].hidden)
            pChevron->AddInvisibleButton(pButton);
        SetButtonPlace(pButton, placed[i].rect, placed[i].hidden);
    }
    if (pChevron != nullptr) {
        const BOOL bIdle = pChevron->GetCustomizeCmdId() <= 0 && pChevron->GetInvisibleButtons().empty();
        // An empty rectangle hides the chevron. It stays empty for a floating bar, in customize
        // mode, and when the chevron has neither a command nor hidden buttons. Otherwise the
        // chevron sits at the far end: a client right of 300 and a width of 12 place it from 288
        // to 299.
        CRect rectChevron;
        if (bOverflow && !bIdle)
            rectChevron = bHorz ? CRect(rectClient.right - sizeChevron.cx, rectClient.top,
                                        rectClient.right - 1, rectClient.bottom)
                                : CRect(rectClient.left, rectClient.bottom - 1 - sizeChevron.cy,
                                        rectClient.right, rectClient.bottom - 1);
        SetButtonPlace(pChevron, rectChevron, rectChevron.IsRectEmpty());
    }
    UpdateTooltips();
}

// OnShow is called only when the hidden state changes, and before the new rectangle is set; the
// rectangle is stored every time.
void CQXVPToolBar::SetButtonPlace(CQXVPToolbarButton* pButton, const CRect& rect, BOOL bHidden) {
    if (pButton->m_bIsHidden != bHidden) {
        pButton->m_bIsHidden = bHidden;
        pButton->OnShow(!bHidden);
    }
    pButton->SetRect(rect);
}

// ---- Re-laying out the window ----

BOOL CQXVPToolBar::IsFloatingBar() const {
    return (GetBarStyle() & CBRS_FLOATING) != 0;
}

// Sets the text position, then the bar's size, then the buttons' places. The order matters: text
// position can change what a button measures, and AdjustLocations reads the client area and wrap
// flags that sizing leaves behind.
void CQXVPToolBar::RecalcLayout() {
    if (GetSafeHwnd() == nullptr)
        return;
    const BOOL bHorz = IsHorizontal();
    for (CQXVPToolbarButton* pButton : Buttons()) {
        if (!IsSeparatorButton(pButton))
            pButton->m_bTextBelow = m_bShowTextLabels && bHorz;
    }
    // In a rebar the band sizes the bar: it is fitted to the buttons instead.
    if (auto* pReBar = DYNAMIC_DOWNCAST(CQXVPReBar, GetParent()))
        pReBar->FitToolBarBand(*this);
    else
        ResizeToLayout();
    AdjustLocations();
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void CQXVPToolBar::ResizeToLayout() {
    const BOOL bHorz = IsHorizontal();
    // Only a bar outside a dock bar asks to be stretched. nAlong refers into size, so the code
    // below changes the extent along the bar in place.
    CSize size = CalcFixedLayout(GetParentDockBar() == nullptr, bHorz);
    LONG& nAlong = bHorz ? size.cx : size.cy;
    if (nAlong == toolbars::kNoLimit) {
        CRect rectParent;
        if (CWnd* pParent = GetParent())
            pParent->GetClientRect(rectParent);
        // The marker becomes the parent's client length, capped by m_nMaxLength when that is
        // positive: a parent of 800 and a maximum of 600 give 600.
        nAlong = bHorz ? rectParent.Width() : rectParent.Height();
        if (m_nMaxLength > 0 && m_nMaxLength < nAlong)
            nAlong = m_nMaxLength;
    }
    // Inside a mini frame the frame's client area overrides the size worked out above; the
    // CalcFixedLayout call still matters for its wrapping.
    CQXVPMiniFrameWnd* pMiniFrame = GetParentMiniFrame();
    if (pMiniFrame != nullptr) {
        CRect rectFrame;
        pMiniFrame->GetClientRect(rectFrame);
        size = rectFrame.Size();
    }
    CRect rectWnd;
    GetWindowRect(rectWnd);
    if (rectWnd.Size() != size)
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (pMiniFrame != nullptr || m_pParentDockBar == nullptr)
        return;
    // The row learns the bar's new extent and the frame gives the rows their new room.
    RememberWindowRect();
    if (m_pDockBarRow != nullptr)
        m_pDockBarRow->ExpandStretchedBars(this);
    if (CFrameWnd* pFrame = GlobalDataInstance().GetTopLevelFrame(this))
        pFrame->RecalcLayout(TRUE);
}

void CQXVPToolBar::RefreshLayout() {
    if (IsFloatingBar())
        RecalcLayout();
    else
        AdjustSizeToLayout();
}

void CQXVPToolBar::OnAfterFloat() {
    CQXVPBaseToolBar::OnAfterFloat();
    // Wraps at the remembered floating width before the frame is asked to fit its content, so the
    // frame meets the rows of the floating bar and not those of the docked one.
    StretchBar(m_nMRUWidth, FALSE);
    if (CQXVPMiniFrameWnd* pMiniFrame = GetParentMiniFrame())
        pMiniFrame->SizeToContent();
}

void CQXVPToolBar::OnSize(UINT nType, int cx, int cy) {
    CQXVPBaseToolBar::OnSize(nType, cx, cy);
    // Overflow and the chevron's place depend on the client area, so each size change places the
    // buttons again.
    AdjustLocations();
}
