// Preloaded into an installed program by the start-message test (never
// shipped): writes every message box and every other modal window the
// program shows to the file named by KEB32_SAID, one a line ("message",
// "window" or "main", a tab, the box's text or the window's name), answers
// each as its close box would, and once the program's main window has shown
// for a while closes it too, so that the program ends by itself.
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int kTickMs = 150;
// Ticks a window stays shown before it is answered: the program settles.
constexpr int kShownTicks = 3;

void say(const char* what, QString text) {
    QFile file(QString::fromLocal8Bit(qgetenv("KEB32_SAID")));
    if (!file.open(QIODevice::Append)) return;
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    file.write(QByteArray(what) + '\t' + text.toUtf8() + '\n');
}

void tick() {
    static int shownTicks = 0;
    QWidget* modal = QApplication::activeModalWidget();
    QWidgetList shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) shown << w;
    if (shown.isEmpty() || ++shownTicks <= kShownTicks) return;
    shownTicks = 0;
    if (modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            say("message", box->text());
        else
            say("window", modal->objectName());
        modal->close();
        return;
    }
    for (QWidget* w : shown) say("main", w->objectName());
    for (QWidget* w : shown) w->close();
}

void start() {
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, tick);
    timer->start(kTickMs);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(start)
