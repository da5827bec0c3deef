// KEB32aisyou: the compatibility program of the suite.
#include <QApplication>
#include <memory>

#include "form1.h"
#include "platform/dialogs.h"
#include "platform/programstart.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::useQtTranslations("jpn");  // Qt's own buttons and pickers in Japanese
    platform::setApplicationTitle(KEB32aisyou1::applicationTitle);
    platform::enterProgramFolder();
    auto form = std::make_unique<KEB32aisyou1::TForm1>();
    form->ShowModal();
    return 0;
}
