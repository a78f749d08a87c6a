/*
 * Runs a calculator whose keys and display are toolbar buttons, either as the popup of an edit
 * control or as a control in a window. A clicked key reaches OnSendCommand, which lets calcmath
 * change m_state, copies the outcome to the display and then passes on extra commands or, on
 * equals, the result to the edit. m_pEdit separates the two uses: with it the mouse is captured at
 * creation and the edit gets the focus back at the end. The display is expected as the first
 * button of the list.
 */
#include "ui/controls/Calculator.h"

#include "platform/afx/AfxMsg.h"
#include "platform/afx/AfxWin.h"
#include "platform/gdi/DC.h"
#include "ui/controls/CalculatorButton.h"
#include "ui/controls/CalculatorDisplay.h"
#include "ui/controls/Edit.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/SerialSchemas.h"
#include "ui/foundation/VisualManager.h"
#include "ui/toolbars/ToolbarButton.h"

IMPLEMENT_SERIAL(CQXVPCalculator, CQXVPPopupMenuBar, QXVSerialSchemaOf("CQXVPCalculator"))

BEGIN_MESSAGE_MAP(CQXVPCalculator, CQXVPPopupMenuBar)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_NCCALCSIZE()
ON_WM_NCPAINT()
ON_WM_SIZE()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CQXVPCalculator::CQXVPCalculator() {
    ResetState(0);
}

// The edit is not owned here, but it is called as late as OnDestroy, so it has to outlive the
// calculator's window.
CQXVPCalculator::CQXVPCalculator(double dblValue, UINT uiID, CQXVPEdit* pEdit)
    : m_uiCmdID(uiID), m_pEdit(pEdit) {
    ResetState(dblValue);
}

CQXVPCalculator::~CQXVPCalculator() = default;

// Sets members only and needs neither window nor buttons, which is why both constructors can call
// it.
void CQXVPCalculator::ResetState(double dblValue) {
    m_state = calcmath::InitialCalculatorState(dblValue);
    m_nVertMargin = m_nHorzMargin = 3;
    m_nRows = m_nColumns = 5;
    m_bLocked = TRUE;
}

// ---- Creation ----

BOOL CQXVPCalculator::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    m_rectDisplay.SetRectEmpty();
    return CQXVPPopupMenuBar::Create(pParentWnd, dwStyle, nID);
}

BOOL CQXVPCalculator::CreateControl(CWnd* pParentWnd, const CRect& rect, UINT nID) {
    EnableLargeIcons(FALSE);
    // Everything after this needs the window, so a failed creation returns before bar style,
    // position or owner are touched.
    if (!Create(pParentWnd, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, nID))
        return FALSE;
    // A control in a window, not a bar: no gripper, no borders.
    SetBarStyle(GetBarStyle() & ~(CBRS_GRIPPER | CBRS_BORDER_ANY));
    CRect rectBar = rect;
    MoveWindowInParent(rectBar);
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    SetOwner(pParentWnd);
    // The control's own id also selects the prompt that ShowCommandMessageString asks for.
    m_uiCmdID = nID;
    // Its prompts and commands go to the window it lives in, not to a frame.
    SetRouteCommandsViaFrame(FALSE);
    return TRUE;
}

int CQXVPCalculator::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    // Passing on -1 makes the platform give up the window; no keys are built and no mouse is
    // captured then.
    if (CQXVPPopupMenuBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_bRememberFocus = FALSE;
    RebuildButtons();
    // An owned calculator hears every click, so that one outside it closes its popup.
    if (m_pEdit != nullptr)
        ::SetCapture(m_hWnd);
    return 0;
}

void CQXVPCalculator::OnDestroy() {
    if (m_pEdit != nullptr) {
        // The edit is told of the closing before it gets the focus, so its focus handling runs
        // with the calculator already reported closed. The base class comes last, while the window
        // still exists.
        m_pEdit->OnCalculatorClosed();
        ::SetFocus(m_pEdit->GetSafeHwnd());
    }
    CQXVPPopupMenuBar::OnDestroy();
}

// The popup to close is the parent window, not this one. The message is sent, not posted, so the
// window may be gone when the call returns.
void CQXVPCalculator::ClosePopup() {
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_CLOSE);
}

void CQXVPCalculator::Serialize(CArchive& ar) {
    CQXVPPopupMenuBar::Serialize(ar);
    // The keys are the calculator's own: whatever an archive held, they are made anew.
    if (ar.IsLoading()) {
        RebuildButtons();
        AdjustLocations();
    }
}

// ---- Keys and commands ----

void CQXVPCalculator::SetAdditionalCommands(const CStringList& lstCommands) {
    // The strings are copied one by one, so the caller's list need not live on.
    m_lstAdditionalCommands.RemoveAll();
    for (POSITION pos = lstCommands.GetHeadPosition(); pos != nullptr;)
        m_lstAdditionalCommands.AddTail(lstCommands.GetNext(pos));
    // Before creation the commands are only stored; OnCreate builds the keys later.
    if (GetSafeHwnd() == nullptr)
        return;
    RebuildButtons();
    AdjustLocations();
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CQXVPCalculator::OnUserCommand(UINT) {}

BOOL CQXVPCalculator::OnSendCommand(const CQXVPToolbarButton* pButton) {
    // The cast only satisfies DYNAMIC_DOWNCAST; the key stays const and is just read.
    const auto* pKey = DYNAMIC_DOWNCAST(CCalculatorButton, const_cast<CQXVPToolbarButton*>(pButton));
    // A button that is not a calculator key, such as the display, is reported as not handled.
    if (pKey == nullptr)
        return FALSE;
    const int nCommand = static_cast<int>(pKey->m_uiCmd);
    // In the error state only the two clearing keys work. Others return TRUE, so they count as
    // handled but change nothing.
    if (m_state.error && nCommand != calcmath::kClearEntry && nCommand != calcmath::kClear)
        return TRUE;
    calcmath::PressCalculatorKey(m_state, nCommand, pKey->m_iDigit);
    // The display is brought up to date before anyone else is called, so a handler already sees
    // the effect of the key.
    UpdateDisplay();
    // Commands from kFirstExtra upwards are the additional ones. The edit, when there is one, gets
    // them in place of OnUserCommand.
    if (nCommand >= calcmath::kFirstExtra) {
        if (m_pEdit != nullptr)
            m_pEdit->OnCalculatorUserCommand(this, static_cast<UINT>(nCommand));
        else
            OnUserCommand(static_cast<UINT>(nCommand));
    } else if (nCommand == calcmath::kEquals && m_pEdit != nullptr && !m_state.error) {
        // The edit receives the text as displayed, not the number behind it. An equals that ends
        // in an error does not come here, so the edit keeps its contents and the popup stays open.
        m_pEdit->SetWindowText(m_state.text);
        m_pEdit->OnAfterUpdate();
        // The popup goes, and this calculator with it: nothing of it is touched after this.
        ClosePopup();
    }
    return TRUE;
}

// Enters a digit without a key button, going straight to the state and then to the display.
void CQXVPCalculator::PushDigit(short iDigit) {
    calcmath::PushDigit(m_state, iDigit);
    UpdateDisplay();
}

// The error word exists only for showing; m_state.text is left as it is.
CString CQXVPCalculator::GetDisplayText() const {
    return m_state.error ? CString(L"Error") : m_state.text;
}

// Null while there are no buttons, or when the first one is of another class; UpdateDisplay
// depends on this to be callable at such times.
CCalculatorDisplay* CQXVPCalculator::GetDisplay() const {
    return Buttons().empty() ? nullptr : DYNAMIC_DOWNCAST(CCalculatorDisplay, Buttons().front());
}

void CQXVPCalculator::UpdateDisplay() {
    CCalculatorDisplay* pDisplay = GetDisplay();
    if (pDisplay == nullptr)
        return;
    pDisplay->m_strText = GetDisplayText();
    // The memory mark means a value other than 0, so a stored 0 looks the same as an empty memory.
    pDisplay->m_bMem = m_state.memory != 0;
    // Only the display's rectangle is repainted, and at once, so quick typing does not redraw the
    // keys.
    if (GetSafeHwnd() != nullptr)
        ::RedrawWindow(m_hWnd, &pDisplay->Rect(), nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// The button id passed in is ignored: the prompt belongs to the calculator as a whole. An id of -1
// means it has none, and the idle message is asked for.
void CQXVPCalculator::ShowCommandMessageString(UINT) {
    CWnd* pTarget = GetOwnerOrParent();
    if (pTarget != nullptr)
        pTarget->SendMessage(WM_SETMESSAGESTRING,
                             m_uiCmdID == static_cast<UINT>(-1) ? AFX_IDS_IDLEMESSAGE : m_uiCmdID);
}

// ---- Drawing ----

BOOL CQXVPCalculator::OnDrawButton(CDC* pDC, CRect rect, CQXVPToolBarImages* pImages, int nState,
                                   UINT uiCmd) {
    // The key's look is left wholly to the visual manager, as is the display's below, so a change
    // of look needs no change here.
    return VisualManagerInstance()->OnDrawCalculatorButton(pDC, rect, pImages, nState, uiCmd);
}

BOOL CQXVPCalculator::OnDrawDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bMem) {
    return VisualManagerInstance()->OnDrawCalculatorDisplay(pDC, rect, strText, bMem, this);
}

// ---- Window messages ----

void CQXVPCalculator::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) {}

// Calls CQXVPToolBar by name and so passes over the handler of CQXVPPopupMenuBar, as the size and
// mouse handlers below also do. The empty OnNcCalcSize above leaves the proposed rectangle alone,
// which makes the client area fill the window.
void CQXVPCalculator::OnNcPaint() {
    CQXVPToolBar::OnNcPaint();
}

void CQXVPCalculator::OnSize(UINT nType, int cx, int cy) {
    // The toolbar adjusts to the new size first; the whole window is then marked for repainting.
    CQXVPToolBar::OnSize(nType, cx, cy);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

void CQXVPCalculator::OnMouseMove(UINT nFlags, CPoint point) {
    CQXVPToolBar::OnMouseMove(nFlags, point);
}

void CQXVPCalculator::OnLButtonDown(UINT nFlags, CPoint point) {
    ::SetFocus(m_hWnd);
    // The focus was taken just before, so keystrokes go to the calculator from the first click on.
    CQXVPToolBar::OnLButtonDown(nFlags, point);
}

void CQXVPCalculator::OnLButtonUp(UINT nFlags, CPoint point) {
    CQXVPToolBar::OnLButtonUp(nFlags, point);
}

void CQXVPCalculator::OnLButtonDblClk(UINT nFlags, CPoint point) {
    CQXVPToolBar::OnLButtonDblClk(nFlags, point);
}
