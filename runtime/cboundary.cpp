#include "runtime/cboundary.h"

#include <atomic>
#include <cstdio>

namespace runtime {

namespace {

std::atomic<CBoundaryReport> installedReport{nullptr};

// An exception that is no std::exception: its text, made without memory.
class UnknownException final : public std::exception {
public:
    const char* what() const noexcept override { return "unknown exception"; }
};

}  // namespace

void setCBoundaryReport(CBoundaryReport report) noexcept { installedReport.store(report); }

void reportAtCBoundary(const std::exception& error) noexcept {
    if (const CBoundaryReport report = installedReport.load()) {
        try {
            report(error);
            return;
        } catch (...) {
            // The box could not be shown: the text goes where it always can.
        }
    }
    std::fprintf(stderr, "KEB32tavocomm: %s\n", error.what());
}

void reportUnknownAtCBoundary() noexcept { reportAtCBoundary(UnknownException()); }

}  // namespace runtime
