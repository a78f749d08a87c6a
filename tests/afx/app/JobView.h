#pragma once
// The test application's view: a form over the job's mask and subfolder switch, with a button that
// runs the job and a line that sums the job up.

#include "tests/afx/app/JobDoc.h"

class CJobView : public CFormView {
    DECLARE_DYNCREATE(CJobView)
public:
    CJobView();

    CJobDoc* GetDocument() const { return static_cast<CJobDoc*>(CFormView::GetDocument()); }
    // The summary line as it reads now.
    CString Summary() const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    void OnMaskChange();
    void OnSubfolders();
    void OnDetails();
    void OnUpdateDetails(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bDetails = FALSE;
};
