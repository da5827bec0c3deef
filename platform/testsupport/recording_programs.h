// A program starter for tests: records every start instead of starting
// anything (or, with passThrough, records and starts for real). Installs
// itself while it lives.
#pragma once

#include <vector>

#include "platform/programs.h"

namespace platform::test {

class RecordingPrograms final : public ProgramStarter {
public:
    explicit RecordingPrograms(bool passThrough = false);
    ~RecordingPrograms() override;
    RecordingPrograms(const RecordingPrograms&) = delete;
    RecordingPrograms& operator=(const RecordingPrograms&) = delete;

    bool start(const ProgramStart& request) override;
    const std::vector<ProgramStart>& starts() const { return starts_; }

private:
    bool passThrough_;
    std::vector<ProgramStart> starts_;
    ProgramStarter* previous_;
};

}  // namespace platform::test
