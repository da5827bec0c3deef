// KEB32horo: the single-wheel chart program of the suite. One chart of one
// moment and place; it starts with the present moment at the last place.
#include <QApplication>
#include <memory>

#include "chart1/form1.h"
#include "platform/dialogs.h"
#include "platform/handler.h"
#include "platform/programstart.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::useQtTranslations("jpn");  // Qt's own buttons and pickers in Japanese
    platform::setApplicationTitle(KEB32horon001::kApplicationTitle);
    platform::enterProgramFolder();
    auto form = std::make_unique<KEB32horon001::TForm1>();
    platform::guarded([&] { form->FormCreate(); });
    form->ShowModal();
    return 0;
}
