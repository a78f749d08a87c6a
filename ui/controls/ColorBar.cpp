/*
 * Builds the bar's items from stored colours and labels, keeps the selected colour marked among
 * them, and carries a chosen colour to whoever asked for it. Rebuild makes the items and ends in
 * MarkSelection, which alone sets the highlights; SetColor changes the selection without making
 * new items. A click arrives in OnSendCommand, which may run the colour dialog first, and ends at
 * the menu button that dropped the popup or in SendChosenColor. A bar in a popup also holds the
 * mouse capture, which has to be released before a dialog opens and taken again if that dialog is
 * cancelled.
 */
#include "ui/controls/ColorBar.h"

#include "platform/afx/AfxMsg.h"
#include "platform/afx/AfxWin.h"
#include "platform/afx/ColorDialog.h"
#include "platform/user/Keyboard.h"
#include "ui/controls/ColorButton.h"
#include "ui/controls/ColorCCmdUI.h"
#include "ui/controls/ColorDialog.h"
#include "ui/controls/ColorMenuButton.h"
#include "ui/controls/ColorPopup.h"
#include "ui/controls/PopupBarDismissal.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/SerialSchemas.h"

#include <algorithm>

IMPLEMENT_SERIAL(CQXVPColorBar, CQXVPPopupMenuBar, QXVSerialSchemaOf("CQXVPColorBar"))

BEGIN_MESSAGE_MAP(CQXVPColorBar, CQXVPPopupMenuBar)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_NCCALCSIZE()
ON_WM_NCPAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

std::map<COLORREF, CString> CQXVPColorBar::s_ColorNames;

namespace {

// As a selection this means automatic; as an item's colour it means that the item has none, as
// with the title and the other button.
constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);
// On a palette screen the bar realizes a palette of at most this many of its colours.
constexpr size_t kMaxPaletteColors = 100;

// Both 0 and -1 mean that there is no command to send or to ask about.
BOOL IsRealCommandId(UINT uiCmd) {
    return uiCmd != 0 && uiCmd != static_cast<UINT>(-1);
}

} // namespace

CQXVPColorBar::CQXVPColorBar() {
    m_bLocked = TRUE;
}

// A null label counts as an empty one.
CQXVPColorBar::CQXVPColorBar(const std::vector<COLORREF>& colors, COLORREF color, LPCTSTR lpszAutoColor,
                             LPCTSTR lpszOtherColor, LPCTSTR lpszDocColors,
                             const std::vector<COLORREF>& lstDocColors, int nColumns, int nHorzRows,
                             int nVertColumns, COLORREF colorAutomatic, UINT uiCommandID)
    : m_colors(colors), m_ColorSelected(color), m_ColorAutomatic(colorAutomatic),
      m_strAutoColor(lpszAutoColor != nullptr ? lpszAutoColor : L""),
      m_strOtherColor(lpszOtherColor != nullptr ? lpszOtherColor : L""),
      m_strDocColors(lpszDocColors != nullptr ? lpszDocColors : L""), m_lstDocColors(lstDocColors),
      m_nNumColumns(nColumns), m_nHorzRows(nHorzRows), m_nVertColumns(nVertColumns),
      m_nCommandID(uiCommandID) {
    m_bLocked = TRUE;
}

// Only state is copied, not items, palette or window: the new bar makes its own cells in OnCreate,
// and it starts enabled whatever the source was.
CQXVPColorBar::CQXVPColorBar(const CQXVPColorBar& src, UINT uiCommandID)
    : m_colors(src.m_colors), m_ColorSelected(src.m_ColorSelected), m_ColorAutomatic(src.m_ColorAutomatic),
      m_strAutoColor(src.m_strAutoColor), m_strOtherColor(src.m_strOtherColor),
      m_strDocColors(src.m_strDocColors), m_lstDocColors(src.m_lstDocColors),
      m_nNumColumns(src.m_nNumColumns), m_nHorzRows(src.m_nHorzRows), m_nVertColumns(src.m_nVertColumns),
      m_bIsTearOff(TRUE), m_bStdColorDlg(src.m_bStdColorDlg), m_nVertMargin(src.m_nVertMargin),
      m_nHorzMargin(src.m_nHorzMargin), m_nCommandID(uiCommandID) {
    m_bLocked = TRUE;
}

CQXVPColorBar::~CQXVPColorBar() = default;

QXVBarFacts CQXVPColorBar::GetBarFacts() const {
    QXVBarFacts facts = CQXVPBaseToolBar::GetBarFacts();
    facts.kind = QXVBarFacts::Kind::ColorBar;
    // A popup's bar is a menu; one standing on the frame is a toolbar.
    facts.colorBarUsesBarBackground = !IsInPopup();
    return facts;
}

// ---- Creation ----

int CQXVPColorBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CQXVPPopupMenuBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_bRememberFocus = FALSE;
    // One pixel more than a menu image each way. The row height is one and a half boxes in whole
    // numbers: a box 17 high gives 17 * 3 / 2 = 25.
    m_BoxSize = GetMenuImageSize() + CSize(1, 1);
    m_nRowHeight = m_BoxSize.cy * 3 / 2;
    // Works only now that the base has made the window, since Rebuild does nothing without one.
    // The items must exist before they can be placed.
    Rebuild();
    AdjustLocations();
    // A popup's bar hears every press, so that one outside it closes the popup.
    if (IsInPopup())
        ::SetCapture(m_hWnd);
    return 0;
}

void CQXVPColorBar::OnDestroy() {
    m_Palette.DeleteObject();
    // The keys go back to the button's bar that dropped the popup.
    if (CQXVPColorMenuButton* pButton = GetParentColorButton()) {
        // The focus moves only while this bar still has it, so a focus already taken elsewhere is
        // left alone.
        if (CWnd* pParent = pButton->GetParentWnd();
            pParent != nullptr && pParent->GetSafeHwnd() != nullptr && ::GetFocus() == m_hWnd)
            ::SetFocus(pParent->GetSafeHwnd());
    }
    CQXVPPopupMenuBar::OnDestroy();
}

// Also null in a popup of another class, or one whose parent button is not a colour menu button,
// so null does not prove that the bar is outside a popup.
CQXVPColorMenuButton* CQXVPColorBar::GetParentColorButton() const {
    auto* pPopup = DYNAMIC_DOWNCAST(CColorPopup, GetParent());
    return pPopup != nullptr ? DYNAMIC_DOWNCAST(CQXVPColorMenuButton, pPopup->GetParentButton()) : nullptr;
}

// Asks for the parent at each call and keeps nothing; a bar without a window counts as outside a
// popup.
BOOL CQXVPColorBar::IsInPopup() const {
    return GetSafeHwnd() != nullptr && DYNAMIC_DOWNCAST(CQXVPPopupMenu, GetParent()) != nullptr;
}

// ---- Colours and labels ----

void CQXVPColorBar::SetColorName(COLORREF color, const CString& strName) {
    // One table serves all bars, and naming a colour again replaces its earlier name.
    s_ColorNames[color] = strName;
}

void CQXVPColorBar::EnableOtherButton(LPCTSTR lpszLabel, BOOL bAltColorDlg, BOOL bEnable) {
    m_bStdColorDlg = !bAltColorDlg;
    // An empty label is how the button is switched off: Rebuild then makes neither it nor the
    // swatch.
    m_strOtherColor = bEnable && lpszLabel != nullptr ? lpszLabel : L"";
    Rebuild();
    AdjustLocations();
}

void CQXVPColorBar::SetVertMargin(int nVertMargin) {
    m_nVertMargin = nVertMargin;
    AdjustLocations();
}

void CQXVPColorBar::SetHorzMargin(int nHorzMargin) {
    m_nHorzMargin = nHorzMargin;
    AdjustLocations();
}

CPalette* CQXVPColorBar::GetPalette() {
    if (GlobalDataInstance().bitsPerPixel > 8)
        return nullptr;
    // Made on the first call that needs it and kept until OnDestroy deletes it.
    if (m_Palette.GetSafeHandle() == nullptr) {
        // The entries come from the front of m_colors: of 150 colours the first 100 get one. The
        // cap also keeps the count within the WORD below.
        std::vector<COLORREF> colors(m_colors.begin(),
                                     m_colors.begin() + std::min(m_colors.size(), kMaxPaletteColors));
        // LOGPALETTE already contains one entry, so the buffer has room to spare: 3 colours get
        // space for 4 entries.
        std::vector<BYTE> buffer(sizeof(LOGPALETTE) +
                                 sizeof(PALETTEENTRY) * std::max<size_t>(colors.size(), 1));
        auto* pLogPalette = reinterpret_cast<LOGPALETTE*>(buffer.data());
        pLogPalette->palVersion = 0x300;
        pLogPalette->palNumEntries = static_cast<WORD>(colors.size());
        for (size_t i = 0; i < colors.size(); ++i)
            pLogPalette->palPalEntry[i] = {GetRValue(colors[i]), GetGValue(colors[i]), GetBValue(colors[i]),
                                           0};
        m_Palette.CreatePalette(pLogPalette);
    }
    return &m_Palette;
}

// Replaces all items, so a pointer got earlier from GetSwatch, GetColorCells and the like must not
// be kept across this call. The order of insertion matters, because MarkSelection marks the first
// match: palette cells come before the document's.
void CQXVPColorBar::Rebuild() {
    if (GetSafeHwnd() == nullptr)
        return;
    RemoveAllButtons();
    if (!m_strAutoColor.IsEmpty()) {
        auto pAutomatic = std::make_unique<CColorButton>(m_ColorAutomatic, m_strAutoColor);
        pAutomatic->m_bIsAutomatic = TRUE;
        InsertButton(std::move(pAutomatic));
    }
    for (const COLORREF color : m_colors)
        InsertButton(std::make_unique<CColorButton>(color));
    // Needs both the title and at least one colour; either alone adds nothing, not even the
    // separator.
    if (!m_strDocColors.IsEmpty() && !m_lstDocColors.empty()) {
        InsertSeparator();
        auto pTitle = std::make_unique<CColorButton>(kNoColor, m_strDocColors);
        pTitle->m_bIsLabel = TRUE;
        InsertButton(std::move(pTitle));
        for (const COLORREF color : m_lstDocColors) {
            auto pCell = std::make_unique<CColorButton>(color);
            pCell->m_bIsDocument = TRUE;
            InsertButton(std::move(pCell));
        }
    }
    if (!m_strOtherColor.IsEmpty()) {
        InsertSeparator();
        auto pOther = std::make_unique<CColorButton>(kNoColor, m_strOtherColor);
        pOther->m_bIsOther = TRUE;
        InsertButton(std::move(pOther));
        // Made whenever the other button is, even if the selected colour has a cell of its own;
        // MarkSelection decides whether it should show.
        auto pSwatch = std::make_unique<CColorButton>(m_ColorSelected);
        pSwatch->m_bIsOtherColor = TRUE;
        InsertButton(std::move(pSwatch));
    }
    MarkSelection();
    // New items are enabled: a bar whose command is disabled disables them again.
    if (!m_bIsEnabled) {
        // EnableCells returns at once when the flag already has the wanted value, so the flag is
        // turned to TRUE first to make the call reach the new items.
        m_bIsEnabled = TRUE;
        EnableCells(FALSE);
    }
}

// If red is selected and stands in both the palette and the document colours, the palette's cell
// is marked, the document's stays plain and the swatch is not wanted. If no cell is red, the
// swatch takes it. With -1 selected and no automatic button, nothing is marked. The answer says
// whether a swatch is wanted, even when the bar has none.
BOOL CQXVPColorBar::MarkSelection() {
    BOOL bMarked = FALSE;
    CColorButton* pSwatch = nullptr;
    for (CQXVPToolbarButton* pItem : Buttons()) {
        auto* pButton = DYNAMIC_DOWNCAST(CColorButton, pItem);
        if (pButton == nullptr || !pButton->ChoosesColor())
            continue;
        // Set aside until the loop is done, since it is marked only if nothing else matched.
        if (pButton->m_bIsOtherColor) {
            pSwatch = pButton;
            continue;
        }
        // Only -1 matches the automatic button; it stays plain when a real colour equal to
        // m_ColorAutomatic is selected.
        const BOOL bMatches = pButton->m_bIsAutomatic
                                  ? m_ColorSelected == kNoColor
                                  : m_ColorSelected != kNoColor && pButton->m_Color == m_ColorSelected;
        const BOOL bMark = bMatches && !bMarked;
        bMarked = bMarked || bMark;
        // Only items whose mark changes are repainted.
        if (pButton->m_bHighlight != bMark) {
            pButton->m_bHighlight = bMark;
            InvalidateButton(ButtonToIndex(pButton));
        }
    }
    const BOOL bShowSwatch = !bMarked && m_ColorSelected != kNoColor;
    if (pSwatch != nullptr) {
        pSwatch->m_Color = m_ColorSelected;
        pSwatch->m_bHighlight = bShowSwatch;
        InvalidateButton(ButtonToIndex(pSwatch));
    }
    return bShowSwatch;
}

void CQXVPColorBar::SetColor(COLORREF color) {
    if (color == m_ColorSelected || GetSafeHwnd() == nullptr)
        return;
    m_ColorSelected = color;
    CColorButton* pSwatch = GetSwatch();
    // An empty rectangle means that the layout left the swatch out. It is read before
    // MarkSelection, so that the two states can be compared: the items are placed again only when
    // the swatch has to appear or go, and otherwise the repainting done by MarkSelection is
    // enough.
    const BOOL bSwatchShown = pSwatch != nullptr && !pSwatch->Rect().IsRectEmpty();
    const BOOL bShowSwatch = MarkSelection();
    if (pSwatch != nullptr && bShowSwatch != bSwatchShown) {
        AdjustLocations();
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    }
    UpdateWindow();
}

// ---- Items by role ----

CColorButton* CQXVPColorBar::GetAutomaticButton() const {
    // The item exists only while its label is not empty, so null is a normal answer here and in
    // the next two lookups.
    for (CQXVPToolbarButton* pItem : Buttons()) {
        if (auto* pButton = DYNAMIC_DOWNCAST(CColorButton, pItem);
            pButton != nullptr && pButton->m_bIsAutomatic)
            return pButton;
    }
    return nullptr;
}

CColorButton* CQXVPColorBar::GetOtherButton() const {
    for (CQXVPToolbarButton* pItem : Buttons()) {
        if (auto* pButton = DYNAMIC_DOWNCAST(CColorButton, pItem); pButton != nullptr && pButton->m_bIsOther)
            return pButton;
    }
    return nullptr;
}

CColorButton* CQXVPColorBar::GetSwatch() const {
    for (CQXVPToolbarButton* pItem : Buttons()) {
        if (auto* pButton = DYNAMIC_DOWNCAST(CColorButton, pItem);
            pButton != nullptr && pButton->m_bIsOtherColor)
            return pButton;
    }
    return nullptr;
}

std::vector<CColorButton*> CQXVPColorBar::GetColorCells() const {
    std::vector<CColorButton*> cells;
    for (CQXVPToolbarButton* pItem : Buttons()) {
        auto* pButton = DYNAMIC_DOWNCAST(CColorButton, pItem);
        if (pButton != nullptr && pButton->ChoosesColor() && !pButton->m_bIsAutomatic &&
            !pButton->m_bIsOtherColor)
            cells.push_back(pButton);
    }
    return cells;
}

// Reads the marks that MarkSelection left, the swatch included.
std::vector<CColorButton*> CQXVPColorBar::GetMarkedButtons() const {
    std::vector<CColorButton*> marked;
    for (CQXVPToolbarButton* pItem : Buttons()) {
        if (auto* pButton = DYNAMIC_DOWNCAST(CColorButton, pItem);
            pButton != nullptr && pButton->m_bHighlight)
            marked.push_back(pButton);
    }
    return marked;
}

// ---- Choosing a colour ----

BOOL CQXVPColorBar::RunColorDialog(COLORREF clrInit, COLORREF& clrOut, BOOL bSystemDialog, CWnd* pParent) {
    // On either path clrOut is written only after OK, so the caller's value survives a Cancel.
    if (bSystemDialog) {
        CColorDialog dlg(clrInit, CC_FULLOPEN | CC_ANYCOLOR, pParent);
        if (dlg.DoModal() != IDOK)
            return FALSE;
        clrOut = dlg.GetColor();
        return TRUE;
    }
    CQXVPColorDialog dlg(clrInit, pParent);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    clrOut = dlg.GetColor();
    return TRUE;
}

BOOL CQXVPColorBar::ChooseOtherColor(COLORREF& color) {
    CWnd* pPopup = IsInPopup() ? GetParent() : nullptr;
    CQXVPColorMenuButton* pMenuButton = GetParentColorButton();
    // Both handles are taken before the dialog, whose modal loop dispatches other messages: the
    // bar or its popup may be destroyed before it returns, and a handle can still be tested then.
    const HWND hBar = m_hWnd;
    const HWND hPopup = pPopup != nullptr ? pPopup->GetSafeHwnd() : nullptr;
    if (pPopup != nullptr)
        pPopup->ShowWindow(SW_HIDE);
    // While automatic is selected there is no real colour to start from, so the automatic one is
    // used.
    const COLORREF clrInit = m_ColorSelected == kNoColor ? m_ColorAutomatic : m_ColorSelected;
    CWnd* pDialogParent = GetTopLevelFrame();
    const BOOL bChosen = pMenuButton != nullptr
                             ? pMenuButton->OpenColorDialog(clrInit, color)
                             : RunColorDialog(clrInit, color, m_bStdColorDlg, pDialogParent);
    // Whatever happened meanwhile, the bar is only touched while its window is there.
    if (!::IsWindow(hBar))
        return FALSE;
    // OnSendCommand released the capture before the dialog, so after a Cancel the popup is shown
    // again without being activated and the bar takes the mouse back. After OK the popup stays
    // hidden.
    if (!bChosen && hPopup != nullptr) {
        ::ShowWindow(hPopup, SW_SHOWNOACTIVATE);
        ::SetCapture(hBar);
    }
    return bChosen;
}

// Answers TRUE for all but an enabled title: also for items that are not colour buttons, for
// disabled ones and for a cancelled dialog.
BOOL CQXVPColorBar::OnSendCommand(const CQXVPToolbarButton* pItem) {
    auto* pButton = DYNAMIC_DOWNCAST(CColorButton, const_cast<CQXVPToolbarButton*>(pItem));
    if (pButton == nullptr || (pButton->m_nStyle & TBBS_DISABLED) != 0)
        return TRUE;
    // Given up before a dialog opens or the popup closes, and only if this bar is the window that
    // holds it.
    if (IsInPopup() && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (pButton->m_bIsLabel)
        return FALSE;
    // An automatic choice travels as -1, not as the colour in m_ColorAutomatic. For the other
    // button this value is only a start; the dialog replaces it on OK.
    COLORREF color = pButton->m_bIsAutomatic ? kNoColor : pButton->m_Color;
    if (pButton->m_bIsOther && !ChooseOtherColor(color))
        return TRUE;
    if (CQXVPColorMenuButton* pMenuButton = GetParentColorButton()) {
        // The button takes the colour, then the popup closes and sends the command, this bar with it.
        pMenuButton->SetColor(color, TRUE);
        // Nothing may touch the bar's members after this call.
        InvokeItem(pMenuButton->m_nID, pButton);
        return TRUE;
    }
    SendChosenColor(color);
    return TRUE;
}

void CQXVPColorBar::SendChosenColor(COLORREF color) {
    // Marked before any command goes out, so a handler that calls GetColor gets the new colour.
    SetColor(color);
    // A control reports like any other child window, with its handle in lParam; a menu command has
    // 0 there. It updates no colour menu buttons and leaves the focus where it is.
    if (m_bIsControl) {
        if (CWnd* pOwner = GetOwnerOrParent())
            pOwner->SendMessage(WM_COMMAND, m_nCommandID, reinterpret_cast<LPARAM>(m_hWnd));
        return;
    }
    // The buttons take the colour before the command is sent, so they already have it when the
    // handler runs. This happens even if the command is 0 or -1 and nothing is sent.
    for (CQXVPColorMenuButton* pMenuButton : GetCommandButtonsOf<CQXVPColorMenuButton>(m_nCommandID))
        pMenuButton->SetColor(color, FALSE);
    CQXVPColorMenuButton::SetColorByCmdID(m_nCommandID, color);
    const HWND hBar = m_hWnd;
    if (IsRealCommandId(m_nCommandID)) {
        if (CWnd* pOwner = GetOwnerOrParent())
            pOwner->SendMessage(WM_COMMAND, m_nCommandID);
    }
    // The handler may have destroyed the bar, so the saved handle is tested before any member is
    // used again.
    if (!::IsWindow(hBar))
        return;
    if (CFrameWnd* pFrame = GetTopLevelFrame(); pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr)
        ::SetFocus(pFrame->GetSafeHwnd());
}

void CQXVPColorBar::ShowCommandMessageString(UINT) {
    // The id passed in is ignored: all cells share the bar's one command and so show its prompt,
    // or the idle message for -1.
    if (CWnd* pTarget = GetOwnerOrParent())
        pTarget->SendMessage(WM_SETMESSAGESTRING,
                             m_nCommandID == static_cast<UINT>(-1) ? AFX_IDS_IDLEMESSAGE : m_nCommandID);
}

void CQXVPColorBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    if (!IsRealCommandId(m_nCommandID) || IsCustomizeMode())
        return;
    CWnd* pOwner = GetOwnerOrParent();
    // The target passed in is asked only when the bar has neither owner nor parent.
    CCmdTarget* pAsked = pOwner != nullptr ? static_cast<CCmdTarget*>(pOwner) : pTarget;
    if (pAsked == nullptr)
        return;
    // One question with the bar itself as the object stands for all its cells, as they share one
    // command.
    CQXVPColorCCmdUI state;
    state.m_nID = m_nCommandID;
    state.m_pOther = this;
    state.DoUpdate(pAsked, bDisableIfNoHndler);
}

void CQXVPColorBar::EnableCells(BOOL bEnable) {
    if (bEnable == m_bIsEnabled)
        return;
    // The flag outlasts the items: Rebuild reads it to disable new ones. Without a window the flag
    // still changes, and only the repaint is left out.
    m_bIsEnabled = bEnable;
    for (CQXVPToolbarButton* pButton : Buttons()) {
        if (bEnable)
            pButton->m_nStyle &= ~TBBS_DISABLED;
        else
            pButton->m_nStyle |= TBBS_DISABLED;
    }
    if (GetSafeHwnd() != nullptr)
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

// ---- Mouse and keys ----

void CQXVPColorBar::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp) {
    // A popup draws the border around its bar; a bar on the frame has the toolbar's.
    if (!IsInPopup())
        CQXVPToolBar::OnNcCalcSize(bCalcValidRects, lpncsp);
}

void CQXVPColorBar::OnNcPaint() {
    // Has to keep the same condition as OnNcCalcSize: in a popup no room was set aside for a
    // border, so none may be painted.
    if (!IsInPopup())
        CQXVPToolBar::OnNcPaint();
}

void CQXVPColorBar::OnLButtonDown(UINT nFlags, CPoint point) {
    if (IgnoresMouse())
        return;
    CQXVPPopupMenuBar::OnLButtonDown(nFlags, point);
}

void CQXVPColorBar::OnLButtonUp(UINT nFlags, CPoint point) {
    if (IgnoresMouse())
        return;
    CQXVPPopupMenuBar::OnLButtonUp(nFlags, point);
}

void CQXVPColorBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
    if (IgnoresMouse())
        return;
    // Goes straight to the toolbar class, past the popup menu bar that handles presses, releases
    // and moves.
    CQXVPToolBar::OnLButtonDblClk(nFlags, point);
}

void CQXVPColorBar::OnMouseMove(UINT nFlags, CPoint point) {
    if (IgnoresMouse())
        return;
    CQXVPPopupMenuBar::OnMouseMove(nFlags, point);
}

void CQXVPColorBar::OnMouseLeave() {
    if (!IsInPopup()) {
        CQXVPToolBar::OnMouseLeave();
        return;
    }
    // The index is cleared before the old item is repainted, so that it is drawn without the
    // highlight.
    const int iHot = m_iHighlighted;
    m_iHighlighted = -1;
    InvalidateButton(iHot);
    UpdateWindow();
    ShowIdlePrompt();
}

BOOL CQXVPColorBar::PreTranslateMessage(MSG* pMsg) {
    if (IsInPopup() && pMsg->message == WM_LBUTTONDOWN) {
        // The bar holds the mouse: a press on the popup's tear-off strip goes on to the popup.
        auto* pPopup = static_cast<CQXVPPopupMenu*>(GetParent());
        // The position is relative to the window that got the message, and signed, as a captured
        // press can lie left of the bar or above it. It is turned into screen coordinates for the
        // hit test, then into the popup's own for the message sent on.
        CPoint point(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
        ::MapWindowPoints(pMsg->hwnd, nullptr, &point, 1);
        if (pPopup->HitTest(point) == CQXVPPopupMenu::kHitTearOff) {
            ::ReleaseCapture();
            pPopup->ScreenToClient(&point);
            pPopup->SendMessage(WM_LBUTTONDOWN, pMsg->wParam, MAKELPARAM(point.x, point.y));
            return TRUE;
        }
    }
    // Comes after the tear-off test, because that strip lies outside the bar and a press there
    // must not be taken for one that closes the popup.
    if (IsInPopup() && QXVClosesPopupBar(*pMsg, m_hWnd)) {
        // The message ends here, and the bar is not used after the popup is told to close.
        static_cast<CQXVPPopupMenu*>(GetParent())->CloseMenu(FALSE);
        return TRUE;
    }
    return CQXVPPopupMenuBar::PreTranslateMessage(pMsg);
}
