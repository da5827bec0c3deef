// C exports of the angle and text helpers.
#include <cstring>
#include <string>

#include "helpers.h"
#include "runtime/cboundary.h"
#include "shared/tavocomm/KEB32tavocomm.h"

namespace {

// A text result held for the calling thread until its next call of the
// same routine (each routine passes its own holder); "" when making it
// raised (the error is told).
template <typename Make>
const char* hold(std::string& holder, Make make) {
    return runtime::guardedExport("", [&] {
        holder = make();
        return holder.c_str();
    });
}

const char* orEmpty(const char* text) { return text ? text : ""; }

}  // namespace

extern "C" {

KEB32_API double DC360(double x) { return astro::DC360(x); }
KEB32_API double DC180(double x) { return astro::DC180(x); }
KEB32_API double DC30(double x, int32_t capFlag) { return astro::DC30(x, capFlag); }
KEB32_API int32_t signC(double x) { return astro::signC(x); }

KEB32_API void DEGREED(double x, double* degrees, double* minutes, double* seconds) {
    astro::DEGREED(x, *degrees, *minutes, *seconds);
}

KEB32_API void DEGREEL(double x, double* degrees, double* minutes, double* seconds, char* sign) {
    runtime::guardedExport([&] {
        std::string s;
        astro::DEGREEL(x, *degrees, *minutes, *seconds, s);
        const std::size_t n = s.size() < KEB32_TEXT_MAX ? s.size() : KEB32_TEXT_MAX - 1;
        std::memcpy(sign, s.data(), n);
        sign[n] = '\0';
    });
}

KEB32_API void DEGREEH(double x, double* hours, double* minutes, double* seconds) {
    astro::DEGREEH(x, *hours, *minutes, *seconds);
}

KEB32_API double Marume(double x, double n) { return astro::Marume(x, n); }
KEB32_API int32_t DCint(int32_t a, int32_t b) { return astro::DCint(a, b); }
KEB32_API double DCx(double x, double n) { return astro::DCx(x, n); }
KEB32_API double DCxc(double x, double n) { return astro::DCxc(x, n); }

KEB32_API const char* copys(const char* text, int32_t start, int32_t count) {
    thread_local std::string result;
    return hold(result, [&] { return astro::copys(orEmpty(text), start, count); });
}

KEB32_API const char* Extract34(const char* text) {
    thread_local std::string result;
    return hold(result, [&] { return astro::Extract34(orEmpty(text)); });
}

// A text the number reader must copy to read takes memory.
KEB32_API double StringToFloatN(const char* text) {
    return runtime::guardedExport(0.0, [&] { return astro::StringToFloatN(orEmpty(text)); });
}

KEB32_API int32_t StringToIntegerN(const char* text) { return astro::StringToIntegerN(orEmpty(text)); }

}  // extern "C"
