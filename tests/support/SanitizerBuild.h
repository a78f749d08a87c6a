#pragma once
// Whether the tests run in a sanitizer build, for the few that must go another way there (the
// sanitizer's death callback, a memory limit its shadow memory cannot live under). GCC names such a
// build with a macro, clang only through __has_feature.

#if defined(__SANITIZE_ADDRESS__)
#define ORVANE_ADDRESS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVANE_ADDRESS_SANITIZED 1
#endif
#endif

#if defined(__SANITIZE_THREAD__)
#define ORVANE_THREAD_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ORVANE_THREAD_SANITIZED 1
#endif
#endif

namespace testsupport {

#ifdef ORVANE_ADDRESS_SANITIZED
constexpr bool kAddressSanitized = true;
#else
constexpr bool kAddressSanitized = false;
#endif

#ifdef ORVANE_THREAD_SANITIZED
constexpr bool kThreadSanitized = true;
#else
constexpr bool kThreadSanitized = false;
#endif

constexpr bool kSanitized = kAddressSanitized || kThreadSanitized;

} // namespace testsupport
