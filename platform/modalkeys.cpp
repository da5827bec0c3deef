#include "platform/modalkeys.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform {

namespace {

// A key as the window system names it (the physical key, so that a release
// is matched to its press whatever the modifiers made of it); events made
// by a program carry no scan code and are matched by their key.
std::int64_t keyOf(const QKeyEvent& event) {
    if (event.nativeScanCode() != 0) return (std::int64_t{1} << 40) | event.nativeScanCode();
    return event.key();
}

}  // namespace

// Sees every key event of the application before any window does.
class ModalRunKeys::Watch final : public QObject {
public:
    Watch() : QObject(QCoreApplication::instance()) { QCoreApplication::instance()->installEventFilter(this); }

    // The run has ended: from now on the keys still down are kept back.
    void runEnded() {
        running_ = false;
        if (down_.empty()) delete this;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return QObject::eventFilter(watched, event);
        const auto& key = static_cast<const QKeyEvent&>(*event);
        const std::int64_t id = keyOf(key);
        const auto at = std::find(down_.begin(), down_.end(), id);
        const bool held = at != down_.end();
        // One event passes here once for each object it travels through
        // (the native window, the focused control, its parents): only its
        // first passage changes what is noted.
        if (running_) {
            if (type == QEvent::KeyPress && !held) down_.push_back(id);
            if (type == QEvent::KeyRelease && !key.isAutoRepeat() && held) down_.erase(at);
            return false;
        }
        if (!held) return false;
        if (key.isAutoRepeat()) return true;  // still the same stroke
        down_.erase(at);
        if (down_.empty()) deleteLater();
        // A new press starts a stroke of the user's; the release ends the
        // run's own stroke, and goes nowhere.
        return type == QEvent::KeyRelease;
    }

private:
    bool running_ = true;
    std::vector<std::int64_t> down_;  // pressed during the run, not released yet
};

ModalRunKeys::ModalRunKeys() {
    if (QCoreApplication::instance()) watch_ = new Watch;
}

ModalRunKeys::~ModalRunKeys() {
    if (watch_) watch_->runEnded();
}

}  // namespace platform
