// Pixel loops run over whole pictures; where the toolchain can pick a version
// of a function at load time (x86-64 ELF), they are also compiled for AVX2,
// which doubles the pixels per instruction. Elsewhere the baseline build runs,
// and so does the thread-checking build: the loader makes that pick before
// ThreadSanitizer's runtime is up, which it cannot survive.
#pragma once

#if defined(__x86_64__) && defined(__ELF__) && !defined(__SANITIZE_THREAD__)
#define TH_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define TH_VECTOR_CLONES
#endif
