// The aspect record: which aspect two chart points form and whether their
// companion coordinates (declinations, as a rule) are parallel or
// contra-parallel. Each chart program fills it with its own aspect finder.
#pragma once

#include <cstdint>

namespace astro {

struct Aspects {
    std::int32_t Asp = -1;  // aspect index 0 to 23, -1 none
    std::int32_t Ast = 0;   // 1 within the tight orb
    std::int32_t Aas = 0;   // 1 separating, 0 applying
    double Aor = 100.0;     // signed distance from exactness, degrees; 100 none
    std::int32_t Ppp = -1;  // 24 parallel, -1 none
    std::int32_t Ppt = 0;   // 1 the parallel within the tight orb
    std::int32_t Ppc = -1;  // 25 contra-parallel, -1 none
    std::int32_t Pct = 0;   // 1 the contra-parallel within the tight orb
    double pop = 100.0;     // the parallel's distance, degrees; 100 none
    double poc = 100.0;     // the contra-parallel's distance, degrees; 100 none
};

}  // namespace astro
