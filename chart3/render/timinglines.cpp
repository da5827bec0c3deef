/*
 * Reads the fixed-column lines of an aspect time table: the zone written after the title of its
 * first line, and for each entry a ring-style date yyyymmdd, a clock time hhnnss and the text that
 * follows. Columns are 1-based byte positions in the CP932 line, and the hour, minute and second
 * are each taken only when their mark follows them.
 */
#include "timinglines.h"

#include <cmath>

#include "runtime/sjis.h"
#include "shared/astro/rounding.h"

namespace chart3 {

namespace {

constexpr std::string_view kTitle = "[Aspect Time] by VolarinKEB";
// "時", "分", "秒" in CP932.
constexpr std::string_view kHourMark = "\x8E\x9E";
constexpr std::string_view kMinuteMark = "\x95\xAA";
constexpr std::string_view kSecondMark = "\x95\x62";

std::string_view bytes(std::string_view line, std::size_t from, std::size_t count) {
    return TimingLineBytes(line, from, count);
}

// A decimal number after the leading blanks of a field; reading stops at
// the first byte that cannot continue it; 0 when it does not start as one.
double numberAt(std::string_view field) {
    // Examples: " 9.5x" gives 9.5, "+12" gives 12, and a lone "-" gives 0.
    std::size_t i = 0;
    while (i < field.size() && field[i] == ' ') ++i;
    double sign = 1.0;
    if (i < field.size() && (field[i] == '-' || field[i] == '+')) {
        if (field[i] == '-') sign = -1.0;
        ++i;
    }
    double value = 0.0;
    bool digits = false;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
        value = value * 10.0 + (field[i] - '0');
        digits = true;
    }
    if (i < field.size() && field[i] == '.') {
        double scale = 0.1;
        for (++i; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
            value += (field[i] - '0') * scale;
            scale /= 10.0;
            digits = true;
        }
    }
    return digits ? sign * value : 0.0;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

std::string_view TimingLineBytes(std::string_view line, std::size_t from, std::size_t count) {
    // from counts from 1: from 0 or past the end gives an empty view, and substr cuts count down
    // to what is left.
    if (from < 1 || from > line.size()) return {};
    return line.substr(from - 1, count);
}

double TimingTableZone(std::string_view titleLine, ZoneMinutes minutes) {
    // The 5 bytes just after the title hold the zone in hours: "  9  " gives 540 minutes, and 540
    // / 1440 = 0.375 day.
    const double hours = numberAt(bytes(titleLine, kTitle.size() + 1, 5));
    // The two modes differ only on a fraction of a minute: Floor rounds down, the other mode uses
    // astro::Int.
    const double whole = minutes == ZoneMinutes::Floor ? std::floor(hours * 60.0) : astro::Int(hours * 60.0);
    return whole / 1440.0;
}

TimingLine ReadTimingLine(std::string_view line) {
    // Every column one byte later for a negative year.
    const std::size_t o = !line.empty() && line[0] == '-' ? 1 : 0;
    // The year field widens by the sign byte, so "-500" is read whole as -500.
    const double year = numberAt(bytes(line, 1, 4 + o));
    const double month = numberAt(bytes(line, 7 + o, 2));
    const double day = numberAt(bytes(line, 11 + o, 2));
    const double hour = bytes(line, 17 + o, 2) == kHourMark ? numberAt(bytes(line, 15 + o, 2)) : 0.0;
    const double minute = bytes(line, 21 + o, 2) == kMinuteMark ? numberAt(bytes(line, 19 + o, 2)) : 0.0;
    const bool seconds = bytes(line, 25 + o, 2) == kSecondMark;
    const double second = seconds ? numberAt(bytes(line, 23 + o, 2)) : 0.0;
    TimingLine r;
    // A negative year gives minus the packed date: year -500, month 3, day 15 gives -5000000 - 300
    // - 15 = -5000315.
    r.date = year >= 0 ? year * 10000.0 + month * 100.0 + day : year * 10000.0 - month * 100.0 - day;
    r.time = hour * 10000.0 + minute * 100.0 + second;
    // The text starts right after the seconds mark, or at byte 23 when there is none, and is
    // trimmed before conversion.
    r.text = runtime::sjisToUtf8(trimmed(bytes(line, (seconds ? 27 : 23) + o, 80)));
    return r;
}

// Only bytes at or below the blank count, so a line holding any CP932 character is never blank.
bool IsBlankTimingLine(std::string_view line) { return trimmed(line).empty(); }

}  // namespace chart3
