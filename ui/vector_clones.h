// Pixel loops run over whole pictures. Their files are built with the vectoriser
// at full strength, even in the size-optimised Windows builds (ui/CMakeLists.txt),
// over an SSE2 baseline. On x86 each loop is also built for AVX2, which doubles the
// pixels per instruction; the processor's answer picks one at the first call. The
// pick is made in the program, not by the loader, so it works in PE executables
// and under ThreadSanitizer alike.
#pragma once

#if defined(__x86_64__) || defined(__i386__)
#define TH_AVX2 __attribute__((target("avx2")))

inline bool HasAvx2() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}
#endif
