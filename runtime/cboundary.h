// The shared library's C boundary: whatever the C++ code under an exported
// routine raises stops at the routine, is told, and the routine returns.
//
// A C program or a script calling the library through ctypes cannot catch a
// C++ exception: one that left a routine would end the caller (std::terminate).
// Each export wrapper therefore runs its body through guardedExport:
//
//     return runtime::guardedExport(0, [&] { return C1::NatalDataFileCheck(textOf(path)) ? 1 : 0; });
//
// What it catches is told as the suite's programs tell an error raised in a
// window's handler, by the run time's error box of the window layer, and the
// routine returns the fallback the wrapper gives (its failure result, or 0,
// an empty text, a record left as it was). When nothing is raised the body's
// result is returned unchanged.
//
// The telling goes through a report that the library sets once as it is
// loaded: the astronomy units are plain C++ that know no window layer, and
// the run time is the one layer that both they and the window layer stand
// on. Until a report is set (and when the report itself fails) the error's
// text goes to the standard error stream, never nowhere.
#pragma once

#include <exception>
#include <type_traits>
#include <utility>

#if defined(__GLIBCXX__)
#include <cxxabi.h>
#endif

namespace runtime {

// Tells an error caught at the C boundary (the library's error box).
using CBoundaryReport = void (*)(const std::exception& error);

// Sets the report; nullptr leaves only the standard error stream.
void setCBoundaryReport(CBoundaryReport report) noexcept;

// Tells an error caught at the C boundary through the report set; never
// raises.
void reportAtCBoundary(const std::exception& error) noexcept;

// Tells an exception that is no std::exception (it carries no text).
void reportUnknownAtCBoundary() noexcept;

// Runs body and returns its result; when body raises, the error is told and
// fallback is returned.
template <class Body, class R = std::invoke_result_t<Body&>>
R guardedExport(std::type_identity_t<R> fallback, Body&& body) {
    try {
        return body();
#if defined(__GLIBCXX__)
    } catch (abi::__forced_unwind&) {
        // A cancelled thread unwinds through here; it must go on unwinding.
        throw;
#endif
    } catch (const std::exception& e) {
        reportAtCBoundary(e);
    } catch (...) {
        reportUnknownAtCBoundary();
    }
    return fallback;
}

// The same for a routine without a result.
template <class Body>
void guardedExport(Body&& body) {
    guardedExport(0, [&body] {
        body();
        return 0;
    });
}

}  // namespace runtime
