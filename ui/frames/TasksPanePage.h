#pragma once
// CQXVPTasksPanePage: one page of a tasks pane. It has only a name (shown in the pages menu, on the
// navigation toolbar's menu button and, with a single page, as the pane's window text); the groups
// of a page live in the pane's one group list and point back at their page.

#include "platform/base/Object.h"
#include "platform/base/String.h"

class CQXVPTasksPane;

class CQXVPTasksPanePage : public CObject {
public:
    CQXVPTasksPanePage(LPCTSTR lpszName, CQXVPTasksPane* pTaskPane)
        : m_strName(lpszName), m_pTaskPane(pTaskPane) {}

    CString m_strName;
    CQXVPTasksPane* m_pTaskPane;
};
