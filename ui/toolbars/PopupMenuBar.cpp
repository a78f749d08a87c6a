// The popup menu bar's items: imported from a menu handle and exported back, measured in columns
// and placed one per line, and the menu show delay read from the user's settings.

#include "ui/toolbars/PopupMenuBar.h"
#include "ui/toolbars/ToolBarCustomizeIds.h"

#include "platform/afx/AfxWin.h"
#include "platform/gdi/DC.h"
#include "platform/registry/Registry.h"
#include "platform/user/MenuApi.h"
#include "platform/user/MouseApi.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/GlyphImages.h"
#include "ui/foundation/SerialSchemas.h"
#include "ui/foundation/VisualManager.h"
#include "ui/toolbars/CommandManager.h"
#include "ui/toolbars/MenuBar.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/PopupMenuMath.h"
#include "ui/toolbars/TearOffIdManager.h"
#include "ui/toolbars/ToolbarMenuButton.h"

#include <algorithm>
#include <vector>

// Turns a Win32 menu into toolbar buttons and back, and gives each button its place in the popup.
// ImportFromMenu fills the button list, along with a table of mnemonics for the commands it left
// out. CalcSize then records the column edges and item heights that AdjustLocations reads, so
// measuring has to come before placing. The scroll offset only shifts the placed rows and needs no
// new measurement. Whether the popup around the bar is being tracked decides how the menu is
// shortened and whether its items have a command target at all.
IMPLEMENT_SERIAL(CQXVPPopupMenuBar, CQXVPToolBar, QXVSerialSchemaOf("CQXVPPopupMenuBar"))

BEGIN_MESSAGE_MAP(CQXVPPopupMenuBar, CQXVPToolBar)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_NCPAINT()
ON_WM_NCCALCSIZE()
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CQXVPPopupMenuBar::OnIdleUpdateCmdUI)
ON_COMMAND(ID_QXV_TOOLBAR_TEXT, &CQXVPPopupMenuBar::OnMenuItemText)
ON_COMMAND(ID_QXV_TOOLBAR_IMAGE_AND_TEXT, &CQXVPPopupMenuBar::OnMenuItemImageAndText)
END_MESSAGE_MAP()

int CQXVPPopupMenuBar::s_nMenuShowDelay = -1;
// One value shared by every popup bar; InvokeItem writes it, so it outlives the popup the item was
// chosen from.
int CQXVPPopupMenuBar::s_iLastCommandIndex = -1;

namespace {

constexpr int kSeparatorHeight = 8;
// Room for the accelerator after a tab.
constexpr int kTabExtraWidth = 10;
// The size of a bar without items. CalcSize adds the one-pixel margin on each side, which gives 52
// by 22.
constexpr int kEmptyWidth = 50;
constexpr int kEmptyHeight = 20;

BOOL IsSeparator(const CQXVPToolbarButton* pButton) {
    return (pButton->m_nStyle & TBBS_SEPARATOR) != 0;
}

// The upper-cased character after the last "&" that is not doubled, 0 when none.
wchar_t ItemMnemonicOf(const CString& strText) {
    const int iAmp = strText.ReverseFind(L'&');
    // The length is tested before the next character is read, so a text ending in "&" gives 0
    // instead of an index past the end.
    if (iAmp < 0 || iAmp + 1 >= strText.GetLength() || strText[iAmp + 1] == L'&')
        return 0;
    // Upper case, because OnKey upper-cases the typed character before it looks it up in
    // m_HiddenItemsAccel.
    return static_cast<wchar_t>(::towupper(strText[iAmp + 1]));
}

// A measuring DC with the menu font.
class MenuDC {
public:
    // A null reference DC gives a memory DC matching the screen, so items can be measured before
    // the bar has a window to draw in.
    MenuDC() {
        m_dc.CreateCompatibleDC(nullptr);
        m_pOldFont = m_dc.SelectObject(&GlobalDataInstance().fontRegular);
    }
    // The shared menu font must not stay selected in a DC that is going away; this body runs
    // before m_dc itself is destroyed.
    ~MenuDC() { m_dc.SelectObject(m_pOldFont); }
    // A copy would select the old font back a second time, so the object stays in the scope that
    // made it.
    MenuDC(const MenuDC&) = delete;
    MenuDC& operator=(const MenuDC&) = delete;
    CDC* Get() { return &m_dc; }

private:
    CDC m_dc;
    CFont* m_pOldFont = nullptr;
};

} // namespace

CQXVPPopupMenuBar::CQXVPPopupMenuBar() {
    m_bMenuMode = TRUE;
}

CQXVPPopupMenuBar::~CQXVPPopupMenuBar() = default;

// The registry is read on the first call and the result kept for the life of the process, so a
// later change of the setting is not seen. Any value from 0 up counts as read; only the initial -1
// leads to the registry.
int CQXVPPopupMenuBar::GetMenuShowDelay() {
    if (s_nMenuShowDelay >= 0)
        return s_nMenuShowDelay;
    HKEY hKey = nullptr;
    CString strSetting;
    BOOL bRead = FALSE;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, KEY_READ, &hKey) == ERROR_SUCCESS) {
        wchar_t szValue[64] = {};
        DWORD dwType = 0;
        // One character less than the buffer is offered, so the last element keeps its zero and
        // szValue stays terminated even when the stored string has no terminator of its own.
        DWORD cbValue = sizeof(szValue) - sizeof(wchar_t);
        bRead = RegQueryValueExW(hKey, L"MenuShowDelay", nullptr, &dwType, reinterpret_cast<LPBYTE>(szValue),
                                 &cbValue) == ERROR_SUCCESS &&
                dwType == REG_SZ;
        strSetting = szValue;
        RegCloseKey(hKey);
    }
    // A key that does not open, a value that cannot be read and a type other than REG_SZ all
    // arrive as null, which leaves the choice of a default to MenuShowDelayFromSetting.
    s_nMenuShowDelay = popupmenu::MenuShowDelayFromSetting(bRead ? strSetting.GetString() : nullptr);
    return s_nMenuShowDelay;
}

// Null when the bar's parent is not a popup menu, so callers have to test the result before they
// use it.
CQXVPPopupMenu* CQXVPPopupMenuBar::GetPopupMenu() const {
    return DYNAMIC_DOWNCAST(CQXVPPopupMenu, GetParent());
}

int CQXVPPopupMenuBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CQXVPToolBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Fills the cache while the window is being created, so the delay timers started later find
    // the value at hand.
    GetMenuShowDelay();
    return 0;
}

// ---- Import and export ----

BOOL CQXVPPopupMenuBar::ImportFromMenu(HMENU hMenu, BOOL bShowAllCommands) {
    // The items go: nothing may wait to open or close one of them.
    KillTimer(kTimerOpenSubMenu);
    KillTimer(kTimerCloseSubMenu);
    // Both are plain pointers into the button list. They are cleared before RemoveAllButtons so
    // that no later timer or hot change reaches a button that is gone.
    m_pDelayedPopupMenuButton = m_pDelayedClosePopupMenuButton = nullptr;
    RemoveAllButtons();
    // Reset before the handle is tested: a failed import leaves an empty bar, without mnemonics
    // from the previous menu.
    m_bAreAllCommandsShown = TRUE;
    m_HiddenItemsAccel.RemoveAll();
    if (hMenu == nullptr || !::IsMenu(hMenu))
        return FALSE;

    // The window that updates the menu: the popup's message window first, then the top-level
    // frame, then the application's main window.
    CQXVPPopupMenu* pPopup = GetPopupMenu();
    CWnd* pTarget = pPopup != nullptr ? pPopup->GetMessageWnd() : nullptr;
    if (pTarget == nullptr)
        pTarget = GlobalDataInstance().GetTopLevelFrame(this);
    if (pTarget == nullptr)
        pTarget = AfxGetMainWnd();
    // Sent, not posted, and before the items are counted: the handler may add, remove, gray or
    // check items, and the loop below has to see the menu as it left it.
    if (pTarget != nullptr && pTarget->GetSafeHwnd() != nullptr)
        pTarget->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), MAKELPARAM(m_iOffset, 0));

    // Rarely used commands stay out of a shortened menu; a tracked menu, and a submenu while the
    // menu loop's mouse hook runs, list every one.
    const BOOL bShorten =
        !bShowAllCommands && !IsTracking() && CQXVPMenuBar::IsShorteningMenus() &&
        !(Settings().hookMouse != nullptr && pPopup != nullptr && pPopup->GetParentPopupMenu() != nullptr);
    // Counted only after the message above has been handled. A failure gives -1, and the loop then
    // does not run.
    const int nCount = ::GetMenuItemCount(hMenu);
    BOOL bPrevSeparator = FALSE;
    for (int i = 0; i < nCount; ++i) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_TYPE;
        ::GetMenuItemInfoW(hMenu, static_cast<UINT>(i), TRUE, &info);
        // For an item with a submenu, GetMenuState puts the number of its items in the high-order
        // byte. The flags tested below lie in the low-order byte, so that count does not disturb
        // them.
        const UINT uiState = ::GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION);
        if ((info.fType & MFT_SEPARATOR) != 0) {
            // A separator needs an item before it, no separator directly before it, and a place
            // other than the last. From A, separator, left-out item, separator, B, the second
            // separator is dropped and A, separator, B remains. When only left-out items follow a
            // separator, the check after the loop takes it out again.
            if (!bPrevSeparator && GetCount() > 0 && i < nCount - 1) {
                InsertSeparator();
                bPrevSeparator = TRUE;
            }
            continue;
        }
        // Every item with a submenu gets -1 as its command. The keys, the tooltips, the export and
        // OnSendCommand recognise a submenu item by that value, not by its handle.
        const UINT uiCmd = info.hSubMenu != nullptr ? static_cast<UINT>(-1) : info.wID;
        UINT uiTearOffID = 0;
        const CString strText = QXVMenuItemText(hMenu, i, &uiTearOffID);
        if (bShorten && IsCommandRarelyUsed(uiCmd)) {
            // Only a permitted command counts as left out and keeps a working mnemonic; any other
            // rarely used one is dropped without a trace. If two left-out items share a mnemonic,
            // SetAt overwrites the entry and the later one wins.
            if (IsCommandPermitted(uiCmd)) {
                m_bAreAllCommandsShown = FALSE;
                if (const wchar_t chKey = ItemMnemonicOf(strText))
                    m_HiddenItemsAccel.SetAt(chKey, uiCmd);
            }
            continue;
        }
        // When the lookup with FALSE finds no image index, the item is built with the user-image
        // flag set. Whether it shows an image is then read back from the finished button through
        // GetImage.
        const BOOL bUserImage = GetCommandManager()->GetCmdImage(uiCmd, FALSE) < 0;
        auto pItem = std::make_unique<CQXVPToolbarMenuButton>(uiCmd, info.hSubMenu, -1, strText, bUserImage);
        pItem->m_bImage = pItem->GetImage() >= 0;
        if ((uiState & (MF_GRAYED | MF_DISABLED)) != 0)
            pItem->m_nStyle |= TBBS_DISABLED;
        if ((uiState & MF_CHECKED) != 0)
            pItem->m_nStyle |= TBBS_CHECKED;
        if ((info.fType & MFT_MENUBREAK) != 0)
            pItem->m_nStyle |= CQXVPToolbarMenuButton::kColumnBreak;
        pItem->SetTearOff(uiTearOffID);
        // The separator flag is cleared only after the item really went in, so a refused item
        // between two separators cannot leave them side by side.
        if (InsertButton(std::move(pItem)) < 0)
            continue;
        bPrevSeparator = FALSE;
    }
    // A separator the menu ended on stays out, like one it started with.
    if (bPrevSeparator)
        RemoveButton(GetCount() - 1);
    // A disabled default item counts too. A menu without a default gives -1, which ExportToMenu
    // tests for.
    m_uiDefaultMenuCmdId = ::GetMenuDefaultItem(hMenu, FALSE, GMDI_USEDISABLED);
    return TRUE;
}

// Walks the buttons in order and appends one menu item for each. Nested menus are made by the
// buttons themselves and belong to the new menu once appended, so a single DestroyMenu by the
// caller frees the whole tree.
HMENU CQXVPPopupMenuBar::ExportToMenu() const {
    HMENU hMenu = ::CreatePopupMenu();
    if (hMenu == nullptr)
        return nullptr;
    for (int i = 0; i < GetCount(); ++i) {
        const CQXVPToolbarButton* pButton = GetButton(i);
        if (IsSeparator(pButton)) {
            ::AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        UINT uiFlags = MF_STRING;
        UINT_PTR uiItem = pButton->m_nID;
        // The cast away from const serves the runtime-class macro; the result is held as const
        // again.
        const auto* pMenuButton =
            DYNAMIC_DOWNCAST(CQXVPToolbarMenuButton, const_cast<CQXVPToolbarButton*>(pButton));
        if (pMenuButton != nullptr && pButton->m_nID == static_cast<UINT>(-1)) {
            uiFlags = MF_POPUP;
            // With MF_POPUP the item argument is read as a menu handle instead of a command id.
            uiItem = reinterpret_cast<UINT_PTR>(pMenuButton->CreateMenu());
            if ((pButton->m_nStyle & CQXVPToolbarMenuButton::kColumnBreak) != 0)
                uiFlags |= MF_MENUBREAK;
        }
        const UINT uiTearOffID = pMenuButton != nullptr ? pMenuButton->GetTearOffBarID() : 0;
        ::AppendMenuW(hMenu, uiFlags, uiItem, QXVTearOffItemText(uiTearOffID, pButton->m_strText));
    }
    // 0 stands from construction until an import and -1 means the menu had no default; neither
    // names an item to mark.
    if (m_uiDefaultMenuCmdId != static_cast<UINT>(-1) && m_uiDefaultMenuCmdId != 0)
        ::SetMenuDefaultItem(hMenu, m_uiDefaultMenuCmdId, FALSE);
    return hMenu;
}

CSize CQXVPPopupMenuBar::GetPopupImageSize() const {
    return GetMenuImageSize();
}

// ---- Sizes and layout ----

CSize CQXVPPopupMenuBar::CalcSize(BOOL) {
    // Both lists are rebuilt on each call. m_itemHeights has one entry per button in the same
    // order, separators included, and AdjustLocations indexes it that way.
    m_arColumns.RemoveAll();
    m_itemHeights.assign(Buttons().size(), 0);
    // No column edge is recorded here; AdjustLocations then falls back to the client area's right
    // edge.
    if (Buttons().empty())
        return CSize(kEmptyWidth + 2, kEmptyHeight + 2);
    const QXVGlobalData& data = GlobalDataInstance();
    MenuDC dc;
    CSize sizeImage = GetMenuImageSize() + CSize(2, 2);
    sizeImage.cy = std::max<int>(sizeImage.cy, data.menuItemMinHeight);

    // One pixel is kept around the items and between columns. Two columns with widest items of 100
    // and 80 give edges at 101 and 182, since the second starts at 102, and a width of 183. With
    // column heights of 60 and 40 the bar is 62 high.
    int nColumnLeft = 1;
    int nColumnWidth = 0;
    int nColumnHeight = 0;
    int nTallest = 0;
    for (size_t i = 0; i < Buttons().size(); ++i) {
        CQXVPToolbarButton* pButton = Buttons()[i];
        // A break is ignored while customizing, which keeps the items in a single column, and also
        // when the column has no height yet, so a break on the first item makes no empty column.
        // AdjustLocations must use the same rule, or its columns would not match the edges stored
        // here.
        if ((pButton->m_nStyle & CQXVPToolbarMenuButton::kColumnBreak) != 0 && !IsCustomizeMode() &&
            nColumnHeight > 0) {
            m_arColumns.Add(static_cast<UINT>(nColumnLeft + nColumnWidth));
            nColumnLeft += nColumnWidth + 1;
            nColumnWidth = nColumnHeight = 0;
        }
        // A separator adds height but no width, so it never widens its column.
        CSize size(0, kSeparatorHeight);
        if (!IsSeparator(pButton)) {
            const BOOL bDefault = pButton->m_nID == m_uiDefaultMenuCmdId;
            // The default item is measured in the bold font, whose text runs wider. The regular
            // font goes back in before the next item is measured.
            CFont* pOldFont = bDefault ? dc.Get()->SelectObject(&GlobalDataInstance().fontBold) : nullptr;
            size = pButton->OnCalculateSize(dc.Get(), sizeImage, TRUE);
            if (pOldFont != nullptr)
                dc.Get()->SelectObject(pOldFont);
            if (pButton->m_strText.Find(L'\t') > 0)
                size.cx += kTabExtraWidth;
            pButton->m_bWholeText = TRUE;
        }
        m_itemHeights[i] = size.cy;
        nColumnWidth = std::max<int>(nColumnWidth, size.cx);
        nColumnHeight += size.cy;
        nTallest = std::max(nTallest, nColumnHeight);
    }
    // The loop stores an edge only when a new column starts, so the last column's edge is added
    // here. The list thus holds one entry more than the breaks taken.
    const int nRight = nColumnLeft + nColumnWidth;
    m_arColumns.Add(static_cast<UINT>(nRight));
    return CSize(nRight + 1, nTallest + 2);
}

void CQXVPPopupMenuBar::AdjustLocations() {
    if (GetSafeHwnd() == nullptr)
        return;
    // Only the number of items is compared. A change of text or image that keeps the number the
    // same needs a call of CalcSize before the layout.
    if (m_itemHeights.size() != Buttons().size())
        CalcSize(TRUE);
    CRect rectClient;
    GetClientRect(rectClient);
    const int nRowHeight = GetRowHeight();
    // Scrolled-off rows are placed above the client area rather than skipped. With an offset of 2
    // and rows of 20, the first item starts at -39 and the third at 1.
    const int yTop = rectClient.top + 1 - m_iOffset * nRowHeight;
    const int nSeparatorLeft = GetMenuImageSize().cx / 2 + 3;
    const int nSeparatorRight = CQXVPGlyphImages::GetImageSize().cx;

    int iColumn = 0;
    int xLeft = rectClient.left + 1;
    // While customizing, the items span the whole client width; otherwise they end at the edges
    // CalcSize stored.
    int xRight =
        m_arColumns.IsEmpty() || IsCustomizeMode() ? rectClient.right : static_cast<int>(m_arColumns[0]);
    int y = yTop;
    for (size_t i = 0; i < Buttons().size(); ++i) {
        CQXVPToolbarButton* pButton = Buttons()[i];
        // The break rule of CalcSize, with y compared to yTop because a scrolled layout starts
        // above zero. The bound on iColumn keeps the index inside m_arColumns.
        if ((pButton->m_nStyle & CQXVPToolbarMenuButton::kColumnBreak) != 0 && !IsCustomizeMode() &&
            y > yTop && iColumn + 1 < static_cast<int>(m_arColumns.GetSize())) {
            ++iColumn;
            xLeft = xRight + 1;
            xRight = static_cast<int>(m_arColumns[iColumn]);
            y = yTop;
        }
        CRect rect(xLeft, y, xRight, y + m_itemHeights[i]);
        if (IsSeparator(pButton))
            rect.DeflateRect(nSeparatorLeft, 0, nSeparatorRight, 0);
        pButton->SetRect(rect);
        y += m_itemHeights[i];
    }
    RebuildAccelerationKeys();
    // The cursor is tested only now, because HitTest has to see the rectangles just set.
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    ScreenToClient(&ptCursor);
    // The release of the click that opened the popup must not choose the item it happens to land on.
    if (HitTest(ptCursor) >= 0)
        m_bReleaseInvokes = FALSE;
    UpdateTooltips();
}

// Moves the rectangles without invalidating the window; a caller that wants the new rows on the
// screen has to have the bar repainted, as RecalcLayout does.
void CQXVPPopupMenuBar::SetOffset(int iOffset) {
    if (m_iOffset == iOffset)
        return;
    m_iOffset = iOffset;
    AdjustLocations();
}

void CQXVPPopupMenuBar::RecalcLayout() {
    if (GetSafeHwnd() == nullptr)
        return;
    AdjustLocations();
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

// RDW_UPDATENOW paints before the call returns, whereas RecalcLayout alone leaves the painting to
// the next WM_PAINT.
void CQXVPPopupMenuBar::RefreshLayout() {
    RecalcLayout();
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// The direction passed in is ignored: the items are stacked, so the line between them runs the
// same way each time.
void CQXVPPopupMenuBar::DrawSeparator(CDC* pDC, const CRect& rect, BOOL) {
    VisualManagerInstance()->OnDrawSeparator(pDC, this, rect, FALSE);
}

void CQXVPPopupMenuBar::OnNcPaint() {
    // The popup draws the border around the bar.
}

void CQXVPPopupMenuBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) {
    // No border: the whole window is the client area.
}

// A hidden bar is left alone because nobody sees its states, and a tracked one because it has no
// command target to ask.
LRESULT CQXVPPopupMenuBar::OnIdleUpdateCmdUI(WPARAM, LPARAM) {
    if ((GetStyle() & WS_VISIBLE) == 0 || IsTracking())
        return 0;
    // OnUpdateCmdUI needs a frame, so a target of another kind is replaced by the top-level frame,
    // and without either the states stay as they are.
    CWnd* pTarget = GetCommandTarget();
    auto* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pTarget);
    if (pFrame == nullptr)
        pFrame = GlobalDataInstance().GetTopLevelFrame(this);
    if (pFrame != nullptr)
        OnUpdateCmdUI(pFrame, pFrame->m_bAutoMenuEnable);
    return 0;
}

INT_PTR CQXVPPopupMenuBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
    const int iHit = const_cast<CQXVPPopupMenuBar*>(this)->HitTest(point);
    CQXVPToolbarButton* pButton = ButtonAt(iHit);
    if (pButton == nullptr)
        return -1;
    // An item with a tip of its own (the show-all line) gives it, with the id it chooses.
    if (pTI != nullptr) {
        pTI->hwnd = m_hWnd;
        pTI->rect = pButton->Rect();
        pTI->uId = pButton->m_nID;
        if (pButton->OnToolHitTest(this, pTI))
            return static_cast<INT_PTR>(pTI->uId);
    }
    if (pButton->m_nID == 0 || pButton->m_nID == static_cast<UINT>(-1))
        return -1;
    return CQXVPToolBar::OnToolHitTest(point, pTI);
}

BOOL CQXVPPopupMenuBar::IsTracking() const {
    const CQXVPPopupMenu* pPopup = GetPopupMenu();
    return pPopup != nullptr && pPopup->IsTrackMode();
}

CWnd* CQXVPPopupMenuBar::GetCommandTarget() const {
    // A tracked menu's items answer their caller, which has no handlers to ask.
    if (IsTracking())
        return nullptr;
    // The popup stands in as the target only while it has a message window; otherwise the
    // toolbar's usual choice applies.
    CQXVPPopupMenu* pPopup = GetPopupMenu();
    if (pPopup != nullptr && pPopup->GetMessageWnd() != nullptr)
        return pPopup;
    return CQXVPToolBar::GetCommandTarget();
}
