/*
 * Runs the caption strip, its buttons, their shortcuts and the steps of in-place editing over a
 * list that a derived class supplies through the pure virtual methods. A click comes in through
 * OnCommand and a shortcut through HandleShortcut; both end in OnClickButton, which looks the
 * button's index up in m_mapButtonIDs. The vectors of buttons, keys and tooltips run in parallel,
 * so one index serves them all. The control needs its window before buttons can be added.
 */
#include "ui/controls/EditListBase.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/ClientDC.h"
#include "platform/afx/PaintDC.h"
#include "platform/user/Focus.h"
#include "platform/user/Keyboard.h"
#include "ui/foundation/GlobalData.h"
#include "ui/toolbars/KeyHelper.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CQXVPEditListBase, CStatic)

BEGIN_MESSAGE_MAP(CQXVPEditListBase, CStatic)
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_WM_GETDLGCODE()
ON_WM_ENABLE()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_MESSAGE(WM_SETFONT, &CQXVPEditListBase::OnSetFont)
ON_MESSAGE(WM_GETFONT, &CQXVPEditListBase::OnGetFont)
END_MESSAGE_MAP()

namespace {
// Buttons take the control ids from here on; the list is control 1.
constexpr int kEditListFirstButtonId = 2;
// The caption's text stands this far in from its sides.
constexpr int kEditListCaptionMargin = 5;
// A button's room around its image: its border and the offset of a pressed image.
constexpr int kEditListButtonRoom = 6;

// One row per standard button: the bit that asks for it, its tooltip's string resource, its
// shortcut, its command, and its image for full-colour and for 16-colour use.
struct EditListStandardButton {
    UINT uiBit;
    UINT uiTooltip;
    WORD wKey;
    BYTE fVirt;
    int nCommand;
    UINT uiImage;
    UINT uiImage16;
};
// The row order is the order of the buttons from left to right. New and Delete answer to the bare
// key, while the moves need Alt.
constexpr EditListStandardButton kEditListStandardButtons[] = {
    {CQXVPEditListBase::kButtonNew, 16017, VK_INSERT, 0, CQXVPEditListBase::kCommandNew, 17053, 16929},
    {CQXVPEditListBase::kButtonDelete, 16020, VK_DELETE, 0, CQXVPEditListBase::kCommandDelete, 17054, 16930},
    {CQXVPEditListBase::kButtonUp, 16021, VK_UP, FALT, CQXVPEditListBase::kCommandUp, 17055, 16931},
    {CQXVPEditListBase::kButtonDown, 16022, VK_DOWN, FALT, CQXVPEditListBase::kCommandDown, 17057, 16932},
};

// The full-colour images where the screen and the framework allow them.
BOOL EditListHighColorImages() {
    const QXVGlobalData& data = GlobalDataInstance();
    // A black high-contrast scheme also takes the 16-colour images.
    return data.useHiColorImages && data.bitsPerPixel >= 16 && !data.highContrastBlack;
}
} // namespace

CQXVPEditListBase::CQXVPEditListBase() = default;

CQXVPEditListBase::~CQXVPEditListBase() = default;

BOOL CQXVPEditListBase::SetStandardButtons(UINT uiBtns) {
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    const BOOL bHighColor = EditListHighColorImages();
    for (const EditListStandardButton& button : kEditListStandardButtons) {
        if ((uiBtns & button.uiBit) == 0)
            continue;
        CString strTooltip;
        strTooltip.LoadString(button.uiTooltip);
        if (!AddButton(bHighColor ? button.uiImage : button.uiImage16, strTooltip, button.wKey, button.fVirt,
                       button.nCommand))
            return FALSE;
    }
    // Bits gather over calls: kButtonNew followed by kButtonUp gives 0x01 | 0x04 = 0x05. This is
    // reached only once every requested button was made.
    m_uiStandardBtns |= uiBtns & kStandardButtons;
    return TRUE;
}

BOOL CQXVPEditListBase::AddButton(UINT uiImageResId, LPCTSTR lpszTooltip, WORD wKeyAccelerator, BYTE fVirt,
                                  int nButtonCommand) {
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    // Taken before the button is stored, so it is the new button's index in all three vectors. Its
    // control id is 2 more, which OnCommand subtracts again.
    const int iButton = GetButtonCount();
    auto pButton = std::make_unique<CQXVPButton>();
    if (!pButton->Create(L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this,
                         static_cast<UINT>(kEditListFirstButtonId + iButton)))
        return FALSE;
    pButton->m_nFlatStyle = CQXVPButton::BUTTONSTYLE_FLAT;
    pButton->m_bDrawFocus = FALSE;
    pButton->SetImage(uiImageResId);

    CString strTooltip = lpszTooltip != nullptr ? lpszTooltip : L"";
    if (wKeyAccelerator != 0) {
        const ACCEL accel{static_cast<BYTE>(fVirt | FVIRTKEY), wKeyAccelerator, 0};
        CString strKey;
        CQXVPKeyHelper(&accel).Format(strKey);
        strTooltip += L" (" + strKey + L")";
    }
    if (!strTooltip.IsEmpty())
        pButton->SetTooltip(strTooltip);

    // The first bitmap that can be measured sets the size of every button: 16 x 16 gives 22 x 22.
    // The bitmap is loaded here just for measuring and freed again.
    if (m_sizeButton == CSize(0, 0)) {
        BITMAP bmp{};
        const HBITMAP hbmp = ::LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(uiImageResId));
        if (hbmp != nullptr && ::GetObjectW(hbmp, sizeof(bmp), &bmp) != 0)
            m_sizeButton = CSize(bmp.bmWidth + kEditListButtonRoom, bmp.bmHeight + kEditListButtonRoom);
        ::DeleteObject(hbmp);
    }
    m_lstButtons.push_back(std::move(pButton));
    // fVirt goes in without the FVIRTKEY added above for the key's name, since HandleShortcut
    // compares it with the bare modifier bits. Alt+Up is stored as 0x00100026.
    m_lstKeyAccell.push_back(MAKELONG(wKeyAccelerator, fVirt));
    m_lstTooltips.push_back(strTooltip);
    if (nButtonCommand != 0)
        m_mapButtonIDs[iButton] = nButtonCommand;
    AdjustLayout();
    return TRUE;
}

CQXVPButton* CQXVPEditListBase::GetButton(int iButton) const {
    return iButton >= 0 && iButton < GetButtonCount() ? m_lstButtons[static_cast<size_t>(iButton)].get()
                                                      : nullptr;
}

CString CQXVPEditListBase::GetButtonTooltip(int iButton) const {
    return iButton >= 0 && iButton < GetButtonCount() ? m_lstTooltips[static_cast<size_t>(iButton)]
                                                      : CString();
}

int CQXVPEditListBase::GetItemImage(int) const {
    return -1;
}

// ---- Layout and painting ----

void CQXVPEditListBase::AdjustLayout() {
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rectClient;
    GetClientRect(rectClient);

    CClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(CFont::FromHandle(GetCaptionFont()));
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    dc.SelectObject(pOldFont);

    m_rectCaption = rectClient;
    // The taller of text and buttons decides: text 15 high asks for 20, so buttons 22 high make
    // the strip 22.
    m_rectCaption.bottom = m_rectCaption.top + std::max<int>(tm.tmHeight * 4 / 3, m_sizeButton.cy);

    // The first button stands leftmost, the last at the caption's right end.
    int x = m_rectCaption.right - 1;
    // Placed from last to first: with the caption's right at 200 and two buttons 22 wide, the last
    // starts at 177 and the first at 155.
    for (auto it = m_lstButtons.rbegin(); it != m_lstButtons.rend(); ++it) {
        x -= m_sizeButton.cx;
        (*it)->SetWindowPos(nullptr, x, m_rectCaption.top + 1, m_sizeButton.cx, m_rectCaption.Height() - 2,
                            SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (const HWND hList = GetListHwnd()) {
        ::SetWindowPos(hList, nullptr, rectClient.left, m_rectCaption.bottom, rectClient.Width(),
                       std::max(0, static_cast<int>(rectClient.bottom - m_rectCaption.bottom)),
                       SWP_NOZORDER | SWP_NOACTIVATE);
        AdjustColumnWidth();
    }
}

void CQXVPEditListBase::OnPaint() {
    CPaintDC dc(this);
    const QXVGlobalData& data = GlobalDataInstance();
    dc.FillSolidRect(m_rectCaption, data.colorBtnFace);
    dc.Draw3dRect(m_rectCaption, data.colorBtnHighlight, data.colorBtnShadow);

    CString strCaption;
    GetWindowText(strCaption);
    CRect rectText = m_rectCaption;
    rectText.DeflateRect(kEditListCaptionMargin, 0);
    CFont* pOldFont = dc.SelectObject(CFont::FromHandle(GetCaptionFont()));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(IsWindowEnabled() ? data.colorBtnText : data.colorGrayText);
    dc.DrawText(strCaption, rectText, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    dc.SelectObject(pOldFont);
}

// Claims the background as erased, which avoids flicker: OnPaint fills the caption and the list
// covers the rest.
BOOL CQXVPEditListBase::OnEraseBkgnd(CDC*) {
    return TRUE;
}

// ---- Window messages ----

void CQXVPEditListBase::PreSubclassWindow() {
    CStatic::PreSubclassWindow();
    if (GetListHwnd() == nullptr && CreateList())
        AdjustLayout();
}

void CQXVPEditListBase::OnSize(UINT nType, int cx, int cy) {
    CStatic::OnSize(nType, cx, cy);
    AdjustLayout();
}

void CQXVPEditListBase::OnSetFocus(CWnd*) {
    if (const HWND hList = GetListHwnd())
        ::SetFocus(hList);
}

// Asks a dialog to leave all keys to this control rather than use them for navigation.
UINT CQXVPEditListBase::OnGetDlgCode() {
    return static_cast<UINT>(DLGC_WANTALLKEYS);
}

// Child windows do not grey themselves when their parent is disabled, so the state is passed on.
// The redraw lets OnPaint pick the caption's text colour anew.
void CQXVPEditListBase::OnEnable(BOOL bEnable) {
    EnableButtons(bEnable);
    if (const HWND hList = GetListHwnd())
        ::EnableWindow(hList, bEnable);
    ::RedrawWindow(GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// Keeps a copy made from the font's description, so the control owns what it draws with. A null
// font leaves m_font empty and GetCaptionFont falls back. The layout is redone because the
// caption's height follows the font.
LRESULT CQXVPEditListBase::OnSetFont(WPARAM wParam, LPARAM lParam) {
    m_font.DeleteObject();
    LOGFONTW lf{};
    if (const HFONT hFont = reinterpret_cast<HFONT>(wParam);
        hFont != nullptr && CFont::FromHandle(hFont)->GetLogFont(&lf) != 0)
        m_font.CreateFontIndirect(&lf);
    AdjustLayout();
    if (lParam != 0)
        ::RedrawWindow(GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    return 0;
}

LRESULT CQXVPEditListBase::OnGetFont(WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>(GetCaptionFont());
}

HFONT CQXVPEditListBase::GetCaptionFont() const {
    if (m_font.GetSafeHandle() != nullptr)
        return static_cast<HFONT>(m_font.GetSafeHandle());
    CWnd* pParent = GetParent();
    const auto hParentFont =
        pParent != nullptr ? reinterpret_cast<HFONT>(pParent->SendMessage(WM_GETFONT)) : nullptr;
    return hParentFont != nullptr ? hParentFont : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

BOOL CQXVPEditListBase::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int iButton = static_cast<int>(LOWORD(wParam)) - kEditListFirstButtonId;
    // Takes only a click whose id and window both belong to one of the buttons. The list's id 1
    // gives index -1, for which GetButton returns null, so its messages go on to the base class.
    if (lParam == 0 || HIWORD(wParam) != BN_CLICKED || GetButton(iButton) == nullptr ||
        GetButton(iButton)->GetSafeHwnd() != reinterpret_cast<HWND>(lParam))
        return CStatic::OnCommand(wParam, lParam);
    // Done before the click's command, because New starts an edit that a later change of focus
    // would disturb.
    if (const HWND hList = GetListHwnd())
        ::SetFocus(hList);
    OnClickButton(iButton);
    return TRUE;
}

void CQXVPEditListBase::EnableButtons(BOOL bEnable) {
    for (const auto& pButton : m_lstButtons)
        pButton->EnableWindow(bEnable);
}

// ---- Keys and buttons ----

BYTE CQXVPEditListBase::ModifiersHeld() {
    BYTE fFlags = 0;
    if (::GetKeyState(VK_CONTROL) < 0)
        fFlags |= FCONTROL;
    if (::GetKeyState(VK_MENU) < 0)
        fFlags |= FALT;
    if (::GetKeyState(VK_SHIFT) < 0)
        fFlags |= FSHIFT;
    return fFlags;
}

// The modifiers must match exactly, so Ctrl+Insert does not run New. The first matching button
// wins. A key that matches none goes to OnKey, and FALSE is returned whatever OnKey did with it.
BOOL CQXVPEditListBase::HandleShortcut(WORD wKey) {
    const BYTE fFlags = ModifiersHeld();
    for (size_t i = 0; i < m_lstKeyAccell.size(); ++i) {
        if (LOWORD(m_lstKeyAccell[i]) == wKey && static_cast<BYTE>(HIWORD(m_lstKeyAccell[i])) == fFlags) {
            OnClickButton(static_cast<int>(i));
            return TRUE;
        }
    }
    OnKey(wKey, fFlags);
    return FALSE;
}

void CQXVPEditListBase::OnKey(WORD wKey, BYTE fFlags) {
    const int iSelItem = GetSelItem();
    // The mapped character finds the space bar; LOWORD drops the dead-key mark in the top bit.
    const auto chKey = static_cast<wchar_t>(LOWORD(::MapVirtualKeyW(wKey, MAPVK_VK_TO_CHAR)));
    if (fFlags == 0 && iSelItem >= 0 && (chKey == L' ' || wKey == VK_F2))
        EditItem(iSelItem);
}

void CQXVPEditListBase::OnClickButton(int iButton) {
    if (m_uiStandardBtns == 0)
        return;
    const auto it = m_mapButtonIDs.find(iButton);
    if (it == m_mapButtonIDs.end())
        return;
    const int iSelItem = GetSelItem();
    switch (it->second) {
    case kCommandNew:
        CreateNewItem();
        break;
    case kCommandDelete:
        if (iSelItem >= 0 && OnBeforeRemoveItem(iSelItem))
            RemoveItem(iSelItem);
        break;
    case kCommandUp:
    case kCommandDown:
        MoveSelectedItem(it->second == kCommandUp);
        break;
    default:
        break;
    }
}

void CQXVPEditListBase::CreateNewItem() {
    const int iItem = AddItem(L"");
    if (iItem < 0)
        return;
    // Set before editing starts, since OnEndEditLabel reads it to tell a new item from a renamed
    // one.
    m_bNewItem = TRUE;
    EditItem(iItem);
}

// Moves by removing the item and adding it again, with its text and data, one place on. In A, B,
// C, moving A down removes index 0, leaving B, C, and inserts at 1: B, A, C. Moving C up removes
// index 2 and inserts at 1: A, C, B. An item already at the end it would move towards returns
// early, so the index stays in range.
void CQXVPEditListBase::MoveSelectedItem(BOOL bUp) {
    const int iSelItem = GetSelItem();
    if (iSelItem < 0 || (bUp && iSelItem == 0) || (!bUp && iSelItem == GetCount() - 1))
        return;
    // Drawing is off until the item is back and selected, so the gap in between is not shown.
    const HWND hList = GetListHwnd();
    ::SendMessageW(hList, WM_SETREDRAW, FALSE, 0);
    const CString strText = GetItemText(iSelItem);
    const DWORD_PTR dwData = GetItemData(iSelItem);
    m_bNotifyOnRemove = FALSE;
    RemoveItem(iSelItem);
    const int iNewItem = AddItem(strText, dwData, bUp ? iSelItem - 1 : iSelItem + 1);
    m_bNotifyOnRemove = TRUE;
    SelectItem(iNewItem);
    ::SendMessageW(hList, WM_SETREDRAW, TRUE, 0);
    ::RedrawWindow(hList, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    if (bUp)
        OnAfterMoveItemUp(iNewItem);
    else
        OnAfterMoveItemDown(iNewItem);
}

// Takes the selected item as the edited one. An existing item accepts empty text as its new name,
// and a cancelled edit leaves it unchanged. A new item that gets text is reported as added, not as
// renamed.
void CQXVPEditListBase::OnEndEditLabel(LPCTSTR lpszLabel) {
    const int iSelItem = GetSelItem();
    if (iSelItem >= 0) {
        const BOOL bEmpty = lpszLabel == nullptr || lpszLabel[0] == L'\0';
        if (m_bNewItem && bEmpty) {
            // A new item left empty or given up on was never wanted.
            RemoveItem(iSelItem);
        } else if (lpszLabel != nullptr) {
            SetItemText(iSelItem, lpszLabel);
            if (m_bNewItem)
                OnAfterAddItem(iSelItem);
            else
                OnAfterRenameItem(iSelItem);
        }
    }
    // Cleared on every path, so the next edit counts as a rename unless CreateNewItem sets it
    // again.
    m_bNewItem = FALSE;
}
