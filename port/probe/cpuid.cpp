/*
 * Runs the x86 cpuid instruction for `leaf` with ecx zero and stores eax, ebx, ecx and edx into
 * info[0] to info[3].
 */
#include <port/cpu.h>

#if defined(__i386__) || defined(__x86_64__)
void __cpuid(int info[4], int leaf) {
    unsigned a = 0, b = 0, c = 0, d = 0;
    asm volatile("cpuid" : "=a"(a), "=b"(b), "=c"(c), "=d"(d) : "a"(leaf), "c"(0));
    info[0] = static_cast<int>(a);
    info[1] = static_cast<int>(b);
    info[2] = static_cast<int>(c);
    info[3] = static_cast<int>(d);
}
#endif
