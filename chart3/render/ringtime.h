// The two conversions between a ring's civil date and time and its moment
// that every command of the main window uses, and the date-time steps of
// the natal and transit rings.
//
// A ring (element 0 of NData1 or NData2, or TData) holds its date as
// yyyymmdd (negated for a negative year) and its time as hhnnss, both civil
// time of the basic settings' zone. Every conversion passes the calendar
// flag 0 (Gregorian).
//
// Plain computation: no window code.
#pragma once

#include <cstdint>

#include "shared/astro/timescales.h"
#include "shared/dialogs/natalfiles.h"

namespace chart3 {

// RingMoment: the moment of a civil date and time.
//   Given:    date, time  yyyymmdd, hhnnss (civil time of the zone)
//             zone        zone offset (days, east positive), ddu
//   Returns:  EphmerisTime of that civil moment.
astro::EphmerisTime RingMoment(double date, double time, double zone);
astro::EphmerisTime RingMoment(const dialogs::NatalDataRecord& ring, double zone);

// hasNoDate: true for a ring that was never given a date (Dymd 0, as a new
// tab leaves its second natal ring): there is nothing to compute from it.
inline bool hasNoDate(const dialogs::NatalDataRecord& ring) { return ring.Dymd == 0; }

// A civil date and time pair (yyyymmdd, hhnnss).
struct CivilMoment {
    double date = 0.0;
    double time = 0.0;
};

// RingCivil: the civil date and time of a moment in a zone; the inserted
// second of a leap-second day shows as second 60.
CivilMoment RingCivil(astro::EphmerisTime moment, double zone);

// RingWrite: the civil date and time of a moment into a ring's Dymd and
// Dhms. Names, place and the other fields stay.
void RingWrite(astro::EphmerisTime moment, double zone, dialogs::NatalDataRecord& ring);

// RingWriteWork: the civil date and time of a moment into the main
// window's working pair WorkDate, WorkTime (chartstate.h).
void RingWriteWork(astro::EphmerisTime moment, double zone);

// LeapSecondsBetween: the rows of the leap-second table in use whose
// moment lies strictly between a and b (in either order).
std::int32_t LeapSecondsBetween(astro::EphmerisTime a, astro::EphmerisTime b);

// SteppedMoment: the moment of a civil date and time stepped by whole
// years, days of 86400 s and seconds, keeping the clock time across
// inserted leap seconds.
//   Given:    date, time  the ring's yyyymmdd and hhnnss
//             deltaYear   calendar years (month, day and clock time kept)
//             deltaDate   days of 86400 seconds
//             deltaTime   seconds
//             zone        zone offset (days, east positive)
//   Returns:  the stepped moment.
//   Notes:
//   1. The years go through the calendar; the days and seconds are added
//      to that moment and then corrected by one second for each leap
//      second passed (backwards when deltaDate + deltaTime is negative).
//   2. A step that lands exactly on an inserted second stays there.
astro::EphmerisTime SteppedMoment(double date, double time, std::int64_t deltaYear, std::int64_t deltaDate,
                                  std::int64_t deltaTime, double zone);

// StepRing: SteppedMoment of the ring's date and time written back into
// the ring (RingWrite).
void StepRing(dialogs::NatalDataRecord& ring, std::int64_t deltaYear, std::int64_t deltaDate, std::int64_t deltaTime,
              double zone);

// TransitModeAfterChange: the transit mode a transit command leaves: a
// converse mode (5 and above) becomes 5, any other 0.
constexpr std::uint8_t TransitModeAfterChange(std::uint8_t mode) { return mode >= 5 ? 5 : 0; }

// HourTruncatedTime: the clock time of a civil moment cut to the hour
// (hhnnss with minutes and seconds 0), read back through the day number.
double HourTruncatedTime(double date, double time, double zone);

}  // namespace chart3
