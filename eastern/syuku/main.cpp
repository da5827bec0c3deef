// KEB32syuku: the lunar-mansion program of the suite.
#include <QApplication>
#include <memory>

#include "platform/dialogs.h"
#include "syukuwindow.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::useQtTranslations("jpn");  // Qt's own buttons and pickers in Japanese
    platform::setApplicationTitle(KEB32syuku1::kApplicationTitle);
    auto form = std::make_unique<KEB32syuku1::TForm1>();
    form->ShowModal();
    return 0;
}
