#pragma once
// CCommonPage: the options sheet's "General" page, the notification-area choices of a settings
// record: an icon in the tray, and minimising to it, which only means something with the icon and
// is disabled without it. OK and Apply keep both choices in the record and the registry and put
// the main window's tray icon in line with them at once; when the registry refuses them, the
// record and the sheet stay as they were and the user is told.
//
// User-interface thread only.

#include "app/Options.h"
#include "platform/afx/Button.h"
#include "ui/controls/PropertyPage.h"

class CCommonPage : public CQXVPPropertyPage {
public:
    explicit CCommonPage(Options& options);

    BOOL OnInitDialog() override;
    BOOL OnApply() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnShowIconClicked();
    void OnMinimizeClicked();

    DECLARE_MESSAGE_MAP()

private:
    // The main window's tray icon removed, and added again when the record asks for one.
    void ApplyTrayIcon() const;

    Options& m_options;
    CButton m_chkShowIcon;
    CButton m_chkMinimize;
};
