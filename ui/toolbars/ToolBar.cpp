// The toolbar's class-wide data, its creation and destruction, and its list of buttons.

#include "ui/toolbars/ToolBar.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/FrameWnd.h"
#include "platform/controls/ToolbarTypes.h"
#include "ui/docking/DockingWindowClass.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/RegisteredMessages.h"
#include "ui/foundation/SerialSchemas.h"
#include "ui/foundation/VisualManager.h"
#include "ui/toolbars/CmdUsageCount.h"
#include "ui/toolbars/ToolBarCustomizeIds.h"
#include "ui/toolbars/ToolbarButton.h"

#include <algorithm>
#include <cwctype>
#include <iterator>

namespace {

// The framework's question which help topic lies under a point.
constexpr UINT kHelpHitTestMessage = 0x0366;

} // namespace

// The map also answers query messages of the common toolbar control, such as TB_BUTTONCOUNT and
// TB_GETBUTTON, although the window has a class of its own. Those handlers get the raw wParam and
// lParam and cast the pointers themselves.
IMPLEMENT_SERIAL(CQXVPToolBar, CQXVPBaseToolBar, QXVSerialSchemaOf("CQXVPToolBar"))

BEGIN_MESSAGE_MAP(CQXVPToolBar, CQXVPBaseToolBar)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_SYSCOLORCHANGE()
ON_WM_SETTINGCHANGE()
ON_WM_WINDOWPOSCHANGED()
ON_WM_NCCALCSIZE()
ON_WM_NCPAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_CANCELMODE()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_MESSAGE(kHelpHitTestMessage, &CQXVPToolBar::OnHelpHitTest)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CQXVPToolBar::OnNeedTipText)
ON_MESSAGE(TB_BUTTONCOUNT, &CQXVPToolBar::OnButtonCount)
ON_MESSAGE(TB_GETITEMRECT, &CQXVPToolBar::OnGetItemRect)
ON_MESSAGE(TB_GETBUTTON, &CQXVPToolBar::OnGetButton)
ON_MESSAGE(TB_GETBUTTONTEXTW, &CQXVPToolBar::OnGetButtonText)
ON_REGISTERED_MESSAGE(QXVTOOLBAR_RESETPROMPT, &CQXVPToolBar::OnResetPrompt)
ON_WM_SETCURSOR()
ON_WM_CONTEXTMENU()
ON_WM_CTLCOLOR()
ON_WM_SHOWWINDOW()
ON_COMMAND(ID_QXV_TOOLBAR_RESET, &CQXVPToolBar::OnToolbarReset)
ON_COMMAND(ID_QXV_TOOLBAR_COPY_IMAGE, &CQXVPToolBar::OnCopyImage)
ON_COMMAND(ID_QXV_TOOLBAR_DELETE, &CQXVPToolBar::OnToolbarDelete)
ON_COMMAND(ID_QXV_TOOLBAR_APPEARANCE, &CQXVPToolBar::OnToolbarAppearance)
ON_COMMAND(ID_QXV_TOOLBAR_IMAGE, &CQXVPToolBar::OnToolbarImage)
ON_COMMAND(ID_QXV_TOOLBAR_TEXT, &CQXVPToolBar::OnToolbarText)
ON_COMMAND(ID_QXV_TOOLBAR_IMAGE_AND_TEXT, &CQXVPToolBar::OnToolbarImageAndText)
ON_COMMAND(ID_QXV_TOOLBAR_START_GROUP, &CQXVPToolBar::OnToolbarStartGroup)
ON_COMMAND(ID_QXV_TOOLBAR_NEW_MENU, &CQXVPToolBar::OnToolbarNewMenu)
END_MESSAGE_MAP()

namespace {

// The platform framework's default toolbar id marks a bar that hides while a document is edited in
// place.
constexpr DWORD kHideInPlaceStyle = 0x0008;
// The window style every toolbar window carries: no parent alignment, no resizing, no divider.
constexpr DWORD kToolbarWindowBits = 0x4C;
// The style bits that rule out the pressed look; SetButtonStyle tests a new style against them.
constexpr UINT kDisabledIsNotPressed = TBBS_DISABLED;

// One set of settings for every toolbar in the process, reached through Settings(). It also holds
// the list of live bars that the class-wide functions walk.
QXVToolBarSettings theSettings;

constexpr double kLargeImageRatio = 2.0;

// Adding 0.5 before the cast rounds to the nearest pixel. At a ratio of 2.0 it changes nothing (16
// x 15 gives 32 x 30), but at 1.5 a height of 15 would give 22.5 and so 23.
CSize Scaled(CSize size) {
    return CSize(static_cast<int>(size.cx * kLargeImageRatio + 0.5),
                 static_cast<int>(size.cy * kLargeImageRatio + 0.5));
}

} // namespace

QXVToolBarSettings& CQXVPToolBar::Settings() {
    return theSettings;
}

CQXVPToolBar::SharedStrips& CQXVPToolBar::Strips() {
    // Made once and never destroyed: the strips' memory DCs must not outlive the window system at
    // exit, so CleanUpImages empties them instead.
    static auto* pStrips = new SharedStrips;
    return *pStrips;
}

// CreateEx replaces these one-pixel borders with the caller's. CQXVPTabbedToolbar sets them to 0
// in its own constructor, and its CreateEx goes past this class's, so they stay 0 there.
CQXVPToolBar::CQXVPToolBar() : m_BarImpl(this) {
    m_cxLeftBorder = m_cxRightBorder = 1;
    m_cyTopBorder = m_cyBottomBorder = 1;
}

CQXVPToolBar::~CQXVPToolBar() {
    // Whatever ended the window (a popup menu's bar may go with its popup without hearing its own
    // WM_DESTROY), nothing may find the bar once its object goes.
    Settings().Forget(this);
    // The button lists go while the bar's members still exist, because RemoveAllButtons calls into
    // each button and clears the mnemonic map.
    DeleteButtonList(m_ResourceItems);
    DeleteButtonList(m_ResetItems);
    RemoveAllButtons();
}

// ---- Creation ----

BOOL CQXVPToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    return CreateEx(pParentWnd, TBSTYLE_FLAT, dwStyle, CRect(1, 1, 1, 1), nID);
}

BOOL CQXVPToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID) {
    dwStyle |= CBRS_GRIPPER;
    // No border may be thinner than one pixel: a caller's 0 or negative value becomes 1. Borders
    // and bar style are stored before the window is made, so they are in place while its creation
    // messages run.
    rcBorders.left = std::max<LONG>(rcBorders.left, 1);
    rcBorders.top = std::max<LONG>(rcBorders.top, 1);
    SetBordersFromRect(rcBorders);
    DWORD dwBarStyle = dwStyle & CBRS_ALL;
    if (nID == AFX_IDW_TOOLBAR)
        dwBarStyle |= kHideInPlaceStyle;
    SetBarStyle(dwBarStyle);
    // The control bar bits went into the bar style above and are taken out of the window style
    // here, so the two sets are not mixed in one word.
    const DWORD dwWindowStyle = (dwStyle & ~CBRS_ALL) | (dwCtrlStyle & ~0x2u) | kToolbarWindowBits;
    const CString strClassName = RegisterDockingWindowClass(L"QXVToolBar");
    return CQXVPControlBar::CreateEx(0, strClassName, dwWindowStyle, CRect(), pParentWnd, nID,
                                     QXVP_CBRS_FLOAT);
}

// Returning -1 makes the window's creation fail. The bar joins the list of all toolbars last, once
// its tooltip and drop target are set up; OnDestroy takes all three down again.
int CQXVPToolBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CQXVPBaseToolBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Image strips are mirrored when the program is laid out right to left.
    CQXVPToolBarImages::EnableRTL(GlobalDataInstance().IsMainWindowRTL());
    m_ToolTip.Create(this, TTS_ALWAYSTIP);
    m_ToolTip.Activate(TRUE);
    m_OleDropTarget.Register(this);
    Settings().lstAllToolbars.AddTail(this);
    return 0;
}

void CQXVPToolBar::OnDestroy() {
    m_ToolTip.DestroyWindow();
    // A tooltip control made later starts without tools, so the count must not survive the old
    // one.
    m_nTooltipsCount = 0;
    // The destructor calls Forget again for the same bar, so Forget must put up with a bar that is
    // no longer listed.
    Settings().Forget(this);
    m_OleDropTarget.Revoke();
    CQXVPBaseToolBar::OnDestroy();
}

// ---- Class-wide settings ----

void CQXVPToolBar::SetDefaultSizes(SIZE sizeButton, SIZE sizeImage) {
    // Stores the small sizes, gives each normal strip that size and each large strip the scaled
    // one, then derives the current sizes from the large icon setting. With large icons on, an
    // image of 16 x 15 is stored as such while the current size becomes 32 x 30. No bar is laid
    // out here, so bars that already exist need a layout afterwards.
    QXVToolBarSettings& settings = Settings();
    settings.sizeButton = sizeButton;
    settings.sizeImage = sizeImage;
    SharedStrips& strips = Strips();
    for (CQXVPToolBarImages* pImages : {&strips.images, &strips.cold, &strips.disabled})
        pImages->SetImageSize(sizeImage);
    if (CQXVPToolBarImages* pUserImages = GetUserImages())
        pUserImages->SetImageSize(sizeImage);
    for (CQXVPToolBarImages* pImages : {&strips.large, &strips.largeCold, &strips.largeDisabled})
        pImages->SetImageSize(Scaled(sizeImage));
    settings.sizeCurButton = settings.bLargeIcons ? Scaled(sizeButton) : CSize(sizeButton);
    settings.sizeCurImage = settings.bLargeIcons ? Scaled(sizeImage) : CSize(sizeImage);
}

// The counterpart of SetDefaultSizes for one bar with strips of its own. It neither sets m_bLocked
// nor lays the bar out; SetLargeIcons looks at these sizes only when m_bLocked is set.
void CQXVPToolBar::SetLockedSizes(SIZE sizeButton, SIZE sizeImage) {
    m_sizeButtonLocked = sizeButton;
    m_sizeImageLocked = sizeImage;
    for (CQXVPToolBarImages* pImages : {&m_ImagesLocked, &m_ColdImagesLocked, &m_DisabledImagesLocked})
        pImages->SetImageSize(sizeImage);
    for (CQXVPToolBarImages* pImages :
         {&m_LargeImagesLocked, &m_LargeColdImagesLocked, &m_LargeDisabledImagesLocked})
        pImages->SetImageSize(Scaled(sizeImage));
    m_sizeCurButtonLocked = Settings().bLargeIcons ? Scaled(sizeButton) : CSize(sizeButton);
    m_sizeCurImageLocked = Settings().bLargeIcons ? Scaled(sizeImage) : CSize(sizeImage);
}

void CQXVPToolBar::SetLargeIcons(BOOL bLargeIcons) {
    QXVToolBarSettings& settings = Settings();
    settings.bLargeIcons = bLargeIcons;
    // The current sizes are always computed from the stored small ones, never from the previous
    // current ones, so switching back and forth does not add up scaling. They must be set before
    // the loop, since the bars lay themselves out again in it.
    settings.sizeCurButton = bLargeIcons ? Scaled(settings.sizeButton) : settings.sizeButton;
    settings.sizeCurImage = bLargeIcons ? Scaled(settings.sizeImage) : settings.sizeImage;
    for (POSITION pos = settings.lstAllToolbars.GetHeadPosition(); pos != nullptr;) {
        // GetNext has already moved the position on, so the loop can skip a bar with continue.
        auto* pToolBar = DYNAMIC_DOWNCAST(CQXVPToolBar, settings.lstAllToolbars.GetNext(pos));
        if (pToolBar == nullptr || pToolBar->GetSafeHwnd() == nullptr)
            continue;
        if (!pToolBar->m_bLocked) {
            pToolBar->RecalcLayout();
            continue;
        }
        // A locked bar scales its own sizes, and only a bar whose sizes changed lays itself out again.
        const CSize sizeButton =
            bLargeIcons ? Scaled(pToolBar->m_sizeButtonLocked) : pToolBar->m_sizeButtonLocked;
        const CSize sizeImage =
            bLargeIcons ? Scaled(pToolBar->m_sizeImageLocked) : pToolBar->m_sizeImageLocked;
        if (sizeButton == pToolBar->m_sizeCurButtonLocked && sizeImage == pToolBar->m_sizeCurImageLocked)
            continue;
        pToolBar->m_sizeCurButtonLocked = sizeButton;
        pToolBar->m_sizeCurImageLocked = sizeImage;
        pToolBar->RecalcLayout();
    }
}

void CQXVPToolBar::EnableTextLabels(BOOL bEnable) {
    // A bar in menu mode remembers the setting but is not laid out for it.
    m_bShowTextLabels = bEnable;
    if (!m_bMenuMode)
        RecalcLayout();
}

COLORREF CQXVPToolBar::GetHotTextColor() {
    const COLORREF clrTextHot = Settings().clrTextHot;
    // A stored colour of -1 means that none was chosen; the button text colour is then read afresh
    // on each call, so a change to it takes effect without a call here.
    return clrTextHot == static_cast<COLORREF>(-1) ? GlobalDataInstance().colorBtnText : clrTextHot;
}

// Adds to the caller's list without emptying it and returns only the number added. The bars still
// own the buttons, so the pointers hold only until a button is removed or its bar goes. Command 0
// is refused, as it would match buttons that carry no command.
int CQXVPToolBar::GetCommandButtons(UINT uiCmd, CObList& listButtons) {
    if (uiCmd == 0)
        return 0;
    int nCount = 0;
    for (POSITION pos = Settings().lstAllToolbars.GetHeadPosition(); pos != nullptr;) {
        auto* pToolBar = DYNAMIC_DOWNCAST(CQXVPToolBar, Settings().lstAllToolbars.GetNext(pos));
        if (pToolBar == nullptr || !::IsWindow(pToolBar->GetSafeHwnd()))
            continue;
        for (CQXVPToolbarButton* pButton : pToolBar->Buttons()) {
            if (pButton->m_nID == uiCmd) {
                listButtons.AddTail(pButton);
                ++nCount;
            }
        }
    }
    return nCount;
}

BOOL CQXVPToolBar::IsCommandPermitted(UINT) {
    // No command is ever barred from the toolbars.
    return TRUE;
}

BOOL CQXVPToolBar::IsBasicCommand(UINT uiCmd) {
    return Settings().lstBasicCommands.Find(uiCmd) != nullptr;
}

// Testing first keeps each command in the list once, however often it is added.
void CQXVPToolBar::AddBasicCommand(UINT uiCmd) {
    if (!IsBasicCommand(uiCmd))
        Settings().lstBasicCommands.AddTail(uiCmd);
}

// Every exemption is tested before the usage count is read. While command 1001 is the only one
// named basic, an ordinary command 1002 with a count of 0 is rare, and it stops being rare as soon
// as its count is above 0. The values 0 and -1 stand for no command and are never rare.
BOOL CQXVPToolBar::IsCommandRarelyUsed(UINT uiCmd) {
    // The tasks pane's Back, Forward and Other Task Panes stay in its menus whatever their use.
    constexpr UINT kTasksPaneCommands[] = {17020, 17021, 17024};
    // Menus are shortened only beside a list of basic commands; until one is named, nothing is rare.
    if (Settings().lstBasicCommands.IsEmpty() || IsCustomizeMode() || uiCmd == 0 ||
        uiCmd == static_cast<UINT>(-1) || IsBasicCommand(uiCmd) || IsStandardCommand(uiCmd) ||
        std::find(std::begin(kTasksPaneCommands), std::end(kTasksPaneCommands), uiCmd) !=
            std::end(kTasksPaneCommands))
        return FALSE;
    // A command the user never ran is a rare one.
    return GetUsageCount().GetCount(uiCmd) == 0;
}

int CQXVPToolBar::GetDefaultImage(UINT uiID) {
    int iImage = -1;
    return Settings().defaultImages.Lookup(uiID, iImage) ? iImage : -1;
}

// A second image for the same command replaces the first.
void CQXVPToolBar::SetDefaultImage(UINT uiID, int iImage) {
    Settings().defaultImages.SetAt(uiID, iImage);
}

// Made on the first call and shared by all bars; AddCommandUsage feeds it and IsCommandRarelyUsed
// reads it.
CCmdUsageCount& CQXVPToolBar::GetUsageCount() {
    static CCmdUsageCount counts;
    return counts;
}

void CQXVPToolBar::AddCommandUsage(UINT uiCmd) {
    GetUsageCount().CountUse(uiCmd);
}

// Despite its name, this also resets the usage counts and forgets the basic commands. With that
// list empty, IsCommandRarelyUsed answers FALSE for every command. The default image numbers go
// too, since the strips have been emptied.
void CQXVPToolBar::CleanUpImages() {
    GetUsageCount().Reset();
    SharedStrips& strips = Strips();
    for (CQXVPToolBarImages* pImages :
         {&strips.images, &strips.cold, &strips.menu, &strips.disabled, &strips.disabledMenu, &strips.large,
          &strips.largeCold, &strips.largeDisabled})
        pImages->Clear();
    Settings().defaultImages.RemoveAll();
    Settings().lstBasicCommands.RemoveAll();
}

// ---- The button list ----

CQXVPToolbarButton* CQXVPToolBar::ButtonAt(int iIndex) const {
    // The one bounds check the accessors below rely on: an index of -1, as CommandToIndex returns
    // for an unknown command, gives null here and a neutral answer there.
    return iIndex >= 0 && iIndex < GetCount() ? m_Buttons[static_cast<size_t>(iIndex)].get() : nullptr;
}

CQXVPToolbarButton* CQXVPToolBar::GetButton(int iIndex) const {
    return ButtonAt(iIndex);
}

// Takes ownership at once, so a button that is refused is destroyed on return. An index equal to
// the count is allowed and appends.
int CQXVPToolBar::InsertButton(std::unique_ptr<CQXVPToolbarButton> pButton, int iInsertAt) {
    if (pButton == nullptr || !IsCommandPermitted(pButton->m_nID))
        return -1;
    // -1 means at the end but ahead of the customize button, which has to stay last: with five
    // buttons, the last of them the customize button, the new one goes to index 4.
    if (iInsertAt == -1)
        iInsertAt = GetCount() - (GetCustomizeButton() != nullptr ? 1 : 0);
    if (iInsertAt < 0 || iInsertAt > GetCount())
        return -1;
    CQXVPToolbarButton* pInserted =
        m_Buttons.insert(m_Buttons.begin() + iInsertAt, std::move(pButton))->get();
    // The button hears of its bar only once it is in the list, so it can already be found there by
    // index.
    pInserted->OnChangeParentWnd(this);
    return iInsertAt;
}

int CQXVPToolBar::InsertButtonCopy(const CQXVPToolbarButton& button, int iInsertAt) {
    // The copy is made through the runtime class, so it has the button's real type and not just
    // the base type. A class that cannot be created dynamically yields null and the insertion
    // gives -1.
    std::unique_ptr<CQXVPToolbarButton> pCopy(
        static_cast<CQXVPToolbarButton*>(button.GetRuntimeClass()->CreateObject()));
    if (pCopy == nullptr)
        return -1;
    pCopy->CopyFrom(button);
    return InsertButton(std::move(pCopy), iInsertAt);
}

int CQXVPToolBar::InsertSeparator(int iInsertAt) {
    auto pSeparator = std::make_unique<CQXVPToolbarButton>();
    pSeparator->m_nStyle = TBBS_SEPARATOR;
    return InsertButton(std::move(pSeparator), iInsertAt);
}

BOOL CQXVPToolBar::RemoveButton(int iIndex) {
    // The chevron goes only with EnableCustomizeButton.
    if (ButtonAt(iIndex) == nullptr || (iIndex == GetCount() - 1 && GetCustomizeButton() != nullptr))
        return FALSE;
    // The button leaves the list before it is told to cancel and is destroyed, so nothing that
    // looks through the bar meanwhile comes upon it.
    std::unique_ptr<CQXVPToolbarButton> pButton = std::move(m_Buttons[static_cast<size_t>(iIndex)]);
    m_Buttons.erase(m_Buttons.begin() + iIndex);
    pButton->OnCancelMode();
    pButton.reset();

    // Indices past the removed button move down by one; those on it are gone.
    const auto follow = [iIndex](int& iState) {
        // With button 3 removed, a state on 3 becomes -1, one on 5 becomes 4 and one on 1 stays.
        if (iState == iIndex)
            iState = -1;
        else if (iState > iIndex)
            --iState;
    };
    follow(m_iSelected);
    follow(m_iButtonCapture);
    // The old value is kept because OnChangeHot must hear of an index that merely moved down, as
    // well as of a hot button that is gone.
    const int iHot = m_iHighlighted;
    follow(m_iHighlighted);
    if (m_iHighlighted != iHot)
        OnChangeHot(m_iHighlighted);

    // A bar does not end in gaps, nor show two gaps side by side.
    while (GetCount() > 1 && (m_Buttons.back()->m_nStyle & TBBS_SEPARATOR) != 0)
        RemoveButton(GetCount() - 1);
    // Removing what stood between two separators brings them together at iIndex - 1 and iIndex.
    // From A, gap, B, gap, C, removing B at 2 leaves gaps at 1 and 2, and the second goes. The
    // nested calls end because each one shortens the list.
    CQXVPToolbarButton* pBefore = ButtonAt(iIndex - 1);
    CQXVPToolbarButton* pAt = ButtonAt(iIndex);
    if (pBefore != nullptr && pAt != nullptr && (pBefore->m_nStyle & TBBS_SEPARATOR) != 0 &&
        (pAt->m_nStyle & TBBS_SEPARATOR) != 0)
        RemoveButton(iIndex);
    // The mnemonic map holds plain pointers to buttons, so it must be rebuilt once one has been
    // destroyed.
    RebuildAccelerationKeys();
    return TRUE;
}

void CQXVPToolBar::RemoveAllButtons() {
    m_iButtonCapture = m_iHighlighted = m_iSelected = -1;
    std::vector<std::unique_ptr<CQXVPToolbarButton>> buttons;
    // Swapping the list out first means that a button calling back into the bar while it cancels
    // finds an empty bar, not one with half its buttons destroyed.
    buttons.swap(m_Buttons);
    for (std::unique_ptr<CQXVPToolbarButton>& pButton : buttons) {
        pButton->OnCancelMode();
        pButton.reset();
    }
    m_AccelKeys.RemoveAll();
}

int CQXVPToolBar::ReplaceButton(UINT uiCmd, const CQXVPToolbarButton& button, BOOL bAll) {
    int nReplaced = 0;
    // The search goes on behind the replacement. Otherwise a new button with the same command
    // would be found and replaced without end. For the commands 5, 7, 5, replacing all of 5 gives
    // 2.
    for (int iIndex = CommandToIndex(uiCmd); iIndex >= 0; iIndex = CommandToIndex(uiCmd, iIndex + 1)) {
        // The old button is destroyed before the copy is made, so the caller's button must not be
        // one that is being replaced.
        m_Buttons.erase(m_Buttons.begin() + iIndex);
        if (InsertButtonCopy(button, iIndex) < 0)
            return 0;
        ++nReplaced;
        if (!bAll)
            break;
    }
    return nReplaced;
}

int CQXVPToolBar::CommandToIndex(UINT uiCmd, int iIndexFirst) const {
    // A negative start counts as 0. To find the next button with the same command, pass the last
    // index found plus one.
    for (int i = std::max(iIndexFirst, 0); i < GetCount(); ++i) {
        if (m_Buttons[static_cast<size_t>(i)]->m_nID == uiCmd)
            return i;
    }
    return -1;
}

int CQXVPToolBar::ButtonToIndex(const CQXVPToolbarButton* pButton) const {
    for (int i = 0; i < GetCount(); ++i) {
        // Compares addresses, so a copy with the same command and text is not found.
        if (m_Buttons[static_cast<size_t>(i)].get() == pButton)
            return i;
    }
    return -1;
}

UINT CQXVPToolBar::GetItemID(int iIndex) const {
    const CQXVPToolbarButton* pButton = ButtonAt(iIndex);
    // 0 is also the answer for an index outside the list.
    return pButton != nullptr ? pButton->m_nID : 0;
}

void CQXVPToolBar::GetItemRect(int iIndex, LPRECT lpRect) const {
    const CQXVPToolbarButton* pButton = ButtonAt(iIndex);
    *lpRect = pButton != nullptr ? pButton->Rect() : CRect();
}

void CQXVPToolBar::GetInvalidateItemRect(int iIndex, LPRECT lpRect, BOOL bHorz) const {
    const CQXVPToolbarButton* pButton = ButtonAt(iIndex);
    if (pButton == nullptr) {
        ::SetRectEmpty(lpRect);
        return;
    }
    *lpRect = pButton->Rect();
    // The strip replaces the button's own rectangle instead of extending it. In a client area 200
    // wide, a wrapped button whose bottom is 24 gives left 0, top 24, right 200, bottom 29.
    if (pButton->m_bWrap && bHorz) {
        // The row break of a wrapped separator is drawn across the whole bar below the button.
        CRect rectClient;
        GetClientRect(rectClient);
        *lpRect =
            CRect(rectClient.left, pButton->Rect().bottom, rectClient.right, pButton->Rect().bottom + 5);
    }
}

void CQXVPToolBar::GetButtonInfo(int iIndex, UINT& nID, UINT& nStyle, int& iImage) const {
    const CQXVPToolbarButton* pButton = ButtonAt(iIndex);
    // All three results are set even for an index outside the list: 0, 0 and -1.
    nID = pButton != nullptr ? pButton->m_nID : 0;
    nStyle = pButton != nullptr ? pButton->m_nStyle : 0;
    iImage = pButton != nullptr ? pButton->GetImage() : -1;
}

UINT CQXVPToolBar::GetButtonStyle(int iIndex) const {
    const CQXVPToolbarButton* pButton = ButtonAt(iIndex);
    return pButton != nullptr ? pButton->m_nStyle : 0;
}

void CQXVPToolBar::SetButtonStyle(int iIndex, UINT nStyle) {
    CQXVPToolbarButton* pButton = ButtonAt(iIndex);
    if (pButton == nullptr || pButton->m_nStyle == nStyle)
        return;
    const UINT nOldStyle = pButton->m_nStyle;
    // A disabled button cannot stay pressed.
    if ((nStyle & kDisabledIsNotPressed) != 0)
        nStyle &= ~TBBS_PRESSED;
    // The style goes through SetStyle and not straight into the field, so a button class can react
    // to it.
    pButton->SetStyle(nStyle);
    // Repainting is skipped only when the button was pressed before and still is.
    if ((nOldStyle & TBBS_PRESSED) == 0 || (nStyle & TBBS_PRESSED) == 0)
        InvalidateButton(iIndex);
}

BOOL CQXVPToolBar::SetButtonText(int iIndex, LPCTSTR lpszText) {
    CQXVPToolbarButton* pButton = ButtonAt(iIndex);
    if (pButton == nullptr)
        return FALSE;
    // Only the string changes. The caller has to lay the bar out for the new width and rebuild the
    // mnemonics.
    pButton->m_strText = lpszText;
    return TRUE;
}

CString CQXVPToolBar::GetButtonText(int iIndex) const {
    const CQXVPToolbarButton* pButton = ButtonAt(iIndex);
    return pButton != nullptr ? pButton->m_strText : CString();
}

BOOL CQXVPToolBar::SetButtonDisplay(int iIndex, LPCTSTR lpszText, BOOL bText, BOOL bImage) {
    CQXVPToolbarButton* pButton = ButtonAt(iIndex);
    if (pButton == nullptr)
        return FALSE;
    pButton->m_bText = bText;
    pButton->m_bImage = bImage;
    // Null keeps the present text, while an empty string clears it and, with bText set, lets the
    // default text from the resources take its place.
    if (lpszText != nullptr)
        pButton->m_strText = lpszText;
    if (bText && pButton->m_strText.IsEmpty())
        OnSetDefaultButtonText(pButton);
    return TRUE;
}

void CQXVPToolBar::OnSetDefaultButtonText(CQXVPToolbarButton* pButton) {
    CString strCommand;
    if (pButton == nullptr || pButton->m_nID == 0 || !strCommand.LoadString(pButton->m_nID))
        return;
    // A command's string holds the status bar prompt, a line break and then the short name: "Opens
    // a file\nOpen" gives "Open". Without a line break the button's text stays as it was.
    const int iNewLine = strCommand.Find(L'\n');
    if (iNewLine >= 0)
        pButton->m_strText = strCommand.Mid(iNewLine + 1);
}

void CQXVPToolBar::OnGlobalFontsChanged() {
    for (CQXVPToolbarButton* pButton : Buttons())
        pButton->OnGlobalFontsChanged();
}

// Maps the upper-case letter after the first ampersand to its button, so "&File" is found under F.
// Separators and buttons that do not show their text get no entry. When two buttons share a
// letter, the later one in the bar wins.
void CQXVPToolBar::RebuildAccelerationKeys() {
    m_AccelKeys.RemoveAll();
    for (CQXVPToolbarButton* pButton : Buttons()) {
        if ((pButton->m_nStyle & TBBS_SEPARATOR) != 0 || !pButton->m_bText)
            continue;
        const int iAmp = pButton->m_strText.Find(L'&');
        // An ampersand that ends the text has no letter after it and is passed over.
        if (iAmp < 0 || iAmp + 1 >= pButton->m_strText.GetLength())
            continue;
        const wchar_t ch = static_cast<wchar_t>(std::towupper(pButton->m_strText[iAmp + 1]));
        m_AccelKeys.SetAt(ch, pButton);
    }
}

CQXVPToolbarButton* CQXVPToolBar::FindMnemonic(wchar_t ch) const {
    CQXVPToolbarButton* pButton = nullptr;
    // The letter is upper-cased just as it was when the map was built, so f and F find the same
    // button.
    return m_AccelKeys.Lookup(static_cast<UINT>(std::towupper(ch)), pButton) ? pButton : nullptr;
}

// ---- Toolbar-control queries ----

LRESULT CQXVPToolBar::OnButtonCount(WPARAM, LPARAM) {
    // Separators and the customize button are counted too.
    return GetCount();
}

LRESULT CQXVPToolBar::OnGetItemRect(WPARAM wParam, LPARAM lParam) {
    // lParam must point to a rectangle; an index outside the list fills it with an empty one, and
    // the answer is TRUE all the same.
    GetItemRect(static_cast<int>(wParam), reinterpret_cast<LPRECT>(lParam));
    return TRUE;
}

LRESULT CQXVPToolBar::OnGetButton(WPARAM wParam, LPARAM lParam) {
    auto* pInfo = reinterpret_cast<TBBUTTON*>(lParam);
    const CQXVPToolbarButton* pButton = ButtonAt(static_cast<int>(wParam));
    if (pButton == nullptr || pInfo == nullptr)
        return FALSE;
    *pInfo = TBBUTTON{};
    pInfo->iBitmap = pButton->GetImage();
    pInfo->idCommand = static_cast<int>(pButton->m_nID);
    // The style word keeps the style in its low half and the state in its high half. TBBS_PRESSED,
    // 0x00020000, shifted down by 16 gives 0x02, which is TBSTATE_PRESSED.
    pInfo->fsStyle = static_cast<BYTE>(pButton->m_nStyle);
    pInfo->fsState = static_cast<BYTE>(pButton->m_nStyle >> 16);
    return TRUE;
}

LRESULT CQXVPToolBar::OnGetButtonText(WPARAM wParam, LPARAM lParam) {
    // wParam is a command here, not an index as in the other queries. An unknown command gives an
    // empty text and length 0.
    const int iIndex = CommandToIndex(static_cast<UINT>(wParam));
    const CString strText = GetButtonText(iIndex);
    // With lParam null only the length is returned, so a caller can ask for it first; the buffer
    // must then hold that many characters plus the terminating null.
    if (lParam != 0)
        std::wcscpy(reinterpret_cast<wchar_t*>(lParam), strText);
    return strText.GetLength();
}
