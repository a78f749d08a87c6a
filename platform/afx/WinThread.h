#pragma once
// CWinThread: a user-interface thread's message loop with its idle processing.

#include "platform/afx/Wnd.h"
#include "platform/base/Exception.h"

class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread() = default;

    CWnd* m_pMainWnd = nullptr;

    virtual BOOL InitInstance();
    // Idle processing while the queue is empty, then one message at a time until WM_QUIT;
    // returns ExitInstance's code.
    virtual int Run();
    // Fetches and dispatches one message; FALSE at WM_QUIT.
    virtual BOOL PumpMessage();
    // lCount counts the idle calls since the last message that ends idleness; the answer says
    // whether more idle work is left. Count 0 updates the user-interface items, 1 frees the
    // temporary handle objects.
    virtual BOOL OnIdle(LONG lCount);
    // Whether the message ends idleness, so that OnIdle starts again from count 0.
    virtual BOOL IsIdleMessage(MSG* pMsg);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // A message posted to the thread, to this object's ON_THREAD_MESSAGE entries.
    BOOL DispatchThreadMessageEx(MSG* pMsg);
    virtual int ExitInstance();
    // What a window procedure answers when a framework exception ended its handler.
    virtual LRESULT ProcessWndProcException(const CException& e, const MSG* pMsg);
    virtual CWnd* GetMainWnd();

protected:
    MSG m_msgCur{};
    int m_nExitCode = 0;

private:
    POINT m_ptCursorLast{-1, -1};
    UINT m_nMsgLast = 0;
};
