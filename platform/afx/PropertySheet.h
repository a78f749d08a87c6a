#pragma once
// CPropertySheet: a dialog of pages behind a tab control, with OK, Cancel, Apply and Help below
// them. Each page is made from its dialog template the first time its tab is chosen; leaving a
// page asks the page first. OK and Apply have every page made so far apply its values; Cancel
// has them drop their changes. A modal sheet shows the buttons; a modeless one (also a sheet made
// as a child window) hides them and ends at the tabs.

#include "platform/afx/PropSheetTypes.h"
#include "platform/afx/PropertyPage.h"
#include "platform/afx/TabCtrl.h"

#include <vector>

class CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet() = default;
    // iSelectPage is the page shown first.
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    PROPSHEETHEADER m_psh;

    // The sheet uses the page and does not own it. A page added to a sheet on the screen gets its
    // tab at once.
    void AddPage(CPropertyPage* pPage);
    int GetPageCount() const;
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(const CPropertyPage* pPage) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    // Before the sheet exists this chooses the first page. On the screen the active page is asked
    // to let go first; FALSE when it refused or there is no such page.
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);
    CTabCtrl* GetTabControl() const;
    void SetTitle(LPCTSTR lpszText);
    // Stacked tabs wrap to more rows when they do not fit; otherwise they stay on one row. Only
    // before the sheet is made.
    void EnableStackedTabs(BOOL bStacked);

    // IDOK or IDCANCEL; -1 when the sheet could not be made.
    virtual INT_PTR DoModal();
    // A modeless sheet; dwStyle -1 is a visible popup with a caption and a system menu.
    virtual BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = static_cast<DWORD>(-1),
                        DWORD dwExStyle = 0);

    // Lays out the tabs, the page area and the buttons, and shows the first page.
    virtual BOOL OnInitDialog();
    // Ctrl+Tab and Ctrl+Page Down go to the next page, with Shift or Page Up back; then the dialog
    // keys for the sheet and all its pages.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The tab control's selection goes through the pages.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

protected:
    LRESULT HandleInitDialog(WPARAM, LPARAM);
    LRESULT OnGetTabControl(WPARAM, LPARAM);
    LRESULT OnPageChanged(WPARAM wParam, LPARAM);
    LRESULT OnPageUnchanged(WPARAM wParam, LPARAM);
    void OnOK();
    void OnCancel();
    void OnApplyNow();
    void OnClose();

    DECLARE_MESSAGE_MAP()

private:
    // The sheet's window before its pages: a dialog with the tab control and the four buttons.
    platform::user::DialogTemplate SheetTemplate(DWORD dwStyle, DWORD dwExStyle) const;
    // Places the tab control round the largest page and the buttons below it, and sizes the sheet.
    void LayOut();
    // The page area in the sheet's client coordinates.
    CRect PageArea() const;
    // The active page lets go (unless there is none) and nPage takes over; false when refused.
    bool SwitchTo(int nPage);
    void ActivatePage(int nPage);
    // Every page made so far applies its values; false, with the refusing page active, when one
    // refused.
    bool ApplyAll();
    void EnableApply();
    void EndSheet(int nResult);
    bool IsModeless() const { return (m_psh.dwFlags & PSH_MODELESS) != 0; }
    int PageOfWindow(HWND hWnd) const;

    CWnd* m_pParentWnd = nullptr;
    CString m_strCaption;
    std::vector<CPropertyPage*> m_pages;
    std::vector<CPropertyPage*> m_changed;
    int m_nActive = -1;
    BOOL m_bStacked = TRUE;
    // The sheet's own tab control, subclassed while the sheet is on the screen, so that
    // GetTabControl hands out a real CTabCtrl.
    CTabCtrl m_tabCtrl;
};
