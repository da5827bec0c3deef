#include "platform/windowkeys.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/form.h"
#include "platform/shortcut.h"

namespace platform {

namespace {

constexpr int kVkEscape = 27;
constexpr int kVkPageUp = 33;
constexpr int kVkPageDown = 34;

int truncated(double v) { return static_cast<int>(std::trunc(v)); }

}  // namespace

bool closeOnEscapeRelease(Form& form, const QKeyEvent& event) {
    if (event.type() != QEvent::KeyRelease || virtualKey(event) != kVkEscape) return false;
    form.SetModalResult(mrOk);
    return true;
}

std::optional<QSize> PageKeySize(int key, QSize window, QSize available, const PageKeyScale& scale) {
    double factor = 0.0;
    if (key == kVkPageUp) factor = scale.enlarge;
    if (key == kVkPageDown && window.width() > scale.shrinkAbove) factor = scale.reduce;
    if (factor == 0.0) return std::nullopt;
    int w = truncated(window.width() * factor);
    int h = truncated(window.height() * factor);
    if (available.isValid()) {
        w = std::min(w, available.width());
        h = std::min(h, available.height());
    }
    if (w == window.width() && h == window.height()) return std::nullopt;
    return QSize(w, h);
}

bool pageKeyResize(QWidget& window, int key, const PageKeyScale& scale) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    const QRect outer = window.frameGeometry();
    const std::optional<QSize> size = PageKeySize(key, outer.size(), area.size(), scale);
    if (!size) return false;
    const QSize frame = outer.size() - window.size();
    window.resize(std::max(1, size->width() - frame.width()), std::max(1, size->height() - frame.height()));
    if (scale.centre && area.isValid()) {
        const QSize now = window.frameGeometry().size();
        window.move(area.left() + truncated((area.width() - now.width()) / 2.0),
                    area.top() + truncated((area.height() - now.height()) / 2.0));
    }
    return true;
}

}  // namespace platform
