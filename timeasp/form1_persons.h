// The persons and the transit place of the timing-table program: the
// hand-over file NatDTemp.tmp of the birth-data selection and the
// program's own place file NatPTemp.tmp, both in the program folder.
#pragma once

#include <string>

#include "settings.h"

namespace timeasp {

inline constexpr const char* kHandOverFileName = "NatDTemp.tmp";
inline constexpr const char* kPlaceFileName = "NatPTemp.tmp";

// The present local moment as yyyymmdd and hhnnss.
struct PresentMoment {
    double date = 0, time = 0;
};

// Reads the persons (at most maxPersons; the rest are left out) into
// BirthSet and PersonCount, and the transit place into TransitPlace.
// With no record, element 0 gets the present moment. A place file that is
// there but cannot be read (not readable, a folder, a named pipe) is named
// with what is wrong with it, and one whose longitude or latitude is no
// number or off the globe is damaged (dialogs::refusedPlacesMessage): said,
// and the place stays at 0, 0. Returns the
// number of records the file held beyond those taken (0 when none were left
// out).
int BirthTempRead(TimeAspectSettings& s, const std::string& programFolder, PresentMoment now);

// Writes NatPTemp.tmp from TransitPlace (atomically); a failure is ignored,
// and a place the reader would refuse is not written.
void PlaceTempWrite(const TimeAspectSettings& s, const std::string& programFolder);

// The birth row of a record: name, date, time, place, latitude "N ",
// longitude "E" and remark, numbers in their shortest decimal form.
std::string birthRowText(const NatalDataRecord& r);
// The place row: place, latitude "N ", longitude "E".
std::string placeRowText(const NatalDataRecord& r);

}  // namespace timeasp
