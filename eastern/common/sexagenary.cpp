#include "sexagenary.h"

#include <cmath>

#include "shared/astro/ephemeris.h"
#include "shared/astro/helpers.h"
#include "shared/astro/rounding.h"

namespace eastern {

namespace {

// Days the Sun takes for one degree, as the correction of the search uses it.
constexpr double kDaysPerDegree = 1.0145625;
// Corrections of one search after the first reading.
constexpr int kSearchRepetitions = 11;
// The search is done when the Sun is this close to the target (degrees).
constexpr double kSearchTolerance = 1e-9;

// Floor of a day number as a 64-bit count (day numbers stay far inside it).
std::int64_t floorDay(double x) { return static_cast<std::int64_t>(std::floor(x)); }

// The moment, its day number in the variant's scale and its civil fields.
struct MomentParts {
    astro::EphmerisTime et = 0;
    double day = 0;  // day number of universal time
    double year = 0, month = 0, hms = 0;
    double hours = 0, minutes = 0, seconds = 0;
};

MomentParts partsOf(const SexagenaryInput& in) {
    MomentParts p;
    double y, mo, dd, h, mi, s, date, time;
    if (in.variant == SexagenaryVariant::FourPillars) {
        p.et = in.moment;
        // Local mean time is universal time plus the longitude, so the day
        // and hour boundaries count in universal days.
        p.day = dayNumberOfEphmerisTime(in.moment);
        astro::EphmerisTimeToYYMMDDHHMSSCDYDT(in.moment, in.zone, 0, y, mo, dd, h, mi, s, date, time);
    } else {
        p.day = in.dayNumber;
        p.et = ephmerisTimeOfDayNumber(in.dayNumber);
        astro::JuliandaystoDYDT(in.dayNumber, in.zone, 0, y, mo, dd, h, mi, s, date, time);
    }
    p.year = y;
    p.month = mo;
    p.hms = time;
    p.hours = h;
    p.minutes = mi;
    p.seconds = s;
    return p;
}

// A civil date of the zone at the moment's time of day, as the start of a
// reading or a search.
astro::EphmerisTime civilMoment(const SexagenaryInput& in, const MomentParts& p, double year, double month,
                                double day) {
    if (in.variant == SexagenaryVariant::FourPillars)
        return astro::YYMMDDHHMSSCtoEphmerisTime(year, month, day, p.hours, p.minutes, p.seconds, in.zone, 0);
    return ephmerisTimeOfDayNumber(astro::DYDTtoJuliandays(year * 10000 + month * 100 + day, p.hms, in.zone, 0));
}

// Keeps the first nonzero code.
void note(std::int32_t& kept, std::int32_t code) {
    if (kept == 0 && code != 0) kept = code;
}

// The Sun reader with the last few readings kept: a search reads its start
// twice and, near the crossing, the same whole second again and again.
class RememberedSun {
public:
    explicit RememberedSun(const SunLongitudeReader& sun) : sun_(sun) {}
    double operator()(astro::EphmerisTime moment, std::int32_t& code) {
        for (const Reading& r : kept_)
            if (r.filled && r.moment == moment) {
                code = r.code;
                return r.longitude;
            }
        Reading& r = kept_[next_];
        next_ = (next_ + 1) % kept_.size();
        r.longitude = sun_(moment, code);
        r.moment = moment;
        r.code = code;
        r.filled = true;
        return r.longitude;
    }

private:
    struct Reading {
        astro::EphmerisTime moment = 0;
        double longitude = 0;
        std::int32_t code = 0;
        bool filled = false;
    };
    const SunLongitudeReader& sun_;
    std::array<Reading, 4> kept_{};
    std::size_t next_ = 0;
};

SolarCrossing findCrossing(double target, astro::EphmerisTime start, SexagenaryVariant variant, RememberedSun& sun);

SexagenaryPillar pillarOf(std::int64_t index, std::int32_t cycle) {
    SexagenaryPillar p;
    p.index = floorMod(index, cycle);
    p.stem = stemOf(p.index);
    p.branch = branchOf(p.index);
    return p;
}

}  // namespace

std::int32_t floorMod(std::int64_t n, std::int32_t m) {
    std::int64_t r = n % m;
    if (r < 0) r += m;
    return static_cast<std::int32_t>(r);
}

astro::EphmerisTime ephmerisTimeOfDayNumber(double dayNumber) {
    return astro::JulianDaysToAtomicdaysDeltaTime(dayNumber) +
           static_cast<astro::EphmerisTime>(std::llround(dayNumber * 86400.0));
}

double dayNumberOfEphmerisTime(astro::EphmerisTime moment) {
    return static_cast<double>(moment - astro::EphmerisTimeToEphmerisTimeDeltaTime(moment)) / 86400.0;
}

SunLongitudeReader ephemerisSunReader(const std::string& ephemeris, std::uint8_t mode) {
    return [ephemeris, mode](astro::EphmerisTime moment, std::int32_t& code) {
        return astro::PlanetPointDataRead2(moment, 0.0, 0.0, ephemeris, mode, astro::nodeFromFile, 0, 0,
                                           astro::pointSun, code)
            .LP;
    };
}

SolarCrossing FindSolarLongitudeTime(double target, astro::EphmerisTime start, SexagenaryVariant variant,
                                     const SunLongitudeReader& reader) {
    RememberedSun sun(reader);
    return findCrossing(target, start, variant, sun);
}

namespace {

SolarCrossing findCrossing(double target, astro::EphmerisTime start, SexagenaryVariant variant, RememberedSun& sun) {
    SolarCrossing out;
    std::int32_t code = 0;
    if (variant == SexagenaryVariant::FourPillars) {
        astro::EphmerisTime e = start;
        double correction = 0;
        for (int i = 0; i < kSearchRepetitions; ++i) {
            const double off = astro::DC180(sun(e, code) - target);
            note(out.code, code);
            correction = off * kDaysPerDegree * 86400.0;
            e -= static_cast<astro::EphmerisTime>(std::llround(correction));
            if (std::fabs(off) < kSearchTolerance) break;
        }
        if (correction < 0) e += 1;
        out.moment = e;
        out.dayNumber = dayNumberOfEphmerisTime(e);
        return out;
    }
    double t = dayNumberOfEphmerisTime(start);
    t -= astro::DC180(sun(start, code) - target) * kDaysPerDegree;
    note(out.code, code);
    // The first repetition reads the start moment again: its correction lands
    // on the far side of the crossing, from where the next ones come back.
    astro::EphmerisTime next = start;
    for (int i = 0; i < kSearchRepetitions; ++i) {
        const double off = astro::DC180(sun(next, code) - target);
        note(out.code, code);
        t -= off * kDaysPerDegree;
        next = ephmerisTimeOfDayNumber(t);
        if (std::fabs(off) < kSearchTolerance) break;
    }
    out.dayNumber = t;
    out.moment = ephmerisTimeOfDayNumber(t);
    return out;
}

}  // namespace

SexagenaryResult SexagenaryStarEngine(const SexagenaryInput& input, const SunLongitudeReader& reader) {
    RememberedSun sun(reader);
    SexagenaryInput in = input;
    if (in.variant == SexagenaryVariant::FourPillars) {
        in.mode = modeImmediate;
        in.nenshinden = false;
    }
    SexagenaryResult out;
    std::int32_t code = 0;
    const MomentParts m = partsOf(in);
    const double shift = kDayShift + in.longitude / 360.0;
    const double d = m.day + shift;

    const double lambda = sun(m.et, code);
    note(out.code, code);

    // Year: before the Sun's crossing of 315 degrees in the new civil year the
    // pillar keeps the old year. Four Pillars reads 1 January at 00:00, which
    // the Sun passes again on 31 December of a leap year: only January and
    // February can lie before that crossing.
    const astro::EphmerisTime jan1 = in.variant == SexagenaryVariant::FourPillars
                                         ? astro::YYMMDDHHMSSCtoEphmerisTime(m.year, 1, 1, 0, 0, 0, in.zone, 0)
                                         : civilMoment(in, m, m.year, 1, 1);
    const double lambda1 = sun(jan1, code);
    note(out.code, code);
    const std::int64_t y = static_cast<std::int64_t>(m.year);
    const bool earlyInYear = in.variant != SexagenaryVariant::FourPillars || m.month <= 2;
    const std::int64_t yearOfPillar = (earlyInYear && lambda < 315 && lambda >= lambda1) ? y - 1 : y;
    SexagenaryPillar& year = out.pillars[pillarYear];
    year = pillarOf(yearOfPillar + 116, 180);
    year.star = in.nenshinden ? fallingStar(year.index + 6) : fallingStar(year.index - 1);

    // Month: k counts the Sun's 30-degree steps from 285 degrees; the days of
    // January before 285 degrees belong to the previous year's 子 month.
    const std::int64_t k = astro::Trunc(astro::DC360(lambda - 285) / 30);
    const std::int64_t monthYear = (m.month == 1 && k == 11) ? y - 1 : y;
    SexagenaryPillar& month = out.pillars[pillarMonth];
    month = pillarOf((monthYear + 116) * 12 + k + 1, 180);
    month.star = fallingStar(month.index - 1);

    // Day.
    const std::int64_t dayFloor = floorDay(d);
    SexagenaryPillar& day = out.pillars[pillarDay];
    day = pillarOf(dayFloor + 50, 60);

    // Day star and direction.
    auto dayIndexOf = [&](double s) { return floorMod(floorDay(s + shift) + 50, 60); };
    auto kasshiOnOrBefore = [&](double s, std::int32_t r) { return floorDay(s + shift) - r; };
    if (in.mode == modeImmediate) {
        out.direction = (lambda > 90 && lambda < 270) ? 1 : 0;
        double target;
        if (in.variant == SexagenaryVariant::FourPillars)
            target = out.direction == 1 ? 90 : 270;  // the solstice that began the half
        else
            target = out.direction == 1 ? 270 : 90;  // the coming solstice
        const SolarCrossing s = findCrossing(target, m.et, in.variant, sun);
        note(out.code, s.code);
        const std::int32_t r = dayIndexOf(s.dayNumber);
        std::int64_t b = kasshiOnOrBefore(s.dayNumber, r);
        if (r >= 30) b += 60;
        const std::int64_t n = floorDay(d - static_cast<double>(b));
        day.star = out.direction == 1 ? fallingStar(n) : risingStar(n);
    } else {
        const double targets[4] = {90, 270, 90, 270};
        const double years[4] = {m.year - 1, m.year - 1, m.year, m.year};
        const double months[4] = {6, 12, 6, 12};
        std::int64_t bounds[4];
        std::int64_t leaps[4] = {0, 0, 0, 0};
        for (int i = 0; i < 4; ++i) {
            const SolarCrossing s =
                findCrossing(targets[i], civilMoment(in, m, years[i], months[i], 21), in.variant, sun);
            note(out.code, s.code);
            const std::int32_t r = dayIndexOf(s.dayNumber);
            const std::int64_t a = kasshiOnOrBefore(s.dayNumber, r);
            std::int64_t b = a;
            if (in.mode == modeNearestLeap) {
                if (r >= 31) {
                    b = a + 60;
                } else if (r >= 28) {
                    b = a + 30;
                    leaps[i] = 30;
                }
            } else if (in.mode == modeNearest) {
                if (r >= 30) b = a + 60;
            } else {
                b = a + 60;
            }
            bounds[i] = b;
        }
        auto count = [&](int i) { return floorDay(d - static_cast<double>(bounds[i])) - leaps[i]; };
        if (d < static_cast<double>(bounds[1])) {
            out.direction = 1;
            day.star = fallingStar(count(0));
        } else if (d < static_cast<double>(bounds[2])) {
            out.direction = 0;
            day.star = risingStar(count(1));
        } else if (d < static_cast<double>(bounds[3])) {
            out.direction = 1;
            day.star = fallingStar(count(2));
        } else {
            out.direction = 0;
            day.star = risingStar(count(3));
        }
    }

    // Hour: double-hours from 23:00 local mean time.
    const std::int64_t h = floorDay((d - static_cast<double>(dayFloor)) * 12);
    SexagenaryPillar& hour = out.pillars[pillarHour];
    hour = pillarOf(h + 12 * day.index, 180);
    hour.star = out.direction == 1 ? fallingStar(hour.index) : risingStar(hour.index);
    return out;
}

}  // namespace eastern
