// KEB32syuku: the lunar-mansion program of the suite.
#include <QApplication>
#include <memory>

#include "eastern/common/frame.h"
#include "platform/dialogs.h"
#include "syukuwindow.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::useQtTranslations("jpn");  // Qt's own buttons and pickers in Japanese
    platform::setApplicationTitle(KEB32syuku1::kApplicationTitle);
    // The Moon's sign in the header is a glyph of the suite's glyph font.
    eastern::useProgramGlyphFont();
    auto form = std::make_unique<KEB32syuku1::TForm1>();
    form->ShowModal();
    return 0;
}
