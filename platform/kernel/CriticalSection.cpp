/*
 * Builds a std::recursive_mutex inside the caller's CRITICAL_SECTION and locks through it. A
 * section must be initialised before use, must not be moved or copied, and may be deleted only
 * when no thread holds it.
 */
#include "platform/kernel/CriticalSection.h"

#include <new>

namespace {

// Valid only between initialisation and deletion; launder yields a pointer to the mutex built in
// the raw bytes.
std::recursive_mutex& MutexOf(LPCRITICAL_SECTION section) {
    return *std::launder(reinterpret_cast<std::recursive_mutex*>(section->storage));
}

} // namespace

void InitializeCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
    new (lpCriticalSection->storage) std::recursive_mutex;
}

BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION lpCriticalSection, DWORD) {
    InitializeCriticalSection(lpCriticalSection);
    return TRUE;
}

void EnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
    MutexOf(lpCriticalSection).lock();
}

BOOL TryEnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
    return MutexOf(lpCriticalSection).try_lock() ? TRUE : FALSE;
}

void LeaveCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
    MutexOf(lpCriticalSection).unlock();
}

void DeleteCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
    using std::recursive_mutex;
    MutexOf(lpCriticalSection).~recursive_mutex();
}
