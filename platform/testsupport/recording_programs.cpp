/*
 * Records each program start and, with pass-through, forwards it to the starter that was installed
 * before this one.
 */
#include "recording_programs.h"

namespace platform::test {

RecordingPrograms::RecordingPrograms(bool passThrough)
    : passThrough_(passThrough), previous_(setProgramStarter(this)) {}

RecordingPrograms::~RecordingPrograms() { setProgramStarter(previous_); }

bool RecordingPrograms::start(const ProgramStart& request) {
    starts_.push_back(request);
    if (!passThrough_) return true;
    // Reinstalls the previous starter for the one call, so programStarter() reaches it, then puts
    // this recorder back.
    ProgramStarter* inner = setProgramStarter(previous_);
    const bool started = programStarter().start(request);
    setProgramStarter(inner);
    return started;
}

}  // namespace platform::test
