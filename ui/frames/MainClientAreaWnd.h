#pragma once
// CQXVPMainClientAreaWnd: takes over the MDI client window of the framework's MDI frame and shows
// its document windows in one of three ways: overlapping, as the platform draws them; with one
// strip of document tabs above (or below) the client; or in tab groups, several tab windows inside
// the client side by side or one above the other, each holding its own documents, which then lose
// caption, border and system menu and fill their group. The user drags the border between two
// groups, and drags a tab into another group or to a group's edge to make a new group.
//
// The MDI frame embeds one and subclasses its MDI client with it (SubclassWindow, which makes the
// strip); the frame places the client through CalcWindowRect, tells it the active document
// (SetActiveTab) and a changed label or icon (UpdateTabs), and hands the strip's
// "QXVM_ONCHANGE_ACTIVE_TAB" to it (a group's reaches it as the group's parent). Document windows
// that are CQXVPMDIChildWnd give their labels, icons and names; any other child of the client is
// shown by its window text.
//
// The arrangement is kept in the registry as "MDITabsState" and read back whole before anything
// changes: a damaged value leaves the open documents as they were.
//
// Sources: MainClientAreaWnd.cpp (modes, tab windows, messages), MainClientAreaWndTabs.cpp (the
// tabs following the documents), MainClientAreaWndLayout.cpp (placing the client, the strip and
// the groups), MainClientAreaWndDrag.cpp (dragging borders and tabs between groups),
// MainClientAreaWndState.cpp (the saved arrangement); the arithmetic in MainClientAreaWndMath and
// the stored form in MainClientAreaWndStoredForm. User-interface thread only.

#include "platform/afx/Wnd.h"
#include "platform/gdi/ImageList.h"
#include "ui/docking/TabWnd.h"
#include "ui/frames/MDITabGroupWnd.h"
#include "ui/frames/MDITabParams.h"

#include <map>
#include <memory>
#include <vector>

class CQXVPMDIChildWnd;
class CQXVPMDIFrameWnd;

namespace frames::mditabs {
struct GroupRecord;
struct Arrangement;
} // namespace frames::mditabs

class CQXVPMainClientAreaWnd : public CWnd {
    DECLARE_DYNAMIC(CQXVPMainClientAreaWnd)
public:
    // The items of the tab context menu (GetMDITabsContextMenuAllowedItems).
    static constexpr DWORD kNewHorzTabGroup = 1; // a new group beside this one
    static constexpr DWORD kNewVertTabGroup = 2; // a new group below this one
    static constexpr DWORD kMovePrevGroup = 4;
    static constexpr DWORD kMoveNextGroup = 8;
    // Group orientations.
    static constexpr int kNoSplit = 0;
    static constexpr int kSideBySide = 1;
    static constexpr int kStacked = 2;

    CQXVPMainClientAreaWnd();
    ~CQXVPMainClientAreaWnd() override;

    // A tab window of the client's kind: pWndTab, or a new one (null on failure).
    virtual CQXVPTabWnd* CreateTabGroup(CQXVPTabWnd* pWndTab);
    void Serialize(CArchive& ar) override;
    // Makes the document strip as the platform's client is taken over.
    void PreSubclassWindow() override;
    // Places the client (and the strip or the groups) on the rectangle the frame leaves it, in the
    // frame's client coordinates.
    virtual void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = 0);

    void EnableMDITabs(BOOL bEnable, const CQXVPMDITabParams& params);
    void EnableMDITabbedGroups(BOOL bEnable, const CQXVPMDITabParams& params);
    // The strip of simple mode is in use.
    BOOL AreMDITabs() const { return m_bTabIsEnabled && !m_bIsMDITabbedGroup; }
    BOOL IsMDITabbedGroup() const { return m_bIsMDITabbedGroup; }
    BOOL AreTabsInUse() const { return m_bTabIsEnabled; }

    // Brings the tabs in line with the document windows.
    void UpdateTabs(BOOL bSetActiveTabVisible = FALSE);
    void UpdateMDITabbedGroups(BOOL bSetActiveTabVisible);
    // Selects the document's tab; the MDI child calls it as it becomes active.
    void SetActiveTab(HWND hwnd);
    DWORD GetMDITabsContextMenuAllowedItems();
    BOOL IsTabGroup(const CWnd* pWnd) const;
    // Sends WM_CLOSE to every framework document window (null) or to the group's, last tab first.
    void CloseAllWindows(CQXVPTabWnd* pTabWnd);
    // The tab under the screen point (strip or group) becomes active with its document; FALSE when
    // no tab lies there.
    BOOL ActivateTabAtPoint(CPoint ptScreen);

    BOOL SaveState(LPCTSTR lpszProfileName, UINT nFrameID);
    BOOL LoadState(LPCTSTR lpszProfileName, UINT nFrameID);
    // The class of the objects a saved arrangement may carry for its documents (handed to the
    // frame's CreateDocumentWindow); none by default, and a value with an object of another class
    // is damaged.
    void SetDocumentObjectClass(const CRuntimeClass* pClass) { m_pDocumentObjectClass = pClass; }

    CQXVPTabWnd& GetMDITabs() { return m_wndTab; }
    // The groups, in their order across (or down) the client.
    std::vector<CQXVPTabWnd*> GetMDITabGroups() const;
    // The group that holds the document, or null.
    CQXVPTabWnd* FindTabWndByChild(HWND hWndChild, int& iTab) const;
    CQXVPTabWnd* GetActiveTabGroup() const;
    int GetGroupOrientation() const { return m_nGroupOrientation; }
    // The drop marker of a tab drag under way (screen coordinates; empty when a drop makes no
    // group).
    const CRect& GetDropMarker() const { return m_rectNewTabGroup; }

    // Moves a document's tab (-1: the active one) between groups; FALSE without such a framework
    // document.
    BOOL MoveWindowToTabGroup(CQXVPTabWnd* pTabWndFrom, CQXVPTabWnd* pTabWndTo, int nIdx = -1);
    // A new group of the rectangle (client coordinates) beside or below the existing one, which
    // shrinks by it.
    CQXVPTabWnd* CreateNewTabGroup(CQXVPTabWnd* pTabWndAfter, CRect rectGroup, BOOL bVertical);
    void RemoveTabGroup(CQXVPTabWnd* pTabWnd, BOOL bRecalcLayout = TRUE);

    int m_nResizeMargin = 40;
    int m_nNewGroupMargin = 40;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnStyleChanging(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
    LRESULT OnSetMenu(WPARAM wParam, LPARAM lParam);
    LRESULT OnMDIRefreshMenu(WPARAM wParam, LPARAM lParam);
    LRESULT OnMDIDestroy(WPARAM wParam, LPARAM lParam);
    LRESULT OnMDINext(WPARAM wParam, LPARAM lParam);
    LRESULT OnUpdateTabs(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetDragBounds(WPARAM wParam, LPARAM lParam);
    LRESULT OnDragComplete(WPARAM wParam, LPARAM lParam);
    LRESULT OnTabGroupMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnCancelTabMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnMoveTabComplete(WPARAM wParam, LPARAM lParam);
    LRESULT OnChangeActiveTab(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeleteRetiredGroups(WPARAM wParam, LPARAM lParam);

    CQXVPMDIFrameWnd* GetMDIFrame() const;
    void ApplyParams(CQXVPTabWnd* pTabWnd);
    // WS_EX_CLIENTEDGE only while the active document keeps its system menu outside tab groups.
    void AdjustClientEdge();
    BOOL ActiveDocumentHasSysMenu() const;
    void RecalcFrameLayout();
    // The document's icon and label as its tab shows them.
    HICON DocumentIcon(CWnd* pWnd) const;
    CString DocumentLabel(CWnd* pWnd) const;
    // The image of the icon in the list (mapped per list), -1 when icons are off.
    int ImageOf(HICON hIcon, CImageList& images, std::map<HICON, int>& map, CQXVPTabWnd* pTabWnd);
    void FitDocuments(CQXVPTabWnd* pTabWnd);
    // The group becomes the active one (null: none), its mark moved there from the one before.
    void MarkActiveGroup(CQXVPTabWnd* pGroup);
    // Minimised documents move by the change of the client's height, so that they keep to its
    // bottom; the walk stops at a maximised one.
    void MoveMinimizedDocuments(int nHeightChange);
    void RemoveTabOf(HWND hWndChild);
    void EraseDropMarker();
    void DrawDropMarker(const CRect& rectNew);
    CQXVPTabWnd* TabGroupFromPoint(CPoint ptScreen) const;
    std::vector<CRect> GroupRects() const;
    HWND GetActiveDocument() const;
    void ActivateDocument(HWND hWnd);
    // The tab windows to look in for a document: the groups, or the strip.
    std::vector<CQXVPTabWnd*> TabWindowsInUse() const;
    int GroupIndex(const CWnd* pWnd) const;
    CRect GroupRectInClient(const CWnd* pGroup) const;
    // The arrangement as it stands, and an arrangement read whole made real
    // (MainClientAreaWndState.cpp).
    void CollectArrangement(frames::mditabs::Arrangement& arrangement);
    void CollectGroupRecord(CQXVPTabWnd* pTabWnd, frames::mditabs::GroupRecord& record);
    void ApplyArrangement(frames::mditabs::Arrangement& arrangement);
    void ApplyGroupRecord(CQXVPTabWnd* pTabWnd, frames::mditabs::GroupRecord& record);
    // Closes every framework document for a load, the restoring flag set: no document becomes
    // active and no strip is laid out as each goes; what refuses to close is settled at the end.
    void CloseAllForLoad();
    // The document whose tab the strip or group shows becomes the active one: the documents reopened
    // for a load were each made active as they came, the last one last.
    void ActivateShownDocument(CQXVPTabWnd* pTabWnd);

    CQXVPMDITabGroupWnd m_wndTab;
    CImageList m_TabIcons;
    std::map<HICON, int> m_mapTabIcons;
    BOOL m_bTabIsEnabled = FALSE;
    BOOL m_bIsMDITabbedGroup = FALSE;
    CQXVPMDITabParams m_mdiTabParams;
    // A tab group with the icons its tabs show.
    struct TabGroup {
        std::unique_ptr<CQXVPTabWnd> pWnd;
        CImageList images;
        std::map<HICON, int> icons;
    };
    TabGroup* FindGroup(const CWnd* pWnd) const;
    // Takes a group made by CreateTabGroup into the list, after pAfter (null: at the end).
    TabGroup& AdoptGroup(std::unique_ptr<CQXVPTabWnd> pWnd, const CQXVPTabWnd* pAfter);
    void RetireGroup(std::unique_ptr<TabGroup> pGroup);
    std::vector<std::unique_ptr<TabGroup>> m_groups;
    // Groups taken out of the arrangement, which may still be busy with the message that emptied
    // them: their windows go once that is over.
    std::vector<std::unique_ptr<TabGroup>> m_retiredGroups;
    int m_nGroupOrientation = kNoSplit;
    CRect m_rectNewTabGroup;
    BOOL m_bNewVericalGroup = FALSE;
    BOOL m_bDisableUpdateTabs = FALSE;
    int m_nTotalResizeRest = 0;
    CQXVPTabWnd* m_pActiveGroup = nullptr;
    // The client's height as the last layout without tab groups left it; -1 before the first.
    int m_nLaidOutHeight = -1;
    const CRuntimeClass* m_pDocumentObjectClass = nullptr;
    HCURSOR m_hCurMoveTab = nullptr;
    HCURSOR m_hCurNoMoveTab = nullptr;

    DECLARE_MESSAGE_MAP()
};
