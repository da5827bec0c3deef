// Short texts that name a ring: the label of a chart point's ring in the
// aspect lists, and the calendar line of a ring's civil date (colour, tone
// and seal of a 4-colour, 13-tone, 20-seal day count) under the list
// columns.
#pragma once

#include <cstdint>
#include <string>

namespace chart3 {

// "n1", "n2", "p1", "p2" or "t " by ring kind (0 natal, 1 progressed,
// 2 transit) and chart (points below 24 the first, from 24 the second).
void RingPointLabel(std::int32_t point, std::int32_t ring, std::string& label);

// The calendar line of ring code 0 (NData1[0]), 1 (NData2[0]) or 4 (TData)
// of a tab: colour, tone and seal names (common captions 460 to 463, 427 to
// 439 and 440 to 459) without separators; a negative remainder leaves its
// name out. Codes 2 and 3 (the progressed columns) give 23 blanks, any other
// code an empty line. Codes 0, 1 and 4 leave the record's civil date and
// time in WorkDate and WorkTime.
void RingCalendarText(std::int32_t code, std::string& line);
void RingCalendarText(std::int32_t code, std::int32_t tab, std::string& line);

}  // namespace chart3
