#pragma once
// CUniqDlg: "Unique Results". It sorts the result list by name and then, for every row whose next
// row has the same name, the same size text or both (as ticked; texts compared case by case),
// selects that row ("Select") or takes it out of the list ("Uniq"), so that the last row of each
// run of duplicates stands alone. Files on disk and the list's records are not touched.
//
// User-interface thread only.

#include "platform/afx/Button.h"
#include "platform/afx/Dialog.h"

#include <vector>

class CMyQXVPListCtrl;

class CUniqDlg : public CDialog {
public:
    explicit CUniqDlg(CMyQXVPListCtrl& list, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

    // What the two buttons do with the criteria given. Neither criterion says "Please check
    // parameters" and leaves the list as it was; answers whether the list was worked on.
    static BOOL SelectDuplicates(CMyQXVPListCtrl& list, BOOL bName, BOOL bSize);
    static BOOL RemoveDuplicates(CMyQXVPListCtrl& list, BOOL bName, BOOL bSize);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSelect();
    void OnUniq();

    DECLARE_MESSAGE_MAP()

private:
    // Sorts the list by name and answers the rows, top to bottom, that their next row duplicates;
    // with neither criterion, tells the user and answers FALSE.
    static BOOL FindDuplicates(CMyQXVPListCtrl& list, BOOL bName, BOOL bSize, std::vector<int>& rows);

    CMyQXVPListCtrl& m_list;
    CButton m_checkName;
    CButton m_checkSize;
    CButton m_btnSelect;
    CButton m_btnUniq;
};
