/*
 * Gives the civil fields of a span's moments by calendar arithmetic when the span's ends show
 * civil seconds keeping pace with moment seconds, else by the core's conversion. prepare checks
 * both ends through coreCivil and countable to set linear_; at asks countedAt first and falls back
 * to coreCivil.
 */
#include "civilclock.h"

#include <cmath>

namespace timeasp {

// After H. Hinnant, "chrono-Compatible Low-Level Date Algorithms" (2013):
// days_from_civil and civil_from_days, proleptic Gregorian, year 0 = 1 BC.
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
    // March-based year: January and February count to the year before, putting any leap day at its
    // end.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Day of the March-based year: March 1 gives 0, January 1 gives (153 * 10 + 2) / 5 = 306.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Example: 1970-01-01 gives era 4 and doe 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

void civilFromDays(std::int64_t z, std::int64_t& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the following civil year, undoing the shift made in
    // daysFromCivil.
    year = yoe + era * 400 + (month <= 2);
}

namespace {

// The core's civil fields of a moment.
std::array<double, 6> coreCivil(astro::EphmerisTime m, double zone) {
    std::array<double, 6> f{};
    double date = 0, time = 0;
    astro::EphmerisTimeToYYMMDDHHMSSCDYDT(m, zone, 0, f[0], f[1], f[2], f[3], f[4], f[5], date, time);
    return f;
}

bool whole(double v) { return v == std::floor(v); }

// The fields as a day number and a second of the day, when they are whole
// and in range and the date is one the day count gives back.
bool countable(const std::array<double, 6>& f, std::int64_t& dayNumber, std::int64_t& second) {
    for (double v : f)
        if (!whole(v) || std::fabs(v) > 1e9) return false;
    if (f[3] < 0 || f[3] > 23 || f[4] < 0 || f[4] > 59 || f[5] < 0 || f[5] > 59) return false;
    const int month = static_cast<int>(f[1]), day = static_cast<int>(f[2]);
    if (month < 1 || month > 12 || day < 1 || day > 31) return false;
    dayNumber = daysFromCivil(static_cast<std::int64_t>(f[0]), month, day);
    std::int64_t y = 0;
    int m = 0, d = 0;
    civilFromDays(dayNumber, y, m, d);
    // A date like 2023-02-30 passes the range checks but comes back as 2023-03-02, so it is
    // refused.
    if (y != static_cast<std::int64_t>(f[0]) || m != month || d != day) return false;
    second =
        static_cast<std::int64_t>(f[3]) * 3600 + static_cast<std::int64_t>(f[4]) * 60 + static_cast<std::int64_t>(f[5]);
    return true;
}


}  // namespace

void CivilClock::prepare(astro::EphmerisTime from, astro::EphmerisTime to, double zone) {
    from_ = from;
    to_ = to;
    zone_ = zone;
    std::int64_t endDay = 0, endSecond = 0;
    // Example: ends 7200 s apart at 12:00:00 and 14:00:00 of one day give 0 * 86400 + 7200 = 7200,
    // so the span is linear; ends the core's clock puts a second further apart are not.
    linear_ = countable(coreCivil(from, zone), baseDay_, baseSecond_) &&
              countable(coreCivil(to, zone), endDay, endSecond) &&
              (endDay - baseDay_) * 86400 + (endSecond - baseSecond_) == to - from;
}

std::array<double, 6> CivilClock::at(astro::EphmerisTime moment) const {
    std::int64_t y = 0;
    int m = 0, d = 0, second = 0;
    if (!countedAt(moment, y, m, d, second)) return coreCivil(moment, zone_);
    // Example: second 45296 of the day gives hour 12, minute 34, second 56.
    return {static_cast<double>(y),  static_cast<double>(m),           static_cast<double>(d),
            static_cast<double>(second / 3600), static_cast<double>(second / 60 % 60), static_cast<double>(second % 60)};
}

}  // namespace timeasp
