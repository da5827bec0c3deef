// A clock that always tells the same moment; installs itself while it lives.
#pragma once

#include "platform/clock.h"

namespace platform::test {

class FixedClock final : public Clock {
public:
    explicit FixedClock(LocalDateTime moment) : moment_(moment), previous_(setClock(this)) {}
    ~FixedClock() override { setClock(previous_); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
    LocalDateTime now() override { return moment_; }
    void set(LocalDateTime moment) { moment_ = moment; }

private:
    LocalDateTime moment_;
    Clock* previous_;
};

}  // namespace platform::test
