/*
 * Assembles the options sheet from two pages it owns as members.
 */
#include "app/OptionsPropertySheet.h"

COptionsPropertySheet::COptionsPropertySheet(LPCTSTR pszCaption, Options& options, CWnd* pParentWnd,
                                             UINT iSelectPage)
    : CQXVPPropertySheet(pszCaption, pParentWnd, iSelectPage), m_pageCommon(options) {
    SetLook(PropSheetLook_OneNoteTabs, 100);
    m_psh.dwFlags &= ~PSH_HASHELP;
    // Pages are numbered as added, so iSelectPage 0 means m_pageCommon.
    AddPage(&m_pageCommon);
    AddPage(&m_pageProcess);
}
