/*
 * Derives the period's end field from its start text and preset. In age mode it adds a number of
 * years to the start age. In date mode it splits the start into calendar parts, raises one part
 * and rebuilds a yyyymmdd number. It also builds the fixed-equinox epoch year and its moment, and
 * completes an output file name with an extension and a folder.
 */
#include "form1_period.h"

#include <cstdlib>

#include "runtime/numbers.h"
#include "runtime/paths.h"
#include "shared/astro/helpers.h"
#include "shared/astro/rounding.h"
#include "shared/astro/timescales.h"

namespace timeasp {

std::string periodEndText(const std::string& startText, int preset, bool ageMode, double zoneDays,
                          std::array<double, 6>& dateParts) {
    const double start = astro::StringToFloatN(startText);
    if (ageMode) {
        static constexpr double addYears[] = {0.01917, 0.08488, 1, 2, 5, 10, 50, 100};
        // A preset outside 0..7, such as presetNone (-1), leaves the age as it is; preset 0 adds
        // 0.01917, so a start of 30 gives 30.01917.
        const double end = preset >= 0 && preset < 8 ? start + addYears[preset] : start;
        return runtime::FloatToStr(end);
    }
    // The whole part goes in as the date and the fraction is added back to its day number before
    // splitting, so dateParts starts as the start date's own parts.
    const double whole = astro::Int(start);
    const double fraction = start - whole;
    const double day = astro::DYDTtoJuliandays(whole, 0, zoneDays, 0);
    auto& p = dateParts;
    double date = 0, time = 0;
    astro::JuliandaystoDYDT(day + fraction, zoneDays, 0, p[0], p[1], p[2], p[3], p[4], p[5], date, time);
    switch (preset) {
        case preset7Days:
            // Seven days are added to the day number and the date is split again, so month and
            // year ends roll over: 20010228 gives 20010307.
            astro::JuliandaystoDYDT(day + 7, zoneDays, 0, p[0], p[1], p[2], p[3], p[4], p[5], date, time);
            break;
        case presetMonth:
            p[1] += 1;
            break;
        case preset1Year:
            p[0] += 1;
            break;
        case preset2Years:
            p[0] += 2;
            break;
        case preset5Years:
            p[0] += 5;
            break;
        case preset10Years:
            p[0] += 10;
            break;
        case preset50Years:
            p[0] += 50;
            break;
        case preset100Years:
            p[0] += 100;
            break;
        default:
            break;
    }
    // Only month 13 is folded back, and the day is never fitted to the month: 20011215 with
    // presetMonth becomes 20020115, but 20010131 becomes 20010231.
    if (p[1] == 13) {
        p[1] = 1;
        p[0] += 1;
    }
    return runtime::FloatToStr(p[0] * 10000 + p[1] * 100 + p[2]);
}

int fixedEquinoxYear(int century, int yearInCentury) {
    // The sign comes from the century alone, so century 0 stays positive: (0, 7) gives 7, and (-2,
    // 5) gives -205.
    const int year = std::abs(century) * 100 + yearInCentury;
    return century < 0 ? -year : year;
}

EphmerisTime fixedEquinoxMoment(int century, int yearInCentury, int month, double zoneDays) {
    return astro::YYMMDDHHMSSCtoEphmerisTime(fixedEquinoxYear(century, yearInCentury), month, 1, 0, 0, 0, zoneDays, 0);
}

std::string completeOutputFileName(const std::string& text, const std::string& outputFolder) {
    std::string name = text;
    const std::string base = runtime::fileNameOfPath(name);
    // Only the name part is tested for a dot, so a dot in a folder such as /x/y.d/z does not count
    // as an extension.
    if (base.find('.') == std::string::npos) name += ".asp";
    if (runtime::folderOfPath(name).empty()) name = runtime::withPathDelimiter(outputFolder) + name;
    return name;
}

std::string dateText(int year, int month, int day) { return runtime::FloatToStr(year * 10000.0 + month * 100 + day); }

}  // namespace timeasp
