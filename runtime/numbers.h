// Number texts as the suite writes and reads them. The decimal separator is
// always "." and no routine depends on the process locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace runtime {

// Formats a number by a float-format pattern:
//  "0"  a digit, always shown (leading and trailing zeros are kept);
//  "#"  a digit, shown only when significant;
//  "."  the decimal separator (the first one; left out when no decimal
//       digit is shown);
//  ","  thousands separators in the integer part;
//  "E+" "E-" "e+" "e-" followed by "0"s: scientific notation;
//  "..." or '...'  literal text; every other character is copied as it
//       stands, in its place;
//  ";"  separates up to three sections: positive, negative and zero values.
// A negative value formatted by the first section gets a leading "-"; a
// value that rounds to zero at the section's decimals takes the zero section
// (or the first one) and shows no sign. Rounding is half away from zero on
// the 18 significant decimal digits of the value.
std::string FormatFloat(std::string_view pattern, double value);

// The general float format: the shortest text of at most 15 significant
// digits, no thousands separators; scientific ("1.5E-5", "1E20") when the
// value has more than 15 integer digits or is below 0.0001 in size.
std::string FloatToStr(double value);

// The plain decimal text of an integer.
std::string IntToStr(std::int64_t value);

// A number text to a Double: optional blanks, an optional sign, digits with
// an optional "." and decimals, an optional exponent, optional blanks.
// Throws EConvertError for any other text or a value out of range.
double StrToFloat(std::string_view text);

// As StrToFloat, but `fallback` for text that is not a number.
double StrToFloatDef(std::string_view text, double fallback);

// A number typed into a box. The full-width digits, point, signs and blank
// a Japanese input method gives, and the minus sign U+2212, read as their
// ASCII forms; blanks around the number are ignored; the rest is
// StrToFloat's grammar.
struct TypedNumberText {
    bool blank = false;           // nothing but blanks
    std::optional<double> value;  // the number; nothing for a text that is none
};
TypedNumberText ParseTypedNumber(std::string_view text);

// An integer text to a 32-bit integer: optional leading blanks, an optional
// sign, decimal digits or "$"/"0x" and hexadecimal digits. Throws
// EConvertError for any other text or a value outside the 32-bit range.
std::int32_t StrToInt(std::string_view text);

// As StrToInt, but `fallback` for text that is not an integer.
std::int32_t StrToIntDef(std::string_view text, std::int32_t fallback);

}  // namespace runtime
