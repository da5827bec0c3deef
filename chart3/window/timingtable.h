// What the main window adds to the timing-table lines both chart programs
// read (chart3/render/timinglines.h): the rectification table's marks and
// the event set into a ring. Lines are CP932 bytes; columns are byte
// positions counted from 1.
//
// Plain computation: no window code.
#pragma once

#include <string>
#include <string_view>

#include "chart3/render/timinglines.h"
#include "shared/dialogs/natalfiles.h"

namespace chart3 {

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
