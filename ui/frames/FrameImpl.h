#pragma once
// CQXVPFrameImpl: what every framework frame kind has in common and hands to this object: the menu
// bar, the user-defined toolbars and the menus torn off into bars, the keys and mouse clicks while a
// popup menu is open, the window placement between runs and the frame's docking state. It is
// embedded in its frame and lives exactly as long as the frame object; the bars it lists are its own
// and go with it.
//
// Sources: FrameImpl.cpp (menu bar, docking state, closing), FrameImplBars.cpp (user-defined and
// torn-off bars), FrameImplPlacement.cpp (window placement), FrameImplInput.cpp (keys, mouse clicks
// and popup menus). User-interface thread only.

#include "platform/afx/Wnd.h"
#include "platform/base/ObList.h"
#include "platform/base/Rect.h"
#include "platform/base/String.h"
#include "ui/foundation/PointerView.h"
#include "ui/frames/FullScreenImpl.h"

#include <memory>
#include <set>
#include <vector>

class CFrameWnd;
class CQXVPControlBar;
class CQXVPDockManager;
class CQXVPMenuBar;
class CQXVPPopupMenu;
class CQXVPToolBar;
struct CRuntimeClass;

class CQXVPFrameImpl {
public:
    explicit CQXVPFrameImpl(CFrameWnd* pFrame);
    // Deletes every user-defined and torn-off bar still listed.
    virtual ~CQXVPFrameImpl();
    CQXVPFrameImpl(const CQXVPFrameImpl&) = delete;
    CQXVPFrameImpl& operator=(const CQXVPFrameImpl&) = delete;

    // ---- Menu bar and docking state (FrameImpl.cpp) ----
    // The bar shows the frame's window menu from now on, which the frame no longer shows itself.
    void SetMenuBar(CQXVPMenuBar* pMenuBar);
    CQXVPMenuBar* GetMenuBar() const { return m_pMenuBar; }
    HMENU GetDefaultMenu() const { return m_hDefaultMenu; }
    void SetDockManager(CQXVPDockManager* pDockManager) { m_pDockManager = pDockManager; }
    CQXVPDockManager* GetDockManager() const { return m_pDockManager; }
    // The frame's LoadFrame resource id, under which the dock manager keeps its state.
    void SetStateId(UINT nStateId) { m_nIDDefaultResource = nStateId; }
    UINT GetStateId() const { return m_nIDDefaultResource; }
    void SaveDockState(LPCTSTR lpszSectionName);
    void LoadDockState(LPCTSTR lpszSectionName);
    void ApplyLoadedDockLayout();
    void SetLoadDockState(BOOL bLoad) { m_bLoadDockState = bLoad; }
    // ---- Full screen (FullScreenImpl.cpp) ----
    BOOL IsFullScreen() const { return m_FullScreenMgr.IsFullScreen(); }
    CQXVPFullScreenImpl& GetFullScreenImpl() { return m_FullScreenMgr; }

    // ---- The frame's life with the workspace (FrameImpl.cpp); nothing without a workspace ----
    // Before the frame's window exists: the toolbars' button size, so that bars are made with it.
    void OnBeforeLoadFrame();
    // The frame and its bars exist: the saved state comes back.
    void OnLoadFrame();
    // The frame closes: its state and its placement are saved.
    void OnCloseFrame();

    // ---- Window placement (FrameImplPlacement.cpp) ----
    // The saved placement of the frame put into the creation rectangle.
    void RestorePlacement(CREATESTRUCT& cs);
    void StoreWindowPlacement();

    // ---- User-defined and torn-off bars (FrameImplBars.cpp) ----
    // The control ids given to user-defined toolbars (both -1: none), and the registry prefix their
    // state is kept under.
    void SetUserToolbarRange(UINT uiFirstID, UINT uiLastID);
    void SetUserToolbarRegistryPrefix(LPCTSTR lpszPrefix) { m_strUserToolbarRegistryPrefix = lpszPrefix; }
    BOOL IsUserDefinedToolbar(const CQXVPControlBar* pBar) const;
    // A new floating toolbar with the name; null (after telling the user) when every id is taken.
    CQXVPToolBar* CreateUserToolbar(LPCTSTR lpszName);
    BOOL DeleteUserToolbar(CQXVPToolBar* pBar);
    void LoadUserToolbars();
    void SaveUserToolbars(BOOL bFrameOnly);
    QXVPointerView<CQXVPToolBar> GetUserToolbars() const {
        return QXVPointerView<CQXVPToolBar>(m_listUserDefinedToolbars);
    }
    // The class user-defined toolbars are made of.
    void SetToolbarClass(CRuntimeClass* pClass) { m_pCustomUserToolBarRTC = pClass; }
    // Torn-off menus: the popup menu lists the bar it tore off; the bar's floating frame takes it
    // out again when it goes away. The frame owns listed bars.
    void AddTearOffBar(CQXVPControlBar* pBar);
    void RemoveTearOffBar(CQXVPControlBar* pBar);
    void LoadTearOffBars();
    void SaveTearOffBars(BOOL bFrameOnly);
    const CObList& GetTearOffBars() const { return m_listTearOffToolbars; }

    // ---- Keys, mouse clicks and popup menus (FrameImplInput.cpp) ----
    // F1 pressed alone, not repeated.
    static BOOL IsF1Help(const MSG& msg);
    // The frame went inactive: the menu bar leaves its menu mode.
    void OnDeactivate();
    // A key the frame saw first; TRUE when it was taken. *pbProcessAccel goes FALSE when a control
    // inside a toolbar button has the focus, whose keys accelerators must not steal.
    BOOL ProcessKeyboard(int nKey, BOOL* pbProcessAccel = nullptr);
    // Alt with a character: the menu bar's item or a toolbar button with that mnemonic.
    BOOL ProcessMenuChar(UINT nChar);
    // A mouse button message at a screen point, for the window under it, while menus may be open.
    BOOL ProcessMouseClick(UINT uiMsg, POINT pt, HWND hwnd);
    // A mouse move at a screen point that no open popup or bar of their chain should hear.
    static BOOL IsClickOutsideActivePopup(CPoint pt);
    // A popup menu is about to show; FALSE refuses it.
    BOOL OnShowPopupMenu(CQXVPPopupMenu* pMenuPopup);

    // The toolbar style of user-defined and torn-off bars, the bar styles they gain.
    static constexpr DWORD kUserToolbarStyle = 0x50402808;
    static constexpr DWORD kUserToolbarBarStyle = 0x34;

protected:
    // The key where torn-off bar i is kept.
    CString TearOffKey(int i) const;
    CString TearOffBase() const;
    // The section the frame's state lives in: the workspace's, empty without a workspace.
    CString SectionPath() const;
    // Takes a bar out of its dock row or floating frame, destroys its window and deletes it.
    static void DestroyBar(std::unique_ptr<CQXVPControlBar> pBar);
    BOOL BelongsToFrame(const CWnd* pBar) const;

    UINT m_uiUserToolbarFirst = static_cast<UINT>(-1);
    UINT m_uiUserToolbarLast = static_cast<UINT>(-1);
    std::vector<std::unique_ptr<CQXVPToolBar>> m_listUserDefinedToolbars;
    CObList m_listTearOffToolbars;
    CString m_strUserToolbarRegistryPrefix;
    CQXVPMenuBar* m_pMenuBar = nullptr;
    HMENU m_hDefaultMenu = nullptr;
    CFrameWnd* m_pFrame;
    CQXVPDockManager* m_pDockManager = nullptr;
    UINT m_nIDDefaultResource = 0;
    BOOL m_bLoadDockState = TRUE;
    CRuntimeClass* m_pCustomUserToolBarRTC;

    // ---- "Add or Remove Buttons" lists (FrameImplCustomize.cpp) ----
public:
    // A popup that lists a toolbar's buttons below the toolbar options is filled as it opens: one
    // check item per button, the buttons of the toolbar's resource no longer on it, and "Reset
    // Toolbar". Any other popup is left as it is.
    void FillAddRemoveButtonsPopup(CQXVPPopupMenu* pMenuPopup);
    // While a list is filled: the resource's buttons missing from the toolbar, each at its place.
    void FillCustomizeCommands(CQXVPPopupMenu* pMenuPopup);
    // A toolbar's customize command ("Customize..." of its chevron) opens the customization sheet
    // over the frame; TRUE when the command was one, whether or not a sheet opened.
    BOOL OnCustomizeCommand(UINT uiCmd);

protected:
    // The toolbar whose buttons the popup lists, null when the popup is no such list.
    CQXVPToolBar* ToolbarOfAddRemoveList(CQXVPPopupMenu* pMenuPopup) const;
    // The toolbar being listed and the commands already on it, while a list is filled.
    CQXVPToolBar* m_pFilledToolbar = nullptr;
    std::set<UINT> m_setFilledCommands;

    // ---- Full screen ----
    // Full screen takes its bar away as the frame's bars go.
    friend class CQXVPFullScreenImpl;
    CQXVPFullScreenImpl m_FullScreenMgr{this};
};
