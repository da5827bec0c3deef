// C exports of the Japanese-era routine and the calendar unit's text tables.
// kyuM itself is exported by its definition (generated/kyureki_kyuM.cpp).
#include <string>

#include "eras.h"
#include "runtime/cboundary.h"
#include "shared/tavocomm/KEB32tavocomm.h"

// Keeps the C-side size constant equal to the table's length.
static_assert(KEB32_KYUM_SIZE == astro::kyuMSize);

namespace {

// Copies the entry into the caller's thread-local holder, so the returned pointer stays valid
// until that getter is next called on the same thread. An index outside 0..N-1, or an error, gives
// "".
template <std::size_t N>
const char* tableGet(const std::array<std::string, N>& table, std::int32_t index, std::string& held) {
    return runtime::guardedExport("", [&] {
        held = index >= 0 && static_cast<std::size_t>(index) < N ? table[index] : std::string();
        return held.c_str();
    });
}

// Out-of-range indexes are ignored; a null text stores an empty string.
template <std::size_t N>
void tableSet(std::array<std::string, N>& table, std::int32_t index, const char* text) {
    runtime::guardedExport([&] {
        if (index >= 0 && static_cast<std::size_t>(index) < N) {
            table[index] = text != nullptr ? text : "";
        }
    });
}

}  // namespace

extern "C" {

// Each output pointer may be null, and null ones are skipped. The text is held per thread until
// the next call; if astro::Qgengoi raises, the result is "".
KEB32_API const char* Qgengoi(double date, double* year, double* month, double* day) {
    thread_local std::string held;
    return runtime::guardedExport("", [&] {
        double y = 0, m = 0, d = 0;
        held = astro::Qgengoi(date, y, m, d);
        if (year != nullptr) {
            *year = y;
        }
        if (month != nullptr) {
            *month = m;
        }
        if (day != nullptr) {
            *day = d;
        }
        return held.c_str();
    });
}

// Each getter has its own holder, so a result from one table is not overwritten by a call to
// another.
KEB32_API const char* youbistr_Get(int32_t index) {
    thread_local std::string held;
    return tableGet(astro::youbistr, index, held);
}

// Qgengoi takes its weekday names from this table, so a change here shows up in later era texts.
KEB32_API void youbistr_Set(int32_t index, const char* text) { tableSet(astro::youbistr, index, text); }

KEB32_API const char* F10str_Get(int32_t index) {
    thread_local std::string held;
    return tableGet(astro::F10str, index, held);
}

KEB32_API void F10str_Set(int32_t index, const char* text) { tableSet(astro::F10str, index, text); }

KEB32_API const char* F12str_Get(int32_t index) {
    thread_local std::string held;
    return tableGet(astro::F12str, index, held);
}

KEB32_API void F12str_Set(int32_t index, const char* text) { tableSet(astro::F12str, index, text); }

}  // extern "C"
