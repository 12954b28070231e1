// Pixel loops run over whole pictures; where the toolchain can pick a version
// of a function at load time (x86-64 ELF), they are also compiled for AVX2,
// which doubles the pixels per instruction. Elsewhere the baseline build runs.
#pragma once

#if defined(__x86_64__) && defined(__ELF__)
#define TH_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define TH_VECTOR_CLONES
#endif
