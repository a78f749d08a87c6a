#pragma once
// CQXVPFrameHandlers: what the framework's main frame kinds, the single-document frame and the MDI
// frame, share beyond the docking: the frame implementation (menu bar, user-defined and torn-off
// toolbars, saved state), the hooks through which popup menus, menu buttons and floating frames
// consult the frame, the keys and mouse clicks the frame sees before anyone else, and the handlers of
// the bars' commands and the framework's registered toolbar messages. A frame class derives from it
// beside its platform frame class; its message map names the handlers here.
//
// Sources: FrameHandlers.cpp (hooks, bars' commands, messages), FrameHandlersInput.cpp (keys, mouse
// clicks, commands while a menu is open). User-interface thread only.

#include "ui/frames/FrameDocking.h"
#include "ui/frames/FrameImpl.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/TearOffSite.h"

class CCmdUI;
class CDC;
class COleClientItem;
class CQXVPToolbarButton;
class CQXVPToolbarMenuButton;

// Holds the frame implementation ahead of the docking, so that the dock manager goes first.
struct QXVFrameImplSlot {
    explicit QXVFrameImplSlot(CFrameWnd* pFrame) : m_Impl(pFrame) {}
    CQXVPFrameImpl m_Impl;
};

class CQXVPFrameHandlers : protected QXVFrameImplSlot,
                           public CQXVPFrameDocking,
                           public CQXVPPopupMenuSite,
                           public CQXVPTearOffSite {
public:
    explicit CQXVPFrameHandlers(CFrameWnd* pFrame);
    ~CQXVPFrameHandlers() override;

    CQXVPMenuBar* GetMenuBar() const { return m_Impl.GetMenuBar(); }
    CQXVPFrameImpl& GetFrameImpl() { return m_Impl; }
    CQXVPBaseControlBar* GetControlBar(UINT nID) override { return CQXVPFrameDocking::GetControlBar(nID); }

    // ---- Hooks a derived frame may override ----
    // In-place activation comes with the OLE frames; these frames have no active item.
    virtual COleClientItem* GetInPlaceActiveItem() { return nullptr; }
    virtual BOOL OnShowPopupMenu(CQXVPPopupMenu* pMenuPopup);
    void OnClosePopupMenu(CQXVPPopupMenu* pMenuPopup) override;
    virtual BOOL OnDrawMenuImage(CDC*, const CQXVPToolbarMenuButton*, const CRect&) { return FALSE; }
    virtual BOOL OnMenuButtonToolHitTest(CQXVPToolbarButton*, TOOLINFO*) { return FALSE; }
    // An "Add or Remove Buttons" list of the toolbar loaded from the resource id is being filled: by
    // default the buttons of the resource that the toolbar no longer holds are offered after those
    // it holds. TRUE.
    virtual BOOL FillCustomizeCommands(CQXVPPopupMenu* pMenuPopup, UINT uiToolbarResId);
    void OnDrawMenuLogo(CDC*, CQXVPPopupMenu*, const CRect&) override {}
    BOOL OnTearOffMenu(CQXVPPopupMenu*, CQXVPControlBar*) override { return TRUE; }
    // The frame implementation's list of torn-off bars.
    void AddTearOffBar(CQXVPControlBar* pBar) override { m_Impl.AddTearOffBar(pBar); }
    void RemoveTearOffBar(CQXVPControlBar* pBar) override { m_Impl.RemoveTearOffBar(pBar); }
    // A popup menu becomes the active one; FALSE refuses it.
    BOOL ShowPopupMenu(CQXVPPopupMenu* pMenuPopup) override;

    // ---- Handlers the frames' message maps name ----
    LRESULT OnMenuChar(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    LRESULT OnToolbarCreate(WPARAM wParam, LPARAM lParam);
    LRESULT OnToolbarDelete(WPARAM wParam, LPARAM lParam);
    BOOL OnBarCheck(UINT nID);
    void OnUpdateControlBarMenu(CCmdUI* pCmdUI);

protected:
    // A popup the frame accepted, before the hook sees it: a frame kind adds items of its own.
    virtual void AddFrameItems(CQXVPPopupMenu*) {}
    // Before the frame's window is made: the dock site, and the saved placement in the creation
    // rectangle.
    void PrepareCreate(CREATESTRUCT& cs);
    // The frame went active or inactive: leaving it ends the menu bar's menu mode.
    void OnFrameActivate(UINT nState);
    // The frame's window menu goes to the menu bar while the bar shows; an in-place active item
    // keeps the window's.
    void UpdateFrameMenu(HMENU hMenuAlt);

    // ---- What the frame sees first (FrameHandlersInput.cpp) ----
    // Where a message goes after the frame saw it: on to the platform's processing, nowhere (the
    // frame took it), or straight to its window (a control in a toolbar has the focus).
    enum class KeyRoute { Platform, Taken, Window };
    // bKeysMaySkipAccel: a focused control in a toolbar keeps its keys from the accelerators.
    KeyRoute PreRouteMessage(MSG* pMsg, BOOL bKeysMaySkipAccel);
    // TRUE when a command is taken before the frame routes it, *pbResult then the frame's answer: an
    // accelerator while a menu is open closes the menu, and nothing runs during customization.
    BOOL PreRouteCommand(WPARAM wParam, BOOL* pbResult);

    BOOL m_bContextHelp = FALSE;
    // The frame in print preview, which closing the main window leaves.
    CFrameWnd* m_pPrintPreviewFrame = nullptr;

private:
    KeyRoute RouteKey(const MSG& msg);
    BOOL RouteMouseButton(const MSG& msg);

    // A key went down while Alt was held: Alt's release then does not enter the menu bar.
    BOOL m_bKeyWithAlt = FALSE;
};
