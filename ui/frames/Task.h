#pragma once
// CQXVPTask: one line of a task group: a text that sends a command when clicked (a label when the
// command is 0, a separator when made without a name), or a slot of a fixed height that hosts a
// child window. The hosted window keeps its parent; the pane's layout moves and shows it. A hosted
// window marked auto-destroy goes with the task.

#include "platform/base/Object.h"
#include "platform/base/Rect.h"
#include "platform/base/String.h"
#include "ui/foundation/LookSubjects.h"

class CQXVPTasksGroup;

class CQXVPTask : public CObject, public CQXVPTaskSubject {
public:
    QXVTaskFacts GetTaskFacts() const override;

    CQXVPTask(CQXVPTasksGroup* pGroup, LPCTSTR lpszName, int nIcon, UINT uiCommandID, DWORD dwUserData = 0,
              HWND hwndTask = nullptr, BOOL bAutoDestroyWindow = FALSE, int nWindowHeight = 0);
    ~CQXVPTask() override;
    CQXVPTask(const CQXVPTask&) = delete;
    CQXVPTask& operator=(const CQXVPTask&) = delete;

    CQXVPTasksGroup* m_pGroup;
    CString m_strName;
    int m_nIcon;
    UINT m_uiCommandID;
    DWORD m_dwUserData;
    HWND m_hwndTask;
    BOOL m_bAutoDestroyWindow;
    CRect m_rect;
    BOOL m_bVisible = TRUE;
    BOOL m_bEnabled = TRUE;
    int m_nWindowHeight;
    BOOL m_bIsSeparator;
    COLORREF m_clrText = static_cast<COLORREF>(-1);
    COLORREF m_clrTextHot = static_cast<COLORREF>(-1);
    BOOL m_bIsBold = FALSE;
};
