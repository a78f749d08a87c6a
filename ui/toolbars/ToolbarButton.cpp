// The button's members, its image and the command manager, and the behaviour of the base class's
// simple virtual operations.

#include "ui/toolbars/ToolbarButton.h"

#include "platform/user/Focus.h"
#include "platform/user/WindowApi.h"
#include "ui/foundation/SerialSchemas.h"
#include "ui/toolbars/CommandManager.h"
#include "ui/toolbars/ToolBar.h"
#include "ui/toolbars/ToolbarMenuButton.h"

// Sets a button up, copies it, and keeps its image index in step with the command manager's record
// for its command. The full constructor and CopyFrom both go through SetImage, which reads the id,
// style, locked and user-button fields, so these must be assigned before it runs. SetImage can
// also move the button from image to text mode, or swap which of the two image indexes is in use.
// The window operations ask the virtual GetHwnd first, so with its null answer here they do
// nothing or answer FALSE.
IMPLEMENT_SERIAL(CQXVPToolbarButton, CObject, QXVSerialSchemaOf("CQXVPToolbarButton"))

BOOL CQXVPToolbarButton::m_bWrapText = TRUE;
BOOL CQXVPToolbarButton::m_bUpdateImages = TRUE;
CList<UINT, UINT> CQXVPToolbarButton::m_listProtectedCommands;

BOOL IsStandardCommand(UINT uiCmd) {
    // The signed compare leaves out ids with the top bit set: a submenu's 0xFFFFFFFF reads as -1
    // and is not standard, while 0xFF00 is. Id 0 falls in none of the ranges.
    return (uiCmd >= 0xE110 && uiCmd <= 0xE11F) || (uiCmd >= 0xF000 && uiCmd <= 0xF1EF) ||
           static_cast<int>(uiCmd) >= 0xFF00 || (uiCmd >= 0xE210 && uiCmd <= 0xE21F);
}

CQXVPToolbarButton::CQXVPToolbarButton() {
    Construct();
}

CQXVPToolbarButton::CQXVPToolbarButton(UINT uiID, int iImage, LPCTSTR lpszText, BOOL bUserButton,
                                       BOOL bLocked) {
    Construct();
    m_nID = uiID;
    m_bUserButton = bUserButton;
    m_bLocked = bLocked;
    SetImage(iImage);
    m_strText = lpszText == nullptr ? L"" : lpszText;
    if (m_nID == 0 || m_bLocked)
        return;
    CQXVPCommandManager* pManager = GetCommandManager();
    // Picked after SetImage, because that call may have flipped m_bUserButton on finding that the
    // command has just the other kind of image.
    int& iOwnImage = m_bUserButton ? m_iUserImage : m_iImage;
    if (iImage == -1)
        iOwnImage = pManager->GetCmdImage(m_nID, m_bUserButton);
    else
        pManager->SetCmdImage(m_nID, iImage, m_bUserButton);
}

CQXVPToolbarButton::~CQXVPToolbarButton() = default;

void CQXVPToolbarButton::Construct() {
    m_bUserButton = FALSE;
    m_nID = 0;
    m_nStyle = TBBS_BUTTON;
    m_bText = FALSE;
    m_bImage = TRUE;
    m_bWrap = FALSE;
    m_bWholeText = TRUE;
    m_bTextBelow = FALSE;
    m_bDragFromCollection = FALSE;
    m_rect.SetRectEmpty();
    m_iImage = -1;
    m_iUserImage = -1;
    m_bLocked = FALSE;
    m_bIsHidden = FALSE;
    m_sizeText = CSize(0, 0);
    m_bDisableFill = FALSE;
    m_bExtraSize = FALSE;
    m_bHorz = TRUE;
    m_bVisible = TRUE;
}

void CQXVPToolbarButton::SetImage(int iImage) {
    // A separator returns before the manager and the display modes are touched: its number is a
    // width, and recording it as a command's image would be wrong.
    if (m_nStyle & TBBS_SEPARATOR) {
        m_iImage = iImage; // a separator's width
        return;
    }
    (m_bUserButton ? m_iUserImage : m_iImage) = iImage;
    if (!m_bLocked && m_nID != 0) {
        CQXVPCommandManager* pManager = GetCommandManager();
        // With -1 both indexes are looked up again, so the button ends with whatever the manager
        // has for the command, even if it had an image before.
        if (iImage == -1) {
            m_iImage = pManager->GetCmdImage(m_nID, FALSE);
            m_iUserImage = pManager->GetCmdImage(m_nID, TRUE);
            // The command has one kind of image at most; a button shows the one it has.
            if (GetImage() == -1 && (m_bUserButton ? m_iImage : m_iUserImage) != -1)
                m_bUserButton = !m_bUserButton;
        } else if (m_bUserButton || m_bUpdateImages) {
            pManager->SetCmdImage(m_nID, iImage, m_bUserButton);
        }
    }
    // This goes one way: a later valid image does not turn image mode back on, so a caller that
    // wants the image shown must set m_bImage itself.
    if (GetImage() < 0) {
        m_bImage = FALSE;
        m_bText = TRUE;
    }
}

void CQXVPToolbarButton::CopyFrom(const CQXVPToolbarButton& src) {
    m_nID = src.m_nID;
    m_bLocked = src.m_bLocked;
    m_bUserButton = src.m_bUserButton;
    m_nStyle = src.m_nStyle;
    // Must stand between the fields above, which SetImage reads, and the modes below, which it may
    // overwrite when no image is found. Copying an unlocked button can therefore also write to the
    // command manager.
    SetImage(src.GetImage());
    m_strText = src.m_strText;
    m_bText = src.m_bText;
    m_bImage = src.m_bImage;
    m_bWrap = src.m_bWrap;
    m_strTextCustom = src.m_strTextCustom;
    m_bVisible = src.m_bVisible;
    m_bDragFromCollection = FALSE;
}

BOOL CQXVPToolbarButton::CanBeStored() const {
    return !IsStandardCommand(m_nID) && m_listProtectedCommands.Find(m_nID) == nullptr;
}

void CQXVPToolbarButton::SetRect(const CRect& rect) {
    if (m_rect == rect)
        return;
    // Stored before OnMove, so that an override already sees the new rectangle.
    m_rect = rect;
    OnMove();
}

void CQXVPToolbarButton::OnChangeParentWnd(CWnd* pWndParent) {
    const CQXVPToolBar* pToolBar = DYNAMIC_DOWNCAST(CQXVPToolBar, pWndParent);
    // A parent that is not a toolbar clears the flag, so no extra border outlives a move out of a
    // bar.
    m_bExtraSize = pToolBar != nullptr && pToolBar->IsButtonExtraSizeAvailable();
}

BOOL CQXVPToolbarButton::LoadCommandMenuText(UINT uiCmd, CString& strText) {
    CString strMessage;
    if (uiCmd == 0 || !strMessage.LoadString(uiCmd))
        return FALSE;
    const int iNewLine = strMessage.Find(L'\n');
    if (iNewLine < 0)
        return FALSE;
    // "Open a file\nOpen" yields "Open". On each FALSE return strText is left as it was, which
    // lets callers pass a text they want kept.
    strText = strMessage.Mid(iNewLine + 1);
    return TRUE;
}

BOOL CQXVPToolbarButton::ExportToMenuButton(CQXVPToolbarMenuButton& menuButton) const {
    if (m_strText.IsEmpty() && m_nID != 0)
        LoadCommandMenuText(m_nID, menuButton.m_strText);
    return TRUE;
}

void CQXVPToolbarButton::ResetImageToDefault() {
    if (m_bUserButton || static_cast<int>(m_nID) <= 0)
        return;
    // Going through SetImage also records the default with the command manager, unless the button
    // is locked or m_bUpdateImages is off.
    if (const int iImage = CQXVPToolBar::GetDefaultImage(m_nID); iImage >= 0) {
        SetImage(iImage);
        return;
    }
    if (!m_bImage)
        return;
    m_bImage = FALSE;
    m_bText = TRUE;
    if (m_strText.IsEmpty())
        LoadCommandMenuText(m_nID, m_strText);
}

int CQXVPToolbarButton::OnToolHitTest(const CWnd*, TTTOOLINFOW*) {
    // The frame's menu-button tooltip hook answers FALSE unless a program gives it one, and this
    // program gives none; the frames take the question over when they come.
    return FALSE;
}

BOOL CQXVPToolbarButton::CanBeDropped(CQXVPToolBar*) {
    return TRUE;
}

BOOL CQXVPToolbarButton::OnClick(CWnd*, BOOL) {
    return FALSE;
}

BOOL CQXVPToolbarButton::OnClickUp() {
    return FALSE;
}

void CQXVPToolbarButton::OnMove() {}

void CQXVPToolbarButton::OnSize(int) {}

HWND CQXVPToolbarButton::GetHwnd() {
    return nullptr;
}

BOOL CQXVPToolbarButton::CanBeStretched() const {
    return FALSE;
}

BOOL CQXVPToolbarButton::NotifyCommand(int) {
    return FALSE;
}

void CQXVPToolbarButton::OnAddToCustomizePage() {}

HBRUSH CQXVPToolbarButton::OnCtlColor(CDC*, UINT) {
    return nullptr;
}

void CQXVPToolbarButton::OnDblClk(CWnd*) {}

BOOL CQXVPToolbarButton::IsEditable() const {
    return TRUE;
}

BOOL CQXVPToolbarButton::HaveHotBorder() const {
    return TRUE;
}

void CQXVPToolbarButton::OnCancelMode() {}

void CQXVPToolbarButton::OnGlobalFontsChanged() {}

BOOL CQXVPToolbarButton::OnContextHelp(CWnd*) {
    return FALSE;
}

BOOL CQXVPToolbarButton::OnCustomizeMenu(CMenu*) {
    return FALSE;
}

BOOL CQXVPToolbarButton::IsDroppedDown() const {
    return FALSE;
}

BOOL CQXVPToolbarButton::OnBeforeDrag() const {
    return TRUE;
}

BOOL CQXVPToolbarButton::OnBeforeDrop(CQXVPToolBar*) {
    return TRUE;
}

void CQXVPToolbarButton::CloseParentPopups() {}

void CQXVPToolbarButton::OnShow(BOOL) {}

const CRect CQXVPToolbarButton::GetInvalidateRect() const {
    return m_rect;
}

void CQXVPToolbarButton::SetStyle(UINT nStyle) {
    // Replaces the whole style word, so a caller changing one bit must pass the others along.
    m_nStyle = nStyle;
}

BOOL CQXVPToolbarButton::CompareWith(const CQXVPToolbarButton& other) const {
    // The id alone decides: two separators with id 0, or two submenus with id -1, count as equal
    // whatever their texts and images.
    return m_nID == other.m_nID;
}

void CQXVPToolbarButton::EnableWindow(BOOL bEnable) {
    if (HWND hWnd = GetHwnd(); hWnd != nullptr)
        ::EnableWindow(hWnd, bEnable);
}

BOOL CQXVPToolbarButton::IsWindowVisible() {
    HWND hWnd = GetHwnd();
    // Reads the window's own WS_VISIBLE bit, so a shown window inside a hidden parent still counts
    // as visible.
    return hWnd != nullptr && ::IsWindow(hWnd) && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

BOOL CQXVPToolbarButton::IsOwnerOf(HWND hwnd) {
    HWND hWnd = GetHwnd();
    return hWnd != nullptr && (hwnd == hWnd || ::IsChild(hWnd, hwnd));
}

BOOL CQXVPToolbarButton::HasFocus() {
    HWND hWnd = GetHwnd();
    HWND hWndFocus = ::GetFocus();
    return hWnd != nullptr && (hWndFocus == hWnd || ::IsChild(hWnd, hWndFocus));
}

BOOL CQXVPToolbarButton::GetCustomToolTip(CString&) {
    return FALSE;
}

BOOL CQXVPToolbarButton::OnUpdateToolTip(CWnd*, int, CToolTipCtrl&, CString&) {
    return FALSE;
}

void CQXVPToolbarButton::SetRadio() {}

BOOL CQXVPToolbarButton::IsExtraSize() const {
    return m_bExtraSize;
}
