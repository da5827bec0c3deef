// KEB32aisyou: the compatibility program of the suite.
#include <QApplication>
#include <exception>
#include <memory>

#include "form1.h"
#include "platform/dialogs.h"
#include "platform/filesystem.h"
#include "platform/fonts.h"
#include "runtime/paths.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::useQtTranslations("jpn");  // Qt's own buttons and pickers in Japanese
    platform::setApplicationTitle(KEB32aisyou1::applicationTitle);
    // The suite's files are named relative to the program folder.
    try {
        platform::setCurrentFolder(platform::programFolder());
    } catch (const std::exception& e) {
        platform::ShowException(e);
    }
    const std::string glyphFont = platform::programFolder() + "/tavoeudc.tte";
    if (runtime::fileExists(glyphFont) && platform::registerGlyphFont(glyphFont)) platform::useGlyphFontEverywhere();
    auto form = std::make_unique<KEB32aisyou1::TForm1>();
    form->ShowModal();
    return 0;
}
