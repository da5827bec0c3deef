#include "platform/outersize.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <utility>

namespace platform {

namespace {

constexpr const char* kKeeperName = "platformOuterGeometry";
// How often a window's frame is looked for between the window system's own
// events, while the window is shown and not yet framed.
constexpr int kFramePollMs = 50;

QSize frameOf(const QWidget& window) { return (window.frameGeometry().size() - window.size()).expandedTo(QSize(0, 0)); }

// Whether the shown window's frame is known, and the window placed by the
// window manager: its native window knows its frame and, under X, is shown
// on the screen (an X window manager tells the frame as it takes the window,
// before it has placed and mapped it, and a size or place given in between
// may be lost). The widget is then told that frame where it does not know it
// yet: Qt tells a widget its frame only on a move or resize of its window,
// and a window manager that frames a window where it already stands neither
// moves nor resizes it (the widget is told as on a move to where it stands).
bool framed(QWidget& window) {
    QWindow* native = window.windowHandle();
    if (!native || !window.isVisible()) return false;
    static const bool underX = QGuiApplication::platformName() == QLatin1String("xcb");
    if (underX && !native->isExposed()) return false;
    const QMargins margins = native->frameMargins();
    if (margins.isNull()) return false;
    if (window.frameGeometry().marginsRemoved(margins) != window.geometry()) {
        QMoveEvent told(native->position(), native->position());
        QCoreApplication::sendEvent(native, &told);
    }
    return frameOf(window) != QSize(0, 0);
}

void place(QWidget& window, const QRect& outer) {
    const QSize frame = frameOf(window);
    window.resize(std::max(1, outer.width() - frame.width()), std::max(1, outer.height() - frame.height()));
    window.move(outer.topLeft());  // the frame's top left corner
}

// Places the window again once the window manager has framed it, however
// long that takes: looked for after each event of the window system (under
// X, the window manager sets the frame's extents on the window, places it
// and maps it, and a window it frames where it already stood gets no move at
// all), after the window's own moves, resizes and exposure and, between
// them, every few moments while the window is shown.
// The program may move and resize its window in the meantime (the placing
// given again is then the program's latest where it is computed from the
// window); a window maximised, full-screen or minimised by then is left as
// it is. Once framed and placed, the window is left to the user and the
// window manager. A window that is never framed (no window manager, or
// one that draws none) keeps the place it was given.
class OuterGeometryKeeper : public QObject, public QAbstractNativeEventFilter {
public:
    OuterGeometryKeeper(QWidget& window, std::function<void()> again)
        : QObject(&window), window_(window), again_(std::move(again)) {
        setObjectName(QString::fromLatin1(kKeeperName));
        window.installEventFilter(this);
        // Removed from the application when the keeper is destroyed.
        if (QCoreApplication* app = QCoreApplication::instance()) app->installNativeEventFilter(this);
        poll_.setInterval(kFramePollMs);
        QObject::connect(&poll_, &QTimer::timeout, this, [this] { look(); });
        if (window.isVisible()) shown();
    }
    bool nativeEventFilter(const QByteArray& /*eventType*/, void* /*message*/, qintptr* /*result*/) override {
        lookSoon();
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == native_ && event->type() == QEvent::Expose) lookSoon();
        if (watched != &window_) return false;
        switch (event->type()) {
            case QEvent::Show:
                shown();
                break;
            case QEvent::Hide:
                poll_.stop();
                break;
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::WindowStateChange:
                lookSoon();
                break;
            default:
                break;
        }
        return false;
    }

private:
    // Looks for the frame once the event being handled has reached the window.
    void lookSoon() {
        if (soon_) return;
        soon_ = true;
        QTimer::singleShot(0, this, [this] {
            soon_ = false;
            look();
        });
    }
    void shown() {
        if (!native_ && window_.windowHandle()) {
            native_ = window_.windowHandle();
            native_->installEventFilter(this);
        }
        if (!poll_.isActive()) poll_.start();
        look();
    }
    void look() {
        if (done_ || !framed(window_)) return;
        done_ = true;
        poll_.stop();
        window_.removeEventFilter(this);
        if (native_) native_->removeEventFilter(this);
        if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
        setObjectName(QString());  // no longer pending: placing again may ask for a keeper of its own
        deleteLater();
        if (!(window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))) again_();
    }

    QWidget& window_;
    QPointer<QWindow> native_;  // the window's native window, once shown
    std::function<void()> again_;
    QTimer poll_;
    bool soon_ = false;
    bool done_ = false;
};

}  // namespace

QRect availableArea(const QWidget& window) {
    const QScreen* s = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

void keepOnArea(QWidget& window) {
    const QRect area = availableArea(window);
    const QRect outer = window.frameGeometry();
    const int x = std::max(area.left(), std::min(outer.left(), area.left() + area.width() - outer.width()));
    const int y = std::max(area.top(), std::min(outer.top(), area.top() + area.height() - outer.height()));
    if (x != outer.left() || y != outer.top()) window.move(x, y);  // the frame's top left corner
}

void fitOnArea(QWidget& window) {
    if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) return;
    const QRect area = availableArea(window);
    const QSize room = (area.size() - frameOf(window)).expandedTo(window.minimumSize()).expandedTo(QSize(1, 1));
    const QSize size = window.size().boundedTo(room);
    if (size != window.size()) window.resize(size);
    keepOnArea(window);
}

void fitOnAreaOnceFramed(QWidget& window) {
    if (window.findChild<QObject*>(QString::fromLatin1(kKeeperName), Qt::FindDirectChildrenOnly)) return;
    againOnceFramed(window, [&window] { fitOnArea(window); });
}

QRect setOuterGeometry(QWidget& window, const QRect& outer) {
    const QRect area = availableArea(window);
    // Computed in 64 bits: stored values may be anything.
    const auto clamp = [](std::int64_t v, std::int64_t lo, std::int64_t hi) { return std::max(lo, std::min(v, hi)); };
    const int w = static_cast<int>(clamp(outer.width(), 1, area.width()));
    const int h = static_cast<int>(clamp(outer.height(), 1, area.height()));
    const int x = static_cast<int>(clamp(outer.left(), area.left(), std::int64_t{area.left()} + area.width() - w));
    const int y = static_cast<int>(clamp(outer.top(), area.top(), std::int64_t{area.top()} + area.height() - h));
    const QRect given(x, y, w, h);
    place(window, given);
    againOnceFramed(window, [&window, given] { place(window, given); });
    return given;
}

void againOnceFramed(QWidget& window, std::function<void()> again) {
    delete window.findChild<QObject*>(QString::fromLatin1(kKeeperName), Qt::FindDirectChildrenOnly);
    if (frameOf(window) == QSize(0, 0)) new OuterGeometryKeeper(window, std::move(again));
}

}  // namespace platform
