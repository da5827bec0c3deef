#include "form1_persons.h"

#include <cerrno>
#include <cstdio>
#include <exception>
#include <limits>
#include <vector>

#include "platform/dialogs.h"
#include "runtime/exceptions.h"
#include "runtime/numbers.h"
#include "runtime/paths.h"
#include "runtime/textfile.h"
#include "shared/astro/geoplace.h"
#include "shared/astro/helpers.h"

namespace timeasp {

namespace {

std::string trimmed(const std::string& text) {
    const std::size_t a = text.find_first_not_of(" \t\r");
    return a == std::string::npos ? "" : text.substr(a, text.find_last_not_of(" \t\r") + 1 - a);
}

// A number line of the place file: an empty line is 0, a text that is no
// number NaN (refused with the place).
double placeNumber(const std::string& text) {
    return text.empty() ? 0.0 : runtime::StrToFloatDef(text, std::numeric_limits<double>::quiet_NaN());
}

}  // namespace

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
    // No place file yet (the first run) leaves the place at 0, 0 without a
    // word; one that is there but cannot be read is named.
    const std::string placeFile = folder + kPlaceFileName;
    std::vector<std::string> lines;
    std::string unreadable;
    const runtime::FileProblem problem = runtime::fileProblemOf(placeFile);
    if (problem == runtime::FileProblem::None) {
        try {
            lines = runtime::readTextLines(placeFile);
        } catch (const runtime::EInOutError& e) {
            if (e.code() != ENOENT) unreadable = std::string(e.what()) + "\n";
        } catch (const std::exception& e) {
            unreadable = std::string(e.what()) + "\n";
        }
    } else if (problem != runtime::FileProblem::Missing) {
        unreadable = "経過地のファイル " + runtime::fileProblemText(placeFile, problem);
    }
    if (!unreadable.empty()) {
        platform::ShowMessage(unreadable + "経過地は 0N 0E になります。");
        return leftOut;
    }
    lines.resize(4);
    // A number line that is no number (NaN, an infinity), or a place off the
    // globe, makes the place a damaged record: said, and not used.
    const std::string lonText = trimmed(lines[0]), latText = trimmed(lines[1]);
    const double lon = placeNumber(lonText), lat = placeNumber(latText);
    if (std::string why = dialogs::refusedPlaceReason(lon, lat, lonText, latText); !why.empty()) {
        const int line = astro::UsableLongitude(lon) ? 2 : 1;
        platform::ShowMessage(dialogs::refusedPlacesMessage(placeFile, {{line, lines[2], std::move(why)}}));
        return leftOut;
    }
    s.TransitPlace.Dlon = lon;
    s.TransitPlace.Dlat = lat;
    s.TransitPlace.Dnat = lines[2];
    s.TransitPlace.Dnay = lines[3];
    return leftOut;
}

void PlaceTempWrite(const TimeAspectSettings& s, const std::string& programFolder) {
    // A place the reader would refuse is never written: the file keeps the last one.
    if (!astro::UsablePlace(s.TransitPlace.Dlon, s.TransitPlace.Dlat)) return;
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
