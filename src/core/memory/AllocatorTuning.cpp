#include "core/memory/AllocatorTuning.h"

#include <cstdlib> // defines __GLIBC__ on glibc systems

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace AllocatorTuning {

void keepFreesFromStallingLaterAllocations() {
#if defined(__GLIBC__)
    mallopt(M_MXFAST, 0);
#endif
}

} // namespace AllocatorTuning
