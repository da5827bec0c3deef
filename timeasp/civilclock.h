// Civil date and time of the moments inside one chunk of the search: the
// core's conversion at the chunk's ends, and plain calendar arithmetic in
// between wherever the two ends show that delta T does not change inside.
#pragma once

#include <array>
#include <cstdint>

#include "shared/astro/timescales.h"

namespace timeasp {

// Day number of a proleptic Gregorian date (0 at 1970-01-01) and back.
std::int64_t daysFromCivil(std::int64_t year, int month, int day);
void civilFromDays(std::int64_t days, std::int64_t& year, int& month, int& day);

class CivilClock {
public:
    // Prepares the span from `from` to `to` in the zone (days, east
    // positive), Gregorian calendar.
    void prepare(astro::EphmerisTime from, astro::EphmerisTime to, double zone);
    // Year, month, day, hour, minute, second of a moment, as
    // EphmerisTimeToYYMMDDHHMSSCDYDT gives them.
    std::array<double, 6> at(astro::EphmerisTime moment) const;
    // True when moments of the span are counted on from its start.
    bool linear() const { return linear_; }

private:
    astro::EphmerisTime from_ = 0, to_ = 0;
    double zone_ = 0;
    bool linear_ = false;
    std::int64_t baseDay_ = 0;
    std::int64_t baseSecond_ = 0;
    // The date of the last day number asked about.
    mutable std::int64_t lastDay_ = 0;
    mutable std::int64_t lastYear_ = 0;
    mutable int lastMonth_ = 0, lastDayOfMonth_ = 0;
    mutable bool haveLast_ = false;
};

}  // namespace timeasp
