#pragma once
// ORVANE_CPU_CLONES before a function builds it twice, once for processors with 256-bit integer
// vectors (AVX2) and once for any other, and the loader picks the build this processor runs. Not
// under the thread sanitizer, whose set-up comes after the loader's choice and which then
// crashes the program before it starts: one plain build there.

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ORVANE_NO_CPU_CLONES
#endif
#endif
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__SANITIZE_THREAD__) &&                             \
    !defined(ORVANE_NO_CPU_CLONES)
#define ORVANE_CPU_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define ORVANE_CPU_CLONES
#endif
