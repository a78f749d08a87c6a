#pragma once
// Events: the stop and "work is ready" signals between the search engine's threads.
// A name makes an event shared within the process: creating it again yields the same event.

#include "platform/base/WinTypes.h"

struct SECURITY_ATTRIBUTES;
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

constexpr DWORD SYNCHRONIZE = 0x00100000;
constexpr DWORD EVENT_MODIFY_STATE = 0x0002;
constexpr DWORD EVENT_ALL_ACCESS = 0x001F0003;

// A second creation under an existing name returns a new handle to that event, leaves its state
// as it is and sets ERROR_ALREADY_EXISTS; a fresh one sets ERROR_SUCCESS.
HANDLE CreateEventW(LPSECURITY_ATTRIBUTES lpEventAttributes, BOOL bManualReset, BOOL bInitialState,
                    LPCWSTR lpName);
// ERROR_FILE_NOT_FOUND when no event has that name.
HANDLE OpenEventW(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCWSTR lpName);
BOOL SetEvent(HANDLE hEvent);
BOOL ResetEvent(HANDLE hEvent);
