#pragma once
// Sending, posting and retrieving messages, and timers.
//
// The user-interface thread owns the windows; worker threads reach them with SendMessageW and
// PostMessageW. A cross-thread send blocks the sender until the owner has handled the message,
// and a blocked sender keeps handling messages other threads send to it, so two threads sending
// to each other do not deadlock. A send to a window that is destroyed, or whose thread ends,
// returns 0 with ERROR_INVALID_WINDOW_HANDLE instead of hanging.

#include "platform/user/WinUser.h"

LRESULT SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// Nonzero on success with the procedure's answer in *lpdwResult; 0 with ERROR_TIMEOUT when the
// owner did not answer in time. SMTO_BLOCK keeps the sender from handling messages sent to it
// while it waits; the other flags change nothing.
LRESULT SendMessageTimeoutW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam, UINT fuFlags, UINT uTimeout,
                            PDWORD_PTR lpdwResult);
// Another thread's window gets the message without the sender waiting for it.
BOOL SendNotifyMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// A null hWnd posts to the calling thread.
BOOL PostMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// ERROR_INVALID_THREAD_ID when the thread has no message queue.
BOOL PostThreadMessageW(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam);
// WM_QUIT arrives once no posted message passes the retrieving filter.
void PostQuitMessage(int nExitCode);

// Both handle messages sent from other threads first. A filter of hWnd (HWND)-1 takes only
// messages posted to the thread; WM_QUIT passes any message range. Returns 0 for WM_QUIT, -1 on
// a bad argument. Removing a key message updates the thread's key state (Keyboard.h).
BOOL GetMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
BOOL PeekMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
// Returns when a message arrived since the thread last looked at its queue.
BOOL WaitMessage();
LRESULT DispatchMessageW(const MSG* lpMsg);
// Posts WM_CHAR (WM_SYSCHAR) for a WM_KEYDOWN (WM_SYSKEYDOWN) of a key that types a character;
// TRUE for every key message.
BOOL TranslateMessage(const MSG* lpMsg);
LONG GetMessageTime();
BOOL InSendMessage();
DWORD InSendMessageEx(LPVOID lpReserved);
// Lets the thread that sent the message being handled go on before the handler returns.
BOOL ReplyMessage(LRESULT lResult);
// Input already waiting counts, not only input new since the last look (as with
// MWMO_INPUTAVAILABLE), so a loop that peeks selectively cannot sleep past a message. Messages
// sent from other threads are handled during the wait; with QS_SENDMESSAGE in the mask, having
// handled one ends the wait.
DWORD MsgWaitForMultipleObjects(DWORD nCount, const HANDLE* pHandles, BOOL fWaitAll, DWORD dwMilliseconds,
                                DWORD dwWakeMask);
DWORD MsgWaitForMultipleObjectsEx(DWORD nCount, const HANDLE* pHandles, DWORD dwMilliseconds,
                                  DWORD dwWakeMask, DWORD dwFlags);
// Both words carry what is in the queue now; the queue does not remember what was new.
DWORD GetQueueStatus(UINT flags);
// The same name, in any case, gives the same id, from 0xC000 up.
UINT RegisterWindowMessageW(LPCWSTR lpString);

// Timers run on the program's clock (GetTickCount64), so a test on the manual clock moves time
// instead of sleeping. A WM_TIMER is made when the queue is asked and nothing posted waits, so a
// timer never has more than one waiting. A null hWnd makes a thread timer with an id of its own,
// unless nIDEvent names one already.
UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc);
BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent);
