#include "placefile.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "runtime/exceptions.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"
#include "shared/astro/geoplace.h"

namespace KEB32horon001 {

namespace {

// A real of a whole line (blanks around it allowed); false when it is none.
bool lineReal(const std::string& line, double& value) {
    std::size_t a = line.find_first_not_of(" \t");
    if (a == std::string::npos) return false;
    std::size_t b = line.find_last_not_of(" \t") + 1;
    if (line[a] == '+') ++a;
    const auto [end, ec] = std::from_chars(line.data() + a, line.data() + b, value);
    return ec == std::errc() && end == line.data() + b && a < b;
}

std::string trimmed(const std::string& line) {
    const std::size_t a = line.find_first_not_of(" \t");
    return a == std::string::npos ? "" : line.substr(a, line.find_last_not_of(" \t") + 1 - a);
}

// The run time's exponent form of a real, with 17 significant digits so that
// the text reads back to the same value: " 1.3976710000000000E+0002".
std::string exponentText(double v) {
    char mantissa[40];
    std::snprintf(mantissa, sizeof mantissa, "%.16E", v);
    std::string text = mantissa;
    const std::size_t e = text.find('E');
    const int exponent = std::atoi(text.c_str() + e + 1);
    char tail[16];
    std::snprintf(tail, sizeof tail, "E%c%04d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    text = text.substr(0, e) + tail;
    return v < 0 ? text : " " + text;
}

}  // namespace

PlaceReadResult NatHTempRead(const std::string& path, HoroPlace& place) {
    PlaceReadResult result;
    place = HoroPlace{};
    const std::optional<std::string> bytes = runtime::readSettingsBytes(path, result);
    if (!bytes) return result;
    const std::vector<std::string> lines = runtime::splitLines(*bytes);
    HoroPlace read;
    double* const numbers[] = {&read.Dlon, &read.Dlat};
    for (std::size_t k = 0; k < 2; ++k) {
        if (lines.size() <= k || !lineReal(lines[k], *numbers[k])) {
            result.badLine = static_cast<int>(k) + 1;
            return result;
        }
        if (lines.size() == k + 1 && !runtime::endsInLineEnd(*bytes)) {
            // The file ends inside this number: it may have lost digits.
            result.badLine = static_cast<int>(k) + 1;
            result.cut = true;
            return result;
        }
    }
    // A place off the globe, or no finite number, is no place: the file is damaged.
    const struct {
        bool usable;
        const char* what;
        const char* range;
    } checks[] = {
        {astro::UsableLongitude(read.Dlon), "経度", "-180 から 180 まで"},
        {astro::UsableLatitude(read.Dlat), "緯度", "-90 から 90 まで"},
    };
    for (std::size_t k = 0; k < 2; ++k) {
        if (checks[k].usable) continue;
        result.badLine = static_cast<int>(k) + 1;
        result.refused = std::string(checks[k].what) + "「" + runtime::shownValue(trimmed(lines[k])) + "」は " +
                         checks[k].range + "の数ではないため使えません";
        return result;
    }
    if (lines.size() > 2) read.Dnat = runtime::sjisToUtf8(lines[2]);
    if (lines.size() > 3) read.Dnay = runtime::sjisToUtf8(lines[3]);
    place = read;
    return result;
}

std::vector<std::string> natHTempLines(const HoroPlace& place) {
    // The reader would refuse such a file: it is never written.
    if (!astro::UsablePlace(place.Dlon, place.Dlat))
        throw runtime::EConvertError("経度が -180 から 180 まで、緯度が -90 から 90 までの数でない場所は書き込めません。");
    return {exponentText(place.Dlon), exponentText(place.Dlat), place.Dnat, place.Dnay};
}

void NatHTempWrite(const std::string& path, const HoroPlace& place) {
    runtime::writeTextLines(path, natHTempLines(place));
}

}  // namespace KEB32horon001
