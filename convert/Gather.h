#pragma once

// Look-ups in the conversion's tables, several an instruction: a function
// marked HSI_GATHERS is built for AVX2 and uses its gathers (GCC 12 does not
// gather by itself); ProcessorGathers() says whether it may run, else its
// one-by-one twin does. The same values either way.
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define HSI_GATHERS __attribute__((target("avx2")))
bool ProcessorGathers();
#endif
