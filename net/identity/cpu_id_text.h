// The processor part of the hardware text: what CPUID leaf 1 answers on the
// machine's first processor.
#pragma once

// "%08X-%08X-%08X-%08X" over EAX, EBX, ECX and EDX. Computed once per process and
// then copied from a cache. False when the process may not run on every processor
// of the machine (its answer would depend on where it runs), and on processors
// without the instruction.
bool GetCpuIdText(wchar_t (&text)[36]);

// The text of one CPUID answer (EAX, EBX, ECX, EDX).
void FormatCpuIdText(const unsigned (&registers)[4], wchar_t (&text)[36]);
