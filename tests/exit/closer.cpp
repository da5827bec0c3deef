// Preloaded into an installed program by the exit test (never shipped): once
// the program has shown a window for a while, it closes what is shown as the
// user's close box would: a modal window first (a message or a dialog),
// then the main windows, until the program ends by itself.
#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int kTickMs = 200;
// Ticks the first window stays shown: the program starts, draws and settles.
constexpr int kShownTicks = 3;

void tick() {
    static int shownTicks = 0;
    QWidget* modal = QApplication::activeModalWidget();
    QWidgetList shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) shown << w;
    if (shown.isEmpty() || ++shownTicks <= kShownTicks) return;
    if (modal) {
        modal->close();
        return;
    }
    for (QWidget* w : shown) w->close();
}

void start() {
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, tick);
    timer->start(kTickMs);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(start)
