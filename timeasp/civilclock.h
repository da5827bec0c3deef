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
    // The date and the second of the day of a moment that is counted on
    // (the fields `at` gives), else false.
    bool countedAt(astro::EphmerisTime moment, std::int64_t& year, int& month, int& day, int& second) const {
        if (!linear_ || moment < from_ || moment > to_) return false;
        const std::int64_t total = baseSecond_ + (moment - from_);  // not negative
        const std::int64_t dayNumber = baseDay_ + total / 86400;
        // The events of a chunk fall on one or two days: the date of the
        // last day is kept.
        if (!haveLast_ || dayNumber != lastDay_) {
            civilFromDays(dayNumber, lastYear_, lastMonth_, lastDayOfMonth_);
            lastDay_ = dayNumber;
            haveLast_ = true;
        }
        year = lastYear_;
        month = lastMonth_;
        day = lastDayOfMonth_;
        second = static_cast<int>(total % 86400);
        return true;
    }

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
