/*
 * Builds the shipped lunar-month table and the sectional-term times from the Swiss Ephemeris Sun
 * and Moon. newMoonNear and solarTerm find moments, jstDay turns them into JST civil days, and
 * monthsByRule numbers the months between two winter solstices by those days. lunarTable joins the
 * CSV months up to 2100 with the rule's months from 2101. It first checks that the rule's first
 * month of 2101 starts where the data closes, then tableEntries turns the months into lengths and
 * markers, and tableText and termsText write the results as CR LF lines.
 */
#include "lunar_rule.h"

#include <swephexp.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace lunartables {

namespace {

// SEFLG_SPEED makes swe_calc_ut also fill x[3], the longitude speed in degrees per day, which
// newMoonNear divides by.
constexpr int kFlags = SEFLG_SWIEPH | SEFLG_SPEED;
constexpr double kJstOffset = 9.0 / 24.0;
constexpr double kSynodicMonth = 29.530589;

double longitudeOf(int body, double jdUt, double* speed = nullptr) {
    double x[6];
    char err[AS_MAXCH];
    if (swe_calc_ut(jdUt, body, kFlags, x, err) < 0) throw std::runtime_error(err);
    if (speed) *speed = x[3];
    return x[0];
}

// std::fmod keeps the sign, so -350 stays -350 and then becomes 10, while 350 becomes -10; the
// result lies in [-180, 180).
double signedDiff(double a) {
    a = std::fmod(a, 360.0);
    if (a >= 180) a -= 360;
    if (a < -180) a += 360;
    return a;
}

}  // namespace

std::int64_t jstDay(double jd) { return static_cast<std::int64_t>(std::floor(jd + 0.5 + kJstOffset)); }

// Newton steps on the Sun–Moon elongation: each step is the wrapped elongation over the relative
// speed, about 12 degrees a day, so 24 degrees moves jd back about two days. Wrapping to ±180
// makes it settle on the nearest conjunction; after 20 steps the last estimate is returned even if
// it has not converged.
double newMoonNear(double jd) {
    for (int i = 0; i < 20; ++i) {
        double vs = 0, vm = 0;
        const double s = longitudeOf(SE_SUN, jd, &vs);
        const double m = longitudeOf(SE_MOON, jd, &vm);
        const double step = signedDiff(m - s) / (vm - vs);
        jd -= step;
        if (std::fabs(step) < 1e-7) break;
    }
    return jd;
}

double solarTerm(double longitude, double startJd) {
    char err[AS_MAXCH];
    const double t = swe_solcross_ut(longitude, startJd, SEFLG_SWIEPH, err);
    // swe_solcross_ut signals an error by returning a time before startJd.
    if (t < startJd) throw std::runtime_error(err);
    return t;
}

std::array<double, 12> sectionalTerms(int year) {
    std::array<double, 12> out{};
    // 小寒 falls on 5 or 6 January: start on 1 January.
    double start = swe_julday(year, 1, 1, 0.0, SE_GREG_CAL);
    for (int i = 0; i < 12; ++i) {
        // 285 + 30 * 11 = 615 wraps to 255; each search starts one day after the previous term, so
        // the crossings come out in time order.
        out[static_cast<std::size_t>(i)] = solarTerm(std::fmod(285.0 + 30.0 * i, 360.0), start);
        start = out[static_cast<std::size_t>(i)] + 1;
    }
    return out;
}

std::vector<LunarMonth> monthsFromCsv(const std::string& path, int first, int last) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<LunarMonth> out;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream ss(line);
        std::string cell;
        while (std::getline(ss, cell, ',')) cells.push_back(cell);
        if (cells.size() < 3) continue;
        const int year = std::stoi(cells[0]);
        // Rows of last + 1 are read only for their first month, which is returned at once as the
        // close of the run.
        if (year < first || year > last + 1) continue;
        const int leapAfter = cells[1] == "NA" ? 0 : std::stoi(cells[1]);
        int number = 0;
        for (std::size_t k = 2; k < cells.size(); ++k) {
            if (cells[k] == "NA" || cells[k].empty()) continue;
            LunarMonth m;
            m.year = year;
            m.start = std::stoll(cells[k]);
            // Column 2 is position 1. With leapAfter 4, positions 1 to 4 are months 1 to 4,
            // position 5 is 閏4 and position 6 is month 5.
            const int position = static_cast<int>(k) - 1;  // 1-based position in the year
            if (leapAfter != 0 && position == leapAfter + 1) {
                m.leap = true;
                m.month = leapAfter;
            } else {
                m.month = ++number;
            }
            out.push_back(m);
            if (year == last + 1) return out;  // the closing month
        }
    }
    return out;
}

std::vector<LunarMonth> monthsByRule(int first, int last) {
    std::vector<LunarMonth> out;
    // Month 11 of lunar year y holds the winter solstice of civil year y.
    auto solsticeDay = [](int y) { return jstDay(solarTerm(270.0, swe_julday(y, 12, 1, 0.0, SE_GREG_CAL))); };
    // Each pass adds month 11 of y up to the month before month 11 of y + 1; the closing new moon
    // is not added here but becomes month 11 of the next pass.
    for (int y = first - 1; y < last; ++y) {
        const std::int64_t s0 = solsticeDay(y), s1 = solsticeDay(y + 1);
        // Month starts from the one holding s0 to the one holding s1.
        double nm = newMoonNear(swe_julday(y, 12, 1, 0.0, SE_GREG_CAL) + 10.0);
        while (jstDay(nm) > s0) nm = newMoonNear(nm - kSynodicMonth);
        while (jstDay(newMoonNear(nm + kSynodicMonth)) <= s0) nm = newMoonNear(nm + kSynodicMonth);
        // New moons are gathered while their JST day is at most s1, so count comes out as 12, or
        // 13 when a leap month is due.
        std::vector<double> moons{nm};
        for (;;) {
            const double next = newMoonNear(moons.back() + kSynodicMonth);
            if (jstDay(next) > s1) break;
            moons.push_back(next);
        }
        // moons[0] starts month 11 of y, moons.back() month 11 of y + 1.
        const int count = static_cast<int>(moons.size()) - 1;  // months between
        std::vector<bool> hasPrincipal(static_cast<std::size_t>(count), false);
        for (int k = 0; k < count; ++k) {
            const std::int64_t a = jstDay(moons[static_cast<std::size_t>(k)]);
            const std::int64_t b = jstDay(moons[static_cast<std::size_t>(k + 1)]);
            // Principal terms after the start of the month (at most two can fall in it).
            double t = moons[static_cast<std::size_t>(k)] - 2;
            const double lon = longitudeOf(SE_SUN, t);
            // The search starts two days before the new moon, so a term on the month's first day
            // but before the conjunction still counts. The first target is the next multiple of 30
            // above the Sun's longitude (283 gives 300), and fmod wraps 390 to 30.
            double target = std::floor(lon / 30.0 + 1) * 30.0;
            for (int j = 0; j < 3; ++j) {
                const double term = solarTerm(std::fmod(target, 360.0), t);
                const std::int64_t d = jstDay(term);
                // Days are compared, not moments: a term on day b belongs to the next month, and a
                // term on day a belongs to this one.
                if (d >= b) break;
                if (d >= a) hasPrincipal[static_cast<std::size_t>(k)] = true;
                t = term + 1;
                target += 30;
            }
        }
        int leapIndex = -1;
        if (count == 13)
            for (int k = 0; k < count; ++k)
                if (!hasPrincipal[static_cast<std::size_t>(k)]) {
                    leapIndex = k;
                    break;
                }
        // At k = 0 the month stays 11 of year y; later ordinary months count on, and after 12
        // comes month 1 of y + 1.
        int month = 11, year = y;
        for (int k = 0; k < count; ++k) {
            LunarMonth m;
            m.start = jstDay(moons[static_cast<std::size_t>(k)]);
            if (k == leapIndex) {
                m.leap = true;
                // The leap month takes the number and year of the month just appended, so 閏11 of
                // 2033 follows 11 of 2033.
                const LunarMonth& before = out.back();
                m.month = before.month;
                m.year = before.year;
            } else {
                if (k > 0) {
                    if (++month == 13) {
                        month = 1;
                        ++year;
                    }
                }
                m.month = month;
                m.year = year;
            }
            out.push_back(m);
        }
    }
    return out;
}

// The last month is read only for its start, which closes the month before it; a leap month's 0
// comes before its own length.
std::vector<std::int32_t> tableEntries(const std::vector<LunarMonth>& months) {
    std::vector<std::int32_t> out;
    for (std::size_t i = 0; i + 1 < months.size(); ++i) {
        if (months[i].leap) out.push_back(0);
        out.push_back(static_cast<std::int32_t>(months[i + 1].start - months[i].start));
    }
    return out;
}

std::vector<std::int32_t> lunarTable(const std::string& csvPath) {
    std::vector<LunarMonth> months = monthsFromCsv(csvPath, 1600, 2100);
    // Drop the data's closing month: the rule's months go on from it.
    const LunarMonth close = months.back();
    months.pop_back();
    std::vector<LunarMonth> computed = monthsByRule(2101, 2130);
    std::size_t from = 0;
    while (from < computed.size() && computed[from].year < 2101) ++from;
    // monthsByRule(2101, 2130) begins at month 11 of 2100, so the months before 2101 are skipped,
    // and the first month left must be month 1 starting on the closing month's day.
    if (from == computed.size() || computed[from].start != close.start || computed[from].month != 1)
        throw std::runtime_error("the rule's first month of 2101 does not continue the calendar data");
    months.insert(months.end(), computed.begin() + static_cast<std::ptrdiff_t>(from), computed.end());
    std::vector<std::int32_t> entries = tableEntries(months);
    if (entries.size() < kTableEntries) throw std::runtime_error("too few months computed");
    // Keep whole months only: no marker without its month at the end.
    entries.resize(kTableEntries);
    // After resize, the last kept entry may be a 0 marker whose month was cut off; that case is
    // refused.
    if (entries.back() == 0) throw std::runtime_error("the table would end on a marker");
    return entries;
}

std::string tableText(const std::vector<std::int32_t>& entries) {
    std::string out;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        out += std::to_string(entries[i]);
        out += (i % 12 == 11 || i + 1 == entries.size()) ? "\r\n" : " ";
    }
    return out;
}

std::string termsText(int firstYear, int lastYear) {
    std::string out;
    char buf[32];
    for (int y = firstYear; y <= lastYear; ++y) {
        const std::array<double, 12> t = sectionalTerms(y);
        for (std::size_t i = 0; i < 12; ++i) {
            // Six decimals of a Julian day resolve about 0.09 seconds.
            std::snprintf(buf, sizeof buf, "%.6f", t[i]);
            out += buf;
            out += i == 11 ? "\r\n" : " ";
        }
    }
    return out;
}

}  // namespace lunartables
