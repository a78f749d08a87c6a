#pragma once
// CMainFrame: the program's main window. It holds the menu bar, the "Standard", "File" and
// "Result List" toolbars as tabs of the tabbed toolbar "Toolbars", the "Search Toolbar" with the
// file-mask box, the status bar (messages, the schedule, the search's progress and the item
// count) and the docking panes of the search area and the search options, and it handles the
// commands of the search, the result list, the bars and the links.
//
// The result list is the active view's child control IDC_RESULT_LIST. The search state lives in
// process-wide flags that the engine's sink updates through SetSearchState; closing the window
// stops a running search and waits for it, so no engine thread reaches the window after it goes.
//
// Sources: MainFrame.cpp (creation, bars, closing, the toolbar reset), MainFrameSearch.cpp (Start,
// Stop, progress, the schedule), MainFrameCommands.cpp (result, bar, file and link commands),
// MainFrameParameters.cpp (loading and saving the search parameter file), MainFrameSettings.cpp
// (the options sheet and the schedule dialog), MainFrameResultCommands.cpp (copying, moving,
// renaming and deleting the selected rows' files, and taking rows out of the list),
// MainFrameFocus.cpp (the keyboard's focus from place to place and control to control, and the
// accelerators typed in an edit), MainFrameSize.cpp (the least size).
// User-interface thread only, but for the atomic flags.

#include "app/ExtendedOptionsPanel.h"
#include "app/LeftDocPanel.h"
#include "platform/controls/CommCtrl.h"
#include "ui/frames/FrameWnd.h"
#include "ui/frames/StatusBar.h"
#include "ui/toolbars/MenuBar.h"
#include "ui/toolbars/TabbedToolbar.h"
#include "ui/toolbars/ToolBar.h"

#include <atomic>
#include <vector>

class CFindReplaceDialog;
class CMyQXVPListCtrl;
class CQXVPToolbarButton;
class CQXVPToolbarComboBoxButton;

class CMainFrame : public CQXVPFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    // Stops a running search, waiting for its threads, before the window goes.
    BOOL DestroyWindow() override;
    // Tab and Shift+Tab move the focus across the window's controls; keys that an edit being typed
    // in uses itself (Del, Ctrl+C, Ctrl+A) go to it rather than to the commands of the same keys,
    // and the other accelerators reach the window from the edit.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The first button of the command on any toolbar that is a combo box, or of any kind; null when
    // there is none.
    CQXVPToolbarComboBoxButton* FindComboButton(UINT id);
    CQXVPToolbarButton* FindToolbarButton(UINT id);
    // The active view's result list, null when there is no view or it holds none.
    CMyQXVPListCtrl* GetResultList() const;

    CLeftDocPanel& GetSearchArea() { return m_wndSearchArea; }
    CExtendedOptionsPanel& GetOptionsPane() { return m_wndOptionsPane; }
    CQXVPStatusBar& GetStatusBar() { return m_wndStatusBar; }
    // Puts the status bar's progress bar up, kept up to date from nPercent, for a search or a load
    // of results.
    void ShowProgress();
    CQXVPToolBar& GetSearchToolBar() { return m_wndSearchBar; }
    CQXVPTabbedToolbar& GetTabbedToolBar() { return m_wndTabbedBar; }

    // Progress of the running search, 0 to 100, written by the engine's sink.
    static std::atomic<int> nPercent;
    // A search runs / none runs: always set together and opposite, by SetSearchState.
    static std::atomic<BOOL> bRunning;
    static std::atomic<BOOL> bIdle;
    // The main window's status bar, for the result list's sink; null while there is none.
    static CQXVPStatusBar* pStatusBar;

    // The timer that copies the progress into the status bar, and the schedule's check.
    static constexpr UINT_PTR kProgressTimer = 116;
    static constexpr UINT kProgressPeriod = 200;
    static constexpr UINT_PTR kScheduleTimer = 1;
    static constexpr UINT kSchedulePeriod = 10000;
    // The find dialog's notifications, "commdlg_FindReplace".
    static const UINT WM_FINDREPLACE;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // ---- The least size (MainFrameSize.cpp) ----
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    // Without a window manager the window keeps its least size itself.
    void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    void OnSetFocus(CWnd* pOldWnd);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    void OnClose();
    void OnDestroy();
    void OnTimer(UINT_PTR nIDEvent);
    LRESULT OnToolbarReset(WPARAM wParam, LPARAM lParam);

    // ---- The search (MainFrameSearch.cpp) ----
    void OnStart();
    void OnMaskComboEnter();
    // The mask box took no more of a paste or a key than its limit: the user hears of the limit.
    void OnMaskBoxFull();
    void OnStop();
    void OnUpdateStart(CCmdUI* pCmdUI);
    void OnUpdateStop(CCmdUI* pCmdUI);
    // The schedule's tick: starts the scheduled search once its time has come.
    void CheckSchedule();
    void StopBeforeClosing();

public:
    // After the schedule dialog's OK: (re)starts the schedule's timer and shows the time set.
    void ArmSchedule();
    // Puts the tray icon in place as the settings record's tray choices ask.
    void AddTrayIcon();

protected:
    // ---- Commands (MainFrameCommands.cpp) ----
    void OnOpenResults();
    void OnSaveResults();
    void OnSelectAll();
    void OnInvertSelection();
    void OnSort(UINT nID);
    void OnUpdateListHasRows(CCmdUI* pCmdUI);
    void OnInvertTreeSelection();
    void OnToggleSearchArea();
    void OnUpdateSearchArea(CCmdUI* pCmdUI);
    void OnToggleOptions();
    void OnUpdateOptions(CCmdUI* pCmdUI);
    void OnUpdateAdvancedOptions(CCmdUI* pCmdUI);
    void OnToggleTabbedToolBar();
    void OnToggleSearchToolBar();
    void OnUpdateTabbedToolBar(CCmdUI* pCmdUI);
    void OnUpdateSearchToolBar(CCmdUI* pCmdUI);
    void OnMapNetworkDrive();
    void OnTrayOpen();
    void OnHomePage();
    void OnSendMail();
    void OnHelp();
    // An address, or a user tool's document, that the desktop's opener took and then failed to
    // open.
    LRESULT OnOpenerFailed(WPARAM wParam, LPARAM lParam);
    // ---- The keyboard's focus (MainFrameFocus.cpp) ----
    void OnNextPane();
    void OnPrevPane();
    // ---- Search parameter files (MainFrameParameters.cpp) ----
    void OnLoadSearchParameters();
    void OnSaveSearchParameters();

    // ---- Finding in the result list, unique results (MainFrameFind.cpp) ----
    void OnFindInResultList();
    void OnFindCombo();
    LRESULT OnFindReplace(WPARAM wParam, LPARAM lParam);
    void OnUniqueResults();
    // ---- Settings and the schedule (MainFrameSettings.cpp) ----
    void OnSettings();
    void OnScheduleSearch();
    // ---- The selected rows' files (MainFrameResultCommands.cpp) ----
    void OnCopyFiles();
    void OnCopyPath();
    void OnMoveTo();
    void OnRenameFile();
    void OnDeleteFiles();
    void OnDeleteItemsFromList();

    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateToolBars();
    BOOL CreateStatusBar();
    BOOL CreatePanes();
    void DockBars();
    // Shows a hidden bar and hides a shown one; panes are activated unless tabbed and docked.
    void ToggleBar(CQXVPControlBar& bar, BOOL bPane);
    // The search toolbar's mask box, or null.
    CQXVPToolbarComboBoxButton* GetMaskBox();
    // The mask box's edit while it shows, else null; the search toolbar's, shown or not.
    HWND GetMaskEdit();
    HWND GetMaskEditOfBar();
    // The places the focus moves between, in order, each with its controls in tab order: the mask
    // box, the search area's and the options' controls while they show, and the result list.
    std::vector<std::vector<HWND>> GetFocusPlaces();
    // Alt and a key: the framework's menu keys, then the menu bar's mnemonics from any control.
    BOOL PreTranslateAltKey(MSG* pMsg);
    // The focus goes to the control that had it when the window was left, else to the mask box;
    // FALSE when neither can take it yet.
    BOOL FocusKeptControl();
    // The focus goes to the first control of the next (previous) place.
    void MoveFocusToPlace(BOOL bNext);
    // The focus goes to the next (previous) control of all places, one after the other.
    void MoveFocusToControl(BOOL bNext);
    // The least client area: the result list's least size beside what the bars and panes around
    // it take now, and the search toolbar's whole row while it is docked across the window.
    CSize GetLeastClientSize();
    // Refuses a command while a search runs, telling the user; TRUE when it was refused.
    static BOOL RefusedWhileSearching();

    CLeftDocPanel m_wndSearchArea;
    CExtendedOptionsPanel m_wndOptionsPane;
    CQXVPStatusBar m_wndStatusBar;
    CQXVPToolBar m_wndStandardBar;
    CQXVPToolBar m_wndFileBar;
    CQXVPToolBar m_wndResultBar;
    CQXVPTabbedToolbar m_wndTabbedBar;
    CQXVPToolBar m_wndSearchBar;
    CQXVPMenuBar m_wndMenuBar;
    // The control that had the focus when the window was last deactivated, which gets it back.
    HWND m_hWndFocusKept = nullptr;
    // -1 before any schedule, the timer's id while one is armed, 0 once it has fired.
    INT_PTR m_nScheduleTimer = -1;

    // Searches the result list for the text to find; see MainFrameFind.cpp.
    BOOL FindFromLastMatch(BOOL bDown = TRUE);
    // The open find dialog, null when none is open; it deletes itself when it closes.
    CFindReplaceDialog* m_pFindDialog = nullptr;
    // The text to find, which the find record points at, and the row of the last match (-1: the
    // next search starts at the top).
    CString m_strFind;
    LVFINDINFO m_findInfo{};
    int m_nLastFound = -1;
};

// Enters or leaves the searching state; leaving it says "Search completed" in the status bar.
void SetSearchState(BOOL searching);
