#include "platform/outersize.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <utility>

namespace platform {

namespace {

constexpr const char* kKeeperName = "platformOuterGeometry";
// How often, and how long after the window is shown, its frame is looked for.
constexpr int kFramePollMs = 10;
constexpr int kFrameWaitMs = 2000;

QSize frameOf(const QWidget& window) { return (window.frameGeometry().size() - window.size()).expandedTo(QSize(0, 0)); }

void place(QWidget& window, const QRect& outer) {
    const QSize frame = frameOf(window);
    window.resize(std::max(1, outer.width() - frame.width()), std::max(1, outer.height() - frame.height()));
    window.move(outer.topLeft());  // the frame's top left corner
}

// Places the window again once its frame is known: when the window is shown
// and, polled, until the window manager has framed it. A window that stays
// without a frame (no window manager, or one that draws none) keeps the place
// it was given, and so does a window resized, maximised or minimised by
// anyone else in the meantime.
class OuterGeometryKeeper : public QObject {
public:
    OuterGeometryKeeper(QWidget& window, std::function<void()> again)
        : QObject(&window), window_(window), again_(std::move(again)), placed_(window.size()) {
        setObjectName(QString::fromLatin1(kKeeperName));
        window.installEventFilter(this);
        poll_.setInterval(kFramePollMs);
        QObject::connect(&poll_, &QTimer::timeout, this, [this] { look(); });
        if (window.isVisible()) shown();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Show) shown();
        return false;
    }

private:
    void shown() {
        if (!poll_.isActive()) {
            waited_ = 0;
            poll_.start();
        }
        look();
    }
    void look() {
        waited_ += kFramePollMs;
        // Resized, maximised or minimised by anyone else in the meantime.
        const bool resized =
            window_.size() != placed_ ||
            (window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
        const bool framed = frameOf(window_) != QSize(0, 0);
        if (framed || resized || waited_ > kFrameWaitMs) {
            poll_.stop();
            window_.removeEventFilter(this);
            setObjectName(QString());  // no longer pending: placing again may ask for a keeper of its own
            deleteLater();
        }
        if (framed && !resized) again_();
    }

    QWidget& window_;
    std::function<void()> again_;
    QSize placed_;  // the client size just given
    QTimer poll_;
    int waited_ = 0;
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
