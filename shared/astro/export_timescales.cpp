// C exports of the time scales and calendar routines. The tables are
// exported where they are defined (timescales.cpp).
#include "shared/tavocomm/KEB32tavocomm.h"
#include "timescales.h"

extern "C" {

// The bool result becomes 1 or 0, so C callers get a fixed-width byte.
KEB32_API uint8_t Uruu(double year, int32_t calendarFlag) { return astro::Uruu(year, calendarFlag) ? 1 : 0; }

// The date parts are Doubles and are passed straight through. The calendar flag chooses the
// calendar that astro::YYMMDDtoJuliandays applies.
KEB32_API double YYMMDDtoJuliandays(double year, double month, double day, int32_t calendarFlag) {
    return astro::YYMMDDtoJuliandays(year, month, day, calendarFlag);
}

// Like YYMMDDtoJuliandays, with the time of day and a zone added. Every argument goes to the astro
// routine unchanged.
KEB32_API double YYMMDDHHMSSCtoJuliandays(double year, double month, double day, double hours, double minutes,
                                          double seconds, double zone, int32_t calendarFlag) {
    return astro::YYMMDDHHMSSCtoJuliandays(year, month, day, hours, minutes, seconds, zone, calendarFlag);
}

// Takes the date and time in their DYDT form instead of separate parts.
KEB32_API double DYDTtoJuliandays(double date, double time, double zone, int32_t calendarFlag) {
    return astro::DYDTtoJuliandays(date, time, zone, calendarFlag);
}

// Each result is written through its pointer, so every pointer must point at a writable double.
// The integer result of the astro routine is returned as it is.
KEB32_API int32_t JuliandaystoDYDT(double dayNumber, double zone, int32_t calendarFlag, double* year, double* month,
                                   double* day, double* hours, double* minutes, double* seconds, double* date,
                                   double* time) {
    return astro::JuliandaystoDYDT(dayNumber, zone, calendarFlag, *year, *month, *day, *hours, *minutes, *seconds,
                                   *date, *time);
}

// Adds a span given in years down to seconds to a DYDT date and time. The sum comes back as the
// astro routine's Double.
KEB32_API double JDplusYYMMDDHHMSSC(double date, double time, double years, double months, double days, double hours,
                                    double minutes, double seconds, double zone, int32_t calendarFlag) {
    return astro::JDplusYYMMDDHHMSSC(date, time, years, months, days, hours, minutes, seconds, zone, calendarFlag);
}

// The same addition for a moment held as a 64-bit integer, returned in that form.
KEB32_API int64_t ETplusYYMMDDHHMSSC(int64_t moment, double years, double months, double days, double hours,
                                     double minutes, double seconds, double zone, int32_t calendarFlag) {
    return astro::ETplusYYMMDDHHMSSC(moment, years, months, days, hours, minutes, seconds, zone, calendarFlag);
}

// Splits a 64-bit moment into date parts and their DYDT form. The results go through the out
// pointers, which must all be writable.
KEB32_API void EphmerisTimeToYYMMDDHHMSSCDYDT(int64_t moment, double zone, int32_t calendarFlag, double* year,
                                              double* month, double* day, double* hours, double* minutes,
                                              double* seconds, double* date, double* time) {
    astro::EphmerisTimeToYYMMDDHHMSSCDYDT(moment, zone, calendarFlag, *year, *month, *day, *hours, *minutes, *seconds,
                                          *date, *time);
}

// Date parts to the 64-bit moment; the inverse direction of EphmerisTimeToYYMMDDHHMSSCDYDT.
KEB32_API int64_t YYMMDDHHMSSCtoEphmerisTime(double year, double month, double day, double hours, double minutes,
                                             double seconds, double zone, int32_t calendarFlag) {
    return astro::YYMMDDHHMSSCtoEphmerisTime(year, month, day, hours, minutes, seconds, zone, calendarFlag);
}

// The DYDT counterpart of YYMMDDHHMSSCtoEphmerisTime.
KEB32_API int64_t DYDTtoEphmerisTime(double date, double time, double zone, int32_t calendarFlag) {
    return astro::DYDTtoEphmerisTime(date, time, zone, calendarFlag);
}

// Returns the astro routine's 64-bit value for a day number.
KEB32_API int64_t JulianDaysToAtomicdaysDeltaTime(double dayNumber) {
    return astro::JulianDaysToAtomicdaysDeltaTime(dayNumber);
}

// The delta time for a 64-bit moment, as the astro routine computes it.
KEB32_API int64_t EphmerisTimeToEphmerisTimeDeltaTime(int64_t moment) {
    return astro::EphmerisTimeToEphmerisTimeDeltaTime(moment);
}

// Updates the six date and time values in place through their pointers, using the zone and
// calendar flag given.
KEB32_API void ChangeChihouji(double zone, int32_t calendarFlag, double* year, double* month, double* day,
                              double* hours, double* minutes, double* seconds) {
    astro::ChangeChihouji(zone, calendarFlag, *year, *month, *day, *hours, *minutes, *seconds);
}

}  // extern "C"
