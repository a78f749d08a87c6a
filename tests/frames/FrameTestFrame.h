#pragma once
// The frame the frame tests build on: the framework's main frame made the way the program makes its
// own (LoadFrame of a resource id with its title, menu and keys), with a menu bar, three toolbars
// ("Standard" with image buttons, "Format" with three check buttons, "Search" with text buttons),
// two docking panes ("Folders" at the left, "Results" at the bottom) and a white view in what they
// leave. It counts the commands it hears; its update handlers disable and check them as a test asks.
// A frame that adds bars of its own (a status bar) derives from it and makes them in CreateMoreBars.
// Frames are made with new and go away with their window.

#include "platform/afx/Edit.h"
#include "tests/frames/FrameTestIds.h"
#include "tests/support/ui/DockingTestFrame.h"
#include "tests/support/ui/TestFrame.h"
#include "ui/docking/DockingControlBar.h"
#include "ui/frames/FrameWnd.h"
#include "ui/toolbars/MenuBar.h"
#include "ui/toolbars/ToolBar.h"

#include <map>
#include <set>

class CCmdUI;

namespace framestest {

// A pane whose edit control fills its client area.
class CFrameTestPane : public CQXVPDockingControlBar {
public:
    BOOL CreateIn(CFrameWnd* pFrame, UINT nID, LPCWSTR lpszCaption, CSize sizeDefault);
    CEdit m_wndEdit;

protected:
    void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};

class CFrameTestFrame : public uitest::CLoadedAt<CQXVPFrameWnd> {
public:
    // A frame of the kind (this one or a derived one), its window made through LoadFrame at the
    // rectangle (screen coordinates; empty: the system's choice), unless a saved placement puts it
    // elsewhere, and shown; null when a window could not be made.
    template <class TFrame = CFrameTestFrame> static TFrame* Make(const RECT& rect) {
        return uitest::MakeFrame<TFrame>(rect, &CFrameTestFrame::LoadAt);
    }
    // Makes the window through LoadFrame at the rectangle, for uitest::MakeFrame.
    BOOL LoadAt(const RECT& rect);

    int CommandCount(UINT nID) const;

    uitest::CWhiteView m_wndView;
    CQXVPMenuBar m_wndMenuBar;
    CQXVPToolBar m_wndStandard;
    CQXVPToolBar m_wndFormat;
    CQXVPToolBar m_wndSearch;
    CFrameTestPane m_paneFolders;
    CFrameTestPane m_paneResults;
    std::set<UINT> m_setDisabled;
    std::set<UINT> m_setChecked;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // Bars a derived frame adds, made after the frame's own and before they dock; FALSE fails the
    // frame's creation.
    virtual BOOL CreateMoreBars() { return TRUE; }
    void OnTestCommand(UINT nID);
    void OnUpdateTestCommand(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateToolBar(CQXVPToolBar& toolBar, UINT nID, LPCWSTR lpszName);
    void DockBars();

    std::map<UINT, int> m_mapCommands;
};

// Handles the waiting messages, the frame's routing first, as the program's message loop does, until
// none is left.
void Pump(HWND hFrame);

// The window rectangle in screen coordinates, as the docking tests measure it.
using dockingtest::ScreenRectOf;

} // namespace framestest
