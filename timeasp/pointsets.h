// The rows of chart points the timing-table search compares: the transit
// set of a moment and place, the natal set (one person or the composite of
// several), one point of a moment, the chart angles from the local sidereal
// time, and the progressed and directed sets of the ten methods.
//
// Every routine leaves its result in the work set PointLon / PointDec
// (degrees) and overwrites what was there.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "settings.h"
#include "shared/astro/ephemeris.h"

namespace timeasp {

// Where the rows' samples come from: the ephemeris reader, or in the
// benchmark the reference library.
class PointSource {
public:
    virtual ~PointSource() = default;
    // Chart points 0 to 23 of moment t at geographic longitude lon and
    // latitude lat (degrees, east and north positive) into points. Result 0
    // when the moment was served, anything else a failed read.
    virtual std::int32_t readAll(EphmerisTime t, double lon, double lat, astro::PlanetPoints& points) = 0;
    // One chart point; code 0 when served, anything else a failed read.
    virtual astro::PlanetPointData readOne(std::int32_t point, EphmerisTime t, double lon, double lat,
                                           std::int32_t& code) = 0;
    // The first and last years the source serves; false when it cannot say.
    virtual bool coveredYears(std::int32_t& /*first*/, std::int32_t& /*last*/) { return false; }
};

// The ephemeris file of the basic settings, read in their position mode
// with the settings set's node kind, parallax flag and epoch. A moment the
// file cannot serve, and an I/O error of the file, is a failed read.
class EphemerisPointSource final : public PointSource {
public:
    explicit EphemerisPointSource(const TimeAspectSettings& settings) : settings_(settings) {}
    std::int32_t readAll(EphmerisTime t, double lon, double lat, astro::PlanetPoints& points) override;
    astro::PlanetPointData readOne(std::int32_t point, EphmerisTime t, double lon, double lat,
                                   std::int32_t& code) override;
    bool coveredYears(std::int32_t& first, std::int32_t& last) override;

private:
    const TimeAspectSettings& settings_;
};

// The text shown when the ephemeris cannot serve a moment.
inline constexpr const char* kOutOfRangeMessage = "天文暦の範囲外です。";

// The text shown when a period or a birth moment needs moments the
// ephemeris cannot serve; the years are those of the file when known.
std::string periodOutsideMessage(bool yearsKnown, std::int32_t firstYear, std::int32_t lastYear);

// Own caption of a failed single-point read.
constexpr int ownPointReadFailed = 112;

class PointSets {
public:
    PointSets(TimeAspectSettings& settings, PointSource& source) : s_(settings), source_(source) {}

    // The work set.
    std::array<double, chartPointCount> PointLon{};
    std::array<double, chartPointCount> PointDec{};
    // Each person's set of a composite, column p for person p.
    std::array<std::array<double, maxPersons>, chartPointCount> PersonPointLon{};
    std::array<std::array<double, maxPersons>, chartPointCount> PersonPointDec{};
    // The progression method's result, (longitude, declination); kept
    // between calls.
    std::array<std::array<double, 2>, chartPointCount> ProgPoints{};
    // Moment of the progressed row, set before each progressed call.
    EphmerisTime StepET = 0;

    // Shows a message (the window passes its message box). The messages of
    // failed reads are shown at most once each per run.
    std::function<void(const std::string&)> showMessage;
    // Starts a run: the messages may show again, nothing is cached.
    void beginRun();

    // Reads made since the counter was last cleared, and the failed ones
    // among them.
    std::int64_t reads = 0;
    std::int64_t failedReads = 0;

    void TransitPointsAt(EphmerisTime t, double lon, double lat);
    astro::PlanetPointData OnePointRead(std::int32_t point, EphmerisTime t, double lon, double lat);
    void AnglesFromSiderealTime(EphmerisTime t, double lon, double lat);
    void NatalPointsSet();
    void ProgressedPointsAt();
    void ProgressedPointsAtMulti();

    // Number of persons of the composite (PersonCount, at most 201).
    int compositePersons() const;

private:
    // The method's set for a birth moment into ProgPoints.
    void methodSet(EphmerisTime natal, bool composite);
    // The natal reference set of a birth moment at the first person's
    // place (cached: it is the same at every step).
    void natalReference(EphmerisTime natal, double lon, double lat);
    // Circular means of the first n persons into the work set.
    void compositeMeans(int n);
    void reportOnce(bool& shown, const std::string& text);

    TimeAspectSettings& s_;
    PointSource& source_;
    astro::PlanetPoints table_{};
    bool rangeShown_ = false;
    bool pointShown_ = false;

    // Cache of the natal reference set.
    bool natalCached_ = false;
    EphmerisTime natalCachedAt_ = 0;
    double natalCachedLon_ = 0, natalCachedLat_ = 0;
    std::array<double, chartPointCount> refLon_{}, refDec_{};
};

}  // namespace timeasp
