#pragma once
// Where a control bar was last docked and where it last floated, so that docking it again (a
// double click on a floating frame's caption, the Docking command, a restored layout) puts it back
// into the same dock bar, row and container with the same share. The records only keep values;
// the bars, dock bars and floating frames decide what to do with them.

#include "platform/base/List.h"
#include "platform/base/Object.h"
#include "platform/base/Rect.h"
#include "platform/user/WinUser.h"

class CQXVPBarContainer;
class CQXVPControlBar;
class CQXVPDockBar;
class CQXVPDockBarRow;
class CQXVPDockingControlBar;
class CQXVPSlider;

// One place inside a group of panes: the container that held the bar, the bar's rectangle there,
// its share and side, and the neighbours it had.
class CQXVPRecentContainerInfo : public CObject {
    DECLARE_DYNAMIC(CQXVPRecentContainerInfo)
public:
    CQXVPRecentContainerInfo();
    ~CQXVPRecentContainerInfo() override;
    CQXVPRecentContainerInfo(const CQXVPRecentContainerInfo&) = delete;

    void Init();
    virtual void StoreDockInfo(CQXVPBarContainer* pRecentContainer, CQXVPControlBar* pBar,
                               CQXVPDockingControlBar* pTabbedBar = nullptr);
    virtual void CopyFrom(const CQXVPRecentContainerInfo& srcInfo);
    // Lets go of both recorded containers (one reference each).
    void ReleaseContainers();
    // A plain copy: no container gains or loses a reference.
    CQXVPRecentContainerInfo& operator=(const CQXVPRecentContainerInfo& src);

    CQXVPBarContainer* m_pRecentBarContainer = nullptr;
    CRect m_rectDockedRect;
    int m_nRecentPercent = 50;
    BOOL m_bIsRecentLeftBar = TRUE;
    CQXVPBarContainer* m_pRecentContainerOfTabWnd = nullptr;
    CList<HWND, HWND> m_lstRecentListOfBars;
};

class CQXVPRecentDockInfo : public CObject {
    DECLARE_DYNAMIC(CQXVPRecentDockInfo)
public:
    explicit CQXVPRecentDockInfo(CQXVPControlBar* pBar);
    ~CQXVPRecentDockInfo() override;
    CQXVPRecentDockInfo(const CQXVPRecentDockInfo&) = delete;

    void Init();
    // Called just before the bar leaves its place.
    virtual void StoreDockInfo(CQXVPBarContainer* pRecentContainer,
                               CQXVPDockingControlBar* pTabbedBar = nullptr);
    virtual void CopyFrom(BOOL bForDocked, const CQXVPRecentDockInfo& srcInfo);
    CQXVPRecentDockInfo& operator=(const CQXVPRecentDockInfo& src);

    CQXVPBarContainer* GetRecentContainer(BOOL bForDock) const;
    CQXVPBarContainer* GetRecentTabContainer(BOOL bForDock) const;
    CRect* GetRecentContainerRect(BOOL bForDock);
    int GetRecentPercent(BOOL bForDock) const;
    BOOL GetRecentLeftFlag(BOOL bForDock) const;
    CList<HWND, HWND>* GetRecentBarList(BOOL bForDock);
    void SetRecentBarList(const CList<HWND, HWND>& list, BOOL bForDock);
    CQXVPSlider* GetRecentDefaultSlider() const;

    CRect m_rectRecentFloatingRect{10, 10, 110, 110};
    DWORD m_dwRecentAlignmentToFrame = 0x1000;
    int m_nRecentRowIndex = 0;
    CQXVPDockBar* m_pRecentDockBar = nullptr;
    CQXVPDockBarRow* m_pRecentDockBarRow = nullptr;
    HWND m_hRecentDefaultSlider = nullptr;
    HWND m_hRecentMiniFrame = nullptr;
    CQXVPRecentContainerInfo m_recentSliderInfo;
    CQXVPRecentContainerInfo m_recentMiniFrameInfo;
    CQXVPControlBar* m_pBar = nullptr;

private:
    CQXVPRecentContainerInfo& Record(BOOL bForDock) {
        return bForDock ? m_recentSliderInfo : m_recentMiniFrameInfo;
    }
    const CQXVPRecentContainerInfo& Record(BOOL bForDock) const {
        return bForDock ? m_recentSliderInfo : m_recentMiniFrameInfo;
    }
};
