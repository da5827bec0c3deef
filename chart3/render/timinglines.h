// Lines of a timing-table file (extension .asp) as both chart programs read
// them: the zone of the title line and the date, time and event text of an
// event line. Lines are CP932 bytes; columns are byte positions counted
// from 1.
//
// Plain computation: no window code.
#pragma once

#include <string>
#include <string_view>

namespace chart3 {

// An event line read: date yyyymmdd (negated for a negative year), time
// hhnnss, and the event text in UTF-8 (bytes that are no CP932 read as
// replacement characters).
struct TimingLine {
    double date = 0.0;
    double time = 0.0;
    std::string text;
};

// How the zone's hours become whole minutes.
enum class ZoneMinutes {
    TowardZero,  // -3.51 h gives -210 minutes
    Floor,       // -3.51 h gives -211 minutes
};

// The zone of a timing table from its title line: the hours in the five
// bytes after "[Aspect Time] by VolarinKEB" (bytes 28 to 32), in days of
// whole minutes; 0 when they are no number.
double TimingTableZone(std::string_view titleLine, ZoneMinutes minutes = ZoneMinutes::TowardZero);

// An event line: the fields by their byte columns (one byte later when the
// line starts with "-", a negative year); a field skips leading blanks and
// reads 0 when it is no number.
TimingLine ReadTimingLine(std::string_view line);

// The bytes of a line from byte `from` (counted from 1), `count` long;
// shorter at the end of the line, empty past it.
std::string_view TimingLineBytes(std::string_view line, std::size_t from, std::size_t count);

// True when the line holds nothing but blanks.
bool IsBlankTimingLine(std::string_view line);

}  // namespace chart3
