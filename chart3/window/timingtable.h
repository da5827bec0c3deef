// Lines of a timing-table file (extension .asp) as the main window reads
// them: the zone of the title line and the date, time and event text of an
// event line. Lines are CP932 bytes; columns are byte positions counted
// from 1.
//
// Plain computation: no window code.
#pragma once

#include <string>
#include <string_view>

#include "shared/dialogs/natalfiles.h"

namespace chart3 {

// An event line read: date yyyymmdd (negated for a negative year), time
// hhnnss, and the event text in UTF-8.
struct TimingLine {
    double date = 0.0;
    double time = 0.0;
    std::string text;
};

// The zone of a timing table from its title line: the hours in the five
// bytes after "[Aspect Time] by VolarinKEB" (bytes 28 to 32), in days of
// whole minutes; 0 when they are no number.
double TimingTableZone(std::string_view titleLine);

// An event line: the fields by their byte columns (one byte later when the
// line starts with "-", a negative year); a field that is no number reads 0.
TimingLine ReadTimingLine(std::string_view line);

// True when the line holds nothing but blanks.
bool IsBlankTimingLine(std::string_view line);

// True when the first line names a rectification table ("[Rectify Aspects]"
// at bytes 1 to 17).
bool IsRectificationTable(std::string_view firstLine);

// True when a line is marked "**" at bytes 25 and 26.
bool IsMarkedTimingLine(std::string_view line);

// The event of a line set into a ring: the date, time and text of the
// line, its moment moved from the table's zone to `zone` (ring moment and
// ring write through the working pair WorkDate, WorkTime).
void ApplyTimingLine(const TimingLine& line, double tableZone, double zone, dialogs::NatalDataRecord& ring);

}  // namespace chart3
