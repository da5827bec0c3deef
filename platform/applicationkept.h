// Objects that hold Qt resources of the running application (fonts, font
// engines, shaped texts), kept on the heap until it ends: made on first use
// and deleted by a routine the application runs as it ends, never with the
// process's statics, where Qt's own caches may already be gone. A process
// that never ends its application (a test) keeps them to its exit.
#pragma once

#include <QCoreApplication>

namespace platform {

// The one T of the running application.
template <typename T>
T& keptUntilApplicationEnds() {
    static T* kept = nullptr;
    if (!kept) {
        kept = new T;
        qAddPostRoutine([] {
            delete kept;
            kept = nullptr;
        });
    }
    return *kept;
}

}  // namespace platform
