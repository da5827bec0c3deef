// Time scales and calendar (see timescales.h for the values used).
#include "timescales.h"

#include <algorithm>
#include <cmath>

#include "constants.h"
#include "rounding.h"

// The tables are data symbols of the shared library as well: give their
// definitions default visibility so that it exports them.
#define KEB32_EXPORTED_DATA __attribute__((visibility("default")))

namespace astro {

extern "C" {

KEB32_EXPORTED_DATA extern const double tn[13][2] = {
    {0, 0},     {31, 31},   {59, 60},   {90, 91},   {120, 121}, {151, 152}, {181, 182},
    {212, 213}, {243, 244}, {273, 274}, {304, 305}, {334, 335}, {365, 366},
};

KEB32_EXPORTED_DATA extern const double tn2[13][2] = {
    {0, 0},   {31, 31}, {28, 29}, {31, 31}, {30, 30}, {31, 31}, {30, 30},
    {31, 31}, {31, 31}, {30, 30}, {31, 31}, {30, 30}, {31, 31},
};

// Leap seconds announced by the IERS (Bulletin C) up to the one at the end
// of 2016. A row's moment is (modified Julian day of the following day) x
// 86400 + its TT - UTC - 1. To add a leap second: append its row and its
// month to uruubyoudata, raise Maxuruubyoudata, and extend the TT - UTC
// values of the delta T model below.
KEB32_EXPORTED_DATA std::int64_t UruubyouTDT[101][8] = {
    {3569788842, 1972, 1, 1, 0, 0, 0, 42},      {3585513642, 1972, 6, 30, 23, 59, 60, 43},  //  1
    {3601411243, 1972, 12, 31, 23, 59, 60, 44},                                             //  2
    {3632947244, 1973, 12, 31, 23, 59, 60, 45},                                             //  3
    {3664483245, 1974, 12, 31, 23, 59, 60, 46},                                             //  4
    {3696019246, 1975, 12, 31, 23, 59, 60, 47},                                             //  5
    {3727641647, 1976, 12, 31, 23, 59, 60, 48},                                             //  6
    {3759177648, 1977, 12, 31, 23, 59, 60, 49},                                             //  7
    {3790713649, 1978, 12, 31, 23, 59, 60, 50},                                             //  8
    {3822249650, 1979, 12, 31, 23, 59, 60, 51},                                             //  9
    {3869510451, 1981, 6, 30, 23, 59, 60, 52},                                              // 10
    {3901046452, 1982, 6, 30, 23, 59, 60, 53},                                              // 11
    {3932582453, 1983, 6, 30, 23, 59, 60, 54},                                              // 12
    {3995740854, 1985, 6, 30, 23, 59, 60, 55},                                              // 13
    {4074710455, 1987, 12, 31, 23, 59, 60, 56},                                             // 14
    {4137868856, 1989, 12, 31, 23, 59, 60, 57},                                             // 15
    {4169404857, 1990, 12, 31, 23, 59, 60, 58},                                             // 16
    {4216665658, 1992, 6, 30, 23, 59, 60, 59},                                              // 17
    {4248201659, 1993, 6, 30, 23, 59, 60, 60},                                              // 18
    {4279737660, 1994, 6, 30, 23, 59, 60, 61},                                              // 19
    {4327171261, 1995, 12, 31, 23, 59, 60, 62},                                             // 20
    {4374432062, 1997, 6, 30, 23, 59, 60, 63},                                              // 21
    {4421865663, 1998, 12, 31, 23, 59, 60, 64},                                             // 22
    {4642790464, 2005, 12, 31, 23, 59, 60, 65},                                             // 23
    {4737484865, 2008, 12, 31, 23, 59, 60, 66},                                             // 24
    {4847817666, 2012, 6, 30, 23, 59, 60, 67},                                              // 25
    {4942425667, 2015, 6, 30, 23, 59, 60, 68},                                              // 26
    {4989945668, 2016, 12, 31, 23, 59, 60, 69},                                             // 27
};

KEB32_EXPORTED_DATA double uruubyoudata[101] = {
    197201, 197207, 197301, 197401, 197501, 197601, 197701, 197801, 197901, 198001, 198107, 198207, 198307, 198507,
    198801, 199001, 199101, 199207, 199307, 199407, 199601, 199707, 199901, 200601, 200901, 201207, 201507, 201701,
};

KEB32_EXPORTED_DATA std::int32_t Maxuruubyoudata = 27;

}  // extern "C"

namespace {

int leapIndex(double year, std::int32_t calendarFlag) { return Uruu(year, calendarFlag) ? 1 : 0; }

// Length of a month from tn2. A month outside 0..12 lies outside the range
// of the routines (see timescales.h) and reads as row 0.
double monthLength(double month, int leap) {
    const std::int32_t i = Floor(month);
    return (i >= 0 && i <= 12) ? tn2[i][leap] : tn2[0][leap];
}

// The date Double split into year, month and day; fractions carry through.
void splitDate(double date, double& year, double& month, double& day) {
    const double a = std::fabs(date);
    const double y = Floor(a / 10000.0);
    const double rest = a - y * 10000.0;
    month = Floor(rest / 100.0);
    day = rest - month * 100.0;
    year = date < 0 ? -y : y;
}

// The time Double split into hours, minutes and seconds.
void splitTime(double time, double& hours, double& minutes, double& seconds) {
    hours = Floor(time / 10000.0);
    const double rest = time - hours * 10000.0;
    minutes = Floor(rest / 100.0);
    seconds = rest - minutes * 100.0;
}

double composeDate(double year, double month, double day) {
    const double a = std::fabs(year) * 10000.0 + month * 100.0 + day;
    return year < 0 ? -a : a;
}

double composeTime(double hours, double minutes, double seconds) { return hours * 10000.0 + minutes * 100.0 + seconds; }

// Field-wise step shared by JDplusYYMMDDHHMSSC and ETplusYYMMDDHHMSSC: each
// field takes its offset and makes at most one borrow or carry into the
// next larger field.
void stepFields(double& year, double& month, double& day, double& hours, double& minutes, double& seconds,
                double dYears, double dMonths, double dDays, double dHours, double dMinutes, double dSeconds,
                std::int32_t calendarFlag) {
    seconds += dSeconds;
    if (seconds < 0) {
        seconds += 60;
        minutes -= 1;
    } else if (seconds >= 60) {
        seconds -= 60;
        minutes += 1;
    }
    minutes += dMinutes;
    if (minutes < 0) {
        minutes += 60;
        hours -= 1;
    } else if (minutes >= 60) {
        minutes -= 60;
        hours += 1;
    }
    hours += dHours;
    if (hours < 0) {
        hours += 24;
        day -= 1;
    } else if (hours > 23) {
        hours -= 24;
        day += 1;
    }
    day += dDays;
    if (day < 1) {
        month -= 1;
        if (month < 1) {
            month += 12;
            year -= 1;
        }
        day += monthLength(month, leapIndex(year, calendarFlag));
    }
    const double length = monthLength(month, leapIndex(year, calendarFlag));
    if (day > length) {
        day -= length;
        month += 1;
        if (month > 12) {
            month -= 12;
            year += 1;
        }
    }
    month += dMonths;
    if (month < 1) {
        month += 12;
        year -= 1;
    } else if (month > 12) {
        month -= 12;
        year += 1;
    }
    year += dYears;
}

// Delta T nodes (year, seconds) of 1600 to 1971, interpolated linearly.
struct DeltaTNode {
    std::int16_t year;
    std::int16_t seconds;
};
constexpr DeltaTNode deltaTNodes[] = {
    {1600, 80}, {1605, 78}, {1610, 75}, {1615, 73}, {1620, 70}, {1625, 68}, {1630, 65}, {1635, 52}, {1640, 43},
    {1645, 36}, {1650, 30}, {1655, 26}, {1660, 20}, {1665, 16}, {1670, 10}, {1675, 6},  {1680, 1},  {1685, -2},
    {1690, -3}, {1695, -4}, {1700, -3}, {1705, -3}, {1710, -2}, {1715, -1}, {1720, 0},  {1725, 1},  {1730, 1},
    {1735, 3},  {1740, 3},  {1745, 5},  {1750, 5},  {1755, 6},  {1760, 8},  {1765, 9},  {1770, 9},  {1775, 11},
    {1780, 11}, {1785, 12}, {1792, 11}, {1796, 10}, {1799, 9},  {1803, 8},  {1811, 9},  {1821, 8},  {1824, 7},
    {1826, 6},  {1829, 5},  {1831, 4},  {1833, 3},  {1843, 4},  {1848, 5},  {1854, 6},  {1863, 5},  {1865, 4},
    {1867, 3},  {1868, 1},  {1869, 0},  {1871, -1}, {1872, -2}, {1873, -3}, {1874, -4}, {1876, -5}, {1877, -6},
    {1885, -7}, {1889, -6}, {1890, -7}, {1897, -6}, {1898, -5}, {1899, -4}, {1900, -3}, {1901, -2}, {1902, -1},
    {1903, 1},  {1904, 2},  {1905, 3},  {1906, 5},  {1907, 6},  {1908, 7},  {1909, 9},  {1910, 10}, {1911, 11},
    {1912, 13}, {1913, 14}, {1914, 16}, {1915, 17}, {1916, 18}, {1917, 19}, {1918, 20}, {1919, 21}, {1921, 22},
    {1923, 23}, {1926, 24}, {1941, 25}, {1943, 26}, {1945, 27}, {1947, 28}, {1949, 29}, {1951, 30}, {1954, 31},
    {1957, 32}, {1959, 33}, {1961, 34}, {1964, 35}, {1965, 36}, {1966, 37}, {1968, 38}, {1969, 39}, {1970, 40},
    {1971, 41},
};
constexpr int deltaTNodeCount = sizeof deltaTNodes / sizeof deltaTNodes[0];

// TT - UTC in whole seconds, 1972 to 2021: {January to June, July to December}.
constexpr std::int8_t ttMinusUtc[][2] = {
    {42, 43}, {44, 44}, {45, 45}, {46, 46}, {47, 47}, {48, 48}, {49, 49}, {50, 50},  // 1972-79
    {51, 51}, {51, 52}, {52, 53}, {53, 54}, {54, 54}, {54, 55}, {55, 55}, {55, 55},  // 1980-87
    {56, 56}, {56, 56}, {57, 57}, {58, 58}, {58, 59}, {59, 60}, {60, 61}, {61, 61},  // 1988-95
    {62, 62}, {62, 63}, {63, 63}, {64, 64}, {64, 64}, {64, 64}, {64, 64}, {64, 64},  // 1996-2003
    {64, 64}, {64, 64}, {65, 65}, {65, 65}, {65, 65}, {66, 66}, {66, 66}, {66, 66},  // 2004-11
    {66, 67}, {67, 67}, {67, 67}, {67, 68}, {68, 68}, {69, 69}, {69, 69}, {69, 69},  // 2012-19
    {69, 69}, {70, 70},                                                              // 2020-21
};

// Delta T of 1600 to 1970 by linear interpolation between the nodes around
// year y, at the decimal year t.
double interpolatedDeltaT(double y, double t) {
    int i = deltaTNodeCount - 2;
    while (i > 0 && deltaTNodes[i].year > y) --i;
    const DeltaTNode a = deltaTNodes[i];
    const DeltaTNode b = deltaTNodes[i + 1];
    return a.seconds + (t - a.year) * (b.seconds - a.seconds) / (b.year - a.year);
}

bool isLeapSecondRow(int row) { return row >= 0 && row <= Maxuruubyoudata && row <= 100; }

// The moment of whole universal second u (seconds since modified Julian day
// 0), as the civil-to-moment conversion gives it for an ordinary second.
EphmerisTime momentOfUniversalSecond(std::int64_t u) {
    return u + JulianDaysToAtomicdaysDeltaTime(static_cast<double>(u) / secondsPerDay);
}

// The universal second shown for a moment: the latest whole universal
// second u near the moment whose moment does not exceed it.
//
// Notes:
//  1. This is the exact inverse of momentOfUniversalSecond wherever that is
//     one to one. Inverting delta T year by year instead (holding it, or
//     stretching the terrestrial-time year onto the civil year) misplaces
//     civil seconds wherever delta T does not run linearly through a year:
//     by up to 391 s in year -391 (the model's pieces meet with a jump at
//     -390-01-01), by up to 9 s in the second half of 1599 (the step from
//     89 to 80 s at 1600-01-01), by 3 s from late October 2021 (70 s held
//     for 2021, 73 s from 2022), by up to half a minute a year before -3000.
//     Those seconds then failed to come back from their own moment.
//  2. Where delta T jumps forward (-390-01-01, 1972-01-01, 2022-01-01, most
//     month starts of 2022 on), the moments inside the jump belong to no
//     civil second and show as the last second before it.
//  3. Where delta T falls by k whole seconds, k civil seconds have no
//     moment of their own (theirs are those of neighbouring seconds), much
//     as a negative leap second would skip them, and a moment that two
//     civil seconds share shows as the later one: at 1600-01-01 the last
//     nine seconds of 1599 (89 s to 80 s), a single second wherever the
//     rounded delta T of a falling stretch (-3000 to 1599, parts of 1600 to
//     1902) steps down, and two or three seconds at each month start
//     before -3000.
//  4. The search starts from the delta T of the moment taken as a day
//     number, so it only moves over the few seconds of a step; a jump is
//     crossed by bisection.
std::int64_t universalSecondOfMoment(EphmerisTime e) {
    // Far beyond any date of use the calendar's day numbers leave the 32-bit
    // range of Floor; such moments are shown as at the time scales' limit.
    e = clampMoment(e);
    std::int64_t u = e - JulianDaysToAtomicdaysDeltaTime(static_cast<double>(e) / secondsPerDay);
    EphmerisTime m = momentOfUniversalSecond(u);
    for (int i = 0; i < 64 && m > e; ++i) {
        u -= m - e;
        m = momentOfUniversalSecond(u);
    }
    for (int i = 0; i < 64; ++i) {
        if (m < e) {
            const std::int64_t v = u + (e - m);
            const EphmerisTime mv = momentOfUniversalSecond(v);
            if (mv <= e) {
                u = v;
                m = mv;
                continue;
            }
            // The moments jump past e between u and v.
            std::int64_t lo = u;
            std::int64_t hi = v;
            while (hi - lo > 1) {
                const std::int64_t mid = lo + (hi - lo) / 2;
                if (momentOfUniversalSecond(mid) <= e) {
                    lo = mid;
                } else {
                    hi = mid;
                }
            }
            return lo;
        }
        // m == e: a later second with the same moment wins (note 3).
        const EphmerisTime next = momentOfUniversalSecond(u + 1);
        if (next > e) return u;
        u += 1;
        m = next;
    }
    return u;
}

// Whole-number division rounding toward minus infinity.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

bool Uruu(double year, std::int32_t calendarFlag) {
    auto whole = [](double q) { return q == Floor(q); };
    if (calendarFlag == 0 && whole(year / 100.0)) return whole(year / 400.0);
    return whole(year / 4.0);
}

double YYMMDDtoJuliandays(double year, double month, double day, std::int32_t calendarFlag) {
    if (month < 3) {
        month += 12;
        year -= 1;
    }
    const double f = calendarFlag;
    return Floor(365.25 * year) + (Floor(year / 400.0) - Floor(year / 100.0)) * (1 - f) + Floor(30.59 * (month - 2)) +
           day - 678912 - 2 * f;
}

double YYMMDDHHMSSCtoJuliandays(double year, double month, double day, double hours, double minutes, double seconds,
                                double zone, std::int32_t calendarFlag) {
    return YYMMDDtoJuliandays(year, month, day, calendarFlag) + hours / 24.0 + minutes / 1440.0 +
           seconds / secondsPerDay - zone;
}

double DYDTtoJuliandays(double date, double time, double zone, std::int32_t calendarFlag) {
    double y, m, d, h, n, s;
    splitDate(date, y, m, d);
    splitTime(time, h, n, s);
    return YYMMDDHHMSSCtoJuliandays(y, m, d, h, n, s, zone, calendarFlag);
}

std::int32_t JuliandaystoDYDT(double dayNumber, double zone, std::int32_t calendarFlag, double& year, double& month,
                              double& day, double& hours, double& minutes, double& seconds, double& date,
                              double& time) {
    const double t = dayNumber + zone;
    double y = Floor(Floor(t) * 0.00273790934953 + 1858.877);
    double r = t - YYMMDDtoJuliandays(y, 1, 0, calendarFlag);
    int k = leapIndex(y, calendarFlag);
    // The first estimate is at most a year off; the bound only guards NaN.
    for (int i = 0; i < 8 && (Floor(r) > tn[12][k] || r < 1); ++i) {
        if (Floor(r) > tn[12][k]) y += 1;
        if (r < 1) y -= 1;
        r = t - YYMMDDtoJuliandays(y, 1, 0, calendarFlag);
        k = leapIndex(y, calendarFlag);
    }
    int m = 1;
    while (m < 12 && Floor(r) > tn[m][k]) ++m;
    // The day of the month with the time as fraction, moved forward by
    // 1e-10 day so that a time held a hair below a whole second is not cut
    // to the second before.
    double h = t - YYMMDDtoJuliandays(y, m, 0, calendarFlag) + 0.0000000001;
    double d = Floor(h);
    // That nudge can carry a moment just below midnight across the end of its
    // month: it is then 00:00:00 of the next month's first day, not day 32.
    if (d > tn2[m][k]) {
        d -= tn2[m][k];
        if (++m > 12) {
            m = 1;
            y += 1;
        }
    }
    h = (h - Floor(h)) * 24;
    const double hh = Floor(h);
    h = (h - hh) * 60;
    const double mm = Floor(h);
    const double ss = Floor((h - mm) * 60);
    year = y;
    month = m;
    day = d;
    hours = hh;
    minutes = mm;
    seconds = ss;
    date = composeDate(y, m, d);
    time = composeTime(hh, mm, ss);
    return 0;
}

double JDplusYYMMDDHHMSSC(double date, double time, double years, double months, double days, double hours,
                          double minutes, double seconds, double zone, std::int32_t calendarFlag) {
    const double n = DYDTtoJuliandays(date, time, zone, calendarFlag);
    double y, m, d, h, mi, s, dd, tt;
    JuliandaystoDYDT(n, zone, calendarFlag, y, m, d, h, mi, s, dd, tt);
    stepFields(y, m, d, h, mi, s, years, months, days, hours, minutes, seconds, calendarFlag);
    return YYMMDDHHMSSCtoJuliandays(y, m, d, h, mi, s, zone, calendarFlag);
}

EphmerisTime ETplusYYMMDDHHMSSC(EphmerisTime moment, double years, double months, double days, double hours,
                                double minutes, double seconds, double zone, std::int32_t calendarFlag) {
    moment = clampMoment(moment);
    double y, m, d, h, mi, s, dd, tt;
    EphmerisTimeToYYMMDDHHMSSCDYDT(moment, zone, calendarFlag, y, m, d, h, mi, s, dd, tt);
    const bool step = years != 0 || months != 0 || days != 0 || hours != 0 || minutes != 0 || seconds != 0;
    if (step) {
        stepFields(y, m, d, h, mi, s, years, months, days, hours, minutes, seconds, calendarFlag);
    }
    return YYMMDDHHMSSCtoEphmerisTime(y, m, d, h, mi, s, zone, calendarFlag);
}

namespace {

// The Gregorian year and month of a universal-time day number, as
// JuliandaystoDYDT gives them. The month of the last day number asked about
// is kept with the span of day numbers that surely lie inside it (a
// millionth of a day, 0.09 s, clear of either end, far beyond the 1e-10 day
// by which JuliandaystoDYDT moves a moment before midnight into the next
// month): the delta T of the moments of one reading, of the steps of a
// search and of the iterations below all fall into one month, and a day
// number inside that span needs no calendar conversion. A value of a pure
// function, so no state shows.
void yearAndMonth(double dayNumber, double& year, double& month) {
    struct Month {
        double from = 1, to = 0;  // empty until the first conversion
        double year = 0, month = 0;
    };
    thread_local Month last;
    if (dayNumber >= last.from && dayNumber <= last.to) {
        year = last.year;
        month = last.month;
        return;
    }
    double d, h, mi, s, dd, tt;
    JuliandaystoDYDT(dayNumber, 0, 0, year, month, d, h, mi, s, dd, tt);
    constexpr double margin = 1e-6;
    const double first = YYMMDDtoJuliandays(year, month, 1, 0);
    last = {first + margin, first + monthLength(month, leapIndex(year, 0)) - margin, year, month};
}

}  // namespace

std::int64_t JulianDaysToAtomicdaysDeltaTime(double dayNumber) {
    double y, m;
    yearAndMonth(dayNumber, y, m);
    const double t = y + (m - 0.5) / 12.0;  // decimal year at the middle of the month
    const double u = (t - 1820.0) / 100.0;
    const double c = (dayNumber - deltaTEpochDay) / deltaTCenturyDays;
    double v;
    if (y < -3000) {
        v = -20 + 32 * u * u;
    } else if (y <= -391) {
        v = 532 + 262.5 * c + 35 * c * c;
    } else if (y <= 947) {
        v = 2177 + 495 * c + 42.4 * c * c;
    } else if (y <= 1599) {
        v = 102 + 100 * c + 23.6 * c * c;
    } else if (y <= 1970) {
        v = interpolatedDeltaT(y, t);
    } else if (y <= 1971) {
        v = 41;
    } else if (y <= 2021) {
        v = ttMinusUtc[static_cast<int>(y) - 1972][m >= 7 ? 1 : 0];
    } else if (y <= 2049) {
        v = 62.92 + 0.32217 * (t - 2000) + 0.005589 * (t - 2000) * (t - 2000);
    } else if (y <= 2150) {
        v = -20 + 32 * u * u - 0.5628 * (2150 - t);
    } else {
        v = -20 + 32 * u * u;
    }
    return Round(v);
}

std::int64_t EphmerisTimeToEphmerisTimeDeltaTime(EphmerisTime moment) {
    moment = clampMoment(moment);
    // The chart angles, the light time and the mean node of one reading all
    // ask for the delta T of the same moment: the last answer of this thread
    // is kept (a value of a pure function, so no state shows).
    struct Last {
        EphmerisTime moment;
        std::int64_t deltaT;
        bool set;
    };
    thread_local Last last{0, 0, false};
    if (last.set && last.moment == moment) return last.deltaT;
    std::int64_t d = JulianDaysToAtomicdaysDeltaTime(static_cast<double>(moment) / secondsPerDay);
    for (int i = 0; i < 3; ++i) {
        d = JulianDaysToAtomicdaysDeltaTime(static_cast<double>(moment - d) / secondsPerDay);
    }
    last = {moment, d, true};
    return d;
}

void EphmerisTimeToYYMMDDHHMSSCDYDT(EphmerisTime moment, double zone, std::int32_t calendarFlag, double& year,
                                    double& month, double& day, double& hours, double& minutes, double& seconds,
                                    double& date, double& time) {
    moment = clampMoment(moment);
    double y, m, d, h, mi, s;
    int row = 0;
    while (isLeapSecondRow(row) && UruubyouTDT[row][0] != moment) ++row;
    if (isLeapSecondRow(row)) {
        y = static_cast<double>(UruubyouTDT[row][1]);
        m = static_cast<double>(UruubyouTDT[row][2]);
        d = static_cast<double>(UruubyouTDT[row][3]);
        h = static_cast<double>(UruubyouTDT[row][4]);
        mi = static_cast<double>(UruubyouTDT[row][5]);
        s = static_cast<double>(UruubyouTDT[row][6]);
    } else {
        const std::int64_t u = universalSecondOfMoment(moment);
        const std::int64_t dayNumber = floorDiv(u, 86400);
        const std::int64_t second = u - dayNumber * 86400;
        double dd, tt;
        JuliandaystoDYDT(static_cast<double>(dayNumber), 0, 0, y, m, d, h, mi, s, dd, tt);
        h = static_cast<double>(second / 3600);
        mi = static_cast<double>(second % 3600 / 60);
        s = static_cast<double>(second % 60);
    }
    if (calendarFlag == 1) {
        const double n = YYMMDDtoJuliandays(y, m, d, 0);
        double hj, mij, sj, dd, tt;
        JuliandaystoDYDT(n, 0, 1, y, m, d, hj, mij, sj, dd, tt);
    }
    ChangeChihouji(zone, calendarFlag, y, m, d, h, mi, s);
    year = y;
    month = m;
    day = d;
    hours = h;
    minutes = mi;
    seconds = s;
    date = composeDate(y, m, d);
    time = composeTime(h, mi, s);
}

EphmerisTime YYMMDDHHMSSCtoEphmerisTime(double year, double month, double day, double hours, double minutes,
                                        double seconds, double zone, std::int32_t calendarFlag) {
    // A leap second is entered as second 60 of its minute: compare the
    // universal-time fields with the rows. The rows are Gregorian, so a date
    // of the Julian calendar is compared as its Gregorian date.
    double y = year, m = month, d = day, h = hours, mi = minutes, s = seconds;
    ChangeChihouji(-zone, calendarFlag, y, m, d, h, mi, s);
    if (s == 60 && calendarFlag != 0) {
        const double n = YYMMDDtoJuliandays(y, m, d, calendarFlag);
        double hg, mig, sg, dd, tt;
        JuliandaystoDYDT(n, 0, 0, y, m, d, hg, mig, sg, dd, tt);
    }
    for (int row = 0; isLeapSecondRow(row); ++row) {
        const std::int64_t* r = UruubyouTDT[row];
        if (y == static_cast<double>(r[1]) && m == static_cast<double>(r[2]) && d == static_cast<double>(r[3]) &&
            h == static_cast<double>(r[4]) && mi == static_cast<double>(r[5]) && s == static_cast<double>(r[6])) {
            return r[0];
        }
    }
    const double n = YYMMDDHHMSSCtoJuliandays(year, month, day, hours, minutes, seconds, zone, calendarFlag);
    EphmerisTime e = Round(n * secondsPerDay + static_cast<double>(JulianDaysToAtomicdaysDeltaTime(n)));
    // Correction by the reverse conversion: a second shown one or two off,
    // also across the turn of a minute, is moved onto the entered one. The
    // difference is taken round the minute, so that seconds given beyond 59
    // (3600 s for an hour, which the day number carries linearly) are not
    // pulled back by almost a minute or an hour; for seconds 0 to 60 this is
    // the plain difference, or the difference across the minute's turn.
    double ry, rm, rd, rh, rmi, rs, rdate, rtime;
    EphmerisTimeToYYMMDDHHMSSCDYDT(e, zone, calendarFlag, ry, rm, rd, rh, rmi, rs, rdate, rtime);
    double diff = std::fmod(rs - seconds, 60.0);
    if (diff > 30) {
        diff -= 60;
    } else if (diff <= -30) {
        diff += 60;
    }
    if (diff != 0 && std::fabs(diff) <= 2) e -= Round(diff);
    return e;
}

EphmerisTime DYDTtoEphmerisTime(double date, double time, double zone, std::int32_t calendarFlag) {
    double y, m, d, h, n, s;
    splitDate(date, y, m, d);
    splitTime(time, h, n, s);
    return YYMMDDHHMSSCtoEphmerisTime(y, m, d, h, n, s, zone, calendarFlag);
}

void ChangeChihouji(double zone, std::int32_t calendarFlag, double& year, double& month, double& day, double& hours,
                    double& minutes, double& seconds) {
    (void)seconds;  // the seconds, 60 included, are never changed
    const double zh = zone * 24;
    const double h = Floor(zh);
    double q = (zh - h) * 60;
    // An offset of whole minutes is a whole number of minutes here even when
    // the offset in days is not exact in binary (00:23 is 0.0159722... days):
    // the fields stay whole numbers.
    const double wholeMinutes = static_cast<double>(Round(q));
    if (std::fabs(q - wholeMinutes) < 1e-6) q = wholeMinutes;
    minutes += q;
    hours += h;
    const int k = leapIndex(year, calendarFlag);
    if (minutes < 0) {
        hours -= 1;
        minutes += 60;
    }
    if (hours < 0) {
        day -= 1;
        hours += 24;
    }
    if (day == 0) {
        month -= 1;
        if (month == 0) {
            year -= 1;
            month = 12;
        }
        day = monthLength(month, leapIndex(year, calendarFlag));
    }
    if (minutes > 59) {
        hours += 1;
        minutes -= 60;
    }
    if (hours > 23) {
        day += 1;
        hours -= 24;
    }
    if (day > monthLength(month, k)) {
        month += 1;
        day = 1;
    }
    if (month > 12) {
        year += 1;
        month = 1;
    }
}

}  // namespace astro
