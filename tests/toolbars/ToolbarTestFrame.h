#pragma once
// The frame the toolbar tests build on: a platform frame that docks bars through a dock manager of
// its own, with three toolbars docked along its top through the docking framework: "Standard"
// (image buttons from the program's toolbar image strip, with separators), "Format" (three check
// buttons) and "Search" (text buttons). It answers the commands of its buttons and counts them,
// and its update handlers disable and check buttons as a test asks. Frames are made with new and go
// away with their window.

#include "platform/afx/FrameWnd.h"
#include "tests/toolbars/ToolbarTestIds.h"
#include "ui/docking/DockManager.h"
#include "ui/docking/DockSiteFrame.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/toolbars/ToolBar.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <set>

class CCmdUI;

namespace toolbartest {

// The dock bars' ids, by frame side.
constexpr UINT kDockBarTop = 0xE81B;
constexpr UINT kDockBarLeft = 0xE81C;
constexpr UINT kDockBarRight = 0xE81D;
constexpr UINT kDockBarBottom = 0xE81E;

// One button of a test toolbar: a command with its image in the strip (-1 none) and its text
// (null none), or a separator (command 0).
struct TestButton {
    UINT nID = 0;
    int iImage = -1;
    const wchar_t* text = nullptr;
};

// The buttons of the three toolbars.
extern const std::initializer_list<TestButton> kStandardButtons;
extern const std::initializer_list<TestButton> kFormatButtons;
extern const std::initializer_list<TestButton> kSearchButtons;

// Stands for the document's view: paints its own white background, as views do.
class CToolbarTestView : public CWnd {
protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()
};

class CToolbarTestFrame : public CFrameWnd, public CQXVPDockSiteFrame {
public:
    // A visible frame at the rectangle (screen coordinates) with docking on every side and its three
    // toolbars docked in the top row; null when a window could not be made.
    static CToolbarTestFrame* Make(const RECT& rect);
    // Fills a toolbar made by the caller with the buttons.
    static void AddButtons(CQXVPToolBar& toolBar, std::initializer_list<TestButton> buttons);
    // The program's toolbar image strip in the toolbars' shared strip, loaded once.
    static void LoadToolbarImages();

    CQXVPDockManager* GetDockManager() override { return &m_dockManager; }
    void AdjustDockingLayout(HDWP hdwp = nullptr) override;
    BOOL OnMoveMiniFrame(CQXVPMiniFrameWnd* pMiniFrame) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;

    // How often the frame heard each command.
    int CommandCount(UINT nID) const;
    // The status-bar prompt the frame was asked to show last.
    UINT LastPrompt() const { return m_nLastPrompt; }

    CToolbarTestView m_wndView;
    CQXVPDockManager m_dockManager;
    CQXVPToolBar m_wndStandard;
    CQXVPToolBar m_wndFormat;
    CQXVPToolBar m_wndSearch;
    // Called with the resource id when a toolbar rebuilt from its resource tells its owner, the way
    // the program's frame then puts buttons of its own kinds in.
    std::function<void(UINT)> m_onResetToolbar;
    // Commands the update handlers disable, and the check buttons they show checked.
    std::set<UINT> m_setDisabled;
    std::set<UINT> m_setChecked;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnTestCommand(UINT nID);
    void OnUpdateTestCommand(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    // Makes the frame's window with its view and toolbars; a frame that adds bars of its own builds on it.
    static BOOL CreateFrame(CToolbarTestFrame* pFrame, const RECT& rect);
    // Docks bars that go above the toolbars' row, before the toolbars dock; FALSE fails the frame.
    virtual BOOL DockBarsAbove() { return TRUE; }

private:
    BOOL CreateToolBar(CQXVPToolBar& toolBar, UINT nID, LPCWSTR lpszName,
                       std::initializer_list<TestButton> buttons);

    std::map<UINT, int> m_mapCommands;
    UINT m_nLastPrompt = 0;
};

// The window rectangle in screen coordinates.
CRect ScreenRectOf(const CWnd& wnd);
// The middle of a toolbar's button, in screen coordinates.
CPoint ButtonCentre(const CQXVPToolBar& toolBar, int iButton);

} // namespace toolbartest
