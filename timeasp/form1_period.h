// The period and epoch rules of the timing-table settings window: the end
// of the period from its start and preset, the fixed-equinox epoch of the
// three scroll bars, and the completion of the output file name.
#pragma once

#include <array>
#include <string>

#include "settings.h"

namespace timeasp {

// Presets of the period group, in item order; -1 is none.
enum PeriodPreset : int {
    presetNone = -1,
    preset7Days = 0,
    presetMonth,
    preset1Year,
    preset2Years,
    preset5Years,
    preset10Years,
    preset50Years,
    preset100Years
};

// The end field from the start field's text (0 for bad text) and the
// preset: in date mode a date yyyymmdd (the day not fitted to the month),
// in age mode an age in years. In date mode dateParts gets the end date.
std::string periodEndText(const std::string& startText, int preset, bool ageMode, double zoneDays,
                          std::array<double, 6>& dateParts);

// The epoch year of the century and year-in-century positions (century -5,
// year 30: -530).
int fixedEquinoxYear(int century, int yearInCentury);
// The fixed-equinox moment: the first of the month at 0:00 in the zone.
EphmerisTime fixedEquinoxMoment(int century, int yearInCentury, int month, double zoneDays);

// The timing-table file of the file-name field: ".asp" appended when the
// name has no extension, the output folder put in front when it has no
// folder part.
std::string completeOutputFileName(const std::string& text, const std::string& outputFolder);

// A date yyyymmdd of the local calendar date.
std::string dateText(int year, int month, int day);

}  // namespace timeasp
