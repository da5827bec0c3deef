#include "housecusp.h"

#include "chartstate.h"
#include "houses.h"

namespace chart3 {

namespace {

constexpr std::int32_t kHouses = 12;
constexpr std::int32_t kRowsPerRing = 25;

}  // namespace

bool HasTwelveHouseCusps(std::int32_t system) {
    return system >= housePlacidus && system <= houseAsnSign && system != houseEgypt;
}

std::optional<std::int32_t> HouseCuspRow(std::int32_t system, std::int32_t house) {
    if (house < 1 || house > kHouses || !HasTwelveHouseCusps(system)) return std::nullopt;
    return system == houseCampanus ? 2 * (house - 1) : house - 1;
}

std::optional<double> HouseCuspOf(std::int32_t system, std::span<const double> rows, std::int32_t house) {
    const std::optional<std::int32_t> row = HouseCuspRow(system, house);
    if (!row || static_cast<std::size_t>(*row) >= rows.size()) return std::nullopt;
    return rows[static_cast<std::size_t>(*row)];
}

std::optional<double> HouseCusp(std::int32_t system, std::int32_t ring, std::int32_t house) {
    if (ring < 0 || ring >= kRingKindCount) return std::nullopt;
    const std::optional<std::int32_t> row = HouseCuspRow(system, house);
    if (!row || *row >= kRowsPerRing) return std::nullopt;
    return CuspTable[static_cast<std::size_t>(*row)][static_cast<std::size_t>(ring)];
}

}  // namespace chart3
