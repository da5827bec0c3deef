// Numbers typed into the analysis windows' boxes: a date, a time, a
// harmonic number, an interval's days and time. A text is taken only when
// it is a number the box can use; otherwise the window shows the message
// (naming the box) and keeps what it had.
#pragma once

#include <optional>
#include <string>

namespace chart3 {

// What a box takes.
enum class TypedKind {
    Date,          // yyyymmdd of the Gregorian calendar, a whole number; a year before 1 written with "-"
    Time,          // hhnnss of a day, 000000 to 235959
    Harmonic,      // a harmonic number above 0, at most 360
    IntervalDays,  // days, decimals allowed; negative steps back; at most 10000 years either way
    IntervalTime,  // hhnnss, 0 to 995959 (minutes and seconds below 60)
};

struct TypedNumber {
    std::optional<double> value;  // the number, when the box can use it
    std::string message;          // otherwise why not, naming the box
};

// Reads the text of the box named `field` (blanks around it ignored;
// full-width digits, signs and points read as their ASCII forms).
TypedNumber ReadTypedNumber(TypedKind kind, const std::string& field, const std::string& text);

}  // namespace chart3
