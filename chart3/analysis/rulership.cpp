#include "rulership.h"

#include <cstdlib>

#include "shared/astro/helpers.h"

namespace chart3 {

std::int32_t RulerOf(double longitude) {
    return SignRuler[static_cast<std::size_t>(astro::signC(astro::DC360(longitude)) % 12)];
}

SignCounts CountBySign(std::span<const double> longitudes) {
    SignCounts c;
    for (double l : longitudes) {
        const std::int32_t s = astro::signC(astro::DC360(l)) % 12;
        ++c.element[static_cast<std::size_t>(s % 4)];
        ++c.quality[static_cast<std::size_t>(s % 3)];
        ++c.polarity[static_cast<std::size_t>(s % 2)];
    }
    return c;
}

std::string CountText(std::int32_t n) {
    const auto blanks = static_cast<std::int64_t>(2.0 - n / 10.0);
    const std::string pad = blanks > 0 ? std::string("   ").substr(0, static_cast<std::size_t>(blanks)) : "";
    return pad + std::to_string(std::llabs(static_cast<long long>(n)));
}

}  // namespace chart3
