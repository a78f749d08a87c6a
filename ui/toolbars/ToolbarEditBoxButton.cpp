// The edit-box button's contents, its stored form, and its edit window on the toolbar.

#include "ui/toolbars/ToolbarEditBoxButton.h"

#include "platform/afx/ToolTipCtrl.h"
#include "platform/user/PaintApi.h"
#include "platform/user/WindowApi.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/SerialSchemas.h"
#include "ui/toolbars/DataVersion.h"
#include "ui/toolbars/ToolBar.h"
#include "ui/toolbars/ToolbarEditCtrl.h"

#include <algorithm>

IMPLEMENT_SERIAL(CQXVPToolbarEditBoxButton, CQXVPToolbarButton,
                 QXVSerialSchemaOf("CQXVPToolbarEditBoxButton"))

namespace {

constexpr DWORD kEditChildStyle = WS_CHILD | WS_VISIBLE;
// The context menu id joined the stored form in version 1.41 and the calculator flag in 1.72; a state
// written by version 2.0 has neither.
constexpr int kEditMenuIdVersion = QXVDataVersionOf(1, 41);
constexpr int kEditCalculatorVersion = QXVDataVersionOf(1, 72);
constexpr int kEditVersionWithout = QXVDataVersionOf(2, 0);

// Whether a stored edit box carries the field that joined at nSince. Without a workspace there is no
// version to go by, and the button reads what it writes: all of its fields, so that the buttons
// after it in the same stream are read from where they begin.
bool ReadsEditField(int nSince) {
    const int nVersion = QXVGetDataVersion();
    // Example: a state of version 1.50 has the menu id but no calculator flag, one of 1.72 has
    // both, one of 2.0 has neither, and with -1 both are read.
    return nVersion == -1 || (nVersion >= nSince && nVersion != kEditVersionWithout);
}

} // namespace

CQXVPToolbarEditBoxButton::CQXVPToolbarEditBoxButton() = default;

CQXVPToolbarEditBoxButton::CQXVPToolbarEditBoxButton(UINT uiID, int iImage, DWORD dwStyle, int iWidth)
    : CQXVPToolbarButton(uiID, iImage) {
    m_dwStyle = dwStyle | kEditChildStyle;
    m_iWidth = iWidth == 0 ? 150 : iWidth;
}

// The edit control was made with a reference to this button, so its window goes while the button's
// members still exist; the control object itself is freed after this body.
CQXVPToolbarEditBoxButton::~CQXVPToolbarEditBoxButton() {
    if (HasEdit())
        m_pWndEdit->DestroyWindow();
}

// The control object can outlive its window, for instance when the toolbar window takes its
// children down with it, so both are tested.
BOOL CQXVPToolbarEditBoxButton::HasEdit() const {
    return m_pWndEdit != nullptr && m_pWndEdit->GetSafeHwnd() != nullptr;
}

BOOL CQXVPToolbarEditBoxButton::HasVisibleEdit() const {
    // This reads the edit's own style bit, so the answer stays the same while the toolbar around
    // it is hidden.
    return HasEdit() && (m_pWndEdit->GetStyle() & WS_VISIBLE) != 0;
}

// ---- Contents ----

void CQXVPToolbarEditBoxButton::TakeContentsFromEdit() {
    m_pWndEdit->GetWindowText(m_strContents);
}

void CQXVPToolbarEditBoxButton::SetContents(const CString& strContents) {
    // Equal text stops here, which ends the echo between buttons of one command.
    if (m_strContents == strContents)
        return;
    m_strContents = strContents;
    if (!HasEdit())
        return;
    // Writing the text makes the edit send EN_UPDATE before SetWindowText returns; the flag lets
    // NotifyCommand tell that from typing.
    m_bChangingText = TRUE;
    m_pWndEdit->SetWindowText(m_strContents);
    m_bChangingText = FALSE;
}

// Example: the user types "ab" in button A. A takes the text and calls SetContents on B; B's
// window then notifies B, whose call back to A finds equal text and returns. B answers FALSE and A
// answers TRUE, so the frame gets one command.
BOOL CQXVPToolbarEditBoxButton::NotifyCommand(int iNotifyCode) {
    if (iNotifyCode != EN_UPDATE || !HasEdit())
        return FALSE;
    TakeContentsFromEdit();
    CObList listButtons;
    CQXVPToolBar::GetCommandButtons(m_nID, listButtons);
    for (POSITION pos = listButtons.GetHeadPosition(); pos != nullptr;) {
        // Buttons of other kinds can share the command id; the cast gives null for them and they
        // are passed over.
        auto* pOther = DYNAMIC_DOWNCAST(CQXVPToolbarEditBoxButton, listButtons.GetNext(pos));
        if (pOther != nullptr && pOther != this)
            pOther->SetContents(m_strContents);
    }
    // What the button wrote itself is no command of the user's.
    return !m_bChangingText;
}

void CQXVPToolbarEditBoxButton::OnAddToCustomizePage() {
    CObList listButtons;
    if (CQXVPToolBar::GetCommandButtons(m_nID, listButtons) > 0)
        CopyFrom(*static_cast<CQXVPToolbarButton*>(listButtons.GetHead()));
}

// ---- Copies and storage ----

void CQXVPToolbarEditBoxButton::CopyFrom(const CQXVPToolbarButton& src) {
    // The base's fields are taken from a source of whatever kind, the rest just from another edit
    // box. The window is not copied: the copy gets its own in OnChangeParentWnd.
    CQXVPToolbarButton::CopyFrom(src);
    const auto* pSource = DYNAMIC_DOWNCAST(const CQXVPToolbarEditBoxButton, &src);
    if (pSource == nullptr)
        return;
    m_dwStyle = pSource->m_dwStyle;
    m_iWidth = pSource->m_iWidth;
    m_strContents = pSource->m_strContents;
    m_uiMenuResID = pSource->m_uiMenuResID;
    m_bCalculator = pSource->m_bCalculator;
}

void CQXVPToolbarEditBoxButton::Serialize(CArchive& ar) {
    CQXVPToolbarButton::Serialize(ar);
    if (ar.IsStoring()) {
        if (HasEdit())
            TakeContentsFromEdit();
        else
            m_strContents.Empty();
        // The reading below depends on this order, and a field added here needs a version test
        // there so that older states still load.
        ar << m_iWidth << m_dwStyle << m_strContents << m_uiMenuResID << m_bCalculator;
        return;
    }
    ar >> m_iWidth >> m_dwStyle >> m_strContents;
    // OnChangeParentWnd places the edit by m_rect, so the rectangle has to follow the loaded
    // width.
    m_rect.right = m_rect.left + m_iWidth;
    if (ReadsEditField(kEditMenuIdVersion))
        ar >> m_uiMenuResID;
    if (ReadsEditField(kEditCalculatorVersion))
        ar >> m_bCalculator;
}

// ---- The edit window ----

CEdit* CQXVPToolbarEditBoxButton::CreateEdit(CWnd* pWndParent, const CRect& rect) {
    auto pEdit = std::make_unique<CQXVPToolbarEditCtrl>(*this);
    // The button's id becomes the control's id, so the edit's notifications arrive under the
    // button's command. If Create fails the control is freed here; otherwise the caller owns it.
    if (!pEdit->Create(m_dwStyle, rect, pWndParent, m_nID))
        return nullptr;
    return pEdit.release();
}

void CQXVPToolbarEditBoxButton::OnChangeParentWnd(CWnd* pWndParent) {
    CQXVPToolbarButton::OnChangeParentWnd(pWndParent);
    // A window on another toolbar, or one that went with its toolbar, makes way for a new one; the
    // contents followed every change of its text.
    if (m_pWndEdit != nullptr && (!HasEdit() || pWndParent == nullptr ||
                                  ::GetParent(m_pWndEdit->GetSafeHwnd()) != pWndParent->GetSafeHwnd())) {
        if (HasEdit()) {
            // The text is lost with the window, so it is read first and written into the next
            // window further down.
            TakeContentsFromEdit();
            m_pWndEdit->DestroyWindow();
        }
        m_pWndEdit.reset();
    }
    // An edit that is still here already sits on this parent and is kept as it is.
    if (pWndParent == nullptr || pWndParent->GetSafeHwnd() == nullptr || m_pWndEdit != nullptr)
        return;

    QXVGlobalData& data = GlobalDataInstance();
    CRect rect = m_rect;
    // A first placement: a button 150 wide gives an edit 144 wide. OnMove then centres it
    // vertically.
    rect.DeflateRect(3, 1);
    rect.bottom = rect.top + data.textHeight;
    m_pWndEdit.reset(CreateEdit(pWndParent, rect));
    if (m_pWndEdit == nullptr)
        return;
    OnMove();
    m_pWndEdit->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(data.fontRegular.GetSafeHandle()), FALSE);
    // A derived CreateEdit may fill its window itself, and that text then replaces the stored
    // contents. An empty window gets the contents instead, with the flag set so that this does not
    // count as typing.
    if (m_pWndEdit->GetWindowTextLength() == 0) {
        m_bChangingText = TRUE;
        m_pWndEdit->SetWindowText(m_strContents);
        m_bChangingText = FALSE;
    } else {
        TakeContentsFromEdit();
    }
}

void CQXVPToolbarEditBoxButton::OnMove() {
    if (!HasVisibleEdit())
        return;
    const int iTextHeight = GlobalDataInstance().textHeight;
    // Centres the edit in the height left over by the label. With a button 40 high, a label of 14
    // and a text height of 16 the offset is (40 - 14 - 16) / 2 = 5; for a button 20 high it would
    // be -5, and 0 is used.
    const int iOffset = std::max(0, (m_rect.Height() - m_sizeText.cy - iTextHeight) / 2);
    m_pWndEdit->SetWindowPos(nullptr, m_rect.left + 3, m_rect.top + iOffset, m_rect.Width() - 6, iTextHeight,
                             SWP_NOZORDER | SWP_NOACTIVATE);
    // A start of -1 removes the selection, and the next message scrolls the caret into view.
    m_pWndEdit->SetSel(-1, 0);
    m_pWndEdit->SendMessage(EM_SCROLLCARET);
}

void CQXVPToolbarEditBoxButton::OnSize(int iSize) {
    m_iWidth = iSize;
    m_rect.right = m_rect.left + m_iWidth;
    OnMove();
}

void CQXVPToolbarEditBoxButton::ShowEdit(BOOL bShow) {
    if (!HasEdit())
        return;
    m_pWndEdit->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    OnShowEditbox(bShow);
}

void CQXVPToolbarEditBoxButton::OnShowEditbox(BOOL) {}

// Layout also decides whether the edit shows: it is hidden for an invisible button and in a
// vertical bar, and comes back here when the bar is horizontal again, unless the button is marked
// hidden.
SIZE CQXVPToolbarEditBoxButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) {
    if (!m_bVisible) {
        ShowEdit(FALSE);
        return CSize(0, 0);
    }
    m_bHorz = bHorz;
    if (!bHorz) {
        ShowEdit(FALSE);
        m_sizeText = CSize(0, 0);
        return CQXVPToolbarButton::OnCalculateSize(pDC, sizeDefault, bHorz);
    }
    if (HasEdit() && !m_bIsHidden && !(m_pWndEdit->GetStyle() & WS_VISIBLE))
        ShowEdit(TRUE);
    m_sizeText = CSize(0, 0);
    if (m_bTextBelow && !m_strText.IsEmpty()) {
        CRect rectText(0, 0, m_iWidth, sizeDefault.cy);
        // DT_CALCRECT draws nothing; it sets the rectangle to the size of the label wrapped at the
        // button's width. A default height of 22 and a label of 14 make the button 36 high.
        pDC->DrawText(m_strText, rectText, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
        m_sizeText = rectText.Size();
    }
    return CSize(m_iWidth, sizeDefault.cy + m_sizeText.cy);
}

void CQXVPToolbarEditBoxButton::OnShow(BOOL bShow) {
    // A vertical bar shows the plain button, never the edit.
    const BOOL bShowEdit = bShow && m_bHorz;
    ShowEdit(bShowEdit);
    // OnMove ignores a hidden edit, so the position is caught up once the edit shows.
    if (bShowEdit)
        OnMove();
}

BOOL CQXVPToolbarEditBoxButton::IsDisabled() const {
    return CQXVPToolBar::IsCustomizeMode() ? !CanBeStored() : (m_nStyle & TBBS_DISABLED) != 0;
}

void CQXVPToolbarEditBoxButton::SetStyle(UINT nStyle) {
    CQXVPToolbarButton::SetStyle(nStyle);
    if (HasEdit())
        m_pWndEdit->EnableWindow(!IsDisabled());
}

BOOL CQXVPToolbarEditBoxButton::OnClick(CWnd*, BOOL) {
    return HasVisibleEdit();
}

HWND CQXVPToolbarEditBoxButton::GetHwnd() {
    return m_pWndEdit != nullptr ? m_pWndEdit->GetSafeHwnd() : nullptr;
}

BOOL CQXVPToolbarEditBoxButton::HaveHotBorder() const {
    return !HasVisibleEdit();
}

HBRUSH CQXVPToolbarEditBoxButton::OnCtlColor(CDC* pDC, UINT) {
    QXVGlobalData& data = GlobalDataInstance();
    // The text's background colour has to match the brush, or the characters would stand on
    // patches of another colour. The brush stays owned by the global data, so the caller must not
    // delete it.
    pDC->SetTextColor(data.colorWindowText);
    pDC->SetBkColor(data.colorWindow);
    return static_cast<HBRUSH>(data.brushWindow.GetSafeHandle());
}

void CQXVPToolbarEditBoxButton::OnGlobalFontsChanged() {
    CQXVPToolbarButton::OnGlobalFontsChanged();
    if (HasEdit())
        m_pWndEdit->SendMessage(
            WM_SETFONT, reinterpret_cast<WPARAM>(GlobalDataInstance().fontRegular.GetSafeHandle()), TRUE);
}

void CQXVPToolbarEditBoxButton::SetHotEdit(BOOL bHot) {
    // Repeated calls with the same state end here and cause no repaint.
    if (m_bIsHotEdit == bHot)
        return;
    m_bIsHotEdit = bHot;
    if (!HasEdit())
        return;
    // m_rect is in the toolbar's client coordinates, so the edit's parent is the window to
    // repaint.
    if (CWnd* pParent = m_pWndEdit->GetParent(); pParent != nullptr) {
        ::InvalidateRect(pParent->GetSafeHwnd(), &m_rect, TRUE);
        ::UpdateWindow(pParent->GetSafeHwnd());
    }
}

const CRect CQXVPToolbarEditBoxButton::GetEditBorder() const {
    CRect rect;
    if (!HasEdit())
        return rect;
    // GetWindowRect answers in screen coordinates, hence the conversion. An edit from 3 to 147
    // across then gives a border from 2 to 148.
    m_pWndEdit->GetWindowRect(&rect);
    if (CWnd* pParent = m_pWndEdit->GetParent(); pParent != nullptr)
        pParent->ScreenToClient(&rect);
    rect.InflateRect(1, 1);
    return rect;
}

BOOL CQXVPToolbarEditBoxButton::OnUpdateToolTip(CWnd*, int, CToolTipCtrl& wndToolTip, CString& str) {
    if (!HasEdit())
        return FALSE;
    CString strTip;
    // A custom tip goes before the text the toolbar passed in, and str itself is left unchanged.
    if (!GetCustomToolTip(strTip))
        strTip = str;
    wndToolTip.AddTool(m_pWndEdit.get(), strTip);
    return TRUE;
}
