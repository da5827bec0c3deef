/*
 * Gives the present local date and time from the clock set with setClock, or from the system's
 * when none is set; setClock returns the one it replaces.
 */
#include "platform/clock.h"

#include <QDateTime>

namespace platform {

namespace {
Clock*& installed() {
    static Clock* clock = nullptr;
    return clock;
}
}  // namespace

LocalDateTime Now() {
    if (installed()) return installed()->now();
    // Without an installed clock, the system's local time is split into the struct's fields,
    // milliseconds included.
    const QDateTime t = QDateTime::currentDateTime();
    const QDate d = t.date();
    const QTime h = t.time();
    return {d.year(), d.month(), d.day(), h.hour(), h.minute(), h.second(), h.msec()};
}

Clock* setClock(Clock* clock) {
    Clock* previous = installed();
    installed() = clock;
    return previous;
}

}  // namespace platform
