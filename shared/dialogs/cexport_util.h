// Helpers of the C export wrappers of the dialogs: UTF-8 texts in and out,
// birth records and file choices across the C interface, caption tables by
// index. A helper that may raise (a text copied takes memory) runs through
// the C boundary's guard, so that an accessor that is one call of it returns
// whatever happens.
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "natalfiles.h"
#include "runtime/cboundary.h"
#include "shared/tavocomm/KEB32tavocomm.h"

namespace dialogs::cexport {

// Copies a text into a C buffer, cut at a character boundary.
inline void copyText(char (&out)[KEB32_TEXT_MAX], const std::string& text) {
    std::size_t n = std::min(text.size(), static_cast<std::size_t>(KEB32_TEXT_MAX - 1));
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

inline std::string textOf(const char* text) { return text ? std::string(text) : std::string(); }

// Sets a text of the library from a C text (NULL as "").
inline void setText(std::string& target, const char* text) {
    runtime::guardedExport([&] { target = textOf(text); });
}

// A text result, held for the calling thread until its next call of a
// routine that returns a text through the same `Slot` (routines that give
// their own tag type keep their results apart from the others'); "" when it
// could not be held.
template <typename Slot = void>
const char* hold(const std::string& text) {
    thread_local std::string held;
    return runtime::guardedExport("", [&] {
        held = text;
        return held.c_str();
    });
}

inline void toC(const NatalDataRecord& r, ::NatalDataRecord* out) {
    out->Dymd = r.Dymd;
    out->Dhms = r.Dhms;
    out->Dlon = r.Dlon;
    out->Dlat = r.Dlat;
    copyText(out->Dnam, r.Dnam);
    copyText(out->Dnat, r.Dnat);
    copyText(out->Dnay, r.Dnay);
    out->Dsex = r.Dsex;
    out->Dcan = r.Dcan ? 1 : 0;
}

inline ::NatalDataRecord toC(const NatalDataRecord& r) {
    ::NatalDataRecord c{};
    toC(r, &c);
    return c;
}

inline void fromC(const ::NatalDataRecord* in, NatalDataRecord& r) {
    r.Dymd = in->Dymd;
    r.Dhms = in->Dhms;
    r.Dlon = in->Dlon;
    r.Dlat = in->Dlat;
    r.Dnam = in->Dnam;
    r.Dnat = in->Dnat;
    r.Dnay = in->Dnay;
    r.Dsex = in->Dsex;
    r.Dcan = in->Dcan != 0;
}

inline void toC(const NatCois& c, ::NatCois* out) {
    copyText(out->DDirectory, c.DDirectory);
    copyText(out->DFileName, c.DFileName);
    out->DlistIndex = c.DlistIndex;
}

template <std::size_t N>
const char* tableGet(const std::array<std::string, N>& table, int index) {
    static const std::string none;
    return hold(index >= 0 && static_cast<std::size_t>(index) < N ? table[static_cast<std::size_t>(index)] : none);
}

template <std::size_t N>
void tableSet(std::array<std::string, N>& table, int index, const char* text) {
    runtime::guardedExport([&] {
        if (index >= 0 && static_cast<std::size_t>(index) < N) table[static_cast<std::size_t>(index)] = textOf(text);
    });
}

}  // namespace dialogs::cexport
