// A program's settings file between its reads and its writes, told to the
// user through the message service: the one message of a read that found
// damage, and the keeping of a damaged file before a write
// (runtime::DamagedFileKeeper does the work; these say what it has to say).
#pragma once

#include <string>

#include "runtime/damagedfile.h"

namespace platform {

// After a read of the settings file at `path` that found `read`: a file that
// could not be read whole is named in one message (the file by its full
// path, the line, how the program goes on: `wording`).
void tellSettingsRead(runtime::DamagedFileKeeper& keeper, const std::string& path,
                      const runtime::SettingsFileRead& read, const runtime::DamagedFileWording& wording = {});

// Before each write of the file at `path`, read in this session or not: a
// file that `judge` finds damaged as it stands is kept as ".bak" first, and
// said so when no message of its read gave that name (`part` as in
// runtime::DamagedFileWording); false when it is to be left as it is (it
// could not be kept, said once).
bool readyToWriteSettings(runtime::DamagedFileKeeper& keeper, const std::string& path,
                          const runtime::DamageJudge& judge, const std::string& part = {});

}  // namespace platform
