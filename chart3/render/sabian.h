// The degree texts of the chart (the Sabian file sabian.<language> of the
// system data folder): 360 records of 8 lines, one per zodiacal degree
// counted from 0 at the first degree of Aries. The degree table holds each
// record as one text; the pointer's tooltip and the Sabian table read them.
// Both chart programs read them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "shared/astro/settings.h"

namespace chart3 {

inline constexpr int kSabianDegrees = 360;
inline constexpr int kSabianRecordLines = 8;

// One text per degree 0 to 359; empty until SabianTextRead has run.
inline std::array<std::string, kSabianDegrees> SabianTable;

// SYSTEMDAT + "sabian." + LANGUAGES when that file exists, otherwise
// SYSTEMDAT + "sabian.txt".
std::string sabianFileName(const astro::UtavoBaseSettei& settings);

// Fills SabianTable: entry d is the 8 lines of record d, each trimmed of
// blanks, run together, with characters 6 to 12 of the first line (the
// degree number) left out. A missing file or one that ends before its
// 360th record raises runtime::EInOutError; the entries read before stay.
void SabianTextRead(const astro::UtavoBaseSettei& settings);

// The 8 lines of record `degree` (0 to 359) as they stand in the file.
// Raises runtime::EInOutError when the file is missing or ends before it.
std::vector<std::string> sabianRecord(const astro::UtavoBaseSettei& settings, int degree);

// The pointer's hint of a degree (after the point's glyph): the first two
// lines of its record, each trimmed of blanks, run together. Raises as
// sabianRecord.
std::string sabianHint(const astro::UtavoBaseSettei& settings, int degree);

}  // namespace chart3
