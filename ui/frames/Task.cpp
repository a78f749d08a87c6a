#include "ui/frames/Task.h"

#include "platform/afx/Wnd.h"
#include "platform/user/WinUser.h"

CQXVPTask::CQXVPTask(CQXVPTasksGroup* pGroup, LPCTSTR lpszName, int nIcon, UINT uiCommandID, DWORD dwUserData,
                     HWND hwndTask, BOOL bAutoDestroyWindow, int nWindowHeight)
    : m_pGroup(pGroup), m_strName(lpszName != nullptr ? lpszName : L""), m_nIcon(nIcon),
      m_uiCommandID(uiCommandID), m_dwUserData(dwUserData), m_hwndTask(hwndTask),
      m_bAutoDestroyWindow(bAutoDestroyWindow), m_nWindowHeight(nWindowHeight),
      m_bIsSeparator(lpszName == nullptr) {}

CQXVPTask::~CQXVPTask() {
    if (m_hwndTask == nullptr || !m_bAutoDestroyWindow || !::IsWindow(m_hwndTask))
        return;
    // A window with an object of its own goes through it, so that the object is not left pointing
    // at a dead handle.
    if (CWnd* pWnd = CWnd::FromHandlePermanent(m_hwndTask)) {
        pWnd->DestroyWindow();
        delete pWnd;
    } else {
        ::DestroyWindow(m_hwndTask);
    }
}
