/*
 * Bridges runtime::DamagedFileKeeper and the message service. Each function hands the keeper the
 * settings file's full path, then shows the text the keeper gives back. An empty text shows
 * nothing.
 */
#include "platform/settingsfiles.h"

#include "platform/dialogs.h"
#include "runtime/exceptions.h"

namespace platform {

void tellSettingsRead(runtime::DamagedFileKeeper& keeper, const std::string& path,
                      const runtime::SettingsFileRead& read, const runtime::DamagedFileWording& wording) {
    const std::string said = keeper.noteRead(runtime::fullFilePath(path), read, wording);
    if (!said.empty()) ShowMessage(said);
}

bool readyToWriteSettings(runtime::DamagedFileKeeper& keeper, const std::string& path,
                          const runtime::DamageJudge& judge, const std::string& part) {
    std::string said;
    // The keeper fills `said` through its reference parameter. The ready answer is passed back
    // unchanged after any message is shown.
    const bool ready = keeper.readyToWrite(runtime::fullFilePath(path), judge, said, part);
    if (!said.empty()) ShowMessage(said);
    return ready;
}

}  // namespace platform
