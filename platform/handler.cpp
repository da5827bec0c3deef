#include "platform/handler.h"

#include "platform/dialogs.h"

namespace platform {

void reportHandlerError(const std::exception& error) {
    try {
        ShowException(error);
    } catch (...) {
        // Nothing is left to report with; the window goes on regardless.
    }
}

}  // namespace platform
