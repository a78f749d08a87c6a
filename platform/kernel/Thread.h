#pragma once
// Threads of the search engine. A thread is never killed from outside: a stop is a request
// (an event) that the thread checks at its next step, and the stopper waits on the thread's
// handle. The handle is signalled when the thread's routine returns; closing it while the thread
// runs is fine, the thread keeps its object alive until it ends.

#include "platform/base/WinTypes.h"

struct SECURITY_ATTRIBUTES;
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

using LPTHREAD_START_ROUTINE = DWORD (*)(LPVOID lpThreadParameter);

constexpr DWORD CREATE_SUSPENDED = 0x00000004;
constexpr DWORD STILL_ACTIVE = 259;

// dwStackSize is ignored: threads get the system's default stack. Returns null with
// ERROR_NOT_ENOUGH_MEMORY when the system cannot start another thread.
HANDLE CreateThread(LPSECURITY_ATTRIBUTES lpThreadAttributes, SIZE_T dwStackSize,
                    LPTHREAD_START_ROUTINE lpStartAddress, LPVOID lpParameter, DWORD dwCreationFlags,
                    LPDWORD lpThreadId);
// Returns the suspend count before the call (0 for a running thread), or (DWORD)-1 on failure.
DWORD ResumeThread(HANDLE hThread);
BOOL GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode);
DWORD GetCurrentThreadId(); // never 0; threads the program did not create get one on first use
DWORD GetThreadId(HANDLE hThread);

void Sleep(DWORD dwMilliseconds); // 0 only yields; real time, like the waits
BOOL SwitchToThread();
