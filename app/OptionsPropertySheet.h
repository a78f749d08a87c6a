#pragma once
// COptionsPropertySheet: the "Options" sheet, its pages "General" (the tray choices of the
// settings record) and "Threads" (the search's worker threads) behind the framework's tab window.
// The caller runs it modally and throws it away.
//
// User-interface thread only.

#include "app/CommonPage.h"
#include "app/ProcessPage.h"
#include "ui/controls/PropertySheet.h"

class COptionsPropertySheet : public CQXVPPropertySheet {
public:
    COptionsPropertySheet(LPCTSTR pszCaption, Options& options, CWnd* pParentWnd = nullptr,
                          UINT iSelectPage = 0);

private:
    CCommonPage m_pageCommon;
    CProcessPage m_pageProcess;
};
