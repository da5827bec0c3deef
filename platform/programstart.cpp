/*
 * Prepares a program to work from its own folder. It switches to that folder, showing any
 * exception instead of letting it propagate. When the folder holds tavoeudc.tte and the font
 * registers, it makes that font the first choice for all text. Last, it names this program's cells
 * file under sysKEB32, derived from the application name, for keeping measured text cells.
 */
#include "platform/programstart.h"

#include <QCoreApplication>
#include <exception>
#include <string>

#include "platform/dialogs.h"
#include "platform/filesystem.h"
#include "platform/fonts.h"
#include "platform/form.h"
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
    // The text cells of the windows, measured once for the fonts installed.
    keepTextCellsIn(programFolder() + "/sysKEB32/" + ss(QCoreApplication::applicationName()) + ".cells");
}

}  // namespace platform
