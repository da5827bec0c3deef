#include "placefile.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "runtime/exceptions.h"
#include "runtime/paths.h"
#include "runtime/textfile.h"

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
    if (!runtime::fileExists(path)) {
        result.missing = true;
        return result;
    }
    std::vector<std::string> lines;
    try {
        lines = runtime::readTextLines(path);
    } catch (const std::exception&) {
        result.badLine = 1;
        return result;
    }
    HoroPlace read;
    if (lines.empty() || !lineReal(lines[0], read.Dlon)) {
        result.badLine = 1;
        return result;
    }
    if (lines.size() < 2 || !lineReal(lines[1], read.Dlat)) {
        result.badLine = 2;
        return result;
    }
    if (lines.size() > 2) read.Dnat = lines[2];
    if (lines.size() > 3) read.Dnay = lines[3];
    place = read;
    return result;
}

std::vector<std::string> natHTempLines(const HoroPlace& place) {
    return {exponentText(place.Dlon), exponentText(place.Dlat), place.Dnat, place.Dnay};
}

void NatHTempWrite(const std::string& path, const HoroPlace& place) {
    runtime::writeTextLines(path, natHTempLines(place));
}

}  // namespace KEB32horon001
