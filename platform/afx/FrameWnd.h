#pragma once
// CFrameWnd: a top-level window that holds control bars along its edges and a view in the space
// they leave, shows command prompts in its status bar, names its document in its title and
// routes commands through its active view, itself and the application.

#include "platform/afx/AfxMsg.h"
#include "platform/afx/Wnd.h"
#include "platform/user/ResourceTypes.h"

class CDocument;
class CView;

// What the frame remembers while print preview replaces its bars.
struct CPrintPreviewState {
    DWORD dwStates = 0; // bit n: the bar AFX_IDW_CONTROLBAR_FIRST + n was visible
    CView* pViewActiveOld = nullptr;
};

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    // The system's choice of place and size.
    static const CRect rectDefault;

    CFrameWnd() = default;
    // The frame's menu and accelerator table go with it.
    ~CFrameWnd() override;

    // lpszMenuName names the menu bar's resource.
    using CWnd::Create;
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCTSTR lpszMenuName = nullptr,
                DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
    // Creates the frame with the title from the first part of string nIDResource, the icon, menu
    // bar and accelerators of that id; the context's view class, when given, becomes the frame's
    // view.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);

    BOOL IsFrameWnd() const override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The frame's accelerators turn its keys into commands.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The active view, then the frame, then the application.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    virtual void ActivateFrame(int nCmdShow = -1);
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);

    // Bars take their space first, the view gets what remains; the frame's own border space comes
    // off before either.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    enum BorderCmd { borderGet = 1, borderRequest = 2, borderSet = 3 };
    virtual BOOL NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder);
    // Print preview hides the frame's bars and gives them back afterwards.
    virtual void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState);
    void DelayRecalcLayout(BOOL bNotify = TRUE);

    void SetMessageText(LPCTSTR lpszText);
    void SetMessageText(UINT nID);
    // The prompt of a command: its string resource up to the first line feed.
    virtual void GetMessageString(UINT nID, CString& rMessage) const;
    // The status bar, where prompts go, or nullptr.
    virtual CWnd* GetMessageBar();

    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    void UpdateFrameTitleForDocument(LPCTSTR lpszDocName);
    void DelayUpdateFrameTitle();
    const CString& GetTitle() const { return m_strTitle; }
    void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }

    // Loaded from the frame's resource id; the menu becomes the frame's menu bar.
    HMENU m_hMenuDefault = nullptr;
    HACCEL m_hAccelTable = nullptr;
    BOOL m_bAutoMenuEnable = TRUE;
    BOOL m_bInRecalcLayout = FALSE;

protected:
    enum IdleFlags { idleMenu = 1, idleTitle = 2, idleNotify = 4, idleLayout = 8 };

    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    // Frames are made with new and delete themselves with their window.
    void PostNcDestroy() override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // Asks the document whether it may close; closing the main window closes the documents.
    void OnClose();
    void OnSize(UINT nType, int cx, int cy);
    void OnSetFocus(CWnd* pOldWnd);
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    // Before a popup shows, each item asks its command's update handler for its state; with
    // m_bAutoMenuEnable, a command nobody handles is grayed.
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);

    CString m_strTitle;
    UINT m_nIDHelp = 0;
    UINT m_nIDTracking = 0;
    UINT m_nIDLastMessage = 0;
    UINT m_nIdleFlags = 0;
    CRect m_rectBorder;
    CView* m_pViewActive = nullptr;

    DECLARE_MESSAGE_MAP()
};
