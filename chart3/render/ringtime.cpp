#include "ringtime.h"

#include <cmath>

#include "shared/astro/rounding.h"

namespace chart3 {

namespace {

constexpr std::int32_t kGregorian = 0;
constexpr std::int64_t kSecondsPerDay = 86400;

}  // namespace

astro::EphmerisTime RingMoment(double date, double time, double zone) {
    return astro::DYDTtoEphmerisTime(date, time, zone, kGregorian);
}

astro::EphmerisTime RingMoment(const dialogs::NatalDataRecord& ring, double zone) {
    return RingMoment(ring.Dymd, ring.Dhms, zone);
}

CivilMoment RingCivil(astro::EphmerisTime moment, double zone) {
    double y = 0, m = 0, d = 0, h = 0, mi = 0, s = 0;
    CivilMoment c;
    astro::EphmerisTimeToYYMMDDHHMSSCDYDT(moment, zone, kGregorian, y, m, d, h, mi, s, c.date, c.time);
    return c;
}

void RingWrite(astro::EphmerisTime moment, double zone, dialogs::NatalDataRecord& ring) {
    const CivilMoment c = RingCivil(moment, zone);
    ring.Dymd = c.date;
    ring.Dhms = c.time;
}

std::int32_t LeapSecondsBetween(astro::EphmerisTime a, astro::EphmerisTime b) {
    const astro::EphmerisTime lo = a < b ? a : b;
    const astro::EphmerisTime hi = a < b ? b : a;
    std::int32_t n = 0;
    for (const auto& row : astro::UruubyouTDT) {
        const astro::EphmerisTime m = row[0];
        if (m != 0 && m > lo && m < hi) ++n;
    }
    return n;
}

astro::EphmerisTime SteppedMoment(double date, double time, std::int64_t deltaYear, std::int64_t deltaDate,
                                  std::int64_t deltaTime, double zone) {
    // Split the date: the year keeps the sign of the date.
    const double a = std::fabs(date);
    double year = astro::Int(a / 10000.0);
    const double month = astro::Int((a - year * 10000.0) / 100.0);
    const double day = astro::Int(a - year * 10000.0 - month * 100.0);
    if (date < 0) year = -year;
    const double hour = static_cast<double>(astro::Trunc(time / 10000.0));
    const double minute = static_cast<double>(astro::Trunc((time - hour * 10000.0) / 100.0));
    const double second = static_cast<double>(astro::Trunc(time - hour * 10000.0 - minute * 100.0));

    const astro::EphmerisTime t1 = astro::YYMMDDHHMSSCtoEphmerisTime(year + static_cast<double>(deltaYear), month, day,
                                                                     hour, minute, second, zone, kGregorian);
    // Moments stay far inside 64 bits (momentLimit); the steps are days.
    const astro::EphmerisTime t2 = t1 + deltaDate * kSecondsPerDay + deltaTime;
    const std::int64_t sign = deltaDate + deltaTime < 0 ? -1 : 1;
    return t2 + sign * LeapSecondsBetween(t1, t2);
}

void StepRing(dialogs::NatalDataRecord& ring, std::int64_t deltaYear, std::int64_t deltaDate, std::int64_t deltaTime,
              double zone) {
    RingWrite(SteppedMoment(ring.Dymd, ring.Dhms, deltaYear, deltaDate, deltaTime, zone), zone, ring);
}

double HourTruncatedTime(double date, double time, double zone) {
    const double dayNumber = astro::DYDTtoJuliandays(date, time, zone, kGregorian);
    double y = 0, m = 0, d = 0, h = 0, mi = 0, s = 0, dt = 0, tm = 0;
    astro::JuliandaystoDYDT(dayNumber, zone, kGregorian, y, m, d, h, mi, s, dt, tm);
    return h * 10000.0;
}

}  // namespace chart3
