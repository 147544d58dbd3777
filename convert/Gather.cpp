/*
 * Tests once, keeping the answer, whether the running processor supports AVX2.
 */
#include "convert/Gather.h"

#ifdef HSI_GATHERS
bool ProcessorGathers()
{
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}
#endif
