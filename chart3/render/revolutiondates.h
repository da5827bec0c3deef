// The revolution dates of a return chart: for each point of the transit
// ring, the moment at which the return chart's rotation brings it onto the
// house cusp ahead, written over pane 1 beside the wheel. Nothing is kept;
// the next redraw removes them.
#pragma once

#include <cstdint>
#include <string>

namespace chart3 {

// Draws the heading `heading` and the dates over pane 1 (the chart of tab
// `tab` as computed last); only for a tab in a return mode (TITRAN not 0).
// zone: the basic settings' zone offset (days). Leaves the day number of
// the transit ring in DayNumber and the last date in WorkDate, WorkTime.
void RevolutionDatesDraw(std::int32_t tab, const std::string& heading, double zone);

}  // namespace chart3
