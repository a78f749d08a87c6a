#pragma once
// CAboutDlg: the about box. The product's banner and version over two links, the web page and a
// mail to the maker, and OK; the dialog and every control in it are drawn on white.
//
// User-interface thread only.

#include "app/HyperLink.h"
#include "platform/afx/Button.h"
#include "platform/afx/Dialog.h"
#include "platform/gdi/Brush.h"

class CAboutDlg : public CDialog {
public:
    explicit CAboutDlg(CWnd* pParent = nullptr);

    // Where the mail link writes to.
    static constexpr const wchar_t* kSupportMail = L"mailto:support@orvane.example";

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

    DECLARE_MESSAGE_MAP()

private:
    CBrush m_brushBackground;
    CHyperLink m_WebLink;
    CHyperLink m_MailLink;
    CButton m_btnOK;
};
