// The Nine Star Ki settings file KEB32Sangen.ikt in the system data folder:
// six lines, CP932 text with CR LF.
//
//   1  longitude        real, at least 6 wide with 6 decimals ("135.000000")
//   2  colour scheme    integer right-aligned in 6 ("     0")
//   3  place name       text
//   4  calendar mode    integer right-aligned in 2 (" 0")
//   5  年真伝 option    integer right-aligned in 2 (" 0")
//   6  font name        text
#pragma once

#include <string>
#include <vector>

namespace sangen {

inline constexpr const char* kSangenSettingsFile = "KEB32Sangen.ikt";
inline constexpr const char* kDefaultFontName = "ＭＳ ゴシック";

struct SangenSettings {
    double longitude = 135.0;
    int scheme = 0;  // 0 黒背景, 1 白背景, 2 紺背景
    std::string place;
    int mode = 0;        // calendar mode 0..3
    int nenshinden = 0;  // 0 or 1
    std::string fontName = kDefaultFontName;
    bool operator==(const SangenSettings&) const = default;
};

// The six lines of the file.
std::vector<std::string> sangenSettingsLines(const SangenSettings& settings);

// Reads the file at `path` (a suite path); an empty font line gives
// `windowFont`. Throws runtime::EInOutError naming the file when it cannot
// be read or a number line does not hold its number (or one outside its
// range: longitude -180..180, scheme 0..2, mode 0..3, option 0..1).
SangenSettings readSangenSettings(const std::string& path, const std::string& windowFont);

// Rewrites the file whole and atomically. Throws runtime::EInOutError (or
// runtime::EConvertError for a text CP932 cannot hold); the old file stays.
void writeSangenSettings(const std::string& path, const SangenSettings& settings);

}  // namespace sangen
