// C exports of the caption files, version text and leap-second file.
#include "captions.h"
#include "export_settings.h"
#include "runtime/cboundary.h"
#include "shared/tavocomm/KEB32tavocomm.h"

#include <cstring>
#include <memory>
#include <string>

// A mismatch would break the build, so the C table's row count and the caption count stay equal.
static_assert(KEB32_CAPTION_COUNT == astro::kCaptionCount);

namespace {

// Rows longer than KEB32_TEXT_MAX - 1 bytes are cut. The cut then moves back past any UTF-8
// continuation byte (10xxxxxx), so a multibyte character is never split and each row still fits
// with its terminator.
void tableToC(const astro::CaptionTable& t, LanguageDataStringTable& c) {
    for (std::size_t i = 0; i < astro::kCaptionCount; ++i) {
        std::size_t n = t[i].size();
        if (n > KEB32_TEXT_MAX - 1) {
            n = KEB32_TEXT_MAX - 1;
            while (n > 0 && (static_cast<unsigned char>(t[i][n]) & 0xC0) == 0x80) --n;
        }
        std::memcpy(c.text[i], t[i].data(), n);
        c.text[i][n] = '\0';
    }
}

// strnlen caps each row at KEB32_TEXT_MAX bytes, so a row without a terminator is not read past
// its buffer.
std::unique_ptr<astro::CaptionTable> tableFromC(const LanguageDataStringTable& c) {
    auto t = std::make_unique<astro::CaptionTable>();
    for (std::size_t i = 0; i < astro::kCaptionCount; ++i)
        (*t)[i].assign(c.text[i], strnlen(c.text[i], KEB32_TEXT_MAX));
    return t;
}

// Reads into a copy of the caller's table and copies it back; an error
// raised while reading is told and gives 1, the captions read before it
// kept.
template <typename Read>
std::int32_t readInto(LanguageDataStringTable* table, Read read) {
    // A null table gives 1 without reading anything.
    if (table == nullptr) return 1;
    return runtime::guardedExport(1, [&] {
        auto t = tableFromC(*table);
        // The inner guard turns a read error into 1 but still lets the table be copied back, so
        // captions read before the error reach the caller.
        const std::int32_t result = runtime::guardedExport(1, [&] { return read(*t); });
        tableToC(*t, *table);
        return result;
    });
}

}  // namespace

extern "C" {

KEB32_API int32_t LanguageDataRead(const char* fileName, LanguageDataStringTable* table) {
    // A null name is passed on as an empty string.
    const std::string name = fileName != nullptr ? fileName : "";
    return readInto(table, [&](astro::CaptionTable& t) { return astro::LanguageDataRead(name, t); });
}

KEB32_API int32_t LanguageDataRead2(const char* stem, LanguageDataStringTable* table) {
    const std::string s = stem != nullptr ? stem : "";
    return readInto(table, [&](astro::CaptionTable& t) { return astro::LanguageDataRead2(s, t); });
}

KEB32_API const char* TAVOvarsion(const UtavoBaseSettei* settings) {
    // The returned pointer stays valid until this thread calls TAVOvarsion again.
    thread_local std::string held;
    return runtime::guardedExport("unknown", [&] {
        held = settings != nullptr ? astro::TAVOvarsion(astro::cexport::fromC(*settings)) : std::string("unknown");
        return held.c_str();
    });
}

KEB32_API void Readuruubyoudata(void) {
    runtime::guardedExport([] { astro::Readuruubyoudata(); });
}

KEB32_API const char* LanguageDataString_Get(int32_t index) {
    thread_local std::string held;
    return runtime::guardedExport("", [&] {
        const auto& t = astro::KEB32tavocommA1::LanguageDataString;
        // An index outside the table gives "".
        held = index >= 0 && static_cast<std::size_t>(index) < t.size() ? t[static_cast<std::size_t>(index)]
                                                                        : std::string();
        return held.c_str();
    });
}

KEB32_API void LanguageDataString_Set(int32_t index, const char* text) {
    runtime::guardedExport([&] {
        auto& t = astro::KEB32tavocommA1::LanguageDataString;
        // An index out of range is ignored, and a null text stores an empty string.
        if (index >= 0 && static_cast<std::size_t>(index) < t.size())
            t[static_cast<std::size_t>(index)] = text != nullptr ? text : "";
    });
}

}  // extern "C"
