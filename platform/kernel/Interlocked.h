#pragma once
// Atomic operations on plain integers that other threads also touch. Each returns what the
// caller of the original interface expects: the new value for increment and decrement, the old
// value for the others.

#include "platform/base/WinTypes.h"

#include <atomic>

namespace platform::kernel {

template <typename T> std::atomic_ref<T> AtomicAt(volatile T* target) {
    // The variable is only ever accessed through these calls, so its volatile qualifier carries
    // no meaning beyond "shared"; atomic_ref gives the ordering.
    return std::atomic_ref<T>(*const_cast<T*>(target));
}

} // namespace platform::kernel

inline LONG InterlockedIncrement(volatile LONG* addend) {
    return platform::kernel::AtomicAt(addend).fetch_add(1) + 1;
}
inline LONG InterlockedDecrement(volatile LONG* addend) {
    return platform::kernel::AtomicAt(addend).fetch_sub(1) - 1;
}
inline LONG InterlockedExchange(volatile LONG* target, LONG value) {
    return platform::kernel::AtomicAt(target).exchange(value);
}
inline LONG InterlockedExchangeAdd(volatile LONG* addend, LONG value) {
    return platform::kernel::AtomicAt(addend).fetch_add(value);
}
inline LONG InterlockedCompareExchange(volatile LONG* destination, LONG exchange, LONG comparand) {
    platform::kernel::AtomicAt(destination).compare_exchange_strong(comparand, exchange);
    return comparand;
}

inline LONGLONG InterlockedIncrement64(volatile LONGLONG* addend) {
    return platform::kernel::AtomicAt(addend).fetch_add(1) + 1;
}
inline LONGLONG InterlockedDecrement64(volatile LONGLONG* addend) {
    return platform::kernel::AtomicAt(addend).fetch_sub(1) - 1;
}
inline LONGLONG InterlockedExchange64(volatile LONGLONG* target, LONGLONG value) {
    return platform::kernel::AtomicAt(target).exchange(value);
}
inline LONGLONG InterlockedExchangeAdd64(volatile LONGLONG* addend, LONGLONG value) {
    return platform::kernel::AtomicAt(addend).fetch_add(value);
}
inline LONGLONG InterlockedCompareExchange64(volatile LONGLONG* destination, LONGLONG exchange,
                                             LONGLONG comparand) {
    platform::kernel::AtomicAt(destination).compare_exchange_strong(comparand, exchange);
    return comparand;
}

inline PVOID InterlockedExchangePointer(PVOID volatile* target, PVOID value) {
    return platform::kernel::AtomicAt(target).exchange(value);
}
inline PVOID InterlockedCompareExchangePointer(PVOID volatile* destination, PVOID exchange, PVOID comparand) {
    platform::kernel::AtomicAt(destination).compare_exchange_strong(comparand, exchange);
    return comparand;
}
