// The main window's exports: the text tables they write with, the aspect
// grid's file name, the record appended to a birth-data file and the merge
// of that record into the file's contents.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "shared/dialogs/natalfiles.h"

namespace chart3 {

// Own caption entries of the exports.
inline constexpr int kCaptionLineWidthTitle = 154;  // the aspect-line width box
inline constexpr int kCaptionLineWidthPrompt = 155;
inline constexpr int kCaptionNotBirthDataFile = 166;   // a file the record cannot be added to
inline constexpr int kCaptionRecordNotStorable = 167;  // a record the file layout cannot carry

// 27 marks: entry 0 the ideographic space (no aspect), entries 1 to 24 the
// aspect codes 0 to 23, 25 the parallel and 26 the contra-parallel. The mark
// of aspect code c is entry c + 1.
extern std::array<std::string, 27> AspectMarkText;
// "Ｎ", "Ｐ", "Ｔ" for ring kinds 0, 1 and 2.
extern const std::array<std::string, 3> RingLetterText;


// The aspect grid file of a person: OUTPUTDAT + "HoroAspectData2" + name +
// ".csv", every path separator or drive colon of the name replaced by "_"
// so that no name places the file outside the output folder.
std::string aspectGridFileName(const std::string& outputFolder, const std::string& name);

// How a record joins a birth-data file.
enum class AppendOutcome {
    Appended,      // `contents` holds the new file
    NotBirthData,  // neither a count-first file whose count agrees with its
                   // record lines nor a comma-separated one: left alone
    NotStorable,   // the layout cannot carry the record's texts
};

// The file after `universal` (date and time already universal) is added:
// a comma-separated file (`csv`) gains the record as its last line; a
// count-first file (an empty one counts as holding "0") gets the count one
// higher, its record lines byte for byte, then the record line. `contents`
// is the file's CP932 bytes, replaced by the new ones on success.
AppendOutcome appendBirthRecord(std::string& contents, bool csv, const dialogs::NatalDataRecord& universal);

}  // namespace chart3
