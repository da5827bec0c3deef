/*
 * Reads two fixed byte ranges of timing-table lines: the rectification title and the "**" mark.
 * Sets a line's event into a ring record, with the moment moved from the table's zone to the
 * chart's zone.
 */
#include "timingtable.h"

#include "chart3/render/chartstate.h"
#include "chart3/render/ringtime.h"

namespace chart3 {

namespace {

constexpr std::string_view kRectifyTitle = "[Rectify Aspects]";

}  // namespace

bool IsRectificationTable(std::string_view firstLine) { return TimingLineBytes(firstLine, 1, 17) == kRectifyTitle; }

bool IsMarkedTimingLine(std::string_view line) { return TimingLineBytes(line, 25, 2) == "**"; }

void ApplyTimingLine(const TimingLine& line, double tableZone, double zone, dialogs::NatalDataRecord& ring) {
    ring.Dymd = line.date;
    ring.Dhms = line.time;
    ring.Dnam = line.text;
    // WorkDate and WorkTime are read only after RingWriteWork has run on this moment, so these two
    // lines must stay below it.
    RingWriteWork(RingMoment(line.date, line.time, tableZone), zone);
    ring.Dymd = WorkDate;
    ring.Dhms = WorkTime;
}

}  // namespace chart3
