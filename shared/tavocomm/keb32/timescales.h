/*
 * Time scales and calendar. Included by KEB32tavocomm.h inside its
 * extern "C" block; see that header for the conventions of this interface.
 *
 * Calendar flag: 0 Gregorian, 1 Julian. Zone offset: days, east positive.
 * Day numbers: modified Julian days of universal time. DYDT: date
 * yyyymmdd (negated for negative years) and time hhnnss as Doubles.
 * EphmerisTime: int64_t seconds of terrestrial time since modified Julian
 * day 0.
 */
#ifndef KEB32_TIMESCALES_H
#define KEB32_TIMESCALES_H

/* Days in the months before the end of month m, [m][leap index 0 or 1]. */
extern KEB32_API const double tn[13][2];
/* Length of month m (row 0 is 0), [m][leap index]. */
extern KEB32_API const double tn2[13][2];
/* Leap-second rows: moment, year, month, day, hours, minutes, seconds
   (UTC), TT - UTC; row 0 is 1972-01-01, rows 1..27 the leap seconds. */
extern KEB32_API int64_t UruubyouTDT[101][8];
/* The month (yyyymm) at whose start each row takes effect. */
extern KEB32_API double uruubyoudata[101];
/* Index of the last filled row of both tables. */
extern KEB32_API int32_t Maxuruubyoudata;

KEB32_API uint8_t Uruu(double year, int32_t calendarFlag);
KEB32_API double YYMMDDtoJuliandays(double year, double month, double day, int32_t calendarFlag);
KEB32_API double YYMMDDHHMSSCtoJuliandays(double year, double month, double day, double hours, double minutes,
                                          double seconds, double zone, int32_t calendarFlag);
KEB32_API double DYDTtoJuliandays(double date, double time, double zone, int32_t calendarFlag);
KEB32_API int32_t JuliandaystoDYDT(double dayNumber, double zone, int32_t calendarFlag, double* year, double* month,
                                   double* day, double* hours, double* minutes, double* seconds, double* date,
                                   double* time);
KEB32_API double JDplusYYMMDDHHMSSC(double date, double time, double years, double months, double days, double hours,
                                    double minutes, double seconds, double zone, int32_t calendarFlag);
KEB32_API int64_t ETplusYYMMDDHHMSSC(int64_t moment, double years, double months, double days, double hours,
                                     double minutes, double seconds, double zone, int32_t calendarFlag);
KEB32_API void EphmerisTimeToYYMMDDHHMSSCDYDT(int64_t moment, double zone, int32_t calendarFlag, double* year,
                                              double* month, double* day, double* hours, double* minutes,
                                              double* seconds, double* date, double* time);
KEB32_API int64_t YYMMDDHHMSSCtoEphmerisTime(double year, double month, double day, double hours, double minutes,
                                             double seconds, double zone, int32_t calendarFlag);
KEB32_API int64_t DYDTtoEphmerisTime(double date, double time, double zone, int32_t calendarFlag);
KEB32_API int64_t JulianDaysToAtomicdaysDeltaTime(double dayNumber);
KEB32_API int64_t EphmerisTimeToEphmerisTimeDeltaTime(int64_t moment);
KEB32_API void ChangeChihouji(double zone, int32_t calendarFlag, double* year, double* month, double* day,
                              double* hours, double* minutes, double* seconds);

#endif
