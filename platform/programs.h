// Starting another program: the one way a window of the suite starts a
// program file, detached from the caller (the caller goes on at once and
// is told nothing about the program's fate). Tests install a recorder in
// place of the real starter (testsupport/recording_programs.h).
//
//   platform::StartProgram(folder + "/KEB32horoZK", {"20201231", "153500", "☉"}, "");
#pragma once

#include <string>
#include <vector>

namespace platform {

// One start: the program file, its arguments (each passed as it is, no
// shell in between) and the folder it starts in ("" = the caller's current
// folder).
struct ProgramStart {
    std::string program;
    std::vector<std::string> arguments;
    std::string folder;
};

class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // Starts the program detached; true when it was started.
    virtual bool start(const ProgramStart& request) = 0;
};

// The starter in use (the real one unless a test installed another).
ProgramStarter& programStarter();
// Installs a starter (nullptr: the real one again); returns the previous
// one, nullptr when that was the real one.
ProgramStarter* setProgramStarter(ProgramStarter* starter);

// Starts a program through the starter in use; true when it was started.
bool StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& folder = std::string());

}  // namespace platform
