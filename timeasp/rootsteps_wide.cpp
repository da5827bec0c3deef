// The crossings' steps of rootsteps.h on eight lanes to a vector (AVX-512).
// The whole file is compiled for those registers, so that the vectors'
// comparisons are made in them too; search.cpp calls in only where the
// processor has them.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#pragma GCC target("avx512f,avx512dq")
// The same operations as on narrower registers: no fused multiply-adds.
#pragma GCC optimize("fp-contract=off")
#endif

#include "rootsteps.h"

namespace timeasp {

#ifdef TIMEASP_WIDE_ROOTS
void placeRootsWide(double* data, std::size_t blocks) {
    for (std::size_t b = 0; b < blocks; ++b) rootSteps<8, rootLanes / 8>(data + b * rootBlock);
}
#endif

}  // namespace timeasp
