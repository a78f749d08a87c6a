#pragma once
// CQXVPToolBoxPage: one page of a toolbox, a column of tools (CQXVPToolBoxButton), one per row, of
// which one at most is selected. A click on a tool selects it, clears the one before and tells the
// page's owner (the toolbox or the extended toolbox it belongs to), which reports it as a command.
// The page shows its tools from the first visible one down; the owner scrolls it.
//
// The page owns its tools and deletes itself once its window is gone, so it is made with new and
// handed to its owner, whose window destroys it. User-interface thread only.

#include "ui/controls/ToolBoxButton.h"
#include "ui/docking/ControlBar.h"

#include <memory>
#include <vector>

class CQXVPToolBoxPage;

// The toolbox a page belongs to, told of the page's clicks and sizes.
class CQXVPToolBoxPageOwner {
public:
    virtual ~CQXVPToolBoxPageOwner() = default;
    // The page's index in the owner; -1 when it is not one of the owner's pages.
    virtual int GetPageNumber(const CQXVPToolBoxPage* pPage) const = 0;
    virtual void OnClickTool(int nPage, int nButton) = 0;
    // The page changed its size and laid out its tools again.
    virtual void OnPageResized(CQXVPToolBoxPage* /*pPage*/) {}

protected:
    // A click reported: the toolbox's owner (its parent when it has none) is posted WM_COMMAND with
    // the toolbox's id and window; which tool it was, the owner reads from the page.
    static void PostToolCommand(CWnd& wndToolBox);
};

class CQXVPToolBoxPage : public CQXVPControlBar {
    DECLARE_DYNCREATE(CQXVPToolBoxPage)
public:
    QXVBarFacts GetBarFacts() const override {
        QXVBarFacts facts = CQXVPControlBar::GetBarFacts();
        facts.kind = QXVBarFacts::Kind::ToolBox;
        return facts;
    }

    CQXVPToolBoxPage();
    ~CQXVPToolBoxPage() override;

    // A visible child of the owner's window with its window text as the page's name.
    using CQXVPControlBar::Create;
    BOOL Create(const CString& strName, CWnd* pParentWnd, UINT nID);
    // A tool at the end of the column, with the text given; its index, -1 when its window could not
    // be made.
    int AddButton(const CString& strText);

    void SetOwnerToolBox(CQXVPToolBoxPageOwner* pOwner) { m_pOwner = pOwner; }
    CQXVPToolBoxPageOwner* GetOwnerToolBox() const { return m_pOwner; }

    int GetButtonCount() const { return static_cast<int>(m_arButtons.size()); }
    CQXVPToolBoxButton* GetButton(int nButton) const;
    int GetSelected() const { return m_nCheckedButton; }
    // Checks the tool (-1: none) and clears the one before; the owner is not told.
    BOOL SetSelected(int nButton);
    int FindButton(HWND hwndButton) const;
    // The height of one row: the framework's text and 4 more.
    int GetRowHeight() const;
    // The height that shows every tool.
    int GetFullHeight() const;
    int GetFirstVisible() const { return m_nFirstVisible; }
    int GetButtonsBelowBottom() const { return m_nButtonsBelowBottom; }
    // Shows the tools from the one given on; the caller keeps it within the tools there are.
    void SetFirstVisible(int nFirstVisible);
    // The pixels of the page cut off above its window: the first tool shown is the first not cut.
    void SetScrollOffset(int nOffset);
    void RepositionButtons();

    BOOL OnShowControlBarMenu(CPoint) override { return FALSE; }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void PostNcDestroy() override;
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnLButtonDblClk(UINT, CPoint) {}

    std::vector<std::unique_ptr<CQXVPToolBoxButton>> m_arButtons;
    int m_nCheckedButton = -1;
    CQXVPToolBoxPageOwner* m_pOwner = nullptr;
    int m_nFirstVisible = 0;
    int m_nButtonsBelowBottom = 0;

    DECLARE_MESSAGE_MAP()
};
