/*
 * Keeps the pages of a tab control: an owned, ordered list of tab records, the index of the active
 * one, and the tooltips, images and colours that go with them. Callers name a tab by its index,
 * while its tooltip is registered under an id that stays with the tab when it moves. Inserting,
 * removing, hiding and moving correct the active index before the layout is recalculated.
 * Activation goes through helpers that report a change once to the parent and the top-level frame.
 * A saved layout is set aside when it is read and applied to the tabs by a later call.
 */
#include "ui/docking/BaseTabWnd.h"

#include "platform/afx/FrameWnd.h"
#include "platform/base/Archive.h"
#include "platform/gdi/Bitmap.h"
#include "platform/user/SystemApi.h"
#include "ui/docking/BaseControlBar.h"
#include "ui/docking/BaseTabbedBar.h"
#include "ui/docking/CreateOfClass.h"
#include "ui/docking/DockManager.h"
#include "ui/docking/DockingCBWrapper.h"
#include "ui/docking/GlobalUtils.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/RegisteredMessages.h"

#include <algorithm>

// Gives the class the runtime type information that DYNAMIC_DOWNCAST needs, for example when a bar
// looks for the tab window around it. It does not make the class creatable by name.
IMPLEMENT_DYNAMIC(CQXVPBaseTabWnd, CWnd)

int CQXVPBaseTabWnd::s_nDragCx = ::GetSystemMetrics(SM_CXDRAG);
// Static initialisation reads both drag distances a single time, and the values are shared by the
// tab windows.
int CQXVPBaseTabWnd::s_nDragCy = ::GetSystemMetrics(SM_CYDRAG);

// The tooltip range covers tool ids from 0 to 0xFFFF, so one handler serves the tabs whatever
// their ids. The EX form lets that handler return FALSE to pass the request on.
BEGIN_MESSAGE_MAP(CQXVPBaseTabWnd, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SYSCOLORCHANGE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_CANCELMODE()
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CQXVPBaseTabWnd::OnNeedTipText)
END_MESSAGE_MAP()

CQXVPBaseTabWnd::CQXVPBaseTabWnd() {
    InitAutoColors();
}

CQXVPBaseTabWnd::~CQXVPBaseTabWnd() = default;

int CQXVPBaseTabWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Without a top-level frame wrapping is switched off, and CreateWrapper then hands windows
    // back as they are.
    if (GetTopLevelFrame() == nullptr)
        m_bEnableWrapping = FALSE;
    // Registration needs an existing window, so it is done here and not in the constructor.
    m_DropTarget.Register(this);
    return 0;
}

void CQXVPBaseTabWnd::OnDestroy() {
    // The pages go while this window still exists. ClearTabs is used rather than RemoveAllTabs
    // because it sends no notification and starts no layout during destruction.
    ClearTabs();
    CWnd::OnDestroy();
}

void CQXVPBaseTabWnd::OnSysColorChange() {
    CWnd::OnSysColorChange();
    // The built-in palette depends on the colour depth, so it is chosen again; a palette set by
    // the caller is kept.
    InitAutoColors();
}

// The range check for tab indexes: -1 or an index past the end gives null, so callers test the
// pointer and not the index. The list keeps ownership of the record.
CQXVPTabInfo* CQXVPBaseTabWnd::TabAt(int iTab) const {
    return iTab >= 0 && iTab < GetTabsNum() ? m_arTabs[static_cast<size_t>(iTab)].get() : nullptr;
}

const CQXVPTabInfo* CQXVPBaseTabWnd::GetTabInfo(int iTab) const {
    return TabAt(iTab);
}

// ---- Images ----

BOOL CQXVPBaseTabWnd::SetImageList(HIMAGELIST hImageList) {
    int cx = 0;
    int cy = 0;
    // The size query comes first, so a null or unusable list is refused before anything has
    // changed.
    if (hImageList == nullptr || !::ImageList_GetIconSize(hImageList, &cx, &cy))
        return FALSE;
    // The window's own list must be emptied, because GetImageList prefers it to the handle set
    // here. This method just stores that handle and makes no copy.
    m_Images.DeleteImageList();
    m_hImageList = hImageList;
    m_sizeImage = CSize(cx, cy);
    CalcTabsHeight();
    return TRUE;
}

void CQXVPBaseTabWnd::EnableCustomToolTips(BOOL bEnable) {
    if (bEnable == m_bCustomToolTips)
        return;
    // The flag is stored even when there is no tooltip window yet; InsertTab consults it for tabs
    // added later.
    m_bCustomToolTips = bEnable;
    if (m_ToolTip.GetSafeHwnd() == nullptr)
        return;
    for (const auto& pTab : m_arTabs) {
        const auto nTool = static_cast<UINT_PTR>(pTab->m_iTabID);
        if (bEnable) {
            // The tool is replaced by one that asks for its text on demand. Its rectangle is read
            // first because DelTool discards it.
            CToolInfo info;
            m_ToolTip.GetToolInfo(info, this, nTool);
            const CRect rectTool = info.rect;
            m_ToolTip.DelTool(this, nTool);
            m_ToolTip.AddTool(this, LPSTR_TEXTCALLBACK, &rectTool, nTool);
        } else {
            m_ToolTip.UpdateTipText(pTab->m_strText, this, nTool);
        }
    }
    RecalcLayout();
}

BOOL CQXVPBaseTabWnd::OnNeedTipText(UINT, NMHDR* pNMH, LRESULT*) {
    // One record for every request, as the parents expect.
    static CQXVPTabToolTipInfo s_info;
    // Requests from another tooltip control are refused, so they can go on to a different handler.
    if (m_ToolTip.GetSafeHwnd() == nullptr || pNMH->hwndFrom != m_ToolTip.GetSafeHwnd())
        return FALSE;
    s_info.m_strText.Empty();
    s_info.m_pTabWnd = this;
    // Tab ids start at 1.
    s_info.m_nTabIndex = static_cast<int>(pNMH->idFrom) - 1;
    const auto lParam = reinterpret_cast<LPARAM>(&s_info);
    CWnd* pParent = GetParent();
    if (pParent != nullptr)
        pParent->SendMessage(QXVM_ON_GET_TAB_TOOLTIP, 0, lParam);
    // The frame is asked after the parent and with the same record, so it can see and replace the
    // parent's text. It is skipped when it is the parent, which has already been asked.
    if (CFrameWnd* pFrame = GetTopLevelFrame(); pFrame != nullptr && pFrame != pParent)
        pFrame->SendMessage(QXVM_ON_GET_TAB_TOOLTIP, 0, lParam);
    if (s_info.m_strText.IsEmpty())
        return FALSE;
    // The tooltip receives a pointer, not a copy, so the text must outlive this call. It sits in
    // the static record and holds until the next request empties it.
    reinterpret_cast<NMTTDISPINFOW*>(pNMH)->lpszText =
        const_cast<LPTSTR>(static_cast<LPCTSTR>(s_info.m_strText));
    return TRUE;
}

BOOL CQXVPBaseTabWnd::LoadImageList(UINT uiID, int cx, COLORREF clrTransp) {
    CBitmap bitmap;
    BITMAP bmp{};
    if (!bitmap.LoadBitmap(uiID) || bitmap.GetBitmap(&bmp) == 0 || cx <= 0)
        return FALSE;
    // For these four depths the ILC_COLOR flag has the same number as the bit count, so the count
    // can be used directly. Other depths, such as 1 or 4, take the 4-bit format.
    const UINT nDepth =
        bmp.bmBitsPixel == 8 || bmp.bmBitsPixel == 16 || bmp.bmBitsPixel == 24 || bmp.bmBitsPixel == 32
            ? bmp.bmBitsPixel
            : ILC_COLOR4;
    const COLORREF clrNone = static_cast<COLORREF>(-1);
    // The new list is built aside, so a failed load or creation leaves the present images in use.
    CImageList images;
    if (!images.Create(cx, bmp.bmHeight, nDepth | (clrTransp != clrNone ? ILC_MASK : 0), 0, 0))
        return FALSE;
    // A transparent colour of -1 means no mask; otherwise pixels of that colour become the masked
    // part.
    if (clrTransp != clrNone)
        images.Add(&bitmap, clrTransp);
    else
        images.Add(&bitmap, static_cast<CBitmap*>(nullptr));
    m_Images.DeleteImageList();
    // Detach takes the handle away from the local object, whose destructor would otherwise destroy
    // the list now in use.
    m_Images.Attach(images.Detach());
    m_sizeImage = CSize(cx, bmp.bmHeight);
    CalcTabsHeight();
    return TRUE;
}

void CQXVPBaseTabWnd::ClearImageList() {
    m_Images.DeleteImageList();
    m_sizeImage = CSize(0, 0);
    CalcTabsHeight();
}

void CQXVPBaseTabWnd::ResetImages() {
    m_Images.DeleteImageList();
    m_hImageList = nullptr;
}

// The window's own list wins when it holds at least one image, then the handle from SetImageList.
// For that handle MFC may return a temporary object, so the pointer must not be kept beyond the
// current message.
CImageList* CQXVPBaseTabWnd::GetImageList() const {
    if (m_Images.GetSafeHandle() != nullptr && m_Images.GetImageCount() > 0)
        return const_cast<CImageList*>(&m_Images);
    return m_hImageList != nullptr ? CImageList::FromHandle(m_hImageList) : nullptr;
}

void CQXVPBaseTabWnd::CalcTabsHeight() {
    m_nTabsHeight = GlobalDataInstance().textHeight + 5;
    // The taller of text and image decides. With a text height of 16 the tab is 21 high; a
    // 16-pixel image raises it to 23. An image height of 0 leaves the text height in charge.
    if (m_sizeImage.cy >= 1)
        m_nTabsHeight = std::max(m_nTabsHeight, static_cast<int>(m_sizeImage.cy) + 7);
}

BOOL CQXVPBaseTabWnd::HasTabImage(int iTab) const {
    const CQXVPTabInfo* pTab = TabAt(iTab);
    if (pTab == nullptr)
        return FALSE;
    // An icon handle is enough by itself, but an image index counts only if there is a list to
    // take the image from.
    return pTab->m_hIcon != nullptr || (pTab->m_uiIcon != static_cast<UINT>(-1) && GetImageList() != nullptr);
}

// ---- Inserting and removing ----

void CQXVPBaseTabWnd::AddTab(CWnd* pTabWnd, LPCTSTR lpszTabLabel, UINT uiImageId, BOOL bDetachable) {
    // A window whose control ID is -1 is refused: saved layouts find their pages by that ID.
    if (pTabWnd == nullptr || pTabWnd->GetDlgCtrlID() == -1)
        return;
    InsertTab(pTabWnd, lpszTabLabel, -1, uiImageId, bDetachable);
}

void CQXVPBaseTabWnd::InsertTab(CWnd* pNewWnd, LPCTSTR lpszTabLabel, int nInsertAt, UINT uiImageId,
                                BOOL bDetachable) {
    if (pNewWnd == nullptr)
        return;
    // The record must hold the window that really sits in the tab, so wrapping comes before the
    // rest. The steps below use pWnd, not pNewWnd.
    CWnd* pWnd = CreateWrapper(pNewWnd, lpszTabLabel, bDetachable);
    if (!(GetStyle() & WS_VISIBLE))
        ShowWindow(SW_SHOWNOACTIVATE);
    // A negative or too large position means the end of the row.
    if (nInsertAt < 0 || nInsertAt > GetTabsNum())
        nInsertAt = GetTabsNum();
    // The test is made on the window CreateWrapper gave back; a page that is not a bar cannot be
    // detached.
    if (!pWnd->IsKindOf(RUNTIME_CLASS(CQXVPBaseControlBar)))
        bDetachable = FALSE;

    auto pTab =
        std::make_unique<CQXVPTabInfo>(CString(lpszTabLabel), uiImageId, pWnd, m_nNextTabID, bDetachable);
    if (m_ToolTip.GetSafeHwnd() != nullptr) {
        // The new tab has no position yet, so its tool starts with an empty rectangle.
        const CRect rectEmpty(0, 0, 0, 0);
        m_ToolTip.AddTool(this, m_bCustomToolTips ? LPSTR_TEXTCALLBACK : lpszTabLabel, &rectEmpty,
                          static_cast<UINT_PTR>(m_nNextTabID));
    }
    m_arTabs.insert(m_arTabs.begin() + nInsertAt, std::move(pTab));
    // Ids count upwards and are not handed out again after RemoveTab, so a remaining tab's tool
    // keeps a distinct id. RemoveAllTabs starts them at 1 again.
    ++m_nNextTabID;

    // The page shown stays the page shown: an insertion at or before it moves its index along.
    const bool bFirst = GetTabsNum() == 1;
    // With tab 1 active, inserting at 0 or 1 makes the active index 2, while inserting at 2 leaves
    // it at 1.
    if (!bFirst && m_iActiveTab >= nInsertAt)
        ++m_iActiveTab;
    OnChangeTabs();
    RecalcLayout();

    if (bFirst) {
        SetActiveTab(0);
        return;
    }
    m_iPrevActive = m_iActiveTab;
    // The new page must not cover the active one: it is hidden, or the active window is raised
    // above it.
    if (m_bHideInactiveWnd)
        pWnd->ShowWindow(SW_HIDE);
    else if (CWnd* pActive = GetActiveWnd())
        ::BringWindowToTop(pActive->GetSafeHwnd());
}

// Removes a tab and, when it was the active one, picks a successor. With bRecalcLayout FALSE
// neither layout nor activation follows, so after removing the active tab the caller has to
// activate another.
BOOL CQXVPBaseTabWnd::RemoveTab(int iTab, BOOL bRecalcLayout) {
    if (TabAt(iTab) == nullptr)
        return FALSE;
    // The last tab takes the full clearing route, which resets the ids and reports that no tab is
    // active, whatever bRecalcLayout says.
    if (GetTabsNum() == 1) {
        RemoveAllTabs();
        return TRUE;
    }
    // The record leaves the list before its window is destroyed, so code that runs during the
    // destruction no longer finds the tab. Its id and window are still needed below, hence the
    // local owner.
    std::unique_ptr<CQXVPTabInfo> pTab = std::move(m_arTabs[static_cast<size_t>(iTab)]);
    m_arTabs.erase(m_arTabs.begin() + iTab);
    if (m_ToolTip.GetSafeHwnd() != nullptr)
        m_ToolTip.DelTool(this, static_cast<UINT_PTR>(pTab->m_iTabID));
    if (m_bAutoDestroyWindow && pTab->m_pWnd->GetSafeHwnd() != nullptr)
        pTab->m_pWnd->DestroyWindow();
    pTab.reset();

    int iSuccessor = -1;
    if (m_iActiveTab > iTab) {
        // The active page stays active; only its index moves.
        --m_iActiveTab;
    } else if (m_iActiveTab == iTab) {
        m_iActiveTab = -1;
        if (m_bActivateLastVisibleTab)
            GetLastVisibleTab(iSuccessor);
        else {
            // The search uses positions after the removal. If tab 1 of four was removed, it starts
            // at 1, which is the former tab 2, and turns back to tab 0 if nothing visible follows.
            iSuccessor = NearestVisibleTab(iTab, 1);
            if (iSuccessor == -1)
                iSuccessor = NearestVisibleTab(iTab - 1, -1);
        }
    }
    OnChangeTabs();
    if (bRecalcLayout) {
        RecalcLayout();
        if (iSuccessor != -1) {
            int iFirst = -1;
            GetFirstVisibleTabFrom(iSuccessor, iFirst);
            ActivateAndNotify(iFirst);
        }
    }
    return TRUE;
}

void CQXVPBaseTabWnd::RemoveAllTabs() {
    // The active index is cleared before the windows go, so calls made meanwhile do not see an
    // index into a shrinking list.
    m_iActiveTab = -1;
    m_nNextTabID = 1;
    while (!m_arTabs.empty()) {
        std::unique_ptr<CQXVPTabInfo> pTab = std::move(m_arTabs.back());
        m_arTabs.pop_back();
        if (m_ToolTip.GetSafeHwnd() != nullptr)
            m_ToolTip.DelTool(this, static_cast<UINT_PTR>(pTab->m_iTabID));
        if (m_bAutoDestroyWindow && pTab->m_pWnd->GetSafeHwnd() != nullptr)
            pTab->m_pWnd->DestroyWindow();
    }
    OnChangeTabs();
    RecalcLayout();
    // An index of -1 tells the listeners that no page is left.
    FireChangeActiveTab(static_cast<UINT>(-1));
}

// The silent counterpart of RemoveAllTabs: tooltips, layout and listeners are left alone.
void CQXVPBaseTabWnd::ClearTabs() {
    for (auto& pTab : m_arTabs) {
        if (m_bAutoDestroyWindow && pTab->m_pWnd->GetSafeHwnd() != nullptr)
            pTab->m_pWnd->DestroyWindow();
    }
    m_arTabs.clear();
    m_iActiveTab = -1;
}

// Searches from iFrom, which is itself a candidate, in the direction of nStep. A start outside the
// list gives -1 at once, so callers may pass iTab - 1 or iTab + 1 unchecked.
int CQXVPBaseTabWnd::NearestVisibleTab(int iFrom, int nStep) const {
    for (int i = iFrom; i >= 0 && i < GetTabsNum(); i += nStep)
        if (m_arTabs[static_cast<size_t>(i)]->m_bVisible)
            return i;
    return -1;
}

// ---- Showing and hiding ----

int CQXVPBaseTabWnd::GetVisibleTabsNum() const {
    return static_cast<int>(
        std::count_if(m_arTabs.begin(), m_arTabs.end(), [](const auto& pTab) { return pTab->m_bVisible; }));
}

BOOL CQXVPBaseTabWnd::IsTabVisible(int iTab) const {
    const CQXVPTabInfo* pTab = TabAt(iTab);
    return pTab != nullptr && pTab->m_bVisible;
}

// Shows or hides a tab and keeps a visible page active where there is one. A request for the state
// the tab already has ends early with TRUE, and bActivate has no effect then.
BOOL CQXVPBaseTabWnd::ShowTab(int iTab, BOOL bShow, BOOL bRecalcLayout, BOOL bActivate) {
    CQXVPTabInfo* pTab = TabAt(iTab);
    if (pTab == nullptr)
        return FALSE;
    if (pTab->m_bVisible == bShow)
        return TRUE;
    // Counted before the change, because the first tab to appear has to become the active one.
    const int nVisibleBefore = GetVisibleTabsNum();
    pTab->m_bVisible = bShow;
    int iCandidate = -1;
    bool bHidActive = false;
    if (bShow) {
        // If no tab was visible before, the new one is the candidate; otherwise the active page
        // stays.
        iCandidate = nVisibleBefore == 0 ? iTab : m_iActiveTab;
    } else {
        if (m_bHideInactiveWnd && pTab->m_pWnd->GetSafeHwnd() != nullptr)
            pTab->m_pWnd->ShowWindow(SW_HIDE);
        if (iTab == m_iActiveTab) {
            bHidActive = true;
            // The next visible tab to the right is preferred, then the nearest to the left. With
            // three visible tabs and tab 1 hidden while active, tab 2 takes over; with tab 2
            // hidden, tab 1 does.
            iCandidate = NearestVisibleTab(iTab + 1, 1);
            if (iCandidate == -1)
                iCandidate = NearestVisibleTab(iTab - 1, -1);
            m_iActiveTab = -1;
        }
    }
    if (bRecalcLayout)
        RecalcLayout();
    // Hiding the last visible tab gives no candidate, so without bActivate nothing is activated
    // and the active index stays at -1.
    if ((bHidActive && iCandidate != -1) || bActivate || nVisibleBefore == 0)
        ActivateAndNotify(bActivate && bShow ? iTab : iCandidate);
    return TRUE;
}

// ---- Per-tab properties ----

CWnd* CQXVPBaseTabWnd::GetTabWnd(int iTab) const {
    const CQXVPTabInfo* pTab = TabAt(iTab);
    return pTab != nullptr ? pTab->m_pWnd : nullptr;
}

CWnd* CQXVPBaseTabWnd::GetActiveWnd() const {
    // An active index of -1 gives null through the range check.
    return GetTabWnd(m_iActiveTab);
}

BOOL CQXVPBaseTabWnd::GetTabRect(int iTab, CRect& rect) const {
    const CQXVPTabInfo* pTab = TabAt(iTab);
    // A hidden tab has no usable rectangle, so the caller gets an empty one together with FALSE.
    if (pTab == nullptr || !pTab->m_bVisible) {
        rect.SetRectEmpty();
        return FALSE;
    }
    rect = pTab->m_rect;
    return TRUE;
}

BOOL CQXVPBaseTabWnd::GetTabLabel(int iTab, CString& strLabel) const {
    const CQXVPTabInfo* pTab = TabAt(iTab);
    if (pTab == nullptr)
        return FALSE;
    // An icon-only tab reports an empty label but still TRUE; its text stays stored and returns
    // when the mode is switched off.
    strLabel = pTab->m_bIconOnly ? CString() : pTab->m_strText;
    return TRUE;
}

BOOL CQXVPBaseTabWnd::SetTabLabel(int iTab, const CString& strLabel) {
    CQXVPTabInfo* pTab = TabAt(iTab);
    // An empty label is refused, and the old text stays.
    if (pTab == nullptr || strLabel.IsEmpty())
        return FALSE;
    pTab->m_strText = strLabel;
    // A tooltip asked of the parent keeps being asked.
    if (m_ToolTip.GetSafeHwnd() != nullptr && !m_bCustomToolTips)
        m_ToolTip.UpdateTipText(strLabel, this, static_cast<UINT_PTR>(pTab->m_iTabID));
    // The page window's title follows the label, so both show the same text.
    if (pTab->m_pWnd->GetSafeHwnd() != nullptr)
        pTab->m_pWnd->SetWindowText(strLabel);
    RecalcLayout();
    return TRUE;
}

UINT CQXVPBaseTabWnd::GetTabImage(int iTab) const {
    const CQXVPTabInfo* pTab = TabAt(iTab);
    return pTab != nullptr ? pTab->m_uiIcon : static_cast<UINT>(-1);
}

BOOL CQXVPBaseTabWnd::SetTabImage(int iTab, UINT uiImage) {
    CQXVPTabInfo* pTab = TabAt(iTab);
    if (pTab == nullptr)
        return FALSE;
    // An icon would count as the tab's image by itself, so it is dropped when an image index takes
    // over.
    pTab->SetIcon(nullptr);
    pTab->m_uiIcon = uiImage;
    return TRUE;
}

BOOL CQXVPBaseTabWnd::IsTabIconOnly(int iTab) const {
    const CQXVPTabInfo* pTab = TabAt(iTab);
    return pTab != nullptr && pTab->m_bIconOnly;
}

BOOL CQXVPBaseTabWnd::SetTabIconOnly(int iTab, BOOL bIconOnly, BOOL bAlwaysShowToolTip) {
    CQXVPTabInfo* pTab = TabAt(iTab);
    if (pTab == nullptr)
        return FALSE;
    pTab->m_bIconOnly = bIconOnly;
    pTab->m_bAlwaysShowToolTip = bAlwaysShowToolTip;
    RecalcLayout();
    return TRUE;
}

BOOL CQXVPBaseTabWnd::SetTabHicon(int iTab, HICON hIcon) {
    CQXVPTabInfo* pTab = TabAt(iTab);
    if (pTab == nullptr)
        return FALSE;
    pTab->SetIcon(hIcon);
    // Icon and image index exclude each other; -1 marks the index as not set.
    pTab->m_uiIcon = static_cast<UINT>(-1);
    const QXVGlobalData& global = GlobalDataInstance();
    // The image size can only grow here: a width of 16 with a small icon width of 20 becomes 20,
    // and a width of 32 stays.
    m_sizeImage.cx = std::max(static_cast<int>(m_sizeImage.cx), global.smallIconWidth);
    m_sizeImage.cy = std::max(static_cast<int>(m_sizeImage.cy), global.smallIconHeight);
    CalcTabsHeight();
    return TRUE;
}

HICON CQXVPBaseTabWnd::GetTabHicon(int iTab) const {
    const CQXVPTabInfo* pTab = TabAt(iTab);
    return pTab != nullptr ? pTab->m_hIcon : nullptr;
}

COLORREF CQXVPBaseTabWnd::GetTabBkColor(int iTab) const {
    // The automatic colour is chosen on the first query and stored in the record, so it stays with
    // the tab when the order changes. With eight palette entries, tab 9 gets entry 1. A result of
    // -1 means no colour of its own.
    CQXVPTabInfo* pTab = TabAt(iTab);
    if (pTab == nullptr)
        return static_cast<COLORREF>(-1);
    // An empty palette gives no colour rather than a division by zero.
    if (pTab->m_clrBack == static_cast<COLORREF>(-1) && m_bIsAutoColor && !m_arAutoColors.empty())
        pTab->m_clrBack = m_arAutoColors[static_cast<size_t>(iTab) % m_arAutoColors.size()];
    return pTab->m_clrBack;
}

BOOL CQXVPBaseTabWnd::SetTabBkColor(int iTab, COLORREF color) {
    CQXVPTabInfo* pTab = TabAt(iTab);
    if (pTab == nullptr)
        return FALSE;
    // Setting -1 clears the stored colour, and with automatic colours on the next query picks one
    // from the palette.
    pTab->m_clrBack = color;
    return TRUE;
}

COLORREF CQXVPBaseTabWnd::GetTabTextColor(int iTab) const {
    const CQXVPTabInfo* pTab = TabAt(iTab);
    return pTab != nullptr ? pTab->m_clrText : static_cast<COLORREF>(-1);
}

BOOL CQXVPBaseTabWnd::SetTabTextColor(int iTab, COLORREF color) {
    CQXVPTabInfo* pTab = TabAt(iTab);
    if (pTab == nullptr)
        return FALSE;
    pTab->m_clrText = color;
    return TRUE;
}

BOOL CQXVPBaseTabWnd::IsTabDetachable(int iTab) const {
    const CQXVPTabInfo* pTab = TabAt(iTab);
    return pTab != nullptr && pTab->m_bIsDetachable;
}

BOOL CQXVPBaseTabWnd::EnableTabDetach(int iTab, BOOL bEnable) {
    CQXVPTabInfo* pTab = TabAt(iTab);
    if (pTab == nullptr)
        return FALSE;
    pTab->m_bIsDetachable = bEnable;
    return TRUE;
}

BOOL CQXVPBaseTabWnd::HasColoredTabs() const {
    // Asking through GetTabBkColor means that automatic colours count too, and that the question
    // may assign them.
    for (int i = 0; i < GetTabsNum(); ++i)
        if (GetTabBkColor(i) != static_cast<COLORREF>(-1))
            return TRUE;
    return FALSE;
}

// ---- Lookups ----

int CQXVPBaseTabWnd::GetTabFromPoint(CPoint& point) const {
    // ShowTab does not clear the rectangle of a tab it hides, so visibility is tested along with
    // the position.
    for (int i = 0; i < GetTabsNum(); ++i)
        if (m_arTabs[static_cast<size_t>(i)]->m_bVisible &&
            m_arTabs[static_cast<size_t>(i)]->m_rect.PtInRect(point))
            return i;
    return -1;
}

// Accepts the handle of the page or, for a wrapped page, of the window inside the wrapper.
int CQXVPBaseTabWnd::GetTabFromHwnd(HWND hwnd) const {
    for (int i = 0; i < GetTabsNum(); ++i) {
        if (GetTabWnd(i)->GetSafeHwnd() == hwnd)
            return i;
        const CWnd* pInner = GetTabWndNoWrapper(i);
        if (pInner != nullptr && pInner->GetSafeHwnd() == hwnd)
            return i;
    }
    return -1;
}

int CQXVPBaseTabWnd::GetTabByID(int id) const {
    for (int i = 0; i < GetTabsNum(); ++i)
        if (m_arTabs[static_cast<size_t>(i)]->m_iTabID == id)
            return i;
    return -1;
}

int CQXVPBaseTabWnd::GetTabID(int iTab) const {
    const CQXVPTabInfo* pTab = TabAt(iTab);
    return pTab != nullptr ? pTab->m_iTabID : -1;
}

// Not found is reported by a null pTabOut. The index returned then is 0, which is also a valid
// position, so callers must test the pointer.
int CQXVPBaseTabWnd::FindTabByCtrlID(UINT nID, CQXVPTabInfo*& pTabOut) const {
    for (int i = 0; i < GetTabsNum(); ++i) {
        CQXVPTabInfo* pTab = m_arTabs[static_cast<size_t>(i)].get();
        // The window may be gone while its record remains, so the handle is tested before the ID
        // is asked for.
        if (pTab->m_pWnd->GetSafeHwnd() != nullptr &&
            static_cast<UINT>(pTab->m_pWnd->GetDlgCtrlID()) == nID) {
            pTabOut = pTab;
            return i;
        }
    }
    pTabOut = nullptr;
    return 0;
}

CWnd* CQXVPBaseTabWnd::GetFirstVisibleTabFrom(int iStart, int& iTabNum) const {
    // A negative start is read as 0. If nothing visible is found, iTabNum is -1 and the window
    // returned is null.
    iTabNum = NearestVisibleTab(std::max(iStart, 0), 1);
    return GetTabWnd(iTabNum);
}

CWnd* CQXVPBaseTabWnd::GetLastVisibleTab(int& iTabNum) const {
    iTabNum = NearestVisibleTab(GetTabsNum() - 1, -1);
    return GetTabWnd(iTabNum);
}

// ---- Colours and sizes ----

void CQXVPBaseTabWnd::SetActiveTabColor(COLORREF clr) {
    m_clrActiveTabBk = clr;
    // The old brush must go before a new one is attached to the same object. The colour comes
    // through GetActiveTabColor, so -1 gives a brush in the system window colour.
    m_brActiveTab.DeleteObject();
    m_brActiveTab.CreateSolidBrush(GetActiveTabColor());
}

void CQXVPBaseTabWnd::SetActiveTabTextColor(COLORREF clr) {
    m_clrActiveTabFg = clr;
}

COLORREF CQXVPBaseTabWnd::GetActiveTabColor() const {
    return m_clrActiveTabBk == static_cast<COLORREF>(-1) ? GlobalDataInstance().colorWindow
                                                         : m_clrActiveTabBk;
}

COLORREF CQXVPBaseTabWnd::GetActiveTabTextColor() const {
    return m_clrActiveTabFg == static_cast<COLORREF>(-1) ? GlobalDataInstance().colorWindowText
                                                         : m_clrActiveTabFg;
}

void CQXVPBaseTabWnd::SetTabBorderSize(int nTabBorderSize, BOOL bRepaint) {
    // A size of -1 asks for the default of 2.
    m_nTabBorderSize = nTabBorderSize == -1 ? 2 : nTabBorderSize;
    RecalcLayout();
    if (bRepaint && GetSafeHwnd() != nullptr) {
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
        UpdateWindow();
    }
}

void CQXVPBaseTabWnd::HideSingleTab(BOOL bHide) {
    if (m_bHideSingleTab == bHide)
        return;
    m_bHideSingleTab = bHide;
    if (GetSafeHwnd() != nullptr)
        RecalcLayout();
}

void CQXVPBaseTabWnd::SetLocation(int location) {
    m_location = location;
    RecalcLayout();
    // Moving the tabs to another side affects the whole area, so the parent is redrawn with its
    // children.
    if (GetParent() != nullptr)
        ::RedrawWindow(GetParent()->GetSafeHwnd(), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CQXVPBaseTabWnd::SetDrawNoPrefix(BOOL bNoPrefix, BOOL bRedraw) {
    m_bLabelNoPrefix = bNoPrefix;
    if (bRedraw && GetSafeHwnd() != nullptr)
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CQXVPBaseTabWnd::GetMaxWindowSize(CSize& sizeMax) const {
    sizeMax = CSize(0, 0);
    for (const auto& pTab : m_arTabs) {
        CSize size;
        // A bar is asked for its layout size, another window for its present size.
        if (auto* pBar = DYNAMIC_DOWNCAST(CQXVPBaseControlBar, pTab->m_pWnd))
            size = pBar->CalcFixedLayout(FALSE, TRUE);
        else if (pTab->m_pWnd->GetSafeHwnd() != nullptr) {
            CRect rect;
            pTab->m_pWnd->GetWindowRect(rect);
            size = rect.Size();
        }
        // Width and height are taken separately: pages of 200 by 50 and 100 by 80 give 200 by 80,
        // which fits both.
        sizeMax.cx = std::max(sizeMax.cx, size.cx);
        sizeMax.cy = std::max(sizeMax.cy, size.cy);
    }
}

// ---- Automatic colours ----

void CQXVPBaseTabWnd::InitAutoColors() {
    // A palette set through SetAutoColors is not overwritten.
    if (!m_bIsDefaultAutoColor)
        return;
    if (GlobalDataInstance().bitsPerPixel > 8)
        m_arAutoColors = {0xE6AF94, 0x75DBFF, 0x9FCDBD, 0x9F9EF0, 0xE1A6BA, 0xB4BF9A, 0x83B6F7, 0xBBA4D5};
    else
        m_arAutoColors = {0x00FF00, 0xFFFF00, 0xFF00FF, 0xC0C0C0, 0x00FFFF};
}

void CQXVPBaseTabWnd::EnableAutoColor(BOOL bEnable) {
    // Switching off clears the stored colours of the tabs, including those set through
    // SetTabBkColor, because the record does not tell the two apart.
    if (!bEnable)
        for (auto& pTab : m_arTabs)
            pTab->m_clrBack = static_cast<COLORREF>(-1);
    m_bIsAutoColor = bEnable;
    InitAutoColors();
    if (GetSafeHwnd() != nullptr)
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CQXVPBaseTabWnd::SetAutoColors(const CArray<COLORREF, COLORREF>& arColors) {
    // Colours already handed out are cleared, so the next query takes them from the new palette.
    for (auto& pTab : m_arTabs)
        pTab->m_clrBack = static_cast<COLORREF>(-1);
    m_arAutoColors.clear();
    // An empty array returns to the built-in palette. The flag has to be set before
    // InitAutoColors, which does nothing without it.
    if (arColors.GetSize() == 0) {
        m_bIsDefaultAutoColor = TRUE;
        InitAutoColors();
    } else {
        m_bIsDefaultAutoColor = FALSE;
        for (INT_PTR i = 0; i < arColors.GetSize(); ++i)
            m_arAutoColors.push_back(arColors[i]);
    }
    if (GetSafeHwnd() != nullptr)
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// ---- Order ----

void CQXVPBaseTabWnd::SwapTabs(int nFirst, int nSecond) {
    if (TabAt(nFirst) == nullptr || TabAt(nSecond) == nullptr)
        return;
    // Exchanges the records alone. The active index is not corrected here; ApplyRestoredTabInfo
    // does that before it calls.
    std::swap(m_arTabs[static_cast<size_t>(nFirst)], m_arTabs[static_cast<size_t>(nSecond)]);
}

void CQXVPBaseTabWnd::MoveTab(int nSource, int nDest) {
    if (TabAt(nSource) == nullptr)
        return;
    // A destination of -1 or beyond the end means the last place.
    if (nDest == -1 || nDest >= GetTabsNum())
        nDest = GetTabsNum() - 1;
    if (nDest < 0 || nDest == nSource)
        return;
    // The active record is remembered by address: moving the owning pointers leaves the record
    // where it is, so it can be found again at its new index.
    const CQXVPTabInfo* pActive = TabAt(m_iActiveTab);
    std::unique_ptr<CQXVPTabInfo> pTab = std::move(m_arTabs[static_cast<size_t>(nSource)]);
    m_arTabs.erase(m_arTabs.begin() + nSource);
    // nDest is the final position: moving tab 0 to 2 in A B C D gives B C A D.
    m_arTabs.insert(m_arTabs.begin() + nDest, std::move(pTab));
    for (int i = 0; i < GetTabsNum(); ++i)
        if (m_arTabs[static_cast<size_t>(i)].get() == pActive && i != m_iActiveTab) {
            // The page stays active at its new place, and the parent hears of the new index.
            m_iActiveTab = -1;
            ActivateAndNotify(i);
            break;
        }
    RecalcLayout();
}

// Each entry of arOrder is the old index of the tab that goes to that place. The order is applied
// without a layout or a notification, so both are up to the caller.
BOOL CQXVPBaseTabWnd::RestoreTabOrder(const CArray<int, int>& arOrder) {
    if (arOrder.GetSize() != GetTabsNum())
        return FALSE;
    // The order must name each tab exactly once. This is checked in full before the first record
    // moves, so a refused order leaves the tabs unchanged.
    std::vector<bool> used(m_arTabs.size(), false);
    for (INT_PTR i = 0; i < arOrder.GetSize(); ++i) {
        const int iOld = arOrder[i];
        if (iOld < 0 || iOld >= GetTabsNum() || used[static_cast<size_t>(iOld)])
            return FALSE;
        used[static_cast<size_t>(iOld)] = true;
    }
    std::vector<std::unique_ptr<CQXVPTabInfo>> arNew;
    int iNewActive = -1;
    // With the order 2, 0, 1 and tab 0 active, the old tab 0 is found at place 1, which becomes
    // the active index. An active index of -1 matches nothing and stays -1.
    for (INT_PTR i = 0; i < arOrder.GetSize(); ++i) {
        if (arOrder[i] == m_iActiveTab && iNewActive == -1)
            iNewActive = static_cast<int>(i);
        arNew.push_back(std::move(m_arTabs[static_cast<size_t>(arOrder[i])]));
    }
    m_arTabs = std::move(arNew);
    m_iActiveTab = iNewActive;
    return TRUE;
}

// ---- Notifications ----

LRESULT CQXVPBaseTabWnd::NotifyParentAndFrame(UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* pParent = GetParent();
    LRESULT lResult = 0;
    if (pParent != nullptr)
        lResult = pParent->SendMessage(message, wParam, lParam);
    CFrameWnd* pFrame = GetTopLevelFrame();
    // A frame that is also the parent is not told twice. With two receivers the result becomes 1
    // if either answered nonzero, otherwise 0; with the parent alone its own result comes back.
    if (pFrame != nullptr && pFrame != pParent)
        lResult = pFrame->SendMessage(message, wParam, lParam) != 0 || lResult != 0;
    return lResult;
}

void CQXVPBaseTabWnd::FireChangeActiveTab(int nNewTab) {
    // Tells ActivateAndNotify and ActivateTabByUser that the change has been reported, so they do
    // not repeat it.
    m_bChangeFired = TRUE;
    NotifyParentAndFrame(QXVM_ONCHANGE_ACTIVE_TAB, static_cast<WPARAM>(nNewTab),
                         reinterpret_cast<LPARAM>(this));
}

BOOL CQXVPBaseTabWnd::FireChangingActiveTab(int nNewTab) {
    // TRUE if the parent or the top-level frame answered nonzero.
    return NotifyParentAndFrame(QXVM_ON_CHANGING_ACTIVE_TAB, static_cast<WPARAM>(nNewTab),
                                reinterpret_cast<LPARAM>(this)) != 0;
}

void CQXVPBaseTabWnd::ActivateAndNotify(int iTab) {
    // The parent hears of the new tab once, whether SetActiveTab told it or not.
    m_bChangeFired = FALSE;
    SetActiveTab(iTab);
    // The index reported is the one active after the call, which need not be iTab if the
    // activation was refused.
    if (!m_bChangeFired)
        FireChangeActiveTab(m_iActiveTab);
    m_bChangeFired = FALSE;
}

BOOL CQXVPBaseTabWnd::ActivateTabByUser(int iTab) {
    m_iPrevActive = m_iActiveTab;
    // The flag is up just for the duration of SetActiveTab, so code running inside it can tell a
    // user's choice from a change made by the program.
    m_bUserSelectedTab = TRUE;
    m_bChangeFired = FALSE;
    const BOOL bActivated = SetActiveTab(iTab);
    m_bUserSelectedTab = FALSE;
    // A refused activation is not reported as a change.
    if (!bActivated)
        m_bChangeFired = TRUE;
    else if (!m_bChangeFired)
        FireChangeActiveTab(iTab);
    m_bChangeFired = FALSE;
    return bActivated;
}

// ---- Wrapping and restored layouts ----

CWnd* CQXVPBaseTabWnd::CreateWrapper(CWnd* pWndToWrap, LPCTSTR lpszTabLabel, BOOL bDetachable) {
    // A docking bar can stand in a tab by itself, so wrapping is for other detachable windows.
    if (!m_bEnableWrapping || !bDetachable || pWndToWrap->IsKindOf(RUNTIME_CLASS(CQXVPDockingControlBar)))
        return pWndToWrap;
    CRuntimeClass* pRTC =
        m_pDockingBarWrapperRTC != nullptr ? m_pDockingBarWrapperRTC : RUNTIME_CLASS(CQXVPDockingCBWrapper);
    // The configured class may turn out not to yield a wrapper; the window is then used unwrapped.
    std::unique_ptr<CQXVPDockingCBWrapper> pMade = CreateOfClass<CQXVPDockingCBWrapper>(pRTC);
    if (pMade == nullptr)
        return pWndToWrap;
    // Creation takes the tabbed-bar class from the tab style; a wrapper class that chose its own
    // (the outlook bar's pages) keeps it.
    CRuntimeClass* pTabbedRTC = pMade->GetTabbedControlBarRTC();
    DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    // The wrapper takes over the bar's own style flags along with the child-window styles.
    if (auto* pBar = DYNAMIC_DOWNCAST(CQXVPBaseControlBar, pWndToWrap))
        dwStyle |= pBar->GetBarStyle();
    // The wrapper gets the control ID of its content, so FindTabByCtrlID finds the page under the
    // same ID. If creation fails, pMade deletes the wrapper and the window is used as it is.
    if (!pMade->Create(lpszTabLabel, this, CQXVPDockingCBWrapper::s_rectWrapperDefault, TRUE,
                       static_cast<UINT>(pWndToWrap->GetDlgCtrlID()), dwStyle, 0x20, 0xF))
        return pWndToWrap;
    // The wrapper deletes itself with its window from now on.
    CQXVPDockingCBWrapper* pWrapper = pMade.release();
    pWrapper->EnableGripper(FALSE);
    pWrapper->SetWrappedWnd(pWndToWrap);
    pWrapper->m_recentDockInfo.m_rectRecentFloatingRect = CQXVPDockingCBWrapper::s_rectWrapperDefault;
    // Puts back the class saved before Create, which may have replaced it.
    if (pTabbedRTC != nullptr)
        pWrapper->SetTabbedControlBarRTC(pTabbedRTC);
    return pWrapper;
}

// Gives the window the caller put in, not the wrapper around it; an index out of range gives null.
CWnd* CQXVPBaseTabWnd::GetTabWndNoWrapper(int iTab) const {
    CWnd* pWnd = GetTabWnd(iTab);
    if (auto* pWrapper = DYNAMIC_DOWNCAST(CQXVPDockingCBWrapper, pWnd))
        return pWrapper->GetWrappedWnd();
    return pWnd;
}

docking::layout::TabWndRecord CQXVPBaseTabWnd::GetTabWndRecord() const {
    docking::layout::TabWndRecord record;
    for (const auto& pTab : m_arTabs) {
        CQXVPRestoredTabInfo info;
        info.m_strText = pTab->m_strText;
        info.m_bVisible = pTab->m_bVisible;
        // A page without a window is recorded with an ID of 0.
        info.m_nControlBarID = pTab->m_pWnd->GetSafeHwnd() != nullptr ? pTab->m_pWnd->GetDlgCtrlID() : 0;
        info.m_bDetachable = pTab->m_bIsDetachable;
        info.m_clrText = pTab->m_clrText;
        info.m_clrBack = pTab->m_clrBack;
        record.tabs.push_back(info);
    }
    // The active tab is recorded as an index into the full list, hidden tabs included.
    record.activeTab = m_iActiveTab;
    record.location = m_location;
    return record;
}

void CQXVPBaseTabWnd::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        docking::layout::WriteTabWnd(ar, GetTabWndRecord());
        return;
    }
    // Read whole first: a short record leaves the restored list as it was.
    docking::layout::TabWndRecord record = docking::layout::ReadTabWnd(ar);
    // Nothing visible changes yet: the tabs read here wait until ApplyRestoredTabInfo is called.
    SetRestoredTabs(std::move(record.tabs), record.activeTab, record.location);
}

void CQXVPBaseTabWnd::SetRestoredTabs(std::vector<CQXVPRestoredTabInfo> tabs, int nActiveTab, int nLocation) {
    m_lstRestoredTabInfo = std::move(tabs);
    // The member holds an index, not a tab id; ApplyRestoredTabInfo passes it to SetActiveTab.
    m_nRestoredActiveTabID = nActiveTab;
    m_nRestoredLocation = nLocation;
}

// Brings in the panes that the saved layout places here but that now sit elsewhere, so
// ApplyRestoredTabInfo finds them as tabs. It needs a tabbed bar as parent and a dock manager for
// its site; otherwise it does nothing.
void CQXVPBaseTabWnd::GatherRestoredPanes() {
    auto* pTabbedBar = DYNAMIC_DOWNCAST(CQXVPBaseTabbedBar, GetParent());
    CQXVPDockManager* pDockManager =
        pTabbedBar != nullptr ? GlobalUtilsInstance().GetDockManager(pTabbedBar->GetDockSiteFrameWnd())
                              : nullptr;
    if (pDockManager == nullptr)
        return;
    for (const CQXVPRestoredTabInfo& info : m_lstRestoredTabInfo) {
        CQXVPTabInfo* pTab = nullptr;
        FindTabByCtrlID(static_cast<UINT>(info.m_nControlBarID), pTab);
        // The pane is already a tab here and needs no move.
        if (pTab != nullptr)
            continue;
        auto* pPane = DYNAMIC_DOWNCAST(
            CQXVPDockingControlBar, pDockManager->FindBarAnywhere(static_cast<UINT>(info.m_nControlBarID)));
        // The tabbed bar itself is left out, since it cannot become a page of its own tabs.
        if (pPane == nullptr || pPane == pTabbedBar)
            continue;
        // A pane in another tab group gets its new parent before that group drops the tab. It is
        // then given its gripper back and shown, as it may have been a hidden page.
        if (CQXVPBaseTabbedBar* pOtherTabs = pPane->IsTabbed() ? pPane->GetParentTabbedBar() : nullptr) {
            ::SetParent(pPane->GetSafeHwnd(), pTabbedBar->GetParent()->GetSafeHwnd());
            pOtherTabs->RemoveTab(pPane);
            pPane->EnableGripper(TRUE);
            pPane->ShowWindow(SW_SHOWNOACTIVATE);
        }
        // The pane leaves auto-hide mode and any floating frame before it is attached, so its old
        // holder does not keep it as well.
        if (pPane->IsAutoHideMode())
            pPane->SetAutoHideMode(FALSE, CBRS_ALIGN_ANY, nullptr, TRUE);
        if (CQXVPMiniFrameWnd* pMiniFrame = pPane->GetParentMiniFrame())
            pMiniFrame->RemoveControlBar(pPane, FALSE, FALSE);
        ::SetParent(pPane->GetSafeHwnd(), pTabbedBar->GetParent()->GetSafeHwnd());
        pPane->AttachToTabWnd(pTabbedBar, QXVP_DM_SHOW, FALSE, nullptr);
    }
}

void CQXVPBaseTabWnd::ApplyRestoredTabInfo(BOOL bUseTabIndexes) {
    // Must come first, because the loop below skips saved entries that have no tab.
    GatherRestoredPanes();
    int nPosition = 0;
    int nVisible = 0;
    for (const CQXVPRestoredTabInfo& info : m_lstRestoredTabInfo) {
        CQXVPTabInfo* pTab = nullptr;
        // The pointer decides whether a tab was found; the index 0 would be ambiguous.
        int iTab = FindTabByCtrlID(static_cast<UINT>(info.m_nControlBarID), pTab);
        if (pTab == nullptr)
            continue;
        pTab->m_strText = info.m_strText;
        pTab->m_clrText = info.m_clrText;
        pTab->m_clrBack = info.m_clrBack;
        pTab->m_bIsDetachable = info.m_bDetachable;
        // Layout is put off here and done once at the end for the whole set.
        ShowTab(iTab, info.m_bVisible, FALSE, FALSE);
        if (info.m_bVisible)
            ++nVisible;
        // Puts each found tab in its saved place by swapping. For A B C with the saved order C A
        // B, the first swap gives C B A and the second C A B; if A was active, the active index
        // goes from 0 to 2 to 1.
        if (bUseTabIndexes && iTab != nPosition && nPosition < GetTabsNum()) {
            if (m_iActiveTab == iTab)
                m_iActiveTab = nPosition;
            else if (m_iActiveTab == nPosition)
                m_iActiveTab = iTab;
            SwapTabs(iTab, nPosition);
        }
        // Counts found tabs alone, so a saved page that no longer exists leaves no gap.
        ++nPosition;
    }
    if (nVisible > 0) {
        // The saved index may be refused, for example when fewer tabs came back; the first visible
        // tab is used then.
        if (!SetActiveTab(m_nRestoredActiveTabID)) {
            int iFirst = -1;
            GetFirstVisibleTab(iFirst);
            SetActiveTab(iFirst);
        }
    } else if (auto* pBar = DYNAMIC_DOWNCAST(CQXVPBaseControlBar, GetParent())) {
        // With no visible tab among the restored ones there is nothing to show, so the bar around
        // the tabs is hidden too.
        pBar->ShowControlBar(FALSE, FALSE, FALSE);
    }
    RecalcLayout();
}

void CQXVPBaseTabWnd::InvalidateTab(int iTab) {
    CRect rect;
    // A hidden tab has no area to repaint, and without a window there is nothing to invalidate.
    if (iTab == -1 || !GetTabRect(iTab, rect) || GetSafeHwnd() == nullptr)
        return;
    ::InvalidateRect(m_hWnd, rect, TRUE);
    // Paints the tab at once instead of waiting for the next paint message.
    UpdateWindow();
}
