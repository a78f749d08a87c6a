#pragma once
// CWnd: the framework's object for a window. Windows made through Create/CreateEx, or subclassed,
// run the framework's window procedure, which finds the object by handle and dispatches through
// its message map; what no entry handles goes to the window's original procedure.

#include "platform/afx/CmdTarget.h"
#include "platform/base/Point.h"
#include "platform/base/Rect.h"
#include "platform/base/String.h"
#include "platform/user/User.h"

class CDC;
class CDataExchange;
class CFrameWnd;
class CMenu;
class CScrollBar;
struct CCreateContext;
struct DRAWITEMSTRUCT;
struct MEASUREITEMSTRUCT;
struct MINMAXINFO;
struct TTTOOLINFOW;

using CREATESTRUCT = CREATESTRUCTW;
using LPCREATESTRUCT = CREATESTRUCTW*;
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;
using LPMEASUREITEMSTRUCT = MEASUREITEMSTRUCT*;
using LPWINDOWPOS = WINDOWPOS*;
using LPSTYLESTRUCT = STYLESTRUCT*;
using LPNCCALCSIZE_PARAMS = NCCALCSIZE_PARAMS*;
using TOOLINFO = TTTOOLINFOW;

// The framework's window procedure, and the call it makes for one message to one object.
LRESULT AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);

// A window class of the program's module with these attributes, registered on first use; the
// name stays valid for the rest of the run. Throws CResourceException when registration fails.
LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                            HICON hIcon = nullptr);

class CWnd : public CCmdTarget {
    DECLARE_DYNCREATE(CWnd)
public:
    CWnd() = default;
    // A window still attached is destroyed with its object.
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;

    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }

    // The object attached to the handle, else a temporary one of this thread that lives until
    // the next idle time (DeleteTempMap); nullptr for a null handle.
    static CWnd* FromHandle(HWND hWnd);
    // The attached object of this thread, or nullptr.
    static CWnd* FromHandlePermanent(HWND hWnd);
    static void DeleteTempMap();
    // The message this thread's framework procedure is handling.
    static const MSG* GetCurrentMessage();

    BOOL Attach(HWND hWndNew);
    HWND Detach();
    // Attaches the object and makes the framework's procedure the window's, keeping the old one
    // for whatever the map does not handle.
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    HWND UnsubclassWindow();

    // Not virtual: every kind of window makes itself through a Create of its own parameters, which
    // hides these, and nothing makes a window through them on a pointer to a more general kind.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                  int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    virtual BOOL DestroyWindow();

    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Called once the object is attached to its window, before the map sees a message of it:
    // during creation for the framework's own classes (before WM_CREATE), after it for others.
    virtual void PreSubclassWindow();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Offers the message to every framework window from its target up to hWndStop.
    static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);
    // The id of the visible child control under the point (client coordinates), with pTI filled
    // as a tool of that control whose text is asked for (TTN_NEEDTEXT); -1 over none.
    virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const;
    virtual BOOL IsFrameWnd() const;

    // Message handling: WindowProc asks OnWndMsg, and DefWindowProc when that handled nothing.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The current message, to the window's original procedure.
    LRESULT Default();
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // A parent's notification about this control, offered to the control first.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Offers the current message to the framework object of hWndChild; TRUE when it took it.
    static BOOL ReflectLastMsg(HWND hWndChild, LRESULT* pResult = nullptr);

    // Windows and their relatives.
    CWnd* GetParent() const;
    CWnd* GetOwner() const;
    void SetOwner(CWnd* pOwnerWnd);
    CFrameWnd* GetParentFrame() const;
    CWnd* GetTopLevelParent() const;
    CFrameWnd* GetTopLevelFrame() const;
    CWnd* GetDlgItem(int nID) const;
    int GetDlgCtrlID() const;
    // The window's menu bar, as a temporary CMenu when nothing wraps it.
    CMenu* GetMenu() const;
    BOOL SetMenu(CMenu* pMenu);
    BOOL IsChild(const CWnd* pWnd) const;

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    // bOnlyPerm calls the framework objects directly and skips windows without one.
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE,
                                  BOOL bOnlyPerm = FALSE) const;
    static void SendMessageToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep,
                                         BOOL bOnlyPerm);

    void SetWindowText(LPCTSTR lpszString);
    int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;

    BOOL ShowWindow(int nCmdShow);
    // Paints what is due at once instead of when the queue runs dry.
    void UpdateWindow();
    BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void GetWindowRect(LPRECT lpRect) const;
    void GetClientRect(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    // Centres the window on its owner (a child on its parent), else on the screen.
    void CenterWindow(CWnd* pAlternateOwner = nullptr);

    // Lays out the children with ids nIDFirst..nIDLast as bars (each answers WM_SIZEPARENT by
    // taking its space from the rest) and gives the child nIDLeftOver what remains. reposQuery
    // moves nothing and answers in lpRectParam the rest (bStretch) or the bars' total size;
    // reposExtra takes the borders in lpRectParam off the rest first. lpRectClient replaces the
    // client area.
    enum RepositionFlags { reposDefault = 0, reposQuery = 1, reposExtra = 2, reposNoPosLeftOver = 0x8000 };
    void RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlag = reposDefault,
                        LPRECT lpRectParam = nullptr, LPCRECT lpRectClient = nullptr, BOOL bStretch = TRUE);

    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer);
    BOOL KillTimer(UINT_PTR nIDEvent);

    // Dialog items (WndDialog.cpp).
    void SetDlgItemText(int nID, LPCTSTR lpszString);
    int GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const;
    int GetDlgItemText(int nID, CString& rString) const;
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
    // The id of the checked button among the children with ids in the range, else 0.
    int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const;
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    CWnd* GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
    CWnd* GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
    BOOL IsDialogMessage(LPMSG lpMsg);
    // FALSE for saving moves data from the controls into the members, TRUE the other way; FALSE
    // back when a validation failed (the failing control has the focus then).
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    // Fills the controls named by the RT_DLGINIT resource of the template: list and combo box
    // strings. TRUE when there is none.
    BOOL ExecuteDlgInit(LPCTSTR lpszResourceName);
    // The CCmdUI pass over the direct children: each with a command id asks pTarget's update
    // handler; without one, buttons other than automatic ones are disabled with bDisableIfNoHndler.
    void UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    // Messages until EndModalLoop, with WM_KICKIDLE to this window while the queue is empty (unless
    // MLF_NOKICKIDLE) and WM_ENTERIDLE to the parent (unless MLF_NOIDLEMSG). MLF_SHOWONIDLE shows the
    // window the first time the queue runs dry. A WM_QUIT ends the loop (-1) and is posted again.
    enum { MLF_NOIDLEMSG = 0x0001, MLF_NOKICKIDLE = 0x0002, MLF_SHOWONIDLE = 0x0004 };
    virtual int RunModalLoop(DWORD dwFlags = 0);
    virtual BOOL ContinueModal();
    virtual void EndModalLoop(int nResult);

    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    // nFlags other than zero apply with SetWindowPos (adding SWP_NOSIZE | SWP_NOMOVE |
    // SWP_NOZORDER | SWP_NOACTIVATE) so that a frame change takes effect.
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    static BOOL ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags);
    static BOOL ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags);

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    // Keyboard and mouse messages go to the dialog manager's keyboard interface.
    BOOL PreTranslateInput(LPMSG lpMsg);
    // Makes the template's dialog for this object, which hears every message of it from the
    // first on, WM_INITDIALOG included. A null parent makes an unowned top-level dialog.
    BOOL CreateDlgFromTemplate(const platform::user::DialogTemplate& dialogTemplate, HWND hWndParent);
    // The template's dialog run modally over its owner's top-level window, which stays disabled
    // until the loop ends; the result EndModalLoop gave, -1 when the dialog could not be made.
    INT_PTR DoModalFromTemplate(const platform::user::DialogTemplate& dialogTemplate, HWND hWndOwner);
    // The window a dialog of this parent belongs to: the parent, else the thread's main window.
    static HWND DialogParentWindow(CWnd* pParentWnd);

    // WF_CONTINUEMODAL while a modal loop should go on, WF_MODALLOOP while one runs.
    enum { WF_CONTINUEMODAL = 0x0080, WF_MODALLOOP = 0x0400 };
    UINT m_nFlags = 0;
    int m_nModalResult = -1;

    // Called after the last message; a class whose objects are made with new deletes itself here.
    virtual void PostNcDestroy();
    // Takes the window just made for pWnd: claimed when the framework's procedure attached the
    // object at the first message; otherwise it is subclassed now, or, when none was made, the
    // object ends as a destroyed window's would. Static because a claimed object whose window was
    // destroyed during creation has had its PostNcDestroy and may be deleted: nothing of it is
    // touched then, not even a member call.
    static BOOL AdoptCreatedWindow(CWnd* pWnd, HWND hWnd, bool claimed);

    // Handlers of the ON_WM_ entries; each passes its message on to the original procedure.
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnNcDestroy();
    void OnClose();
    void OnSize(UINT nType, int cx, int cy);
    void OnSizing(UINT fwSide, LPRECT pRect);
    void OnMove(int x, int y);
    void OnMoving(UINT fwSide, LPRECT pRect);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnTimer(UINT_PTR nIDEvent);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnRButtonDblClk(UINT nFlags, CPoint point);
    void OnMButtonDown(UINT nFlags, CPoint point);
    void OnMButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnMouseLeave();
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    UINT OnGetDlgCode();
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnEnable(BOOL bEnable);
    void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    void OnStyleChanging(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
    void OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    void OnNcPaint();
    LRESULT OnNcHitTest(CPoint point);
    void OnNcMouseMove(UINT nHitTest, CPoint point);
    void OnNcLButtonDown(UINT nHitTest, CPoint point);
    BOOL OnNcActivate(BOOL bActive);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnContextMenu(CWnd* pWnd, CPoint pos);
    BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    void OnSysColorChange();
    void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    void OnCancelMode();
    void OnCaptureChanged(CWnd* pWnd);
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    void OnChildActivate();
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnEnterIdle(UINT nWhy, CWnd* pWho);
    void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    BOOL OnQueryEndSession();
    void OnEndSession(BOOL bEnding);

    // The procedure the framework's replaced, for what the map leaves; null means DefWindowProcW.
    WNDPROC m_pfnSuper = nullptr;
    HWND m_hWndOwner = nullptr;

    DECLARE_MESSAGE_MAP()

    friend LRESULT AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    friend LRESULT AfxCallWndProc(CWnd*, HWND, UINT, WPARAM, LPARAM);
};

#include "platform/afx/WndMessageMap.h"
