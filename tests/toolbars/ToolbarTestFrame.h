#pragma once
// The frame the toolbar tests build on: a platform frame that docks bars through a dock manager of
// its own, with three toolbars docked along its top through the docking framework: "Standard"
// (image buttons from the program's toolbar image strip, with separators), "Format" (three check
// buttons) and "Search" (text buttons). It answers the commands of its buttons and counts them,
// and its update handlers disable and check buttons as a test asks. It is the docking tests' frame
// with those toolbars: frames are made with new and go away with their window.

#include "tests/support/ui/DockingTestFrame.h"
#include "tests/toolbars/ToolbarTestIds.h"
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

class CToolbarTestFrame : public dockingtest::CTestDockFrame {
public:
    // A visible frame at the rectangle (screen coordinates) with docking on every side and its three
    // toolbars docked in the top row; null when a window could not be made.
    static CToolbarTestFrame* Make(const RECT& rect) {
        return uitest::MakeFrame<CToolbarTestFrame>(rect, &CToolbarTestFrame::CreateWithToolbars);
    }
    // Makes the window with its view and toolbars, for uitest::MakeFrame; a frame that adds bars of
    // its own builds on it.
    BOOL CreateWithToolbars(const RECT& rect);
    // Fills a toolbar made by the caller with the buttons.
    static void AddButtons(CQXVPToolBar& toolBar, std::initializer_list<TestButton> buttons);

    // How often the frame heard each command.
    int CommandCount(UINT nID) const;
    // The status-bar prompt the frame was asked to show last.
    UINT LastPrompt() const { return m_nLastPrompt; }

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

    // Docks bars that go above the toolbars' row, before the toolbars dock; FALSE fails the frame.
    virtual BOOL DockBarsAbove() { return TRUE; }

private:
    BOOL CreateToolBar(CQXVPToolBar& toolBar, UINT nID, LPCWSTR lpszName,
                       std::initializer_list<TestButton> buttons);

    std::map<UINT, int> m_mapCommands;
    UINT m_nLastPrompt = 0;
};

// The window rectangle in screen coordinates.
using dockingtest::ScreenRectOf;
// The middle of a toolbar's button, in screen coordinates.
CPoint ButtonCentre(const CQXVPToolBar& toolBar, int iButton);

} // namespace toolbartest
