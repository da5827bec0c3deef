#include "platform/programstart.h"

#include <exception>
#include <string>

#include "platform/dialogs.h"
#include "platform/filesystem.h"
#include "platform/fonts.h"
#include "runtime/paths.h"

namespace platform {

void enterProgramFolder() {
    try {
        setCurrentFolder(programFolder());
    } catch (const std::exception& e) {
        ShowException(e);
    }
    const std::string glyphFont = programFolder() + "/tavoeudc.tte";
    if (runtime::fileExists(glyphFont) && registerGlyphFont(glyphFont)) useGlyphFontEverywhere();
}

}  // namespace platform
