// KEB32timeasp: the timing-table program of the suite. The settings window
// until the user ends the program; each calculation shows the result
// window while the settings window hides.
#include <QApplication>
#include <exception>
#include <string>

#include "form1.h"
#include "platform/dialogs.h"
#include "platform/filesystem.h"
#include "platform/fonts.h"
#include "runtime/paths.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::useQtTranslations("jpn");  // Qt's own buttons and pickers in Japanese
    // The suite's files are named relative to the program folder.
    try {
        platform::setCurrentFolder(platform::programFolder());
    } catch (const std::exception& e) {
        platform::ShowException(e);
    }
    const std::string glyphFont = platform::programFolder() + "/tavoeudc.tte";
    if (runtime::fileExists(glyphFont) && platform::registerGlyphFont(glyphFont)) platform::useGlyphFontEverywhere();
    return timeasp::RunTimingTableProgram();
}
