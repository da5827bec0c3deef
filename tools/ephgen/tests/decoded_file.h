// A reader of ephemeris files for the generator's tests, written from the
// block layout alone (it shares no code with the generator).
#pragma once

#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace ephgen_test {

constexpr double kUnitsPerDegree = 11900000.0;

class DecodedFile {
public:
    explicit DecodedFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            throw std::runtime_error("cannot open " + path);
        }
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        byteCount_ = bytes.size();
        ints_.resize(bytes.size() / 4);
        for (std::size_t i = 0; i < ints_.size(); ++i) {
            const std::uint32_t u = static_cast<std::uint32_t>(bytes[4 * i]) |
                                    (static_cast<std::uint32_t>(bytes[4 * i + 1]) << 8) |
                                    (static_cast<std::uint32_t>(bytes[4 * i + 2]) << 16) |
                                    (static_cast<std::uint32_t>(bytes[4 * i + 3]) << 24);
            ints_[i] = static_cast<std::int32_t>(u);
        }
    }

    std::size_t byteCount() const { return byteCount_; }
    int blockCount() const { return static_cast<int>(byteCount_ / 1024); }
    std::int32_t at(int block, int index) const {
        return ints_.at(static_cast<std::size_t>(block) * 256 + static_cast<std::size_t>(index));
    }
    // The block whose ten days hold the given day.
    int blockOfDay(std::int32_t mjd) const { return (mjd - at(0, 255)) / 10; }

    // Sample s of the series whose first longitude is integer `first`: the
    // longitude and declination in degrees.
    double longitude(int block, int first, int s) const { return at(block, first + 2 * s) / kUnitsPerDegree; }
    double declination(int block, int first, int s) const { return at(block, first + 2 * s + 1) / kUnitsPerDegree; }

private:
    std::size_t byteCount_ = 0;
    std::vector<std::int32_t> ints_;
};

// Difference of two longitudes, degrees, in -180..180.
inline double angleDifference(double a, double b) {
    double d = std::fmod(a - b, 360.0);
    if (d > 180.0) {
        d -= 360.0;
    } else if (d < -180.0) {
        d += 360.0;
    }
    return d;
}

}  // namespace ephgen_test
