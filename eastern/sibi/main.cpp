// KEB32sibi: the Zi Wei Dou Shu program of the suite.
#include <QApplication>
#include <memory>

#include "platform/dialogs.h"
#include "sibiwindow.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::useQtTranslations("jpn");  // Qt's own buttons and pickers in Japanese
    platform::setApplicationTitle(KEB32sibi1::kApplicationTitle);
    auto form = std::make_unique<KEB32sibi1::TForm1>();
    form->ShowModal();
    return 0;
}
