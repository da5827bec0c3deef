// The cusp of one house, read from the rows a house system leaves in the
// cusp table: every window and table that asks for "the cusp of house i"
// goes through here, so that each system's row layout is known in one place.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace chart3 {

// The row of a ring's cusp rows (0 to 24) that holds the cusp of a house.
// Given:    system   the tab's house system (TIHOUSE)
//           house    1 to 12
// Returns:  row house - 1 for the systems of twelve rows, row 2 (house - 1)
//           for Campanus (24 divisions of the prime vertical, the even rows
//           being the cusps); none for Egypt, whose sixteen divisions have
//           no twelve cusps, for a system number beyond the list (it
//           computes no rows) and for a house outside 1 to 12.
std::optional<std::int32_t> HouseCuspRow(std::int32_t system, std::int32_t house);

// Whether a house system gives twelve house cusps (all but Egypt and the
// numbers beyond the list).
bool HasTwelveHouseCusps(std::int32_t system);

// The line a table shows where it leaves the values of houses blank because
// the house system has no twelve cusps.
inline constexpr const char* kNoHouseCuspsNote = "室形式Egyptは16分割で12室のカスプがないため、室の値は空欄です";

// The cusp of a house (degrees) from one ring's rows 0 to 24; none where
// HouseCuspRow gives none.
std::optional<double> HouseCuspOf(std::int32_t system, std::span<const double> rows, std::int32_t house);

// The cusp of a house of ring kind `ring` (0 natal, 1 progressed, 2
// transit) of the first chart, from the cusp table as the last chart
// computation left it.
std::optional<double> HouseCusp(std::int32_t system, std::int32_t ring, std::int32_t house);

}  // namespace chart3
