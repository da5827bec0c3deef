/*
 * Coordinate conversions and corrections. Angles in degrees except where
 * said; moments are terrestrial-time seconds since MJD 0 (EphmerisTime).
 */

/* pi, and degrees per radian (180/pi). */
KEB32_API extern const double pi;
KEB32_API extern const double rad;

/* Equatorial to ecliptic: longitude 0..360 and latitude. */
KEB32_API void RADCTOLPBP(double ra, double dc, int64_t moment, double* lp, double* bp);
/* Ecliptic to equatorial: right ascension 0..360 and declination. */
KEB32_API void LPBPTORADC(double lp, double bp, int64_t moment, double* ra, double* dc);
/* From longitude and declination to right ascension and latitude. */
KEB32_API void LpDcToRaBp(double lp, double dc, int64_t moment, double* ra, double* bp);
/* As LpDcToRaBp, plus the house-circle position; siderealAngle in radians. */
KEB32_API void LpDcToRaBpHHxHHz(double lp, double dc, int64_t moment, double siderealAngle, double latitude, double* ra,
                                double* bp, double* hx, double* hz);
/* From a house-circle position back to both frames (ra not reduced). */
KEB32_API void HHxHHzToRaDcLpBp(double hx, double hz, int64_t moment, double siderealAngle, double latitude, double* ra,
                                double* dc, double* lp, double* bp);
/* Mean obliquity of the ecliptic, radians. */
KEB32_API double EA(int64_t moment);
/* Longitude moved from the equinox of the moment to that of the epoch;
 * returned in -180..180. */
KEB32_API void SaisaKeisan(int64_t moment, int64_t epoch, double* lp);
/* The Moon's longitude and declination made topocentric for the place. */
KEB32_API void SisaKeisan(int64_t moment, double longitude, double latitude, double* lp, double* dc);
/* Four-point interpolation of a longitude: nutation added in modes 0 and 2,
 * direction 0 direct, 1 retrograde, 2 stationary, daily motion in degrees. */
KEB32_API void PP3LPEX(double y0, double y1, double y2, double y3, double x, double h, double t, int32_t mode,
                       double* lp, int32_t* direction, double* dailyMotion);
KEB32_API void PP3LP(double y0, double y1, double y2, double y3, double x, double h, double t, int32_t mode, double* lp,
                     int32_t* direction);
/* Four-point interpolation of a declination, -180..180. */
KEB32_API void PP3DC(double y0, double y1, double y2, double y3, double x, double h, double* value);
/* Nutation in longitude (degrees) of a terrestrial-time day number. */
KEB32_API double PP4(double dayNumber);
/* Refraction (degrees) at an altitude. */
KEB32_API double Taikisa(double altitude);
