// KEB32tavo: the program menu of the suite.
#include <QApplication>
#include <memory>

#include "menuwindow.h"
#include "platform/dialogs.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Qt's own buttons and pickers in Japanese until the basic settings say otherwise.
    platform::useQtTranslations("jpn");
    platform::setApplicationTitle(KEB32tavoktw::menuTitle);
    auto form = std::make_unique<KEB32tavoktw::TForm1>();
    form->ShowModal();
    return 0;
}
