/*
 * Chart angles of a place and moment (terrestrial-time seconds since MJD 0):
 * 10 Ascendant, 11 Midheaven, 12 Vertex, 13 East Point, 14 Part of Fortune.
 */

/* Reads LP of points[0] (Sun) and points[1] (Moon); writes LP, DC and DR of
 * points[10..14] and nothing else. points holds 48 records. */
KEB32_API void ASCE(int64_t moment, double longitude, double latitude, int64_t epoch, uint8_t mode,
                    PlanetPointData* points);

/* One of points 10 to 13 with LP, DC and DR set; any other point number
 * gives an all-zero record. */
KEB32_API PlanetPointData ASCE2(int64_t moment, double longitude, double latitude, int64_t epoch, uint8_t mode,
                                int32_t point);
