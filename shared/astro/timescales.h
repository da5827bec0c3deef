// Time scales and calendar: civil dates and clock times in a time zone,
// modified Julian days, terrestrial time as a whole count of seconds
// (EphmerisTime), delta T with the built-in leap seconds, and field-wise
// stepping of a date and time.
//
// Values used throughout:
//  - calendar flag: 0 Gregorian, 1 Julian, for every date of the call
//    whatever its year (no change of calendar in 1582); years are
//    astronomical (year 0 precedes year 1);
//  - zone offset: the civil time's offset from universal time in days,
//    east positive (Japan 9/24 = 0.375); subtracted on the way from civil
//    time to a day number or moment, added on the way back;
//  - modified Julian day: days since 1858-11-17 00:00 (2000-01-01 00:00 is
//    51544), universal time unless said otherwise;
//  - DYDT: a date Double |year| x 10000 + month x 100 + day, negated for
//    negative years, and a time Double hhnnss, both civil time of the zone
//    named by the call;
//  - fields: year, month, day, hours, minutes, seconds as Doubles holding
//    whole numbers;
//  - EphmerisTime: seconds of terrestrial time since modified Julian day 0;
//    a civil moment is its universal-time day number x 86400 plus delta T,
//    rounded; a leap second (23:59:60 UTC) has its own value from the
//    leap-second table.
//
// The routines keep no state and report no errors: every input gives a
// value. They are safe to call from any thread. (EphmerisTimeToEphmerisTime-
// DeltaTime keeps its last answer per thread, which shows in no result.)
#pragma once

#include <cstdint>

namespace astro {

using EphmerisTime = std::int64_t;

// The moments the time scales serve: about three million years either side
// of modified Julian day 0, far beyond any date of use. Every routine of the
// core that takes a moment clamps it to this range before any arithmetic,
// so that no moment, however extreme, overflows (it reads as the limit).
constexpr EphmerisTime momentLimit = 100000000000000;  // seconds
constexpr EphmerisTime clampMoment(EphmerisTime moment) {
    return moment < -momentLimit ? -momentLimit : moment > momentLimit ? momentLimit : moment;
}

// Leap-second tables. Data symbols with C linkage, so that the shared
// library exports them under these names in C layout; the rows past
// Maxuruubyoudata are zero and are room for rows appended at run time.
extern "C" {
// Days in the months before the end of month m (m = 0..12), [m][leap index].
extern const double tn[13][2];
// Length of month m (row 0 is 0), [m][leap index].
extern const double tn2[13][2];
// Leap-second rows: moment (EphmerisTime), year, month, day, hours, minutes,
// seconds (UTC, Gregorian), TT - UTC in whole seconds from that moment on.
// Row 0 is 1972-01-01 00:00:00; rows 1..27 are the inserted seconds 23:59:60.
extern std::int64_t UruubyouTDT[101][8];
// The month (yyyymm) at whose start each row of UruubyouTDT takes effect.
extern double uruubyoudata[101];
// Index of the last filled row of both tables.
extern std::int32_t Maxuruubyoudata;
}

// Uruu: whether year is a leap year; flag 0 Gregorian, any other Julian.
// Negative years follow the same rules (0 and -4 are leap years in both
// calendars, -100 only in the Julian one).
bool Uruu(double year, std::int32_t calendarFlag);

// YYMMDDtoJuliandays: modified Julian day of 00:00 of a calendar date.
// The day enters linearly (day 0 is the last day of the previous month, a
// fraction of a day carries through); months 13 and 14 are January and
// February of the following year, months -9..0 those of the previous one.
double YYMMDDtoJuliandays(double year, double month, double day, std::int32_t calendarFlag);

// YYMMDDHHMSSCtoJuliandays: modified Julian day (universal time) of civil
// fields in a zone.
double YYMMDDHHMSSCtoJuliandays(double year, double month, double day, double hours, double minutes, double seconds,
                                double zone, std::int32_t calendarFlag);

// DYDTtoJuliandays: modified Julian day (universal time) of a civil DYDT.
double DYDTtoJuliandays(double date, double time, double zone, std::int32_t calendarFlag);

// JuliandaystoDYDT: civil fields and DYDT of a day number.
//   Given:    dayNumber     modified Julian day (universal time)
//             zone          zone offset (days, east positive)
//             calendarFlag  0 Gregorian, 1 Julian
//   Returned: year .. seconds  civil fields in the zone (whole numbers)
//             date, time    the same as DYDT
//   Returns:  0
//   Notes:
//   1. Seconds are cut, never rounded up: 0.9 s after 12:34:56 is 123456.
//   2. A day number less than 1e-10 day (8.64 microseconds) below a whole
//      second counts as that second, so that sums such as hours / 24 - zone
//      that land a hair low are not cut to the second before; just below
//      midnight at the end of a month that is 00:00:00 of the next month's
//      first day.
std::int32_t JuliandaystoDYDT(double dayNumber, double zone, std::int32_t calendarFlag, double& year, double& month,
                              double& day, double& hours, double& minutes, double& seconds, double& date, double& time);

// JDplusYYMMDDHHMSSC: modified Julian day (universal time) of a civil DYDT
// stepped field by field (one borrow or carry per field; month offsets
// -12..+12). The day of the month is kept when the month or year changes
// and runs on (January 31 plus one month is March 2 or 3).
double JDplusYYMMDDHHMSSC(double date, double time, double years, double months, double days, double hours,
                          double minutes, double seconds, double zone, std::int32_t calendarFlag);

// ETplusYYMMDDHHMSSC: a moment stepped field by field in the civil time of
// a zone, as JDplusYYMMDDHHMSSC steps a day number. With all offsets zero
// the moment comes back normalised through its civil fields.
EphmerisTime ETplusYYMMDDHHMSSC(EphmerisTime moment, double years, double months, double days, double hours,
                                double minutes, double seconds, double zone, std::int32_t calendarFlag);

// EphmerisTimeToYYMMDDHHMSSCDYDT: civil fields and DYDT of a moment.
//   Given:    moment        EphmerisTime (seconds of TT since MJD 0)
//             zone          zone offset (days, east positive)
//             calendarFlag  0 Gregorian, 1 Julian
//   Returned: year .. seconds  civil fields in the zone; second 60 during a
//                           leap second
//             date, time    the same as DYDT
//   Notes:
//   1. The exact inverse of YYMMDDHHMSSCtoEphmerisTime: every civil second
//      comes back from its moment, except the few that share a moment with
//      another where delta T falls (notes in timescales.cpp).
//   2. A moment that no civil second has (inside a forward jump of delta T)
//      shows as the last civil second before it.
void EphmerisTimeToYYMMDDHHMSSCDYDT(EphmerisTime moment, double zone, std::int32_t calendarFlag, double& year,
                                    double& month, double& day, double& hours, double& minutes, double& seconds,
                                    double& date, double& time);

// YYMMDDHHMSSCtoEphmerisTime: moment of civil fields.
//   Given:    year .. seconds  civil fields in the zone; fields beyond their
//                           range run on linearly
//             zone          zone offset (days, east positive)
//             calendarFlag  0 Gregorian, 1 Julian
//   Returns:  EphmerisTime: universal-time day number x 86400 + delta T,
//             rounded, checked by the reverse conversion (a second shown
//             one or two off, counted round the minute, is moved onto the
//             entered one)
//   Notes:
//   1. Second 60 of 23:59 of a leap-second day (after the zone is applied,
//      in either calendar) gives that leap second's moment from UruubyouTDT.
EphmerisTime YYMMDDHHMSSCtoEphmerisTime(double year, double month, double day, double hours, double minutes,
                                        double seconds, double zone, std::int32_t calendarFlag);

// DYDTtoEphmerisTime: moment of a civil DYDT in a zone.
EphmerisTime DYDTtoEphmerisTime(double date, double time, double zone, std::int32_t calendarFlag);

// JulianDaysToAtomicdaysDeltaTime: delta T (TT - UT) of a day number.
//   Given:    dayNumber  modified Julian day (universal time)
//   Returns:  delta T in whole seconds (rounded, halves to even) by the
//             suite's model: polynomials in the day number before 1600,
//             interpolated yearly nodes 1600 to 1970, 41 s in 1971, the
//             whole seconds of TT - UTC by half-year 1972 to 2021, and
//             polynomials in the decimal year (taken at mid-month) after.
//   Notes:
//   1. The 1972 to 2021 values are part of the model, not read from
//      UruubyouTDT; with a new leap second both need the new value.
std::int64_t JulianDaysToAtomicdaysDeltaTime(double dayNumber);

// EphmerisTimeToEphmerisTimeDeltaTime: delta T in whole seconds of the
// universal time of a moment.
std::int64_t EphmerisTimeToEphmerisTimeDeltaTime(EphmerisTime moment);

// ChangeChihouji: civil fields shifted by a zone offset.
//   Given:    zone          zone offset (days, east positive), -24..+24 hours
//             calendarFlag  0 Gregorian, 1 Julian (month lengths)
//   Given and returned: year .. seconds  the civil fields
//   Notes:
//   1. Whole hours are the offset's hours rounded down (-3.5 h is -4 h and
//      +30 min); one borrow or carry per field; the seconds, 60 included,
//      are not changed.
//   2. An offset of whole minutes moves the clock by whole minutes even
//      where its value in days is not exact in binary.
void ChangeChihouji(double zone, std::int32_t calendarFlag, double& year, double& month, double& day, double& hours,
                    double& minutes, double& seconds);

}  // namespace astro
