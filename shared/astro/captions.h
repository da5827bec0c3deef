// Caption files: the numbered texts of the windows and messages, one file
// per language and program in the langu folder of the system data folder;
// the version text ktver.txt.
//
// A caption file is a CP932 text file, one caption a line: the caption
// number in the first three characters, the text from byte 41 to the end of
// the line (at most 255 bytes). Lines of fewer than five characters, lines
// starting with "//" and lines whose first three characters are not an
// integer are skipped.
#pragma once

#include "settings.h"

#include <array>
#include <cstdint>
#include <string>

namespace astro {

// Number of captions a table holds: 0 to 500.
inline constexpr std::size_t kCaptionCount = 501;

// One caption file's texts in memory, indexed by caption number (UTF-8).
using CaptionTable = std::array<std::string, kCaptionCount>;

// Stem of the caption file every program and shared dialog reads.
inline constexpr const char* kCommonCaptionStem = "KEB32common";

// The common caption holding the name of chart point 17, the first further
// body of the ephemeris file; point p (17 to 23) is named by caption
// kFurtherBodyNameCaption + p - 17.
inline constexpr int kFurtherBodyNameCaption = 171;

// The caption file of a stem: SYSTEMDAT + "langu\" + stem + "." + LANGUAGES.
std::string captionFileName(const UtavoBaseSettei& settings, const std::string& stem);

// Reads the caption file `fileName` into `table`: each caption the file
// names gets its text (a number named twice: the later line wins); the
// others keep theirs. Returns 0 when the file was read, 1 when it does not
// exist or could not be read (the table is then unchanged). The current
// folder is the same after the call as before; runtime::EInOutError when it
// cannot be made current again.
std::int32_t LanguageDataRead(const std::string& fileName, CaptionTable& table);

// Reads the basic settings (TAVOsettei into a record of its own, its result
// ignored) and then the caption file of `stem` for their language, as
// LanguageDataRead does.
std::int32_t LanguageDataRead2(const std::string& stem, CaptionTable& table);

// The first line of SYSTEMDAT + "ktver.txt": the suite's version text; the
// empty text for an empty file, "unknown" when it cannot be read.
std::string TAVOvarsion(const UtavoBaseSettei& settings);

// Appends the leap seconds listed in SYSTEMDAT + "uruubyou.dat" after the
// built-in ones, SYSTEMDAT taken from KEB32tavocommA1::tavoBaseSettei. The
// file holds one month yyyymm a line, at whose start a leap second took
// effect; months up to 201701 (the last built-in one) and lines that do not
// start with a number are skipped; rows beyond the tables' room are dropped.
// Each call appends again. Nothing happens when the file is missing or
// cannot be read.
void Readuruubyoudata();

namespace KEB32tavocommA1 {
// The caption table of the library unit.
inline CaptionTable LanguageDataString;
}  // namespace KEB32tavocommA1

}  // namespace astro
