/*
 * Routes every program start through one replaceable starter. StartProgram asks programStarter for
 * the starter in use. That is the one installed through setProgramStarter, or, when none is
 * installed, a function-local DetachedStarter that hands the request to QProcess::startDetached.
 * The installed pointer is only stored, never owned, so the starter must outlive its installation.
 */
#include "platform/programs.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include "platform/form.h"

namespace platform {

namespace {

class DetachedStarter final : public ProgramStarter {
public:
    bool start(const ProgramStart& request) override {
        QStringList arguments;
        for (const std::string& a : request.arguments) arguments << qs(a);
        // Each argument becomes its own QStringList element, so a space inside one argument never
        // splits it. startDetached returns false when the program could not be started.
        return QProcess::startDetached(qs(request.program), arguments, qs(request.folder));
    }
};

DetachedStarter& realStarter() {
    static DetachedStarter starter;
    return starter;
}

// Returns a reference so that setProgramStarter can overwrite the stored pointer; nullptr here
// means the real starter.
ProgramStarter*& current() {
    static ProgramStarter* starter = nullptr;
    return starter;
}

}  // namespace

ProgramStarter& programStarter() { return current() ? *current() : realStarter(); }

ProgramStarter* setProgramStarter(ProgramStarter* starter) {
    ProgramStarter* previous = current();
    current() = starter;
    return previous;
}

bool StartProgram(const std::string& program, const std::vector<std::string>& arguments, const std::string& folder) {
    return programStarter().start({program, arguments, folder});
}

}  // namespace platform
