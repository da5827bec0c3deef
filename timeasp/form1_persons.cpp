#include "form1_persons.h"

#include <cstdio>
#include <exception>
#include <vector>

#include "runtime/numbers.h"
#include "runtime/paths.h"
#include "runtime/textfile.h"
#include "shared/astro/helpers.h"

namespace timeasp {

int BirthTempRead(TimeAspectSettings& s, const std::string& programFolder, PresentMoment now) {
    const std::string folder = runtime::withPathDelimiter(programFolder);
    int count = 0;
    int leftOut = 0;
    if (runtime::fileExists(folder + kHandOverFileName)) {
        count = dialogs::readHandOverFile(folder + kHandOverFileName, s.BirthSet, s.ZoneDays);
        if (count < 0) count = 0;
        // The composite takes at most maxPersons persons; a longer file
        // would otherwise overrun the search's person tables.
        if (count > maxPersons) {
            leftOut = count - maxPersons;
            count = maxPersons;
        }
        if (count > 0) {
            const auto& last = s.BirthSet[static_cast<std::size_t>(count - 1)];
            s.DateParts = splitDateTime(last.Dymd, last.Dhms);
        }
    }
    if (count == 0) {
        s.BirthSet[0].Dymd = now.date;
        s.BirthSet[0].Dhms = now.time;
        count = 1;
    }
    s.PersonCount = count == 1 ? -1 : count;

    s.TransitPlace.Dlon = 0;
    s.TransitPlace.Dlat = 0;
    s.TransitPlace.Dnat.clear();
    s.TransitPlace.Dnay.clear();
    std::vector<std::string> lines;
    try {
        if (runtime::fileExists(folder + kPlaceFileName)) lines = runtime::readTextLines(folder + kPlaceFileName);
    } catch (const std::exception&) {
        lines.clear();
    }
    lines.resize(4);
    s.TransitPlace.Dlon = astro::StringToFloatN(lines[0]);
    s.TransitPlace.Dlat = astro::StringToFloatN(lines[1]);
    s.TransitPlace.Dnat = lines[2];
    s.TransitPlace.Dnay = lines[3];
    return leftOut;
}

void PlaceTempWrite(const TimeAspectSettings& s, const std::string& programFolder) {
    auto real = [](double v) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%4.3f", v);
        return std::string(buf);
    };
    try {
        runtime::writeTextLines(
            runtime::withPathDelimiter(programFolder) + kPlaceFileName,
            {real(s.TransitPlace.Dlon), real(s.TransitPlace.Dlat), s.TransitPlace.Dnat, s.TransitPlace.Dnay});
    } catch (const std::exception&) {
        // Not reported: the place is remembered only for the next start.
    }
}

std::string birthRowText(const NatalDataRecord& r) {
    using runtime::FloatToStr;
    return r.Dnam + " " + FloatToStr(r.Dymd) + " " + FloatToStr(r.Dhms) + " " + r.Dnat + " " + FloatToStr(r.Dlat) +
           "N " + FloatToStr(r.Dlon) + "E" + r.Dnay;
}

std::string placeRowText(const NatalDataRecord& r) {
    return r.Dnat + " " + runtime::FloatToStr(r.Dlat) + "N " + runtime::FloatToStr(r.Dlon) + "E";
}

}  // namespace timeasp
