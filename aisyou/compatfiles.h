// The compatibility program's files: the ten setting slots aisyou00.ikt to
// aisyou09.ikt and their names aisyouc.ikt in the system data folder, the
// person files NatDTemp1.tmp and NatDTemp2.tmp in the program folder, and
// the backup NatDTemp.tm of the hand-over file while a person is chosen.
// Every file is rewritten whole through the atomic writer.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "compat.h"
#include "runtime/damagedfile.h"

namespace KEB32aisyou1 {

inline constexpr int slotCountFiles = 10;
inline constexpr const char* personFileA = "NatDTemp1.tmp";
inline constexpr const char* personFileB = "NatDTemp2.tmp";
inline constexpr const char* handOverFile = "NatDTemp.tmp";
inline constexpr const char* handOverBackupFile = "NatDTemp.tm";
inline constexpr const char* slotNamesFile = "aisyouc.ikt";

// SYSTEMDAT + "aisyou" + two digits + ".ikt".
std::string slotFileName(const std::string& systemFolder, int slot);

// Reads a slot file into `settings` and says what it found: a missing file
// changes nothing; values a sound file does not hold keep theirs. A file
// that cannot be read whole is damaged (runtime::SettingsFileRead): a folder
// or another thing in its place, a file that cannot be read, a value that is
// no number or is missing on its line, a colour the window does not offer
// (outside 0 to 0xFFFFFF), a last line that ends without its line end
// before the file holds every line the writer writes (it may have been cut
// inside its last number; a file that holds them all is read whole). The
// values of the lines before the bad one are kept, and every other value is
// the dark scheme's, never one held before.
runtime::SettingsFileRead CompatSettingsRead(const std::string& path, CompatSettings& settings);
// The thirteen lines of a slot file.
std::vector<std::string> compatSettingsLines(const CompatSettings& settings);
// Rewrites a slot file; raises runtime::EInOutError (the file keeps its
// previous contents).
void CompatSettingsWrite(const std::string& path, const CompatSettings& settings);

// Default slot names "設定0" to "設定9".
std::array<std::string, slotCountFiles> defaultSlotNames();
// The names file's ten lines (missing lines empty); the default names when
// it does not exist, or is no file or cannot be read; the default name in
// place of a line that is no Shift-JIS text. `read` (when given) says what
// was wrong and where (runtime::SettingsFileRead).
std::array<std::string, slotCountFiles> readSlotNames(const std::string& path,
                                                      runtime::SettingsFileRead* read = nullptr);
// Rewrites the names file when it exists; false when it does not (nothing
// written). Raises runtime::EInOutError or runtime::EConvertError.
bool writeSlotNames(const std::string& path, const std::array<std::string, slotCountFiles>& names);

// The clock's date yyyymmdd and time hhnnss, for a person without a file.
struct ClockDate {
    double date = 0;
    double time = 0;
};

// Reads a person: the first record of folder + name, or of folder +
// "NatDTemp.tmp" when that file does not exist, converted to civil time of
// `zone`, kept in `buffer`. The file is read as every program reads a
// record-line file (dialogs::readHandOverFile): a damaged record (a number
// that cannot be read, a place that is none) is named in one message and
// left out. When no record is read the buffer's date and time become the
// clock's and its other fields stay. Raises runtime::EInOutError when the
// file exists but cannot be read.
NatalDataRecord CompatPersonRead(const std::string& folder, const std::string& name, double zone, const ClockDate& now,
                                 NatalDataRecord& buffer);

// The hand-over file as it stood before a person is chosen.
struct HandOverBackup {
    bool present = false;
    std::string bytes;
};

// Copies the whole hand-over file of `folder` to its backup NatDTemp.tm,
// byte for byte; without a hand-over file an old backup is removed. Raises
// runtime::EInOutError (the hand-over file untouched).
HandOverBackup backupHandOver(const std::string& folder);

// After a confirmed choice: the chosen record (the first line of the
// hand-over file the selection dialog wrote) becomes the whole person file,
// and the hand-over file is put back byte for byte from the backup, or
// removed when there was none. The backup file stays. Raises
// runtime::EInOutError for the first step that failed, after trying both.
void keepChosenPerson(const std::string& folder, const std::string& personFile, const HandOverBackup& backup);

}  // namespace KEB32aisyou1
