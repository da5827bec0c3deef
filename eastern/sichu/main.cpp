// KEB32sichu: the Four Pillars program of the suite.
#include <QApplication>
#include <memory>

#include "platform/dialogs.h"
#include "sichuwindow.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::useQtTranslations("jpn");  // Qt's own buttons and pickers in Japanese
    platform::setApplicationTitle(KEB32sichu1::kApplicationTitle);
    auto form = std::make_unique<KEB32sichu1::TForm1>();
    form->ShowModal();
    return 0;
}
