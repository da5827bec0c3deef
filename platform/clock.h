// The clock: the present local date and time, from the system or, in
// tests, from a stand-in set with setClock.
#pragma once

namespace platform {

struct LocalDateTime {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalDateTime now() = 0;
};

// The present moment in the machine's local time.
LocalDateTime Now();
// Installs a clock (nullptr restores the system clock); returns the previous.
Clock* setClock(Clock* clock);

}  // namespace platform
