#include "platform/HeapGrowth.h"

#include <climits>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void setHeapGrowthStep(std::size_t bytes)
{
#if defined(__GLIBC__)
    // A thread's heap starts with this room and the main heap grows by it.
    ::mallopt(M_TOP_PAD, static_cast<int>(bytes < INT_MAX ? bytes : INT_MAX));
#else
    (void)bytes;
#endif
}
