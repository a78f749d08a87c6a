#pragma once
// CQXVPFullScreenImpl: full-screen mode of a frame. Switched on, the frame's layout is saved through
// the workspace, every bar but the menu bar (unless it is to go too) is hidden, a small floating bar
// with the command that leaves the mode appears, and the window grows until its client area covers
// the monitor; the frame's size limits allow that only while the mode is on. Leaving puts the window
// back where it was and reloads the saved layout, with the workspace's settings as they were.
//
// Embedded in its frame implementation; the full-screen bar is its own. User-interface thread only.

#include "platform/base/Rect.h"
#include "platform/base/String.h"

#include <memory>
#include <vector>

class CFrameWnd;
class CQXVPFrameImpl;
class CQXVPToolBar;
class CQXVPBaseControlBar;
struct MINMAXINFO;

class CQXVPFullScreenImpl {
public:
    explicit CQXVPFullScreenImpl(CQXVPFrameImpl* pFrameImpl);
    virtual ~CQXVPFullScreenImpl();
    CQXVPFullScreenImpl(const CQXVPFullScreenImpl&) = delete;
    CQXVPFullScreenImpl& operator=(const CQXVPFullScreenImpl&) = delete;

    // The command of the full-screen bar's one button, which the frame answers by leaving the mode;
    // until it is set the mode cannot be entered.
    void SetFullScreenID(UINT uiFullScreenID) { m_uiFullScreenID = static_cast<int>(uiFullScreenID); }
    // FALSE hides the menu bar too while the mode is on.
    void EnableMainMenu(BOOL bShow) { m_bShowMenu = bShow; }
    // FALSE leaves the full-screen bar away.
    void EnableFullScreenToolbar(BOOL bShow) { m_bShowToolbar = bShow; }

    // Enters the mode; nothing when it is on already, was never set up, or without a workspace to
    // keep the layout.
    void ShowFullScreen(CFrameWnd* pFrame);
    // Leaves the mode; nothing when it was never set up.
    void RestoreState(CFrameWnd* pFrame);
    // While the mode is on, the window may be as large as the full-screen rectangle.
    void OnGetMinMaxInfo(MINMAXINFO* pMMI) const;

    BOOL IsFullScreen() const { return m_bFullScreen; }
    CQXVPToolBar* GetFullScreenBar() const { return m_pwndFullScreenBar.get(); }

    // The window rectangle whose client area covers the monitor: the window's edges beyond its
    // client area lie off screen.
    static CRect CalcFullScreenRect(const CRect& rectMonitor, const CRect& rectWindow,
                                    const CRect& rectClient);

protected:
    void CreateFullScreenBar(CFrameWnd* pFrame);
    // Every visible bar of the frame is hidden and remembered, the menu bar only when it goes too.
    void HideBars();
    void ShowHiddenBars();

    CRect m_rectFullScreenWindow;
    std::unique_ptr<CQXVPToolBar> m_pwndFullScreenBar;
    BOOL m_bFullScreen = FALSE;
    BOOL m_bShowMenu = TRUE;
    CRect m_rectFramePrev;
    CQXVPFrameImpl* m_pImpl;
    int m_uiFullScreenID = -1;
    BOOL m_bShowToolbar = TRUE;
    CString m_strRegSection;

private:
    std::vector<CQXVPBaseControlBar*> m_hiddenBars;
};
