#pragma once
// CScheduleDlg: "Schedule Search", where the user sets when a search starts by itself and, if
// wanted, the file its results go to when it ends. It edits a settings record, which keeps the
// schedule after the dialog ends; the main frame's schedule timer acts on it.
//
// "Set" writes the record only when the answer is whole: with "Save results automatically" ticked
// and no file given, the user is asked for one and the record stays as it was.
//
// User-interface thread only.

#include "app/Options.h"
#include "platform/afx/Dialog.h"
#include "ui/controls/DateTimeCtrl.h"
#include "ui/controls/Edit.h"

class CScheduleDlg : public CDialog {
public:
    CScheduleDlg(Options& options, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnSaveClicked();

    DECLARE_MESSAGE_MAP()

private:
    Options& m_options;
    CQXVPDateTimeCtrl m_wndTime;
    CQXVPEdit m_wndPath;
    CButton m_chkSave;
};
