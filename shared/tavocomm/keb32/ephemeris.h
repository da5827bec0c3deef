/*
 * Ephemeris file and point reader.
 *
 * A chart point in every frame, degrees unless said otherwise; the readers
 * set LP, DC, DR and DX (and BP of a computed lunar apogee).
 */
typedef struct PlanetPointData {
    double LP; /* ecliptic longitude */
    double BP; /* ecliptic latitude */
    double RA; /* right ascension */
    double DC; /* declination */
    double HX; /* position on the prime vertical (house circle) */
    double HZ; /* angle from the prime vertical towards the north point */
    double DX; /* daily motion in longitude, degrees per day */
    double TH;
    int32_t DR; /* direction: 0 direct, 1 retrograde, 2 stationary */
    int32_t VX;
    int32_t VY;
} PlanetPointData;

/* Chart points 0 to 47 indexed by point number. */
#define KEB32_PLANET_POINTS 48
typedef PlanetPointData PlanetPoints[KEB32_PLANET_POINTS];

/* The template copied over the caller's array by every successful
 * PlanetPointDataRead; all zero at load, never written by the library. */
extern KEB32_API PlanetPointData Plants[KEB32_PLANET_POINTS];

/* Result code of the C form when the file exists but cannot be read (the
 * run time's I/O error). */
#define KEB32_EPHEMERIS_IO_ERROR (-1)

/*
 * All chart points of a moment (terrestrial-time seconds since MJD 0) into
 * points[0..47]: reset to Plants, then 0 to 23 filled. Returns 0 success,
 * 1 the file does not exist, 3 a moment within the file's first ten days or
 * before, 4 a moment in its last block or after, KEB32_EPHEMERIS_IO_ERROR
 * when it cannot be read; points are untouched unless 0 is returned.
 */
KEB32_API int32_t PlanetPointDataRead(int64_t moment, double longitude, double latitude, const char* ephemeris,
                                      uint8_t mode, uint8_t nodeKind, uint8_t topocentric, int64_t epoch,
                                      PlanetPointData* points);

/*
 * One chart point (0 to 23) of a moment. *code receives 0, 3 or 4 as above,
 * or KEB32_EPHEMERIS_IO_ERROR when the file is missing or cannot be read;
 * with a nonzero code the record is not a position.
 */
KEB32_API PlanetPointData PlanetPointDataRead2(int64_t moment, double longitude, double latitude, const char* ephemeris,
                                               uint8_t mode, uint8_t nodeKind, uint8_t topocentric, int64_t epoch,
                                               int32_t point, int32_t* code);
